/*
 * Shows one month as a grid of 42 labels and hands the selected date to the rest of the program
 * through core::SelectedCalendarDate. The lists, buttons and keys that change month or year build
 * a date with DateSerial and pass it to MostraMes, which lays out the grid and ends in
 * SelecionaDia; a click or an arrow key within the month goes to SelecionaDia directly. The
 * selection is held in day_, month_ and year_, and firstWeekday_ links days to cells: cell = day +
 * firstWeekday_ - 2. The off-screen TxtDia holds the keyboard focus on behalf of the grid.
 */
#include "tools/FrmCalen.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace tools {

namespace {

const bool registered = core::RegisterWindow("FrmCalen", [] { ui::form<FrmCalen>().show(ui::Modal); });

constexpr int FirstYear = 1900;
constexpr int LastYear = 2100;
constexpr int Cells = 42;
constexpr ui::Color WindowColor = 0xE0E0E0;
constexpr ui::Color HeaderColor = 0x808080;
constexpr int KeypadSeparator = 108;

// Cells are numbered row by row from 0, seven to a row: cell 9 is column 2 of row 1, at left 645
// and top 1185.
int cellLeft(int cell)
{
    return 45 + 300 * (cell % 7);
}

int cellTop(int cell)
{
    return 885 + 300 * (cell / 7);
}

ui::Font tahoma(bool bold)
{
    ui::Font f;
    f.name = "Tahoma";
    f.size = 8.25;
    f.bold = bold;
    return f;
}

} // namespace

// Accepts a month or day outside its range and carries it over. Month 0 of 2024 gives 24287
// months, so year 2023 and month 12; day 31 of February 2023 becomes 3 March. The negative branch
// rounds down, where plain integer division would round towards zero.
rt::Date FrmCalen::DateSerial(int year, int month, int day)
{
    int months = year * 12 + (month - 1);
    const int y = months >= 0 ? months / 12 : (months - 11) / 12;
    const int m = months - y * 12 + 1;
    return rt::Date(y, m, 1).addDays(day - 1);
}

