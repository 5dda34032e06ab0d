/*
 * Modal window that looks up one cheque and, when it is settled, sets it back to open. The
 * constructor lays out the controls and gives callbacks to a ChequeKeyBlock, which reports the
 * outcome of a search through chequeFound. That method reads the row again, shows it and enables
 * the reversal button for flag "S". The button runs reverse, which asks the clerk and calls
 * AlteraDados to recheck the row and write it in one transaction. found_ and shown_ link the two
 * steps: the key to write, and the row as it was displayed.
 */
#include "cheques/FrmExtornoCheque.h"

#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace cheques {

namespace {

// The value itself is not read; initialising it is what performs the registration, while the
// program's static objects are set up.
const bool registered =
    core::RegisterWindow("FrmExtornoCheque", [] { ui::form<FrmExtornoCheque>().show(ui::Modal); });

// Said in two places: when the cheque found is still open, and when the flag reread inside the
// transaction is not "S".
constexpr const char* OpenText = "ATENÇÃO!!! Este cheque ainda não foi baixado.";
constexpr const char* NotFoundText = "ATENÇÃO!!! Cheque não cadastrado.";

}  // namespace

// Runs a handler's body and turns a db::Error into a message, so that it does not escape into the
// event loop. Other exception types pass through.
template <class F>
void FrmExtornoCheque::safely(F&& f)
{
    try {
        f();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
}

FrmExtornoCheque::FrmExtornoCheque() : ui::Form("FrmExtornoCheque")
{
    setCaption("Extorno de Cheques");
    setClientSize(9000, 5820);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela para extorno da baixa de cheques.");

    // The captions share one size, so the table holds only what differs: text and position.
    const struct {
        ui::Label* label;
        const char* caption;
        int left, top;
    } labels[] = {{&Label2, "Banco....:", 120, 180},          {&Label3, "Agência..:", 120, 600},
                  {&Label4, "Conta....:", 120, 1020},         {&Label5, "N Cheque.:", 120, 1440},
                  {&Label1, "Cliente.....:", 120, 1860},      {&Label7, "Emitente.:", 120, 2280},
                  {&Label8, "Processamento..:", 4500, 2700},  {&Label9, "Valor....:", 120, 3120},
                  {&Label10, "Data Vencimento:", 4500, 3120}, {&Label11, "Obs......:", 120, 3540},
                  {&Label14, "Destino..:", 120, 3960},        {&Label12, "Baixado..:", 120, 4380},
                  {&Label13, "Data Baixa.....:", 4500, 4380}};
    for (const auto& l : labels) {
        l.label->setCaption(l.caption);
        l.label->move(l.left, l.top, 1500, 255);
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
    TxtCliente.move(1680, 1830, 915, 315);
    TxtCliente.setAlignment(ui::Alignment::Center);
    TxtNome.move(2640, 1830, 4935, 315);
    TxtEmitente.move(1680, 2250, 5895, 315);
    OptCpf.setCaption("CPF/");
    OptCpf.move(120, 2700, 735, 255);
    OptCnpj.setCaption("CNPJ");
    OptCnpj.move(870, 2700, 735, 255);
    TxtCnpj.move(1680, 2670, 1900, 315);
    TxtProcessamento.move(6240, 2670, 1335, 315);
    // Takes the same rectangle as TxtProcessamento and carries the hint for that date, set further
    // down.
    Label21.move(6240, 2670, 1335, 315);
    TxtValor.move(1680, 3090, 1575, 315);
    TxtValor.setAlignment(ui::Alignment::Right);
    TxtVencimento.move(6240, 3090, 1335, 315);
    TxtObservacao.move(1680, 3510, 5895, 315);
    TxtDestino.move(1680, 3930, 5895, 315);
    TxtBaixado.move(1680, 4350, 495, 315);
    TxtBaixado.setAlignment(ui::Alignment::Center);
    TxtDataBaixa.move(6240, 4350, 1335, 315);
    Label6.move(6240, 4120, 1335, 230);
    // Boxes with this mask are emptied with EmptyDate, not with an empty string; clearBoxes tells
    // them apart by their type.
    for (ui::MaskEdBox* box : {&TxtProcessamento, &TxtVencimento, &TxtDataBaixa}) {
        box->setMask("##/##/####");
        box->setPromptChar(U'_');
    }
    TxtCnpj.setPromptChar(U'_');
    // Starts the document box in its CPF form, to agree with OptCpf being selected on the next
    // line. clearBoxes goes back to the same form.
    SetDocumentMask(TxtCnpj, false);
    OptCpf.setValue(true);
    // Only the key boxes and the buttons take the focus; the rest is shown.
    for (ui::Control* shown : std::initializer_list<ui::Control*>{
             &TxtCliente, &TxtNome, &TxtEmitente, &OptCpf, &OptCnpj, &TxtCnpj, &TxtProcessamento, &TxtValor,
             &TxtVencimento, &TxtObservacao, &TxtDestino, &TxtBaixado, &TxtDataBaixa})
        shown->setEnabled(false);

    const std::pair<ui::Button3D*, const char*> buttons[] = {
        {&CmdExtorna, "E&xtorna"}, {&CmdLimpar, "&Limpa"}, {&CmdFechar, "Fecha"}};
    // Stacks the buttons at 150, 950 and 1750; at 735 high, that leaves a gap of 65 between them.
    int top = 150;
    for (auto [button, caption] : buttons) {
        button->setCaption(caption);
        button->move(7800, top, 1080, 735);
        top += 800;
    }
    Mensagem.move(0, 5460, 9000, 300);
    Mensagem.setForeColor(ui::colors::White);
    Mensagem.setBackColor(ui::colors::DarkBlue);
    // Kept off the screen and hidden because it is pressed by code, not by the clerk: spec.ask
    // uses it to put the key block's questions.
    CmdPergunta.move(-2000, -2000, 375, 345);
    CmdPergunta.setVisible(false);
    // Tab order is the order of this list, from 0 for TxtBanco to 9 for CmdFechar: each key box
    // with its search button, then the actions.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtBanco, &CmdPesquisa3, &TxtAgencia, &CmdPesquisa4,
                                                              &TxtConta, &TxtCheque, &CmdCheque, &CmdExtorna,
                                                              &CmdLimpar, &CmdFechar})
        c->setTabIndex(tab++);

    CmdLimpar.setHint("Limpa os campos da tela.");
    CmdFechar.setHint("Fecha a janela atual.");
    Label21.setHint("Data de processamento da movimentação.");
    Label6.setHint("Data em que foi efetuada a baixa do cheque no sistema.");

    ChequeKeyBlockSpec spec;
    // The question travels through globals: the text must be in MessageText before press(), and
    // the answer is read from MessageAnswer right after it. This relies on press() running
    // CmdPergunta.Click to its end before it returns.
    spec.ask = [this](const std::string& question) {
        core::MessageText = question;
        CmdPergunta.press();
        return static_cast<int>(core::MessageAnswer);
    };
    spec.clearBank = [this] { LimpaCamposBanco(); };
    spec.clearBranch = [this] { LimpaCamposAgencia(); };
    spec.clearAccount = [this] { LimpaCamposConta(); };
    spec.clearCheque = [this] { LImpacamposCheque(); };
    spec.found = [this](const std::optional<StoredCheque>& c, SearchRoute route) { chequeFound(c, route); };
    // Leaving the list opened by Enter without a choice withdraws the reversal; by another route
    // the button keeps its state. Either way the focus returns to the cheque number.
    spec.noneChosen = [this](SearchRoute route) {
        if (route == SearchRoute::ListByEnter)
            setReversal(false);
        TxtCheque.setFocus();
    };
    // key_ is declared after the controls in the class, so it is destroyed before the boxes handed
    // to it here. The callbacks capture this and live no longer than the form that owns the block.
    key_ = std::make_unique<ChequeKeyBlock>(
        ChequeKeyControls{TxtBanco, CmdPesquisa3, LblDescBanco, TxtAgencia, CmdPesquisa4, LblDescAgencia, TxtConta,
                          TxtCheque, CmdCheque, TxtEmitente, OptCpf, OptCnpj, TxtCnpj},
        std::move(spec));

    // The order matters: AbreTabela queries the database, so it has to be open first. If either
    // step fails the window closes at once. The reversal starts disabled because no cheque has
    // been found yet.
    Load = [this] {
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            unload();
            return;
        }
        setReversal(false);
        if (!core::OpenTablesWithRetry([this] { AbreTabela(); })) {
            unload();
            return;
        }
        for (ui::MaskEdBox* box : {&TxtProcessamento, &TxtVencimento, &TxtDataBaixa})
            box->setText(EmptyDate);
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    // Closing hangs on MouseUp, so a Click raised from the keyboard closes nothing and only shows
    // the clerk how to leave.
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
    CmdPergunta.Click = [] {
        core::MessageStyle = 36;
        core::Beep();
        core::ShowMessage();
    };
    CmdExtorna.Click = [this] { safely([this] { reverse(); }); };
    CmdLimpar.Click = [this] {
        // The button goes off together with found_, which LimpaCampos drops, so it is not left
        // enabled without a cheque behind it.
        setReversal(false);
        LimpaCampos();
    };
}

