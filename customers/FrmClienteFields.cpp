// The entry boxes of the customer register: code, name, document, identity,
// birth date, names and addresses, phones, amounts, e-mail and the
// responsible user.
#include <optional>

#include "core/CpfCnpj.h"
#include "core/TaxIdBox.h"
#include "core/DateBox.h"
#include "core/Conversions.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/MoneyBox.h"
#include "core/PesquisaUsuario.h"
#include "customers/FrmCliente.h"
#include "customers/PesquisaCliente.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Utf8.h"

namespace customers {

namespace {

constexpr const char* EmptyCpf = "___.___.___-__";
constexpr const char* EmptyCnpj = "__.___.___/____-__";
constexpr const char* InvalidDate = "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>";
// A birth date is a day already past.
constexpr core::DateBoxRule BirthDate{core::DateSpan::UpToToday, InvalidDate};

// The characters of `text` at the 1-based positions given.
std::string pick(const std::string& text, std::initializer_list<std::pair<int, int>> spans)
{
    std::string out;
    for (auto [from, to] : spans)
        out += rt::Mid(text, static_cast<std::size_t>(from), static_cast<std::size_t>(to - from + 1));
    return out;
}

}  // namespace

bool FrmCliente::nameFirst()
{
    if (!TxtCliente.text().empty())
        return false;
    TxtCliente.setFocus();
    return true;
}

void FrmCliente::wireFields()
{
    // The code box.
    TxtCodigo.GotFocus = [this] { safely([this] { codeGotFocus(); }); };
    TxtCodigo.Click = [this] {
        if (!codeOverShown_)
            buttonsOff();
    };
    TxtCodigo.Change = [this] {
        if (!TxtCodigo.text().empty() && !rt::IsNumeric(TxtCodigo.text()))
            TxtCodigo.setText("");
        if (codeOverShown_ && !shows({TxtCodigo.text()}))
            safely([this] { startOverFromCode(); });
    };
    proposedCode_.watch(TxtCodigo);
    TxtCodigo.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safely([this] { codeEnter(); });
        nextField();
    };
    TxtCodigo.LostFocus = [this] { safely([this] { codeLostFocus(); }); };

