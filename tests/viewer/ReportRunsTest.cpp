#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ViewerFixture.h"
#include "platform/db/Database.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "viewer/CommonFile.h"
#include "viewer/Globals.h"
#include "viewer/MTReg.h"
#include "viewer/OutputDevices.h"
#include "viewer/clsConnect.h"
#include "viewer/frmConnect.h"
#include "viewer/frmMain.h"

namespace fs = std::filesystem;

namespace viewertest {

namespace {

std::size_t filesIn(const std::string& folder)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
        ++n;
    return n;
}

} // namespace

// Print, export and instance runs from the main window, with the customers
// report as the last report.
class ReportRuns : public ViewerFixture {
protected:
    void openMain()
    {
        report = customersReport();
        startViewer();
        main = &ui::form<viewer::frmMain>();
        d->answerDialog(report);
        d->choose(main->mnuBrowse);
        d->closeBox(*previews().front());
    }

    std::string report;
    viewer::frmMain* main = nullptr;
};

// The type chosen in the dialog decides the format; its extension completes
// the name. An existing file is replaced only when the person says so, and a
// report file never.
TEST_F(ReportRuns, ExportTypeAndExistingFiles)
{
    std::vector<std::string> pdfs;
    viewer::OutputDevices::Install([] { return std::vector<std::string>{"Office"}; }, nullptr,
                                   [&](const print::PageDocument&, const std::string& path) {
                                       pdfs.push_back(path);
                                       std::ofstream(path) << "%PDF";
                                       return true;
                                   });
    openMain();
    const std::string other = writeReport("Vendas.rpt", R"({ "format": 1, "tables": [] })");
    const std::string otherBefore = readFile(other);
    const std::string ownBefore = readFile(report);

    const struct {
        const char* typed;
        int type;
        const char* file;
        const char* holds;
    } fresh[] = {
        {"lista", 2, "lista.csv", "Bruno Lima"},
        {"lista", 3, "lista.txt", "Bruno Lima"},
        {"lista.pdf", 3, "lista.pdf.txt", "Bruno Lima"},
        {"copia", 4, "copia.rpt", "\"snapshot\""},
        {"relatorio", 1, "relatorio.pdf", "%PDF"},
    };
    for (const auto& c : fresh) {
        d->answerDialog(reports + "/" + c.typed, c.type);
        d->choose(main->mnuExport);
        EXPECT_TRUE(d->messages().empty()) << c.typed << ": " << d->lastMessage().text;
        ASSERT_TRUE(fs::exists(reports + "/" + c.file)) << c.typed << " as type " << c.type;
        EXPECT_NE(readFile(reports + "/" + c.file).find(c.holds), std::string::npos) << c.file;
    }
    EXPECT_FALSE(fs::exists(reports + "/lista.pdf"));
    EXPECT_EQ(pdfs, std::vector<std::string>{reports + "/relatorio.pdf"});

    // An existing file: "No" keeps it, "Yes" replaces it.
    std::ofstream(reports + "/lista.csv") << "antigo";
    d->answer(ui::mb::No);
    d->answerDialog(reports + "/lista.csv", 2);
    d->choose(main->mnuExport);
    ASSERT_EQ(d->messages().size(), 1u);
    EXPECT_EQ(d->lastMessage().text, "lista.csv already exists.\nDo you want to replace it?");
    EXPECT_EQ(readFile(reports + "/lista.csv"), "antigo");
    d->answer(ui::mb::Yes);
    d->answerDialog(reports + "/lista.csv", 2);
    d->choose(main->mnuExport);
    EXPECT_NE(readFile(reports + "/lista.csv").find("Bruno Lima"), std::string::npos);

    // Report files: another report's and the report's own are refused.
    for (const std::string& target : {other, report, reports + "/VENDAS.RPT"}) {
        if (!fs::exists(target))
            fs::copy_file(other, target);
        d->clearMessages();
        d->answerDialog(target, 4);
        d->choose(main->mnuExport);
        ASSERT_EQ(d->messages().size(), 1u) << target;
        EXPECT_EQ(d->lastMessage().text, viewer::CommonFile::FileNameOnly(target) +
                                             " is a report file and cannot be replaced by an export.\n"
                                             "Choose another name.");
    }
    // A name that is only a link to a report file is the report file.
    fs::create_symlink(other, reports + "/atalho.pdf");
    d->clearMessages();
    d->answerDialog(reports + "/atalho.pdf", 1);
    d->choose(main->mnuExport);
    ASSERT_EQ(d->messages().size(), 1u);
    EXPECT_EQ(d->lastMessage().text, "Vendas.rpt is a report file and cannot be replaced by an export.\n"
                                     "Choose another name.");
    EXPECT_EQ(readFile(other), otherBefore);
    EXPECT_EQ(readFile(report), ownBefore);
}

