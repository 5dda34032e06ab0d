// The bank-entry window: layout, opening, the screen procedures and the
// operations (save, alter, delete, reconcile, reverse). The fields are wired
// in FrmLancCCorrenteFields.cpp.
#include "finance/FrmLancCCorrente.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "finance/BankBalance.h"
#include "finance/Payables.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace finance {

// The slot through which another part of the program passes an entry to this window: it is filled
// before the window opens, and Load copies it and empties it, so one filling serves one opening.
std::optional<BankEntryHandOff> PendingBankEntry;

namespace {

// Registration runs as a side effect of initialising this constant, when the program's static
// objects are built. Callers can then open the window by its name, and it opens modally, so they
// wait until it closes.
const bool registered =
    core::RegisterWindow("FrmLancCCorrente", [] { ui::form<FrmLancCCorrente>().show(ui::Modal); });

// The text of the date box when nothing is typed, made of the mask's slashes and the prompt
// character. checkFields compares against it to detect a missing date, so it must change together
// with the mask and prompt set in layout.
constexpr const char* EmptyDate = "__/__/____";
constexpr const char* NotFoundToAlter =
    "Atenção!!!. Você não deve modificar o campo de nº do documento. Exclua o documento errado e cadastre outro "
    "com o nº correto.";
constexpr const char* HistoryGone = "Atenção!!! Este histórico não está cadastrado.";
constexpr const char* AlreadyReconciled = "Atenção!!! Este lançamento já foi conciliado.";
constexpr const char* NotReconciled = "Atenção!!! Este lançamento não está conciliado.";

// A refusal found inside an operation's transaction: rolled back, then said.
struct Refusal {
    // Passed to ShowMessage with the text, so the place that throws decides how the message looks
    // and the catch blocks treat all refusals alike.
    int style;
    std::string message;
};

}  // namespace

