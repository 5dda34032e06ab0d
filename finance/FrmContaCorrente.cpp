/*
 * Maintains the bank accounts, each identified by bank, branch and account number together. The
 * clerk fills those three boxes in order, and each is sought before the next is reached; a key
 * that is stored loads its row, locks the key and offers alteration and deletion, while an unknown
 * one opens the window for a new account. The row as read is remembered beside the key it was
 * shown under, and alteration and deletion compare with both, so that work done on another
 * workstation is not overwritten unseen. Lists and registers opened from here pass codes through
 * shared globals, which are cleared around each use because the focus handlers read them too.
 */
#include "finance/FrmContaCorrente.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/LookupList.h"
#include "core/MoneyBox.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "finance/PesquisaConta.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "tools/FrmHelp.h"

namespace finance {

namespace {
// Enters the window under its name during static initialisation, so that it can be opened by that
// text.
const bool registered =
    core::RegisterWindow("FrmContaCorrente", [] { ui::form<FrmContaCorrente>().show(ui::Modal); });

// Used both to show stored amounts and to rewrite typed ones, so that an untouched amount and a
// retyped equal one give the same text.
constexpr const char* MoneyPattern = "##,###,##0.00";

// An empty text passes, so the bank box is not cleared a second time once it is empty.
bool digitsOnly(const std::string& s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Money as the boxes take it: digits with a decimal comma and dots between
// groups, the window's own formatted values, a comma typed on the way to the
// decimals; not a lone sign.
bool moneyText(const std::string& s)
{
    if (s.empty())
        return true;
    std::string probe = s;
    // A comma just typed has no decimals yet, so 12, is tried as 12,0 and the clerk can go on
    // typing.
    if (probe.back() == ',')
        probe += '0';
    bool digit = false;
    for (std::size_t i = 0; i < probe.size(); ++i) {
        const char c = probe[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (!(c == ',' || c == '.' || (c == '-' && i == 0)))
            return false;
    }
    // At least one digit is required besides a successful parse, so a minus or a comma alone is
    // not money.
    return digit && rt::Currency::parse(probe).has_value();
}

// Empty or unreadable text counts as zero. The save judges the amounts before it calls this, so
// bad text has been refused by then.
rt::Currency moneyOf(const std::string& s)
{
    return rt::Currency::parse(s).value_or(rt::Currency{});
}

// The account's limit: an empty box stores no limit at all rather than 0,00.
rt::Value limitValue(const std::string& s)
{
    return rt::Trim(s).empty() ? rt::Value(rt::Null{}) : rt::Value(moneyOf(s));
}

void focusColours(ui::TextBox& box)
{
    box.setForeColor(ui::colors::White);
    box.setBackColor(ui::colors::DarkBlue);
    box.selectAll();
}

void normalColours(ui::TextBox& box)
{
    box.setForeColor(ui::colors::Black);
    box.setBackColor(ui::colors::White);
}

// Wraps handlers that reach the database, so a failure is reported and the window stays open. Only
// database errors are caught; any other exception passes through.
void guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
    }
}

// Spaces are dropped only while the box is empty; those inside a name or number are kept.
void dropLeadingSpace(const ui::TextBox& box, int& keyAscii)
{
    if (keyAscii == ' ' && box.text().empty())
        keyAscii = 0;
}

// The account list over the bank and branch typed: the number chosen,
// trimmed, or nothing when the list closed unchosen.
std::string ChooseAccount(const std::string& bank, const std::string& branch)
{
    core::SelectedAccountNumber.clear();
    core::SelectedBankCode = bank;
    core::SelectedBranchNumber = rt::Trim(branch);
    ui::form<finance::PesquisaConta>().show(ui::Modal);
    core::SelectedBankCode.clear();
    core::SelectedBranchNumber.clear();
    return rt::Trim(core::SelectedAccountNumber);
}

}  // namespace

// Sets up captions, positions and hints first, then attaches the handlers. The handlers are short
// and pass the real work to the methods below, most of them through guarded.
FrmContaCorrente::FrmContaCorrente() : ui::Form("FrmContaCorrente")
{
    setCaption("Cadastro de Contas Correntes");
    setHint("Tela para cadastramento de contas correntes.");
    setHintLabel(&Mensagem);
    // Lets the form see keys before the focused box does, which the shortcut keys and Escape in
    // KeyDown depend on.
    setKeyPreview(true);
    setClientSize(8415, 4590);
    Frame1.setCaption("Dados");
    Frame1.move(120, 60, 8175, 3120);
    const std::pair<ui::Label*, const char*> captions[] = {
        {&Label1, "Banco"}, {&Label2, "Agência"}, {&Label3, "Conta"}, {&Label4, "Correntista"},
        {&Label5, "Limite Conta"}, {&Label6, "Limite Troca"}, {&Label7, "Saldo Conciliado Inicial"},
        {&Label8, "Saldo Atual"}, {&Label9, "Saldo Conciliado Atual"}};
    for (auto [label, caption] : captions)
        label->setCaption(caption);
    Label1.move(120, 300, 1200, 255);
    TxtBanco.move(1440, 270, 615, 285);
    CmdPesquisa.move(2100, 240, 375, 345);
    LblDescBanco.move(2580, 300, 3000, 255);
    Label2.move(120, 720, 1200, 255);
    TxtAgencia.move(1440, 690, 1215, 285);
    CmdPesquisa1.move(2700, 660, 375, 345);
    LblDescAgencia.move(3180, 720, 3000, 255);
    Label3.move(120, 1140, 1200, 255);
    TxtConta.move(1440, 1110, 1815, 285);
    CmdPesquisa2.move(3300, 1080, 375, 345);
    Label4.move(120, 1560, 1200, 255);
    Txtcorrentista.move(1440, 1530, 4815, 285);
    Frame2.setCaption("Esta conta fará parte do balanço final da empresa?");
    Frame2.move(120, 1920, 4800, 540);
    OptNao.setCaption("Não");
    OptNao.move(120, 240, 900, 255);
    OptSim.setCaption("Sim");
    OptSim.move(1200, 240, 900, 255);
    Label5.move(5040, 1920, 1500, 255);
    TxtLimiteC.move(6600, 1890, 1335, 285);
    Label6.move(5040, 2280, 1500, 255);
    TxtLimiteT.move(6600, 2250, 1335, 285);
    Label7.move(120, 2640, 2200, 255);
    TxtSaldoCInicial.move(2400, 2610, 1335, 285);
    Label8.move(3900, 2640, 1100, 255);
    LblSaldoAtual.move(5040, 2640, 1335, 255);
    Label9.move(5040, 2880, 2000, 255);
    LblSaldoCAtual.move(6600, 2880, 1335, 255);
    Image1.move(7800, 3240, 360, 360);
    // Placed outside the window on purpose: the button is pressed from code by ask and is not
    // meant for the clerk.
    CmdPergunta.move(-2000, -2000, 100, 100);
    TxtBanco.setMaxLength(3);
    TxtAgencia.setMaxLength(10);
    TxtConta.setMaxLength(15);
    Txtcorrentista.setMaxLength(40);
    for (ui::TextBox* box : {&TxtLimiteC, &TxtLimiteT, &TxtSaldoCInicial}) {
        box->setMaxLength(10);
        box->setAlignment(ui::Alignment::Right);
    }
    const std::pair<ui::CommandButton*, const char*> buttons[] = {{&CmdGravar, "&Gravar"}, {&CmdAlterar, "&Alterar"},
                                                                  {&CmdExcluir, "&Excluir"}, {&CmdLimpar, "&Limpar"},
                                                                  {&CmdFechar, "&Fechar"}};
    int x = 120;
    for (auto [button, caption] : buttons) {
        button->setCaption(caption);
        button->move(x, 3720, 1275, 375);
        x += 1380;
    }
    Mensagem.move(120, 4200, 8175, 285);
    Mensagem.setBorderStyle(1);
    // Tab follows the order of this list, which is also the order in which the boxes unlock each
    // other.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtBanco, &CmdPesquisa, &TxtAgencia, &CmdPesquisa1, &TxtConta, &CmdPesquisa2, &Txtcorrentista, &OptNao,
             &OptSim, &TxtLimiteC, &TxtLimiteT, &TxtSaldoCInicial, &CmdGravar, &CmdAlterar, &CmdExcluir, &CmdLimpar,
             &CmdFechar})
        c->setTabIndex(tab++);

    TxtBanco.setHint("Digite aqui o nome do banco ou Pressione <Enter> p/ consultar.");
    TxtAgencia.setHint("Digite aqui a agência ou Pressione <Enter> p/ consultar.");
    TxtConta.setHint("Digite aqui o nº da conta ou Pressione <Enter> p/ consultar.");
    Txtcorrentista.setHint("Digite aqui o nome do correntista da conta.");
    TxtLimiteC.setHint("Digite aqui o Limite Especial da Conta.");
    TxtLimiteT.setHint("Digite aqui o Limite de Troca de Cheques na Conta.");
    TxtSaldoCInicial.setHint("Digite aqui um saldo inicial conciliado p/ a conta.");
    CmdGravar.setHint("Grava o registro contido nos campos.");
    CmdAlterar.setHint("Grava a alteração feita no registro.");
    CmdExcluir.setHint("Exclui o registro contido nos campos.");
    CmdLimpar.setHint("Limpa os campos da tela.");
    CmdFechar.setHint("Fecha a janela atual.");
    CmdPesquisa.setHint("Abre uma janela de consulta de bancos cadastrados.");
    CmdPesquisa1.setHint("Abre uma janela de consulta de agências cadastradas.");
    CmdPesquisa2.setHint("Abre uma janela de consulta de contas correntes cadastradas.");
    LblSaldoAtual.setHint("Informa o saldo atual da conta corrente em evidência.");
    LblSaldoCAtual.setHint("Informa o saldo conciliado atual da conta corrente em evidência.");

    // Without the database or its tables the window is of no use, so either failure unloads it.
    // The buttons start disabled because no key has been entered.
    Load = [this] {
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
            unload();
            return;
        }
        setButtons(false, false, false, false);
        OptNao.setValue(true);
        // Opens the tables and sets their indexes as one step, so a retry goes through all four
        // again.
        const bool opened = core::OpenTablesWithRetry([] {
            for (const auto& [table, index] : {std::pair{"Banco", "Banco1"}, std::pair{"Agencia", "agencia2"},
                                               std::pair{"ContaCorrente", "ContaCorrente3"},
                                               std::pair{"LancContaCorrente", "Lancamento6"}})
                core::AppDatabase.openTable(table).setIndex(index);
        });
        if (!opened) {
            unload();
            return;
        }
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };

    // --- Bank box ---------------------------------------------------------
    TxtBanco.GotFocus = [this] {
        focusColours(TxtBanco);
        if (core::SelectedBankCode.empty())
            return;
        guarded([this] {
            TxtBanco.setText(core::SelectedBankCode);
            if (seekBank()) {
                CmdLimpar.setEnabled(true);
                TxtAgencia.setFocus();
            }
        });
    };
    // A character that is not a digit empties the box. An empty bank makes the branch, account and
    // figures meaningless, so everything below it is reset.
    TxtBanco.Change = [this] {
        if (!digitsOnly(TxtBanco.text()))
            TxtBanco.setText("");
        if (TxtBanco.text().empty())
            resetBelowBank();
    };
    TxtBanco.Click = [this] {
        // Locked over the account shown: the click only passes through.
        if (!TxtBanco.locked())
            TxtBanco.setText("");
    };
    TxtBanco.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        guarded([this] { bankEnter(); });
    };
    TxtBanco.LostFocus = [this] { guarded([this] { bankLostFocus(); }); };

    // --- Branch box -------------------------------------------------------
    TxtAgencia.GotFocus = [this] {
        const bool gated = TxtBanco.text().empty();
        if (gated)
            TxtBanco.setFocus();
        else
            focusColours(TxtAgencia);
        if (core::SelectedBranchNumber.empty())
            return;
        guarded([this, gated] {
            TxtAgencia.setText(core::SelectedBranchNumber);
            if (!gated && seekBranch())
                TxtConta.setFocus();
        });
    };
    // The account belongs to the branch, so an emptied branch clears the account and its figures
    // as well.
    TxtAgencia.Change = [this] {
        if (TxtAgencia.text().empty())
            resetBelowBranch();
    };
    TxtAgencia.Click = [this] {
        // Locked over the account shown: the click only passes through.
        if (!TxtAgencia.locked())
            TxtAgencia.setText("");
    };
    TxtAgencia.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtAgencia, keyAscii);
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        guarded([this] { branchEnter(); });
    };
    TxtAgencia.LostFocus = [this] { guarded([this] { branchLostFocus(); }); };

    // --- Account box ------------------------------------------------------
    TxtConta.GotFocus = [this] {
        if (TxtAgencia.text().empty()) {
            TxtAgencia.setFocus();
            return;
        }
        focusColours(TxtConta);
    };
    TxtConta.Click = [this] {
        // Locked over the account shown: the click only passes through.
        if (!TxtConta.locked())
            TxtConta.setText("");
    };
    TxtConta.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtConta, keyAscii);
        // A comma typed in the account number becomes a dot, so that the number is written one way
        // whichever key was used.
        if (keyAscii == ',')
            keyAscii = '.';
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        guarded([this] { accountEnter(); });
    };
    TxtConta.LostFocus = [this] { guarded([this] { accountLostFocus(); }); };

    // --- Holder and money boxes ---------------------------------------------
    Txtcorrentista.GotFocus = [this] {
        if (TxtConta.text().empty()) {
            TxtConta.setFocus();
            return;
        }
        focusColours(Txtcorrentista);
    };
    Txtcorrentista.LostFocus = [this] { normalColours(Txtcorrentista); };
    // Capitals are corrected only while the caret stands at the end, so a correction in the middle
    // of the name does not make it jump. The comparison stops the rewriting once the text is
    // already in proper case.
    Txtcorrentista.Change = [this] {
        if (Txtcorrentista.selStart() != Txtcorrentista.length())
            return;
        const std::string proper = rt::ProperCase(Txtcorrentista.text());
        if (proper != Txtcorrentista.text()) {
            Txtcorrentista.setText(proper);
            Txtcorrentista.setSelStart(Txtcorrentista.length());
        }
    };
    Txtcorrentista.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(Txtcorrentista, keyAscii);
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            TxtLimiteC.setFocus();
        }
    };
    // The three amounts share their handlers. The pointer is captured by value; capturing the loop
    // variable by reference would leave the handlers with a dead one after the loop.
    for (ui::TextBox* box : {&TxtLimiteC, &TxtLimiteT, &TxtSaldoCInicial}) {
        box->GotFocus = [this, box] {
            if (Txtcorrentista.text().empty()) {
                Txtcorrentista.setFocus();
                return;
            }
            focusColours(*box);
        };
        // Leaving the box judges and reformats the amount, so what the clerk sees afterwards is
        // what a save would store.
        box->LostFocus = [this, box] {
            normalColours(*box);
            leaveMoney(*box);
        };
        box->Change = [box] {
            // A number too wide for money stays, for the leave rule to refuse
            // aloud.
            if (!moneyText(box->text()) && core::ReadMoneyText(box->text()).verdict == core::MoneyVerdict::NotANumber)
                box->setText("");
        };
        // A dot is turned into the decimal comma, so 10.5 typed on a numeric keypad reads 10,5.
        box->KeyPress = [this, box](int& keyAscii) {
            if (keyAscii == '.')
                keyAscii = ',';
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                moneyEnter(*box);
            }
        };
    }

    // --- Commands -----------------------------------------------------------
    CmdGravar.Click = [this] { guarded([this] { Gravar(); }); };
    CmdAlterar.Click = [this] { guarded([this] { Alterar(); }); };
    CmdExcluir.Click = [this] { guarded([this] { Excluir(); }); };
    CmdLimpar.Click = [this] {
        setButtons(false, false, false, false);
        // Cleared before LimpaCampos, which ends by focusing the bank box: a code still waiting in
        // the global would be put straight back into the emptied box.
        core::SelectedBankCode.clear();
        core::SelectedBranchNumber.clear();
        LimpaCampos();
    };
    CmdPesquisa.Click = [this] { guarded([this] { PesquisaBanco(); }); };
    CmdPesquisa1.Click = [this] { guarded([this] { PesquisaAgencia(); }); };
    CmdPesquisa2.Click = [this] { guarded([this] { PesquisaConta(); }); };
    // Shows whatever ask has put in the message text; the answer is left in a global for ask to
    // read.
    CmdPergunta.Click = [] {
        core::Beep();
        core::ShowMessage(36, core::MessageText);
    };
    Image1.Click = [] {
        // The topic is set just for this call and cleared after it.
        core::HelpTopic = "ContaCorrente";
        tools::ShowHelp();
        core::HelpTopic.clear();
    };
    // The click itself only shows how to close; the window is unloaded by the mouse release below
    // or by Escape.
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
}