// On the thousandth instance of a day the viewer says so and overwrites none.
TEST_F(ReportRuns, ThousandthInstanceOfADayIsRefused)
{
    openMain();
    const std::string folder = settings + "/Instance";
    for (int n = 0; n <= 998; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "/2026-03-02-%03d Clientes.rpt", n);
        std::ofstream(folder + name) << "{}";
    }
    d->choose(main->mnuCreateInstance);
    const std::string last = folder + "/2026-03-02-999 Clientes.rpt";
    ASSERT_TRUE(fs::exists(last));
    EXPECT_TRUE(d->messages().empty()) << d->lastMessage().text;
    const std::string lastBefore = readFile(last);

    d->choose(main->mnuCreateInstance);
    ASSERT_EQ(d->messages().size(), 1u);
    EXPECT_EQ(d->lastMessage().text,
              "There are already 1000 instances of Clientes today.\nNo further instance can be created before tomorrow.");
    EXPECT_EQ(filesIn(folder), 1000u);
    EXPECT_EQ(readFile(last), lastBefore);
}

// A locked viewer asks for the lock password before Print, Export and
// Create Instance and makes no output: the right password opens the logon
// settings, a wrong one or Cancel nothing. View asks nothing.
TEST_F(ReportRuns, LockedViewerMakesNoOutput)
{
    std::vector<std::string> printedOn;
    viewer::OutputDevices::Install([] { return std::vector<std::string>{"Office"}; },
                                   [&](const print::PageDocument&, const std::string& p) { printedOn.push_back(p); },
                                   nullptr);
    {
        viewer::clsConnect locked;
        locked.AddNew();
        locked.SetDLL("SQLite");
        locked.SetServer("loja");
        locked.SetDatabase("ArqTS");
        locked.SetUser("ana");
        locked.SetLockPassword("trava");
        locked.Save();
    }
    openMain();
    EXPECT_TRUE(d->inputs().empty());   // the view asked nothing
    const std::string instances = settings + "/Instance";

    const struct {
        const char* action;
        std::optional<std::string> answer;
        bool editorOpens;
    } cases[] = {
        {"Print", "errada", false}, {"Export", std::nullopt, false}, {"Instance", "errada", false},
        {"Print", "trava", true},   {"Export", "trava", true},        {"Instance", "trava", true},
    };
    for (const auto& c : cases) {
        if (ui::Instance<viewer::frmConnect>::loaded())
            d->click(ui::form<viewer::frmConnect>().cmdExit);
        const std::size_t asked = d->inputs().size();
        if (c.answer)
            d->answerInput(*c.answer);
        else
            d->cancelInput();
        const std::string action = c.action;
        d->clickButton(main->tbMain, action);
        ASSERT_EQ(d->inputs().size(), asked + 1) << action;
        EXPECT_EQ(d->inputs().back().prompt, "Enter password for connection settings");
        EXPECT_EQ(d->inputs().back().title, "Connection Password");
        EXPECT_EQ(d->inputs().back().passwordChar, '*');
        EXPECT_EQ(ui::Instance<viewer::frmConnect>::loaded(), c.editorOpens) << action;
        EXPECT_EQ(viewer::CurrentReport, nullptr);
        EXPECT_EQ(viewer::LogonCacheCount, 0);
    }
    EXPECT_TRUE(printedOn.empty());
    EXPECT_TRUE(d->dialogs().size() == 1u);   // the Open dialog alone
    EXPECT_EQ(filesIn(instances), 0u);
}

