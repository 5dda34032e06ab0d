/*
 * Checks how a report's tables get their location and logon from two stored lists,
 * viewer::AppTableMaps and viewer::AppConnections. Some tests call viewer::ReportLogon directly,
 * mostly with a table object that records what it is given; others work through the logon editor
 * or open a report in a preview. The lists and LogonCacheCount are globals, so a test that fills
 * or counts a list directly first replaces it with an empty one. Tests that go through the windows
 * save a list to disk before startViewer, which reads it.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "ViewerFixture.h"
#include "platform/db/Database.h"
#include "platform/ui/Instance.h"
#include "viewer/Globals.h"
#include "viewer/ReportLogon.h"
#include "viewer/frmConnect.h"
#include "viewer/frmMain.h"

namespace viewertest {

namespace {

// A report table that records the logons it is given.
class RecordingTable : public viewer::ReportTable {
public:
    RecordingTable(std::string location, std::string server, std::string database, std::string user)
        : location_(std::move(location)), server_(std::move(server)), database_(std::move(database)),
          user_(std::move(user))
    {
    }
    std::string Location() const override { return location_; }
    // Overwrites the name in place, so a test reads the result of a mapping back through
    // Location().
    void SetLocation(const std::string& l) override { location_ = l; }
    std::string DriverName() const override { return "SQLite"; }
    std::string LogOnServerName() const override { return server_; }
    std::string LogOnDatabaseName() const override { return database_; }
    std::string LogOnUserName() const override { return user_; }
    // Joins the four values with bars so that one string comparison checks them all; an empty
    // password shows as a trailing bar. It accepts every logon, so a false from LogOnTable never
    // stems from a refusal here.
    bool SetLogOnInfo(const std::string& server, const std::string& database, const std::string& user,
                      const std::string& password) override
    {
        logons.push_back(server + "|" + database + "|" + user + "|" + password);
        return true;
    }
    // Holds one entry per SetLogOnInfo call, so an empty vector proves that no logon was handed
    // over.
    std::vector<std::string> logons;

private:
    std::string location_, server_, database_, user_;
};

// Each row is report ID, original name, new name. Rows are added in the order given, which the
// chained mapping case depends on. The list is changed in memory only, not saved.
void setMaps(std::initializer_list<std::array<const char*, 3>> rows)
{
    // Starts from an empty list; otherwise rows of the previous case would rewrite this case's
    // location too.
    viewer::AppTableMaps = viewer::clsMap();
    for (const auto& r : rows) {
        viewer::AppTableMaps.AddNew();
        viewer::AppTableMaps.SetReportID(r[0]);
        viewer::AppTableMaps.SetOriginalTable(r[1]);
        viewer::AppTableMaps.SetNewTable(r[2]);
    }
}

} // namespace

// The fixture has the same name as the class under test, so the tests must write
// viewer::ReportLogon in full; the bare name would mean this fixture.
class ReportLogon : public ViewerFixture {};

// An entry with an empty report ID applies whatever ID is passed, while one with an ID applies
// only when the same ID is passed. Entries run in list order on the result so far: with A to B and
// then B to C, the location "A" becomes "B" and then "C".
TEST_F(ReportLogon, MappingsRewriteTheLocation)
{
    const struct {
        const char* location;
        const char* reportId;
        std::initializer_list<std::array<const char*, 3>> maps;
        const char* expected;
    } cases[] = {
        {"Orders", "", {{"", "Orders", "Pedidos"}}, "Pedidos"},
        {"ORDERS", "", {{"", "Orders", "Pedidos"}}, "ORDERS"},                         // letter case counts
        {"dbo.Orders.Orders", "", {{"", "Orders", "X"}}, "dbo.X.Orders"},                // first occurrence only
        {"A", "", {{"", "A", "B"}, {"", "B", "C"}}, "C"},                                // mappings chain
        {"Nota", "", {{"", "", "arq."}}, "arq.Nota"},                                    // empty original: put in front
        {"Nota", "", {{"0", "Nota", "NotaAntiga"}}, "Nota"},                             // previews only
        {"Nota", "0", {{"0", "Nota", "NotaAntiga"}}, "NotaAntiga"},
        {"Nota", "0", {{"7", "Nota", "NotaAntiga"}}, "Nota"},                            // another report's
    };
    for (const auto& c : cases) {
        setMaps(c.maps);
        RecordingTable t(c.location, "", "", "");
        viewer::ReportLogon::ApplyTableMap(t, c.reportId);
        EXPECT_EQ(t.Location(), c.expected) << c.location << " for report '" << c.reportId << "'";
    }
}

// A stored logon is given once per walk; a triple met for the first time is
// added without password (and saved) and not logged on.
TEST_F(ReportLogon, StoredLogonsAreAppliedOncePerWalk)
{
    viewer::AppConnections = viewer::clsConnect();
    viewer::AppConnections.AddNew();
    viewer::AppConnections.SetDLL("SQLite");
    viewer::AppConnections.SetServer("loja");
    viewer::AppConnections.SetDatabase("ArqTS");
    viewer::AppConnections.SetUser("gerente");
    viewer::AppConnections.SetPassword("s3gr3do");
    // Begins a new walk. A count left from earlier would let a triple pass as already logged on,
    // and the first table would record nothing.
    viewer::LogonCacheCount = 0;

    // The tables name user "ana" but the stored logon belongs to "gerente": the stored user is the
    // one handed over, and the differing name does not prevent the match.
    RecordingTable first("Nota", "loja", "ArqTS", "ana"), second("Clientes", "loja", "ArqTS", "ana");
    EXPECT_TRUE(viewer::ReportLogon::LogOnTable(first, "SQLite", "loja", "ArqTS", "ana"));
    // True although nothing is recorded on this table: the result says that the logon is taken
    // care of, not that SetLogOnInfo was called.
    EXPECT_TRUE(viewer::ReportLogon::LogOnTable(second, "SQLite", "loja", "ArqTS", "ana"));
    EXPECT_EQ(first.logons, std::vector<std::string>{"loja|ArqTS|gerente|s3gr3do"});
    EXPECT_TRUE(second.logons.empty());

    RecordingTable unknown("Caixa", "matriz", "Fin", "bruno"), again("Banco", "matriz", "Fin", "bruno");
    EXPECT_FALSE(viewer::ReportLogon::LogOnTable(unknown, "SQLite", "matriz", "Fin", "bruno"));
    EXPECT_TRUE(unknown.logons.empty());
    ASSERT_EQ(viewer::AppConnections.Count(), 2);
    EXPECT_TRUE(std::filesystem::exists(settings + "/Connect.xml"));
    // The second table finds the entry just added, with its empty password.
    EXPECT_TRUE(viewer::ReportLogon::LogOnTable(again, "SQLite", "matriz", "Fin", "bruno"));
    // The failed attempt on the first table did not mark the triple as done, or nothing would be
    // recorded here.
    EXPECT_EQ(again.logons, std::vector<std::string>{"matriz|Fin|bruno|"});
}

// The logon editor stands open while a report run meets a new server and
// adds its logon: the editor's Save writes the clerk's deletion and edit over
// the logons as they stand, so the report's logon stays.
TEST_F(ReportLogon, TheEditorsSaveKeepsALogonAReportRunAddedMeanwhile)
{
    {
        viewer::clsConnect list;
        for (const char* server : {"loja", "filial", "deposito"}) {
            list.AddNew();
            list.SetDLL("SQLite");
            list.SetServer(server);
            list.SetDatabase("ArqTS");
            list.SetUser("ana");
            list.SetPassword("velha");
        }
        list.Save();
    }
    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    d->choose(main.mnuConnection);
    auto& editor = ui::form<viewer::frmConnect>();
    // One heading row plus three logons. Row 0 is the heading, so "filial", the second logon, is
    // row 2.
    ASSERT_EQ(editor.fgConnect.rows(), 4);

    d->clickCell(editor.fgConnect, 2, 3);   // "filial" deleted
    d->click(editor.cmdDelete);
    d->clickCell(editor.fgConnect, 1, 4);   // "loja" gets a new password
    d->type("nova");
    RecordingTable table("Caixa", "matriz", "Fin", "bruno");
    viewer::LogonCacheCount = 0;
    // Adds the "matriz" entry while the deletion and the typed password are still unsaved in the
    // open editor.
    EXPECT_FALSE(viewer::ReportLogon::LogOnTable(table, "SQLite", "matriz", "Fin", "bruno"));
    d->click(editor.cmdSave);
    EXPECT_FALSE(ui::Instance<viewer::frmConnect>::loaded());
    d->choose(main.mnuExit);

    // The list is read again by a new start, so the check covers what reached the disk and not
    // what was left in memory.
    newRun();
    startViewer();
    std::vector<std::string> logons;
    for (int i = 0; i < viewer::AppConnections.Count(); ++i) {
        viewer::AppConnections.Locate(i);
        logons.push_back(viewer::AppConnections.Server() + "|" + viewer::AppConnections.User() + "|" +
                         viewer::AppConnections.Password());
    }
    // The remaining logons keep their order and the added one comes last, with its empty password
    // after the final bar.
    EXPECT_EQ(logons, (std::vector<std::string>{"loja|ana|nova", "deposito|ana|velha", "matriz|bruno|"}));
}

// Delete takes the logon out of the list at once: a Save As or a Lock
// writes the list without it, and a report run of the same start no longer
// logs on with it, though the editor was left with Exit.
TEST_F(ReportLogon, ADeletedLogonIsGoneAtOnce)
{
    const std::string chosen = root + "/Logons.xml";
    enum class Then { SaveAs, Lock, ReportRun };
    // Save As comes last because it makes the chosen file the list that later starts read; a round
    // after it could no longer count on Connect.xml.
    for (const Then then : {Then::Lock, Then::ReportRun, Then::SaveAs}) {
        SCOPED_TRACE(static_cast<int>(then));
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
        newRun();
        startViewer();
        auto& main = ui::form<viewer::frmMain>();
        d->choose(main.mnuConnection);
        auto& editor = ui::form<viewer::frmConnect>();
        ASSERT_EQ(editor.fgConnect.rows(), 3);
        d->clickCell(editor.fgConnect, 2, 3);   // "filial" deleted
        d->click(editor.cmdDelete);
        EXPECT_EQ(editor.fgConnect.rows(), 2);
        switch (then) {
        case Then::SaveAs:
            d->answerDialog(chosen);
            d->click(editor.cmdSaveAs);
            ASSERT_TRUE(std::filesystem::exists(chosen));
            EXPECT_EQ(readFile(chosen).find("filial"), std::string::npos);
            // Finding "loja" shows that the list was really written; an empty file would pass the
            // check for "filial" alone.
            EXPECT_NE(readFile(chosen).find("loja"), std::string::npos);
            break;
        case Then::Lock:
            // The answer is queued before the click, because the click itself brings up the prompt
            // that takes it.
            d->answerInput("chave");
            d->click(editor.cmdLock);
            EXPECT_EQ(readFile(settings + "/Connect.xml").find("filial"), std::string::npos);
            EXPECT_NE(readFile(settings + "/Connect.xml").find("loja"), std::string::npos);
            break;
        case Then::ReportRun: {
            d->click(editor.cmdExit);
            RecordingTable table("Caixa", "filial", "ArqTS", "ana");
            viewer::LogonCacheCount = 0;
            // False means that no stored logon matched. Had "filial" survived in memory, this
            // would be true and the table would hold its old password.
            EXPECT_FALSE(viewer::ReportLogon::LogOnTable(table, "SQLite", "filial", "ArqTS", "ana"));
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty vector.
            EXPECT_TRUE(table.logons.empty()) << table.logons.front();
            break;
        }
        }
        // The editor may or may not still be open here, depending on the branch taken, so Exit is
        // clicked only if it is loaded.
        if (ui::Instance<viewer::frmConnect>::loaded())
            d->click(editor.cmdExit);
        d->choose(main.mnuExit);
        // Removing a file that does not exist is no error, so the rounds that never wrote this one
        // pass through as well.
        std::filesystem::remove(chosen);
        std::filesystem::remove(settings + "/Connect.xml");
    }
}

// Examining the same report twice adds its one table twice, with no check for duplicates, and a
// report file that does not exist adds nothing: 1 + 1 + 0 = 2.
TEST_F(ReportLogon, ExaminingAReportAddsItsTablesEachTime)
{
    viewer::AppTableMaps = viewer::clsMap();
    const std::string report = customersReport();
    viewer::ReportLogon::ExamineReportTables("5", report);
    viewer::ReportLogon::ExamineReportTables("5", report);
    viewer::ReportLogon::ExamineReportTables("5", reports + "/Nenhum.rpt");
    ASSERT_EQ(viewer::AppTableMaps.Count(), 2);
    viewer::AppTableMaps.Locate(1);
    EXPECT_EQ(viewer::AppTableMaps.ReportID(), "5");
    EXPECT_EQ(viewer::AppTableMaps.OriginalTable(), "Clientes");
    // The new name starts out equal to the original, so the entry changes nothing until someone
    // edits it.
    EXPECT_EQ(viewer::AppTableMaps.NewTable(), "Clientes");
    EXPECT_EQ(viewer::CurrentReport, nullptr);
}

// A subreport's tables are mapped and logged on like the main report's, and
// the run reads them so: the mapped table, with the subreport table's own
// stored logon rather than the main report's.
TEST_F(ReportLogon, SubreportReadsItsMappedTableWithItsOwnLogon)
{
    {
        // The two tables have the same columns but different products, so the text on the page
        // tells which one was read.
        db::Database shop = db::Database::open(database);
        shop.execute("CREATE TABLE Compras (Cliente VARCHAR(6), Produto VARCHAR(20))");
        shop.execute("INSERT INTO Compras VALUES ('000001', 'Arroz antigo')");
        shop.execute("CREATE TABLE ComprasNovas (Cliente VARCHAR(6), Produto VARCHAR(20))");
        shop.execute("INSERT INTO ComprasNovas VALUES ('000001', 'Feijao novo'), ('000002', 'Cafe novo')");
    }
    db::Database::closeAll();
    // This logon differs from the main report's in server, database and user, so a mix-up between
    // the two would show.
    writeReport("Compras.rpt", R"({
  "format": 1,
  "tables": [ { "alias": "Compras", "location": "Compras", "database": "ArqTS.Mdb",
                "logon": { "server": "filial", "database": "Vendas", "user": "bruno" } } ],
  "bands": { "detail": [ [ { "x": 10, "expr": "{Compras.Produto}" } ] ] }
})");
    const std::string report = writeReport("ClientesCompras.rpt", R"({
  "format": 1, "title": "Clientes e Compras",
  "tables": [ { "alias": "Clientes", "location": "Clientes", "database": "ArqTS.Mdb",
                "logon": { "server": "loja", "database": "ArqTS", "user": "ana" } } ],
  "sort": [ "{Clientes.Codigo}" ],
  "bands": { "detail": { "lines": [ [ { "x": 0, "expr": "{Clientes.Nome}" } ] ],
                         "subreports": [ { "file": "Compras.rpt", "links": [["Clientes.Codigo", "Compras.Cliente"]] } ] } }
})");
    {
        viewer::clsConnect list;
        // The stored users differ from those in the report files, "gerente" for "ana" and "caixa"
        // for "bruno", so the checks below can tell a stored logon from the report's own.
        const struct {
            const char *server, *database, *user, *password;
        } logons[] = {{"loja", "ArqTS", "gerente", "s3gr3do"}, {"filial", "Vendas", "caixa", "0utr4"}};
        for (const auto& l : logons) {
            list.AddNew();
            list.SetDLL("SQLite");
            list.SetServer(l.server);
            list.SetDatabase(l.database);
            list.SetUser(l.user);
            list.SetPassword(l.password);
        }
        list.Save();
        viewer::clsMap maps;
        maps.AddNew();
        maps.SetReportID("");
        maps.SetOriginalTable("Compras");
        maps.SetNewTable("ComprasNovas");
        maps.Save();
    }

    startViewer(report);
    ASSERT_TRUE(d->messages().empty()) << d->lastMessage().text;
    ASSERT_EQ(previews().size(), 1u);
    const auto page = previews().front()->CRView.pageText();
    EXPECT_TRUE(pageHas(page, "Feijao novo"));
    EXPECT_TRUE(pageHas(page, "Cafe novo"));
    EXPECT_FALSE(pageHas(page, "Arroz antigo"));

    const report::ReportJob& job = *previews().front()->cRpt;
    const auto main = job.tableLogon(0);
    // The subreport is asked for in other letter case than its file "Compras.rpt", so the lookup
    // has to ignore case.
    const auto sub = job.tableLogon(0, "compras.RPT");
    // Stops the test before either result is dereferenced below.
    ASSERT_TRUE(main && sub);
    EXPECT_EQ(main->user + "/" + main->password, "gerente/s3gr3do");
    EXPECT_EQ(sub->server + "/" + sub->user + "/" + sub->password, "filial/caixa/0utr4");
    EXPECT_EQ(viewer::AppConnections.Count(), 2);   // nothing added
}

} // namespace viewertest
