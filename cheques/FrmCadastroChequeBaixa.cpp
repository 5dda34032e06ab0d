/*
 * Runs a modal window that enters one by one the cheques paying a note settlement, until their sum
 * covers the announced amount. The shared key block searches by bank, branch, account and number
 * and reports to chequeFound(), which enables the save button when no stored cheque matches.
 * save() then checks, stores and counts the cheque. The two sums announced_ and registered_ feed
 * both the totals on screen and mayLeave(), which the ways of closing consult. A write given up in
 * GravaDados() loosens that guard, and the next stored cheque tightens it again.
 */
#include "cheques/FrmCadastroChequeBaixa.h"

#include "core/ClosingGuard.h"
#include "core/Conversions.h"
#include "core/CpfCnpj.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "customers/FrmBaixaNota.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/WriteGate.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace cheques {

namespace {

// Exists for its initialiser: the window's name is registered during static initialisation, with a
// function that opens the window modally when the name is asked for.
const bool registered =
    core::RegisterWindow("FrmCadastroChequeBaixa", [] { ui::form<FrmCadastroChequeBaixa>().show(ui::Modal); });

constexpr const char* AmountFormat = "##,###,##0.00";
// save() recognises the end of the entry by comparing a caption made with this format to "0,00",
// so the digit before the separator and the two after it must stay mandatory.
constexpr const char* TotalFormat = "###,##0.00";
constexpr const char* RegisteredText = "Atenção!!! Este cheque já foi cadastrado.";


}  // namespace