// Wraps the button handlers so that a database error raised outside an operation's own try block
// is reported and does not escape the event. It does not catch Refusal, so helpers that throw one
// must be called inside a try block that handles it.
void FrmLancCCorrente::safely(const std::function<void()>& f)
{
    try {
        f();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
}

FrmLancCCorrente::FrmLancCCorrente() : ui::Form("FrmLancCCorrente")
{
    layout();
    // With key preview on, the form sees a key before the focused box does, which lets the KeyDown
    // handler below serve Escape and the shortcuts from any field.
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela para lançamento em conta corrente.");

    Load = [this] {
        // The hand-off is taken and the shared slot emptied before anything that can fail. An
        // opening that ends in unload therefore leaves nothing behind for the next one to pick up
        // by mistake.
        handOff_ = PendingBankEntry;
        PendingBankEntry.reset();
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            // The return after unload matters: without it the rest of Load would go on to open
            // tables and set captions on a window that is already closing.
            unload();
            return;
        }
        // All four command buttons start disabled; there is no entry yet to save, alter, delete or
        // clear.
        setStateButtons(0, 0, 0, 0);
        // The eight tables are opened as one action, so a retry runs the whole list again from
        // Banco. A false result means the opening was given up, and the window closes.
        const bool opened = core::OpenTablesWithRetry([] {
            for (const char* table : {"Banco", "Agencia", "ContaCorrente", "Historico", "Empresa", "PlanoConta",
                                      "GeraCodigo", "LancContaCorrente"})
                core::AppDatabase.openTable(table);
        });
        if (!opened) {
            unload();
            return;
        }
        LblProcessamento.setCaption(rt::Format(rt::Value(rt::today()), "dd/mm/yyyy"));
        // Centring is skipped for a maximised or minimised window, where a position makes no
        // sense.
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen(200);
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        // The shared shortcut handler runs first, so the Escape test sees the key code as that
        // handler leaves it.
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    // The yes or no question goes through this hidden button: ask stores the text in
    // core::MessageText and presses it, this handler sets the style and shows the message, and the
    // caller reads core::MessageAnswer. These are program-wide globals, so the answer must be read
    // before another message is shown.
    CmdPergunta.Click = [] {
        core::MessageStyle = 36;
        core::Beep();
        core::ShowMessage();
    };

    wireAccount();
    wireHistory();
    wireCompany();
    wireBudgetAccount();
    wireDocument();
    wireDateValueRemark();
    wireButtons();
}

void FrmLancCCorrente::layout()
{
    setCaption("Lançamentos em Conta Corrente");
    setClientSize(8535, 7380);
    Frame1.setCaption("Dados");
    Frame1.move(120, 60, 8295, 6300);

    // The left-hand captions that share one column and one size. Labels missing from this table
    // sit elsewhere or need another width and are placed one by one further down.
    const struct {
        ui::Label* label;
        const char* caption;
        int top;
    } captions[] = {{&Label1, "Banco", 300},         {&Label2, "Agência", 720},  {&Label3, "Conta", 1140},
                    {&Label4, "Histórico", 1560},    {&Label5, "Documento", 1980}, {&Label6, "Data Vencimento", 2400},
                    {&Label8, "Valor", 2820},        {&Label9, "Empresa", 3240}, {&Label10, "Conta", 3660},
                    {&Label11, "Observação", 4080}};
    for (const auto& c : captions) {
        c.label->setCaption(c.caption);
        c.label->move(120, c.top, 1455, 255);
    }
    // Both values are relative to Frame1. The right edge of 8115 is also where the remark box
    // ends, since 1680 + 6435 = 8115, so a change to one needs the other adjusted.
    const int box = 1680, descriptionRight = 8115;
    // A code box, its buttons side by side and its description reaching to
    // the frame's right edge.
    auto codeRow = [&](ui::TextBox& code, int top, int width, int maxLength,
                       std::initializer_list<ui::Button3D*> buttons, ui::Label* description) {
        code.move(box, top, width, 315);
        code.setMaxLength(maxLength);
        // For the bank row the button starts at 1680 + 615 + 45 = 2340. After it left is 2760, so
        // the description starts at 2820 and is 8115 - 2820 = 5295 wide.
        int left = box + width + 45;
        for (ui::Button3D* button : buttons) {
            button->move(left, top - 15, 375, 345);
            // A step of 420 is the button's width of 375 plus a gap of 45, the same gap as between
            // the box and its first button.
            left += 420;
        }
        // The document row passes no description label, so the pointer may be null here.
        if (description)
            description->move(left + 60, top + 30, descriptionRight - (left + 60), 255);
    };
    codeRow(TxtBanco, 270, 615, 3, {&CmdPesquisa3}, &LblDescBanco);
    codeRow(TxtAgencia, 690, 1215, 10, {&CmdPesquisa4}, &LblDescAgencia);
    codeRow(TxtConta, 1110, 1815, 15, {&CmdPesquisa5, &CmdPesquisaContaC}, &LblDescConta);
    codeRow(TxtHistorico, 1530, 615, 3, {&CmdHistorico}, &LblDescHistorico);
    codeRow(TxtDocumento, 1950, 1215, 10, {&CmdDocumento, &PesquisaDocGeral, &CmdGeraCodigo}, nullptr);
    TxtDocumento.setAlignment(ui::Alignment::Right);
    // This label lies around the date box with a margin of 30 on each side: 1650 to 2925 across,
    // against 1680 to 2895 for the box. It has no caption and carries the hint for the due date.
    Label12.move(box - 30, 2340, 1275, 375);
    TxtData.move(box, 2370, 1215, 315);
    // The mask must be set along with the prompt character before the empty date is written,
    // because EmptyDate is spelled with exactly these slashes and underscores.
    TxtData.setMask("##/##/####");
    TxtData.setPromptChar(U'_');
    TxtData.setText(EmptyDate);
    // Placed by hand to match codeRow: 1680 + 1215 + 45 = 2940 across, and 15 above the top of the
    // date box.
    CmdCalendario1.move(2940, 2355, 375, 345);
    Label7.setCaption("Processamento");
    Label7.move(4440, 2400, 1335, 255);
    LblProcessamento.move(5880, 2400, 1215, 255);
    TxtValor.move(box, 2790, 1575, 315);
    TxtValor.setMaxLength(10);
    TxtValor.setAlignment(ui::Alignment::Right);
    codeRow(TxtEmpresa, 3210, 615, 3, {&CmdEmpresa}, &LblDescEmpresa);
    codeRow(TxTGrupo, 3630, 735, 4, {&CmdGrupo}, &LblDescGrupo);
    TxtObservacao.move(box, 4050, 6435, 315);
    Label15.setCaption("Conciliado");
    Label15.move(120, 4560, 1455, 255);
    LblDescConciliado.move(box, 4560, 375, 255);
    Label14.setCaption("Data");
    Label14.move(2340, 4560, 615, 255);
    LblDataConciliado.move(2940, 4560, 1215, 255);
    Label13.setCaption("Saldo Atual");
    Label13.move(120, 5040, 1455, 255);
    LblSaldoAtual.move(box, 5040, 1815, 255);
    Label16.setCaption("Saldo Bancário Atual");
    Label16.move(3780, 5040, 1815, 255);
    LblSaldoCAtual.move(5640, 5040, 1815, 255);
    for (ui::Label* l : {&LblProcessamento, &LblDescConciliado, &LblDataConciliado, &LblSaldoAtual, &LblSaldoCAtual})
        l->setBorderStyle(1);

    // Save, reconcile and reverse share one place; one at a time is visible.
    const struct {
        // The three buttons at 2880 overlap on purpose. Whatever code shows one of them has to
        // hide the other two; LimpaCampos returns the place to CmdGravar.
        ui::Button3D* button;
        const char* caption;
        int left;
    } buttons[] = {{&CmdGravar, "&Gravar", 2880},  {&CmdConciliar, "Conciliar", 2880}, {&CmdExtorna, "Extornar", 2880},
                   {&CmdAlterar, "&Alterar", 3930}, {&CmdExcluir, "&Excluir", 4980}, {&CmdLimpar, "&Limpar", 6030},
                   {&CmdFechar, "&Fechar", 7080}};
    for (const auto& b : buttons) {
        b.button->setCaption(b.caption);
        b.button->move(b.left, 6480, 975, 375);
    }
    CmdConciliar.setVisible(false);
    CmdExtorna.setVisible(false);
    Mensagem.move(0, 7020, 8535, 300);
    Mensagem.setBorderStyle(1);
    // The question routine's button is never shown.
    CmdPergunta.move(-2000, -2000, 375, 345);
    CmdPergunta.setVisible(false);

    // The list gives the order in which Tab visits the controls, and the counter numbers it
    // without gaps. Inserting a control in the list renumbers those after it.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtBanco, &CmdPesquisa3, &TxtAgencia, &CmdPesquisa4, &TxtConta, &CmdPesquisa5, &CmdPesquisaContaC,
             &TxtHistorico, &CmdHistorico, &TxtDocumento, &CmdDocumento, &PesquisaDocGeral, &CmdGeraCodigo, &TxtData,
             &CmdCalendario1, &TxtValor, &TxtEmpresa, &CmdEmpresa, &TxTGrupo, &CmdGrupo, &TxtObservacao, &CmdGravar,
             &CmdConciliar, &CmdExtorna, &CmdAlterar, &CmdExcluir, &CmdLimpar, &CmdFechar})
        c->setTabIndex(tab++);

    CmdGravar.setHint("Grava o registro contido nos campos.");
    CmdAlterar.setHint("Grava a alteração feita no registro.");
    CmdExcluir.setHint("Exclui o registro contido nos campos.");
    CmdLimpar.setHint("Limpa os campos da tela.");
    CmdFechar.setHint("Fecha a janela atual.");
    LblDataConciliado.setHint("Informa a data em que o lançamento foi registrado no banco.");
    LblDescConciliado.setHint("Informa se o lançamento já foi registrado pelo banco.");
    LblProcessamento.setHint("Informa a data em que foi processado o lançamento.");
    LblSaldoAtual.setHint("Informa o saldo atual da empresa se todos os lançamentos forem conciliados.");
    LblSaldoCAtual.setHint("Informa o saldo atual da conta corrente no banco.");
    Label13.setHint("Informa o saldo atual da empresa se todos os lançamentos forem conciliados.");
    Label14.setHint("Informa a data em que o lançamento foi registrado no banco.");
    Label15.setHint("Informa se o lançamento já foi registrado pelo banco.");
    Label12.setHint("Digite aqui a data de vencimento.");
}

