/*
 * Builds and runs a modal window that finds sales by day or by month and hands the chosen code
 * back through a global. The option buttons decide the mode: day mode reads the date box, month
 * mode the month and year boxes. Buttons, shortcut keys and boxes all lead to FillSaleList, which
 * selects the boxes again, queries Venda and rebuilds the list. Guard is false while code moves
 * the boxes, so that their Click handlers do not start a query of their own.
 */
#include "sales/PesquisaVenda.h"

#include <algorithm>

#include "core/DateBox.h"
#include "core/CodeText.h"
#include "core/Conversions.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "sales/DocumentNumbers.h"

namespace sales {

namespace {

const bool registered = core::RegisterWindow("PesquisaVenda", [] { ui::form<PesquisaVenda>().show(ui::Modal); });

// What the date box's text is when nothing has been typed into its ##/##/#### mask; the Enter
// handler compares against it.
constexpr const char* EmptyDate = "__/__/____";
// The year box holds consecutive years from here, so index 34 is 2024. yearBox() in the class adds
// the same 1990 as a literal, and the two must change together.
constexpr int FirstYear = 1990;
// Kept in calendar order, because monthBox() takes the list index plus one as the month number.
const char* const MonthNames[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                  "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// The year list reaches the year after the current one, so that every month
// a shop has sold in can be chosen (never less than up to 2009).
int LastYear()
{
    return std::max(2009, rt::today().year() + 1);
}

} // namespace

PesquisaVenda::PesquisaVenda() : ui::Form("PesquisaVenda")
{
    setCaption("Tela de Consulta");
    setClientSize(11655, 5580);
    setKeyPreview(true);
    setBackColor(ui::colors::ButtonFace);
    setHintLabel(&Mensagem);
    setHint("Tela de consulta de vendas.");

    // Each heading stands over its field of the list's lines (code, date,
    // customer, total, with the blank after each), side by side: a heading
    // that reached into the next one's place was cut by it.
    const char* headings[] = {"Código", "Data", "Cliente", "Valor"};
    // Column starts in characters, with the end of the line as a fifth entry so that the last
    // heading has a width too. "Data" runs from 7 to 18: left edge 300 + 7 * 117 = 1119, width 11
    // * 117 = 1287. These follow the field widths in SaleLine and must move with them.
    const int fieldStart[] = {0, 7, 18, 66, 81};
    constexpr int charWidth = 117;   // Courier New 9.75 pt
    constexpr int textLeft = 300;    // the list's left edge and its inner margin
    for (int i = 0; i < 4; ++i) {
        ui::Label& l = Lbl.load(i);
        l.setCaption(headings[i]);
        l.setFontBold(true);
        l.setForeColor(ui::colors::White);
        l.setAlignment(ui::Alignment::Center);
        l.move(textLeft + fieldStart[i] * charWidth, 120, (fieldStart[i + 1] - fieldStart[i]) * charWidth, 255);
    }
    ui::Font courier;
    courier.name = "Courier New";
    courier.size = 9.75;
    LstDados.setFont(courier);
    LstDados.move(240, 390, 11175, 3390);
    LstDados.setTabIndex(0);
    LblVendas.move(240, 3840, 11175, 255);
    LblVendas.setAlignment(ui::Alignment::Right);

    GrpVer.move(240, 4200, 1575, 735);
    OptVerDia.setCaption("Por Dia");
    OptVerDia.move(60, 60, 1400, 255);
    // Chosen before any Click handler is assigned, so no query runs during construction;
    // FillSaleList relies on this value to start in day mode.
    OptVerDia.setValue(true);
    OptVerMes.setCaption("Por Mês");
    OptVerMes.move(60, 390, 1400, 255);

    GrpDia.move(1920, 4200, 5500, 735);
    LblData.setCaption("Data:");
    LblData.move(60, 240, 495, 255);
    TxtData.setMask("##/##/####");
    TxtData.move(600, 195, 1215, 315);
    CmdDiaA.move(1920, 150, 495, 420);
    CmdDiaP.move(2460, 150, 495, 420);
    CmdData.move(3060, 150, 495, 420);

    // Occupies the same place as GrpDia, so only one of the two may be visible; the option buttons
    // swap them.
    GrpMes.move(1920, 4200, 5500, 735);
    GrpMes.setVisible(false);
    CmbMes.setStyle(ui::ComboStyle::DropDownList);
    for (const char* name : MonthNames)
        CmbMes.addItem(name);
    CmbMes.move(60, 195, 1575, 315);
    CmbAno.setStyle(ui::ComboStyle::DropDownList);
    for (int year = FirstYear; year <= LastYear(); ++year)
        CmbAno.addItem(std::to_string(year));
    CmbAno.move(1740, 195, 975, 315);
    CmdAM.move(2820, 150, 495, 420);
    CmdPM.move(3360, 150, 495, 420);
    CmdCur.move(3900, 150, 495, 420);
    CmdAA.move(4440, 150, 495, 420);
    CmdPA.move(4980, 150, 495, 420);
    CmdVoltar.move(10560, 4260, 855, 615);

    Mensagem.setForeColor(ui::colors::White);
    Mensagem.setBackColor(ui::colors::DarkBlue);
    Mensagem.move(0, 5265, 11655, 315);

    CmdAA.setHint("Seleciona o ano anterior.");
    CmdAM.setHint("Seleciona o mês anterior.");
    CmdCur.setHint("Seleciona o mês e o ano atual.");
    CmdPA.setHint("Seleciona o próximo ano.");
    CmdPM.setHint("Seleciona o próximo mês.");
    CmdVoltar.setHint("Volta a tela anterior.");

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::Hourglass);
        // The date goes in before FillSaleList runs, since day mode takes its search day from this
        // box and not from the arguments.
        TxtData.setText(rt::Format(rt::Value(rt::today()), "dd/mm/yyyy"));
        Guard = true;
        const rt::Date today = rt::today();
        FillSaleList(static_cast<std::uint8_t>(today.month()), static_cast<std::int16_t>(today.year()));
        LstDados.setFocus();
        ui::setMousePointer(ui::MousePointer::Default);
    };