// Covers the steps of save() that run outside GravaDados()'s own try block, such as the permission
// check: a database error there is reported and the window stays open. Exceptions of other types
// pass through.
template <class F>
void FrmCadastroChequeBaixa::safely(F&& f)
{
    try {
        f();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
}

// Builds the window in a fixed order: layout first, then the key block, the entry fields, and last
// the event handlers. The blocks receive this window's own controls and callbacks that capture
// this, so both belong to the form and must not outlive it.
FrmCadastroChequeBaixa::FrmCadastroChequeBaixa() : ui::Form("FrmCadastroChequeBaixa")
{
    setCaption("Cadastro de Cheques");
    setClientSize(9000, 6240);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela para cadastramento de cheques.");

    const struct {
        ui::Label* label;
        const char* caption;
        int left, top, width;
    } labels[] = {{&Label2, "Banco....:", 120, 180, 1500},          {&Label3, "Agência..:", 120, 600, 1500},
                  {&Label4, "Conta....:", 120, 1020, 1500},         {&Label5, "N Cheque.:", 120, 1440, 1500},
                  {&Label7, "Emitente.:", 120, 1860, 1500},         {&Label8, "Processamento..:", 4500, 2280, 1700},
                  {&Label9, "Valor....:", 120, 2700, 1500},         {&Label10, "Data Vencimento:", 4500, 2700, 1700},
                  {&Label11, "Obs......:", 120, 3120, 1500},        {&Label12, "Baixado..:", 120, 3540, 1500},
                  {&Label13, "Data Baixa.....:", 4500, 3540, 1700},
                  {&Label14, "Valor em Cheques a Cadastrar:", 120, 4080, 3300},
                  {&Label15, "Valor em Cheques Cadastrado.:", 120, 4440, 3300},
                  {&Label16, "Valor que Falta Cadastrar...:", 120, 4800, 3300}};
    for (const auto& l : labels) {
        l.label->setCaption(l.caption);
        l.label->move(l.left, l.top, l.width, 255);
    }
    TxtBanco.move(1680, 150, 615, 315);
    CmdPesquisa3.move(2340, 135, 375, 345);
    LblDescBanco.move(2820, 180, 3000, 255);
    TxtAgencia.move(1680, 570, 1215, 315);
    CmdPesquisa4.move(2940, 555, 375, 345);
    LblDescAgencia.move(3420, 600, 4155, 255);
    TxtConta.move(1680, 990, 2000, 315);
    TxtCheque.move(1680, 1410, 1215, 315);
    CmdCheque.move(2940, 1395, 375, 345);
    TxtEmitente.move(1680, 1830, 5895, 315);
    OptCpf.setCaption("CPF/");
    OptCpf.move(120, 2280, 735, 255);
    OptCnpj.setCaption("CNPJ");
    OptCnpj.move(870, 2280, 735, 255);
    TxtCnpj.move(1680, 2250, 1900, 315);
    // Lies over the document box, at the same left and top but wider. Label21 and Label29 below
    // likewise cover the processing and due date boxes exactly and carry the hints for them, so
    // moving one of these boxes means moving its label too.
    Label23.move(1680, 2250, 2415, 315);
    TxtProcessamento.move(6240, 2250, 1335, 315);
    Label21.move(6240, 2250, 1335, 315);
    TxtValor.move(1680, 2670, 1575, 315);
    TxtVencimento.move(6240, 2670, 1335, 315);
    CmdCalendario2.move(7620, 2655, 375, 345);
    Label29.move(6240, 2670, 1335, 315);
    TxtObservacao.move(1680, 3090, 5895, 315);
    TxtBaixado.move(1680, 3510, 495, 315);
    TxtBaixado.setAlignment(ui::Alignment::Center);
    TxtBaixado.setEnabled(false);
    TxtDataBaixa.move(6240, 3510, 1335, 315);
    // Sits directly above the settlement date box: 3280 + 230 = 3510, the top of TxtDataBaixa.
    Label6.move(6240, 3280, 1335, 230);
    LblCadastrar.move(3480, 4080, 1800, 255);
    LblCadastrado.move(3480, 4440, 1800, 255);
    LblFalta.move(3480, 4800, 1800, 255);
    for (ui::Label* total : {&LblCadastrar, &LblCadastrado, &LblFalta})
        total->setAlignment(ui::Alignment::Right);
    for (ui::MaskEdBox* box : {&TxtProcessamento, &TxtVencimento, &TxtDataBaixa}) {
        box->setMask("##/##/####");
        box->setPromptChar(U'_');
    }
    TxtCnpj.setPromptChar(U'_');
    // The document box starts in its CPF form, matching the option that Load selects. The two must
    // change together, as clearBoxes() also does.
    SetDocumentMask(TxtCnpj, false);
    TxtProcessamento.setEnabled(false);
    TxtDataBaixa.setEnabled(false);

    const std::pair<ui::Button3D*, const char*> buttons[] = {
        {&CmdGravar, "&Grava"}, {&CmdLimpar, "&Limpa"}, {&CmdFechar, "Fecha"}};
    // The buttons stack 800 apart: tops at 150, 950 and 1750, which with a height of 735 leaves a
    // gap of 65 between them.
    int top = 150;
    for (auto [button, caption] : buttons) {
        button->setCaption(caption);
        button->move(8040, top, 900, 735);
        top += 800;
    }
    Mensagem.move(0, 5880, 9000, 300);
    Mensagem.setForeColor(ui::colors::White);
    Mensagem.setBackColor(ui::colors::DarkBlue);
    // This button is never seen: it is hidden and placed outside the window, and serves only as
    // the question routine that spec.ask presses.
    CmdPergunta.move(-2000, -2000, 375, 345);
    CmdPergunta.setVisible(false);

    // The order of this list is the tab order, from 0 for the bank to 17 for the cheque list
    // button. The three search buttons come last and are then taken out of the tab sequence, so
    // tabbing goes through the data and the action buttons only.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtBanco, &TxtAgencia, &TxtConta, &TxtCheque, &TxtEmitente, &OptCpf, &OptCnpj, &TxtCnpj, &TxtValor,
             &TxtVencimento, &CmdCalendario2, &TxtObservacao, &CmdGravar, &CmdLimpar, &CmdFechar, &CmdPesquisa3,
             &CmdPesquisa4, &CmdCheque})
        c->setTabIndex(tab++);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&CmdPesquisa3, &CmdPesquisa4, &CmdCheque})
        c->setTabStop(false);

    CmdFechar.setHint("Fecha a janela atual.");
    CmdGravar.setHint("Grava o registro contido nos campos.");
    CmdLimpar.setHint("Limpa os campos da tela.");
    Label21.setHint("Data de processamento da movimentação.");
    Label29.setHint("Digite aqui a data de vencimento do cheque ou Pressione <F2> p/ calendário.");
    Label6.setHint("Data em que foi efetuada a baixa do cheque no sistema.");

    // --- The identification block, with this window's texts ---
    ChequeKeyBlockSpec spec;
    spec.bankNotRegistered = "Atenção!!! Este banco não está cadastro. Deseja cadastrar?";
    spec.branchNotRegistered = "Atenção!!! Esta agência não está cadastra. Deseja cadastrar?";
    // Question and answer travel through globals: the text goes into core::MessageText, the hidden
    // button's Click handler shows it, and the reply is read from core::MessageAnswer. The answer
    // must be read straight after the press, before another message overwrites it.
    spec.ask = [this](const std::string& question) {
        core::MessageText = question;
        CmdPergunta.press();
        return static_cast<int>(core::MessageAnswer);
    };
    // Each callback empties its own level of the key and the levels below it, so a changed branch
    // cannot keep the account or number typed for the former one.
    spec.clearBank = [this] { LimpaCamposBanco(); };
    spec.clearBranch = [this] { LimpaCamposAgencia(); };
    spec.clearAccount = [this] { LimpaCamposConta(); };
    spec.clearCheque = [this] { LImpacamposCheque(); };
    spec.focusPastNumber = [this] { focusPastNumber(); };
    spec.found = [this](const std::optional<StoredCheque>& c, SearchRoute route) { chequeFound(c, route); };
    spec.noneChosen = [this](SearchRoute route) {
        // The list button closed unchosen keeps the number typed, and the focus.
        if (route == SearchRoute::Button && !TxtCheque.text().empty())
            return;
        focusPastNumber();
    };
    key_ = std::make_unique<ChequeKeyBlock>(
        ChequeKeyControls{TxtBanco, CmdPesquisa3, LblDescBanco, TxtAgencia, CmdPesquisa4, LblDescAgencia, TxtConta,
                          TxtCheque, CmdCheque, TxtEmitente, OptCpf, OptCnpj, TxtCnpj},
        std::move(spec));

    // --- Emitter, document, value, due date, remark ---
    EntryFieldsSpec fields;
    fields.emitterMaxLength = 40;
    fields.emitterToChosenOption = false;
    fields.dueDate = DueDateRule::Completion;
    // Enter in the remark goes to the save button only when it is enabled, that is, after a search
    // has found the number free. Otherwise the focus stays in the remark.
    fields.remarkEnter = [this] { focusIfEnabled(CmdGravar); };
    fields_ = std::make_unique<ChequeEntryFields>(fieldControls(), std::move(fields));

    // --- Window and buttons ---
    Load = [this] {
        CmdGravar.setEnabled(false);
        CmdLimpar.setEnabled(true);
        TxtProcessamento.setText(rt::today().toBr());
        TxtDataBaixa.setText(EmptyDate);
        TxtVencimento.setText(EmptyDate);
        TxtBaixado.setText("N");
        OptCpf.setValue(true);
        // A text that cannot be read as an amount counts as zero. Nothing is then missing, and the
        // window can be closed at once.
        announced_ = core::TextToCurrencyOr(core::ChequeAmountToRegister, rt::Value(rt::Currency())).toCurrency();
        registered_ = rt::Currency();
        showTotals();
        LblCadastrar.setCaption(rt::Format(rt::Value(announced_), "#,###,##0.00"));
        if (!core::OpenTablesWithRetry([this] { AbreTabela(); })) {
            // The settlement is stored; its cheques can be entered in the register later.
            unguarded_ = true;
            unload();
            return;
        }
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen(200);
        ui::setMousePointer(ui::MousePointer::Default);
        // The settlement screen stays loaded under this window; it is never loaded from here.
        if (auto* settlement = ui::Instance<customers::FrmBaixaNota>::ifLoaded()) {
            CustomerCode = settlement->TxtCliente.text();
            CustomerName = settlement->TxtDescCliente.text();
        }
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode != ui::Key::Escape)
            return;
        // Asked before unload() so that a refusal is shown without starting to close. The close
        // handler asks again for the ways out that do not come through this key.
        if (mayLeave(ui::UnloadMode::Code))
            unload();
        else
            core::ShowMessage(16, longRefusal());
    };
    // Every way out passes here: once the cheques cannot be stored (or the
    // program ends) the clerk is told once what is left to enter, and goes.
    QueryUnload = [this](int& cancel, int mode) {
        if (mayLeave(mode))
            return;
        core::ShowMessage(16, longRefusal());
        TxtBanco.setFocus();
        cancel = 1;
    };
    // The closing hangs on the mouse release, while Click only writes a hint on the message line.
    // A press that raises Click alone therefore does not close the window.
    CmdFechar.MouseUp = [this](int, int, int, int) {
        if (mayLeave(ui::UnloadMode::Code)) {
            unload();
            return;
        }
        core::ShowMessage(16, "Atenção!!! Você informou que o total em cheques seria de "
                                  + rt::Format(rt::Value(announced_), TotalFormat) + " e no entanto você só cadastrou "
                                  + LblCadastrado.caption()
                                  + ". Só é permitido o encerramento desta tela com a digitação do valor informado.");
        TxtBanco.setFocus();
    };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
    CmdPergunta.Click = [] {
        core::MessageStyle = 36;
        core::Beep();
        core::ShowMessage();
    };
    CmdGravar.Click = [this] { safely([this] { save(); }); };
    CmdLimpar.Click = [this] {
        CmdGravar.setEnabled(false);
        CmdLimpar.setEnabled(true);
        LimpaCampos();
    };
}