    // The name box.
    TxtCliente.GotFocus = [this] { core::PaintFocused(TxtCliente); };
    TxtCliente.LostFocus = [this] { core::PaintNormal(TxtCliente); };
    TxtCliente.Change = [this] {
        if (TxtCliente.text().empty())
            LimpaCamposSFoco();
        else
            core::ProperCaseAtEnd(TxtCliente);
    };
    TxtCliente.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtCliente, keyAscii);
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safely([this] { nameEnter(); });
    };

    // Boxes that need a name first, with their selection on entry.
    auto plain = [this](ui::TextBox& box) {
        box.GotFocus = [this, &box] {
            if (!nameFirst())
                core::PaintFocused(box);
        };
        box.LostFocus = [&box] { core::PaintNormal(box); };
    };
    for (ui::TextBox* box : {&TxtInscricao, &TxtRazao, &TxtProfissao, &TxtPai, &TxtMae, &TxtEndereco, &TxtTrabalho,
                             &TxtEndereco2, &TxtRenda, &TxtLimite, &TxtEmail, &TxtResponsavel})
        plain(*box);
    auto caretFirst = [this](ui::MaskEdBox& box) {
        box.GotFocus = [this, &box] {
            if (nameFirst())
                return;
            core::PaintFocused(box);
            box.setSelStart(0);
            box.setSelLength(0);
        };
        box.LostFocus = [&box] { core::PaintNormal(box); };
    };
    caretFirst(TxtCnpj);
    caretFirst(TxtDataNasc);
    // The birth date is completed and checked whatever way the box is left.
    TxtDataNasc.LostFocus = [this] {
        core::PaintNormal(TxtDataNasc);
        core::LeaveDateBox(TxtDataNasc, BirthDate);
    };
    for (ui::MaskEdBox* box : {&TxtTelefone, &TxtTelefone2}) {
        box->GotFocus = [this, box] {
            if (nameFirst())
                return;
            core::PaintFocused(*box);
            if (box->clipText().empty()) {
                box->setSelStart(0);
                box->setSelLength(0);
            }
        };
        box->LostFocus = [box] { core::PaintNormal(*box); };
    }
    for (ui::MaskEdBox* box : {&TxtFax, &TxtFax2}) {
        box->GotFocus = [this, box] {
            if (nameFirst())
                return;
            const int start = box->selStart();
            const int length = box->selLength();
            core::PaintFocused(*box);
            box->setSelStart(start);
            box->setSelLength(length);
        };
        box->LostFocus = [box] { core::PaintNormal(*box); };
    }

    // Typing rules.
    for (ui::TextBox* box : {&TxtRazao, &TxtProfissao, &TxtPai, &TxtMae, &TxtEndereco, &TxtTrabalho, &TxtEndereco2})
        box->Change = [box] { core::ProperCaseAtEnd(*box); };
    for (ui::TextBox* box : {&TxtRazao, &TxtProfissao, &TxtPai, &TxtMae, &TxtEndereco, &TxtTrabalho, &TxtEndereco2})
        box->KeyPress = [this, box](int& keyAscii) {
            dropLeadingSpace(*box, keyAscii);
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                nextField();
            }
        };
    TxtInscricao.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtInscricao, keyAscii);
        if (keyAscii == ',')
            keyAscii = '.';
        else if (keyAscii > 32)
            keyAscii = static_cast<int>(ui::utf8::upper(static_cast<char32_t>(keyAscii)));
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            nextField();
        }
    };
    TxtEmail.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtEmail, keyAscii);
        if (keyAscii > 32)
            keyAscii = static_cast<int>(ui::utf8::lower(static_cast<char32_t>(keyAscii)));
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            nextField();
        }
    };

    // The document box.
    TxtCnpj.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            TxtInscricao.setFocus();
        }
    };
    TxtCnpj.LostFocus = [this] {
        core::PaintNormal(TxtCnpj);
        safely([this] { documentLostFocus(); });
    };

    TxtDataNasc.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        birthDateEnter();
    };

    // Phones and faxes: Enter passes over the extra-phone buttons.
    TxtTelefone.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            TxtFax.setFocus();
        }
    };
    TxtTelefone2.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            TxtFax2.setFocus();
        }
    };
    for (ui::MaskEdBox* box : {&TxtFax, &TxtFax2})
        box->KeyPress = [this](int& keyAscii) {
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                nextField();
            }
        };

    // Amounts.
    for (ui::TextBox* box : {&TxtRenda, &TxtLimite}) {
        box->Change = [box] {
            if (!box->text().empty() && !rt::IsNumeric(box->text()))
                box->setText("");
        };
        box->LostFocus = [this, box] {
            core::PaintNormal(*box);
            amountLostFocus(*box);
        };
    }
    TxtRenda.KeyPress = [this](int& keyAscii) {
        if (keyAscii == '.')
            keyAscii = ',';
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            amountEnter(TxtRenda, TxtLimite);
        }
    };
    TxtLimite.KeyPress = [this](int& keyAscii) {
        if (keyAscii == '.')
            keyAscii = ',';
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            amountEnter(TxtLimite, TxtCelular);
        }
    };

    // The responsible user.
    TxtResponsavel.GotFocus += [this] { responsiblePass_.entered(); };
    TxtResponsavel.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtResponsavel, keyAscii);
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safely([this] { responsibleEnter(); });
    };
    TxtResponsavel.LostFocus = [this] {
        core::PaintNormal(TxtResponsavel);
        safely([this] { responsibleLostFocus(); });
    };
}

// --- Code ----------------------------------------------------------------------------

// Entering the code box over a customer shown (a click, Tab, Shift+Tab)
// keeps the customer and what was typed into its boxes: the clerk may only
// be passing through or looking at the code. A key that changes the code
// starts over (startOverFromCode); leaving it, or Enter, with the code
// unchanged keeps the customer as the clerk left it.
void FrmCliente::codeGotFocus()
{
    core::PaintFocused(TxtCodigo);
    BuscaCodigo();
    if (!shownKey().empty() && shows({TxtCodigo.text()})) {
        codeOverShown_ = true;
        TxtCodigo.selectAll();
        return;
    }
    LimpaCamposSFoco();
    TxtCodigo.setText(proposedCode_.propose(nextCodeText()));
    buttonsOff();
    TxtCodigo.selectAll();
}

void FrmCliente::startOverFromCode()
{
    codeOverShown_ = false;
    const std::string typed = TxtCodigo.text();
    LimpaCamposSFoco();
    TxtCodigo.setText(typed);
    TxtCodigo.setSelStart(TxtCodigo.length());
    buttonsOff();
}