void FrmLancCCorrente::wireButtons()
{
    CmdGravar.Click = [this] { safely([this] { save(); }); };
    CmdAlterar.Click = [this] { safely([this] { alter(); }); };
    CmdExcluir.Click = [this] { safely([this] { remove(); }); };
    CmdConciliar.Click = [this] { safely([this] { reconcile(); }); };
    CmdExtorna.Click = [this] { safely([this] { reverse(); }); };
    // Clearing happens in two stages, decided in LimpaCampos: with a history code on screen the
    // account stays for the next entry, and a further press clears the account as well.
    CmdLimpar.Click = [this] {
        CmdGravar.setEnabled(false);
        CmdAlterar.setEnabled(false);
        CmdExcluir.setEnabled(false);
        // The bank box is tested before LimpaCampos runs, because that call may empty it.
        CmdLimpar.setEnabled(!TxtBanco.text().empty());
        LimpaCampos();
    };
    // Closing hangs on the release of the mouse button. A press of the button from the keyboard
    // raises Click alone, which merely shows the advice to use the mouse or Escape.
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
}

// --- Screen procedures -----------------------------------------------------

void FrmLancCCorrente::setStateButtons(int gravar, int alterar, int excluir, int limpar)
{
    // Each argument is read as 1 to enable and 0 to disable, while a negative value leaves that
    // button as it is. A call with (1, 0, -1, -1) enables save, disables alter and does not touch
    // delete or clear.
    const std::pair<ui::Button3D*, int> states[] = {
        {&CmdGravar, gravar}, {&CmdAlterar, alterar}, {&CmdExcluir, excluir}, {&CmdLimpar, limpar}};
    for (auto [button, state] : states)
        if (state >= 0)
            button->setEnabled(state == 1);
}

void FrmLancCCorrente::HabilitaCampos()
{
    // The same controls as in DesabilitaCampos; a control added to one list must go into the
    // other, or it would stay locked after a clear. The bank, branch and account boxes are left
    // out, so locking an entry does not lock the choice of account.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtHistorico, &TxtDocumento, &TxtData, &TxtValor, &TxtEmpresa, &TxTGrupo, &TxtObservacao, &CmdHistorico,
             &CmdDocumento, &CmdGrupo, &CmdEmpresa, &CmdGeraCodigo, &CmdCalendario1})
        c->setEnabled(true);
}

void FrmLancCCorrente::DesabilitaCampos()
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtHistorico, &TxtDocumento, &TxtData, &TxtValor, &TxtEmpresa, &TxTGrupo, &TxtObservacao, &CmdHistorico,
             &CmdDocumento, &CmdGrupo, &CmdEmpresa, &CmdGeraCodigo, &CmdCalendario1})
        c->setEnabled(false);
}

