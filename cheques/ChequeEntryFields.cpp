/*
 * Wires the boxes in which a cheque is entered and checks and stores the result. The constructor
 * hangs handlers on the window's controls, so that Enter leads from emitter through document,
 * value and due date to the remark, and a box reached too early sends the focus back to the one it
 * depends on. For saving, ChequeRequirements and AllRequiredFilled find empty boxes,
 * UnreadableValue finds text that cannot be converted, and InsertCheque writes the row.
 * InsertCheque checks nothing itself, so the checks have to come first.
 */
#include "cheques/ChequeEntryFields.h"

#include "cheques/ChequeKeyBlock.h"
#include "core/Conversions.h"
#include "core/DateBox.h"
#include "core/CpfCnpj.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/MoneyBox.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/MessageBox.h"

namespace cheques {

namespace {

constexpr const char* AmountFormat = "##,###,##0.00";
constexpr const char* InvalidDate = "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>";

// Compares the exact text, so a typed 0 counts as filled until Enter or leaving the box formats it
// to 0,00.
bool EmptyValue(const std::string& text)
{
    return text.empty() || text == "0,00";
}

void FocusIfEnabled(ui::Control& control)
{
    // A move aimed at a control that cannot take the focus leaves it where it is.
    if (control.enabled() && control.visible())
        control.setFocus();
}

// The box takes the focus only after `needed` holds something.
void Gate(ui::TextBox& box, std::function<bool()> neededEmpty, ui::Control& needed)
{
    // The test runs at each focus, not once at wiring. Gates chain: entering the remark with no
    // value moves to the value box, whose own gate moves on to the cheque number if that is empty
    // too. Both controls are held by reference and must outlive the handler.
    box.GotFocus = [&box, neededEmpty, &needed] {
        if (neededEmpty())
            needed.setFocus();
        else
            core::PaintFocused(box);
    };
}

}  // namespace

// The handlers capture this object's address, so it must stay in place for as long as the controls
// can raise events.
ChequeEntryFields::ChequeEntryFields(EntryFieldControls controls, EntryFieldsSpec spec)
    : c_(controls), spec_(std::move(spec))
{
    c_.emitente.setMaxLength(spec_.emitterMaxLength);
    c_.valor.setMaxLength(10);
    c_.valor.setAlignment(ui::Alignment::Right);
    c_.observacao.setMaxLength(60);
    c_.emitente.setHint("Digite aqui o nome do emitente do cheque.");
    c_.optCpf.setHint("Habilita o campo de CPF p/ digitação.");
    c_.optCnpj.setHint("Habilita o campo de CNPJ p/ digitação.");
    c_.valor.setHint("Digite aqui o valor do cheque.");
    c_.calendario.setHint("Abre um calendário p/ seleção ou visualização de datas.");
    c_.observacao.setHint("Digite aqui quaisquer informações sobre o cheque.");
    // This hint depends on the option chosen at the moment the mouse moves, so it cannot be set
    // once like the others.
    c_.documentHint.MouseMove = [this](int, int, int, int) {
        c_.hintLabel.setCaption(c_.optCpf.value() ? "Digite aqui o CPF do emitente."
                                                  : "Digite aqui o CNPJ do emitente.");
    };

    auto noNumber = [this] { return c_.cheque.text().empty(); };
    auto noValue = [this] { return EmptyValue(c_.valor.text()); };
    Gate(c_.emitente, noNumber, c_.cheque);
    Gate(c_.documento, [this] { return c_.emitente.text().empty(); }, c_.emitente);
    Gate(c_.valor, noNumber, c_.cheque);
    Gate(c_.vencimento, noValue, c_.valor);
    Gate(c_.observacao, noValue, c_.valor);
    // The cast gives the three pointers one type for the list. Value and due date are left out
    // because their own handlers below repaint and also check the text.
    for (ui::TextBox* box : {&c_.emitente, static_cast<ui::TextBox*>(&c_.documento), &c_.observacao})
        box->LostFocus = [box] { core::PaintNormal(*box); };

    // --- Emitter and document ---
    c_.emitente.Change = [this] { core::ProperCaseAtEnd(c_.emitente); };
    // Setting the key to 0 swallows it, so the name cannot begin with a space and Enter goes no
    // further than this handler.
    c_.emitente.KeyPress = [this](int& key) {
        if (key == ui::Key::Space && c_.emitente.text().empty())
            key = 0;
        if (key != ui::Key::Enter)
            return;
        key = 0;
        // The CNPJ option gets the focus only if the window asks for the chosen option and CNPJ is
        // chosen; in every other case it is the CPF option.
        FocusIfEnabled(spec_.emitterToChosenOption && c_.optCnpj.value() ? c_.optCnpj : c_.optCpf);
    };
    c_.optCpf.Click = [this] { SetDocumentMask(c_.documento, false); };
    c_.optCnpj.Click = [this] { SetDocumentMask(c_.documento, true); };
    for (ui::OptionButton* option : {&c_.optCpf, &c_.optCnpj}) {
        option->KeyPress = [this](int& key) {
            if (key == ui::Key::Enter) {
                key = 0;
                // With no emitter typed, the document's gate sends the focus on to the emitter
                // box.
                FocusIfEnabled(c_.documento);
            }
        };
        // The chosen kind shows its caption underlined while it has the focus.
        for (bool focused : {true, false}) {
            (focused ? option->GotFocus : option->LostFocus) = [option, focused] {
                ui::Font font = option->font();
                font.underline = focused;
                option->setFont(font);
            };
        }
    }
    c_.documento.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            documentEnter();
        }
    };

    // --- Value ---
    c_.valor.Change = [this] {
        // One character that breaks the number clears the whole box, not just that character. The
        // test for empty text ends the matter should clearing raise Change again.
        if (!c_.valor.text().empty() && !rt::IsNumeric(c_.valor.text()))
            c_.valor.setText("");
    };
    c_.valor.KeyPress = [this](int& key) {
        // Lets the decimal point of the keyboard serve as the comma: typing 12.5 enters 12,5.
        if (key == '.')
            key = ',';
        if (key != ui::Key::Enter)
            return;
        key = 0;
        // A refused value ends the step here, so the focus does not move on to the due date.
        if (core::LeaveMoneyBox(c_.valor, core::ZeroOrMore) == core::MoneyVerdict::Refused)
            return;
        // An empty value reads 0,00, and 0,00 does not let the entry go on.
        c_.valor.setText(c_.valor.text().empty() ? std::string("0,00")
                                                 : rt::Format(rt::Value(c_.valor.text()), AmountFormat));
        if (c_.valor.text() != "0,00")
            FocusIfEnabled(c_.vencimento);
    };
    // A pasted negative or too wide value is refused; 0,00 is left to the
    // save, which takes it for an empty value.
    c_.valor.LostFocus = [this] {
        core::PaintNormal(c_.valor);
        // Only a kept value is formatted; after any other verdict the text stays as LeaveMoneyBox
        // left it.
        if (core::LeaveMoneyBox(c_.valor, core::ZeroOrMore) == core::MoneyVerdict::Kept)
            c_.valor.setText(rt::Format(rt::Value(c_.valor.text()), AmountFormat));
    };

    // --- Due date and remark ---
    c_.vencimento.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            dueDateEnter();
        }
    };
    c_.vencimento.KeyDown = [this](int& keyCode, int) {
        // F2 has opened the calendar through the window's shortcut keys first.
        if (keyCode == ui::Key::F2 && !core::SelectedCalendarDate.empty()) {
            c_.vencimento.setText(core::SelectedCalendarDate);
            // The date is shared between windows, so it is cleared once taken; otherwise a later
            // F2 without a choice would put the old date in again.
            core::SelectedCalendarDate.clear();
        }
    };
    c_.vencimento.LostFocus = [this] {
        core::PaintNormal(c_.vencimento);
        // An untouched mask may be left without a complaint; ChequeRequirements reports it at the
        // save.
        if (c_.vencimento.text() != EmptyDate)
            dueDateChecked();
    };
    c_.calendario.Click = [this] { calendar(); };
    c_.observacao.Change = [this] { core::ProperCaseAtEnd(c_.observacao); };
    c_.observacao.KeyPress = [this](int& key) {
        if (key == ui::Key::Space && c_.observacao.text().empty())
            key = 0;
        if (key == ui::Key::Enter) {
            key = 0;
            // What Enter does in the last box is up to the window, and it may leave this unset.
            if (spec_.remarkEnter)
                spec_.remarkEnter();
        }
    };
}