    KeyDown = [this](int& KeyCode, int Shift) {
        core::ForwardShortcutKey(KeyCode, Shift);
        // The forwarded shortcut may have led to this window being closed, in which case nothing
        // more may be done with it.
        if (!loaded())
            return;
        if (KeyCode == ui::Key::Escape) {
            KeyCode = 0;
            unload();
            return;
        }
        const bool ctrl = (Shift & ui::Mod::Ctrl) != 0;
        const bool alt = (Shift & ui::Mod::Alt) != 0;
        // Ctrl with an arrow moves by a month, Ctrl+Alt by a year; Left and Up go back, Right and
        // Down go forward.
        if (ctrl && (KeyCode == ui::Key::Left || KeyCode == ui::Key::Up)) {
            alt ? previousYear() : previousMonth();
        } else if (ctrl && (KeyCode == ui::Key::Right || KeyCode == ui::Key::Down)) {
            alt ? nextYear() : nextMonth();
        }
        // Keys pressed with a modifier end here, so that Ctrl+Down, for one, does not also move
        // the selection in the focused list.
        if (Shift != ui::Mod::None)
            KeyCode = 0;
    };

    LstDados.DblClick = [this] { pick(); };
    LstDados.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            pick();
        }
    };

    OptVerDia.Click = [this] {
        GrpDia.setVisible(true);
        GrpMes.setVisible(false);
        // Lets the swapped groups be drawn before the query holds up the window.
        ui::DoEvents();
        refreshFromBoxes();
        TxtData.setFocus();
    };
    OptVerMes.Click = [this] {
        GrpDia.setVisible(false);
        GrpMes.setVisible(true);
        ui::DoEvents();
        refreshFromBoxes();
    };

    // The option and day groups pass the focus on to what they hold.
    GrpVer.GotFocus = [this] {
        if (OptVerMes.value())
            OptVerMes.setFocus();
        else
            OptVerDia.setFocus();
    };
    GrpDia.GotFocus = [this] { TxtData.setFocus(); };
    TxtData.GotFocus = [this] { core::PaintFocused(TxtData); };
    TxtData.LostFocus = [this] {
        core::PaintNormal(TxtData);
        core::LeaveDateBox(TxtData, {.span = core::DateSpan::ShopDays, .fillsFromToday = true});
    };
    TxtData.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != ui::Key::Enter)
            return;
        KeyAscii = 0;
        // Enter in an untouched box means today; the date is written into the box first because
        // the refresh reads it from there.
        if (TxtData.text() == EmptyDate)
            TxtData.setText(rt::Format(rt::Value(rt::today()), "dd/mm/yyyy"));
        refreshFromBoxes();
        focusList();
    };
    // The window's own key handler has already shown the calendar for F2.
    TxtData.KeyDown = [this](int& KeyCode, int Shift) {
        if (KeyCode == ui::Key::F2 && Shift == ui::Mod::None)
            takeCalendarDate();
    };

    CmdData.Click = [this] {
        core::OpenWindow("FrmCalen");
        if (core::SelectedCalendarDate.empty()) {
            TxtData.setFocus();
            return;
        }
        takeCalendarDate();
    };
    CmdDiaA.Click = [this] { shiftDay(-1); };
    CmdDiaP.Click = [this] { shiftDay(1); };

    const auto boxChosen = [this] {
        // Ignores selections made by the code itself. FillSaleList sets both boxes on each run,
        // and without this test it would be called again from within itself.
        if (!Guard)
            return;
        refreshFromBoxes();
        if (visible())
            focusList();
    };
    CmbMes.Click = boxChosen;
    CmbAno.Click = boxChosen;
    CmdAM.Click = [this] { previousMonth(); };
    CmdPM.Click = [this] { nextMonth(); };
    CmdAA.Click = [this] { previousYear(); };
    CmdPA.Click = [this] { nextYear(); };
    CmdCur.Click = [this] {
        const rt::Date today = rt::today();
        FillSaleList(static_cast<std::uint8_t>(today.month()), static_cast<std::int16_t>(today.year()));
        focusList();
    };
    CmdVoltar.Click = [this] { unload(); };
}