// Returns the window to the state for a new entry. Every operation ends here, directly or through
// clearAfterOperation or the clear button, unless it leaves the entry on screen for another try.
void FrmLancCCorrente::LimpaCampos()
{
    // Must be read before the history box is emptied below. A filled history code means an entry
    // was being worked on, so the account and its balances are kept; an empty one means the clerk
    // wants to start again from the bank.
    const bool sameAccount = !TxtHistorico.text().empty();
    HabilitaCampos();
    CmdConciliar.setVisible(false);
    CmdExtorna.setVisible(false);
    CmdGravar.setVisible(true);
    TxtHistorico.setText("");
    LblDescHistorico.setCaption("");
    TxtDocumento.setText("");
    TxTGrupo.setText("");
    LblDescGrupo.setCaption("");
    TxtEmpresa.setText("");
    LblDescEmpresa.setCaption("");
    TxtValor.setText("");
    TxtObservacao.setText("");
    LblDescConciliado.setCaption("");
    LblDataConciliado.setCaption("");
    TxtData.setText(EmptyDate);
    BudgetAccountType.clear();
    TxtData.setEnabled(true);
    TxtValor.setEnabled(true);
    ShownEntryValue = rt::Currency{};
    // The key and the snapshot of the shown entry are dropped together. From here on
    // showsStoredKey is false, so alter, delete and reconcile refuse to act until another entry
    // has been displayed.
    shownKey_.reset();
    shown_.clear();
    // The balance labels are blanked only in the other branch. That is why an operation can write
    // the new balances first and clear the fields afterwards without losing them.
    if (sameAccount) {
        TxtHistorico.setFocus();
        CmdLimpar.setEnabled(true);
    } else {
        TxtBanco.setText("");
        LblDescBanco.setCaption("");
        TxtAgencia.setText("");
        LblDescAgencia.setCaption("");
        TxtConta.setText("");
        LblDescConta.setCaption("");
        LblSaldoAtual.setCaption("");
        LblSaldoCAtual.setCaption("");
        TxtBanco.setFocus();
    }
    // Removes the white on dark blue marking that checkFields and the refusals put on a box. The
    // cast gives all list items one pointer type, which the braced list needs because the date box
    // is of a derived class.
    for (ui::TextBox* b : {&TxtBanco, &TxtAgencia, &TxtConta, &TxtHistorico, &TxtDocumento, static_cast<ui::TextBox*>(&TxtData),
                           &TxtEmpresa, &TxTGrupo, &TxtValor, &TxtObservacao})
        core::PaintNormal(*b);
}

void FrmLancCCorrente::clearAfterOperation()
{
    // The clear button is switched off before LimpaCampos, which switches it on again when it
    // keeps the account. In the opposite order the button would end up disabled with an account
    // still on screen.
    CmdExcluir.setEnabled(false);
    CmdAlterar.setEnabled(false);
    CmdLimpar.setEnabled(false);
    LimpaCampos();
}

void FrmLancCCorrente::ask(const std::string& question)
{
    // The text must be stored before the press, since the handler of CmdPergunta shows whatever
    // core::MessageText holds at that moment.
    core::MessageText = question;
    CmdPergunta.press();
}

void FrmLancCCorrente::showBalance(ui::Label& label, rt::Currency amount)
{
    // Zero is not below zero, so a balance of exactly nothing is shown in dark blue; red is kept
    // for an overdrawn one.
    label.setForeColor(amount < rt::Currency{} ? ui::colors::Red : ui::colors::DarkBlue);
    label.setCaption(rt::Format(rt::Value(amount), "##,###,##0.00"));
}

// --- Operations --------------------------------------------------------------

bool FrmLancCCorrente::checkFields()
{
    // The order follows the screen from top to bottom, and the check stops at the first empty
    // field, so the clerk gets one message at a time.
    const std::pair<ui::TextBox*, const char*> checks[] = {
        {&TxtBanco, "O campo referente ao banco não deve ficar vazio."},
        {&TxtAgencia, "O campo referente a agência não deve ficar vazio."},
        {&TxtConta, "O campo referente a conta corrente não deve ficar vazio."},
        {&TxtHistorico, "O campo referente ao histórico do lançamento não deve ficar vazio."},
        {&TxtDocumento, "O campo referente ao número do documento não deve ficar vazio."},
        {&TxtData, "O campo referente a data não deve ficar vazio."},
        {&TxtValor, "O campo referente ao valor não pode ser zerado."},
        {&TxtEmpresa, "O campo referente a empresa não deve ficar vazio."},
        {&TxTGrupo, "O campo referente à conta não deve ficar vazio."}};
    for (auto [box, message] : checks) {
        // Two boxes need their own idea of empty: the date box still holds its mask when nothing
        // was typed, and the value box counts as empty when it is blank or shows 0,00.
        const bool empty = box == &TxtData    ? TxtData.text() == EmptyDate
                           : box == &TxtValor ? TxtValor.text().empty() || TxtValor.text() == "0,00"
                                              : box->text().empty();
        if (!empty)
            continue;
        core::Beep();
        core::ShowMessage(64, message);
        // A locked box cannot take the focus, so it is only coloured. LimpaCampos paints it back
        // to normal.
        if (box->enabled())
            box->setFocus();
        box->setForeColor(ui::colors::White);
        box->setBackColor(ui::colors::DarkBlue);
        return false;
    }
    // A date or amount the boxes would not let stand is refused here too.
    if (!leaveDate())
        return false;
    return true;
}

