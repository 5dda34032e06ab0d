/*
 * Opens the calendar on a chosen day and checks the month grid, movement by keys, lists and
 * buttons, and the date handed to the caller. The driver's clock sets the day, because the
 * calendar opens on today. A confirmed pick goes to core::SelectedCalendarDate as dd/mm/yyyy text,
 * while Esc and the close box leave that text alone. It is shared state, so the fixture resets the
 * globals around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "platform/ui/Driver.h"
#include "tools/FrmCalen.h"

namespace {

using tools::FrmCalen;

// The key code of the keypad's separator, which confirms the selected day in the click test as
// Enter does elsewhere.
constexpr int KeypadSeparator = 108;

// The screen under the calendar: a date box's window, which forwards F2.
class FrmTela : public ui::Form {
public:
    FrmTela() : ui::Form("FrmTela")
    {
        // Key preview lets the form's KeyDown see a key before the focused control does, which the
        // F2 forwarding relies on.
        setKeyPreview(true);
        KeyDown = [](int& KeyCode, int Shift) { core::ForwardShortcutKey(KeyCode, Shift); };
    }
};

struct Calendar : testing::Test {
    ui::Driver d;
    void SetUp() override
    {
        core::ResetGlobals();
        d.start<FrmTela>();
    }
    void TearDown() override { core::ResetGlobals(); }

    // The clock must be set before the window starts, since the opening day is read from it.
    FrmCalen& openOn(const rt::Date& day)
    {
        d.clock().set(rt::DateTime(day, 10));
        return d.start<FrmCalen>();
    }
    // Gathers the indexes of the visible cells in rising order, so the front is the cell of day 1
    // and the back that of the last day. The grid has 42 cells, six weeks of seven days.
    static std::vector<int> shownCells(const FrmCalen& f)
    {
        std::vector<int> cells;
        for (int i = 0; i < 42; ++i)
            if (f.LblDia(i).visible())
                cells.push_back(i);
        return cells;
    }
};

// Cells are numbered from 0 at the top left, row by row with Sunday first. The last cell is the
// first plus the days in the month less one: June 2024 starts at 6 and has 30 days, so it ends at
// 35.
struct MonthCase {
    int year, month;
    int firstCell, lastCell;
};

TEST_F(Calendar, LaysOutTheMonthOnTheWeekdayGrid)
{
    const MonthCase cases[] = {
        {2023, 10, 0, 30},   // begins on a Sunday: top left
        {2024, 6, 6, 35},    // begins on a Saturday: top right
        {2006, 7, 6, 36},    // 31 days from a Saturday: the last cell ever used
        {2000, 2, 2, 30},    // 29 days
        {2024, 2, 4, 32},    // 29 days
        {1900, 2, 4, 31},    // 28 days: 1900 is no leap year
        {2100, 2, 1, 28},    // nor is 2100
    };
    for (const MonthCase& c : cases) {
        auto& f = openOn(rt::Date(c.year, c.month, 1));
        const std::vector<int> cells = shownCells(f);
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells.front(), c.firstCell) << c.month << "/" << c.year;
        EXPECT_EQ(cells.back(), c.lastCell) << c.month << "/" << c.year;
        // With the front and back known, this count proves that no cell between them is hidden.
        EXPECT_EQ(static_cast<int>(cells.size()), c.lastCell - c.firstCell + 1);
        EXPECT_EQ(f.LblDia(c.firstCell).caption(), "1");
        EXPECT_EQ(f.LblDia(c.lastCell).caption(), std::to_string(rt::Date::daysInMonth(c.year, c.month)));
        for (int cell : cells) {
            if (cell == c.firstCell)
                continue;   // the selected day shows the highlight colour
            // Cells 0, 7, 14 and so on form the Sunday column and have their own colour.
            const ui::Color expected = cell % 7 == 0 ? FrmCalen::SundayColor : ui::colors::Black;
            EXPECT_EQ(f.LblDia(cell).foreColor(), expected) << "cell " << cell;
        }
        // Closes the calendar so that the next case opens it afresh on its own month.
        d.press(ui::Key::Escape);
    }
}

TEST_F(Calendar, OpensOnTodayWithTheGridFocused)
{
    auto& f = openOn(rt::Date(2024, 3, 5));
    EXPECT_EQ(f.CmbMes.text(), "Março");
    EXPECT_EQ(f.CmbAno.text(), "2024");
    EXPECT_EQ(f.LblDiaSemana.caption(), "Terça");
    EXPECT_EQ(d.focused(), &f.TxtDia);
    // A day's cell is day + firstWeekday() - 2, with Sunday counted as 1. March 2024 begins on a
    // Friday, 6, so day 5 is in cell 9: second row, third column, a Tuesday.
    const ui::Label& today = f.LblDia(5 + f.firstWeekday() - 2);
    EXPECT_EQ(today.foreColor(), FrmCalen::HighlightTextColor);
    EXPECT_EQ(f.Foco.backColor(), FrmCalen::HighlightColor);
    EXPECT_EQ(f.Foco.left(), today.left());
    // The marker sits 20 units above the label's top while sharing its left edge.
    EXPECT_EQ(f.Foco.top(), today.top() - 20);

    // The month list takes the focus: the marker and the cell lose the highlight.
    d.click(f.CmbMes);
    EXPECT_EQ(f.Foco.backColor(), ui::colors::WindowBackground);
    EXPECT_EQ(today.foreColor(), ui::colors::Black);
}

// A row gives the opening day, a key with its modifiers, how often it is pressed, and the text
// expected after Enter.
struct KeyCase {
    rt::Date start;
    int key, shift, times;
    const char* handedOver;
};

TEST_F(Calendar, MovesByKeysAndHandsTheDateOver)
{
    const int Ctrl = ui::Mod::Ctrl, CtrlAlt = ui::Mod::Ctrl | ui::Mod::Alt, None = ui::Mod::None;
    // A month or year step keeps the day number and lets any excess run on: 31 January 2023 plus a
    // month is 31 February, three days too many, so 3 March. Steps by day or week stay inside the
    // month: Right on the 31st gives the 1st, and Up from 2 March 2026 gives the 30th, the last
    // day in the same weekday column.
    const KeyCase cases[] = {
        {rt::Date(2023, 1, 31), ui::Key::Right, Ctrl, 1, "03/03/2023"},
        {rt::Date(2024, 1, 31), ui::Key::Down, Ctrl, 1, "02/03/2024"},
        {rt::Date(2023, 3, 31), ui::Key::Left, Ctrl, 1, "03/03/2023"},
        {rt::Date(2024, 2, 29), ui::Key::PageUp, None, 1, "01/03/2025"},
        {rt::Date(2024, 2, 29), ui::Key::PageDown, ui::Mod::Shift, 1, "01/03/2023"},
        {rt::Date(2024, 6, 15), ui::Key::Right, CtrlAlt, 1, "15/06/2025"},
        {rt::Date(2024, 6, 15), ui::Key::Up, CtrlAlt, 1, "15/06/2023"},
        {rt::Date(2023, 1, 31), ui::Key::Right, None, 1, "01/01/2023"},
        {rt::Date(2026, 3, 1), ui::Key::Left, None, 1, "31/03/2026"},
        {rt::Date(2026, 3, 2), ui::Key::Up, None, 1, "30/03/2026"},
        {rt::Date(2026, 3, 30), ui::Key::Down, None, 1, "02/03/2026"},
        {rt::Date(2026, 3, 10), ui::Key::Right, None, 3, "13/03/2026"},
        {rt::Date(2026, 3, 10), ui::Key::Down, None, 2, "24/03/2026"},
        // The list of years ends at 2100 and starts again at 1900.
        {rt::Date(2100, 5, 10), ui::Key::Down, CtrlAlt, 1, "10/05/1900"},
        {rt::Date(2100, 12, 15), ui::Key::Right, Ctrl, 1, "15/01/1900"},
        {rt::Date(1900, 5, 10), ui::Key::PageDown, None, 1, "10/05/2100"},
        {rt::Date(1900, 1, 15), ui::Key::Left, Ctrl, 1, "15/12/2100"},
        // Other modifiers and other keys do nothing, F2 included.
        {rt::Date(2026, 3, 10), ui::Key::Right, ui::Mod::Alt, 1, "10/03/2026"},
        {rt::Date(2026, 3, 10), ui::Key::Right, ui::Mod::Shift, 1, "10/03/2026"},
        {rt::Date(2026, 3, 10), ui::Key::F2, None, 1, "10/03/2026"},
    };
    for (const KeyCase& c : cases) {
        auto& f = openOn(c.start);
        for (int i = 0; i < c.times; ++i)
            d.press(c.key, c.shift);
        // Taken before Enter, because Enter closes the window. The two lists must agree with the
        // selected date after wraps and carries as well.
        const rt::Date shown = f.selectedDate();
        EXPECT_EQ(f.CmbAno.text(), std::to_string(shown.year())) << c.handedOver;
        EXPECT_EQ(f.CmbMes.listIndex(), shown.month() - 1) << c.handedOver;
        d.press(ui::Key::Enter);
        EXPECT_FALSE(d.isOpen("FrmCalen"));
        EXPECT_EQ(core::SelectedCalendarDate, c.handedOver) << c.start.toBr() << " key " << c.key;
    }
    EXPECT_TRUE(d.modalLog().empty());
}

TEST_F(Calendar, DoubleClickHandsTheDayOverToTheBoxThatAskedByF2)
{
    d.clock().set(rt::DateTime(rt::Date(2024, 3, 20), 10));
    // F2 opens the calendar modally from the screen below, so the handler has to be in place
    // before the key is pressed. The double click both selects the day and closes the window.
    d.onModal<FrmCalen>([&](FrmCalen& f) {
        d.doubleClick(f.LblDia(5 + f.firstWeekday() - 2));
    });
    d.press(ui::Key::F2);
    EXPECT_EQ(d.modalLog(), std::vector<std::string>{"FrmCalen"});
    EXPECT_EQ(core::SelectedCalendarDate, "05/03/2024");
}

TEST_F(Calendar, ClickSelectsADayAndGivesTheGridTheFocus)
{
    auto& f = openOn(rt::Date(2024, 3, 20));
    // Moves the focus to the year list first; otherwise the later focus check would pass without
    // the click doing anything.
    d.click(f.CmbAno);
    d.click(f.LblDia(9 + f.firstWeekday() - 2));
    EXPECT_EQ(d.focused(), &f.TxtDia);
    EXPECT_EQ(f.LblDiaSemana.caption(), "Sábado");
    EXPECT_EQ(f.LblDia(9 + f.firstWeekday() - 2).foreColor(), FrmCalen::HighlightTextColor);
    d.press(KeypadSeparator);
    EXPECT_EQ(core::SelectedCalendarDate, "09/03/2024");
}

TEST_F(Calendar, EscAndTheCloseBoxLeaveTheEarlierPick)
{
    // Runs with no earlier pick and with one, so that both clearing the text and overwriting it
    // would be noticed.
    for (const std::string earlier : {"", "01/01/2020"}) {
        core::SelectedCalendarDate = earlier;
        openOn(rt::Date(2024, 3, 20));
        d.press(ui::Key::Escape);
        EXPECT_FALSE(d.isOpen("FrmCalen"));
        EXPECT_EQ(core::SelectedCalendarDate, earlier);

        auto& f = openOn(rt::Date(2024, 3, 20));
        // Moves the selection away from the opening day, so closing has a changed date to discard.
        d.press(ui::Key::Right);
        d.closeBox(f);
        EXPECT_FALSE(d.isOpen("FrmCalen"));
        EXPECT_EQ(core::SelectedCalendarDate, earlier);
    }
}

TEST_F(Calendar, ListsChooseTheMonthAndYearAndKeepTheirArrowKeys)
{
    auto& f = openOn(rt::Date(2023, 1, 31));
    // List indexes start at 0, so 1 is February. The carry moves the date on to 3 March, and the
    // month list has to follow and show "Março".
    d.chooseItem(f.CmbMes, 1);   // Fevereiro: 31 February carries into March
    EXPECT_EQ(f.selectedDate(), rt::Date(2023, 3, 3));
    EXPECT_EQ(f.CmbMes.text(), "Março");
    // The year list begins at 1900, so an index is the year less 1900, here 124.
    d.chooseItem(f.CmbAno, 2024 - 1900);
    EXPECT_EQ(f.selectedDate(), rt::Date(2024, 3, 3));
    d.press(ui::Key::Down);   // in the year list: the next year, not the next week
    EXPECT_EQ(f.selectedDate(), rt::Date(2025, 3, 3));
    d.press(ui::Key::Enter);   // Enter in a list hands over as well
    EXPECT_EQ(core::SelectedCalendarDate, "03/03/2025");
}

TEST_F(Calendar, ButtonsMoveWithoutTakingTheFocus)
{
    auto& f = openOn(rt::Date(2024, 3, 20));
    d.click(f.CmdRightMes);
    EXPECT_EQ(f.selectedDate(), rt::Date(2024, 4, 20));
    EXPECT_EQ(d.focused(), &f.TxtDia);
    // The year goes to 2025 and the month back from April to March, which shows that the two pairs
    // of buttons work independently.
    d.click(f.CmdRightAno);
    d.click(f.CmdLeftMes);
    EXPECT_EQ(f.selectedDate(), rt::Date(2025, 3, 20));
    d.click(f.CmdLeftAno);
    d.click(f.CmdLeftAno);
    EXPECT_EQ(f.selectedDate(), rt::Date(2023, 3, 20));
    // Goes back to the clock's day, 20 March 2024, from whatever date is selected.
    d.click(f.CmdData);
    EXPECT_EQ(f.selectedDate(), rt::Date(2024, 3, 20));
    EXPECT_EQ(d.focused(), &f.TxtDia);

    // Drops the notices of the earlier moves, so the loop sees only what this one click caused.
    d.clearNotices();
    d.click(f.CmdData);   // today already selected: nothing is laid out again
    for (const auto& n : d.notices()) {
        // Text and visibility are what a new layout of the day cells would change, so notices for
        // other properties are let through.
        if (n.prop == ui::Prop::Text || n.prop == ui::Prop::Visible) {
            EXPECT_EQ(n.component.find("LblDia"), std::string::npos) << n.component;
        }
    }
}

} // namespace
