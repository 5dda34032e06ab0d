/*
 * Asks for an employee and a period and opens that employee's financial card. The employee is
 * given by code, by name or through the lookup window, and the focus then moves on to the two
 * dates and the view button. Video() checks the whole entry, counts the entries in the period and
 * hands code and dates over in core's global variables. Two switches link the handlers:
 * SkipCompletion holds back the name completion and the code lookup, and EnterPressed tells
 * LeaveDate how a date box was left.
 */
#include "staff/FrmFichaFFuncionario.h"

#include <cctype>

#include "core/Masks.h"
#include "core/CardPeriod.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "staff/FrmFichaFFuncionarioV.h"

namespace staff {

namespace {

// Must equal what the date boxes show when empty: the mask "##/##/####" with "_" as its prompt
// character. The tests for an empty date compare with this text.
constexpr const char* EmptyDate = "__/__/____";
constexpr const char* NotRegistered = "Atenção!!! Este funcionário não está cadastrado. Verifique!!!";

// A request for the window while it is already loaded does nothing, so it is not shown modally a
// second time.
const bool registered = core::RegisterWindow("FrmFichaFFuncionario", [] {
    if (ui::Instance<FrmFichaFFuncionario>::loaded())
        return;
    ui::form<FrmFichaFFuncionario>().show(ui::Modal);
});

void Focused(ui::TextBox& box)
{
    core::PaintFocused(box);
}

}  // namespace

FrmFichaFFuncionario::FrmFichaFFuncionario() : ui::Form("FrmFichaFFuncionario")
{
    setCaption("Ficha Funcionário");
    setClientSize(7200, 2700);
    // Lets the form see keys before the focused control does, so Escape closes the window from any
    // box.
    setKeyPreview(true);
    Label3.setCaption("Ficha Financeira do Funcionário");
    Label3.setFontName("Times New Roman");
    Label3.move(120, 60, 6900, 400);
    lblNome.setCaption("Funcionário.:");
    lblNome.move(120, 600, 1500, 240);
    Label2.setCaption("Data Inicial..:");
    Label2.move(120, 1020, 1500, 240);
    lblFinal.setCaption("Data Final..:");
    lblFinal.move(3600, 1020, 1400, 240);
    TxtFunc.move(1680, 570, 600, 300);
    TxtFunc.setMaxLength(3);
    cmdPesquisa.move(2310, 570, 330, 300);
    cmdPesquisa.setPicture("consulta.bmp");
    TxtDescFunc.move(2680, 570, 4400, 300);
    TxtDescFunc.setMaxLength(50);
    for (ui::MaskEdBox* box : {&TxtDataInicial, &TxtDataFinal}) {
        box->setMask("##/##/####");
        box->setPromptChar(U'_');
        box->setFontName("Courier New");
    }
    TxtDataInicial.move(1680, 990, 1200, 300);
    CmdCalendario.move(2910, 990, 330, 300);
    CmdCalendario.setPicture("calendario.bmp");
    TxtDataFinal.move(5040, 990, 1200, 300);
    CmdCalendario2.move(6270, 990, 330, 300);
    CmdCalendario2.setPicture("calendario.bmp");
    CmdVideo.setCaption("&Vídeo");
    CmdVideo.move(1680, 1680, 1300, 500);
    CmdLimpar.setCaption("&Limpa");
    CmdLimpar.move(3120, 1680, 1300, 500);
    cmdFechar.setCaption("Fecha");
    cmdFechar.move(4560, 1680, 1300, 500);

    // Created before the handlers are wired, because the name box's Change handler uses it without
    // a test for null.
    completion_ = std::make_unique<core::NameCompletion>(TxtDescFunc, SkipCompletion, "Funcionarios", "Nome", 50);

    // The database must be open before the tables are tried. After a failed opening the handler
    // returns at once, so nothing below touches a database that is not there.
    Load = [this] {
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            unload();
            return;
        }
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        if (!AbreTabela())
            unload();
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };

    for (ui::TextBox* box : {&TxtFunc, &TxtDescFunc}) {
        box->GotFocus = [this, box] {
            Focused(*box);
            // Going back to either employee box drops the period, so dates entered for one
            // employee are not carried over to another.
            TxtDataInicial.setText(EmptyDate);
            TxtDataFinal.setText(EmptyDate);
            // Turns the name completion and the lookup on leaving the code box on again.
            if (box == &TxtFunc)
                SkipCompletion = 0;
        };
    }
    TxtFunc.KeyPress = [this](int& key) {
        // A read that fails is said in the database's words, the box kept.
        core::ReportingFailures([&] {
            if (key == ui::Key::Space && TxtFunc.text().empty()) {
                key = 0;
            } else if (key == ui::Key::Enter) {
                // Setting the key to 0 swallows it, so the box does not process Enter as well.
                key = 0;
                if (TxtFunc.text().empty()) {
                    TxtDescFunc.setFocus();
                } else if (ShowEmployee()) {
                    TxtDataInicial.setFocus();
                    SkipCompletion = 1;
                }
            }
        });
    };
    // One non-numeric character empties the whole box: "12a" becomes "", not "12". The second test
    // then sees the empty box and clears the name, so a name never stays beside a missing code.
    TxtFunc.Change = [this] {
        if (!TxtFunc.text().empty() && !rt::IsNumeric(TxtFunc.text()))
            TxtFunc.setText("");
        if (TxtFunc.text().empty())
            TxtDescFunc.setText("");
    };
    TxtFunc.LostFocus = [this] {
        // A read that fails is said in the database's words; the box keeps
        // what was typed and the focus, never taking the failure for an answer.
        const bool read = core::ReportingFailures([&] {
            core::PaintNormal(TxtFunc);
            if (TxtFunc.text().empty() || SkipCompletion != 0)
                return;
            ShowEmployee();
        });
        // The focus goes back only if the box can still take it.
        if (!read && TxtFunc.usable())
            TxtFunc.setFocus();
    };
    // The completion proposes only while the clerk types: a name the window
    // writes itself is written with the switch at 1.
    TxtDescFunc.KeyDown += [this](int& keyCode, int) {
        // Without this the completion could put back the letters the clerk is erasing.
        if (keyCode == ui::Key::Delete || keyCode == ui::Key::Back)
            SkipCompletion = 1;
    };
    TxtDescFunc.Change = [this] { completion_->complete(); };
    TxtDescFunc.KeyPress = [this](int& key) {
        // A read that fails is said in the database's words, the box kept.
        core::ReportingFailures([&] {
            // Turns a to z into capitals as they are typed; other characters, accented letters
            // among them, pass unchanged.
            if (key >= 'a' && key <= 'z')
                key = std::toupper(key);
            if (key == ui::Key::Space && TxtDescFunc.text().empty()) {
                key = 0;
            } else if (key == ui::Key::Enter) {
                key = 0;
                if (TxtDescFunc.text().empty()) {
                    // Enter in the empty name box opens the lookup; false brings the focus back to
                    // this box if nothing is chosen.
                    Lookup(false);
                    return;
                }
                const rt::Value code = core::AppDatabase.scalar(
                    "SELECT Codigo FROM Funcionarios WHERE Nome = ? LIMIT 1", {TxtDescFunc.text()});
                if (code.isNull()) {
                    core::ShowMessage(16, NotRegistered);
                    TxtFunc.setText("");
                    TxtDescFunc.setText("");
                    TxtFunc.setFocus();
                    return;
                }
                TxtFunc.setText(rt::PadCode(code, 3));
                TxtDataInicial.setFocus();
            }
        });
    };
    TxtDescFunc.LostFocus = [this] {
        // A read that fails is said in the database's words; the box keeps
        // what was typed and the focus, never taking the failure for an answer.
        const bool read = core::ReportingFailures([&] {
            core::PaintNormal(TxtDescFunc);
            if (TxtDescFunc.text().empty())
                return;
            const rt::Value code =
                core::AppDatabase.scalar("SELECT Codigo FROM Funcionarios WHERE Nome = ? LIMIT 1", {TxtDescFunc.text()});
            // Leaving the box with an unknown name clears code and name without a message, while
            // Enter on the same name shows one and moves to the code box.
            if (code.isNull()) {
                TxtFunc.setText("");
                TxtDescFunc.setText("");
            } else {
                TxtFunc.setText(rt::PadCode(code, 3));
            }
        });
        if (!read && TxtDescFunc.usable())
            TxtDescFunc.setFocus();
    };
    cmdPesquisa.Click = [this] { Lookup(true); };

    for (ui::MaskEdBox* box : {&TxtDataInicial, &TxtDataFinal}) {
        box->GotFocus = [this, box] { EnterDate(*box); };
        box->KeyPress = [this, box](int& key) {
            if (key != ui::Key::Enter)
                return;
            key = 0;
            // Set before the focus moves, because leaving the box runs LeaveDate, which reads it
            // to decide whether an empty date becomes today.
            EnterPressed = 1;
            if (box == &TxtDataInicial)
                TxtDataFinal.setFocus();
            else
                CmdVideo.setFocus();
        };
        box->LostFocus = [this, box] { LeaveDate(*box); };
    }
    core::WireCardPeriodCalendars({TxtFunc, TxtDataInicial, CmdCalendario, TxtDataFinal, CmdCalendario2, CmdVideo});
    CmdVideo.Click = [this] { Video(); };
    CmdLimpar.Click = [this] { LimpaCampos(); };
    cmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
}