namespace {

// The type of a history code, or the refusal when it is no longer registered
// as a credit or a debit.
std::string historyType(const std::string& code)
{
    // Read from the table during the operation rather than kept from the display, because the type
    // decides how the balance moves. The refusal covers a deleted history as well as one whose
    // type is neither C nor D.
    const std::string t =
        core::ValueText(core::AppDatabase.scalar("SELECT Tipo FROM Historico WHERE Codigo = ?", {code}));
    if (t != "C" && t != "D")
        throw Refusal{16, HistoryGone};
    return t;
}

// Another workstation may have deleted the account since it was chosen; an
// entry on it would move no balance.
void requireAccount(const BankAccountKey& account)
{
    // ReadBankBalances gives an empty result when there is no such account; the balances
    // themselves are not used here.
    if (!ReadBankBalances(core::AppDatabase, account))
        throw Refusal{16, AccountNotRegisteredText};
}

// The parts of a stored entry that decide what an operation may do: the amount that was posted to
// the balance, the mark of another screen in controle (blank for entries made here) and the
// reconciliation flag, written as N or S.
struct StoredEntry {
    rt::Currency amount;
    std::string controle;
    std::string conciliacao;
};

// Finds an entry by its full key of five columns and returns nothing when there is no such row.
// The operations call it inside their transaction, so the decisions rest on the stored row and not
// on what the screen shows.
std::optional<StoredEntry> readEntry(const std::string& bank, const std::string& branch, const std::string& account,
                                     const std::string& history, const std::string& document)
{
    db::Recordset row = core::AppDatabase.openQuery(
        "SELECT Valor, Controle, Conciliacao FROM LancContaCorrente "
        "WHERE Banco = ? AND Agencia = ? AND Conta = ? AND Historico = ? AND Documento = ?",
        {bank, branch, account, history, document});
    if (row.eof())
        return std::nullopt;
    // A null amount is read as zero, so callers can do arithmetic on it without a test.
    return StoredEntry{core::CurrencyOrZero(row.field("Valor")), core::FieldText(row, "Controle"),
                       core::FieldText(row, "Conciliacao")};
}

}  // namespace

// Stores a new entry and posts its amount to the account in one transaction. A refusal or an
// abandoned error returns with the fields as typed; success clears them for the next entry on the
// same account.
void FrmLancCCorrente::save()
{
    if (!core::OperationAllowed(core::InsertPermission)) {
        LimpaCampos();
        return;
    }
    if (!checkFields())
        return;
    // The code is padded in the box itself, because the duplicate check, the type lookup and the
    // insert all read it from there.
    TxtHistorico.setText(rt::PadCode(rt::Value(TxtHistorico.text()), 3));
    const BankAccountKey account{TxtBanco.text(), TxtAgencia.text(), TxtConta.text()};
    // One pass is one complete attempt with its own transaction. A retry repeats the duplicate,
    // history and account checks too, since any of them may have changed while the question was on
    // screen.
    for (;;) {
        std::optional<BankBalances> after;
        try {
            const rt::Value amount = core::TextToCurrencyOr(TxtValor.text(), rt::Value());
            db::Transaction t(core::AppDatabase);
            // The key was free when it was sought; another workstation may
            // have stored an entry under it since.
            if (readEntry(rt::PadCode(rt::Value(TxtBanco.text()), 3), TxtAgencia.text(), TxtConta.text(),
                          TxtHistorico.text(), TxtDocumento.text()))
                throw Refusal{16, BankDocumentUsedText};
            const std::string type = historyType(TxtHistorico.text());
            requireAccount(account);
            // The type of the budget account is looked up afresh; the value remembered in
            // BudgetAccountType serves when the lookup gives null.
            const rt::Value budgetType =
                core::AppDatabase.scalar("SELECT Tipo FROM PlanoConta WHERE Codigo = ?", {TxTGrupo.text()});
            // The values are matched by position, so a new column needs its place in the column
            // list, the marks and the parameters alike. A new entry starts unreconciled and with a
            // blank Controle, which is how alter and remove recognise it as belonging to this
            // screen.
            core::AppDatabase.execute(
                "INSERT INTO LancContaCorrente (Banco, DescBanco, Agencia, DescAgencia, Conta, DescConta, Historico, "
                "DescHistorico, Documento, Data, Processamento, Valor, Empresa, DescEmpresa, Grupo, DescGrupo, "
                "TipoGrupo, Observacao, Conciliacao, DataConciliacao, Controle) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', NULL, '')",
                {rt::PadCode(rt::Value(TxtBanco.text()), 3), LblDescBanco.caption(), TxtAgencia.text(),
                 LblDescAgencia.caption(), TxtConta.text(), LblDescConta.caption(), TxtHistorico.text(),
                 LblDescHistorico.caption(), TxtDocumento.text(), core::TextToDateOrNull(TxtData.text()),
                 rt::Value(rt::DateTime(rt::today())), amount, TxtEmpresa.text(), LblDescEmpresa.caption(),
                 TxTGrupo.text(), LblDescGrupo.caption(),
                 budgetType.isNull() ? rt::Value(BudgetAccountType) : rt::Value(budgetType.toText()),
                 TxtObservacao.text()});
            // Done in the same transaction as the insert, so there is no entry without its effect
            // on the balance and no change of balance without its entry.
            after = MoveBankBalance(core::AppDatabase, account, BankMove::Post, type, amount.toCurrency());
            t.commit();
        } catch (const Refusal& r) {
            core::Beep();
            core::ShowMessage(r.style, r.message);
            return;
        } catch (const db::Error& error) {
            if (core::AskToRetrySave(error, "Deseja tentar a gravação novamento?"))
                continue;
            // Given up, or refused by the shop's day: nothing was stored and
            // the entry stays on screen.
            return;
        }
        if (after) {
            showBalance(LblSaldoAtual, after->book);
            showBalance(LblSaldoCAtual, after->reconciled);
        }
        // Goes through the clear button rather than LimpaCampos so that save, alter and delete are
        // switched off as well. The history box is still filled here, so the account and the
        // balances just written remain.
        CmdLimpar.press();
        return;
    }
}

