// A grid moved about by the keys, the wheel and clicks: the current cell,
// the first scrolling row in sight below the heading, and where the current
// cell shows; and a window sized when it first shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Driver.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Input.h"

namespace {

// 39 data rows under one heading row, three columns; the grid shows ten
// data rows whole.
class FrmGrade : public ui::Form {
public:
    FrmGrade() : ui::Form("FrmGrade") {
        // Two borders and eleven rows: the heading plus the ten data rows that the paging and
        // scrolling figures below depend on.
        Grade.move(120, 120, 3500, 2 * ui::Grid::BorderWidth + 11 * ui::Grid::RowHeight);
        Grade.setCols(3);
        // Leaves the heading row alone, so the items added below become rows 1 to 39.
        Grade.setRows(1);
        // With no fixed column, column 0 can be the current one, which the Home cases need.
        Grade.setFixedCols(0);
        for (int c = 0; c < 3; ++c) {
            Grade.setColWidth(c, 1000);
            Grade.setTextMatrix(0, c, "Coluna " + std::to_string(c));
        }
        // Tabs split an item into its columns.
        for (int r = 1; r <= 39; ++r) Grade.addItem("a" + std::to_string(r) + "\tb\tc");
        Grade.Click = [this] { ++clicks; };
    }
    ui::Grid Grade{this, "Grade"};
    int clicks = 0;
};

// The presses go to whatever has the focus, so the grid must have it first.
void keys(ui::Driver& d, int key, int times, int shift = ui::Mod::None) {
    for (int i = 0; i < times; ++i) d.press(key, shift);
}

TEST(Grid, KeysWheelAndClicksMoveTheCurrentCellAndTheRowsInSight) {
    struct Case {
        const char* what;
        std::function<void(ui::Driver&, ui::Grid&)> act;
        // The current cell and first scrolling row expected after the act.
        int row, col, topRow;
    };
    namespace K = ui::Key;
    // Ten rows show, so 12 Downs from row 1 reach row 13 with rows 4 to 13 in sight. The top row
    // can go no further than 30, which shows 30 to 39. Two wheel notches move it from 1 to 7 and
    // leave the current row alone. After five notches the top is 16, and one Down makes row 2
    // current and pulls the top back to 2.
    const Case cases[] = {
        {"Down past the last row in sight", [](auto& d, auto&) { keys(d, K::Down, 12); }, 13, 1, 4},
        {"Up back over the top", [](auto& d, auto&) { keys(d, K::Down, 12); keys(d, K::Up, 11); }, 2, 1, 2},
        {"Up on the first row stays below the heading", [](auto& d, auto&) { keys(d, K::Up, 3); }, 1, 1, 1},
        {"Page Down", [](auto& d, auto&) { keys(d, K::PageDown, 1); }, 11, 1, 11},
        {"Page Down to the end", [](auto& d, auto&) { keys(d, K::PageDown, 5); }, 39, 1, 30},
        {"Page Up from the end", [](auto& d, auto&) { d.press(K::End, ui::Mod::Ctrl); keys(d, K::PageUp, 1); }, 29, 2, 20},
        {"Page Up to the start", [](auto& d, auto&) { keys(d, K::PageDown, 2); keys(d, K::PageUp, 3); }, 1, 1, 1},
        {"Home and End move along the row", [](auto& d, auto&) { keys(d, K::End, 1); }, 1, 2, 1},
        {"Home", [](auto& d, auto&) { keys(d, K::Home, 1); }, 1, 0, 1},
        {"Ctrl+End", [](auto& d, auto&) { d.press(K::End, ui::Mod::Ctrl); }, 39, 2, 30},
        {"Ctrl+Home", [](auto& d, auto&) { d.press(K::End, ui::Mod::Ctrl); d.press(K::Home, ui::Mod::Ctrl); }, 1, 0, 1},
        {"the wheel scrolls three rows a notch, the current row left behind",
         [](auto& d, auto& g) { d.wheel(g, 2); }, 1, 1, 7},
        {"the wheel stops at the last rows", [](auto& d, auto& g) { d.wheel(g, 20); }, 1, 1, 30},
        {"the wheel back up", [](auto& d, auto& g) { d.wheel(g, 4); d.wheel(g, -3); }, 1, 1, 4},
        {"a key brings the current row back into sight",
         [](auto& d, auto& g) { d.wheel(g, 5); keys(d, K::Down, 1); }, 2, 1, 2},
        {"a click after the wheel", [](auto& d, auto& g) { d.wheel(g, 3); d.clickCell(g, 15, 2); }, 15, 2, 10},
        {"a click on the heading leaves the current cell",
         [](auto& d, auto& g) { d.clickCell(g, 5, 2); d.clickCell(g, 0, 0); }, 5, 2, 1},
    };
    for (const Case& c : cases) {
        ui::Driver d;
        auto& f = d.start<FrmGrade>();
        // The starting point of every case: row 1, column 1, with the top row at 1.
        d.clickCell(f.Grade, 1, 1);
        c.act(d, f.Grade);
        ui::Grid& g = f.Grade;
        EXPECT_EQ(g.row(), c.row) << c.what;
        EXPECT_EQ(g.col(), c.col) << c.what;
        // The position check that follows also holds for a row scrolled out of sight: with row 1
        // current and 7 on top it expects the border less five row heights, above the grid.
        EXPECT_EQ(g.topRow(), c.topRow) << c.what;
        // The current cell shows where the rows in sight put it.
        EXPECT_EQ(g.cellTop(), ui::Grid::BorderWidth + (1 + c.row - c.topRow) * ui::Grid::RowHeight) << c.what;
        // Every column is 1000 wide and the grid is not scrolled sideways, so column 2 starts 2000
        // past the border.
        EXPECT_EQ(g.cellLeft(), ui::Grid::BorderWidth + 1000 * c.col) << c.what;
        f.unload();
    }
}

TEST(Grid, AClickOnTheHeadingRaisesClickAndMovesNothing) {
    ui::Driver d;
    auto& f = d.start<FrmGrade>();
    d.clickCell(f.Grade, 3, 1);
    // Puts the current row 3 above the rows in sight, so a heading click that brought it back
    // would show in the top row.
    d.wheel(f.Grade, 2);
    // The click on row 3 has been counted already, so only the difference matters.
    const int before = f.clicks;
    d.clickCell(f.Grade, 0, 2);
    EXPECT_EQ(f.clicks, before + 1);
    EXPECT_EQ(f.Grade.row(), 3);
    EXPECT_EQ(f.Grade.col(), 1);
    EXPECT_EQ(f.Grade.topRow(), 7) << "the heading stays where it is; nothing scrolls";
    EXPECT_EQ(d.focused(), &f.Grade);
}

// A window that lays its grid out in Resize only.
class FrmAjusta : public ui::Form {
public:
    FrmAjusta() : ui::Form("FrmAjusta") {
        // Sized before Resize is assigned, so this call cannot reach the handler or the log.
        move(0, 0, 6000, 4000);
        Resize = [this] {
            // Records whether the window was already visible when Resize ran; the tests expect
            // that it was.
            log.push_back(visible() ? "shown" : "hidden");
            Grade.move(0, 0, scaleWidth(), scaleHeight());
        };
    }
    ui::Grid Grade{this, "Grade"};
    std::vector<std::string> log;
};

TEST(FormResize, AWindowGetsItsResizeWhenFirstShownAfterEachLoad) {
    struct Case {
        const char* what;
        std::function<void(ui::Driver&, FrmAjusta&)> then;
        std::vector<std::string> log;
    };
    // The first entry of each log comes from starting the window. Showing it again, even after
    // hiding it, adds none; a new size adds a second.
    const Case cases[] = {
        {"shown", [](auto&, auto&) {}, {"shown"}},
        {"shown again while shown", [](auto&, auto& f) { f.show(); }, {"shown"}},
        {"hidden and shown again", [](auto&, auto& f) { f.hide(); f.show(); }, {"shown"}},
        {"its size changed by the person", [](auto&, auto& f) { ui::Input::resizeWindow(f, 7000, 5000); },
         {"shown", "shown"}},
    };
    for (const Case& c : cases) {
        ui::Driver d;
        auto& f = d.start<FrmAjusta>();
        c.then(d, f);
        EXPECT_EQ(f.log, c.log) << c.what;
        // Compared with the inner size as it is now, so after the change to 7000 by 5000 a grid
        // still laid out for the old size would fail.
        EXPECT_EQ(f.Grade.width(), f.scaleWidth()) << c.what;
        EXPECT_EQ(f.Grade.height(), f.scaleHeight()) << c.what;
        f.unload();
    }
    // Loaded again, it is sized again (another window keeps the program on).
    ui::Driver d;
    d.start<FrmGrade>();
    d.start<FrmAjusta>().unload();
    auto& again = d.start<FrmAjusta>();
    // One entry, not two: the log starts empty again after the unload, and the new load raises its
    // own Resize.
    EXPECT_EQ(again.log, std::vector<std::string>{"shown"});
    // Guards against a grid and a window that agree only because both have no height.
    EXPECT_GT(again.Grade.height(), 0);
}

}  // namespace
