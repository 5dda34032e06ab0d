/*
 * Runs the modal window in which a clerk finds, enters, alters and deletes the cheques of table
 * ChequeC. The constructor lays out the controls and hands the customer, identification and entry
 * boxes to three helper objects, whose callbacks lead back into this class. A search ends in
 * chequeFound, which either readies the boxes for a new cheque or shows the stored one, and sets
 * the buttons to match. found_ keeps the key of the stored cheque, shown_ what was read and
 * displayed, and boxesShowFound_ whether the boxes still belong to it. Altering and deleting
 * depend on that earlier search and compare the row with shown_ inside a transaction before
 * writing; saving inserts a new row.
 */
#include "cheques/FrmCadastroCheque.h"

#include <array>

#include "core/Conversions.h"
#include "core/CpfCnpj.h"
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
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace cheques {

namespace {

// Initialised before the program uses this unit's code, so the window can be opened by its name;
// the lambda touches the form only when it is called.
const bool registered =
    core::RegisterWindow("FrmCadastroCheque", [] { ui::form<FrmCadastroCheque>().show(ui::Modal); });

constexpr const char* AmountFormat = "##,###,##0.00";
// Said both when a search finds a settled cheque and when one turns out to have been settled while
// it was on the screen.
constexpr const char* SettledText = "ATENÇÃO!!! Este cheque já foi baixado.";


}  // namespace

// Wraps the button handlers so that a database error ends in a message instead of leaving the
// event handler. Other exception types pass through, and whatever f changed on the screen before
// the throw stays changed.
template <class F>
void FrmCadastroCheque::safely(F&& f)
{
    try {
        f();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
}

FrmCadastroCheque::FrmCadastroCheque() : ui::Form("FrmCadastroCheque")
{
    setCaption("Cadastro de Cheques");
    setClientSize(9000, 5400);
    // The KeyDown handler below relies on this: with key preview the form sees Escape and the
    // shortcut keys whichever box has the focus.
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela para cadastramento de cheques.");

    const struct {
        ui::Label* label;
        const char* caption;
        int left, top;
    } labels[] = {{&Label1, "Cliente.....:", 120, 180},   {&Label2, "Banco....:", 120, 600},
                  {&Label3, "Agência..:", 120, 1020},     {&Label4, "Conta....:", 120, 1440},
                  {&Label5, "N Cheque.:", 120, 1860},     {&Label7, "Emitente.:", 120, 2280},
                  {&Label8, "Processamento..:", 4500, 2700}, {&Label9, "Valor....:", 120, 3120},
                  {&Label10, "Data Vencimento:", 4500, 3120}, {&Label11, "Obs......:", 120, 3540},
                  {&Label12, "Baixado..:", 120, 3960},    {&Label13, "Data Baixa.....:", 4500, 3960}};
    for (const auto& l : labels) {
        l.label->setCaption(l.caption);
        l.label->move(l.left, l.top, 1500, 255);
    }
    TxtCliente.move(1680, 150, 915, 315);
    CmdCliente.move(2640, 135, 375, 345);
    TxtNome.move(3060, 150, 4515, 315);
    TxtBanco.move(1680, 570, 615, 315);
    CmdPesquisa3.move(2340, 555, 375, 345);
    LblDescBanco.move(2820, 600, 3000, 255);
    TxtAgencia.move(1680, 990, 1215, 315);
    CmdPesquisa4.move(2940, 975, 375, 345);
    LblDescAgencia.move(3420, 1020, 4155, 255);
    TxtConta.move(1680, 1410, 2000, 315);
    TxtCheque.move(1680, 1830, 1215, 315);
    CmdCheque.move(2940, 1815, 375, 345);
    TxtEmitente.move(1680, 2250, 5895, 315);
    OptCpf.setCaption("CPF/");
    OptCpf.move(120, 2700, 735, 255);
    OptCnpj.setCaption("CNPJ");
    OptCnpj.move(870, 2700, 735, 255);
    TxtCnpj.move(1680, 2670, 1900, 315);
    Label23.move(1680, 2670, 2415, 315);
    TxtProcessamento.move(6240, 2670, 1335, 315);
    TxtProcessamento.setMask("##/##/####");
    Label21.move(6240, 2670, 1335, 315);
    TxtValor.move(1680, 3090, 1575, 315);
    TxtVencimento.move(6240, 3090, 1335, 315);
    TxtVencimento.setMask("##/##/####");
    CmdCalendario2.move(7620, 3075, 375, 345);
    Label29.move(6240, 3090, 1335, 315);
    TxtObservacao.move(1680, 3510, 5895, 315);
    TxtBaixado.move(1680, 3930, 495, 315);
    TxtBaixado.setAlignment(ui::Alignment::Center);
    TxtDataBaixa.move(6240, 3930, 1335, 315);
    TxtDataBaixa.setMask("##/##/####");
    Label6.move(6240, 3700, 1335, 230);
    cgccpf.setVisible(false);
    cgccpf.setMaxLength(15);
    for (ui::MaskEdBox* box : {&TxtProcessamento, &TxtVencimento, &TxtDataBaixa, &TxtCnpj})
        box->setPromptChar(U'_');
    // False selects the CPF mask, matching the CPF option that Load switches on; DocumentReset in
    // clearBoxes pairs the two in the same way.
    SetDocumentMask(TxtCnpj, false);
    // These three are filled by the code and not typed: the processing date, the settled flag and
    // the settlement date.
    for (ui::Control* shown : std::initializer_list<ui::Control*>{&TxtProcessamento, &TxtBaixado, &TxtDataBaixa})
        shown->setEnabled(false);

    const std::pair<ui::Button3D*, const char*> buttons[] = {{&CmdGravar, "&Grava"},   {&CmdAlterar, "&Altera"},
                                                             {&CmdExcluir, "&Exclui"}, {&CmdLimpar, "&Limpa"},
                                                             {&CmdFechar, "Fecha"}};
    // The buttons stack downwards at 150, 950, 1750, 2550 and 3350; at 735 high, each leaves a gap
    // of 65 before the next.
    int top = 150;
    for (auto [button, caption] : buttons) {
        button->setCaption(caption);
        button->move(8040, top, 900, 735);
        top += 800;
    }
    Mensagem.move(0, 5040, 9000, 300);
    Mensagem.setForeColor(ui::colors::White);
    Mensagem.setBackColor(ui::colors::DarkBlue);
    // This button is never meant to be clicked by the clerk. Code presses it to put a question, so
    // it sits outside the window and is hidden.
    CmdPergunta.move(-2000, -2000, 375, 345);
    CmdPergunta.setVisible(false);

    // The index follows the order of this list, so a control moved in it moves in the Tab
    // sequence. The four search buttons come last and are then taken out of the Tab stops.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtCliente, &TxtNome, &TxtBanco, &TxtAgencia, &TxtConta, &TxtCheque, &TxtEmitente, &OptCpf, &OptCnpj,
             &TxtCnpj, &TxtProcessamento, &TxtValor, &TxtVencimento, &CmdCalendario2, &TxtObservacao, &CmdGravar,
             &CmdAlterar, &CmdExcluir, &CmdLimpar, &CmdFechar, &CmdCliente, &CmdPesquisa3, &CmdPesquisa4, &CmdCheque})
        c->setTabIndex(tab++);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&CmdCliente, &CmdPesquisa3, &CmdPesquisa4, &CmdCheque})
        c->setTabStop(false);

    CmdGravar.setHint("Grava o registro contido nos campos.");
    CmdAlterar.setHint("Grava a alteração feita no registro.");
    CmdExcluir.setHint("Exclui o registro contido nos campos.");
    CmdLimpar.setHint("Limpa os campos da tela.");
    CmdFechar.setHint("Fecha a janela atual.");
    Label21.setHint("Data de processamento da movimentação.");
    Label29.setHint("Digite aqui a data de vencimento do cheque ou Pressione <F2> p/ calendário.");
    Label6.setHint("Data em que foi efetuada a baixa do cheque no sistema.");
    CmdCliente.setHint("Abre uma janela de consulta de clientes cadastrados.");

    // --- The customer ---
    core::CustomerFieldsSpec customer;
    customer.focusNext = [this] { TxtBanco.setFocus(); };
    customer.codeNotRegistered = "Cliente não cadastrado. VERIFIQUE!!!";
    customer.nameNotFound = "Cliente não cadastrado. VERIFIQUE!!!";
    // The window leaves in SelectedCustomerCode the customer it resolved last.
    customer.confirmed = [this](bool) { core::SelectedCustomerCode = TxtCliente.text(); };
    customer.nameMaxLength = 60;
    customer.silentCodeLeave = true;
    customer.silentNameLeave = true;
    customer.refusalEmptiesBoth = true;
    customer.lookupEmptiesBoth = true;
    customer.nameLookupMovesOn = false;
    customer.plainColours = true;
    customer_ = std::make_unique<core::CustomerFields>(TxtCliente, TxtNome, std::move(customer));
    TxtCliente.setHint("Digite aqui o código do cliente ou Pressione <Enter> p/ consultar.");
    TxtNome.setHint("Digite aqui o nome Nome do cliente ou Pressione <Enter> p/ consultar.");
    CmdCliente.Click = [this] { safely([this] { customer_->Lookup(true); }); };

    // --- The identification block ---
    ChequeKeyBlockSpec spec;
    spec.bankNeeds = &TxtNome;
    // The question travels through shared globals: the text is stored first, the hidden button's
    // Click sets the style and shows the message, and the answer is read straight afterwards.
    // Another message shown in between would replace the answer.
    spec.ask = [this](const std::string& question) {
        core::MessageText = question;
        CmdPergunta.press();
        return static_cast<int>(core::MessageAnswer);
    };
    spec.clearBank = [this] { LimpaCamposBanco(); };
    spec.clearBranch = [this] { LimpaCamposAgencia(); };
    spec.clearAccount = [this] { LimpaCamposConta(); };
    spec.clearCheque = [this] { LImpacamposCheque(); };
    spec.focusPastNumber = [this] { focusPastNumber(); };
    spec.found = [this](const std::optional<StoredCheque>& c, SearchRoute route) { chequeFound(c, route); };
    // Matching keys are not enough: after a clearing, found_ may still name the old cheque while
    // the boxes are empty, which boxesShowFound_ tells. key_ is tested because it stays null until
    // the block being built here has been assigned to it.
    spec.showsCheque = [this] { return found_ && boxesShowFound_ && key_ && key_->typedKey() == *found_; };
    spec.noneChosen = [this](SearchRoute route) {
        // The list button closed unchosen over a cheque shown: it stays, and
        // so does the focus.
        if (route == SearchRoute::Button && !TxtCheque.text().empty())
            return;
        focusPastNumber();
    };
    key_ = std::make_unique<ChequeKeyBlock>(
        ChequeKeyControls{TxtBanco, CmdPesquisa3, LblDescBanco, TxtAgencia, CmdPesquisa4, LblDescAgencia, TxtConta,
                          TxtCheque, CmdCheque, TxtEmitente, OptCpf, OptCnpj, TxtCnpj},
        std::move(spec));
    // A stored cheque leaves its mark on the number box once the focus has left it.
    TxtCheque.LostFocus = [this] {
        core::PaintNormal(TxtCheque);
        if (markNumber_) {
            TxtCheque.setForeColor(ui::colors::White);
            TxtCheque.setBackColor(ui::colors::DarkBlue);
            markNumber_ = false;
        }
    };

    // --- Emitter, document, value, due date, remark ---
    EntryFieldsSpec fields;
    fields.remarkEnter = [this] { nextField(); };
    fields_ = std::make_unique<ChequeEntryFields>(
        EntryFieldControls{TxtCheque, TxtEmitente, OptCpf, OptCnpj, TxtCnpj, Label23, Mensagem, TxtValor,
                           TxtVencimento, CmdCalendario2, TxtObservacao},
        std::move(fields));

    // --- Window ---
    Load = [this] {
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            unload();
            return;
        }
        setButtons(false, false, false);
        CmdLimpar.setEnabled(true);
        TxtProcessamento.setText(rt::Format(rt::Value(rt::today()), "dd/mm/yyyy"));
        if (!core::OpenTablesWithRetry([this] { AbreTabela(); })) {
            unload();
            return;
        }
        OptCpf.setValue(true);
        TxtBaixado.setText("N");
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    // Closing hangs on the mouse release, while Click just shows a hint. Pressing the button from
    // the keyboard therefore does not close the window; Escape does, through KeyDown.
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
    CmdPergunta.Click = [] {
        core::MessageStyle = 36;
        core::Beep();
        core::ShowMessage();
    };
    CmdGravar.Click = [this] { safely([this] { save(); }); };
    CmdAlterar.Click = [this] { safely([this] { alter(); }); };
    CmdExcluir.Click = [this] { safely([this] { remove(); }); };
    CmdLimpar.Click = [this] {
        setButtons(false, false, false);
        CmdLimpar.setEnabled(true);
        LimpaCampos();
    };
}