bool FrmLancCCorrente::showsStoredKey() const
{
    // The texts are compared exactly, so a code that differs only in its padding counts as another
    // key. This is why alter pads the history code before asking.
    return shownKey_ && shownKey_->bank == TxtBanco.text() && shownKey_->branch == TxtAgencia.text()
           && shownKey_->account == TxtConta.text() && shownKey_->history == TxtHistorico.text()
           && shownKey_->document == TxtDocumento.text();
}

// Explains a refusal by naming the key fields that no longer match. With the history and the
// document typed over, the list reads "histórico, nº do documento". Call it only after
// showsStoredKey has returned false; otherwise the list could be empty.
std::string FrmLancCCorrente::keyTypedOverText() const
{
    if (!shownKey_)
        return "Atenção!!! Nenhum lançamento foi consultado. Consulte o lançamento a conciliar.";
    const std::pair<bool, const char*> fields[] = {
        {shownKey_->bank != TxtBanco.text(), "banco"},
        {shownKey_->branch != TxtAgencia.text(), "agência"},
        {shownKey_->account != TxtConta.text(), "conta"},
        {shownKey_->history != TxtHistorico.text(), "histórico"},
        {shownKey_->document != TxtDocumento.text(), "nº do documento"},
    };
    std::string changed;
    for (const auto& [differs, name] : fields)
        if (differs)
            changed += (changed.empty() ? "" : ", ") + std::string(name);
    return "Atenção!!! O lançamento consultado teve " + changed
           + " modificado na tela. Somente o lançamento consultado pode ser conciliado: consulte-o novamente.";
}

// Throws when the stored row no longer equals the snapshot taken at display. Call it inside the
// transaction of the operation and in a try block that catches Refusal.
void FrmLancCCorrente::requireAsShown() const
{
    // Any column another workstation changed since the display (the amount,
    // the date, the budget account, the company, the remark), or the entry
    // gone: the clerk decided on something no longer stored. An entry
    // another workstation deleted is said in the deleted record's words.
    const core::ShownState::Now now = shown_.compare(core::AppDatabase);
    if (now == core::ShownState::Now::Gone)
        throw Refusal{48, core::DatabaseErrorText(db::err::RecordDeleted)};
    if (now != core::ShownState::Now::Same)
        throw Refusal{16, core::EntryChangedElsewhereText};
}

// Writes the changed columns of the shown entry and corrects the balance when the amount differs.
// A refusal clears the screen just as a success does, while a database error keeps what was typed.
void FrmLancCCorrente::alter()
{
    if (!core::OperationAllowed(core::AlterPermission)) {
        LimpaCampos();
        return;
    }
    if (!checkFields())
        return;
    TxtHistorico.setText(rt::PadCode(rt::Value(TxtHistorico.text()), 3));
    const BankAccountKey account{TxtBanco.text(), TxtAgencia.text(), TxtConta.text()};
    const db::Params key{TxtBanco.text(), TxtAgencia.text(), TxtConta.text(), TxtHistorico.text(),
                         TxtDocumento.text()};
    std::optional<BankBalances> after;
    try {
        // A key typed over the one shown names an entry the clerk never saw.
        if (!showsStoredKey())
            throw Refusal{16, NotFoundToAlter};
        db::Transaction t(core::AppDatabase);
        const auto stored =
            readEntry(TxtBanco.text(), TxtAgencia.text(), TxtConta.text(), TxtHistorico.text(), TxtDocumento.text());
        // A missing row is let through here on purpose: requireAsShown then throws the
        // deleted-record refusal, and so the uses of stored further down have a row to read.
        if (stored && stored->conciliacao != "N")
            throw Refusal{16, AlreadyReconciled};
        requireAsShown();
        // An entry of another screen keeps the date and amount that screen gave it.
        const bool foreign = !stored->controle.empty();
        const std::string type = historyType(TxtHistorico.text());
        requireAccount(account);

        // Only what the clerk changed is written; the rest stays as stored.
        std::vector<std::pair<std::string, rt::Value>> changes;
        // Starts as the stored amount and changes only if a new one is accepted, so the comparison
        // further down tells whether the balance has to move.
        rt::Currency amount = stored->amount;
        if (!foreign && shown_.textChanged("Data", TxtData.text()))
            changes.emplace_back("Data", core::TextToDateOrNull(TxtData.text()));
        if (!foreign && shown_.textChanged("Valor", TxtValor.text())) {
            amount = core::TextToCurrencyOr(TxtValor.text(), rt::Value(stored->amount)).toCurrency();
            changes.emplace_back("Valor", amount);
        }
        if (shown_.textChanged("Empresa", TxtEmpresa.text())) {
            // The row holds the company's name beside its code, so both are written together;
            // otherwise the old name would stay next to the new code. The budget account below
            // does the same with its description and type.
            changes.emplace_back("Empresa", TxtEmpresa.text());
            changes.emplace_back("DescEmpresa", LblDescEmpresa.caption());
        }
        if (shown_.textChanged("Grupo", TxTGrupo.text())) {
            const rt::Value budgetType =
                core::AppDatabase.scalar("SELECT Tipo FROM PlanoConta WHERE Codigo = ?", {TxTGrupo.text()});
            changes.emplace_back("Grupo", TxTGrupo.text());
            changes.emplace_back("DescGrupo", LblDescGrupo.caption());
            changes.emplace_back("TipoGrupo",
                                 budgetType.isNull() ? rt::Value(BudgetAccountType) : rt::Value(budgetType.toText()));
        }
        if (shown_.textChanged("Observacao", TxtObservacao.text()))
            changes.emplace_back("Observacao", TxtObservacao.text());
        core::UpdateColumns(core::AppDatabase, "LancContaCorrente", changes,
                            "Banco = ? AND Agencia = ? AND Conta = ? AND Historico = ? AND Documento = ?", key);
        if (amount != stored->amount) {
            // The old amount is taken out before the new one is put in. With 100,00 stored and
            // 150,00 typed, 100,00 is unposted and 150,00 posted, so the balance shifts by the
            // difference of 50,00.
            MoveBankBalance(core::AppDatabase, account, BankMove::Unpost, type, stored->amount);
            after = MoveBankBalance(core::AppDatabase, account, BankMove::Post, type, amount);
        } else {
            // The amount did not change, so the balances are merely read again; the labels then
            // also show movements made from other workstations.
            after = ReadBankBalances(core::AppDatabase, account);
        }
        t.commit();
    } catch (const Refusal& r) {
        core::Beep();
        core::ShowMessage(r.style, r.message);
    } catch (const db::Error& error) {
        // The screen keeps what was typed, so the clerk can try again.
        core::ReportDatabaseFailure(error);
        return;
    }
    if (after) {
        showBalance(LblSaldoAtual, after->book);
        showBalance(LblSaldoCAtual, after->reconciled);
    }
    // Reached after a refusal too. In that case after is still empty, so the balance labels keep
    // their earlier figures.
    clearAfterOperation();
}