// Proves that the three tables can be read: each query fetches at most one row and is closed at
// once, so nothing stays open. A failure shows as the query's exception, which the callers use:
// Load to retry or give up, mayLeave() through the closing guard.
void FrmCadastroChequeBaixa::AbreTabela()
{
    for (const char* table : {"Banco", "Agencia", "ChequeC"})
        core::AppDatabase.openQuery(std::string("SELECT 1 FROM ") + table + " LIMIT 1").close();
}

void FrmCadastroChequeBaixa::focusIfEnabled(ui::Control& control)
{
    // A move aimed at a control that cannot take the focus leaves it where it is.
    if (control.enabled() && control.visible())
        control.setFocus();
}

// --- Totals and the close guard -------------------------------------------------

void FrmCadastroChequeBaixa::showTotals()
{
    LblCadastrado.setCaption(rt::Format(rt::Value(registered_), TotalFormat));
    LblFalta.setCaption(rt::Format(rt::Value(announced_ - registered_), TotalFormat));
}

// Only a shortfall counts. With 500 announced, 550 stored is not missing anything, so the window
// may be closed by hand although it does not close by itself.
bool FrmCadastroChequeBaixa::amountMissing() const
{
    return announced_ > registered_;
}

// The order of the tests matters: the guard is consulted only when the tables had opened and an
// amount is still missing, so a finished entry leaves without a message or a table check.
bool FrmCadastroChequeBaixa::mayLeave(int mode)
{
    // A file that cannot be read now takes no cheque either: the clerk goes.
    return unguarded_ || !amountMissing() || guard_.letsGo(mode, [this] { AbreTabela(); });
}