// Probes each table with a query of at most one row and closes it at once. An empty table passes;
// one that cannot be queried raises the error that OpenTablesWithRetry is there to deal with.
void FrmCadastroCheque::AbreTabela()
{
    for (const char* table : {"Banco", "Agencia", "Clientes", "ChequeC"})
        core::AppDatabase.openQuery(std::string("SELECT 1 FROM ") + table + " LIMIT 1").close();
}

// Covers the three buttons that write to the table. CmdLimpar is left out, so callers that need it
// enabled do so themselves.
void FrmCadastroCheque::setButtons(bool gravar, bool alterar, bool excluir)
{
    CmdGravar.setEnabled(gravar);
    CmdAlterar.setEnabled(alterar);
    CmdExcluir.setEnabled(excluir);
}

// --- Clearings ---------------------------------------------------------------

void FrmCadastroCheque::clearBoxes(std::initializer_list<ui::TextBox*> boxes, int extras)
{
    // Every clearing passes here, so from now on the boxes no longer count as showing the stored
    // cheque. found_ and shown_ are left alone; chequeFound sets the flag again once it has a
    // stored cheque on the screen.
    boxesShowFound_ = false;
    for (ui::TextBox* box : boxes)
        box->setText("");
    // extras is a set of bits, each adding one reset to the emptied boxes. LImpacamposCheque, for
    // example, passes DateMasks, SettledFlag, ValueUnlock and Colours, so the document boxes keep
    // their content.
    if (extras & DateMasks) {
        TxtVencimento.setText(EmptyDate);
        TxtDataBaixa.setText(EmptyDate);
    }
    if (extras & SettledFlag)
        TxtBaixado.setText("N");
    if (extras & DocumentReset) {
        // The option, the mask and the blank text have to agree, so all three go back to CPF
        // together, with the mask in place before the text is set.
        OptCpf.setValue(true);
        SetDocumentMask(TxtCnpj, false);
        TxtCnpj.setText(EmptyCpf);
    }
    // Undoes the lock chequeFound puts on a settled cheque. Without it the amount and due date
    // would stay closed for the next cheque.
    if (extras & ValueUnlock)
        for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtValor, &TxtVencimento, &CmdCalendario2,
                                                                  &TxtObservacao})
            c->setEnabled(true);
    // focusPastNumber looks at whether TxtEmitente is enabled, so this reset also changes where
    // the focus goes after the next search.
    if (extras & EmitterUnlock)
        for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtEmitente, &OptCnpj, &OptCpf, &TxtCnpj})
            c->setEnabled(true);
    // Takes the white on dark blue mark off the number box as well. The casts give the list a
    // single pointer type, which a braced list in a range-for needs.
    if (extras & Colours)
        for (ui::TextBox* box : {static_cast<ui::TextBox*>(&TxtProcessamento), &TxtCliente, &TxtEmitente, &TxtCheque,
                                 &TxtBanco, &TxtAgencia, &TxtConta, &TxtValor,
                                 static_cast<ui::TextBox*>(&TxtVencimento), &TxtObservacao})
            core::PaintNormal(*box);
}