void FrmLancCCorrente::remove()
{
    if (!core::OperationAllowed(core::DeletePermission)) {
        LimpaCampos();
        return;
    }
    // Only the entry shown is deleted, never one under a key typed over it.
    if (!showsStoredKey()) {
        core::Beep();
        core::ShowMessage(16, NotFoundToAlter);
        LimpaCampos();
        return;
    }
    auto foreignRefusal = [](const std::string& controle) {
        if (controle == "99999")
            return std::string("Atenção!!! Este lançamento foi efetuado através da tela de impressão de cheques, "
                               "portanto, ele deve ser excluido pela tela de impressão de cheques.");
        return PaidOnPayablesWindowText(controle);
    };
    // The mark comes from the snapshot, so an entry that belongs to another screen is refused
    // before the clerk is asked to confirm. The message names the cheque window for the mark 99999
    // and otherwise is built from the mark by PaidOnPayablesWindowText.
    if (const std::string controle = core::ValueText(shown_.value("Controle")); !controle.empty()) {
        core::Beep();
        core::ShowMessage(16, foreignRefusal(controle));
        LimpaCampos();
        // The marking comes after LimpaCampos, which would otherwise paint the box back to normal
        // and might move the focus elsewhere.
        TxtHistorico.setFocus();
        TxtHistorico.setForeColor(ui::colors::White);
        TxtHistorico.setBackColor(ui::colors::DarkBlue);
        CmdExcluir.setEnabled(false);
        CmdAlterar.setEnabled(false);
        CmdLimpar.setEnabled(false);
        return;
    }
    // No keeps the entry shown, and what was typed over it.
    ask("Elimina o registro atual?");
    if (core::MessageAnswer != ui::mb::Yes)
        return;
    const BankAccountKey account{TxtBanco.text(), TxtAgencia.text(), TxtConta.text()};
    std::optional<BankBalances> after;
    try {
        db::Transaction t(core::AppDatabase);
        const auto stored =
            readEntry(TxtBanco.text(), TxtAgencia.text(), TxtConta.text(), TxtHistorico.text(), TxtDocumento.text());
        if (stored && stored->conciliacao != "N")
            throw Refusal{16, AlreadyReconciled};
        // The clerk agreed to delete the entry shown, not one another
        // workstation changed since.
        requireAsShown();
        const std::string type = historyType(TxtHistorico.text());
        core::AppDatabase.execute(
            "DELETE FROM LancContaCorrente WHERE Banco = ? AND Agencia = ? AND Conta = ? AND Historico = ? AND "
            "Documento = ?",
            {TxtBanco.text(), TxtAgencia.text(), TxtConta.text(), TxtHistorico.text(), TxtDocumento.text()});
        // Takes back the stored amount, which is what was posted; a different figure typed in the
        // value box has no effect on the balance.
        after = MoveBankBalance(core::AppDatabase, account, BankMove::Unpost, type, stored->amount);
        t.commit();
    } catch (const Refusal& r) {
        core::Beep();
        core::ShowMessage(r.style, r.message);
    } catch (const db::Error& error) {
        // Nothing was written: the entry stays shown for the clerk to press
        // the command again.
        core::ReportDatabaseFailure(error);
        return;
    }
    if (after) {
        showBalance(LblSaldoAtual, after->book);
        showBalance(LblSaldoCAtual, after->reconciled);
    }
    clearAfterOperation();
}