// --- States ---------------------------------------------------------------------

void FrmContaCorrente::setButtons(bool gravar, bool alterar, bool excluir, bool limpar)
{
    CmdGravar.setEnabled(gravar);
    CmdAlterar.setEnabled(alterar);
    CmdExcluir.setEnabled(excluir);
    CmdLimpar.setEnabled(limpar);
}

// While a stored account is shown its key must not change, because alteration and deletion find
// the row by these three boxes.
void FrmContaCorrente::lockKey(bool on)
{
    TxtBanco.setLocked(on);
    TxtAgencia.setLocked(on);
    TxtConta.setLocked(on);
}

// Returns everything that depends on the branch to its starting state, but leaves the branch text
// alone, since this also runs from that box's own Change. The amount boxes are enabled again
// because showing a stored account turns the opening balance off.
void FrmContaCorrente::resetBelowBranch()
{
    showing_ = false;
    for (ui::TextBox* box : {&TxtConta, &Txtcorrentista, &TxtLimiteC, &TxtLimiteT, &TxtSaldoCInicial})
        box->setText("");
    LblDescAgencia.setCaption("");
    LblSaldoAtual.setCaption("");
    LblSaldoCAtual.setCaption("");
    OptNao.setValue(true);
    lockKey(false);
    for (ui::TextBox* box : {&TxtLimiteC, &TxtLimiteT, &TxtSaldoCInicial})
        box->setEnabled(true);
    LblSaldoAtual.setForeColor(ui::colors::DarkBlue);
    LblSaldoCAtual.setForeColor(ui::colors::DarkBlue);
    CmdGravar.setEnabled(false);
    CmdAlterar.setEnabled(false);
    CmdExcluir.setEnabled(false);
}