FrmFichaFFuncionario::~FrmFichaFFuncionario() = default;

// Opens both tables and closes them at once. This only tests that they can be opened; the window's
// queries do not use these recordsets. On false, Load closes the window.
bool FrmFichaFFuncionario::AbreTabela()
{
    return core::OpenTablesWithRetry([] {
        for (const char* table : {"Funcionarios", "LancFuncionario"})
            core::AppDatabase.openTable(table).close();
    });
}

void FrmFichaFFuncionario::LimpaCampos()
{
    TxtFunc.setText("");
    TxtDescFunc.setText("");
    TxtDataInicial.setText(EmptyDate);
    TxtDataFinal.setText(EmptyDate);
    // Moving the focus here also runs the code box's GotFocus handler, which sets SkipCompletion
    // back to 0.
    TxtFunc.setFocus();
}

// Shows the name for the typed code and tells whether the employee exists. If not, it has already
// shown the message, emptied both boxes and returned the focus to the code box, so callers need do
// nothing more.
bool FrmFichaFFuncionario::ShowEmployee()
{
    // Codes are stored as three-character text, so a typed "7" must become "007" before the query
    // compares it.
    TxtFunc.setText(rt::PadCode(rt::Value(TxtFunc.text()), 3));
    db::Recordset employee =
        core::AppDatabase.openQuery("SELECT Nome FROM Funcionarios WHERE Codigo = ?", {TxtFunc.text()});
    if (employee.eof()) {
        // Closed before the message, so the recordset does not stay open while the clerk reads it.
        employee.close();
        core::ShowMessage(16, NotRegistered);
        TxtFunc.setText("");
        TxtDescFunc.setText("");
        TxtFunc.setFocus();
        return false;
    }
    const std::string name = employee.field("Nome").toText();
    employee.close();
    // Writing the name fires the name box's Change event, which would start the completion. The
    // switch is at 1 for that one write and then gets its earlier value back, since callers arrive
    // with either value.
    const std::int16_t skip = SkipCompletion;
    SkipCompletion = 1;
    TxtDescFunc.setText(rt::ProperCase(name));
    SkipCompletion = skip;
    return true;
}

void FrmFichaFFuncionario::Lookup(bool fromButton)
{
    TxtFunc.setText("");
    TxtDescFunc.setText("");
    TxtDataInicial.setText(EmptyDate);
    TxtDataFinal.setText(EmptyDate);
    // Emptied first, so that an empty value after the lookup window closes means nothing was
    // chosen and not an older choice.
    core::SelectedEmployeeCode.clear();
    core::OpenWindow("PesquisaFuncionario");
    TxtFunc.setText(core::SelectedEmployeeCode);
    if (core::SelectedEmployeeCode.empty()) {
        (fromButton ? TxtFunc : TxtDescFunc).setFocus();
        return;
    }
    const rt::Value name =
        core::AppDatabase.scalar("SELECT Nome FROM Funcionarios WHERE Codigo = ?", {core::SelectedEmployeeCode});
    if (!name.isNull()) {
        SkipCompletion = 1;
        TxtDescFunc.setText(rt::ProperCase(name.toText()));
        // Set to 0 whatever it was before, unlike in ShowEmployee, so the completion works again
        // after a lookup.
        SkipCompletion = 0;
        TxtDataInicial.setFocus();
    }
}

// Enforces the order of entry: no initial date without an employee, no final date without an
// initial one. A box entered too early sends the focus back to the one that is missing.
void FrmFichaFFuncionario::EnterDate(ui::MaskEdBox& box)
{
    const bool first = &box == &TxtDataInicial;
    if (first && TxtFunc.text().empty()) {
        TxtFunc.setFocus();
        return;
    }
    if (!first && TxtDataInicial.text() == EmptyDate) {
        TxtDataInicial.setFocus();
        return;
    }
    box.setForeColor(ui::colors::White);
    box.setBackColor(ui::colors::DarkBlue);
    box.setSelStart(0);
    if (!core::SelectedCalendarDate.empty()) {
        box.setText(core::SelectedCalendarDate);
        // Must be cleared before the focus moves: focusing the final date runs this method again,
        // and a value still there would fill that box with the initial date.
        core::SelectedCalendarDate.clear();
        if (first)
            TxtDataFinal.setFocus();
        else
            CmdVideo.setFocus();
    } else {
        // Without a calendar choice the box starts empty on each entry, so returning to a date
        // means typing it again. Entering the initial date also empties the final one.
        box.setText(EmptyDate);
        if (first)
            TxtDataFinal.setText(EmptyDate);
    }
    // Forgets an Enter pressed in the previous box, so that LeaveDate sees one pressed in this
    // box.
    EnterPressed = 0;
}

