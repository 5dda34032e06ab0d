/*
 * Builds a complete viewer environment for each test in one scratch folder and removes it
 * afterwards. The environment variables, a small customers database, a headless driver with a
 * fixed clock and one printer are set up in that order. The helpers then write reports, start the
 * viewer on that driver and read back files, windows and page text.
 */
#include "ViewerFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "viewer/Globals.h"
#include "viewer/OutputDevices.h"
#include "viewer/RexloMain.h"

namespace fs = std::filesystem;

namespace viewertest {

void ViewerFixture::SetUp()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process ID and the test's name keep test processes that run at the same time out of each
    // other's folders.
    root = (fs::temp_directory_path() / ("rexlo-" + std::to_string(::getpid()) + "-" + info->name())).string();
    fs::remove_all(root);
    fs::create_directories(root + "/config");
    fs::create_directories(root + "/home");
    reports = root + "/reports";
    fs::create_directories(reports);
    settings = root + "/config/rexlo";
    fs::create_directories(settings);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    ::setenv("HOME", (root + "/home").c_str(), 1);
    // This has to follow the two setenv calls, because the tests look for the settings files under
    // the scratch folder.
    viewer::ChooseProgramFolder();

    database = reports + "/ArqTS.Mdb";
    {
        // The flag is true here, where the file does not exist yet; tests that reopen the database
        // pass false.
        db::Database shop = db::Database::open(database, true);
        shop.execute("CREATE TABLE Clientes (Codigo VARCHAR(6), Nome VARCHAR(40))");
        shop.execute("INSERT INTO Clientes VALUES ('000001', 'Ana Souza'), ('000002', 'Bruno Lima')");
        shop.execute("CREATE TABLE ClientesNovos (Codigo VARCHAR(6), Nome VARCHAR(40))");
        shop.execute("INSERT INTO ClientesNovos VALUES ('000009', 'Carla Nova')");
    }
    db::Database::closeAll();

    // The date is fixed because the names of dated instances are made from it.
    d = std::make_unique<ui::Driver>(rt::DateTime(rt::Date(2026, 3, 2), 9, 0, 0), "Rexlo", ui::Language::English);
    viewer::OutputDevices::Install([] { return std::vector<std::string>{"Office"}; }, nullptr, nullptr);
}

void ViewerFixture::TearDown()
{
    // The driver goes first, and the databases are closed before the folder that holds their files
    // is removed.
    d.reset();
    viewer::OutputDevices::Reset();
    db::Database::closeAll();
    fs::remove_all(root);
}

void ViewerFixture::newRun()
{
    // Without this reset, the assignment below would build the new driver while the old one still
    // existed.
    d.reset();
    d = std::make_unique<ui::Driver>(rt::DateTime(rt::Date(2026, 3, 2), 9, 0, 0), "Rexlo", ui::Language::English);
}

void ViewerFixture::startViewer(const std::string& commandLine)
{
    // The command line is captured by reference, so the callback has to run before this method
    // returns.
    ui::Application::instance().input([&] { viewer::RexloMain::Main(commandLine); });
}

std::string ViewerFixture::writeReport(const std::string& name, const std::string& json) const
{
    const std::string path = reports + "/" + name;
    std::ofstream(path, std::ios::binary) << json;
    return path;
}

std::string ViewerFixture::customersReport(bool withLogon) const
{
    // The text starts with a comma because it is placed after the last member of the table object.
    const std::string logon = withLogon ? R"(, "logon": { "server": "loja", "database": "ArqTS", "user": "ana" })" : "";
    return writeReport(withLogon ? "ClientesLogon.rpt" : "Clientes.rpt", R"({
  "format": 1, "title": "Lista de Clientes",
  "tables": [ { "alias": "Clientes", "location": "Clientes", "database": "ArqTS.Mdb")" +
                                                                                   logon + R"( } ],
  "sort": [ "{Clientes.Codigo}" ],
  "bands": { "pageHeader": [ [ { "x": 0, "special": "title" } ] ],
             "detail": [ [ { "x": 0, "expr": "{Clientes.Codigo}" }, { "x": 20, "expr": "{Clientes.Nome}" } ] ] }
})");
}

std::string ViewerFixture::readFile(const std::string& path) const
{
    // A missing file gives an empty string and no error, so a check that some text is absent also
    // holds when there is no file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<viewer::frmReportView*> ViewerFixture::previews() const
{
    // The pointers are borrowed; ask again after a window has been closed.
    std::vector<viewer::frmReportView*> out;
    for (ui::Form* f : ui::Application::instance().loadedForms())
        if (auto* p = dynamic_cast<viewer::frmReportView*>(f))
            out.push_back(p);
    return out;
}

bool ViewerFixture::pageHas(const std::vector<std::string>& lines, const std::string& text)
{
    // The text must lie within a single line of the page.
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace viewertest