// Ends in one of three ways: the focus stays when the mask is empty, the mask is cleared when the
// number is rejected, or the focus moves on to the value.
void ChequeEntryFields::documentEnter()
{
    const std::string shown = c_.documento.text();
    if (shown == EmptyCpf || shown == EmptyCnpj)
        return;
    const bool cpf = c_.optCpf.value();
    // The mask's digit places; a place not yet typed reads as 0.
    std::string digits;
    // A CPF shown as 123.456.789-0 with its last place untyped becomes 12345678900, so a
    // half-typed number still goes through the checks below at full length.
    for (char ch : shown)
        if (ch != '.' && ch != '/' && ch != '-')
            digits += (ch >= '0' && ch <= '9') ? ch : '0';
    // Eleven equal digits, such as 111.111.111-11, satisfy the CPF check-digit arithmetic, so they
    // need a test of their own. This one cannot be overridden, and it does not apply to a CNPJ.
    if (cpf && digits.find_first_not_of(digits[0]) == std::string::npos) {
        core::Beep();
        core::ShowMessage(16, "NÃO É PERMITIDO ESTE TIPO DE GRAVAÇÃO DE CPF. DIGITE CORRETAMENTE.");
        c_.documento.setText(EmptyCpf);
        core::PaintFocused(c_.documento);
        return;
    }
    // Wrong check digits only raise a question: Yes keeps the number as typed, any other answer
    // clears the box to the mask of the chosen kind.
    if (!core::IsValidCpfCnpj(digits)) {
        core::Beep();
        if (core::ShowMessage(68, "( Cpf Informado não está Correto ) Você deseja gravar mesmo assim?")
            != ui::mb::Yes) {
            c_.documento.setText(cpf ? EmptyCpf : EmptyCnpj);
            return;
        }
    }
    FocusIfEnabled(c_.valor);
}