void FrmFichaFFuncionario::LeaveDate(ui::MaskEdBox& box)
{
    const bool first = &box == &TxtDataInicial;
    box.setForeColor(ui::colors::Black);
    box.setBackColor(ui::colors::White);
    // The box was entered before its turn and EnterDate has sent the focus back, so it is emptied
    // without a message.
    if ((first && TxtFunc.text().empty()) || (!first && TxtDataInicial.text() == EmptyDate)) {
        box.setText(EmptyDate);
        return;
    }
    std::string text = box.text();
    if (text == EmptyDate) {
        // Enter on an empty date means today; leaving by Tab or mouse keeps it empty, and Video()
        // refuses it later.
        if (EnterPressed == 1)
            box.setText(rt::Format(rt::Value(rt::today()), "dd/mm/yyyy"));
        return;
    }
    // Mid counts from 1, so position 7 is where the year starts: "05/03/26__" gives "26__", whose
    // "_" shows that the year is incomplete.
    const std::string year = rt::Mid(text, 7, 4);
    if (rt::InStr(year, "_") > 0) {
        // Completed by the shop's one date rule.
        text = core::CompleteTwoDigitYear(text, rt::today().year()).value_or(text);
        const rt::Value date = core::TextToAnyDateOrNull(text);
        if (!date.isNull())
            box.setText(rt::Format(date, "dd/mm/yyyy"));
    }
    // Catches what the year rule could not complete, and gaps elsewhere: in "0_/03/2026" the year
    // is whole, but the day still holds a "_".
    if (rt::InStr(text, "_") > 0 || core::TextToAnyDateOrNull(text).isNull()) {
        core::Beep();
        core::ShowMessage(16, "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>");
        box.setText(EmptyDate);
        box.setFocus();
    }
}

void FrmFichaFFuncionario::Video()
{
    auto refuse = [](ui::Control& focus, const char* text) {
        core::ShowMessage(16, text);
        focus.setFocus();
    };
    if (TxtFunc.text().empty())
        return refuse(TxtFunc, "O campo referente ao código do funcionário não deve ficar vazio.");
    if (TxtDataInicial.text() == EmptyDate)
        return refuse(TxtDataInicial, "O campo referente a Data Inicial não deve ficar vazio.");
    if (TxtDataFinal.text() == EmptyDate)
        return refuse(TxtDataFinal, "O campo referente a Data Final não deve ficar vazio.");
    const rt::Value start = core::TextToAnyDateOrNull(TxtDataInicial.text());
    const rt::Value end = core::TextToAnyDateOrNull(TxtDataFinal.text());
    // The Null tests must come first, since toDate() is dereferenced after them. Equal dates pass,
    // so a period may be a single day.
    if (start.isNull() || end.isNull() || start.toDate()->date() > end.toDate()->date())
        return refuse(TxtDataFinal, "A Data Final não deve ser menor que a Data Inicial.");
    // Entries without a processing date belong to no period.
    const rt::Value found = core::AppDatabase.scalar(
        "SELECT COUNT(*) FROM LancFuncionario WHERE Funcionario = ? AND date(Processamento) >= date(?) "
        "AND date(Processamento) <= date(?)",
        {TxtFunc.text(), start.toDate()->date(), end.toDate()->date()});
    if (found.toInt() == 0) {
        core::ShowMessage(16, "Não existe registros para este funcionário neste período.");
        // The employee stays on screen and just the period is emptied, ready for another try.
        TxtDataInicial.setText(EmptyDate);
        TxtDataFinal.setText(EmptyDate);
        TxtDataInicial.setFocus();
        return;
    }
    // Code and period are handed over before the card window is created, so they are already in
    // place when it opens. The call returns when that window closes, and the boxes are then
    // cleared for the next employee.
    core::SelectedEmployeeCode = TxtFunc.text();
    core::CardStartDate = TxtDataInicial.text();
    core::CardEndDate = TxtDataFinal.text();
    ui::form<FrmFichaFFuncionarioV>().show(ui::Modal);
    LimpaCampos();
}

}  // namespace staff