// The full clearing: besides the boxes it forgets found_ and shown_, so an alteration or deletion
// has no row to act on until another search finds one.
void FrmCadastroCheque::LimpaCampos()
{
    clearBoxes({&TxtCliente, &TxtNome, &TxtEmitente, &TxtCheque, &TxtBanco, &TxtAgencia, &TxtConta, &TxtValor,
                &TxtObservacao},
               AllExtras);
    LblDescBanco.setCaption("");
    LblDescAgencia.setCaption("");
    found_.reset();
    shown_.clear();
    TxtCliente.setFocus();
}

// The customer stays. found_ and shown_ also stay, so chequeFound can still tell that a stored
// cheque was shown before, while the lowered boxesShowFound_ keeps it from being taken as still on
// the screen.
void FrmCadastroCheque::LimpaCamposBanco()
{
    clearBoxes({&TxtEmitente, &TxtCheque, &TxtBanco, &TxtAgencia, &TxtConta, &TxtValor, &TxtObservacao}, AllExtras);
    LblDescBanco.setCaption("");
    LblDescAgencia.setCaption("");
}

// Goes one level less deep than the bank clearing: the bank and its description stay.
void FrmCadastroCheque::LimpaCamposAgencia()
{
    clearBoxes({&TxtEmitente, &TxtCheque, &TxtAgencia, &TxtConta, &TxtValor, &TxtObservacao}, AllExtras);
    LblDescAgencia.setCaption("");
}