// The reset below the branch is called outright, so it does not depend on the branch box having
// held any text.
void FrmContaCorrente::resetBelowBank()
{
    LblDescBanco.setCaption("");
    TxtAgencia.setText("");
    resetBelowBranch();
    CmdLimpar.setEnabled(true);
}

// Reached when the typed key is not stored. The key and any typed fields stay; saving is enabled,
// and altering and deleting are turned off because there is no row for them.
void FrmContaCorrente::newAccountState()
{
    showing_ = false;
    LblSaldoAtual.setForeColor(ui::colors::DarkBlue);
    LblSaldoAtual.setCaption("0,00");
    LblSaldoCAtual.setCaption("0,00");
    setButtons(true, false, false, true);
}

// Empties the window and puts the clerk in the bank box. The buttons are left to the caller. The
// opening balance must be enabled again here, or a new account could not be given one after a
// stored account was shown.
void FrmContaCorrente::LimpaCampos()
{
    for (ui::TextBox* box : {&TxtBanco, &TxtAgencia, &TxtConta, &Txtcorrentista, &TxtLimiteC, &TxtLimiteT,
                             &TxtSaldoCInicial})
        box->setText("");
    for (ui::Label* label : {&LblDescBanco, &LblDescAgencia, &LblSaldoAtual, &LblSaldoCAtual})
        label->setCaption("");
    showing_ = false;
    OptNao.setValue(true);
    TxtSaldoCInicial.setEnabled(true);
    lockKey(false);
    TxtBanco.setFocus();
}