// Save As makes the chosen file the whole logon list: what is changed and
// saved afterwards is what the next start reads, not Connect.xml's list.
TEST_F(ReportRuns, LogonsSavedAsAnotherFileAreReadAloneAtTheNextStart)
{
    {
        viewer::clsConnect list;
        for (const char* server : {"loja", "filial"}) {
            list.AddNew();
            list.SetDLL("SQLite");
            list.SetServer(server);
            list.SetDatabase("ArqTS");
            list.SetUser("ana");
            list.SetPassword("velha");
        }
        list.Save();
    }
    const std::string chosen = root + "/home/Logons.xml";
    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    d->choose(main.mnuConnection);
    auto* editor = &ui::form<viewer::frmConnect>();
    d->answerDialog(chosen);
    d->click(editor->cmdSaveAs);
    ASSERT_TRUE(fs::exists(chosen));

    // Drop "filial", give "loja" a new password, save.
    d->clickCell(editor->fgConnect, 2, 3);
    d->click(editor->cmdDelete);
    d->clickCell(editor->fgConnect, 1, 4);
    d->type("nova");
    d->click(editor->cmdSave);
    d->choose(main.mnuExit);

    for (int start = 0; start < 2; ++start) {
        newRun();
        startViewer();
        ASSERT_EQ(viewer::AppConnections.Count(), 1) << "start " << start;
        viewer::AppConnections.Locate(0);
        EXPECT_EQ(viewer::AppConnections.Server(), "loja");
        EXPECT_EQ(viewer::AppConnections.Password(), "nova");
        EXPECT_EQ(viewer::AppConnections.ConnectFile, chosen);
        // A save of this start writes the same list to the chosen file.
        auto& again = ui::form<viewer::frmMain>();
        d->choose(again.mnuConnection);
        d->click(ui::form<viewer::frmConnect>().cmdSave);
        d->choose(again.mnuExit);
    }
    EXPECT_EQ(readFile(chosen).find("filial"), std::string::npos);
}

// A preview that opens maximised keeps the normal window's size stored: the
// next normal preview opens at it, not at the screen's size.
TEST_F(ReportRuns, MaximisedPreviewStoresNoScreenSize)
{
    const std::string report = customersReport();
    startViewer(report);
    ASSERT_EQ(previews().size(), 1u);
    viewer::frmReportView& preview = *previews().front();
    EXPECT_EQ(preview.windowState(), ui::WindowState::Maximized);
    ui::Input::resizeWindow(preview, 28800, 16200);   // the desktop maximises it
    EXPECT_EQ(viewer::MTReg::GetAppSetting("Viewer", "Width", "none"), "none");
    EXPECT_EQ(viewer::MTReg::GetAppSetting("Viewer", "Height", "none"), "none");
    d->closeBox(preview);

    viewer::MTReg::SaveAppSettingNumber("Viewer", "WindowState", 0);
    newRun();
    startViewer(report);
    ASSERT_EQ(previews().size(), 1u);
    viewer::frmReportView& normal = *previews().front();
    EXPECT_EQ(normal.windowState(), ui::WindowState::Normal);
    EXPECT_EQ(normal.width(), 9210);
    EXPECT_EQ(normal.height(), 4545);

    // A normal window's new size is stored as before.
    ui::Input::resizeWindow(normal, 10000, 5000);
    EXPECT_EQ(viewer::MTReg::GetAppSettingNumber("Viewer", "Width", 0), 10000);
}

} // namespace viewertest