// Keeps the customer, bank and branch with their descriptions, and resets the emitter and document
// along with the account.
void FrmCadastroCheque::LimpaCamposConta()
{
    clearBoxes({&TxtEmitente, &TxtCheque, &TxtConta, &TxtValor, &TxtObservacao}, AllExtras);
}

// Leaves the account, emitter and document in place, since another cheque number on the same
// account can share them.
void FrmCadastroCheque::LImpacamposCheque()
{
    clearBoxes({&TxtCheque, &TxtValor, &TxtObservacao}, DateMasks | SettledFlag | ValueUnlock | Colours);
}

// Used after a save, so that the next cheque of the same customer, bank and branch can be entered
// from the account onwards.
void FrmCadastroCheque::LimpaCampos2()
{
    clearBoxes({&TxtConta, &TxtCheque, &TxtEmitente, &TxtValor, &TxtObservacao},
               DateMasks | DocumentReset | SettledFlag | ValueUnlock | EmitterUnlock);
    TxtConta.setFocus();
}

// --- The search ----------------------------------------------------------------

void FrmCadastroCheque::focusPastNumber()
{
    // A disabled box cannot take the focus, so with the emitter locked the clerk goes straight to
    // the amount.
    if (TxtEmitente.enabled())
        TxtEmitente.setFocus();
    else
        TxtValor.setFocus();
}

