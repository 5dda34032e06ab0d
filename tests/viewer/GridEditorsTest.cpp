// The viewer's two grid editors scrolled by the clerk: the cell editor opens
// over the cell it edits and the text typed there is saved on that row; and
// printing into a file chosen in the printer set-up.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ViewerFixture.h"
#include "platform/db/Database.h"
#include "platform/print/PageDocument.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Instance.h"
#include "support/ManyViewerSettings.h"
#include "viewer/Globals.h"
#include "viewer/OutputDevices.h"
#include "viewer/frmConnect.h"
#include "viewer/frmMain.h"
#include "viewer/frmTableMap.h"

namespace viewertest {

namespace {

constexpr int Entries = 40;

// The grid row the editor lies over, read from where it stands.
int rowUnder(const ui::TextBox& editor, const ui::Grid& grid)
{
    const int shownAt = (editor.top() - grid.top() - ui::Grid::BorderWidth) / ui::Grid::RowHeight;
    return grid.topRow() + shownAt - grid.fixedRows();
}

// A column of the two grid windows the clerk edits: how its window opens
// from the main window (its grid and cell editor), how it is saved, and what
// an entry holds there once saved.
struct EditedColumn {
    const char* name;
    int col;
    std::function<std::pair<ui::Grid*, ui::TextBox*>(ui::Driver&, viewer::frmMain&)> open;
    std::function<void(ui::Driver&)> save;
    std::function<std::string(int entry)> saved;
};

// The mapping's table, the logon's user, the logon's password.
std::vector<EditedColumn> EditedColumns()
{
    const auto openMaps = [](ui::Driver& d, viewer::frmMain& main) {
        d.choose(main.mnuTableMapping);
        auto& f = ui::form<viewer::frmTableMap>();
        return std::make_pair(&f.fgTables, &f.txtEdit);
    };
    const auto openLogons = [](ui::Driver& d, viewer::frmMain& main) {
        d.choose(main.mnuConnection);
        auto& f = ui::form<viewer::frmConnect>();
        return std::make_pair(&f.fgConnect, &f.txtEdit);
    };
    const auto saveLogons = [](ui::Driver& d) { d.click(ui::form<viewer::frmConnect>().cmdSave); };
    return {
        {"table mapping", 1, openMaps, [](ui::Driver& d) { d.choose(ui::form<viewer::frmTableMap>().mnuSave); },
         [](int entry) {
             viewer::AppTableMaps.Locate(entry);
             return viewer::AppTableMaps.OriginalTable();
         }},
        {"logons", 3, openLogons, saveLogons,
         [](int entry) {
             viewer::AppConnections.Locate(entry);
             return viewer::AppConnections.User();
         }},
        {"a logon's password", 4, openLogons, saveLogons,
         [](int entry) {
             viewer::AppConnections.Locate(entry);
             return viewer::AppConnections.Password();
         }},
    };
}

} // namespace

class GridEditors : public ViewerFixture {};

TEST_F(GridEditors, TheCellEditorOpensOverTheCellAfterTheGridScrolled)
{
    struct Way {
        const char* what;
        // Brings the clerk to a cell of the given column and types there;
        // the row it reaches.
        std::function<void(ui::Driver&, ui::Grid&, int col)> act;
        int row;
    };
    const Way ways[] = {
        {"the wheel, then a click",
         [](ui::Driver& d, ui::Grid& g, int col) {
             d.wheel(g, 4);
             d.clickCell(g, 20, col);
         },
         20},
        {"Down from the first row",
         [](ui::Driver& d, ui::Grid& g, int col) {
             d.clickCell(g, 1, col);
             for (int i = 0; i < 25; ++i)
                 d.press(ui::Key::Down);
         },
         26},
        {"Page Down twice",
         [](ui::Driver& d, ui::Grid& g, int col) {
             d.clickCell(g, 1, col);
             d.press(ui::Key::PageDown);
             d.press(ui::Key::PageDown);
         },
         -1},
    };
    testsupport::StoreManyMapsAndLogons(Entries);

    // The mapping's table and the logon's user.
    std::vector<EditedColumn> windows = EditedColumns();
    windows.erase(windows.begin() + 2, windows.end());

    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    for (const EditedColumn& w : windows) {
        for (const Way& way : ways) {
            const std::string typed = std::string("novo ") + way.what;
            auto [grid, editor] = w.open(*d, main);
            way.act(*d, *grid, w.col);
            const int row = way.row > 0 ? way.row : 1 + 2 * grid->visibleRows();
            ASSERT_EQ(grid->row(), row) << w.name << ", " << way.what;
            d->type(typed);
            ASSERT_TRUE(editor->visible()) << w.name << ", " << way.what;
            EXPECT_EQ(editor->text(), typed) << w.name << ", " << way.what;
            // Over the cell, inside the grid and below its heading.
            EXPECT_EQ(rowUnder(*editor, *grid), row) << w.name << ", " << way.what;
            EXPECT_GE(editor->top(), grid->top() + ui::Grid::RowHeight) << w.name << ", " << way.what;
            EXPECT_LE(editor->top() + editor->height(), grid->top() + grid->height()) << w.name << ", " << way.what;
            w.save(*d);
            EXPECT_EQ(w.saved(row - 1), typed) << w.name << ", " << way.what;
        }
        // No other row took any of it.
        int changed = 0;
        for (int i = 0; i < Entries; ++i)
            changed += w.saved(i).rfind("novo", 0) == 0;
        EXPECT_EQ(changed, static_cast<int>(std::size(ways))) << w.name;
    }
    EXPECT_TRUE(d->messages().empty()) << d->lastMessage().text;
}

// An edit open on a cell, then the wheel moves the grid under it: the edit
// ends there, what was typed stays on the row it was opened on, and the
// next character typed opens the editor on that row again, brought back
// into sight. Saved, that row and no other holds it.
TEST_F(GridEditors, TheWheelUnderAnOpenEditEndsItOnItsOwnRow)
{
    testsupport::StoreManyMapsAndLogons(Entries);
    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    for (const EditedColumn& c : EditedColumns()) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> before;
        for (int i = 0; i < Entries; ++i)
            before.push_back(c.saved(i));
        auto [grid, editor] = c.open(*d, main);
        d->clickCell(*grid, 2, c.col);
        d->type("novo");
        ASSERT_TRUE(editor->visible());
        d->wheel(*grid, 4);
        EXPECT_FALSE(editor->visible());
        EXPECT_EQ(d->focused(), grid);
        EXPECT_EQ(grid->row(), 2);
        d->type("z9");
        ASSERT_TRUE(editor->visible());
        EXPECT_EQ(editor->text(), "z9");
        EXPECT_EQ(rowUnder(*editor, *grid), 2);
        EXPECT_GE(editor->top(), grid->top() + ui::Grid::RowHeight);
        d->wheel(*grid, 2);
        c.save(*d);
        before[1] = "z9";
        for (int i = 0; i < Entries; ++i)
            EXPECT_EQ(c.saved(i), before[static_cast<std::size_t>(i)]) << "entry " << i;
    }
    EXPECT_TRUE(d->messages().empty()) << d->lastMessage().text;
}