// Differs from LimpaCampos in also putting the boxes and the balance labels back in their normal
// colours, so that no focus colour or red balance remains after a deletion.
void FrmContaCorrente::LimpaCamposFoco()
{
    for (ui::TextBox* box : {&TxtBanco, &TxtAgencia, &TxtConta, &Txtcorrentista, &TxtLimiteC, &TxtLimiteT,
                             &TxtSaldoCInicial}) {
        box->setText("");
        normalColours(*box);
    }
    showing_ = false;
    OptNao.setValue(true);
    TxtSaldoCInicial.setEnabled(true);
    lockKey(false);
    LblSaldoAtual.setForeColor(ui::colors::DarkBlue);
    LblSaldoCAtual.setForeColor(ui::colors::DarkBlue);
    TxtBanco.setFocus();
}

// --- Seeks ------------------------------------------------------------------------

bool FrmContaCorrente::seekBank()
{
    db::Recordset rs =
        core::AppDatabase.openQuery("SELECT abreviacao FROM Banco WHERE codigo = ?", {rt::Value(TxtBanco.text())});
    if (rs.eof())
        return false;
    LblDescBanco.setCaption(core::ValueText(rs.field("abreviacao")));
    return true;
}

// Bank and branch are matched together, as the same branch number may exist under several banks.
bool FrmContaCorrente::seekBranch()
{
    db::Recordset rs = core::AppDatabase.openQuery("SELECT nome FROM Agencia WHERE codigo = ? AND agencia = ?",
                                                   {rt::Value(TxtBanco.text()), rt::Value(TxtAgencia.text())});
    if (rs.eof())
        return false;
    LblDescAgencia.setCaption(core::ValueText(rs.field("nome")));
    return true;
}

// Asks the database afresh instead of relying on what is shown, so it also notices an account
// stored or deleted by another workstation.
bool FrmContaCorrente::accountStored() const
{
    return !core::AppDatabase
                .openQuery("SELECT conta FROM ContaCorrente WHERE codigo = ? AND agencia = ? AND conta = ?",
                           {rt::Value(TxtBanco.text()), rt::Value(TxtAgencia.text()), rt::Value(TxtConta.text())})
                .eof();
}

// Loads the account named by the three boxes and puts the window in its altering state. When there
// is no such row it returns false before touching any box, and the caller decides whether that
// means a new account.
bool FrmContaCorrente::ShowStoredAccount()
{
    // The boxes show the row as it is kept: an alteration compares the
    // fields it writes with this very read.
    const std::array<std::string, 3> key{TxtBanco.text(), TxtAgencia.text(), TxtConta.text()};
    shownAccount_.read(core::AppDatabase, "SELECT * FROM ContaCorrente WHERE codigo = ? AND agencia = ? AND conta = ?",
                       {rt::Value(key[0]), rt::Value(key[1]), rt::Value(key[2])});
    if (shownAccount_.empty())
        return false;
    auto field = [this](const char* name) -> const rt::Value& { return shownAccount_.value(name); };
    Txtcorrentista.setText(core::ValueText(field("correntista")));
    // A missing amount is formatted as zero; the two limits test for null before calling this,
    // because for them empty and zero differ.
    auto money = [&field](const char* name) {
        return rt::Format(field(name).isNull() ? rt::Value(0) : field(name), MoneyPattern);
    };
    // A limit left empty is shown empty, not as 0,00.
    TxtLimiteC.setText(field("limitec").isNull() ? std::string() : money("limitec"));
    TxtLimiteT.setText(field("limitet").isNull() ? std::string() : money("limitet"));
    TxtSaldoCInicial.setText(money("saldocinicial"));
    // The opening balance can be entered only with a new account. The disabled box also tells the
    // amount checks and the Enter key to pass over it.
    TxtSaldoCInicial.setEnabled(false);
    // An account with no answer stored is shown as not taking part in the final balance.
    const rt::Value inBalance = field("balancofinal");
    if (!inBalance.isNull() && inBalance.toBool())
        OptSim.setValue(true);
    else
        OptNao.setValue(true);
    auto balance = [&field](ui::Label& label, const char* name) {
        const rt::Currency amount = core::CurrencyOrZero(field(name));
        label.setCaption(rt::Format(rt::Value(amount), MoneyPattern));
        // Red is for amounts below zero; exactly zero stays blue.
        label.setForeColor(amount < rt::Currency{} ? ui::colors::Red : ui::colors::DarkBlue);
    };
    balance(LblSaldoAtual, "saldoatual");
    balance(LblSaldoCAtual, "saldocatual");
    lockKey(true);
    setButtons(false, true, true, true);
    // Remembers the key the row was shown under, so later commands can tell whether the boxes
    // still name it.
    shown_ = key;
    // The texts are kept as the boxes show them, after formatting. A stored limit of 500 appears
    // as 500,00, and comparing that text with the box later finds no change unless the clerk made
    // one.
    for (const auto& [column, box] : {std::pair<const char*, const ui::TextBox*>{"correntista", &Txtcorrentista},
                                      {"limitec", &TxtLimiteC},
                                      {"limitet", &TxtLimiteT}})
        shownAccount_.keepText(column, box->text());
    // The option has no text of its own, so S and N stand for it; the alteration must use the same
    // two letters.
    shownAccount_.keepText("balancofinal", OptSim.value() ? "S" : "N");
    showing_ = true;
    return true;
}