void FrmExtornoCheque::AbreTabela()
{
    // One-row probes whose results are dropped. They make a table that cannot be read fail while
    // the window loads, inside OpenTablesWithRetry, and not in the middle of a search.
    for (const char* table : {"Banco", "Agencia", "ChequeC", "Clientes"})
        core::AppDatabase.openQuery(std::string("SELECT 1 FROM ") + table + " LIMIT 1").close();
}

void FrmExtornoCheque::setReversal(bool enabled)
{
    // Only the reversal follows the flag. CmdLimpar stays enabled in both states, and chequeFound
    // counts on that when it disables the reversal and then moves the focus there.
    CmdExtorna.setEnabled(enabled);
    CmdLimpar.setEnabled(true);
}

void FrmExtornoCheque::MostraDados(const StoredCheque& c)
{
    // Null dates become EmptyDate to suit the mask, and a null amount leaves its box blank, unlike
    // a stored zero, which is formatted as a number. TxtDataBaixa is not touched here; chequeFound
    // fills it for a settled cheque.
    TxtCliente.setText(ShownText(c.codigoCliente));
    TxtNome.setText(ShownText(c.cliente));
    TxtProcessamento.setText(c.processamento.isNull() ? std::string(EmptyDate) : ShownDate(c.processamento));
    TxtValor.setText(c.valor.isNull() ? std::string() : rt::Format(c.valor, "##,###,##0.00"));
    TxtVencimento.setText(c.vencimento.isNull() ? std::string(EmptyDate) : ShownDate(c.vencimento));
    TxtObservacao.setText(ShownText(c.observacao));
    TxtBaixado.setText(ShownText(c.baixado));
    TxtDestino.setText(ShownText(c.destino));
}