// Enter on an empty box means today. Under rules other than Completion, a typed date is checked
// here before the focus moves, and again when the box loses it.
void ChequeEntryFields::dueDateEnter()
{
    if (c_.vencimento.text() == EmptyDate) {
        c_.vencimento.setText(rt::today().toBr());
        FocusIfEnabled(c_.observacao);
        return;
    }
    // The shared completion checks the date when the box is left.
    if (spec_.dueDate == DueDateRule::Completion || dueDateChecked())
        FocusIfEnabled(c_.observacao);
}

// Returns true when the date was accepted. Under Completion the rule fills from today; otherwise
// it carries the message for an invalid date.
bool ChequeEntryFields::dueDateChecked()
{
    const core::DateBoxRule rule = spec_.dueDate == DueDateRule::Completion
                                       ? core::DateBoxRule{.span = core::DateSpan::ShopDays, .fillsFromToday = true}
                                       : core::DateBoxRule{.span = core::DateSpan::ShopDays, .invalid = InvalidDate};
    if (core::LeaveDateBox(c_.vencimento, rule))
        return true;
    // Leaving the box has just painted it as normal, so a refused date needs the focused look put
    // back.
    if (c_.vencimento.usable())
        core::PaintFocused(c_.vencimento);
    return false;
}

void ChequeEntryFields::calendar()
{
    // The same condition as the due date's gate, tested before the calendar opens.
    if (EmptyValue(c_.valor.text())) {
        c_.valor.setFocus();
        return;
    }
    // Cleared first so that a date left from an earlier choice is not taken for this one. The
    // result is read straight after OpenWindow, so this relies on the call returning only once the
    // calendar is closed.
    core::SelectedCalendarDate.clear();
    core::OpenWindow("FrmCalen");
    if (!core::SelectedCalendarDate.empty()) {
        c_.vencimento.setText(core::SelectedCalendarDate);
        FocusIfEnabled(c_.observacao);
    } else {
        FocusIfEnabled(c_.vencimento);
    }
}