// --- Field handlers -------------------------------------------------------------------

bool FrmContaCorrente::ask(const std::string& question)
{
    core::MessageText = question;
    CmdPergunta.press();
    return core::MessageAnswer == 6;
}

// An empty box opens the list, a known bank moves on to the branch, and an unknown one may be
// registered on the spot.
void FrmContaCorrente::bankEnter()
{
    if (TxtBanco.text().empty()) {
        PesquisaBanco();
        return;
    }
    // Codes are stored padded to three digits, so 1 is sought as 001.
    TxtBanco.setText(rt::PadCode(rt::Value(TxtBanco.text()), 3));
    if (seekBank()) {
        TxtAgencia.setFocus();
        CmdLimpar.setEnabled(true);
        return;
    }
    if (!ask("Atenção!!! Este banco não está cadastro. Deseja cadastrar?")) {
        TxtBanco.setText("");
        CmdLimpar.setEnabled(false);
        return;
    }
    TxtBanco.setText("");
    // Cleared before the bank register opens, so a code found afterwards came from it. It is
    // cleared again once read, or the next focus on the bank box would take it as a new choice.
    core::SelectedBankCode.clear();
    core::OpenWindow("FrmBanco");
    TxtBanco.setText(core::SelectedBankCode);
    core::SelectedBankCode.clear();
    if (TxtBanco.text().empty())
        return;
    // The code handed back is padded and sought like a typed one, and the branch is reached only
    // if the bank is really stored.
    TxtBanco.setText(rt::PadCode(rt::Value(TxtBanco.text()), 3));
    if (seekBank()) {
        CmdLimpar.setEnabled(true);
        TxtAgencia.setFocus();
    }
}

// Does for Tab and the mouse what Enter does for a typed code, but without the question: an
// unknown bank is emptied and the clerk put back in the box. An empty box may be left.
void FrmContaCorrente::bankLostFocus()
{
    normalColours(TxtBanco);
    if (TxtBanco.text().empty())
        return;
    TxtBanco.setText(rt::PadCode(rt::Value(TxtBanco.text()), 3));
    if (!seekBank()) {
        TxtBanco.setText("");
        TxtBanco.setFocus();
        return;
    }
    CmdLimpar.setEnabled(true);
    // With the key locked an account is on screen, so the focus is left where the clerk sent it
    // and not forced to the branch.
    if (!TxtBanco.locked())
        TxtAgencia.setFocus();
}

void FrmContaCorrente::branchEnter()
{
    if (TxtAgencia.text().empty()) {
        LblDescAgencia.setCaption("");
        // The branch list needs the bank to work under, so the bank travels in the global. It is
        // cleared on return, before any focus change could read it.
        core::SelectedBankCode = TxtBanco.text();
        core::SelectedBranchNumber.clear();
        core::OpenWindow("PesquisaAgencia");
        core::SelectedBankCode.clear();
        TxtAgencia.setText(rt::Trim(core::SelectedBranchNumber));
        core::SelectedBranchNumber.clear();
        if (!TxtAgencia.text().empty() && seekBranch())
            TxtConta.setFocus();
        return;
    }
    if (seekBranch()) {
        TxtConta.setFocus();
        return;
    }
    const bool yes = ask("Atenção!!! Esta agência não está cadastra. Deseja cadastrar?");
    // Emptied before the answer is looked at, so both a refusal and a registration given up leave
    // an empty box.
    TxtAgencia.setText("");
    LblDescAgencia.setCaption("");
    if (!yes)
        return;
    core::SelectedBranchNumber.clear();
    core::SelectedBankCode = TxtBanco.text();
    core::OpenWindow("FrmAgencia");
    core::SelectedBankCode.clear();
    TxtAgencia.setText(rt::Trim(core::SelectedBranchNumber));
    core::SelectedBranchNumber.clear();
    if (TxtAgencia.text().empty())
        return;
    // The branch handed back is kept only if it exists under the bank typed here; one registered
    // under another bank is emptied again.
    if (seekBranch())
        TxtConta.setFocus();
    else
        TxtAgencia.setText("");
}

// Without a bank the branch cannot be judged, so the check is skipped. An unknown branch is
// emptied and the clerk returned to the box.
void FrmContaCorrente::branchLostFocus()
{
    normalColours(TxtAgencia);
    if (TxtAgencia.text().empty() || TxtBanco.text().empty())
        return;
    if (!seekBranch()) {
        TxtAgencia.setText("");
        TxtAgencia.setFocus();
    }
}

// A number chosen from the list is loaded at once. A typed number is loaded if stored, and
// otherwise begins a new account; either way the holder box comes next.
void FrmContaCorrente::accountEnter()
{
    if (TxtConta.text().empty()) {
        TxtConta.setText(ChooseAccount(TxtBanco.text(), TxtAgencia.text()));
        if (!TxtConta.text().empty() && ShowStoredAccount())
            Txtcorrentista.setFocus();
        return;
    }
    // Enter on the account on screen moves on and leaves its boxes as the
    // clerk left them.
    if (!showsNamedAccount() && !ShowStoredAccount())
        newAccountState();
    Txtcorrentista.setFocus();
}

// True only if a row is shown, its read has not become outdated, and all three boxes still hold
// the key it was read under. Enter, leaving the box and the account list use it to decide whether
// a reload is due.
bool FrmContaCorrente::showsNamedAccount() const
{
    return showing_ && !shownAccount_.outdated()
           && shown_ == std::array<std::string, 3>{TxtBanco.text(), TxtAgencia.text(), TxtConta.text()};
}

