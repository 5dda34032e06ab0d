/*
 * Drives the whole viewer through the headless driver, with menus, grid clicks, typed text and
 * dialogs, and checks the windows, messages, settings files and page text that result. A test
 * usually writes a report, starts the viewer, queues the answer to a dialog and only then chooses
 * the command that opens that dialog. newRun followed by startViewer stands for a restart of the
 * program and is used to check what the settings files carry over. The viewer's global lists are
 * read directly to see what the windows did to them.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

#include "ViewerFixture.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"
#include "platform/print/PrintOutput.h"
#include "platform/report/PreviewCommands.h"
#include "platform/report/ReportJob.h"
#include "platform/ui/Instance.h"
#include "viewer/Globals.h"
#include "viewer/MTReg.h"
#include "viewer/OutputDevices.h"
#include "viewer/ReportRunner.h"
#include "viewer/frmConnect.h"
#include "viewer/frmMain.h"
#include "viewer/frmSettings.h"
#include "viewer/frmTableMap.h"

namespace fs = std::filesystem;

namespace viewertest {

class ViewerWindows : public ViewerFixture {};

// Started with a report on its command line, the viewer records it and shows
// it in a preview window alone; closing the preview ends the program.
TEST_F(ViewerWindows, CommandLineReportOpensInAPreviewAlone)
{
    const std::string report = customersReport();
    startViewer(report);

    EXPECT_TRUE(d->messages().empty());   // a printer is installed
    // The fatal form of the check stops the test here, because front() below must not be called on
    // an empty vector.
    ASSERT_EQ(previews().size(), 1u);
    EXPECT_FALSE(ui::Instance<viewer::frmMain>::loaded());
    viewer::frmReportView& preview = *previews().front();
    // The caption is the title stored in the report and not its file name.
    EXPECT_EQ(preview.caption(), "Lista de Clientes");
    const auto page = preview.CRView.pageText();
    EXPECT_TRUE(pageHas(page, "Lista de Clientes"));
    EXPECT_TRUE(pageHas(page, "000001"));
    EXPECT_TRUE(pageHas(page, "Bruno Lima"));
    // The start records the report in two places: at the top of the history and as the single
    // value "Report" of the section "System".
    EXPECT_EQ(viewer::AppHistory.Entry(0), report);
    EXPECT_EQ(viewer::MTReg::GetAppSetting("System", "Report", ""), report);
    EXPECT_TRUE(fs::is_directory(settings + "/Instance"));

    d->closeBox(preview);
    EXPECT_TRUE(d->ended());
}

TEST_F(ViewerWindows, CommandLineWithoutAReportEndsAtOnce)
{
    // Neither entry can be opened, and both end the run. The path ending in .rpt still enters the
    // history although no such file exists, while "a.r" does not.
    const struct {
        std::string commandLine;
        bool recorded;
    } cases[] = {{"a.r", false}, {reports + "/Nenhum.rpt", true}};
    for (const auto& c : cases) {
        newRun();
        startViewer(c.commandLine);
        EXPECT_TRUE(d->ended()) << c.commandLine;
        // The count is tested first so that Entry(0) is not asked of an empty list.
        EXPECT_EQ(viewer::AppHistory.Count() > 0 && viewer::AppHistory.Entry(0) == c.commandLine, c.recorded);
    }
}

TEST_F(ViewerWindows, NoPrinterIsToldBeforeAnyWindow)
{
    // This takes away the printer that the fixture installed, and has to happen before the start,
    // which is when the viewer looks for one.
    viewer::OutputDevices::Reset();
    startViewer();
    ASSERT_FALSE(d->messages().empty());
    EXPECT_EQ(d->messages().front().text, "Warning - No printers configured");
    EXPECT_EQ(d->messages().front().title, "Printer Setup");
    // The message is only a warning: the main window opens all the same.
    EXPECT_TRUE(ui::Instance<viewer::frmMain>::loaded());
}

// Reports opened from the main window go into History.xml, newest first; the
// next start reads the list back and the History display lists it.
TEST_F(ViewerWindows, HistoryIsKeptAndReadBack)
{
    const std::string customers = customersReport();
    // The second report is a copy of the first under another name, so the two differ in the
    // history only by their paths.
    const std::string other = writeReport("Outro.rpt", readFile(customers));
    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    for (const std::string& path : {customers, other}) {
        // The answer is queued before the command, since choosing the menu item opens the dialog
        // and uses the answer at once.
        d->answerDialog(path);
        d->choose(main.mnuBrowse);
        ASSERT_EQ(previews().size(), 1u);
        // Closing the preview lets the next pass expect exactly one window again.
        d->closeBox(*previews().front());
    }
    d->choose(main.mnuExit);
    ASSERT_TRUE(d->ended());
    // The two entries must stand on neighbouring lines, with the report opened last in front.
    EXPECT_NE(readFile(settings + "/History.xml")
                  .find("<Viewer-History>" + other + "</Viewer-History>\r\n<Viewer-History>" + customers + "</Viewer-History>"),
              std::string::npos);

    newRun();
    startViewer();
    auto& again = ui::form<viewer::frmMain>();
    d->choose(again.mnuDisplayHistory);
    // Row 0 is the heading, so two reports make three rows.
    ASSERT_EQ(again.fgView.rows(), 3);
    EXPECT_EQ(again.fgView.textMatrix(0, 0), "Report History");
    EXPECT_EQ(again.fgView.textMatrix(1, 0), other);
    EXPECT_EQ(again.fgView.textMatrix(2, 0), customers);

    // Running a row moves it to the top.
    d->clickCell(again.fgView, 2, 0);
    // The double click names no cell and acts on the row that the click above made current, so the
    // two must stay in this order.
    d->doubleClick(again.fgView);
    EXPECT_EQ(viewer::AppHistory.Entry(0), customers);
}

// A mapping saved in the table-mapping editor makes the next preview read
// another table; the mapping reaches TableMap.xml.
TEST_F(ViewerWindows, TableMappingRewritesTheTableOfAPreview)
{
    const std::string report = customersReport();
    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    d->choose(main.mnuTableMapping);
    auto& editor = ui::form<viewer::frmTableMap>();
    d->choose(editor.mnuInsertMap);
    // Row 1 is the inserted mapping, under the heading. Column 1 takes the original table and
    // column 2 the new one; column 0, the report ID, stays empty, and the mapping still applies to
    // the report opened below.
    d->clickCell(editor.fgTables, 1, 1);
    d->type("Clientes");
    d->clickCell(editor.fgTables, 1, 2);
    d->press(ui::Key::Enter);   // the cell's text, caret at its end
    d->type("ClientesNovos");
    d->choose(editor.mnuSave);
    EXPECT_FALSE(ui::Instance<viewer::frmTableMap>::loaded());
    ASSERT_EQ(viewer::AppTableMaps.Count(), 1);
    EXPECT_NE(readFile(settings + "/TableMap.xml").find("<NewTable>ClientesNovos</NewTable>"), std::string::npos);

    d->answerDialog(report);
    d->choose(main.mnuBrowse);
    ASSERT_EQ(previews().size(), 1u);
    const auto page = previews().front()->CRView.pageText();
    // Carla Nova is only in ClientesNovos and Ana Souza only in Clientes, so the pair shows that
    // the table was replaced and not added to. The report's formulas go on using the alias
    // Clientes.
    EXPECT_TRUE(pageHas(page, "Carla Nova"));
    EXPECT_FALSE(pageHas(page, "Ana Souza"));
}

// A report table with a logon adds its server to the logon list; the password
// typed in the logon editor is stored sealed and given to the next run.
TEST_F(ViewerWindows, LogonEnteredInTheEditorIsStoredSealedAndApplied)
{
    const std::string report = customersReport(true);
    startViewer(report);
    // No logon was typed: this entry comes from the report's own table, which names a server, a
    // database and a user but no password.
    ASSERT_EQ(viewer::AppConnections.Count(), 1);
    viewer::AppConnections.Locate(0);
    EXPECT_EQ(viewer::AppConnections.Server(), "loja");
    EXPECT_EQ(viewer::AppConnections.User(), "ana");
    d->closeBox(*previews().front());

    newRun();
    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    d->choose(main.mnuConnection);
    auto& editor = ui::form<viewer::frmConnect>();
    ASSERT_EQ(editor.fgConnect.rows(), 2);
    // The mask appears although no password has been given yet, so four stars do not mean that one
    // is stored.
    EXPECT_EQ(editor.fgConnect.textMatrix(1, 4), "****");
    d->clickCell(editor.fgConnect, 1, 4);
    d->type("s3gr3do");
    // The box that edits the cell hides what is typed as well, not just the grid.
    EXPECT_EQ(editor.txtEdit.passwordChar(), U'*');
    d->click(editor.cmdSave);
    EXPECT_FALSE(ui::Instance<viewer::frmConnect>::loaded());
    EXPECT_EQ(readFile(settings + "/Connect.xml").find("s3gr3do"), std::string::npos);
    d->choose(main.mnuExit);

    // The next start reads the sealed password back and logs the table on.
    newRun();
    startViewer(report);
    // The report names no DLL; the viewer filled in "SQLite" when it added the entry, and the
    // search needs it because all three parts must match.
    ASSERT_TRUE(viewer::AppConnections.Find("SQLite", "loja", "ArqTS"));
    EXPECT_EQ(viewer::AppConnections.Password(), "s3gr3do");
    ASSERT_EQ(previews().size(), 1u);
    EXPECT_EQ(viewer::LogonCacheCount, 0);   // emptied when the preview ran
    // Emptying the cache sets its count to 0 but leaves the slots as they were, so the server used
    // last can still be read. The first logon is in slot 1.
    EXPECT_EQ(viewer::LogonCacheServers[1], "loja");
}

// The mapping and logon lists grow past any fixed size: a 150th mapping typed
// in the editor and a 60th server met by a report are kept, applied and read
// back whole at the next starts, with the logon editor's save as well.
TEST_F(ViewerWindows, LongMappingAndLogonListsAreKeptAcrossRestarts)
{
    constexpr int Maps = 150;
    constexpr int Logons = 60;
    // Rows 0 to 148 are filler that matches no table of the report; row 4, for example, is "1",
    // "Velha4", "Nova4". Row 149, the last, is the mapping that is typed in the editor and changes
    // the preview.
    const auto mapRow = [](int i) -> std::array<std::string, 3> {
        if (i == Maps - 1)
            return {"", "Clientes", "ClientesNovos"};
        return {std::to_string(i % 3), "Velha" + std::to_string(i), "Nova" + std::to_string(i)};
    };
    struct Logon {
        std::string server, database, user, password;
    };
    // Entries 0 to 58 carry passwords of their own. Entry 59 is the one the report brings, and its
    // password is a parameter because it is empty after the first run and typed in during the
    // second.
    const auto logon = [](int i, const std::string& lastPassword) -> Logon {
        if (i == Logons - 1)
            return {"loja", "ArqTS", "ana", lastPassword};
        return {"srv" + std::to_string(i), "Base" + std::to_string(i), "user" + std::to_string(i),
                "senha" + std::to_string(i)};
    };
    const auto expectLists = [&](const std::string& lastPassword, const std::string& when) {
        // A fatal check inside a lambda leaves only the lambda, so the test itself goes on after a
        // wrong count.
        ASSERT_EQ(viewer::AppTableMaps.Count(), Maps) << when;
        for (int i = 0; i < Maps; ++i) {
            viewer::AppTableMaps.Locate(i);
            // The expected row comes from the same function that filled the list, so a lost,
            // doubled or swapped entry shows at its index.
            const auto row = mapRow(i);
            EXPECT_EQ(viewer::AppTableMaps.ReportID(), row[0]) << when << " map " << i;
            EXPECT_EQ(viewer::AppTableMaps.OriginalTable(), row[1]) << when << " map " << i;
            EXPECT_EQ(viewer::AppTableMaps.NewTable(), row[2]) << when << " map " << i;
        }
        ASSERT_EQ(viewer::AppConnections.Count(), Logons) << when;
        for (int i = 0; i < Logons; ++i) {
            viewer::AppConnections.Locate(i);
            const Logon l = logon(i, lastPassword);
            EXPECT_EQ(viewer::AppConnections.DLL(), "SQLite") << when << " logon " << i;
            EXPECT_EQ(viewer::AppConnections.Server(), l.server) << when << " logon " << i;
            EXPECT_EQ(viewer::AppConnections.Database(), l.database) << when << " logon " << i;
            EXPECT_EQ(viewer::AppConnections.User(), l.user) << when << " logon " << i;
            EXPECT_EQ(viewer::AppConnections.Password(), l.password) << when << " logon " << i;
        }
    };

    // Settings files as a shop that has used the viewer a while has them:
    // one mapping and one logon short of the lists to come.
    viewer::AppTableMaps = viewer::clsMap();
    for (int i = 0; i < Maps - 1; ++i) {
        viewer::AppTableMaps.AddNew();
        const auto row = mapRow(i);
        viewer::AppTableMaps.SetReportID(row[0]);
        viewer::AppTableMaps.SetOriginalTable(row[1]);
        viewer::AppTableMaps.SetNewTable(row[2]);
    }
    viewer::AppTableMaps.Save();
    viewer::AppConnections = viewer::clsConnect();
    for (int i = 0; i < Logons - 1; ++i) {
        // The password passed here is never used, since the loop stops before the last entry, the
        // only one that takes it.
        const Logon l = logon(i, "");
        viewer::AppConnections.AddNew();
        viewer::AppConnections.SetDLL("SQLite");
        viewer::AppConnections.SetServer(l.server);
        viewer::AppConnections.SetDatabase(l.database);
        viewer::AppConnections.SetUser(l.user);
        viewer::AppConnections.SetPassword(l.password);
    }
    // Both lists are saved before the viewer starts, so its first run finds 149 mappings and 59
    // logons.
    viewer::AppConnections.Save();

    const std::string report = customersReport(true);
    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    d->choose(main.mnuTableMapping);
    auto& maps = ui::form<viewer::frmTableMap>();
    ASSERT_EQ(maps.fgTables.rows(), Maps);   // the heading and the stored mappings
    d->choose(maps.mnuInsertMap);
    // The heading is row 0 and the stored mappings are rows 1 to 149, so the inserted row has
    // index 150, which is Maps.
    d->clickCell(maps.fgTables, Maps, 1);
    d->type("Clientes");
    d->clickCell(maps.fgTables, Maps, 2);
    d->type("ClientesNovos");
    d->choose(maps.mnuSave);
    EXPECT_FALSE(ui::Instance<viewer::frmTableMap>::loaded());
    // The report meets the server "loja" for the first time; its logon is
    // stored, and the last mapping already reads the other table.
    d->answerDialog(report);
    d->choose(main.mnuBrowse);
    ASSERT_EQ(previews().size(), 1u);
    // Carla Nova on the page shows that the mapping at the very end of the list is applied, and
    // not just kept.
    EXPECT_TRUE(pageHas(previews().front()->CRView.pageText(), "Carla Nova"));
    EXPECT_TRUE(d->messages().empty()) << d->lastMessage().text;
    d->closeBox(*previews().front());
    d->choose(main.mnuExit);

    newRun();
    startViewer();
    // The report gives no password for "loja", so the last entry is expected with an empty one.
    expectLists("", "after the first run");
    auto& again = ui::form<viewer::frmMain>();
    d->choose(again.mnuConnection);
    auto& logons = ui::form<viewer::frmConnect>();
    // The heading and 60 logons make 61 rows, and the last logon is in row 60.
    ASSERT_EQ(logons.fgConnect.rows(), Logons + 1);
    EXPECT_EQ(logons.fgConnect.textMatrix(Logons, 1), "loja");
    d->clickCell(logons.fgConnect, Logons, 4);
    d->type("s3gr3do");
    // Only one of the 60 rows was edited. The check after the next start expects the other 59
    // passwords unchanged, so the save must not replace them with the mask that the grid shows.
    d->click(logons.cmdSave);
    EXPECT_FALSE(ui::Instance<viewer::frmConnect>::loaded());
    d->choose(again.mnuExit);

    newRun();
    startViewer();
    expectLists("s3gr3do", "after the logon editor's save");
    EXPECT_TRUE(d->messages().empty()) << d->lastMessage().text;
}

TEST_F(ViewerWindows, LockedLogonSettingsAskForThePassword)
{
    // This first run is there only to get a logon entry into the list, taken from the report's
    // table.
    startViewer(customersReport(true));
    d->closeBox(*previews().front());
    newRun();
    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    d->choose(main.mnuConnection);
    auto& editor = ui::form<viewer::frmConnect>();
    // A blank answer is refused with a message and sets no lock, so the button has to be pressed
    // again with a real password.
    d->answerInput("");
    d->click(editor.cmdLock);
    EXPECT_EQ(d->lastMessage().text, "Can't set a blank password");
    d->answerInput("trava");
    d->click(editor.cmdLock);
    // The prompt for the new lock password hides its text.
    EXPECT_EQ(d->inputs().back().passwordChar, '*');
    d->click(editor.cmdExit);

    // The lock holds at once, with no restart in between. A wrong answer leaves the editor closed,
    // and choosing the menu item again asks afresh.
    d->answerInput("errada");
    d->choose(main.mnuConnection);
    EXPECT_FALSE(ui::Instance<viewer::frmConnect>::loaded());
    d->answerInput("trava");
    d->choose(main.mnuConnection);
    EXPECT_TRUE(ui::Instance<viewer::frmConnect>::loaded());
}

// A dated instance carries its data: it opens again after the database is gone.
TEST_F(ViewerWindows, InstanceOpensWithoutTheDatabase)
{
    const std::string report = customersReport();
    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    d->answerDialog(report);
    d->choose(main.mnuBrowse);
    d->closeBox(*previews().front());
    d->choose(main.mnuDisplayInstances);
    // Only the heading is there, since no instance has been made yet.
    EXPECT_EQ(main.fgView.rows(), 1);
    // The display goes back to the report itself before the instances are made from it, one by the
    // menu and one by the tool bar. Both have the same date and name, so the second gets the
    // number 001.
    d->choose(main.mnuDisplayFile);
    d->choose(main.mnuCreateInstance);
    d->clickButton(main.tbMain, "Instance");
    const std::string first = settings + "/Instance/2026-03-02-000 Clientes.rpt";
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(settings + "/Instance/2026-03-02-001 Clientes.rpt"));

    // Open connections are closed before the file is removed, so no data can still come through
    // one of them.
    db::Database::closeAll();
    fs::remove(database);
    d->choose(main.mnuDisplayInstances);
    // The heading and the two instances make three rows, with number 000 listed first.
    ASSERT_EQ(main.fgView.rows(), 3);
    EXPECT_EQ(main.fgView.textMatrix(1, 0), first);
    d->clickCell(main.fgView, 1, 0);
    d->doubleClick(main.fgView);
    EXPECT_TRUE(d->messages().empty()) << d->lastMessage().text;
    ASSERT_EQ(previews().size(), 1u);
    EXPECT_TRUE(pageHas(previews().front()->CRView.pageText(), "Ana Souza"));
}

TEST_F(ViewerWindows, InstanceNames)
{
    // Names are made for this folder, whatever folder the report is in. The viewer is not started
    // here, so the setting is given by hand.
    viewer::AppViewer.InstanceFolder = reports;
    // A leading date and number are replaced, not added to: "2024-03-07-001 Sales.rpt" on 8 March
    // gives "2024-03-08-000 Sales.rpt". The number starts again at 000 because no instance of that
    // day exists in the folder.
    const struct {
        rt::Date day;
        const char* report;
        const char* expected;
    } cases[] = {
        {rt::Date(2024, 3, 7), "/r/Sales.rpt", "2024-03-07-000 Sales.rpt"},
        {rt::Date(2024, 3, 8), "/i/2024-03-07-001 Sales.rpt", "2024-03-08-000 Sales.rpt"},
        {rt::Date(2025, 1, 2), "/i/2024-03-08-000 Sales.rpt", "2025-01-02-000 Sales.rpt"},
        // Only the whole "yyyy-mm-dd-nnn " makes a name an instance's.
        {rt::Date(2024, 3, 7), "/r/2024-budget.rpt", "2024-03-07-000 2024-budget.rpt"},
        {rt::Date(2026, 3, 2), "/r/2026-budget.rpt", "2026-03-02-000 2026-budget.rpt"},
        {rt::Date(2026, 3, 2), "/r/2026-03-02 Caixa.rpt", "2026-03-02-000 2026-03-02 Caixa.rpt"},
        {rt::Date(2026, 3, 2), "/i/2023-11-30-004 Sales.rpt", "2026-03-02-000 Sales.rpt"},
    };
    for (const auto& c : cases) {
        // The day in the name comes from the driver's clock, so each case sets the clock before it
        // asks for a name.
        d->clock().set(rt::DateTime(c.day, 10, 0, 0));
        EXPECT_EQ(viewer::ReportRunner::NextInstance(c.report), reports + "/" + c.expected) << c.report;
    }
    d->clock().set(rt::DateTime(rt::Date(2024, 3, 7), 10, 0, 0));
    // Number 000 of this day is now taken, so the next name must carry 001.
    std::ofstream(reports + "/2024-03-07-000 Sales.rpt") << "{}";
    EXPECT_EQ(viewer::ReportRunner::NextInstance("/r/Sales.rpt"), reports + "/2024-03-07-001 Sales.rpt");
}

// Print asks for the printer and sends the report there; Export writes the
// format the chosen file name asks for.
TEST_F(ViewerWindows, PrintAndExportFromTheMainWindow)
{
    std::vector<std::string> printedOn;
    std::vector<std::string> pdfs;
    // The three functions list the printers, print a document and write a PDF. The last two keep
    // references to the vectors above, so they may be called only while this test's body runs.
    viewer::OutputDevices::Install([] { return std::vector<std::string>{"Office"}; },
                                   [&](const print::PageDocument&, const std::string& printer) { printedOn.push_back(printer); },
                                   [&](const print::PageDocument& doc, const std::string& path) {
                                       pdfs.push_back(path);
                                       // Two customers fit on one page, so the function returns
                                       // true only for the whole, unbroken report.
                                       return doc.pageCount() == 1;
                                   });
    const std::string report = customersReport();
    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    d->answerDialog(report);
    d->choose(main.mnuBrowse);
    // The preview is closed first, so printing and exporting below work from the main window's
    // current report without an open preview.
    d->closeBox(*previews().front());

    // A cancelled printer dialog must print nothing, and the next command must ask again.
    d->cancelDialog();
    d->choose(main.mnuPrint);
    EXPECT_TRUE(printedOn.empty());
    d->answerDialog("Office");
    d->clickButton(main.tbMain, "Print");
    EXPECT_EQ(printedOn, std::vector<std::string>{"Office"});

    // A name ending in .csv is written as text and does not reach the PDF function, which is why
    // pdfs holds a single path at the end.
    d->answerDialog(reports + "/clientes.csv", 2);
    d->choose(main.mnuExport);
    EXPECT_NE(readFile(reports + "/clientes.csv").find("Bruno Lima"), std::string::npos);
    // A name without an extension gets .pdf added before it is passed on.
    d->answerDialog(reports + "/clientes");
    d->choose(main.mnuExport);
    EXPECT_EQ(pdfs, std::vector<std::string>{reports + "/clientes.pdf"});
    EXPECT_TRUE(d->messages().empty()) << d->lastMessage().text;
}

// The preview, opened from the command line or by View in the main window,
// carries the tool bar and keys of every report preview: its print button
// and Ctrl+P ask for the printer and print there (the default one here), and
// Esc closes it.
TEST_F(ViewerWindows, ThePreviewPrintsFromItsToolBarOrCtrlPAndClosesOnEsc)
{
    auto printed = std::make_shared<print::CaptureOutput>();
    // The printer is shared by the whole process, so the capture stays in place over all passes
    // and is taken out again after the loop.
    print::printer().setOutput(printed);
    const std::string report = customersReport();
    // The four cases pair both ways of opening the preview with both ways of printing from it.
    const struct {
        bool fromCommandLine;
        bool byKey;
    } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
    for (const auto& c : cases) {
        newRun();
        // The capture outlives each run, so it is emptied here for the check below to count one
        // document per pass.
        printed->documents.clear();
        if (c.fromCommandLine) {
            startViewer(report);
        } else {
            startViewer();
            d->answerDialog(report);
            d->choose(ui::form<viewer::frmMain>().mnuBrowse);
        }
        ASSERT_EQ(previews().size(), 1u);
        viewer::frmReportView& preview = *previews().front();
        // The page view starts right below the tool bar, so the bar covers none of it.
        EXPECT_EQ(static_cast<const ui::Control&>(preview.CRView).top(), report::PreviewCommands::ToolbarHeight);
        // Buttons are looked up by a fixed key such as "Imprimir", while the caption follows the
        // desktop's language, which the fixture sets to English.
        EXPECT_EQ(preview.tbView.button("Imprimir").caption, "Print");
        d->clickButton(preview.tbView, "Página inteira");
        EXPECT_EQ(preview.CRView.zoomMode(), report::ReportView::Zoom::FitPage);
        d->clickButton(preview.tbView, "100%");
        EXPECT_EQ(preview.CRView.zoomPercent(), 100);

        // An empty answer accepts the dialog without naming a printer, unlike cancelDialog, after
        // which nothing is printed.
        d->answerDialog("");
        if (c.byKey)
            d->press('P', ui::Mod::Ctrl);
        else
            d->clickButton(preview.tbView, "Imprimir");
        // Opened from the main window, the preview has already cost one file dialog, so the
        // printer dialog is the second. Each newRun makes a new driver, so the count starts again.
        ASSERT_EQ(d->dialogs().size(), c.fromCommandLine ? 1u : 2u);
        EXPECT_EQ(d->dialogs().back().kind, ui::DialogKind::PrinterSetup);
        ASSERT_EQ(printed->documents.size(), 1u);
        // What was printed must equal the document on show, whatever zoom was chosen before.
        EXPECT_EQ(printed->documents[0].dump(), preview.CRView.document().dump());
        EXPECT_TRUE(d->messages().empty()) << d->lastMessage().text;

        d->press(ui::Key::Escape);
        EXPECT_TRUE(previews().empty());
        // Esc closes only the preview. That ends a run started with a report, where it was the
        // only window, while the main window of the other kind stays open.
        EXPECT_EQ(d->ended(), c.fromCommandLine);
        EXPECT_EQ(ui::Instance<viewer::frmMain>::loaded(), !c.fromCommandLine);
    }
    print::printer().setOutput(nullptr);
}

} // namespace viewertest

namespace viewertest {

TEST_F(ViewerWindows, OutputSettingsAreStoredOnSave)
{
    // A second printer is needed so that the choice further down can differ from the first in the
    // list.
    viewer::OutputDevices::Install([] { return std::vector<std::string>{"Office", "Label"}; }, nullptr, nullptr);
    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    // "abc" and "0" are stored as 100, while a negative number is kept. Halves go to the even
    // neighbour, so 150.5 is stored as 150 and 151.5 as 152.
    const struct {
        const char* typed;
        const char* stored;
    } zooms[] = {{"150", "150"}, {"abc", "100"}, {"0", "100"}, {"150.5", "150"}, {"151.5", "152"}, {"-20", "-20"}};
    for (const auto& z : zooms) {
        // Save closes the window, so each pass opens it again through the menu.
        d->choose(main.mnuPrinterSettings);
        auto& settingsWindow = ui::form<viewer::frmSettings>();
        // The printer list stays hidden while the output goes to the screen; choosing Option4
        // below brings it up.
        EXPECT_FALSE(settingsWindow.cbxPrinter.visible());
        settingsWindow.txtZoom.setText(z.typed);
        d->click(settingsWindow.cmdSave);
        EXPECT_EQ(viewer::MTReg::GetAppSetting("System", "Report Zoom", "100"), z.stored) << z.typed;
    }

    // "Normal" stored: the preview opens normal, at the place it keeps.
    d->choose(main.mnuPrinterSettings);
    d->click(ui::form<viewer::frmSettings>().Option1);
    d->click(ui::form<viewer::frmSettings>().cmdSave);
    d->answerDialog(customersReport());
    d->choose(main.mnuBrowse);
    ASSERT_EQ(previews().size(), 1u);
    EXPECT_EQ(previews().front()->windowState(), ui::WindowState::Normal);
    EXPECT_EQ(previews().front()->left(), 840);
    EXPECT_EQ(previews().front()->width(), 9210);
    d->closeBox(*previews().front());

    d->choose(main.mnuPrinterSettings);
    auto& w = ui::form<viewer::frmSettings>();
    EXPECT_TRUE(w.Option1.value());
    // The last pass of the loop stored -20, and the save that changed only the display has kept
    // it.
    EXPECT_EQ(w.txtZoom.text(), "-20");
    d->click(w.Option2);
    d->click(w.Option4);
    ASSERT_TRUE(w.cbxPrinter.visible());
    // Items count from 0, so item 1 is "Label".
    d->chooseItem(w.cbxPrinter, 1);
    d->click(w.cmdSave);
    EXPECT_EQ(viewer::MTReg::GetAppSetting("Viewer", "WindowState", "0"), "2");
    EXPECT_EQ(viewer::MTReg::GetAppSetting("System", "Report Output", "Screen"), "Printer");
    EXPECT_EQ(viewer::MTReg::GetAppSetting("System", "Printer", ""), "Label");
}

// The display choice shows the state the previews open in, however it was
// stored (or before anything was), and a Save that changes only the zoom
// keeps that state.
TEST_F(ViewerWindows, OutputSettingsShowTheStateThePreviewOpensIn)
{
    const std::string report = customersReport();
    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    // The order matters: the fresh case must come first, before a Save has stored anything. Blanks
    // around the number are ignored, so " 2" opens maximized, and "abc" opens normal as "0" does.
    const struct {
        const char* stored;   // nullptr: fresh settings
        bool fullScreen;
    } cases[] = {{nullptr, true}, {"0", false}, {" 2", true}, {"abc", false}, {"2", true}};
    for (const auto& c : cases) {
        const std::string label = c.stored ? c.stored : "fresh";
        // The value is stored while the viewer runs, so the settings window has to read it when it
        // opens and not keep one from the start.
        if (c.stored)
            viewer::MTReg::SaveAppSetting("Viewer", "WindowState", c.stored);
        d->choose(main.mnuPrinterSettings);
        auto& w = ui::form<viewer::frmSettings>();
        EXPECT_EQ(w.Option2.value(), c.fullScreen) << label;
        EXPECT_EQ(w.Option1.value(), !c.fullScreen) << label;
        // Only the zoom is touched. The preview opened below shows whether the save left the
        // window state alone.
        w.txtZoom.setText("125");
        d->click(w.cmdSave);
        ASSERT_FALSE(ui::Instance<viewer::frmSettings>::loaded());

        d->answerDialog(report);
        d->choose(main.mnuBrowse);
        ASSERT_EQ(previews().size(), 1u) << label;
        EXPECT_EQ(previews().front()->windowState(),
                  c.fullScreen ? ui::WindowState::Maximized : ui::WindowState::Normal)
            << label;
        d->closeBox(*previews().front());
    }
}

} // namespace viewertest

namespace viewertest {

// A long report is shown from its first page while the rest are made; the
// print button before the last page prints the whole report, and a page
// that fails later is told as a failure at the start is, leaving the
// preview empty.
TEST_F(ViewerWindows, ALongPreviewComesPageByPage)
{
    {
        // The handle and the transaction end with this block, so closeAll below runs when neither
        // is in use.
        db::Database shop = db::Database::open(database, false);
        db::Transaction many(shop);
        // The codes run from 110000 to 110199. They sort after the fixture's 000001 and 000002, so
        // the customer 110199 is the last line of the report.
        for (int i = 0; i < 200; ++i)
            shop.execute("INSERT INTO Clientes VALUES (?, ?)",
                         {std::string("1") + std::to_string(10000 + i), "Cliente " + std::to_string(i)});
        many.commit();
    }
    db::Database::closeAll();
    // The same list twice; the second divides by zero at its last customer.
    const auto longList = [this](const std::string& name, const std::string& divisor) {
        // Each line divides 100 by its code less the divisor. With 0 no code gives zero; with
        // 110199 only the last customer does, so the failure comes after the first pages have been
        // made.
        return writeReport(name, R"rpt({
  "format": 1, "title": "Lista Longa",
  "tables": [ { "alias": "Clientes", "location": "Clientes", "database": "ArqTS.Mdb" } ],
  "sort": [ "{Clientes.Codigo}" ],
  "bands": { "detail": [ [ { "x": 0, "expr": "{Clientes.Codigo} & ' ' & ToText(100 / (ToNumber({Clientes.Codigo}) - )rpt" +
                                   divisor + R"rpt(), 2)" } ] ],
             "pageFooter": [ [ { "x": 0, "special": "pageNofM" } ] ] }
})rpt");
    };
    const std::string report = longList("Longo.rpt", "0");
    const std::string failing = longList("Falha.rpt", "110199");
    // The same report run in one go, without a preview, gives the document that the page-by-page
    // preview and the printout must equal.
    report::ReportJob job;
    job.setFileName(report);
    const print::PageDocument whole = job.run();
    // With three pages or more, some are still to be made when the first is on show.
    ASSERT_GT(whole.pageCount(), 2);
    const std::string pages = std::to_string(whole.pageCount());

    std::vector<print::PageDocument> printed;
    viewer::OutputDevices::Install([] { return std::vector<std::string>{"Office"}; },
                                   [&](const print::PageDocument& doc, const std::string&) { printed.push_back(doc); },
                                   nullptr);
    enum class Then { Wait, Print, Fail };
    for (Then then : {Then::Wait, Then::Print, Then::Fail}) {
        newRun();
        printed.clear();
        startViewer();
        auto& main = ui::form<viewer::frmMain>();
        d->answerDialog(then == Then::Fail ? failing : report);
        d->choose(main.mnuBrowse);
        ASSERT_EQ(previews().size(), 1u);
        viewer::frmReportView& preview = *previews().front();
        if (then != Then::Fail) {
            // 110000 is the third line of the list, so it must be on the page shown first.
            EXPECT_TRUE(pageHas(preview.CRView.pageText(), "110000"));
        }
        if (then == Then::Print) {
            d->answerDialog("Office");
            // The clock has not been advanced since the preview opened, so printing has to make
            // the remaining pages itself; a printout of only the pages made so far would differ
            // from the whole document.
            preview.CRView.printDocument();
            ASSERT_EQ(printed.size(), 1u);
            EXPECT_EQ(printed[0].dump(), whole.dump());
        }
        // The timer makes the remaining pages as the clock moves on, and stops after the last page
        // or at a failure.
        while (preview.TmrPages.running())
            d->advance(1);
        if (then == Then::Fail) {
            ASSERT_EQ(d->messages().size(), 1u);
            EXPECT_EQ(d->lastMessage().text.rfind("Error - Error in formula.", 0), 0u) << d->lastMessage().text;
            EXPECT_EQ(preview.CRView.pageCount(), 0);
            // The checks below are for a finished report, and a failed one has no pages left to
            // look at.
            continue;
        }
        EXPECT_TRUE(d->messages().empty()) << d->lastMessage().text;
        EXPECT_TRUE(preview.CRView.complete());
        EXPECT_EQ(preview.CRView.document().dump(), whole.dump());
        // The footer of page 1 must show the final page count, although that page was on show
        // before the last one was made.
        EXPECT_TRUE(pageHas(preview.CRView.pageText(0), "Página 1 de " + pages));
    }
}

// Damaged input never locks the viewer: a number beyond a double in the
// report file is told as the report opens, and an amount beyond money on a
// later page ends the run with the failure message, once, the preview
// emptied and its timer stopped.
TEST_F(ViewerWindows, DamagedInputEndsInOneMessage)
{
    {
        db::Database shop = db::Database::open(database, false);
        db::Transaction many(shop);
        shop.execute("CREATE TABLE Valores (Codigo VARCHAR(6), Valor CURRENCY)");
        // The codes run from 100000 to 100199 and the report sorts by them, so the one bad amount
        // is on its last line. 1e300 fits a double but not a currency value.
        for (int i = 0; i < 200; ++i)
            shop.execute("INSERT INTO Valores VALUES (?, ?)",
                         {std::to_string(100000 + i), rt::Value(i == 199 ? 1e300 : 10.0)});
        many.commit();
    }
    db::Database::closeAll();
    const std::string table = R"("tables": [ { "alias": "Valores", "location": "Valores", "database": "ArqTS.Mdb" } ])";
    // The first file fails while it is read, since 1e999 is beyond the largest double, about
    // 1.8e308, and the message names the file and its line. The second reads well and fails only
    // when its last row is reached. Each text is the start of the expected message.
    const struct {
        std::string file;
        const char* told;
    } cases[] = {
        {writeReport("Margem.rpt", R"({ "format": 1, "page": { "margins": { "left": 1e999 } }, )" + table + " }"),
         "Error: Unable to load report. Margem.rpt:1:"},
        {writeReport("Valores.rpt", R"({ "format": 1, "title": "Valores", )" + table +
                                        R"(, "sort": [ "{Valores.Codigo}" ],
  "bands": { "detail": [ [ { "x": 0, "expr": "{Valores.Codigo}" }, { "x": 20, "expr": "{Valores.Valor}" } ] ] } })"),
         "Error - Error detected by database DLL."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        newRun();
        startViewer();
        d->answerDialog(c.file);
        d->choose(ui::form<viewer::frmMain>().mnuBrowse);
        // The limit of 1000 steps makes a timer that never stops fail the checks below instead of
        // hanging the test. The preview is looked up anew at each step because it may be missing
        // or closed.
        for (int i = 0; i < 1000 && !previews().empty() && previews().front()->TmrPages.running(); ++i)
            d->advance(1);
        ASSERT_EQ(d->messages().size(), 1u);
        EXPECT_EQ(d->lastMessage().text.rfind(c.told, 0), 0u) << d->lastMessage().text;
        // A report that cannot be loaded may leave no preview, so its state is checked only if
        // there is one.
        if (!previews().empty()) {
            EXPECT_FALSE(previews().front()->TmrPages.running());
            EXPECT_EQ(previews().front()->CRView.pageCount(), 0);
        }
        // Time goes on after the failure to show that no timer is left to tell it a second time.
        d->advance(1000);
        EXPECT_EQ(d->messages().size(), 1u);
    }
}

} // namespace viewertest
