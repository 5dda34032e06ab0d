/*
 * Asks for a first and a last day of the year and previews the customers born between them. Each
 * box is checked when the focus leaves it, and video() checks the pair again before it builds the
 * formula. Days are typed as dd/mm but compared as mm/dd text, which MonthDay() produces. Entering
 * the first box empties the second, so a range is typed in order, first day then last.
 */
#include "customers/FrmListClienteAn.h"

#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"

namespace customers {

namespace {
const bool registered =
    core::RegisterWindow("FrmListClienteAn", [] { ui::form<FrmListClienteAn>().show(ui::Modal); });
// The text of a box with the mask "##/##" and nothing typed; comparing with it is the test for an
// empty box.
constexpr const char* EmptyDay = "__/__";

// Keeps std::stoi in MonthDay() from throwing on a half-filled box: "1_" is turned away here.
bool twoDigits(const std::string& s)
{
    return s.size() == 2 && s[0] >= '0' && s[0] <= '9' && s[1] >= '0' && s[1] <= '9';
}

// The month must be 1 to 12, as it indexes the table; MonthDay() tests it before calling. February
// has 29 days in 2000 and 2024 but 28 in 1900.
int daysIn(int month, int year)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}
}  // namespace

std::string FrmListClienteAn::MonthDay(const std::string& dayMonth, int year)
{
    if (dayMonth.size() != 5)
        return {};
    const std::string day = dayMonth.substr(0, 2);
    const std::string month = dayMonth.substr(3, 2);
    if (!twoDigits(day) || !twoDigits(month))
        return {};
    const int d = std::stoi(day);
    const int m = std::stoi(month);
    if (m < 1 || m > 12 || d < 1 || d > daysIn(m, year))
        return {};
    // With the month first, text order is calendar order: 25/02 and 01/03 become "02/25" and
    // "03/01", which compare rightly, while the typed forms would not.
    return month + "/" + day;
}

FrmListClienteAn::FrmListClienteAn()
    : CustomerListingDialog("FrmListClienteAn", {.heading = "Aniversariantes", .anyButtonCloses = false})
{
    Label1.setCaption("Data Inicial.:");
    Label1.move(720, 705, 1515, 255);
    TxtDataInicial.move(2280, 660, 735, 315);
    Label2.setCaption("Data Final...:");
    Label2.move(720, 1125, 1515, 255);
    TxtDataFinal.move(2280, 1080, 735, 315);
    for (ui::MaskEdBox* box : {&TxtDataInicial, &TxtDataFinal})
        box->setMask("##/##");
    CmdImprimir.setCaption("&Vídeo");
    CmdImprimir.move(3000, 1905, 1095, 375);
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtDataInicial, &TxtDataFinal, &CmdImprimir, &CmdFechar})
        c->setTabIndex(tab++);

    TxtDataInicial.GotFocus = [this] {
        TxtDataFinal.setText(EmptyDay);
        core::PaintFocused(TxtDataInicial);
    };
    // The last day cannot be entered before the first: the focus is sent back while the first box
    // is empty.
    TxtDataFinal.GotFocus = [this] {
        if (TxtDataInicial.text() == EmptyDay) {
            TxtDataInicial.setFocus();
            return;
        }
        core::PaintFocused(TxtDataFinal);
    };
    for (ui::MaskEdBox* box : {&TxtDataInicial, &TxtDataFinal}) {
        box->KeyPress = [this, box](int& keyAscii) {
            if (keyAscii != ui::Key::Enter)
                return;
            keyAscii = 0;
            // Enter on an empty box stands for today. The text is set before the focus moves, so
            // leave() finds a full date to check.
            if (box->text() == EmptyDay)
                box->setText(rt::Format(rt::Value(rt::today()), "dd/mm"));
            if (box == &TxtDataInicial)
                TxtDataFinal.setFocus();
            else
                CmdImprimir.setFocus();
        };
        box->LostFocus = [this, box] { leave(*box); };
    }
    CmdImprimir.Click = [this] { video(); };
}

void FrmListClienteAn::leave(ui::MaskEdBox& box)
{
    core::PaintNormal(box);
    if (box.text() == EmptyDay)
        return;
    // The current year decides on 29/02, which is accepted only when this year is a leap year.
    const std::string monthDay = MonthDay(box.text(), rt::today().year());
    if (monthDay.empty()) {
        refuse("ATENÇÃO!!! Data inválida. Digite como no <formato> exemplo <01/12>.", false);
        box.setText(EmptyDay);
        box.setFocus();
        return;
    }
    box.setText(monthDay.substr(3, 2) + "/" + monthDay.substr(0, 2));
}

void FrmListClienteAn::video()
{
    if (TxtDataInicial.text() == EmptyDay) {
        refuse("O campo referente a Data Inicial de anivesário do cliente não deve ficar vazio.", true);
        TxtDataInicial.setFocus();
        return;
    }
    if (TxtDataFinal.text() == EmptyDay) {
        refuse("O campo referente a Data Final de anivesário do cliente não deve ficar vazio.", true);
        TxtDataFinal.setFocus();
        return;
    }
    // Read once, so both days are judged by the same year.
    const int year = rt::today().year();
    const std::string first = MonthDay(TxtDataInicial.text(), year);
    const std::string last = MonthDay(TxtDataFinal.text(), year);
    // Equal days pass and list a single day. A range over the new year is refused: 20/12 to 10/01
    // gives "12/20" and "01/10", and the last is below the first.
    if (first.empty() || last.empty() || last < first) {
        refuse("A Data Inicial não deve ser maior que a Data Final.", true);
        TxtDataInicial.setText(EmptyDay);
        TxtDataFinal.setText(EmptyDay);
        TxtDataInicial.setFocus();
        return;
    }
    // The days go between plain quotes because MonthDay() returns nothing but digits and a slash,
    // so they cannot end the literal.
    preview("LClieAn.rpt", "Listagem de Clientes Aniversariantes",
            "{Clientes.Juridica} = False And {@DataNasc} >= '" + first + "' And {@DataNasc} <= '" + last + "'", false,
            true);
    if (!loaded())
        return;
    TxtDataInicial.setText(EmptyDay);
    TxtDataFinal.setText(EmptyDay);
    TxtDataInicial.setFocus();
}

}  // namespace customers