void FrmContaCorrente::accountLostFocus()
{
    normalColours(TxtConta);
    if (TxtConta.text().empty() || TxtAgencia.text().empty())
        return;
    // Without this test, passing through the account box would read the row again and lose what
    // the clerk had typed over it.
    if (showsNamedAccount())
        return;
    if (!ShowStoredAccount())
        newAccountState();
}

const core::MoneyBoxRule& FrmContaCorrente::ruleOf(const ui::TextBox& box) const
{
    // The limits may be zero; the reconciled opening balance may stand below
    // zero, as an overdrawn account's does. All keep to the money's width.
    return &box == &TxtSaldoCInicial ? core::AnyBalance : core::ZeroOrMore;
}

// An amount is written in the money format to the cent however the box is
// left: the account stores what the screen shows, never a tenth of a cent
// (10,005 becomes 10,01).
core::MoneyVerdict FrmContaCorrente::leaveMoney(ui::TextBox& box)
{
    return core::LeaveAmountBox(box, MoneyPattern, ruleOf(box));
}

// Stops at the first refused amount, so the clerk deals with one at a time. It also rewrites the
// accepted boxes, which is why it must run before their texts are read for storing.
bool FrmContaCorrente::refuseUnfitAmounts()
{
    // Whatever way the save came, the amounts are judged and rounded as
    // leaving their boxes would; a box the screen locked shows what is stored
    // and is not written.
    for (ui::TextBox* box : {&TxtLimiteC, &TxtLimiteT, &TxtSaldoCInicial})
        if (box->enabled() && leaveMoney(*box) == core::MoneyVerdict::Refused)
            return true;
    return false;
}

// Enter on an empty limit writes 0,00, which is then stored as zero, while leaving the box by Tab
// keeps it empty and stores no limit. A refused amount does not move on.
void FrmContaCorrente::moneyEnter(ui::TextBox& box)
{
    if (leaveMoney(box) == core::MoneyVerdict::Refused)
        return;
    // The leave step wrote a kept amount; Enter adds only the empty box's
    // zero and the move.
    if (box.text().empty())
        box.setText("0,00");
    // Enter walks from account limit to exchange limit to opening balance and then to the enabled
    // command. With a stored account the opening balance is disabled, so the exchange limit leads
    // straight to Alterar. The cast gives both arms of the conditional one common type.
    if (&box == &TxtLimiteC)
        TxtLimiteT.setFocus();
    else if (&box == &TxtLimiteT)
        (TxtSaldoCInicial.enabled() ? static_cast<ui::Control&>(TxtSaldoCInicial) : CmdAlterar).setFocus();
    else
        (CmdGravar.enabled() ? CmdGravar : CmdAlterar).setFocus();
}

// --- Commands ----------------------------------------------------------------------------

bool FrmContaCorrente::refuseEmpty(bool onSave)
{
    const std::pair<ui::TextBox*, const char*> checks[] = {
        {&TxtBanco, "O campo de nome do banco não deve ficar vazio."},
        {&TxtAgencia, "O campo do nº da agência não deve ficar vazio."},
        {&TxtConta, "O campo do nº da conta não deve ficar vazio."},
        {&Txtcorrentista, "O campo do nome do correntista não deve ficar vazio."},
        {&TxtSaldoCInicial, "O campo refente ao saldo conciliado inicial não pode ficar vazio."}};
    for (auto [box, text] : checks) {
        // An alteration does not write the opening balance, so the check ends here. The break
        // relies on that box being the last in the table.
        if (!onSave && box == &TxtSaldoCInicial)
            break;
        if (!box->text().empty())
            continue;
        core::Beep();
        core::ShowMessage(64, text);
        box->setFocus();
        return true;
    }
    return false;
}

// The account number is handed over before the boxes are emptied, as it is read from one of them.
// The bank and branch globals are cleared first because LimpaCampos focuses the bank box, whose
// handler would refill it. The buttons go off last, since emptying the bank is also what enables
// CmdLimpar.
void FrmContaCorrente::handOverAndReset()
{
    core::SelectedAccountNumber = TxtConta.text();
    core::SelectedBankCode.clear();
    core::SelectedBranchNumber.clear();
    LimpaCampos();
    setButtons(false, false, false, false);
}

// Stores a new account. Each retry runs all the checks again, including the one for an existing
// key, because another workstation may have stored the account while the question was open.
void FrmContaCorrente::Gravar()
{
    if (!core::OperationAllowed(core::InsertPermission)) {
        LimpaCampos();
        return;
    }
    for (;;) {
        // Amounts come first, so they are already rounded and formatted when the insert reads the
        // boxes.
        if (refuseUnfitAmounts() || refuseEmpty(true))
            return;
        if (accountStored()) {
            core::Beep();
            core::ShowMessage(16, "Atenção!!! Você esta tentando gravar uma conta já cadastrado no sistema com o "
                                  "mesmo nº do banco e de agência. VERIFIQUE!!!");
            LimpaCampos();
            setButtons(false, false, false, false);
            return;
        }
        try {
            // The typed amount becomes both the opening and the current reconciled balance:
            // 1.500,00 puts 1.500,00 in each. The unreconciled figures and the totals start at
            // zero and move with the entries.
            const rt::Currency reconciled = moneyOf(TxtSaldoCInicial.text());
            core::AppDatabase.execute(
                "INSERT INTO ContaCorrente (codigo, descbanco, agencia, descagencia, conta, correntista, limitec, "
                "limitet, saldoinicial, saldoatual, TotalDebito, TotalCredito, balancofinal, saldocinicial, "
                "saldocatual) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, ?)",
                {rt::Value(TxtBanco.text()), rt::Value(LblDescBanco.caption()), rt::Value(TxtAgencia.text()),
                 rt::Value(LblDescAgencia.caption()), rt::Value(TxtConta.text()), rt::Value(Txtcorrentista.text()),
                 limitValue(TxtLimiteC.text()), limitValue(TxtLimiteT.text()),
                 rt::Value(OptSim.value()), rt::Value(reconciled), rt::Value(reconciled)});
            handOverAndReset();
            return;
        } catch (const db::Error& e) {
            // Not retried, or refused by the shop's day: nothing was stored,
            // and the account stays as typed for the clerk to save again.
            if (!core::AskToRetrySave(e, "Deseja tentar a gravação novamento?"))
                return;
        }
    }
}