void FrmLancCCorrente::reconcile()
{
    if (!core::OperationAllowed(core::AlterPermission)) {
        LimpaCampos();
        return;
    }
    // Only the entry shown is reconciled: a history or document typed over
    // it names an entry the clerk never checked against the statement.
    if (!showsStoredKey()) {
        core::Beep();
        core::ShowMessage(16, keyTypedOverText());
        clearAfterOperation();
        return;
    }
    // No keeps the entry shown, and what was typed over it.
    ask("Confirma o CONCILIAMENTO?");
    if (core::MessageAnswer != ui::mb::Yes)
        return;
    const BankAccountKey account{TxtBanco.text(), TxtAgencia.text(), TxtConta.text()};
    std::optional<BankBalances> after;
    // Remembers which refusal was thrown, because the history box can be marked only after the
    // catch block and the clearing are over.
    bool notFound = false;
    try {
        db::Transaction t(core::AppDatabase);
        const auto stored =
            readEntry(TxtBanco.text(), TxtAgencia.text(), TxtConta.text(), TxtHistorico.text(), TxtDocumento.text());
        if (!stored) {
            notFound = true;
            throw Refusal{64, "Atenção!!! Verifique o número do documento correto pois o digitado não foi encontrado."};
        }
        if (stored->conciliacao != "N")
            throw Refusal{16, AlreadyReconciled};
        // The clerk checked the amount shown against the bank's statement.
        if (shown_.compare(core::AppDatabase, {"Valor"}) != core::ShownState::Now::Same)
            throw Refusal{16, core::EntryChangedElsewhereText};
        const std::string type = historyType(TxtHistorico.text());
        core::AppDatabase.execute(
            "UPDATE LancContaCorrente SET Conciliacao = 'S', DataConciliacao = ? "
            "WHERE Banco = ? AND Agencia = ? AND Conta = ? AND Historico = ? AND Documento = ?",
            {rt::Value(rt::DateTime(rt::today())), TxtBanco.text(), TxtAgencia.text(), TxtConta.text(),
             TxtHistorico.text(), TxtDocumento.text()});
        // The flag and the balance move are committed together. Posting was already done when the
        // entry was saved, so this step uses its own kind of move and does not post the amount a
        // second time.
        after = MoveBankBalance(core::AppDatabase, account, BankMove::Reconcile, type, stored->amount);
        t.commit();
    } catch (const Refusal& r) {
        core::Beep();
        core::ShowMessage(r.style, r.message);
    } catch (const db::Error& error) {
        // Nothing was written: the entry stays shown for the clerk to press
        // the command again.
        core::ReportDatabaseFailure(error);
        return;
    }
    if (after) {
        showBalance(LblSaldoAtual, after->book);
        showBalance(LblSaldoCAtual, after->reconciled);
    }
    clearAfterOperation();
    if (notFound) {
        TxtHistorico.setFocus();
        TxtHistorico.setForeColor(ui::colors::White);
        TxtHistorico.setBackColor(ui::colors::DarkBlue);
    }
}

// Undoes a reconciliation. It asks for the permission to delete, where reconcile asks for the
// permission to alter.
void FrmLancCCorrente::reverse()
{
    if (!core::OperationAllowed(core::DeletePermission)) {
        LimpaCampos();
        return;
    }
    // No keeps the entry shown, and what was typed over it.
    ask("Confirma o EXTORNO?");
    if (core::MessageAnswer != ui::mb::Yes)
        return;
    // The entry shown, whatever the boxes hold by now.
    const EntryKey key = shownKey_.value_or(
        EntryKey{TxtBanco.text(), TxtAgencia.text(), TxtConta.text(), TxtHistorico.text(), TxtDocumento.text()});
    std::optional<BankBalances> after;
    try {
        db::Transaction t(core::AppDatabase);
        const auto stored = readEntry(key.bank, key.branch, key.account, key.history, key.document);
        if (!stored)
            throw Refusal{48, core::DatabaseErrorText(3167)};
        if (stored->conciliacao == "N")
            throw Refusal{16, NotReconciled};
        // The reconciliation the clerk saw, with the amount it moved: one
        // undone and done again elsewhere since is not this clerk's to undo.
        if (!shown_.empty()
            && shown_.compare(core::AppDatabase, {"Conciliacao", "DataConciliacao", "Valor"}) != core::ShownState::Now::Same)
            throw Refusal{16, core::EntryChangedElsewhereText};
        const std::string type = historyType(key.history);
        // The date is cleared along with the flag, which puts the row back to the state in which
        // save creates it.
        core::AppDatabase.execute(
            "UPDATE LancContaCorrente SET Conciliacao = 'N', DataConciliacao = NULL "
            "WHERE Banco = ? AND Agencia = ? AND Conta = ? AND Historico = ? AND Documento = ?",
            {key.bank, key.branch, key.account, key.history, key.document});
        // The exact counterpart of the move made by reconcile, with the stored amount, so
        // reconciling and then reversing an entry leaves the balances where they were.
        after = MoveBankBalance(core::AppDatabase, {key.bank, key.branch, key.account}, BankMove::Unreconcile, type,
                                stored->amount);
        t.commit();
    } catch (const Refusal& r) {
        core::Beep();
        core::ShowMessage(r.style, r.message);
    } catch (const db::Error& error) {
        // Nothing was written: the entry stays shown for the clerk to press
        // the command again.
        core::ReportDatabaseFailure(error);
        return;
    }
    if (after) {
        showBalance(LblSaldoAtual, after->book);
        showBalance(LblSaldoCAtual, after->reconciled);
    }
    clearAfterOperation();
}

}  // namespace finance
