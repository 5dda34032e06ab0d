// The bank-entry window's fields: the account chain, the history, company and
// budget-account codes, the document number with its lookups and generated
// numbers, the display of a stored entry, and the date, amount and remark.
#include <array>
#include <optional>
#include <type_traits>

#include "core/Masks.h"
#include "core/Conversions.h"
#include "core/DateBox.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/FieldLookup.h"
#include "core/Globals.h"
#include "core/HeldValue.h"
#include "core/LookupList.h"
#include "core/WindowRegistry.h"
#include "finance/AmountBox.h"
#include "finance/BankBalance.h"
#include "finance/BankDocumentNumber.h"
#include "finance/FrmLancCCorrente.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/MessageBox.h"

namespace finance {

namespace {

// The text the masked date box holds with nothing typed in it. A blank date is recognised by
// comparing with this text, as dateEnter does, so every reset of TxtData must write it rather than
// an empty string.
constexpr const char* EmptyDate = "__/__/____";
// The closing 0.00 keeps a unit digit and two decimals even for a zero amount, so a stored zero
// shows as digits and stays apart from a null amount, which readAndShow shows as an empty box.
constexpr const char* AmountFormat = "##,###,##0.00";

// Empty text passes as true, so a caller that treats an empty box differently must test for it
// separately, as the history box's Change does.
bool digitsOnly(const std::string& text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// An empty code stays empty: the lookups read an empty box as "nothing chosen", and padding it
// would turn a closed list into a code. The widths in use are 3 for history and company and 4 for
// budget accounts.
std::string pad(const std::string& code, int width)
{
    return code.empty() ? code : rt::PadCode(rt::Value(code), width);
}

// Setting the key to zero swallows the keystroke. The test is on the box being empty, not on the
// caret, so a space typed into a box that already holds text goes through.
void dropLeadingSpace(const ui::TextBox& box, int& key)
{
    if (key == ui::Key::Space && box.text().empty())
        key = 0;
}

// Changes colours only and leaves the focus where it is; a caller that wants the focus here as
// well must ask for it with setFocus.
void paintFocused(ui::TextBox& box)
{
    box.setForeColor(ui::colors::White);
    box.setBackColor(ui::colors::DarkBlue);
}

// What FrmLancCCorrente::screen() keeps, in an order that gives back the key
// boxes first: their Change empties the boxes after them.
template <class Form, class T>
using Like = std::conditional_t<std::is_const_v<Form>, const T, T>;

// screen() and giveBack() match saved values to controls by position, so both must walk this same
// list. When a box is added, raise the array size with it: a size larger than the list would leave
// null pointers at the end, which both functions would dereference.
template <class Form>
std::array<Like<Form, ui::TextBox>*, 10> screenBoxes(Form& f)
{
    return {&f.TxtBanco, &f.TxtAgencia, &f.TxtConta, &f.TxtHistorico, &f.TxtDocumento,
            &f.TxtData,  &f.TxtValor,   &f.TxtEmpresa, &f.TxTGrupo,   &f.TxtObservacao};
}

// Captions and colours are restored by position in this list, after the boxes, because emptying a
// code box also clears the description beside it.
template <class Form>
std::array<Like<Form, ui::Label>*, 11> screenLabels(Form& f)
{
    return {&f.LblDescBanco,      &f.LblDescAgencia,    &f.LblDescConta, &f.LblDescHistorico,
            &f.LblProcessamento,  &f.LblDescEmpresa,    &f.LblDescGrupo, &f.LblDescConciliado,
            &f.LblDataConciliado, &f.LblSaldoAtual,     &f.LblSaldoCAtual};
}

// The controls whose enabled state depends on the entry shown. They are restored after the boxes,
// since emptying the document box enables the date and the amount again.
template <class Form>
std::array<Like<Form, ui::Control>*, 19> screenSwitches(Form& f)
{
    return {&f.TxtHistorico, &f.TxtDocumento,  &f.TxtData,        &f.TxtValor,    &f.TxtEmpresa,
            &f.TxTGrupo,     &f.TxtObservacao, &f.CmdHistorico,   &f.CmdDocumento, &f.CmdGrupo,
            &f.CmdEmpresa,   &f.CmdGeraCodigo, &f.CmdCalendario1, &f.CmdGravar,   &f.CmdAlterar,
            &f.CmdExcluir,   &f.CmdLimpar,     &f.CmdConciliar,   &f.CmdExtorna};
}

// The commands that are shown or hidden as the state changes: save for a new entry, reconcile for
// an unreconciled one, reverse for a reconciled one.
template <class Form>
std::array<Like<Form, ui::Control>*, 3> screenCommands(Form& f)
{
    return {&f.CmdGravar, &f.CmdConciliar, &f.CmdExtorna};
}

}  // namespace

// --- What the window shows ---------------------------------------------------

FrmLancCCorrente::Screen FrmLancCCorrente::screen() const
{
    Screen s;
    for (const ui::TextBox* box : screenBoxes(*this))
        s.texts.push_back(box->text());
    for (const ui::Label* label : screenLabels(*this)) {
        // Caption and colour are pushed together, so one index finds both for the same label when
        // they are given back.
        s.captions.push_back(label->caption());
        s.colors.push_back(label->foreColor());
    }
    for (const ui::Control* c : screenSwitches(*this))
        s.enabled.push_back(c->enabled());
    for (const ui::Control* c : screenCommands(*this))
        s.visible.push_back(c->visible());
    // The rest is what the controls do not show. Without the key and the row kept as shown, a
    // screen given back would look right, but the window would no longer know which stored entry
    // it stands for.
    s.shownValue = ShownEntryValue;
    s.budgetType = BudgetAccountType;
    s.key = shownKey_;
    s.shown = shown_;
    return s;
}

// The order matters. Writing the boxes can run their Change handlers, which empty later boxes,
// clear captions and enable controls, so captions, switches and visibility are written afterwards
// and correct whatever those handlers did. `before` must come from screen(), since the indexes run
// over its lists unchecked.
void FrmLancCCorrente::giveBack(const Screen& before)
{
    std::size_t i = 0;
    for (ui::TextBox* box : screenBoxes(*this))
        box->setText(before.texts[i++]);
    i = 0;
    for (ui::Label* label : screenLabels(*this)) {
        label->setCaption(before.captions[i]);
        label->setForeColor(before.colors[i++]);
    }
    i = 0;
    for (ui::Control* c : screenSwitches(*this))
        c->setEnabled(before.enabled[i++]);
    i = 0;
    for (ui::Control* c : screenCommands(*this))
        c->setVisible(before.visible[i++]);
    // Written last because the handlers set off by the boxes above may clear them: emptying the
    // history or the document box clears BudgetAccountType, and emptying the bank or branch resets
    // the key and the row.
    ShownEntryValue = before.shownValue;
    BudgetAccountType = before.budgetType;
    shownKey_ = before.key;
    shown_ = before.shown;
}

// The snapshot is taken before the lookup runs, as the lookup may empty boxes before its list
// opens. Afterwards `filled` alone tells the outcome: empty means the list was closed, the former
// value means no change, and both bring the snapshot back; another value leaves the screen as the
// lookup filled it.
void FrmLancCCorrente::throughList(const ui::TextBox& filled, const std::function<void()>& lookup)
{
    const Screen before = screen();
    const std::string held = filled.text();
    // The focus the list's closing asked for would go into a box whose entry
    // starts a new entry (the account's); given back, it stays where it was.
    ui::Control* focused = activeControl();
    const auto restore = [&] {
        giveBack(before);
        // Tested after giveBack, which has just restored the enabled states: a control that cannot
        // take the focus now is left alone.
        if (focused && focused->usable())
            focused->setFocus();
    };
    try {
        lookup();
    } catch (const db::Error&) {
        // The screen is put back before the failure travels on to `safely`, which reports it, so
        // the clerk reads the message over the entry as it stood.
        restore();
        throw;
    }
    // Nothing chosen, or the value the box held chosen again: nothing was
    // chosen anew, and the screen stays as the clerk left it.
    if (filled.text().empty() || core::SameListedKey(filled.text(), held))
        restore();
}

// --- Bank account --------------------------------------------------------------

void FrmLancCCorrente::wireAccount()
{
    core::BankChainSpec chain;
    chain.bank = &TxtBanco;
    chain.bankLabel = &LblDescBanco;
    chain.bankButton = &CmdPesquisa3;
    chain.branch = &TxtAgencia;
    chain.branchLabel = &LblDescAgencia;
    chain.branchButton = &CmdPesquisa4;
    chain.account = &TxtConta;
    chain.accountLabel = &LblDescConta;
    chain.accountButton = &CmdPesquisa5;
    chain.clearButton = &CmdLimpar;
    chain.ask = [this] { CmdPergunta.press(); };
    // The entry belongs to one account, so emptying the bank or the branch also starts a new entry
    // instead of leaving the old one's fields under another account.
    chain.bankEmptied = [this] { resetEntryFields(); };
    chain.branchEmptied = [this] { resetEntryFields(); };
    // An account is named within its branch, so going back to the branch box drops the account
    // number, which then has to be given again.
    chain.branchEntered = [this] { TxtConta.setText(""); };
    // Every entry into the account box starts a new entry on it.
    chain.accountEntered = [this] { resetEntryFields(); };
    chain.accountConfirmed = [this](bool) {
        showAccountBalances();
        TxtHistorico.setFocus();
    };
    // The chain's own lookups run under the same snapshot as the account button below, so closing
    // any of these lists with nothing chosen restores the whole entry.
    chain.aroundLookup = [this](const ui::TextBox& filled, const std::function<void()>& lookup) {
        throughList(filled, lookup);
    };
    chain_.setup(std::move(chain));
    // `safely` must be the outer call: throughList restores the screen and then throws the
    // database error again, and `safely` is what catches and reports it.
    CmdPesquisaContaC.Click = [this] { safely([this] { throughList(TxtConta, [this] { pickBankAccount(); }); }); };
}

// Empties what comes after the account boxes and leaves bank, branch and account as they are. The
// window is then ready for a new entry: save is visible, reconcile and reverse are hidden, and no
// stored entry is held.
void FrmLancCCorrente::resetEntryFields()
{
    // Emptying the history may already clear most of what follows through its Change handler. The
    // lines below still clear each field by name, so the result does not depend on that handler
    // having run.
    TxtHistorico.setText("");
    LblDescHistorico.setCaption("");
    TxtDocumento.setText("");
    TxtData.setText(EmptyDate);
    TxtValor.setText("");
    TxtEmpresa.setText("");
    LblDescEmpresa.setCaption("");
    BudgetAccountType.clear();
    TxTGrupo.setText("");
    LblDescGrupo.setCaption("");
    TxtObservacao.setText("");
    LblSaldoAtual.setCaption("");
    LblSaldoCAtual.setCaption("");
    LblDescConciliado.setCaption("");
    LblSaldoAtual.setForeColor(ui::colors::DarkBlue);
    LblSaldoCAtual.setForeColor(ui::colors::DarkBlue);
    // Pairs with the DesabilitaCampos call that showStored makes for a reconciled entry; without
    // it a new entry would begin with the boxes still locked.
    HabilitaCampos();
    CmdGravar.setVisible(true);
    CmdConciliar.setVisible(false);
    CmdExtorna.setVisible(false);
    // Key and row go together. With both gone, showsNamedEntry is false and the next document
    // number entered is read from the database.
    shownKey_.reset();
    shown_.clear();
}

void FrmLancCCorrente::showAccountBalances()
{
    const auto balances = ReadBankBalances(core::AppDatabase, {TxtBanco.text(), TxtAgencia.text(), TxtConta.text()});
    // With no balances found the two labels keep what they had, which is blank when
    // resetEntryFields ran just before.
    if (!balances)
        return;
    showBalance(LblSaldoAtual, balances->book);
    showBalance(LblSaldoCAtual, balances->reconciled);
}

// The three Selected globals are how the lookup window returns its choice. They are taken in the
// order bank, branch, account, as each code is sought within the one before. When nothing was
// chosen all three boxes end up empty, and the empty account box tells throughList to give the
// screen back.
void FrmLancCCorrente::pickBankAccount()
{
    LimpaCampos();
    // Cleared before the window opens so that a choice left by an earlier lookup cannot pass for
    // one made now.
    core::SelectedBankCode.clear();
    core::SelectedBranchNumber.clear();
    core::SelectedAccountNumber.clear();
    core::OpenWindow("PesquisaContaCorrente");
    TxtBanco.setText(rt::Trim(core::SelectedBankCode));
    if (TxtBanco.text().empty()) {
        TxtBanco.setFocus();
    } else if (chain_.seekBank()) {
        CmdLimpar.setEnabled(true);
    }
    TxtAgencia.setText(rt::Trim(core::SelectedBranchNumber));
    // An empty branch asks for the focus but does not stop the method: the account is still taken
    // below, and a later setFocus there has the last word.
    if (TxtAgencia.text().empty())
        TxtAgencia.setFocus();
    else
        chain_.seekBranch();
    TxtConta.setText(rt::Trim(core::SelectedAccountNumber));
    if (TxtConta.text().empty()) {
        TxtConta.setFocus();
        return;
    }
    if (chain_.seekAccount()) {
        showAccountBalances();
        TxtHistorico.setFocus();
    }
}

// --- History -------------------------------------------------------------------

bool FrmLancCCorrente::seekHistory()
{
    // On a miss the description keeps its former text. A caller must therefore have cleared it
    // beforehand, as historyLookup does, or have it given back by the box's pass.
    const auto found = core::FindText("SELECT Descricao FROM Historico WHERE Codigo = ?", {TxtHistorico.text()});
    if (found)
        LblDescHistorico.setCaption(*found);
    return found.has_value();
}

void FrmLancCCorrente::clearAfterHistory(bool keepCompany)
{
    LblDescHistorico.setCaption("");
    // Emptying a document box that held a number also runs its Change handler, which enables the
    // date and the amount again.
    TxtDocumento.setText("");
    TxtValor.setText("");
    if (!keepCompany) {
        TxtEmpresa.setText("");
        LblDescEmpresa.setCaption("");
        BudgetAccountType.clear();
    }
    TxTGrupo.setText("");
    LblDescGrupo.setCaption("");
    TxtObservacao.setText("");
    LblDescConciliado.setCaption("");
    TxtData.setText(EmptyDate);
}

void FrmLancCCorrente::wireHistory()
{
    TxtHistorico.setHint("Digite aqui o codigo do histórico ou Pressione <Enter> p/ consultar.");
    CmdHistorico.setHint("Abre uma janela de consulta de históricos cadastrados.");
    // The account comes before the history, so with no account the focus is sent back and nothing
    // else is done. The rest serves a code handed over through HelpTopic, taken as the focus
    // returns to this box.
    TxtHistorico.GotFocus = [this] {
        if (TxtConta.text().empty()) {
            TxtConta.setFocus();
            return;
        }
        core::PaintFocused(TxtHistorico);
        if (core::HelpTopic != "historico")
            return;
        // A history registered on the spot comes back once.
        core::HelpTopic.clear();
        TxtHistorico.setText(core::SelectedHistoryCode);
        core::SelectedHistoryCode.clear();
        safely([this] {
            if (!TxtHistorico.text().empty() && seekHistory()) {
                CmdLimpar.setEnabled(true);
                TxtDocumento.setFocus();
            }
        });
    };
    // One character that is no digit empties the whole box, and that runs this handler again with
    // empty text. Typing 12 and then a letter thus drops the 12 too, and the second run clears the
    // description, the document and the fields after it.
    TxtHistorico.Change = [this] {
        if (!digitsOnly(TxtHistorico.text()))
            TxtHistorico.setText("");
        else if (TxtHistorico.text().empty())
            clearAfterHistory(false);
    };
    // The key is zeroed before historyEnter runs, so Enter is spent here and the control does
    // nothing more with it.
    TxtHistorico.KeyPress = [this](int& key) {
        dropLeadingSpace(TxtHistorico, key);
        if (key != ui::Key::Enter)
            return;
        key = 0;
        safely([this] { historyEnter(); });
    };
    // Must come after GotFocus is assigned above, because wireCodeLeave adds its own handler to it
    // and a later assignment would throw that one away.
    wireCodeLeave(TxtHistorico, LblDescHistorico, 3, "Historico", [this] { return seekHistory(); },
                  "Atenção!!! Este historico não está cadastrado.");
    CmdHistorico.Click = [this] {
        if (TxtConta.text().empty()) {
            TxtConta.setFocus();
            return;
        }
        safely([this] { throughList(TxtHistorico, [this] { historyLookup(true); }); });
    };
}

// Enter has four ways on: an empty box opens the list, a registered code moves to the document,
// the code of the entry shown is accepted as it stands, and any other code brings the offer to
// register it.
void FrmLancCCorrente::historyEnter()
{
    if (TxtHistorico.text().empty()) {
        historyLookup(false);
        return;
    }
    // Padded first, since both the query and the comparison with the entry shown work on the
    // code's text; a short form would not equal the stored one.
    TxtHistorico.setText(pad(TxtHistorico.text(), 3));
    if (seekHistory()) {
        CmdLimpar.setEnabled(true);
        core::SelectedHistoryCode = TxtHistorico.text();
        TxtDocumento.setFocus();
        return;
    }
    // The code the entry shown holds stands though its row was deleted since.
    if (holdsShownCode(TxtHistorico, "Historico")) {
        TxtDocumento.setFocus();
        return;
    }
    ask("Atenção!!! Este historico não está cadastro. Deseja cadastrar?");
    if (core::MessageAnswer != ui::mb::Yes) {
        // Not registered: the box gives back what it showed as entered.
        codePass(TxtHistorico).refused();
        TxtHistorico.setFocus();
        return;
    }
    // Answering yes gives up the typed code. Emptying the box also clears the description and the
    // entry's later fields through Change, before the register opens.
    TxtHistorico.setText("");
    LblDescHistorico.setCaption("");
    core::SelectedHistoryCode.clear();
    // This word lets the new code be taken once. Either the box's GotFocus, if the focus returns
    // there as the register closes, or the lines after OpenWindow find it first; whichever does
    // clears it, and the other then does nothing.
    core::HelpTopic = "historico";
    core::OpenWindow("FrmHistorico");
    // The register hands back the code it saved, unless its help took the word away.
    if (core::HelpTopic != "historico")
        return;
    core::HelpTopic.clear();
    TxtHistorico.setText(pad(core::SelectedHistoryCode, 3));
    core::SelectedHistoryCode.clear();
    // A register closed without saving hands back an empty code, so the focus returns to the
    // history box for another try.
    if (!TxtHistorico.text().empty() && seekHistory()) {
        CmdLimpar.setEnabled(true);
        core::SelectedHistoryCode = TxtHistorico.text();
        TxtDocumento.setFocus();
    } else {
        TxtHistorico.setFocus();
    }
}

// What depends on the history is cleared before the list opens, not after a choice. Opened by the
// button, this runs inside throughList, which brings the cleared fields back if nothing is chosen;
// opened by Enter, the box was empty already.
void FrmLancCCorrente::historyLookup(bool fromButton)
{
    clearAfterHistory(fromButton);
    core::SelectedHistoryCode.clear();
    core::OpenWindow("PesquisaHistorico");
    // The padding leaves an empty selection empty, which is how the next test recognises a list
    // closed without a choice.
    TxtHistorico.setText(pad(core::SelectedHistoryCode, 3));
    if (TxtHistorico.text().empty()) {
        TxtHistorico.setFocus();
        return;
    }
    if (seekHistory()) {
        CmdLimpar.setEnabled(true);
        TxtDocumento.setFocus();
    }
}

void FrmLancCCorrente::wireCodeLeave(ui::TextBox& box, ui::Label& description, int width, const char* column,
                                     std::function<bool()> seek, const char* missing)
{
    // The map owns the pass and the handlers below keep a reference to it, so its entry must stay
    // for as long as they are set. codePass() looks it up with at(), which throws for a box that
    // was not wired here first.
    core::PassingClick& pass =
        *codePasses_
             .emplace(&box, std::make_unique<core::PassingClick>(box, std::vector<ui::TextBox*>{},
                                                                 std::vector<ui::Label*>{},
                                                                 std::vector<ui::Label*>{&description}))
             .first->second;
    // Added to the box's GotFocus rather than assigned, so the gate and painting already set there
    // still run. LostFocus below is assigned and replaces any earlier handler; the wiring
    // functions therefore call this after setting the box's own GotFocus.
    box.GotFocus += [&pass] { pass.entered(); };
    box.LostFocus = [this, &box, &pass, width, column, seek, missing] {
        core::PaintNormal(box);
        safely([&] {
            // Leaving the box empty is no error here; the check concerns a code that was typed.
            if (box.text().empty())
                return;
            box.setText(pad(box.text(), width));
            // A mistyped code is said and refused, never emptied for the next
            // save to store.
            if (pass.settle(seek, [this, &box, column] { return holdsShownCode(box, column); },
                            [missing] {
                                core::ShowMessage(16, missing);
                                return false;
                            }) &&
                !box.text().empty())
                CmdLimpar.setEnabled(true);
        });
    };
}

// `column` names a field of the stored entry row, such as Grupo, not of the register searched.
// With no entry shown the answer is false, so a new entry gets no exemption from the register
// check.
bool FrmLancCCorrente::holdsShownCode(const ui::TextBox& box, const char* column) const
{
    return shownKey_ && core::HoldsShown(shown_, column, box.text());
}

// --- Company -------------------------------------------------------------------

bool FrmLancCCorrente::documentGate()
{
    // With no document number the focus goes back to the document box. That box's GotFocus sends
    // it on to the history when the history is empty, and the history's to the account, so it
    // comes to rest on the first key box still missing.
    if (!TxtDocumento.text().empty())
        return true;
    TxtDocumento.setFocus();
    return false;
}

// Asks for the document first and stops there if it is missing, so the focus is not sent on to the
// amount. An amount shown as 0,00 counts as not filled in, the same as an empty box.
bool FrmLancCCorrente::amountGate()
{
    if (!documentGate())
        return false;
    if (!TxtValor.text().empty() && TxtValor.text() != "0,00")
        return true;
    TxtValor.setFocus();
    return false;
}

bool FrmLancCCorrente::seekCompany()
{
    const auto found = core::FindText("SELECT abreviacao FROM Empresa WHERE codigo = ?", {TxtEmpresa.text()});
    if (found)
        LblDescEmpresa.setCaption(*found);
    return found.has_value();
}

void FrmLancCCorrente::wireCompany()
{
    TxtEmpresa.setHint("Digite aqui a empresa ou Pressione <Enter> p/ consultar.");
    CmdEmpresa.setHint("Abre uma janela de consulta de empresas cadastradas.");
    core::WireCodeBox(TxtEmpresa, LblDescEmpresa, [this] { return amountGate(); });
    TxtEmpresa.KeyPress = [this](int& key) {
        dropLeadingSpace(TxtEmpresa, key);
        if (key != ui::Key::Enter)
            return;
        key = 0;
        safely([this] { companyEnter(false); });
    };
    wireCodeLeave(TxtEmpresa, LblDescEmpresa, 3, "Empresa", [this] { return seekCompany(); },
                  "Atenção!!! Esta empresa não está cadastra. Verifique!!!");
    CmdEmpresa.Click = [this] {
        if (amountGate())
            safely([this] { throughList(TxtEmpresa, [this] { companyEnter(true); }); });
    };
}

void FrmLancCCorrente::companyEnter(bool fromButton)
{
    // The button opens the list even when a code is present, whereas Enter does so for an empty
    // box and otherwise checks what was typed.
    if (fromButton || TxtEmpresa.text().empty()) {
        TxtEmpresa.setText("");
        LblDescEmpresa.setCaption("");
        core::SelectedCompanyCode.clear();
        core::OpenWindow("PesquisaEmpresa");
        TxtEmpresa.setText(pad(core::SelectedCompanyCode, 3));
        // Emptied once taken, so the choice does not linger for a later reader of the same global.
        core::SelectedCompanyCode.clear();
        if (TxtEmpresa.text().empty()) {
            TxtEmpresa.setFocus();
            return;
        }
        if (seekCompany()) {
            CmdLimpar.setEnabled(true);
            TxTGrupo.setFocus();
        }
        return;
    }
    TxtEmpresa.setText(pad(TxtEmpresa.text(), 3));
    if (seekCompany() || holdsShownCode(TxtEmpresa, "Empresa")) {
        CmdLimpar.setEnabled(true);
        TxTGrupo.setFocus();
        return;
    }
    core::Beep();
    core::ShowMessage(16, "Atenção!!! Esta empresa não está cadastra. Verifique!!!");
    // The pass gives the box and its description back as they were on entry, so the refused code
    // does not stay to be stored; the focus then returns for another try.
    codePass(TxtEmpresa).refused();
    TxtEmpresa.setFocus();
}

// --- Budget account --------------------------------------------------------------

bool FrmLancCCorrente::seekBudgetAccount(bool takeType)
{
    db::Recordset row =
        core::AppDatabase.openQuery("SELECT Descricao, Tipo FROM PlanoConta WHERE Codigo = ?", {TxTGrupo.text()});
    // No row means an unknown code, and neither the description nor the type is touched, so the
    // two stay as a pair from the same account.
    if (row.eof())
        return false;
    LblDescGrupo.setCaption(core::FieldText(row, "Descricao"));
    if (takeType)
        BudgetAccountType = core::FieldText(row, "Tipo");
    return true;
}

void FrmLancCCorrente::wireBudgetAccount()
{
    TxTGrupo.setHint("Digite aqui o código da conta ou pressione <Enter> para consultar.");
    CmdGrupo.setHint("Abre uma janela de consulta de contas cadastrados.");
    core::WireCodeBox(TxTGrupo, LblDescGrupo, [this] { return amountGate(); });
    TxTGrupo.KeyPress = [this](int& key) {
        // Codes from 32 up are printable characters, and of these digits alone get through: a
        // letter A, 65, is dropped. Control keys lie below 32, so Backspace, 8, still works and
        // Enter, 13, reaches the test below.
        if (key >= 32 && (key < '0' || key > '9')) {
            key = 0;
            return;
        }
        if (key != ui::Key::Enter)
            return;
        key = 0;
        safely([this] { budgetEnter(); });
    };
    wireCodeLeave(TxTGrupo, LblDescGrupo, 4, "Grupo", [this] { return seekBudgetAccount(true); },
                  "Atenção!!! Esta conta não está cadastrada.");
    // No throughList is needed: budgetButton leaves the box alone until a code has been chosen and
    // puts the former one back if that code is not found.
    CmdGrupo.Click = [this] {
        if (amountGate())
            safely([this] { budgetButton(); });
    };
}

void FrmLancCCorrente::budgetEnter()
{
    // A code handed back by the list or the register is taken, sought and left.
    auto takeHandedBack = [this] {
        const std::string code = core::SelectedBudgetAccountCode;
        if (code.empty())
            return;
        // The code is looked up before the box is touched, so one that is not in PlanoConta leaves
        // the box as it is.
        const bool known = core::FindText("SELECT Codigo FROM PlanoConta WHERE Codigo = ?", {pad(code, 4)}).has_value();
        core::SelectedBudgetAccountCode.clear();
        if (!known)
            return;
        // Just the code is written here. The description and the type are left to the box's
        // LostFocus handler, which seeks the code as the focus moves on to the remark.
        TxTGrupo.setText(pad(code, 4));
        CmdLimpar.setEnabled(true);
        TxtObservacao.setFocus();
    };
    if (TxTGrupo.text().empty()) {
        core::SelectedBudgetAccountCode.clear();
        core::OpenWindow("PesquisaPlanoConta");
        takeHandedBack();
        return;
    }
    TxTGrupo.setText(pad(TxTGrupo.text(), 4));
    if (seekBudgetAccount(true) || holdsShownCode(TxTGrupo, "Grupo")) {
        CmdLimpar.setEnabled(true);
        TxtObservacao.setFocus();
        return;
    }
    core::ShowMessage(36, "Atenção!!! Esta conta não está cadastrada. Deseja cadastrar?");
    if (core::MessageAnswer != ui::mb::Yes) {
        // Not registered: the box gives back what it showed as entered.
        codePass(TxTGrupo).refused();
        return;
    }
    TxTGrupo.setText("");
    core::SelectedBudgetAccountCode.clear();
    core::OpenWindow("FrmPlanoConta");
    // A register closed without handing back a code changes nothing here, and the box stays empty.
    takeHandedBack();
}

void FrmLancCCorrente::budgetButton()
{
    core::SelectedBudgetAccountCode.clear();
    core::OpenWindow("PesquisaPlanoConta");
    const std::string code = pad(core::SelectedBudgetAccountCode, 4);
    if (code.empty()) {
        TxTGrupo.setFocus();
        return;
    }
    core::SelectedBudgetAccountCode.clear();
    // Kept because the code must be in the box before seekBudgetAccount can look for it; on a miss
    // the former code is put back and the focus returns.
    const std::string before = TxTGrupo.text();
    TxTGrupo.setText(code);
    if (!seekBudgetAccount(true)) {
        TxTGrupo.setText(before);
        TxTGrupo.setFocus();
        return;
    }
    CmdLimpar.setEnabled(true);
    TxtObservacao.setFocus();
}

// --- Document number and the display of a stored entry ------------------------------

void FrmLancCCorrente::clearEntryFields()
{
    // Clears the boxes that follow the document number and leaves account, history and document
    // alone, so the document's Change handler can call it without setting itself off again.
    TxtData.setText(EmptyDate);
    TxtValor.setText("");
    TxtEmpresa.setText("");
    LblDescEmpresa.setCaption("");
    TxTGrupo.setText("");
    LblDescGrupo.setCaption("");
    BudgetAccountType.clear();
    TxtObservacao.setText("");
    LblDescConciliado.setCaption("");
}

void FrmLancCCorrente::wireDocument()
{
    TxtDocumento.setHint("Digite aqui o número do documento ou Pressione <Enter> p/ consultar.");
    CmdDocumento.setHint("Abre uma janela de consulta de documentos cadastrados.");
    CmdGeraCodigo.setHint("Gera um codigo aleatório definido pelo sistema para o documento .");
    TxtDocumento.GotFocus = [this] {
        if (TxtHistorico.text().empty()) {
            TxtHistorico.setFocus();
            return;
        }
        core::PaintFocused(TxtDocumento);
    };
    // A number still being typed changes nothing; the entry's fields are cleared once the box is
    // empty. The date and the amount are enabled again because showStored locks them for some
    // entries.
    TxtDocumento.Change = [this] {
        if (!TxtDocumento.text().empty())
            return;
        clearEntryFields();
        TxtData.setEnabled(true);
        TxtValor.setEnabled(true);
    };
    TxtDocumento.KeyPress = [this](int& key) {
        dropLeadingSpace(TxtDocumento, key);
        if (key != ui::Key::Enter)
            return;
        key = 0;
        // An empty box opens the list, a stored number brings up its entry, and a number not
        // stored starts a new one.
        safely([this] {
            if (TxtDocumento.text().empty())
                documentLookup(true);
            else if (!showStored(ShownFrom::DocumentBox))
                enterNewEntryState();
        });
    };
    TxtDocumento.LostFocus = [this] {
        core::PaintNormal(TxtDocumento);
        safely([this] {
            // The order of the tests protects the clerk's work: when the entry named is already on
            // screen, showsNamedEntry answers first and nothing is read again over what was typed.
            if (!TxtDocumento.text().empty() && (showsNamedEntry() || showStored(ShownFrom::DocumentBox)))
                return;
            TxtData.setEnabled(true);
            TxtValor.setEnabled(true);
        });
    };
    CmdDocumento.Click = [this] {
        if (TxtHistorico.text().empty()) {
            TxtHistorico.setFocus();
            return;
        }
        safely([this] { throughList(TxtDocumento, [this] { documentLookup(false); }); });
    };
    // Unlike the button above, this one does not ask for a history first, because its list returns
    // the history together with the document.
    PesquisaDocGeral.Click = [this] {
        safely([this] { throughList(TxtDocumento, [this] { generalDocumentLookup(); }); });
    };
    CmdGeraCodigo.Click = [this] { generateNumber(); };
}

void FrmLancCCorrente::ChecaNumero()
{
    // Coming from Generation, showStored reads the table whatever is on screen, so the new number
    // is checked against the entries stored at that moment.
    if (!showStored(ShownFrom::Generation))
        enterNewEntryState();
}

void FrmLancCCorrente::readAndShow()
{
    // The whole row is kept as shown: an alteration or a deletion refuses it
    // once another workstation has changed any of it.
    shown_.read(core::AppDatabase,
                "SELECT * FROM LancContaCorrente WHERE Banco = ? AND Agencia = ? AND Conta = ? AND Historico = ? AND "
                "Documento = ?",
                namedEntry());
    // When no row matches, the key is dropped as well, so key and row are held together or not at
    // all. The boxes are left untouched; the caller decides what to show.
    if (shown_.empty()) {
        shownKey_.reset();
        return;
    }
    // The key is copied from the boxes at the moment of reading, so it still names this entry
    // after the clerk types over one of them.
    shownKey_ = EntryKey{TxtBanco.text(), TxtAgencia.text(), TxtConta.text(), TxtHistorico.text(), TxtDocumento.text()};
    // Every box shows this entry, empty where the entry is: nothing of an
    // entry shown before may stay behind to be stored with this one.
    auto field = [this](const char* name) -> const rt::Value& { return shown_.value(name); };
    auto date = [](const rt::Value& v) { return v.isNull() ? std::string() : rt::Format(v, "dd/mm/yyyy"); };
    // A null date must show as the blank mask, the form dateEnter recognises as empty, while the
    // date labels take an empty caption.
    TxtData.setText(field("Data").isNull() ? std::string(EmptyDate) : date(field("Data")));
    LblProcessamento.setCaption(date(field("Processamento")));
    TxtValor.setText(field("Valor").isNull() ? std::string() : rt::Format(field("Valor"), AmountFormat));
    TxtEmpresa.setText(core::ValueText(field("Empresa")));
    // The descriptions come from the entry's own columns, not from the registers, so they show
    // even when the company or budget account has since been deleted.
    LblDescEmpresa.setCaption(core::ValueText(field("DescEmpresa")));
    TxTGrupo.setText(core::ValueText(field("Grupo")));
    LblDescGrupo.setCaption(core::ValueText(field("DescGrupo")));
    BudgetAccountType = core::ValueText(field("TipoGrupo"));
    TxtObservacao.setText(core::ValueText(field("Observacao")));
    LblDataConciliado.setCaption(date(field("DataConciliacao")));
    // What the boxes say now is what an alteration leaves alone unless the
    // clerk changes it.
    for (const auto& [column, box] : {std::pair<const char*, const ui::TextBox*>{"Data", &TxtData},
                                      {"Valor", &TxtValor},
                                      {"Empresa", &TxtEmpresa},
                                      {"Grupo", &TxTGrupo},
                                      {"Observacao", &TxtObservacao}})
        shown_.keepText(column, box->text());
    LblDescConciliado.setCaption(core::ValueText(shown_.value("Conciliacao")));
}

db::Params FrmLancCCorrente::namedEntry() const
{
    // The order must follow the question marks in readAndShow's query: bank, branch, account,
    // history, document. showsNamedEntry compares this same list with the one last read.
    return {TxtBanco.text(), TxtAgencia.text(), TxtConta.text(), TxtHistorico.text(), TxtDocumento.text()};
}

bool FrmLancCCorrente::showsNamedEntry() const
{
    // True while the key boxes still hold what the row was read with; typing over any of them
    // makes it false until the entry is read again.
    return shownKey_ && shown_.readWith(namedEntry());
}

bool FrmLancCCorrente::showStored(ShownFrom from)
{
    // Enter on the entry on screen moves on and leaves its boxes as the
    // clerk left them.
    if (from != ShownFrom::DocumentBox || !showsNamedEntry())
        readAndShow();
    // False tells the caller that no such entry is stored; nothing has been enabled or hidden yet,
    // so it can go on to the new-entry state.
    if (shown_.empty())
        return false;
    const rt::Value& flag = shown_.value("Conciliacao");
    // Only an exact N leaves the entry open for changes. A null flag or any other value falls
    // through to the locked branch below, where reversing is offered.
    if (!flag.isNull() && flag.toText() == "N") {
        // Taken from the stored row and not from the amount box, which may already hold a figure
        // the clerk typed over it.
        ShownEntryValue = core::CurrencyOrZero(shown_.value("Valor"));
        // An entry with a value in Controle keeps its date and amount locked, while the other
        // boxes stay open.
        const rt::Value& controle = shown_.value("Controle");
        if (!controle.isNull() && !controle.toText().empty()) {
            TxtData.setEnabled(false);
            TxtValor.setEnabled(false);
        }
        // With the date locked the focus depends on where the display was asked from. Coming from
        // the document box or the general list it goes to the company; coming from the document
        // button, for instance, it goes straight to the budget account.
        if (TxtData.enabled())
            TxtData.setFocus();
        else if (from == ShownFrom::DocumentBox || from == ShownFrom::GeneralLookup)
            TxtEmpresa.setFocus();
        else
            TxTGrupo.setFocus();
        CmdGravar.setEnabled(false);
        CmdGravar.setVisible(false);
        CmdExtorna.setVisible(false);
        CmdConciliar.setVisible(true);
        setStateButtons(-1, 1, 1, 1);
        core::PaintNormal(TxtDocumento);
        return true;
    }
    DesabilitaCampos();
    CmdGravar.setEnabled(false);
    CmdGravar.setVisible(false);
    CmdConciliar.setVisible(false);
    CmdExtorna.setVisible(true);
    setStateButtons(-1, 0, 0, 1);
    // Comes after setVisible(true) above, since a hidden control cannot take the focus.
    CmdExtorna.setFocus();
    return true;
}

void FrmLancCCorrente::enterNewEntryState()
{
    // Dropped first so that nothing of an earlier entry counts as shown; from here holdsShownCode
    // is false and each code must be found in its register.
    shownKey_.reset();
    shown_.clear();
    CmdConciliar.setVisible(false);
    CmdExtorna.setVisible(false);
    CmdGravar.setVisible(true);
    setStateButtons(1, 0, 0, 1);
    // A new entry starts as unreconciled, with the same letter showStored tests for.
    LblDescConciliado.setCaption("N");
    TxtData.setEnabled(true);
    TxtValor.setEnabled(true);
    // The cash book's transfer, placed once.
    if (handOff_) {
        // An empty date is skipped so that the box keeps the date or mask it has; amount and
        // remark are written even when empty.
        if (!handOff_->date.empty())
            TxtData.setText(handOff_->date);
        TxtValor.setText(handOff_->amount);
        TxtObservacao.setText(handOff_->remark);
        handOff_.reset();
    }
    TxtData.setFocus();
}

void FrmLancCCorrente::documentLookup(bool fromBox)
{
    if (fromBox && core::AppDatabase.scalar("SELECT COUNT(*) FROM LancContaCorrente").toInt() == 0) {
        core::Beep();
        core::ShowMessage(64, "Não há nenhum documento cadastrado para este histórico.");
        TxtHistorico.setText("");
        LblDescHistorico.setCaption("");
        TxtHistorico.setFocus();
        paintFocused(TxtHistorico);
        return;
    }
    // From its button, the entry shown chosen again is no change: the
    // screen keeps what the clerk typed over it, and nothing chosen gives
    // back what the list's opening emptied. From the box the clerk emptied
    // (which emptied the entry's fields), any entry chosen is shown whole.
    const Screen before = screen();
    // The same globals carry values into the list window: they tell it which account is in the
    // boxes. They are cleared again once the list has closed, so that they are not taken for a
    // choice.
    core::SelectedBankCode = TxtBanco.text();
    core::SelectedBranchNumber = rt::Trim(TxtAgencia.text());
    core::SelectedAccountNumber = rt::Trim(TxtConta.text());
    // The last value is the document already on screen, by which choosing it again is recognised.
    // It is worked out before the list empties the box, and showsStoredKey is tested first because
    // shownKey_ may hold nothing. From the box it stays empty, so any choice counts as another
    // entry.
    core::ListedStep step{[] { core::OpenWindow("PesquisaDocumento"); }, &core::SelectedFinanceDocument,
                          !fromBox && showsStoredKey() ? shownKey_->document : ""};
    step.empty = [this, fromBox] {
        if (!fromBox)
            TxtDocumento.setText("");
        clearEntryFields();
    };
    // `before` is captured by reference, which holds because ChooseFromList is done with the step
    // before this method returns.
    step.giveBack = [this, &before, fromBox] {
        if (!fromBox)
            giveBack(before);
    };
    // The number goes into the box first, since showStored finds the entry by what the key boxes
    // hold.
    step.take = [this, fromBox](const std::string& chosen) {
        TxtDocumento.setText(rt::Trim(chosen));
        showStored(fromBox ? ShownFrom::DocumentBox : ShownFrom::DocumentLookup);
    };
    const core::Listed listed = core::ChooseFromList(step);
    core::SelectedBankCode.clear();
    core::SelectedBranchNumber.clear();
    core::SelectedAccountNumber.clear();
    if (listed == core::Listed::Another)
        return;
    if (listed == core::Listed::Shown) {
        // Passing DocumentBox keeps the entry from being read again, so the clerk's changes stay
        // while the buttons and the focus are set for it.
        showStored(ShownFrom::DocumentBox);
        return;
    }
    TxtDocumento.setFocus();
    paintFocused(TxtDocumento);
}

void FrmLancCCorrente::generalDocumentLookup()
{
    // The entry shown chosen again (its history and document) is no change:
    // the screen keeps what the clerk typed over it; nothing chosen gives
    // back what the list's opening emptied.
    const Screen before = screen();
    // Copied before the list opens, because emptying the document box makes the boxes stop
    // matching the entry shown.
    const std::optional<EntryKey> key = showsStoredKey() ? shownKey_ : std::nullopt;
    core::SelectedHistoryCode.clear();
    core::SelectedBankCode = TxtBanco.text();
    core::SelectedBranchNumber = rt::Trim(TxtAgencia.text());
    core::SelectedAccountNumber = rt::Trim(TxtConta.text());
    core::ListedStep step{[] { core::OpenWindow("PesquisaDocumentoGeral"); }, &core::SelectedFinanceDocument};
    step.empty = [this] {
        LblDescHistorico.setCaption("");
        TxtDocumento.setText("");
        TxtData.setText(EmptyDate);
        TxtValor.setText("");
        TxTGrupo.setText("");
        LblDescGrupo.setCaption("");
        TxtObservacao.setText("");
        LblDescConciliado.setCaption("");
    };
    step.giveBack = [this, &before] { giveBack(before); };
    // Both parts are compared because one document number can occur under several histories: 15
    // under history 001 is a different entry from 15 under 002.
    step.isShown = [&key](const std::string& chosen) {
        return key && core::SelectedHistoryCode == key->history && core::SameListedKey(chosen, key->document);
    };
    // History and document must both be in their boxes before showStored runs, as the list may
    // return an entry of another history than the one on screen.
    step.take = [this](const std::string& chosen) {
        TxtHistorico.setText(core::SelectedHistoryCode);
        if (!TxtHistorico.text().empty() && seekHistory()) {
            CmdLimpar.setEnabled(true);
            TxtDocumento.setFocus();
        }
        TxtDocumento.setText(rt::Trim(chosen));
        showStored(ShownFrom::GeneralLookup);
    };
    const core::Listed listed = core::ChooseFromList(step);
    core::SelectedBankCode.clear();
    core::SelectedBranchNumber.clear();
    core::SelectedAccountNumber.clear();
    if (listed == core::Listed::Shown)
        showStored(ShownFrom::DocumentBox);
    else if (listed == core::Listed::Nothing)
        TxtDocumento.setFocus();
}

void FrmLancCCorrente::generateNumber()
{
    if (TxtHistorico.text().empty()) {
        TxtHistorico.setFocus();
        return;
    }
    // A number is drawn only into an empty box, so that one typed by the clerk, or that of an
    // entry shown, is not overwritten.
    if (!TxtDocumento.text().empty()) {
        core::Beep();
        core::ShowMessage(64, "Atenção!!! Para você usar a opção de geração de codigo automático o campo referente ao "
                              "nº do documento deve estar vazio.");
        TxtDocumento.setFocus();
        return;
    }
    std::optional<std::string> number;
    // The draw alone is guarded here: if it fails the error is reported and the box stays empty.
    // No error but no number either means that none are left, which has its own message below.
    try {
        number = DrawBankDocumentNumber(core::AppDatabase);
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        return;
    }
    if (!number) {
        core::Beep();
        core::ShowMessage(16, NoMoreDocumentNumbersText);
        return;
    }
    // Written before the check, because ChecaNumero looks for the entry under the number in the
    // box.
    TxtDocumento.setText(*number);
    // The number is drawn for good: a check that cannot read is no failure of the draw.
    core::ShowAfterStoredWrite([this] { ChecaNumero(); });
}

// --- Date, amount and remark -----------------------------------------------------

// The entry's date, left by any way: completed by the shop's one rule, or
// refused in words with what was typed kept.
bool FrmLancCCorrente::leaveDate()
{
    if (core::LeaveDateBox(TxtData, {core::DateSpan::ShopDays,
                                     "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>"}))
        return true;
    // The box is painted as the active one to mark the refused date, but the focus is not moved;
    // the false result is what keeps dateEnter from going on to the amount.
    paintFocused(TxtData);
    return false;
}

// Enter in an empty date box takes today.
void FrmLancCCorrente::dateEnter()
{
    if (TxtData.text() == EmptyDate) {
        TxtData.setText(rt::Format(rt::Value(rt::today()), "dd/mm/yyyy"));
        TxtValor.setFocus();
        return;
    }
    // With no document number a typed date is not judged yet, and the focus stays where it is.
    if (TxtDocumento.text().empty())
        return;
    // Moving the focus also runs the box's LostFocus, which calls leaveDate once more, so the
    // check must accept a date it has already completed.
    if (leaveDate())
        TxtValor.setFocus();
}

void FrmLancCCorrente::wireDateValueRemark()
{
    TxtValor.setHint("Digite aqui o valor do documento.");
    TxtObservacao.setHint("Digite aqui quaisquer informações sobre o lançamento.");
    CmdCalendario1.setHint("Abre um calendário p/ seleção ou visualização de datas.");

    TxtData.GotFocus = [this] {
        if (!documentGate())
            return;
        paintFocused(TxtData);
        // The caret goes to the first position with nothing selected, so typing fills the mask
        // from the day onwards.
        TxtData.setSelStart(0);
        TxtData.setSelLength(0);
    };
    TxtData.LostFocus = [this] {
        core::PaintNormal(TxtData);
        // A box the document gate passed through holds nothing typed.
        if (!TxtDocumento.text().empty())
            leaveDate();
    };
    // The window's key preview has opened the calendar for an unshifted F2.
    TxtData.KeyDown = [this](int& keyCode, int) {
        if (keyCode != ui::Key::F2 || core::SelectedCalendarDate.empty())
            return;
        TxtData.setText(core::SelectedCalendarDate);
        core::SelectedCalendarDate.clear();
    };
    TxtData.KeyPress = [this](int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        dateEnter();
    };
    CmdCalendario1.Click = [this] {
        // The button may be pressed while the date is locked for the entry shown, so the box's own
        // state is tested before a new date can be put in.
        if (!documentGate() || !TxtData.enabled())
            return;
        // Cleared before the calendar opens, so an empty value afterwards means it was closed
        // without a choice and the date stays as it was.
        core::SelectedCalendarDate.clear();
        core::OpenWindow("FrmCalen");
        if (core::SelectedCalendarDate.empty())
            return;
        TxtData.setText(core::SelectedCalendarDate);
        TxtValor.setFocus();
    };

    WireAmountBox(TxtValor, TxtHistorico, TxtEmpresa, core::PaintNormal);

    TxtObservacao.GotFocus = [this] {
        if (documentGate())
            core::PaintFocused(TxtObservacao);
    };
    TxtObservacao.LostFocus = [this] { core::PaintNormal(TxtObservacao); };
    TxtObservacao.Change = [this] { core::ProperCaseAtEnd(TxtObservacao); };
    TxtObservacao.KeyPress = [this](int& key) {
        dropLeadingSpace(TxtObservacao, key);
        if (key != ui::Key::Enter)
            return;
        key = 0;
        // Enter goes to the command the present state offers: save for a new entry, reconcile for
        // an unreconciled one. Both tests are needed because a button may be visible yet disabled;
        // if neither qualifies the focus stays in the remark.
        if (CmdGravar.visible() && CmdGravar.enabled())
            CmdGravar.setFocus();
        else if (CmdConciliar.visible() && CmdConciliar.enabled())
            CmdConciliar.setFocus();
    };
}

}  // namespace finance