// Writes the clerk's changes to the account shown. The checks run from permission to amounts to
// key, and the comparison with the stored row comes last, inside the transaction.
void FrmContaCorrente::Alterar()
{
    if (!core::OperationAllowed(core::AlterPermission)) {
        LimpaCampos();
        return;
    }
    if (refuseUnfitAmounts() || refuseEmpty(false))
        return;
    // Only the account shown may be rewritten, and only under its own key;
    // deleted by another workstation since, it is said so.
    const std::array<std::string, 3> key{TxtBanco.text(), TxtAgencia.text(), TxtConta.text()};
    // Tested before the general key check, so that an account deleted elsewhere gets its own
    // message instead of being called an illegal operation.
    if (showing_ && key == shown_ && !accountStored()) {
        core::ShowDatabaseError(db::err::RecordDeleted);
        LimpaCampos();
        setButtons(false, false, false, false);
        return;
    }
    if (!showing_ || key != shown_) {
        core::ShowMessage(16, "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo do banco ou da agência e "
                              "tentar fazer modificações ou exclusão no mesmo registro.");
        LimpaCampos();
        setButtons(false, false, false, false);
        return;
    }
    // Only the fields the clerk changed are written; the names of the bank
    // and branch come from their registers and the figures move only with
    // the entries.
    std::vector<std::pair<std::string, rt::Value>> changes;
    if (shownAccount_.textChanged("correntista", Txtcorrentista.text()))
        changes.emplace_back("correntista", rt::Value(Txtcorrentista.text()));
    if (shownAccount_.textChanged("limitec", TxtLimiteC.text()))
        changes.emplace_back("limitec", limitValue(TxtLimiteC.text()));
    if (shownAccount_.textChanged("limitet", TxtLimiteT.text()))
        changes.emplace_back("limitet", limitValue(TxtLimiteT.text()));
    if (shownAccount_.textChanged("balancofinal", OptSim.value() ? "S" : "N"))
        changes.emplace_back("balancofinal", rt::Value(OptSim.value()));
    // Decided on the row as it stands inside the write: a field the clerk
    // changed that another workstation changed too since the display is
    // written over neither way; the account deleted meanwhile is said so.
    enum class Outcome { Written, Gone, ChangedElsewhere };
    Outcome outcome = Outcome::Written;
    try {
        // With nothing changed no transaction is opened, the outcome stays Written, and the window
        // resets as after a real alteration.
        if (!changes.empty()) {
            // Comparison and update share the transaction, so the row judged is the row written.
            // Only the Same case commits; the other two leave the block having written nothing.
            db::Transaction transaction(core::AppDatabase);
            switch (shownAccount_.compareWritten(core::AppDatabase, changes)) {
            case core::ShownState::Now::Gone:
                outcome = Outcome::Gone;
                break;
            case core::ShownState::Now::Changed:
                outcome = Outcome::ChangedElsewhere;
                break;
            case core::ShownState::Now::Same:
                core::UpdateColumns(core::AppDatabase, "ContaCorrente", changes,
                                    "codigo = ? AND agencia = ? AND conta = ?",
                                    {rt::Value(key[0]), rt::Value(key[1]), rt::Value(key[2])});
                transaction.commit();
                break;
            }
        }
    } catch (const db::Error& e) {
        // Nothing was written: the account stays as typed for the clerk to
        // alter again.
        core::ReportDatabaseFailure(e);
        return;
    }
    // The messages are shown after the transaction has ended, so it does not stay open while the
    // clerk reads them.
    switch (outcome) {
    case Outcome::Gone:
        core::ShowDatabaseError(3167);
        break;
    case Outcome::ChangedElsewhere:
        // The screen keeps what the clerk typed.
        core::Beep();
        core::ShowMessage(16, core::RecordChangedElsewhereText);
        return;
    case Outcome::Written:
        break;
    }
    handOverAndReset();
}

// Deletes the account shown. Entries are looked for first, then the clerk is asked, then the key
// is checked against the row shown, and the decisive checks are repeated inside the transaction
// that deletes.
void FrmContaCorrente::Excluir()
{
    if (!core::OperationAllowed(core::DeletePermission)) {
        LimpaCampos();
        return;
    }
    // One row is enough to answer the question, hence the limit. It is a lambda because the same
    // check runs twice, before the question and again in the transaction.
    auto hasEntries = [this] {
        return !core::AppDatabase
                    .openQuery("SELECT Banco FROM LancContaCorrente WHERE Banco = ? AND Agencia = ? AND Conta = ? "
                               "LIMIT 1",
                               {rt::Value(TxtBanco.text()), rt::Value(rt::Trim(TxtAgencia.text())),
                                rt::Value(rt::Trim(TxtConta.text()))})
                    .eof();
    };
    auto refuseMoved = [this] {
        core::Beep();
        core::ShowMessage(16, "Atenção!!! Existe movimentação nesta conta corrente, impossibilitando assim a exclusão "
                              "da mesma. Caso você deseje excluí-la, remova todos os lançamentos feitos nesta conta "
                              "corrente.");
        // Nothing was deleted: the account stays shown, with what was typed
        // over it, to be altered.
    };
    // Checked before the question, so the clerk is not asked to confirm a deletion that is bound
    // to be refused.
    if (hasEntries()) {
        refuseMoved();
        return;
    }
    // No keeps the account shown, and what was typed over it.
    if (core::ShowMessage(36, "Elimina o registro atual?") != 6)
        return;
    if (TxtBanco.text().empty() || TxtAgencia.text().empty()) {
        core::ShowMessage(16, "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou exclusão "
                              "no mesmo registro.");
        LimpaCamposFoco();
        setButtons(false, false, false, false);
        return;
    }
    // Two cases end here: the row shown has vanished from the table, or the boxes name an account
    // that was not the one shown. They get different messages, and both clear the window.
    if (!accountStored()) {
        // The account shown, deleted by another workstation since.
        if (showing_ && std::array<std::string, 3>{TxtBanco.text(), TxtAgencia.text(), TxtConta.text()} == shown_)
            core::ShowDatabaseError(db::err::RecordDeleted);
        else
            core::ShowMessage(16, "OPERAÇÃO ILEGAL. Você não pode modificar o codigo do banco ou da agência e "
                                  "tentar fazer modificações ou exclusão no mesmo registro.");
        LimpaCamposFoco();
        setButtons(false, false, false, false);
        return;
    }
    // Only the account shown may be deleted, and only under its own key.
    const std::array<std::string, 3> key{TxtBanco.text(), TxtAgencia.text(), TxtConta.text()};
    if (!showing_ || key != shown_) {
        core::ShowMessage(16, "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo do banco ou da agência e "
                              "tentar fazer modificações ou exclusão no mesmo registro.");
        LimpaCampos();
        setButtons(false, false, false, false);
        return;
    }
    // The entry check, the account as shown and the delete in one
    // transaction: an entry another workstation posted while the question
    // was shown keeps the account, and so does a change made to it since the
    // display (it would go with the account unseen).
    bool moved = false;
    bool changed = false;
    try {
        db::Transaction transaction(core::AppDatabase);
        moved = hasEntries();
        // The row is compared only when no entry was found. Unlike an alteration, which compares
        // the columns it writes, this passes no column list, since deletion takes the whole row
        // with it.
        changed = !moved && shownAccount_.compare(core::AppDatabase) != core::ShownState::Now::Same;
        if (!moved && !changed) {
            core::AppDatabase.execute("DELETE FROM ContaCorrente WHERE codigo = ? AND agencia = ? AND conta = ?",
                                      {rt::Value(key[0]), rt::Value(key[1]), rt::Value(key[2])});
            transaction.commit();
        }
    } catch (const db::Error& e) {
        // Nothing was deleted: the account stays shown to be deleted again.
        core::ReportDatabaseFailure(e);
        return;
    }
    // Reported once the transaction has closed. Entries have their own message, so they are told
    // apart from a change to the account itself.
    if (moved) {
        refuseMoved();
        return;
    }
    if (changed) {
        core::Beep();
        core::ShowMessage(16, core::RecordChangedElsewhereText);
        return;
    }
    setButtons(false, false, false, false);
    LimpaCamposFoco();
}