std::string PesquisaVenda::SaleLine(const rt::Value& code, const rt::Value& date, const rt::Value& customer,
                                    const rt::Value& name, const rt::Value& total, std::size_t codeWidth)
{
    // A sale without a date gets an empty text, which the padding below turns into ten blanks, so
    // the later columns stay in place.
    const std::string day = date.isNull() ? std::string() : rt::Format(date, "dd/mm/yyyy");
    const std::string who = customer.toText() + " - " + name.toText();
    // The widths add up to 6 + 1 + 10 + 1 + 47 + 1 + 15 = 81. The code is first padded to six and
    // then to the column's width, so a list holding a seven-digit number has its shorter codes
    // followed by an extra blank.
    return rt::PadRight(rt::PadCode(code, 6), codeWidth) + " " + rt::PadRight(day, 10) + " " +
           rt::PadRight(who, 47) + " " + rt::PadLeft(core::FormatFieldValue(total, "##,##0.00"), 15);
}

std::optional<rt::Date> PesquisaVenda::typedDay()
{
    // Gives no day when the text cannot be completed to a date; FillSaleList then skips the query
    // and shiftDay leaves the box as it is.
    const auto completed = core::CompleteDateText(TxtData.text(), rt::today());
    if (!completed)
        return std::nullopt;
    return rt::Date::parseBr(*completed);
}

void PesquisaVenda::FillSaleList(std::uint8_t month, std::int16_t year)
{
    Guard = false;
    // Values outside the lists leave a box unselected. That is also what comes back from an
    // unselected box: index -1 reads as month 0 and year 1989, and both map to -1 again.
    CmbMes.setListIndex(month >= 1 && month <= 12 ? month - 1 : -1);
    CmbAno.setListIndex(year >= FirstYear && year <= LastYear() ? year - FirstYear : -1);
    Guard = true;

    if (windowState() == ui::WindowState::Normal)
        centreOnScreen();
    LstDados.clear();

    std::string criterion;
    db::Params params;
    bool searchable = true;
    if (OptVerDia.value()) {
        // A date typed in part is completed as leaving the box would; one
        // that is no day lists nothing.
        const auto day = typedDay();
        criterion = "Venda.Data = ?";
        searchable = day.has_value();
        if (day)
            params.push_back(*day);
    } else {
        criterion = "Year(Venda.Data) = ? AND Month(Venda.Data) = ?";
        // The order matches the question marks in the criterion: year first, then month.
        params = {static_cast<long long>(year), static_cast<long long>(month)};
    }
    int count = 0;
    if (searchable) {
        // The left join keeps sales whose customer has no record in Clientes. Sorting by length
        // before code puts 999999 ahead of 1000000, which a plain text comparison would reverse.
        db::Recordset rows =
            core::AppDatabase.openQuery("SELECT Venda.Codigo AS Codigo, Venda.Data AS Data, Venda.Cliente AS Cliente, "
                                        "Clientes.Nome AS DescCliente, Venda.Total AS Valor FROM Venda LEFT JOIN "
                                        "Clientes ON Venda.Cliente = Clientes.Codigo WHERE " +
                                            criterion + " ORDER BY Length(Venda.Codigo), Venda.Codigo",
                                        params);
        // Settled once for the whole result before the first line is built, so that all lines
        // share the same columns.
        const std::size_t codeWidth = NumberColumnWidth(rows, "Codigo");
        for (; !rows.eof(); rows.moveNext()) {
            LstDados.addItem(SaleLine(rows.field("Codigo"), rows.field("Data"), rows.field("Cliente"),
                                      rows.field("DescCliente"), rows.field("Valor"), codeWidth));
            ++count;
        }
        rows.close();
    }
    // Also reached when the typed date was no day and no query ran. The captions read "nenhuma
    // venda", "1 venda" or "2 vendas".
    if (count == 0)
        LblVendas.setCaption("nenhuma venda");
    else
        LblVendas.setCaption(rt::Format(rt::Value(count), "##,##0") + (count == 1 ? " venda" : " vendas"));

    const std::string listHint = "Listagem das vendas de " + CmbMes.text() + " de " + CmbAno.text() + ".";
    LstDados.setHint(listHint);
    Mensagem.setCaption(listHint);
}