// Called back by guard_ when it lets the clerk go.
std::string FrmCadastroChequeBaixa::whatIsLeft() const
{
    const std::string missing = "Atenção!!! A baixa das notas foi gravada, mas faltam R$ "
                                + rt::Format(rt::Value(announced_ - registered_), TotalFormat) + " em cheques";
    const std::string where = "Cadastre esses cheques depois em Contas a Receber > Cheques > Cadastro.";
    // Tested before givenUp() because a write refused for the day sets both conditions in
    // GravaDados(); in the other order the clerk would not learn that the computer's date is the
    // cause.
    if (dayRefused_)
        return missing + ", que não podem ser gravados enquanto a data deste computador não for corrigida ou "
                         "confirmada por um gerente. " + where;
    if (guard_.givenUp())
        return missing + ", que não puderam ser gravados agora. " + where;
    return missing + ". " + where;
}

std::string FrmCadastroChequeBaixa::longRefusal() const
{
    return "Atenção!!!\r\rVocê informou que o total em cheques seria de R$ "
           + rt::Format(rt::Value(announced_), TotalFormat) + " e, no entanto, você só cadastrou R$ "
           + LblCadastrado.caption()
           + ".\rSó é permitido o encerramento desta tela com a digitação do valor informado.";
}

// --- Clearings ---------------------------------------------------------------------