// A null column leaves its box untouched instead of emptying it, so what appears there is what the
// box held before the search. Customer and emitter are not filled from the row here.
void FrmCadastroCheque::MostraDados(const StoredCheque& c)
{
    if (!c.processamento.isNull())
        TxtProcessamento.setText(ShownDate(c.processamento));
    if (!c.valor.isNull())
        TxtValor.setText(rt::Format(c.valor, AmountFormat));
    if (!c.vencimento.isNull())
        TxtVencimento.setText(ShownDate(c.vencimento));
    if (!c.observacao.isNull())
        TxtObservacao.setText(c.observacao.toText());
}

void FrmCadastroCheque::chequeFound(const std::optional<StoredCheque>& searched, SearchRoute route)
{
    // The row is shown as it is read for the save's comparison. Enter on the
    // number of the cheque on screen moves on and leaves its boxes as the
    // clerk left them.
    const std::optional<StoredCheque> onScreen =
        searched && route == SearchRoute::Typed && boxesShowFound_ ? ShownCheque(searched->key, shown_) : std::nullopt;
    // A fresh read also refills shown_, the basis of later comparisons. If the row vanished
    // between the search and this read, the result is empty and the number is treated as a new
    // cheque.
    const std::optional<StoredCheque> c =
        onScreen ? onScreen : searched ? ReadShownCheque(searched->key, shown_) : std::nullopt;
    if (!c) {
        // A number not stored, typed over a cheque shown, is a new cheque:
        // the shown one's amount, due date, remark and settlement go, and
        // the boxes a settled cheque locked open again.
        if (found_)
            clearBoxes({&TxtValor, &TxtObservacao}, DateMasks | SettledFlag | ValueUnlock);
        // A new cheque is today's, whatever cheque was shown before it.
        TxtProcessamento.setText(rt::today().toBr());
        // Must follow the clearing above, which uses found_ to know whether a stored cheque's data
        // is still to be removed.
        found_.reset();
        shown_.clear();
        // With no stored row, saving is the one action offered; altering and deleting need a key
        // in found_.
        setButtons(true, false, false);
        if (route == SearchRoute::Typed)
            focusPastNumber();
        return;
    }
    found_ = c->key;
    if (!onScreen)
        MostraDados(*c);
    boxesShowFound_ = true;
    // Three cases follow. "S" shows the settlement, locks the boxes and leaves no write button on;
    // "N" is an open cheque and the focus moves on; any other value allows alteration but leaves
    // the focus where it is.
    const std::string settled = ShownText(c->baixado);
    if (settled == "S") {
        TxtBaixado.setText(settled);
        TxtDataBaixa.setText(ShownDate(c->pagamento));
        for (ui::Control* box : std::initializer_list<ui::Control*>{&TxtValor, &TxtVencimento, &CmdCalendario2})
            box->setEnabled(false);
        core::ShowMessage(16, SettledText);
        setButtons(false, false, false);
        CmdLimpar.setEnabled(true);
        CmdLimpar.setFocus();
        return;
    }
    // Skipped when the cheque was already on the screen. Taking the boxes again would record the
    // clerk's unsaved edits as the original, and changedFields would then find nothing to write.
    if (!onScreen)
        keepShownBoxes();
    setButtons(false, true, true);
    if (settled == "N") {
        // Set before the focus moves, because it is the number box's LostFocus that paints the
        // mark and clears the flag. In the other branch the focus does not move, so the box is
        // painted directly.
        markNumber_ = true;
        focusPastNumber();
    } else {
        TxtCheque.setForeColor(ui::colors::White);
        TxtCheque.setBackColor(ui::colors::DarkBlue);
    }
}