// --- Lookups ----------------------------------------------------------------------------

// Each lookup opens its list first: closed with nothing chosen, or the
// value its box holds chosen again, the screen stays as it was (the account
// shown and what was typed over it); another code chosen starts the screen
// again under it.

void FrmContaCorrente::PesquisaBanco()
{
    const std::string held = TxtBanco.text();
    std::string chosen;
    if (core::ChooseFromList({[] { core::OpenWindow("PesquisaBanco"); }, &core::SelectedBankCode, held, {}, {},
                              [&chosen](const std::string& key) { chosen = key; }})
        != core::Listed::Another) {
        TxtBanco.setFocus();
        return;
    }
    for (ui::TextBox* box : {&TxtBanco, &TxtAgencia, &TxtConta, &Txtcorrentista, &TxtLimiteC, &TxtLimiteT,
                             &TxtSaldoCInicial})
        box->setText("");
    for (ui::Label* label : {&LblDescBanco, &LblDescAgencia, &LblSaldoAtual, &LblSaldoCAtual})
        label->setCaption("");
    OptNao.setValue(true);
    lockKey(false);
    for (ui::TextBox* box : {&TxtLimiteC, &TxtLimiteT, &TxtSaldoCInicial})
        box->setEnabled(true);
    setButtons(false, false, false, true);
    // Written after the loop that empties the boxes, which includes this one. It is padded like a
    // typed code, because the seek matches exactly.
    TxtBanco.setText(rt::PadCode(rt::Value(chosen), 3));
    if (seekBank())
        TxtAgencia.setFocus();
}

// Changes the branch through the list of the bank typed, so a bank is required first.
void FrmContaCorrente::PesquisaAgencia()
{
    if (TxtBanco.text().empty()) {
        TxtBanco.setFocus();
        return;
    }
    core::SelectedBankCode = TxtBanco.text();
    std::string chosen;
    const core::Listed listed =
        core::ChooseFromList({[] { core::OpenWindow("PesquisaAgencia"); }, &core::SelectedBranchNumber,
                              TxtAgencia.text(), {}, {},
                              [&chosen](const std::string& key) { chosen = rt::Trim(key); }, false});
    // Cleared before the outcome is looked at, so that neither path leaves the bank waiting for
    // the focus handler.
    core::SelectedBankCode.clear();
    if (listed != core::Listed::Another) {
        TxtAgencia.setFocus();
        return;
    }
    TxtAgencia.setText("");
    // Runs before the chosen branch is written and sought: it clears the branch description, which
    // a successful seek then fills.
    resetBelowBranch();
    TxtAgencia.setText(chosen);
    if (seekBranch())
        TxtConta.setFocus();
}

// Changes the account through the list of the branch typed. The choice lands in a member because
// the list helper needs a variable it can read after ChooseAccount returns.
void FrmContaCorrente::PesquisaConta()
{
    if (TxtAgencia.text().empty()) {
        TxtAgencia.setFocus();
        return;
    }
    std::string chosen;
    // The box counts as held only if its account is really shown. For a number merely typed, an
    // empty value is passed, so choosing that same number from the list still loads it.
    if (core::ChooseFromList({[this] { chosenAccount_ = ChooseAccount(TxtBanco.text(), TxtAgencia.text()); },
                              &chosenAccount_, showsNamedAccount() ? TxtConta.text() : "", {}, {},
                              [&chosen](const std::string& key) { chosen = key; }})
        != core::Listed::Another) {
        TxtConta.setFocus();
        return;
    }
    for (ui::TextBox* box : {&TxtConta, &Txtcorrentista, &TxtLimiteC, &TxtLimiteT, &TxtSaldoCInicial})
        box->setText("");
    LblSaldoAtual.setCaption("");
    LblSaldoCAtual.setCaption("");
    OptNao.setValue(true);
    for (ui::TextBox* box : {&TxtLimiteC, &TxtLimiteT, &TxtSaldoCInicial})
        box->setEnabled(true);
    lockKey(true);
    // No account counts as shown until the new one has been read. The three commands are off for
    // the same reason; ShowStoredAccount turns altering and deleting on again once the row is
    // found.
    showing_ = false;
    CmdGravar.setEnabled(false);
    CmdAlterar.setEnabled(false);
    CmdExcluir.setEnabled(false);
    TxtConta.setText(chosen);
    ShowStoredAccount();
}

}  // namespace finance