// "Print to File (PDF)" in the printer set-up writes the report into that
// file, from the main window's Print and from the preview's print button,
// and prints nothing on a printer.
TEST_F(GridEditors, PrintingIntoAFileChosenInThePrinterSetUpWritesThePdf)
{
    std::vector<std::string> printedOn;
    std::vector<std::pair<std::string, int>> pdfs;
    viewer::OutputDevices::Install([] { return std::vector<std::string>{"Office"}; },
                                   [&](const print::PageDocument&, const std::string& printer) { printedOn.push_back(printer); },
                                   [&](const print::PageDocument& doc, const std::string& path) {
                                       pdfs.emplace_back(path, doc.pageCount());
                                       return true;
                                   });
    const std::string report = customersReport();
    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    d->answerDialog(report);
    d->choose(main.mnuBrowse);
    ASSERT_EQ(previews().size(), 1u);
    viewer::frmReportView& preview = *previews().front();

    d->answerPrintToFile(reports + "/da-previa.pdf");
    d->clickButton(preview.tbView, "Imprimir");
    d->closeBox(preview);
    d->answerPrintToFile(reports + "/do-menu.pdf");
    d->choose(main.mnuPrint);

    const std::vector<std::pair<std::string, int>> expected{{reports + "/da-previa.pdf", 1},
                                                            {reports + "/do-menu.pdf", 1}};
    EXPECT_EQ(pdfs, expected);
    EXPECT_TRUE(printedOn.empty());
    EXPECT_TRUE(d->messages().empty()) << d->lastMessage().text;
}

// The print dialog's pages and copies, from the preview's print button and
// from the main window's Print, over a report of a page per customer (four):
// the pages asked for, each copy whole; a range past the last page prints
// nothing and says so.
TEST_F(GridEditors, ThePrintDialogsPagesAndCopiesAreHonoured)
{
    {
        db::Database shop = db::Database::open(database, false);
        shop.execute("INSERT INTO Clientes VALUES ('000003', 'Célia Reis'), ('000004', 'Davi Melo')");
    }
    db::Database::closeAll();
    // The customer code on each page printed, page after page.
    std::vector<std::vector<std::string>> printed;
    viewer::OutputDevices::Install([] { return std::vector<std::string>{"Office"}; },
                                   [&](const print::PageDocument& doc, const std::string&) {
                                       printed.emplace_back();
                                       for (const print::Page& page : doc.pages) {
                                           print::PageDocument one;
                                           one.pages.push_back(page);
                                           const std::string dump = one.dump();
                                           const auto at = dump.find("\"00000");
                                           printed.back().push_back(at == std::string::npos ? "?"
                                                                                            : dump.substr(at + 1, 6));
                                       }
                                   },
                                   nullptr);
    const std::string report = writeReport("UmPorPagina.rpt", R"({
  "format": 1, "title": "Um por página",
  "tables": [ { "alias": "Clientes", "location": "Clientes", "database": "ArqTS.Mdb" } ],
  "sort": [ "{Clientes.Codigo}" ],
  "bands": { "detail": { "minHeight": 200, "lines": [ [ { "x": 0, "expr": "{Clientes.Codigo}" } ] ] } }
})");
    startViewer();
    auto& main = ui::form<viewer::frmMain>();
    d->answerDialog(report);
    d->choose(main.mnuBrowse);
    ASSERT_EQ(previews().size(), 1u);
    viewer::frmReportView& preview = *previews().front();

    d->answerPrintRun("Office", 2, 2, 2);
    d->clickButton(preview.tbView, "Imprimir");
    EXPECT_EQ(d->dialogs().back().maxPage, 4);
    d->answerPrintRun("Office", 0, 0, 1);
    d->clickButton(preview.tbView, "Imprimir");
    d->answerPrintRun("Office", 5, 6, 1);
    d->clickButton(preview.tbView, "Imprimir");
    EXPECT_EQ(d->lastMessage().text, "Error - The report has no page 5; it has 4.");
    d->closeBox(preview);
    d->answerPrintRun("Office", 2, 3, 2);
    d->choose(main.mnuPrint);

    const std::vector<std::vector<std::string>> expected{{"000002", "000002"},
                                                         {"000001", "000002", "000003", "000004"},
                                                         {"000002", "000003", "000002", "000003"}};
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(d->messages().size(), 1u);
}

} // namespace viewertest