void FrmCliente::codeEnter()
{
    if (TxtCodigo.text().empty()) {
        TxtCodigo.setText(proposedCode_.propose(nextCodeText()));
        buttonsNew();
        return;
    }
    TxtCodigo.setText(rt::PadCode(rt::Value(TxtCodigo.text()), 6));
    if (proposalTakenMeanwhile()) {
        buttonsNew();
    } else if (shows({TxtCodigo.text()})) {
        // The customer already on the screen stays as it is.
        buttonsShown();
    } else if (seekCode(TxtCodigo.text())) {
        showStored();
        buttonsShown();
    } else {
        buttonsNew();
    }
}

bool FrmCliente::proposalTakenMeanwhile()
{
    // Proposed here and stored meanwhile by another workstation: that
    // customer is not the clerk's to alter; the new one takes the next code.
    if (!proposedCode_.standing(TxtCodigo.text()) || !seekCode(TxtCodigo.text()))
        return false;
    BuscaCodigo();
    TxtCodigo.setText(proposedCode_.propose(nextCodeText()));
    return true;
}

void FrmCliente::codeLostFocus()
{
    codeOverShown_ = false;
    core::PaintNormal(TxtCodigo);
    if (!TxtCodigo.text().empty())
        TxtCodigo.setText(rt::PadCode(rt::Value(TxtCodigo.text()), 6));
    if (TxtCodigo.text().empty() || rt::Val(TxtCodigo.text()) > NextCustomerCode) {
        TxtCodigo.setText(proposedCode_.propose(nextCodeText()));
        buttonsNew();
        return;
    }
    if (proposalTakenMeanwhile()) {
        buttonsNew();
        return;
    }
    // The customer already on the screen stays as it is.
    if (shows({TxtCodigo.text()})) {
        buttonsShown();
        return;
    }
    if (seekCode(TxtCodigo.text())) {
        showStored();
        buttonsShown();
    } else {
        buttonsNew();
    }
}

// --- Name ----------------------------------------------------------------------------

void FrmCliente::nameEnter()
{
    if (!TxtCliente.text().empty()) {
        db::Recordset& t = CustomerTable();
        t.setIndex("Cliente2");
        t.seek("=", {rt::Value(TxtCliente.text())});
        if (!t.noMatch()) {
            // Enter on the name of the customer shown keeps what the clerk
            // typed over him.
            if (!shows({t.field("Codigo").toText()}))
                showStored();
            buttonsShown();
            nextField();
            return;
        }
        if (!TxtCodigo.text().empty()) {
            nextField();
            return;
        }
        say(16, "Atenção!!! Você deve preencher o codigo do cliente de um registro novo.", false);
        TxtCliente.setText("");
        TxtCodigo.setText("");
        TxtCodigo.setFocus();
        return;
    }
    TxtCodigo.setText("");
    core::SelectedCustomerCode = "";
    ui::form<PesquisaCliente>().show(ui::Modal);
    TxtCodigo.setText(core::SelectedCustomerCode);
    if (TxtCodigo.text().empty()) {
        TxtCodigo.setFocus();
        return;
    }
    if (!seekCode(TxtCodigo.text()))
        return;
    showStored();
    buttonsShown();
    TxtCliente.setFocus();
}

// --- Document ------------------------------------------------------------------------

void FrmCliente::documentLostFocus()
{
    const bool cpf = TxtCnpj.mask() == "###.###.###-##";
    const bool cnpj = TxtCnpj.mask() == "##.###.###/####-##";
    if (!cpf && !cnpj)
        return;
    const std::string box = TxtCnpj.text();
    const std::string digits =
        cpf ? pick(box, {{1, 3}, {5, 7}, {9, 11}, {13, 14}}) : pick(box, {{1, 2}, {4, 6}, {8, 10}, {12, 15}, {17, 18}});
    cgccpf.setText(digits);
    // A box partly typed or of zeros only is questioned like a wrong number;
    // one not passed stays in the box for mending.
    const core::TaxIdLeave leave = core::LeaveTaxIdBox(TxtCnpj, [cpf] {
        core::Beep();
        if (cpf)
            core::ShowMessage(68, "( Cpf Informado não está Correto ) Você deseja passar o CPF mesmo assim?");
        else
            core::ShowMessage(68, "( CNPJ Informado não está Correto ) Você deseja passar o CNPJ mesmo assim?");
        return core::MessageAnswer == 6;
    });
    if (leave == core::TaxIdLeave::Kept)
        return;
    if (cpf && box != EmptyCpf)
        ChecaCpf();
    if (leave == core::TaxIdLeave::Passed) {
        TxtInscricao.setForeColor(ui::colors::White);
        TxtInscricao.setBackColor(ui::colors::DarkBlue);
    }
}