namespace {

// The boxes of a cheque on the screen, each under the field it is written to.
// Those of one field group (a customer's code and name, a bank and its
// abbreviation, an emitter with the kind and number of the document) are
// written together when any of them changed.
struct ChequeBox {
    const char* field;
    // A pointer to member lets one loop read each box's text from a NewCheque, both when it is
    // kept and when it is compared.
    std::string NewCheque::*text;
    int group;
};

const ChequeBox ChequeBoxes[] = {
    {"CodigoCliente", &NewCheque::codigoCliente, 1}, {"Cliente", &NewCheque::cliente, 1},
    {"Codigo", &NewCheque::codigo, 2},               {"descbanco", &NewCheque::descBanco, 2},
    {"Agencia", &NewCheque::agencia, 3},             {"DescAgencia", &NewCheque::descAgencia, 3},
    {"Conta", &NewCheque::conta, 4},                 {"Cheque", &NewCheque::cheque, 5},
    {"Correntista", &NewCheque::correntista, 6},     {"CgcCpf", &NewCheque::cgcCpf, 6},
    {"Processamento", &NewCheque::processamento, 7}, {"Valor", &NewCheque::valor, 8},
    {"Vencimento", &NewCheque::vencimento, 9},       {"Observacao", &NewCheque::observacao, 10},
};
// Has to equal the group of Correntista and CgcCpf in the table above, since the document kind has
// no row of its own there.
constexpr int EmitterGroup = 6;
// One more than the highest group number: groups run from 1 to 10 and index 0 goes unused. A new
// group 11 would need 12 here, or changedFields would index past its array.
constexpr std::size_t GroupCount = 11;

// Folds the two option flags into one text that shown_ can compare. CNPJ wins if both are set, and
// neither gives an empty text.
std::string DocumentKind(const NewCheque& c)
{
    return c.cnpj ? "CNPJ" : c.cpf ? "CPF" : "";
}

}  // namespace

void FrmCadastroCheque::keepShownBoxes()
{
    // What the boxes hold once the cheque is shown: the fields the register
    // shows from the row, and the customer and emitter it kept from the typing
    // and the account, which an alteration leaves alone unless retyped.
    const NewCheque now = onScreen();
    // Keeps the texts as displayed, not the column values, so formatting alone, such as the
    // amount's separators, does not count as a change.
    for (const ChequeBox& box : ChequeBoxes)
        shown_.keepText(box.field, now.*box.text);
    shown_.keepText("cgc", DocumentKind(now));
}