void FrmExtornoCheque::chequeFound(const std::optional<StoredCheque>& searched, SearchRoute route)
{
    // The row is shown as it is read for the reversal's comparison.
    const std::optional<StoredCheque> c = searched ? ReadShownCheque(searched->key, shown_) : std::nullopt;
    // Two cases end here: the search returned nothing, or the row was gone by the time it was read
    // again by its key.
    if (!c) {
        // What was kept of an earlier cheque is dropped first, so that no reversal can act on it.
        found_.reset();
        shown_.clear();
        core::ShowMessage(16, NotFoundText);
        setReversal(false);
        // After the search button the whole window is emptied. Otherwise bank, branch and account
        // stay, and the clerk only retypes the cheque number.
        if (route == SearchRoute::Button) {
            LimpaCampos();
        } else {
            TxtCheque.setText("");
            TxtCheque.setFocus();
        }
        return;
    }
    // Kept for an open cheque too: finding a key does not permit the write, which depends on the
    // button's state and on the flag AlteraDados rereads.
    found_ = c->key;
    MostraDados(*c);
    if (route == SearchRoute::Button) {
        TxtCheque.setForeColor(ui::colors::White);
        TxtCheque.setBackColor(ui::colors::DarkBlue);
    }
    const std::string settled = ShownText(c->baixado);
    if (settled == "N") {
        core::ShowMessage(16, OpenText);
        setReversal(false);
        CmdLimpar.setFocus();
    } else if (settled == "S") {
        TxtBaixado.setText(settled);
        TxtDataBaixa.setText(c->pagamento.isNull() ? std::string(EmptyDate) : ShownDate(c->pagamento));
        setReversal(true);
        CmdExtorna.setFocus();
    }
}

void FrmExtornoCheque::reverse()
{
    // Style and text must be set before ShowMessage() without arguments, and MessageAnswer is read
    // straight after, before another message can replace it.
    core::MessageStyle = 20;
    core::MessageText = "ATENÇÃO!!! Deseja realmente extornar a baixa deste cheque?";
    core::ShowMessage();
    // Answered No, or a reversal that failed: the cheque stays shown, for
    // the clerk to reverse it again.
    if (core::MessageAnswer != ui::mb::Yes || !AlteraDados())
        return;
    // Also reached when AlteraDados refused the write and said why, since it returns true then.
    // The clerk has to search again, and so sees the row as it now stands.
    LimpaCampos();
    setReversal(false);
}