// --- Birth date ----------------------------------------------------------------------

void FrmCliente::birthDateEnter()
{
    // The leave step runs again when the focus goes on, finding the date
    // completed already.
    if (core::LeaveDateBox(TxtDataNasc, BirthDate))
        TxtProfissao.setFocus();
}

// --- Amounts -------------------------------------------------------------------------

void FrmCliente::amountEnter(ui::TextBox& box, ui::Control& next)
{
    if (core::LeaveMoneyBox(box, core::ZeroOrMore) == core::MoneyVerdict::Refused)
        return;
    if (box.text().empty())
        box.setText("0,00");
    else
        box.setText(rt::Format(core::TextToCurrencyOr(box.text(), rt::Value(0)), "###,##0.00"));
    next.setFocus();
}

void FrmCliente::amountLostFocus(ui::TextBox& box)
{
    // An income or a limit the clerk emptied over a stored amount is an
    // amount of zero, by every way out as by Enter: the box shows it and the
    // save stores it, never the amount the box no longer shows.
    if (box.text().empty() && !shownValue(&box == &TxtRenda ? "renda" : "limitecredito").empty()) {
        box.setText("0,00");
        return;
    }
    // A pasted negative or too wide amount is refused; an income or a limit
    // of zero stands.
    if (core::LeaveMoneyBox(box, core::ZeroOrMore) != core::MoneyVerdict::Kept)
        return;
    box.setText(rt::Format(core::TextToCurrencyOr(box.text(), rt::Value(0)), "##,##0.00"));
}

bool FrmCliente::refuseUnfitBoxes()
{
    // A save by its shortcut key runs before the box it leaves is judged.
    if (!core::LeaveDateBox(TxtDataNasc, BirthDate))
        return true;
    if (!OptCpf.value())
        return false;
    for (ui::TextBox* box : {&TxtRenda, &TxtLimite}) {
        // Emptied over a stored amount, not yet left: zero, as leaving makes it.
        if (box->text().empty() && !shownValue(box == &TxtRenda ? "renda" : "limitecredito").empty())
            box->setText("0,00");
        if (core::LeaveMoneyBox(*box, core::ZeroOrMore) == core::MoneyVerdict::Refused)
            return true;
    }
    return false;
}

// --- Responsible user -----------------------------------------------------------------

void FrmCliente::responsibleEnter()
{
    auto moveOn = [this] {
        if (CmdGravar.enabled())
            CmdGravar.setFocus();
        else if (CmdAlterar.enabled())
            CmdAlterar.setFocus();
    };
    if (!TxtResponsavel.text().empty()) {
        if (settleResponsible())
            moveOn();
        return;
    }
    core::SelectedUserName = "";
    ui::form<core::PesquisaUsuario>().show(ui::Modal);
    TxtResponsavel.setText(core::SelectedUserName);
    if (TxtResponsavel.text().empty())
        return;
    UserTable.setIndex("Usuario1");
    UserTable.seek("=", {rt::Value(TxtResponsavel.text())});
    if (!UserTable.noMatch())
        moveOn();
}

// Left by Tab or the mouse, the box checks what Enter checks: a name that is
// no user is said, never dropped unseen on the way to the save.
void FrmCliente::responsibleLostFocus()
{
    settleResponsible();
}

bool FrmCliente::settleResponsible()
{
    const auto found = [this] {
        UserTable.setIndex("Usuario1");
        UserTable.seek("=", {rt::Value(TxtResponsavel.text())});
        if (UserTable.noMatch())
            return false;
        const rt::Value stored = UserTable.field("Nome");
        TxtResponsavel.setText(stored.isNull() ? std::string() : stored.toText());
        return true;
    };
    // The user the customer shown holds stands though deleted since.
    const auto held = [this] { return TxtResponsavel.text() == shownValue("responsavel"); };
    return responsiblePass_.settle(found, held, [this] {
        say(64, UnregisteredUserText, true);
        return false;
    });
}

}  // namespace customers