void FrmCadastroChequeBaixa::clearBoxes(std::initializer_list<ui::TextBox*> boxes, int extras)
{
    for (ui::TextBox* box : boxes) {
        // The due date has an input mask, so its empty state is the blank date, not an empty
        // string.
        if (box == &TxtVencimento)
            TxtVencimento.setText(EmptyDate);
        else
            box->setText("");
    }
    if (extras & DocumentReset) {
        OptCpf.setValue(true);
        // The mask is set before the text, since the empty CPF has to fit the mask in force.
        SetDocumentMask(TxtCnpj, false);
        TxtCnpj.setText(EmptyCpf);
    }
    if (extras & SettlementReset) {
        TxtBaixado.setText("N");
        TxtDataBaixa.setText(EmptyDate);
    }
    // AllEnabled includes what ValueEnabled does and adds the emitter and document controls in the
    // next step. This undoes the locking chequeFound() applies for a settled cheque. The save
    // button is deliberately not among them: only a search that finds no cheque enables it.
    if (extras & (AllEnabled | ValueEnabled))
        for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtValor, &TxtVencimento, &TxtObservacao,
                                                                  &CmdCalendario2})
            c->setEnabled(true);
    if (extras & AllEnabled)
        for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtEmitente, &OptCnpj, &OptCpf, &TxtCnpj})
            c->setEnabled(true);
    if (extras & Colours)
        for (ui::TextBox* box : {static_cast<ui::TextBox*>(&TxtProcessamento), &TxtEmitente, &TxtCheque, &TxtBanco,
                                 &TxtAgencia, &TxtConta, &TxtValor, static_cast<ui::TextBox*>(&TxtVencimento),
                                 &TxtObservacao})
            core::PaintNormal(*box);
}

void FrmCadastroChequeBaixa::LimpaCampos()
{
    LimpaCamposBanco();
    TxtBanco.setFocus();
}

// Empties the whole entry, as the bank is the top level of the key. The focus is left alone here
// because the key block calls this too; LimpaCampos() adds the move to the bank box.
void FrmCadastroChequeBaixa::LimpaCamposBanco()
{
    clearBoxes({&TxtBanco, &TxtAgencia, &TxtConta, &TxtCheque, &TxtEmitente, &TxtValor, &TxtVencimento,
                &TxtObservacao},
               DocumentReset | SettlementReset | AllEnabled | Colours);
    LblDescBanco.setCaption("");
    LblDescAgencia.setCaption("");
}

void FrmCadastroChequeBaixa::LimpaCamposAgencia()
{
    clearBoxes({&TxtAgencia, &TxtConta, &TxtCheque, &TxtEmitente, &TxtValor, &TxtVencimento, &TxtObservacao},
               DocumentReset | SettlementReset | AllEnabled | Colours);
    LblDescAgencia.setCaption("");
}

void FrmCadastroChequeBaixa::LimpaCamposConta()
{
    clearBoxes({&TxtConta, &TxtCheque, &TxtEmitente, &TxtValor, &TxtVencimento, &TxtObservacao},
               DocumentReset | SettlementReset | AllEnabled | Colours);
}