// Works in two passes: the first marks each group with a changed box, the second emits every field
// of the marked groups. Retyping just the customer's name marks group 1, so CodigoCliente and
// Cliente are both written; switching only from CPF to CNPJ marks group 6 and rewrites the
// emitter, both flags and the number.
std::vector<std::pair<std::string, rt::Value>> FrmCadastroCheque::changedFields(const NewCheque& c) const
{
    std::array<bool, GroupCount> changedGroup{};
    for (const ChequeBox& box : ChequeBoxes)
        if (shown_.textChanged(box.field, c.*box.text))
            changedGroup[static_cast<std::size_t>(box.group)] = true;
    if (shown_.textChanged("cgc", DocumentKind(c)))
        changedGroup[EmitterGroup] = true;

    std::vector<std::pair<std::string, rt::Value>> changes;
    for (const ChequeBox& box : ChequeBoxes) {
        if (!changedGroup[static_cast<std::size_t>(box.group)])
            continue;
        const std::string& text = c.*box.text;
        const std::string field = box.field;
        // Dates and the amount are converted to typed values; the other fields go in as text. Text
        // that gives no amount becomes an empty value, so alter rejects unreadable entries before
        // calling this.
        if (field == "Processamento" || field == "Vencimento")
            changes.emplace_back(field, core::TextToDateOrNull(text));
        else if (field == "Valor")
            changes.emplace_back(field, core::TextToCurrencyOr(text, rt::Value()));
        else
            changes.emplace_back(field, rt::Value(text));
        // The two flags are not rows of ChequeBoxes, so they ride on Correntista, which is reached
        // exactly once whenever the emitter group changed.
        if (field == "Correntista") {
            changes.emplace_back("cgc", rt::Value(c.cnpj));
            changes.emplace_back("Cpf", rt::Value(c.cpf));
        }
    }
    // A cheque written here is open; one shown without the flag gets it.
    if (!changes.empty() && ShownText(shown_.value("Baixado")) != "N")
        changes.emplace_back("Baixado", rt::Value("N"));
    return changes;
}

// Called inside the caller's transaction, with found_ set. True leaves the transaction open for
// the write; false means it has already been ended and the clerk told, so the caller must just
// return.
bool FrmCadastroCheque::stillAsShown(std::optional<db::Transaction>& transaction)
{
    if (shown_.compare(core::AppDatabase) == core::ShownState::Now::Same)
        return true;
    // Read again, before the transaction ends, to choose the message: settled meanwhile, or
    // otherwise changed. A deleted row gives no result and falls under the second.
    const auto stored = ReadCheque(*found_);
    transaction.reset();   // no lock held while the message is shown
    core::Beep();
    if (stored && ShownText(stored->baixado) == "S")
        core::ShowMessage(16, SettledText);
    else
        core::ShowMessage(16, core::EntryChangedElsewhereText);
    return false;
}

// --- Save, alter, delete ----------------------------------------------------------

bool FrmCadastroCheque::checkFields()
{
    std::vector<RequiredBox> required = ChequeRequirements(
        "ATENÇÃO!!!", TxtBanco, TxtAgencia, TxtConta,
        EntryFieldControls{TxtCheque, TxtEmitente, OptCpf, OptCnpj, TxtCnpj, Label23, Mensagem, TxtValor,
                           TxtVencimento, CmdCalendario2, TxtObservacao},
        TxtProcessamento);
    // Inserted at the front so that the customer code heads the list, ahead of the bank, branch
    // and account.
    required.insert(required.begin(), {TxtCliente.text().empty(), &TxtCliente,
                                       "ATENÇÃO!!! O campo referente ao código do cliente não deve ficar vazio."});
    return AllRequiredFilled(required);
}

// The values are matched to NewCheque's members by position. Most are strings, so two swapped
// entries would still compile and end up in each other's columns; keep this order in step with the
// struct.
NewCheque FrmCadastroCheque::onScreen() const
{
    return {TxtCliente.text(),     TxtNome.text(),           TxtBanco.text(),    LblDescBanco.caption(),
            TxtAgencia.text(),     LblDescAgencia.caption(), TxtConta.text(),    TxtCheque.text(),
            TxtEmitente.text(),    OptCnpj.value(),          OptCpf.value(),     TxtCnpj.text(),
            TxtProcessamento.text(), TxtValor.text(),        TxtVencimento.text(), TxtObservacao.text()};
}