bool FrmExtornoCheque::AlteraDados()
{
    // Without a key there is nothing to write; true lets reverse empty the window.
    if (!found_)
        return true;
    try {
        // Held in an optional so that it can be ended early: reset() destroys it uncommitted
        // before a message waits for the clerk. A db::Error thrown below has the same effect,
        // because unwinding destroys it before the catch block reports.
        std::optional<db::Transaction> transaction(std::in_place, core::AppDatabase);
        const auto stored = ReadCheque(*found_);
        if (!stored) {
            transaction.reset();   // no lock held while the message is shown
            core::ShowDatabaseError(3167);
            return true;
        }
        // Any flag but "S" is refused, an empty one included, which also stops a second reversal
        // of the same cheque.
        if (ShownText(stored->baixado) != "S") {
            transaction.reset();
            core::ShowMessage(16, OpenText);
            return true;
        }
        // The payables reversal reopens a cheque that paid a supplier, so that
        // the payment and its cheques are undone together.
        const std::string payment = ShownText(stored->baixaCP);
        if (!payment.empty()) {
            transaction.reset();
            core::ShowMessage(16, "Atenção!!! Este cheque foi baixado através da tela de contas a pagar referente à "
                                  "baixa nº "
                                      + payment
                                      + ", portanto, ele deve ser extornado pela tela de contas a pagar pela opção "
                                        "de extorno.");
            return true;
        }
        // Settled again elsewhere (another date or place), or otherwise
        // changed since it was shown: the clerk decided on another cheque.
        if (shown_.compare(core::AppDatabase) != core::ShownState::Now::Same) {
            transaction.reset();
            core::SayEntryChangedElsewhere();
            return true;
        }
        // Keyed on found_, not on the text in the boxes. The SET part has no placeholders, so
        // ChequeKeyParams fills only those of ChequeKeyCondition; a bound value added to SET would
        // have to come before them.
        core::AppDatabase.execute(std::string("UPDATE ChequeC SET Destino = '', Baixado = 'N', Pagamento = NULL,"
                                              " BaixaCP = '' WHERE ")
                                      + ChequeKeyCondition,
                                  ChequeKeyParams(*found_));
        transaction->commit();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        return false;
    }
    return true;
}

// --- Clearings: every level empties what it shows; none unlocks a box --------

void FrmExtornoCheque::clearBoxes(std::initializer_list<ui::TextBox*> boxes, bool documentReset)
{
    // Date boxes take EmptyDate to suit their mask. TxtCnpj is a MaskEdBox as well but holds no
    // date, so it is excluded by address and handled under documentReset.
    for (ui::TextBox* box : boxes) {
        if (auto* masked = dynamic_cast<ui::MaskEdBox*>(box); masked && masked != &TxtCnpj)
            masked->setText(EmptyDate);
        else
            box->setText("");
    }
    // Mask before text: EmptyCpf fits the CPF form, so a mask left by the last cheque has to be
    // replaced first.
    if (documentReset) {
        SetDocumentMask(TxtCnpj, false);
        TxtCnpj.setText(EmptyCpf);
    }
    // Done whichever boxes were emptied, because chequeFound may have left TxtCheque in white on
    // dark blue.
    for (ui::TextBox* box : {&TxtCheque, &TxtBanco, &TxtAgencia, &TxtConta})
        core::PaintNormal(*box);
}

void FrmExtornoCheque::LimpaCampos()
{
    TxtBanco.setFocus();
    clearBoxes({&TxtCliente, &TxtNome, &TxtEmitente, &TxtCheque, &TxtBanco, &TxtAgencia, &TxtConta, &TxtValor,
                &TxtVencimento, &TxtProcessamento, &TxtBaixado, &TxtDestino, &TxtDataBaixa, &TxtObservacao},
               true);
    LblDescBanco.setCaption("");
    LblDescAgencia.setCaption("");
    // With the key and the shown row forgotten, AlteraDados has nothing to write until another
    // cheque is found.
    found_.reset();
    shown_.clear();
}

void FrmExtornoCheque::LimpaCamposBanco()
{
    // The clearings nest as the key does: bank, branch, account, cheque. Each empties its own box
    // and those below it and leaves the levels above, so clearing the branch keeps the bank and
    // its description.
    clearBoxes({&TxtEmitente, &TxtCheque, &TxtBanco, &TxtAgencia, &TxtConta, &TxtValor, &TxtDestino, &TxtVencimento,
                &TxtProcessamento, &TxtObservacao, &TxtBaixado, &TxtDataBaixa},
               true);
    LblDescBanco.setCaption("");
    LblDescAgencia.setCaption("");
}

void FrmExtornoCheque::LimpaCamposAgencia()
{
    clearBoxes({&TxtEmitente, &TxtCheque, &TxtAgencia, &TxtConta, &TxtValor, &TxtDestino, &TxtProcessamento,
                &TxtVencimento, &TxtBaixado, &TxtObservacao, &TxtDataBaixa},
               true);
    LblDescAgencia.setCaption("");
}

void FrmExtornoCheque::LimpaCamposConta()
{
    clearBoxes({&TxtEmitente, &TxtCheque, &TxtConta, &TxtValor, &TxtVencimento, &TxtProcessamento, &TxtDestino,
                &TxtObservacao, &TxtBaixado, &TxtDataBaixa},
               true);
}

void FrmExtornoCheque::LImpacamposCheque()
{
    // Issuer and document go with the account, not with the cheque number: the level above clears
    // them and this one leaves them, hence the false.
    clearBoxes({&TxtCheque, &TxtValor, &TxtVencimento, &TxtObservacao, &TxtBaixado, &TxtProcessamento, &TxtDestino,
                &TxtDataBaixa},
               false);
}

}  // namespace cheques