// Keeps the emitter and document, which go with the account rather than with the single cheque, so
// another number of the same account can be typed without entering them again.
void FrmCadastroChequeBaixa::LImpacamposCheque()
{
    clearBoxes({&TxtCheque, &TxtValor, &TxtVencimento, &TxtObservacao}, SettlementReset | ValueEnabled | Colours);
}

// Prepares the next cheque after a save: bank and branch stay, and entry resumes at the account.
// Unlike the other clearings it leaves the box colours as they are.
void FrmCadastroChequeBaixa::LimpaCampos2()
{
    clearBoxes({&TxtConta, &TxtCheque, &TxtEmitente, &TxtValor, &TxtVencimento, &TxtObservacao},
               DocumentReset | SettlementReset | AllEnabled);
    TxtConta.setFocus();
}

// --- The search and the fields -----------------------------------------------------

void FrmCadastroChequeBaixa::focusPastNumber()
{
    if (TxtEmitente.enabled())
        TxtEmitente.setFocus();
    else
        focusIfEnabled(TxtValor);
}

// Shows only the dates, value and remark of the stored row. The settled mark and its date are
// filled by chequeFound(), because they also decide what is locked.
void FrmCadastroChequeBaixa::MostraDados(const StoredCheque& c)
{
    TxtProcessamento.setText(c.processamento.isNull() ? std::string(EmptyDate) : ShownDate(c.processamento));
    TxtValor.setText(c.valor.isNull() ? std::string() : rt::Format(c.valor, AmountFormat));
    TxtVencimento.setText(c.vencimento.isNull() ? std::string(EmptyDate) : ShownDate(c.vencimento));
    TxtObservacao.setText(ShownText(c.observacao));
}

// Receives each search result from the key block. No cheque means the number is free and saving is
// allowed. A stored cheque is refused outright when its number was typed; when it came by another
// route its data are shown first, and its settled mark decides what follows.
void FrmCadastroChequeBaixa::chequeFound(const std::optional<StoredCheque>& c, SearchRoute route)
{
    if (!c) {
        // A new cheque is today's, whatever cheque was shown before it.
        TxtProcessamento.setText(rt::today().toBr());
        // The single place that enables saving. Load, the clear button, a finished save and the
        // branches for a shown cheque all disable it, so each cheque needs its own search first.
        CmdGravar.setEnabled(true);
        if (route == SearchRoute::Typed)
            focusPastNumber();
        return;
    }
    if (route == SearchRoute::Typed) {
        core::ShowMessage(16, RegisteredText);
        TxtCheque.setText("");
        TxtCheque.setFocus();
        return;
    }
    MostraDados(*c);
    const std::string settled = ShownText(c->baixado);
    if (settled == "N") {
        core::ShowMessage(16, RegisteredText);
        TxtCheque.setText("");
        TxtCheque.setFocus();
        core::PaintFocused(TxtCheque);
        CmdGravar.setEnabled(false);
    } else if (settled == "S") {
        TxtBaixado.setText("S");
        TxtDataBaixa.setText(c->pagamento.isNull() ? std::string(EmptyDate) : ShownDate(c->pagamento));
        core::ShowMessage(16, "Atenção!!! Este cheque já foi baixado.");
        // A settled cheque can be looked at but not changed, so the focus goes to the clear
        // button. Clearing enables the value, date and calendar again; saving waits for the next
        // free number.
        for (ui::Control* locked : std::initializer_list<ui::Control*>{&TxtValor, &TxtVencimento, &CmdCalendario2,
                                                                       &CmdGravar})
            locked->setEnabled(false);
        CmdLimpar.setEnabled(true);
        CmdLimpar.setFocus();
    } else {
        // Any other mark leaves the cheque on display with its number highlighted and saving
        // disabled, without a message.
        TxtCheque.setForeColor(ui::colors::White);
        TxtCheque.setBackColor(ui::colors::DarkBlue);
        CmdGravar.setEnabled(false);
    }
}

// --- Save ----------------------------------------------------------------------------