// Returns true only once InsertCheque has gone through. An unreadable value and a database error
// that a retry may mend both lead to the same question, and any answer but Yes gives up.
bool FrmCadastroCheque::GravaDados()
{
    for (;;) {
        // Taken inside the loop, so each new try uses what the boxes hold at that moment.
        const NewCheque cheque = onScreen();
        std::string failure = UnreadableValue(cheque);
        if (failure.empty()) {
            try {
                InsertCheque(cheque);
                return true;
            } catch (const db::Error& error) {
                // The shop's day refused the write: no retry passes that
                // refusal, which is said with no question.
                if (!core::RetryCanMend(error)) {
                    core::ShowDatabaseError(error);
                    return false;
                }
                failure = error.what();
            }
        }
        core::MessageStyle = 20;
        core::MessageText = "ATENÇÃO!!! Ocorreu um erro na gravação deste registro.\r\n'" + failure
                            + "'\r\nDeseja tentar a gravação novamento?";
        core::ShowMessage();
        if (core::MessageAnswer != ui::mb::Yes)
            return false;
        if (!checkFields())
            return false;
    }
}

void FrmCadastroCheque::save()
{
    if (!checkFields())
        return;
    // A cheque given up keeps its boxes, so that nothing typed is lost.
    if (!GravaDados())
        return;
    LimpaCampos2();
    // Saving stays off until the next search reports a number that is not stored.
    setButtons(false, false, false);
}

void FrmCadastroCheque::alter()
{
    if (!checkFields())
        return;
    if (!found_)
        return;
    const NewCheque c = onScreen();
    // Has to come before changedFields, which would turn an unreadable amount into an empty value
    // and so write over the stored one.
    if (const std::string failure = UnreadableValue(c); !failure.empty()) {
        core::ShowMessage(16, "ATENÇÃO!!! " + failure);
        return;
    }
    const auto changes = changedFields(c);
    try {
        // Held in an optional so that stillAsShown can end it before showing a message. On an
        // error, leaving the try block destroys it before the handler runs, so that message is
        // shown with no transaction open either.
        std::optional<db::Transaction> transaction(std::in_place, core::AppDatabase);
        if (!stillAsShown(transaction))
            return;
        // The row is located by the key it was found under, not by the boxes. Bank, branch,
        // account and number are themselves among the fields that can change, so the typed key
        // might not match the stored row.
        core::UpdateColumns(core::AppDatabase, "ChequeC", changes, ChequeKeyCondition, ChequeKeyParams(*found_));
        transaction->commit();
    } catch (const db::Error& error) {
        // The screen keeps what was typed, so the clerk can put it right.
        core::ReportDatabaseFailure(error);
        return;
    }
    LimpaCampos();
    setButtons(false, false, false);
}

void FrmCadastroCheque::remove()
{
    // Answered No, the cheque shown stays, with whatever was typed over it.
    if (core::ShowMessage(36, "Elimina o registro atual?") != ui::mb::Yes)
        return;
    // Stricter than alter: the key in the boxes must still equal the one found, so the clerk
    // cannot delete a row while looking at another cheque's number.
    if (!found_ || !(key_->typedKey() == *found_)) {
        core::ShowMessage(16, "OPERAÇÃO ILEGAL. Você não pode modificar o banco, a agência, a conta ou o nº do "
                              "cheque e tentar fazer a exclusão do mesmo registro.");
        return;
    }
    try {
        std::optional<db::Transaction> transaction(std::in_place, core::AppDatabase);
        if (!stillAsShown(transaction))
            return;
        core::AppDatabase.execute(std::string("DELETE FROM ChequeC WHERE ") + ChequeKeyCondition,
                                  ChequeKeyParams(*found_));
        transaction->commit();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        return;
    }
    // Hands CmdGravar its present state back, so a deletion turns off just the other two.
    setButtons(CmdGravar.enabled(), false, false);
    LimpaCampos();
}

}  // namespace cheques