FrmCalen::FrmCalen() : ui::Form("FrmCalen")
{
    setCaption("Calendário");
    setClientSize(2130, 2940);
    setBackColor(WindowColor);
    setKeyPreview(true);

    // Lies outside the window but can still take the focus. With tab index 0 it comes first in the
    // tab order, so the grid is ready for the arrow keys.
    TxtDia.move(-1000, -1000, 100, 100);
    TxtDia.setTabIndex(0);
    CmbMes.setStyle(ui::ComboStyle::DropDownList);
    CmbMes.move(45, 60, 1155, 315);
    CmbMes.setTabIndex(1);
    CmbAno.setStyle(ui::ComboStyle::DropDownList);
    CmbAno.move(1245, 60, 840, 315);
    CmbAno.setTabIndex(2);

    LblDiaSemana.setFont(tahoma(true));
    LblDiaSemana.setAlignment(ui::Alignment::Right);
    LblDiaSemana.setAutoSize(true);
    LblDiaSemana.setOpaque(false);
    LblDiaSemana.move(1100, 390, 985, 195);

    ui::Label* header[] = {&LblDom, &LblSeg, &LblTer, &LblQua, &LblQui, &LblSex, &LblSab};
    const char* letters[] = {"D", "S", "T", "Q", "Q", "S", "S"};
    for (int column = 0; column < 7; ++column) {
        ui::Label& l = *header[column];
        l.setCaption(letters[column]);
        l.setFont(tahoma(true));
        l.setForeColor(ui::colors::White);
        l.setBackColor(HeaderColor);
        l.setAlignment(ui::Alignment::Center);
        l.move(cellLeft(column), 600, 255, 210);
    }

    Foco.setShape(ui::ShapeType::Square);
    Foco.setFilled(true);
    Foco.setBackColor(ui::colors::WindowBackground);
    Foco.move(45, 865, 255, 255);

    for (int cell = 0; cell < Cells; ++cell) {
        ui::Label& l = LblDia.load(cell);
        l.setFont(tahoma(false));
        l.setAlignment(ui::Alignment::Center);
        l.setOpaque(false);
        l.move(cellLeft(cell), cellTop(cell), 255, 210);
        l.setVisible(false);
    }
    // Eight lines between and around the seven columns, eight between and
    // around the header and the six rows.
    for (int i = 0; i < 16; ++i) {
        ui::Line& line = Lines.load(i);
        line.setForeColor(ui::colors::White);
        line.setBorderWidth(2);
        if (i < 8)
            line.setEnds(30 + 300 * i, 570, 30 + 300 * i, 2670);
        else
            line.setEnds(30, 570 + 300 * (i - 8), 2130, 570 + 300 * (i - 8));
    }

    ui::Button3D* buttons[] = {&CmdLeftAno, &CmdLeftMes, &CmdData, &CmdRightMes, &CmdRightAno};
    const char* tips[] = {"Ano Anterior", "Mês Anterior", "Hoje", "Próximo Mês", "Próximo Ano"};
    for (int i = 0; i < 5; ++i) {
        buttons[i]->setHint(tips[i]);
        buttons[i]->setTabStop(false);
        // Five buttons of 426 fill the client width of 2130 exactly, and their top, 2670, meets
        // the lowest grid line.
        buttons[i]->move(426 * i, 2940 - 270, 426, 270);
        // The buttons never keep the focus: a press hands it back to the
        // control that had it last.
        buttons[i]->MouseDown = [this](int, int, int, int) {
            if (lastFocus_ && lastFocus_->usable())
                lastFocus_->setFocus();
        };
    }
    CmdLeftAno.MouseUp = [this](int, int, int, int) { moveBy(0, -1); };
    CmdLeftMes.MouseUp = [this](int, int, int, int) { moveBy(-1, 0); };
    CmdRightMes.MouseUp = [this](int, int, int, int) { moveBy(1, 0); };
    CmdRightAno.MouseUp = [this](int, int, int, int) { moveBy(0, 1); };
    CmdData.MouseUp = [this](int, int, int, int) {
        if (selectedDate() != rt::today())
            MostraMes(rt::today());
    };

    Load = [this] {
        centreOnScreen();
        // Weekdays and months count from 1, with Sunday as 1, so entry 0 is a blank filler.
        weekdayNames_ = {"", "Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
        monthNames_ = {"",     "Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",    "Junho",
                       "Julho", "Agosto",  "Setembro",  "Outubro", "Novembro", "Dezembro"};
        for (int m = 1; m <= 12; ++m)
            CmbMes.addItem(monthNames_[m]);
        for (int y = FirstYear; y <= LastYear; ++y)
            CmbAno.addItem(std::to_string(y));
        // Comes after both lists are filled, because MostraMes selects entries in them.
        MostraMes(rt::today());
    };

    TxtDia.GotFocus = [this] {
        lastFocus_ = &TxtDia;
        Foco.setBackColor(HighlightColor);
        if (hasCellOfDay(day_))
            cellOfDay(day_).setForeColor(HighlightTextColor);
    };
    TxtDia.LostFocus = [this] {
        Foco.setBackColor(ui::colors::WindowBackground);
        if (hasCellOfDay(day_)) {
            // The tag holds the cell's normal colour as a decimal number, written by MostraMes, so
            // a Sunday gets its own colour back.
            ui::Label& cell = cellOfDay(day_);
            cell.setForeColor(static_cast<ui::Color>(std::stoul(cell.tag())));
        }
    };
    TxtDia.KeyPress = [](int& KeyAscii) { KeyAscii = 0; };
    CmbMes.GotFocus = [this] { lastFocus_ = &CmbMes; };
    CmbAno.GotFocus = [this] { lastFocus_ = &CmbAno; };

    CmbMes.Click = [this] {
        // MostraMes sets layingOut_ while it moves the list selections, so a Click raised by that
        // does not start the layout again.
        if (!layingOut_ && CmbMes.listIndex() >= 0)
            MostraMes(DateSerial(year_, CmbMes.listIndex() + 1, day_));
    };
    CmbAno.Click = [this] {
        if (!layingOut_ && CmbAno.listIndex() >= 0)
            MostraMes(DateSerial(FirstYear + CmbAno.listIndex(), month_, day_));
    };

    LblDia.Click = [this](int Index) {
        // The focus moves first, so that SelecionaDia finds it on the grid and gives the new day
        // the highlighted text colour.
        if (TxtDia.usable())
            TxtDia.setFocus();
        SelecionaDia(Index - firstWeekday_ + 2);
    };
    LblDia.DblClick = [this](int) { handOver(); };

    KeyDown = [this](int& KeyCode, int Shift) {
        // Relies on the codes running Left, Up, Right, Down without a gap, the order of the
        // directions table below. Away from the grid the arrows are left alone, so the two lists
        // can use them.
        const bool arrow = KeyCode >= ui::Key::Left && KeyCode <= ui::Key::Down;
        const bool backwards = KeyCode == ui::Key::Left || KeyCode == ui::Key::Up;
        if (arrow && gridHasFocus()) {
            if (Shift == ui::Mod::None) {
                static const char* const directions[] = {"Left", "Up", "Right", "Down"};
                MoveSelecao(directions[KeyCode - ui::Key::Left]);
            } else if (Shift == ui::Mod::Ctrl) {
                moveBy(backwards ? -1 : 1, 0);
            } else if (Shift == (ui::Mod::Ctrl | ui::Mod::Alt)) {
                moveBy(0, backwards ? -1 : 1);
            }
            KeyCode = 0;
            return;
        }
        switch (KeyCode) {
        case ui::Key::PageUp:
            KeyCode = 0;
            moveBy(0, 1);
            break;
        case ui::Key::PageDown:
            KeyCode = 0;
            moveBy(0, -1);
            break;
        case ui::Key::Enter:
        case KeypadSeparator:
            KeyCode = 0;
            handOver();
            break;
        // Closes without writing SelectedCalendarDate, which keeps its earlier value.
        case ui::Key::Escape:
            KeyCode = 0;
            unload();
            break;
        default:
            break;
        }
    };
}

rt::Date FrmCalen::selectedDate() const
{
    return rt::Date(year_, month_, day_);
}

bool FrmCalen::hasCellOfDay(int day) const
{
    const int cell = day + firstWeekday_ - 2;
    return cell >= 0 && cell < Cells;
}

// Makes no range check of its own; where the day may have no cell, hasCellOfDay must be asked
// first.
ui::Label& FrmCalen::cellOfDay(int day) const
{
    return LblDia(day + firstWeekday_ - 2);
}

void FrmCalen::MostraMes(rt::Date date)
{
    int year = date.year();
    // The year list holds 1900 to 2100; beyond either end the calendar goes
    // on with the same day and month at the other end, so that the lists,
    // the grid and the hand-over always show one and the same date.
    if (year > LastYear)
        year = FirstYear;
    else if (year < FirstYear)
        year = LastYear;
    // Goes through DateSerial so that a day missing from the new year carries over and does not
    // form an invalid date. Stepping on from December 2100 lands in January 1900.
    if (year != date.year())
        date = DateSerial(year, date.month(), date.day());

    day_ = date.day();
    month_ = date.month();
    year_ = date.year();

    layingOut_ = true;
    CmbMes.setListIndex(month_ - 1);
    CmbAno.setListIndex(year_ - FirstYear);
    layingOut_ = false;

    firstWeekday_ = rt::Date(year_, month_, 1).weekday();
    // Months start in different columns, so cells left over from the last layout must be hidden
    // first.
    for (int cell = 0; cell < Cells; ++cell)
        LblDia(cell).setVisible(false);
    const int days = rt::Date::daysInMonth(year_, month_);
    for (int d = 1; d <= days; ++d) {
        // In a month that starts on a Wednesday, weekday 4, day 1 falls in cell 3 and day 31 in
        // cell 33. The latest cell possible, day 31 after a Saturday start, is 36, well within the
        // 42.
        ui::Label& cell = LblDia(d + firstWeekday_ - 2);
        cell.setCaption(std::to_string(d));
        cell.setVisible(true);
        const ui::Color color = cell.index() % 7 == 0 ? SundayColor : ui::colors::Black;
        cell.setForeColor(color);
        // Kept so that the colour can be restored once the highlight has overwritten it.
        cell.setTag(std::to_string(color));
    }
    SelecionaDia(day_);
}

// The old day gets its colour back before day_ is overwritten, as its cell is found through day_.
// An empty tag is skipped because std::stoul throws on one.
void FrmCalen::SelecionaDia(int day)
{
    if (hasCellOfDay(day_) && !cellOfDay(day_).tag().empty())
        cellOfDay(day_).setForeColor(static_cast<ui::Color>(std::stoul(cellOfDay(day_).tag())));
    day_ = day;
    ui::Label& cell = cellOfDay(day_);
    if (gridHasFocus())
        cell.setForeColor(HighlightTextColor);
    Foco.move(cell.left(), cell.top() - 20);
    MostraDiaSemana();
}

void FrmCalen::MostraDiaSemana()
{
    LblDiaSemana.setCaption(weekdayNames_[static_cast<std::size_t>(selectedDate().weekday())]);
}

// Steps over hidden cells and wraps round the 42. As 42 is a multiple of 7, up and down stay in
// their column: with day 1 in cell 3, going down from day 31 in cell 33 passes hidden cell 40 and
// ends on cell 5, day 3.
int FrmCalen::ProximaCelula(int cell, int step) const
{
    // Every month shows at least 28 days and every column at least four, so
    // the search always ends on a cell that shows a day.
    int next = cell;
    do {
        next += step;
        if (next < 0)
            next += Cells;
        else if (next >= Cells)
            next -= Cells;
    } while (!LblDia(next).visible());
    return next;
}

// A step of 7 is one week. An unknown direction leaves the selection as it is.
void FrmCalen::MoveSelecao(const std::string& direction)
{
    int step = 0;
    if (direction == "Up")
        step = -7;
    else if (direction == "Down")
        step = 7;
    else if (direction == "Left")
        step = -1;
    else if (direction == "Right")
        step = 1;
    else
        return;
    const int cell = ProximaCelula(day_ + firstWeekday_ - 2, step);
    SelecionaDia(cell - firstWeekday_ + 2);
}

// Month and year may run past their ends here: one month after December 2023 is month 13, which
// DateSerial turns into January 2024.
void FrmCalen::moveBy(int months, int years)
{
    MostraMes(DateSerial(year_ + years, month_ + months, day_));
}

void FrmCalen::handOver()
{
    // Written before the window unloads, so the date is already there when the code that opened
    // the modal window goes on.
    core::SelectedCalendarDate = selectedDate().toBr();
    unload();
}

} // namespace tools