EntryFieldControls FrmCadastroChequeBaixa::fieldControls()
{
    return {TxtCheque, TxtEmitente, OptCpf,        OptCnpj, TxtCnpj,      Label23,
            Mensagem,  TxtValor,    TxtVencimento, CmdCalendario2, TxtObservacao};
}

// Tries the insert until it succeeds, fails for good or the clerk declines. A duplicate key
// returns false without loosening the closing guard, since another number can still be stored; the
// other failures that end the loop call giveUp().
bool FrmCadastroChequeBaixa::GravaDados()
{
    for (int attempt = 1;; ++attempt) {
        // Built anew on each attempt, so a retry takes what the boxes hold at that moment.
        const NewCheque cheque{CustomerCode,       CustomerName,          TxtBanco.text(),         LblDescBanco.caption(),
                               TxtAgencia.text(),  LblDescAgencia.caption(), TxtConta.text(),      TxtCheque.text(),
                               TxtEmitente.text(), OptCnpj.value(),       OptCpf.value(),          TxtCnpj.text(),
                               TxtProcessamento.text(), TxtValor.text(),  TxtVencimento.text(),    TxtObservacao.text()};
        // A value that cannot be read skips the database and goes straight to the question below,
        // with its text as the reason.
        std::string failure = UnreadableValue(cheque);
        if (failure.empty()) {
            try {
                // The transaction lives inside the try block: if the insert or the commit throws,
                // it is destroyed before the handler runs and no message is shown while it is
                // open.
                db::Transaction transaction(core::AppDatabase);
                InsertCheque(cheque);
                transaction.commit();
                // The station's date was put right or confirmed, or the file
                // takes writes again: the guard holds again.
                dayRefused_ = false;
                guard_.holdAgain();
                return true;
            } catch (const db::Error& error) {
                // A key another workstation stored meanwhile is no error to
                // try again; the shop's day refusing the write, or a
                // failure that lasted every try, lets the clerk out.
                if (error.number() == 3022) {
                    core::ReportDatabaseFailure(error);
                    return false;
                }
                // On the last permitted attempt the clerk is no longer asked. With a limit of 3,
                // failures 1 and 2 would offer a retry and failure 3 would give up.
                if (!core::RetryCanMend(error) || attempt >= core::ClosingTries) {
                    dayRefused_ = error.number() == db::err::WriteRefused;
                    guard_.giveUp();
                    core::ReportDatabaseFailure(error);
                    return false;
                }
                failure = error.what();
            }
        }
        core::MessageStyle = 20;
        core::MessageText = "Atenção!!! Ocorreu um erro na gravação deste registro.\r\n'" + failure
                            + "'\r\nDeseja tentar a gravação novamente?";
        core::ShowMessage();
        if (core::MessageAnswer != ui::mb::Yes) {
            guard_.giveUp();
            return false;
        }
    }
}

// Runs in a strict order: permission, required fields, storing, then the totals. Without
// permission to insert, the entry is wiped; an incomplete form stays as typed.
void FrmCadastroChequeBaixa::save()
{
    if (!core::OperationAllowed(core::InsertPermission)) {
        LimpaCampos();
        return;
    }
    if (!AllRequiredFilled(ChequeRequirements("Atenção!!!", TxtBanco, TxtAgencia, TxtConta, fieldControls(),
                                              TxtProcessamento)))
        return;
    // Read before storing because LimpaCampos2() empties the value box, and the amount is still
    // needed for the sum.
    const rt::Value value = core::TextToCurrencyOr(TxtValor.text(), rt::Value());
    // A cheque that was not stored adds nothing and stays on screen.
    if (!GravaDados())
        return;
    registered_ += value.toCurrency();
    showTotals();
    LimpaCampos2();
    CmdGravar.setEnabled(false);
    // Closes by itself only on an exact match: 300 and 200 against 500 announced leave "0,00". The
    // close handler then lets it pass, since nothing is missing.
    if (LblFalta.caption() == "0,00")
        unload();
}

}  // namespace cheques