// Stops at the first empty box, so each attempt to save shows at most one message and the order of
// the list decides which.
bool AllRequiredFilled(const std::vector<RequiredBox>& boxes)
{
    for (const RequiredBox& r : boxes) {
        if (!r.empty)
            continue;
        core::ShowMessage(16, r.message);
        // A box locked by the emitter copy or a settled cheque cannot take the focus.
        if (r.box->enabled() && r.box->visible()) {
            r.box->setFocus();
            core::PaintFocused(*r.box);
        }
        return false;
    }
    return true;
}

// Whether each box is empty is settled here, when the list is built, so a new list is needed for
// each attempt to save. An empty mask of either kind counts as no document, whichever option is
// chosen.
std::vector<RequiredBox> ChequeRequirements(const std::string& prefix, ui::TextBox& banco, ui::TextBox& agencia,
                                            ui::TextBox& conta, const EntryFieldControls& f,
                                            ui::MaskEdBox& processamento)
{
    const std::string field = prefix + " O campo referente ";
    const std::string document = f.documento.text();
    return {
        {banco.text().empty(), &banco, field + "ao banco não deve ficar vazio."},
        {agencia.text().empty(), &agencia, field + "a agência não deve ficar vazio."},
        {conta.text().empty(), &conta, field + "a conta não deve ficar vazio."},
        {f.cheque.text().empty(), &f.cheque, field + "ao número do cheque não deve ficar vazio."},
        {document == EmptyCnpj || document == EmptyCpf, &f.documento, field + "ao CGC/CPF não deve ficar vazio."},
        {f.emitente.text().empty(), &f.emitente, field + "ao emitente não deve ficar vazio."},
        {EmptyValue(f.valor.text()), &f.valor, field + "ao valor não deve ficar vazio."},
        {f.vencimento.text() == EmptyDate, &f.vencimento, field + "ao vencimento não deve ficar vazio."},
        {processamento.text() == EmptyDate, &processamento, field + "a data de processamento não deve ficar vazio."},
    };
}

// Returns the message for the first text that cannot be converted, or an empty string when all
// three can. An empty date also counts as unreadable here.
std::string UnreadableValue(const NewCheque& c)
{
    if (core::TextToDateOrNull(c.processamento).isNull())
        return "Data de processamento inválida: " + c.processamento;
    // The box refuses a pasted negative or too wide value when it is left;
    // none reaches the table by any other way either.
    if (core::ReadMoneyText(c.valor).verdict != core::MoneyVerdict::Kept)
        return "Valor inválido: " + c.valor;
    if (core::TextToDateOrNull(c.vencimento).isNull())
        return "Data de vencimento inválida: " + c.vencimento;
    return {};
}

// Text that does not convert is stored as an empty value instead of stopping the insert, which is
// why UnreadableValue has to run before. The values match the placeholders by position: fifteen
// come before the fixed 'N' that marks the cheque as not settled, and the remark comes after it.
void InsertCheque(const NewCheque& c)
{
    core::AppDatabase.execute(
        "INSERT INTO ChequeC (CodigoCliente, Cliente, Codigo, descbanco, Agencia, DescAgencia, Conta, Cheque,"
        " Correntista, cgc, Cpf, CgcCpf, Processamento, Valor, Vencimento, Baixado, Observacao, Destino, BaixaCP)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, '', '')",
        {c.codigoCliente, c.cliente, c.codigo, c.descBanco, c.agencia, c.descAgencia, c.conta, c.cheque,
         c.correntista, c.cnpj, c.cpf, c.cgcCpf, core::TextToDateOrNull(c.processamento),
         core::TextToCurrencyOr(c.valor, rt::Value()), core::TextToDateOrNull(c.vencimento), c.observacao});
}

}  // namespace cheques