void PesquisaVenda::focusList()
{
    // The list cannot always take the focus when a refresh ends, so it is asked first.
    if (LstDados.usable())
        LstDados.setFocus();
}

void PesquisaVenda::pick()
{
    const int i = LstDados.listIndex();
    // The code is read from the start of the chosen line while the list still exists, before
    // unload(). With no line selected the result is empty, which callers take as nothing chosen.
    // Escape and the back button leave the variable untouched.
    core::SaleCodeToPrint = i < 0 ? std::string() : core::LeadingCode(LstDados.list(i));
    unload();
}

void PesquisaVenda::shiftDay(int days)
{
    const auto day = typedDay();
    // Works on the calendar and not on the digits, so one day after 31/12/2024 is 01/01/2025. The
    // list is refreshed even when the box holds no day, and then ends up empty.
    if (day)
        TxtData.setText(rt::Format(rt::Value(day->addDays(days)), "dd/mm/yyyy"));
    refreshFromBoxes();
    focusList();
}

void PesquisaVenda::takeCalendarDate()
{
    if (core::SelectedCalendarDate.empty())
        return;
    TxtData.setText(core::SelectedCalendarDate);
    refreshFromBoxes();
    focusList();
}

void PesquisaVenda::previousMonth()
{
    // January, or no month at all, goes to December of the year before. The month is moved with
    // Guard off, so only the year change in previousYear() triggers a refresh, when both boxes are
    // already right.
    if (CmbMes.listIndex() <= 0) {
        Guard = false;
        CmbMes.setListIndex(CmbMes.listCount() - 1);
        Guard = true;
        previousYear();
    } else {
        CmbMes.setListIndex(CmbMes.listIndex() - 1);
    }
    focusList();
}

void PesquisaVenda::nextMonth()
{
    // December, or no selection, falls to the other branch: January is set silently and nextYear()
    // brings the single refresh. December 2023 thus becomes January 2024 without listing January
    // 2023 in between.
    if (CmbMes.listIndex() >= 0 && CmbMes.listIndex() < CmbMes.listCount() - 1) {
        CmbMes.setListIndex(CmbMes.listIndex() + 1);
    } else {
        Guard = false;
        CmbMes.setListIndex(0);
        Guard = true;
        nextYear();
    }
    focusList();
}

void PesquisaVenda::previousYear()
{
    // The years form a ring: going back from 1990 leads to the last year in the list. The refresh
    // comes from the box's Click handler, so Guard must be true here.
    if (CmbAno.listIndex() <= 0)
        CmbAno.setListIndex(CmbAno.listCount() - 1);
    else
        CmbAno.setListIndex(CmbAno.listIndex() - 1);
    focusList();
}

void PesquisaVenda::nextYear()
{
    // Past the last year, or with none selected, the choice returns to the first one.
    if (CmbAno.listIndex() >= 0 && CmbAno.listIndex() < CmbAno.listCount() - 1)
        CmbAno.setListIndex(CmbAno.listIndex() + 1);
    else
        CmbAno.setListIndex(0);
    focusList();
}

} // namespace sales
