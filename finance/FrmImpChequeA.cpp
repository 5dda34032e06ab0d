// The cheque screen: layout, opening (empty, or filled with the payables
// window's payment), the boxes, the stored-cheque display, the clearings and
// the commands. The rows are written by finance/ChequeIssue.cpp and the
// cheque printed by finance/ChequePrint.cpp.
#include "finance/FrmImpChequeA.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/ClosingGuard.h"
#include "core/DateBox.h"
#include "core/Masks.h"
#include "core/CodeText.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/MoneyBox.h"
#include "core/RegisterOffer.h"
#include "core/ShortcutKeys.h"
#include "core/Station.h"
#include "core/StationRows.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "finance/ChequePrint.h"
#include "finance/FrmLancCPagar.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace finance {

namespace {

// The constant exists for its initialiser: it registers the window under its name when the program
// starts. This is the same name-based opening that the handlers below use, through
// core::OpenWindow, to reach the lookup windows.
const bool registered =
    core::RegisterWindow("FrmImpChequeA", [] { ui::form<FrmImpChequeA>().show(ui::Modal); });

// What the masked date box holds when no date is typed. An emptied due date is this text and not
// an empty string, so each test for "no date" compares with it, and clearing the box means writing
// it back.
constexpr const char* EmptyDate = "__/__/____";
// An amount rewritten with this pattern has two decimals, so a zero reads 0,00. noAmount and
// ChequeIsValid recognise a zero amount by that exact text, so a change of pattern must go
// together with those comparisons.
constexpr const char* Money = "##,###,##0.00";

// A null column becomes an empty text, so a row with gaps can be put straight into boxes and
// labels.
std::string text(const rt::Value& v)
{
    return v.isNull() ? std::string() : v.toText();
}

// A null, or a value that is no date, gives an empty text. A time of day stored with the date is
// dropped.
std::string dateText(const rt::Value& v)
{
    const auto d = v.isNull() ? std::nullopt : v.toDate();
    return d ? d->date().toBr() : std::string();
}

// Brings a typed code to the width used in the tables' keys. An empty text stays empty: padded, it
// would look like a code, and the checks for an empty box would no longer see it.
std::string code(const std::string& typed, int width)
{
    return typed.empty() ? typed : rt::PadCode(rt::Value(typed), width);
}

// Runs a handler's work and reports a database failure instead of letting it leave the event. What
// f had already changed on the screen stays changed, the rest of f is skipped, and exceptions
// other than db::Error pass through.
void safely(const std::function<void()>& f)
{
    try {
        f();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
}

}  // namespace

// When the year cannot be completed the text comes back as it was typed, so the caller still has
// something to check or show.
std::string CompleteChequeDueDate(const std::string& typed, const rt::Date& today)
{
    return core::CompleteTwoDigitYear(typed, today.year()).value_or(typed);
}

// The layout is set before the events are wired. What depends on the database waits for Load,
// since nothing is opened while the window is being constructed.
FrmImpChequeA::FrmImpChequeA() : ui::Form("FrmImpChequeA")
{
    layout();
    // The form sees each key before the focused box does. Escape and the shortcut keys therefore
    // work from any box, and TxtData.KeyDown can count on F2 having been handled already.
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela de Emissão de Cheques Avulsos.");

    // The database comes first because everything after it may read it; if it cannot be opened the
    // window unloads before any other step. Each load then starts on "Não" with today's date as
    // the processing date.
    Load = [this] {
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            unload();
            return;
        }
        LblProcessamento.setCaption(rt::today().toBr());
        ParaExterno = false;
        OptNao.setValue(true);
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
        // Payables a program of this station picked and left when it ended
        // are this program's, shown with "Sim"; those of one still running
        // stay its own.
        safely([] { core::TakeOverLeftRows(core::AppDatabase, "ContaSelecionada"); });
        // Done last, because fillFromPayment locks the boxes and the two option buttons that the
        // lines above have just reset.
        if (FrmLancCPagar::IssuingChequeForPayment)
            fillFromPayment();
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    // Closing drops this workstation's picks, never another's. A drop the
    // file cannot take is asked to be tried again; declined (or at the
    // program's ending) the picks stay this station's, and the clerk goes.
    auto guard = std::make_shared<core::ClosingGuard>(*this, [] {
        return std::string("Atenção!!! A seleção de contas a pagar desta estação não pôde ser desfeita ao fechar "
                           "esta tela. As contas que estiverem selecionadas continuam reservadas para esta estação "
                           "e aparecem outra vez marcadas na próxima vez que forem listadas na Emissão de Cheques.");
    });
    // The guard gets the dropping of the picks as a function, so that it can run it again when the
    // clerk agrees to another try.
    QueryUnload = [this, guard](int&, int mode) { guard->closeWith([this] { selection().clear(); }, mode); };
    // A hidden button that asks the question held in core::MessageText and leaves the reply in
    // core::MessageAnswer. The text has to be set before the press, as Delete does, and the answer
    // read right after it.
    CmdPergunta.Click = [] {
        core::MessageStyle = 36;
        core::Beep();
        core::ShowMessage();
    };
    // Save and Delete run inside safely because their reads may fail outside the failures they
    // handle themselves. Print is called bare: the one query it hands on, for the branch's city,
    // has its own wrapper.
    CmdGravar.Click = [this] { safely([this] { Save(); }); };
    CmdImprimir.Click = [this] { Print(); };
    CmdExcluir.Click = [this] { safely([this] { Delete(); }); };
    // Clearing works in two steps. While a cheque number or the list of payables is on the screen,
    // the cheque part goes and the bank, branch and account stay for the next cheque. That leaves
    // the number empty and the list hidden, so a second press clears the whole screen.
    CmdLimpar.Click = [this] {
        CmdGravar.setEnabled(false);
        CmdExcluir.setEnabled(false);
        CmdImprimir.setEnabled(false);
        if (!TxtCheque.text().empty() || LstDados.visible())
            safely([this] { ClearChequeFields(); });
        else
            safely([this] { ClearScreen(); });
    };
    // The window closes on the mouse button's release. Click, which the keyboard can raise too,
    // just writes in the message line how to close.
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
    wireBoxes();
}

void FrmImpChequeA::layout()
{
    setCaption("Emissão de Cheques ");
    move(0, 0, 9300, 7700);
    const int labelLeft = 120, boxLeft = 1800, row = 360;
    // Top of grid row r: row 0 is at 120, row 12 at 120 + 12 * 360 = 4440. The list starts at row
    // 13 (4800) and is 1000 high, so it ends at 5800, just above the buttons of row 16 at 5880.
    auto at = [](int r) { return 120 + r * 360; };
    // One row of the form: a label, its box, and the button to the right of the box, null where
    // there is none.
    struct Line {
        ui::Label* label;
        const char* caption;
        ui::Control* box;
        int width;
        ui::Control* after;
    };
    // The position in this table is the grid row. The description labels below use rows 0, 1, 2,
    // 7, 8 and 9 as plain numbers, and the payables line starts at row 12, so an entry added or
    // moved here means changing those numbers too.
    const Line lines[] = {
        {&LblBanco, "Banco....:", &TxtBanco, 600, &CmdBanco},
        {&LblAgencia, "Agência..:", &TxtAgencia, 1200, &CmdAgencia},
        {&LblConta, "Conta....:", &TxtConta, 1600, &CmdConta},
        {&LblCheque, "N.º Cheque.....:", &TxtCheque, 1400, &CmdCheque},
        {&LblMov1, "Data Vencimento:", &TxtData, 1300, &CmdCalendario1},
        {&LblProc, "Processamento.:", &LblProcessamento, 1300, nullptr},
        {&LblValor, "Valor..........:", &TxtValor, 1600, nullptr},
        {&LblEmpresa, "Empresa.:", &TxtEmpresa, 600, &CmdEmpresa},
        {&LblGrupo, "Conta..........:", &TxTGrupo, 700, &CmdGrupo},
        {&LblAutoriza, "Autoriza Pag...:", &TxtAutoriza, 600, &CmdAutoriza},
        {&LblNominal, "Nominal........:", &TxtNominal, 6000, nullptr},
        {&LblObservacao, "Observação.....:", &TxtObservacao, 6000, nullptr},
    };
    int r = 0;
    for (const Line& l : lines) {
        l.label->setCaption(l.caption);
        l.label->move(labelLeft, at(r) + 30, 1650, 285);
        l.box->move(boxLeft, at(r), l.width, 315);
        // The button stands 30 units after the box: for the bank, 1800 + 600 + 30 = 2430.
        if (l.after)
            l.after->move(boxLeft + l.width + 30, at(r), 375, 315);
        ++r;
    }
    for (auto [label, top] : {std::pair{&LblDescBanco, at(0)}, std::pair{&LblDescAgencia, at(1)},
                              std::pair{&LblDescConta, at(2)}, std::pair{&LblDescEmpresa, at(7)},
                              std::pair{&LblDescGrupo, at(8)}, std::pair{&LblDescAutoriza, at(9)}})
        label->move(4200, top + 30, 4500, 285);
    (void)row;
    // The mask goes in before the text, and the empty text has the mask's ten places, with the
    // slashes where the mask has them.
    TxtData.setMask("##/##/####");
    TxtData.setText(EmptyDate);
    // The limits of the coded boxes (3 for bank, company and authoriser, 4 for the budget account)
    // are the widths code() and the CodedBox entries pad to. Widen them together, or a longer code
    // could be typed than the padding expects.
    TxtBanco.setMaxLength(3);
    TxtAgencia.setMaxLength(10);
    TxtConta.setMaxLength(15);
    TxtCheque.setMaxLength(10);
    TxtEmpresa.setMaxLength(3);
    TxTGrupo.setMaxLength(4);
    TxtAutoriza.setMaxLength(3);
    TxtNominal.setMaxLength(50);
    TxtObservacao.setMaxLength(200);
    CmdPesquisaContaC.setCaption("Pesquisa Contas");
    CmdPesquisaContaC.move(7200, at(0), 1800, 375);
    LblBaixar.setCaption("Baixar do Contas a Pagar.?");
    LblBaixar.move(labelLeft, at(12) + 30, 2400, 285);
    OptSim.setCaption("Sim");
    OptSim.move(2700, at(12), 700, 285);
    OptNao.setCaption("Não");
    OptNao.move(3500, at(12), 700, 285);

    Label44.setCaption("Codigo no C.Pagar.:");
    Label44.move(4400, at(12) + 30, 1700, 285);
    TxtCp.move(6150, at(12), 800, 315);
    TxtCp.setMaxLength(core::LongCodeLength);
    CmdPesquisaCP.move(6980, at(12), 375, 315);
    LstDados.move(labelLeft, at(13), 9000, 1000);
    LstDados.setFontName("Courier New");
    // Matches the "Não" that Load sets: the payables controls stay hidden until "Sim" is clicked.
    showSelection(false);

    const struct {
        ui::Button3D* button;
        const char* caption;
        const char* hint;
    } buttons[] = {
        {&CmdGravar, "&Grava", "Grava o registro contido nos campos."},
        {&CmdExcluir, "&Exclui", "Exclui o registro contido nos campos."},
        {&CmdImprimir, "&Imprime", ""},
        {&CmdLimpar, "&Limpa", "Limpa os campos da tela."},
        {&CmdFechar, "Fecha", "Fecha a janela atual."},
    };
    int left = 120;
    for (const auto& b : buttons) {
        b.button->setCaption(b.caption);
        b.button->move(left, at(16), 1300, 500);
        // The print button has an empty hint in the table, and is therefore left without one.
        if (*b.hint)
            b.button->setHint(b.hint);
        left += 1400;
    }
    CmdBanco.setHint("Abre uma janela de consulta de bancos cadastrados.");
    CmdAgencia.setHint("Abre uma janela de consulta de agências cadastradas.");
    CmdConta.setHint("Abre uma janela de consulta de contas correntes cadastradas.");
    CmdCheque.setHint("Abre uma janela de consulta de documentos cadastrados.");
    CmdCalendario1.setHint("Abre um calendário p/ seleção ou visualização de datas.");
    CmdEmpresa.setHint("Abre uma janela de consulta de empresas cadastradas.");
    CmdGrupo.setHint("Abre uma janela de consulta de contas cadastradas.");
    LblMov1.setHint("Digite aqui a data de vencimento.");
    // The bank, branch and account boxes take theirs from the account chain;
    // the due date, the authoriser and the payee write none.
    TxtCheque.setHint("Digite aqui o número do cheque ou Pressione <Enter> p/ consultar.");
    TxtValor.setHint("Digite aqui o valor do documento.");
    TxtEmpresa.setHint("Digite aqui a empresa ou Pressione <Enter> p/ consultar.");
    TxTGrupo.setHint("Digite aqui o código da conta ou pressione <Enter> para consultar.");
    TxtObservacao.setHint("Digite aqui quaisquer informações sobre o lançamento.");
    LblProcessamento.setHint("Informa a data em que foi processado o cheque.");
    Mensagem.move(0, at(18), 9200, 300);
    Mensagem.setBorderStyle(1);
    // CmdPergunta is pressed from code alone, so it is kept hidden and outside the window's area.
    // It has no place in the tab order below either.
    CmdPergunta.move(-2000, -2000, 375, 345);
    CmdPergunta.setVisible(false);

    // The order of this list is the order Tab follows. It is the screen's order from top to
    // bottom, except that the account search comes after the account box, although it stands on
    // the bank's row.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtBanco, &CmdBanco, &TxtAgencia, &CmdAgencia, &TxtConta, &CmdConta, &CmdPesquisaContaC, &TxtCheque,
             &CmdCheque, &TxtData, &CmdCalendario1, &TxtValor, &TxtEmpresa, &CmdEmpresa, &TxTGrupo, &CmdGrupo, &TxtAutoriza,
             &CmdAutoriza, &TxtNominal, &TxtObservacao, &OptSim, &OptNao, &TxtCp, &CmdPesquisaCP, &LstDados,
             &CmdGravar, &CmdExcluir, &CmdImprimir, &CmdLimpar, &CmdFechar})
        c->setTabIndex(tab++);
}

// The order of wiring matters. The account chain is set up first and the bank and branch handlers
// are then added with +=, since a plain assignment would throw away the chain's own. In the same
// way, the boxes' own handlers are assigned before the closing loop adds the shared ones.
void FrmImpChequeA::wireBoxes()
{
    core::BankChainSpec chain;
    chain.bank = &TxtBanco;
    chain.bankLabel = &LblDescBanco;
    chain.bankButton = &CmdBanco;
    chain.branch = &TxtAgencia;
    chain.branchLabel = &LblDescAgencia;
    chain.branchButton = &CmdAgencia;
    chain.account = &TxtConta;
    chain.accountLabel = &LblDescConta;
    chain.accountButton = &CmdConta;
    chain.clearButton = &CmdLimpar;
    chain.ask = [this] { CmdPergunta.press(); };
    // ParaExterno sends the bank box's next focus on to the due date, once.
    chain.gate = [this] {
        if (!ParaExterno || activeControl() != &TxtBanco)
            return true;
        ParaExterno = false;
        if (TxtData.usable())
            TxtData.setFocus();
        return false;
    };
    // A cheque is identified by bank, branch, account and number together. Once the bank or the
    // branch is emptied, the cheque shown belongs to no account, so its fields go as well.
    chain.bankEmptied = [this] { ClearChequeFields(); };
    chain.branchEmptied = [this] { ClearChequeFields(); };
    // The focus goes on to the cheque number just when the chain asks for it; an account confirmed
    // without moving on leaves the focus where the clerk put it.
    chain.accountConfirmed = [this](bool moveOn) {
        if (moveOn)
            TxtCheque.setFocus();
    };
    chain_.setup(std::move(chain));

    // The bank's name and the branch's city are kept for the printing.
    TxtBanco.LostFocus += [this] {
        // Read when the box is left, so that Print has the name without another query. An emptied
        // box keeps the last name, and a bank that is not found gives an empty one.
        safely([this] {
            if (!TxtBanco.text().empty())
                BankName = text(core::AppDatabase.scalar("SELECT Nome FROM Banco WHERE Codigo = ?",
                                                         {code(TxtBanco.text(), 3)}));
        });
    };
    TxtAgencia.LostFocus += [this] { safely([this] { refreshBranchCity(); }); };

    // Enter with a number looks that cheque up; with an empty box it offers the list of issued
    // cheques, unless the table has none. The key is zeroed first, so the shared Enter handler
    // added at the end of wireBoxes does not move the focus a second time.
    TxtCheque.KeyPress = [this](int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        safely([this] {
            if (!TxtCheque.text().empty()) {
                SeekCheque();
                return;
            }
            if (core::AppDatabase.scalar("SELECT COUNT(*) FROM Cheque").toInt() == 0) {
                core::ShowMessage(64, "Não há nenhum cheque cadastrado.");
                return;
            }
            ClearChequeFields();
            PickStoredCheque();
        });
    };
    CmdCheque.Click = [this] {
        // The list is opened for one account, so without an account there is nothing to list and
        // the focus goes there instead.
        if (TxtConta.text().empty()) {
            if (TxtConta.enabled())
                TxtConta.setFocus();
            return;
        }
        safely([this] { PickStoredCheque(); });
    };
    TxtData.GotFocus = [this] {
        // The due date comes after the cheque number. The test for an enabled number box matters
        // in payables mode: there the number is locked, and sending the focus to it would leave
        // the clerk unable to enter the date.
        if (TxtCheque.text().empty() && TxtCheque.enabled()) {
            TxtCheque.setFocus();
            return;
        }
        // Tells dueDateLeft how the box was left. It is cleared on each entry and set by Enter, so
        // an empty date becomes today's only when the clerk confirmed it with Enter.
        dueDateEntered_ = false;
        core::PaintFocused(TxtData);
    };
    TxtData.KeyPress = [this](int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        // Set before the focus moves, because moving it raises LostFocus, and dueDateLeft reads
        // the flag there.
        dueDateEntered_ = true;
        // Goes to the first box that is open. With two or more payables picked the amount is
        // locked, so the budget account is next; in a cheque for the payables window both are
        // locked and the payee is next.
        for (ui::Control* next : std::initializer_list<ui::Control*>{&TxtValor, &TxTGrupo, &TxtNominal})
            if (next->enabled()) {
                next->setFocus();
                return;
            }
    };
    // F2 has opened the calendar (the screen's shortcut keys come first);
    // a date picked there is taken.
    TxtData.KeyDown = [this](int& keyCode, int) {
        if (keyCode != ui::Key::F2 || core::SelectedCalendarDate.empty())
            return;
        TxtData.setText(core::SelectedCalendarDate);
        // The date is taken once; left in place, the next F2 could put it into the box again.
        core::SelectedCalendarDate.clear();
    };
    TxtData.LostFocus = [this] {
        core::PaintNormal(TxtData);
        dueDateLeft();
    };
    // A full stop is the decimal comma; anything but a number is wiped.
    TxtValor.KeyPress = [this](int& key) {
        if (key == '.')
            key = ',';
        if (key != ui::Key::Enter)
            return;
        key = 0;
        // An empty amount confirmed with Enter becomes 0,00, and 12,5 becomes 12,50. With 0,00 the
        // focus stays here, because a cheque needs an amount before its company.
        if (TxtValor.text().empty())
            TxtValor.setText("0,00");
        else
            TxtValor.setText(rt::Format(core::TextToCurrencyOr(TxtValor.text(), rt::Value(0.0)), Money));
        if (TxtValor.text() != "0,00" && TxtEmpresa.enabled())
            TxtEmpresa.setFocus();
    };
    TxtValor.Change = [this] {
        // A number too wide for money stays, for the leave rule to refuse aloud.
        if (core::ReadMoneyText(TxtValor.text()).verdict == core::MoneyVerdict::NotANumber)
            TxtValor.setText("");
    };
    // Bank, branch and account picked together, on a cleared screen.
    CmdPesquisaContaC.Click = [this] {
        ClearScreen();
        core::SelectedBankCode.clear();
        core::SelectedBranchNumber.clear();
        core::SelectedAccountNumber.clear();
        core::OpenWindow("PesquisaContaCorrente");
        safely([this] {
            // Each link holds its own copy of the picked text, so the later ones do not depend on
            // what an earlier seek does to the shared selections.
            const struct {
                ui::TextBox* box;
                std::string picked;
                bool (core::BankAccountChain::*seek)();
            } links[] = {
                {&TxtBanco, rt::Trim(core::SelectedBankCode), &core::BankAccountChain::seekBank},
                {&TxtAgencia, rt::Trim(core::SelectedBranchNumber), &core::BankAccountChain::seekBranch},
                {&TxtConta, rt::Trim(core::SelectedAccountNumber), &core::BankAccountChain::seekAccount},
            };
            // Bank, branch and account are sought in that order, since a branch is looked up under
            // its bank. At the first link with nothing picked the loop stops and puts the focus in
            // its box.
            for (const auto& l : links) {
                l.box->setText(l.picked);
                if (l.picked.empty()) {
                    if (l.box->enabled())
                        l.box->setFocus();
                    return;
                }
                (chain_.*l.seek)();
            }
            OptNao.setFocus();
        });
    };
    CmdCalendario1.Click = [this] {
        // Same rule as on entering the due date: no date before the cheque has a number.
        if (TxtCheque.text().empty()) {
            if (TxtCheque.enabled())
                TxtCheque.setFocus();
            return;
        }
        core::OpenWindow("FrmCalen");
        if (core::SelectedCalendarDate.empty())
            return;
        TxtData.setText(core::SelectedCalendarDate);
        if (TxtValor.enabled())
            TxtValor.setFocus();
    };
    TxtValor.LostFocus = [this] {
        // The amount is read before LeaveMoneyBox acts on the box. Only an amount that was kept is
        // written back in the money format; after a refusal the box is left as that function
        // leaves it.
        const core::MoneyReading r = core::ReadMoneyText(TxtValor.text(), core::ZeroOrMore);
        if (core::LeaveMoneyBox(TxtValor, core::ZeroOrMore) == core::MoneyVerdict::Kept)
            TxtValor.setText(rt::Format(rt::Value(r.amount), Money));
    };
    // Has to come before the loop at the end: it assigns KeyPress and LostFocus of the three coded
    // boxes, which would wipe handlers added earlier.
    wireCodedBoxes();
    TxtNominal.Change = [this] { core::ProperCaseAtEnd(TxtNominal); };

    OptSim.Click = [this] {
        showSelection(true);
        // What the selection holds is shown, picks taken over included.
        if (LstDados.listCount() == 0)
            safely([this] {
                // ListaDados is not called for an empty selection, because its branch for no
                // payables empties the amount, the budget account and the payee, which the clerk
                // may already have typed.
                if (!selection().controls().empty())
                    ListaDados();
            });
    };
    // Hides the payables but keeps them picked, so "Sim" brings them back. Save looks at the
    // option and not at the picks, so a cheque saved under "Não" takes no payables along.
    OptNao.Click = [this] { showSelection(false); };
    TxtCp.Change = [this] {
        if (!TxtCp.text().empty() && !rt::IsNumeric(TxtCp.text()))
            TxtCp.setText("");
    };
    TxtCp.KeyPress = [this](int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        // Enter in the empty box does the same as the search button beside it.
        if (TxtCp.text().empty()) {
            CmdPesquisaCP.press();
            return;
        }
        safely([this] { AddPayable(code(TxtCp.text(), 5), true); });
    };
    CmdPesquisaCP.Click = [this] {
        core::SelectedFinanceDocument.clear();
        core::OpenWindow("PesquisaDocumentoCP");
        const std::string picked = rt::Trim(core::SelectedFinanceDocument);
        core::SelectedFinanceDocument.clear();
        // Nothing picked: the focus goes back to the cheque number, where that is open.
        if (picked.empty()) {
            if (TxtCheque.enabled())
                TxtCheque.setFocus();
            return;
        }
        safely([this, picked] { AddPayable(code(picked, 5), false); });
    };
    LstDados.DblClick = [this] {
        if (LstDados.listIndex() < 0)
            return;
        // The control is read from the front of the list line, where ListaDados writes it. It is
        // copied before the removal because the redraw empties the list.
        const std::string controle = core::LeadingCode(LstDados.text());
        safely([this, controle] {
            if (selection().remove(controle))
                ListaDados();
        });
        TxtCp.setText("");
    };
    // These handlers are added to the boxes' own and run after them. Where the own handler has
    // already zeroed Enter, the shared one sees no Enter, so nextField is reached from the payee
    // and the remark, the two boxes without a KeyPress of their own.
    for (ui::TextBox* box : {&TxtCheque, &TxtValor, &TxtEmpresa, &TxTGrupo, &TxtAutoriza, &TxtNominal,
                             &TxtObservacao}) {
        box->GotFocus += [this, box] {
            // The amount needs the due date; the payee and the remark need
            // the authoriser. A box entered too early hands the focus back.
            const bool early = (box == &TxtValor && TxtData.text() == "__/__/____" && TxtData.enabled())
                               || ((box == &TxtNominal || box == &TxtObservacao) && TxtAutoriza.text().empty()
                                   && TxtAutoriza.enabled());
            if (!early) {
                core::PaintFocused(*box);
                return;
            }
            if (box == &TxtValor)
                TxtData.setFocus();
            else
                TxtAutoriza.setFocus();
        };
        box->LostFocus += [box] { core::PaintNormal(*box); };
        box->KeyPress += [this](int& key) {
            if (key == ui::Key::Enter) {
                key = 0;
                nextField();
            }
        };
    }
}

void FrmImpChequeA::wireCodedBoxes()
{
    // The company has no offer text, so an unknown code there is refused; the budget account and
    // the authoriser name a window where the code can be registered on the spot. IFNULL turns a
    // missing description into an empty text, so showCode never has to put a null into the label.
    const CodedBox company{&TxtEmpresa, &LblDescEmpresa, 3, "SELECT IFNULL(Abreviacao, '') FROM Empresa WHERE Codigo = ?",
                           "PesquisaEmpresa", &core::SelectedCompanyCode,
                           "Atenção!!! Esta empresa não está cadastrada. VERIFIQUE!!!", true, nullptr, nullptr};
    const CodedBox budget{&TxTGrupo, &LblDescGrupo, 4, "SELECT IFNULL(Descricao, '') FROM PlanoConta WHERE Codigo = ?",
                          "PesquisaPlanoConta", &core::SelectedBudgetAccountCode,
                          "Atenção!!! Esta conta não está cadastrada.", false,
                          "Atenção!!! Esta conta não está cadastrada. Deseja cadastrar?", "FrmPlanoConta"};
    const CodedBox authoriser{&TxtAutoriza, &LblDescAutoriza, 3, "SELECT IFNULL(Nome, '') FROM Autorizacao WHERE Codigo = ?",
                              "PesquisaAutorizador", &core::SelectedAuthoriserCode,
                              "Atenção!!! Este autorizador não está cadastrado. VERIFIQUE!!!", true,
                              "Atenção!!! Este autorizador não está cadastrado. Deseja cadastrá-lo?", "FrmAutorizadores"};
    // Each handler keeps its own copy of the CodedBox, because these three are locals that are
    // gone when the events come. The inner lambdas may take it by reference, as they run before
    // the handler returns.
    for (const CodedBox& c : {company, budget, authoriser}) {
        c.box->KeyPress = [this, c](int& key) {
            // A leading space is swallowed: the box would no longer count as empty, and Enter
            // would search for a blank code instead of opening the list.
            if (key == ui::Key::Space && c.box->text().empty())
                key = 0;
            if (key != ui::Key::Enter)
                return;
            key = 0;
            safely([this, &c] { codedEnter(c); });
        };
        // Left with a code whose read fails: said, the code kept and the
        // focus back in its box.
        c.box->LostFocus = [this, c] {
            if (!core::ReportingFailures([this, &c] { codedLeft(c); }) && c.box->usable())
                c.box->setFocus();
        };
    }
    // The lookup buttons, each after the box it needs; nothing picked puts
    // the focus in the button's box.
    auto pickOrStay = [this](const CodedBox& c) {
        safely([this, &c] {
            if (!pickCode(c) && c.box->usable())
                c.box->setFocus();
        });
    };
    CmdEmpresa.Click = [this, company, pickOrStay] {
        if (noAmount()) {
            if (TxtValor.enabled())
                TxtValor.setFocus();
            return;
        }
        // The company is emptied before its list opens, so closing the list without a pick leaves
        // no company. The authoriser's button does the same, while the budget account's keeps the
        // code shown until another is picked.
        TxtEmpresa.setText("");
        LblDescEmpresa.setCaption("");
        pickOrStay(company);
    };
    CmdGrupo.Click = [this, budget, pickOrStay] {
        if (TxtCheque.text().empty() || noAmount()) {
            // The account needs both a cheque number and an amount; the focus goes to whichever is
            // missing, the number first.
            ui::TextBox& back = TxtCheque.text().empty() ? TxtCheque : TxtValor;
            if (back.enabled())
                back.setFocus();
            return;
        }
        pickOrStay(budget);
    };
    CmdAutoriza.Click = [this, authoriser, pickOrStay] {
        if (TxTGrupo.text().empty()) {
            if (TxTGrupo.enabled())
                TxTGrupo.setFocus();
            return;
        }
        TxtAutoriza.setText("");
        LblDescAutoriza.setCaption("");
        pickOrStay(authoriser);
    };
}

// Enter: the empty box opens its list; a registered code shows and moves
// on; any other code is emptied, with the company's refusal or the offer to
// register it there and then.
void FrmImpChequeA::codedEnter(const CodedBox& c)
{
    if (c.box->text().empty()) {
        c.label->setCaption("");
        // The result is not needed here: without a pick the focus is still in this box.
        pickCode(c);
        return;
    }
    std::string typed = c.box->text();
    if (const auto found = core::TakeHandedBackCode(typed, c.width, c.sql)) {
        showCode(c, *found);
        moveOnFrom(c);
        return;
    }
    // Stays empty after a plain refusal and when nothing was registered. The box is emptied in
    // each case, and a code that was registered is then shown as if it had been typed.
    std::optional<core::RegisteredCode> saved;
    if (!c.offer) {
        core::Beep();
        core::ShowMessage(64, "Atenção!!! Esta empresa não está cadastrada. Verifique!");
    } else {
        if (c.beeps)
            core::Beep();
        saved = core::OfferToRegister(c.offer, c.registerWindow, *c.handOver, c.width, c.sql);
    }
    c.box->setText("");
    c.label->setCaption("");
    if (saved) {
        showCode(c, *saved);
        moveOnFrom(c);
    }
}

// Leaving: a code not registered is refused and the box keeps the focus;
// a registered authoriser hands the focus to the payee, however it was left.
void FrmImpChequeA::codedLeft(const CodedBox& c)
{
    // An empty box may be left. ChequeIsValid asks for the company and the account when the cheque
    // is saved; the authoriser is not among its checks.
    if (c.box->text().empty()) {
        c.label->setCaption("");
        return;
    }
    std::string typed = c.box->text();
    const auto found = core::TakeHandedBackCode(typed, c.width, c.sql);
    if (!found) {
        if (c.beeps)
            core::Beep();
        core::ShowMessage(16, c.leaveRefusal);
        c.box->setText("");
        c.label->setCaption("");
        if (c.box->usable())
            c.box->setFocus();
        return;
    }
    showCode(c, *found);
    if (c.box == &TxtAutoriza && TxtNominal.usable())
        TxtNominal.setFocus();
}

// Opens the code's list and shows what was picked. False means that nothing was picked or that the
// code is not registered; in both cases box and label are as they were, and the caller decides
// where the focus goes.
bool FrmImpChequeA::pickCode(const CodedBox& c)
{
    // Emptied first, so that a code left over from an earlier list is not taken for a pick.
    c.handOver->clear();
    core::OpenWindow(c.list);
    const auto found = core::TakeHandedBackCode(*c.handOver, c.width, c.sql);
    if (!found)
        return false;
    showCode(c, *found);
    moveOnFrom(c);
    return true;
}

void FrmImpChequeA::showCode(const CodedBox& c, const core::RegisteredCode& found)
{
    c.box->setText(found.code);
    c.label->setCaption(found.description.toText());
    // The account's kind belongs to the code now in the box. It is cleared before the read so that
    // a read that fails or finds nothing does not leave the previous account's kind, and the box
    // must be filled first because ChecaGrupo takes the code from it.
    if (c.box == &TxTGrupo) {
        BudgetAccountType.clear();
        ChecaGrupo();
    }
    CmdLimpar.setEnabled(true);
}

void FrmImpChequeA::moveOnFrom(const CodedBox& c)
{
    // Company leads to account, account to authoriser, authoriser to payee. The account is passed
    // over when it is locked, which happens when a single payable has fixed it.
    ui::Control& next = c.box == &TxtEmpresa ? (TxTGrupo.enabled() ? static_cast<ui::Control&>(TxTGrupo) : TxtAutoriza)
                        : c.box == &TxTGrupo ? static_cast<ui::Control&>(TxtAutoriza)
                                             : TxtNominal;
    if (next.usable())
        next.setFocus();
}

// Copies the payment shown in the payables window into this screen and locks what the payment has
// settled. Without that window loaded the screen stays in its ordinary, empty state.
void FrmImpChequeA::fillFromPayment()
{
    FrmLancCPagar* payables = ui::Instance<FrmLancCPagar>::ifLoaded();
    if (!payables)
        return;
    // From here on the window belongs to that payment: clearing does not unlock its boxes, Save
    // sends no payables of its own, and Delete does nothing.
    inPayablesMode_ = true;
    TxtBanco.setText(payables->TxtBanco.text());
    LblDescBanco.setCaption(payables->LblDescBanco.caption());
    TxtAgencia.setText(payables->TxtAgencia.text());
    LblDescAgencia.setCaption(payables->LblDescAgencia.caption());
    TxtConta.setText(payables->TxtConta.text());
    LblDescConta.setCaption(payables->LblDescConta.caption());
    TxtCheque.setText(payables->TxtDocumentoP.text());
    TxtValor.setText(payables->TxtEmBanco.text());
    TxtEmpresa.setText(payables->TxtEmpresa.text());
    LblDescEmpresa.setCaption(payables->LblDescEmpresa.caption());
    TxTGrupo.setText(payables->TxTGrupo.text());
    LblDescGrupo.setCaption(payables->LblDescGrupo.caption());
    TxtAutoriza.setText(payables->TxtAutoriza.text());
    LblDescAutoriza.setCaption(payables->LblDescAutoriza.caption());
    TxtObservacao.setText(payables->TxtObservacao.text());
    // The payee is proposed as the supplier's name; it stays open, so the clerk can write another.
    TxtNominal.setText(payables->LblDescFornecedor.caption());
    // What the payment decided can no longer be changed here. The due date, the payee and the
    // remark stay open.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtBanco, &TxtAgencia, &TxtConta, &TxtCheque,
                                                              &TxtValor, &TxtEmpresa, &TxTGrupo, &TxtAutoriza,
                                                              &CmdBanco, &CmdAgencia, &CmdConta, &CmdCheque,
                                                              &CmdEmpresa, &CmdGrupo, &CmdAutoriza,
                                                              &CmdPesquisaContaC, &OptSim, &OptNao})
        c->setEnabled(false);
    TxtData.setEnabled(true);
    CmdLimpar.setEnabled(true);
    CmdGravar.setEnabled(true);
    CmdExcluir.setEnabled(false);
    CmdImprimir.setEnabled(false);
    // The bank and branch boxes are locked and are not left by the clerk, so the reads their
    // LostFocus does for the printout are made here.
    safely([this] {
        BankName = text(core::AppDatabase.scalar("SELECT Nome FROM Banco WHERE Codigo = ?", {TxtBanco.text()}));
        refreshBranchCity();
    });
}

// Compares the text, which works because leaving the amount box rewrites a kept amount in the
// money format: a typed 0 has become 0,00 by the time a button asks.
bool FrmImpChequeA::noAmount() const
{
    return TxtValor.text().empty() || TxtValor.text() == "0,00";
}

// An empty date left with Enter becomes today's, and left in another way stays empty. A date from
// today on is accepted, so a cheque due the same day passes. An earlier one is refused, emptied,
// and the focus brought back.
void FrmImpChequeA::dueDateLeft()
{
    if (TxtData.text() == EmptyDate) {
        if (dueDateEntered_)
            TxtData.setText(rt::today().toBr());
        return;
    }
    // Completed by the shop's one rule; a text that is no date is refused
    // with what was typed kept to be mended.
    if (!core::LeaveDateBox(TxtData, {core::DateSpan::ShopDays, "Data inválida. Digite a data no formato 'dd/mm/aaaa'"}))
        return;
    const auto due = core::TypedShopDate(TxtData.text());
    if (due && *due >= rt::today())
        return;
    core::ShowMessage(64, PastDueDateText);
    TxtData.setText(EmptyDate);
    TxtData.setFocus();
}

void FrmImpChequeA::refreshBranchCity()
{
    // A branch is found by its bank and number together. When the box is empty or no city is
    // found, BranchCity keeps its last value.
    if (TxtAgencia.text().empty())
        return;
    const rt::Value city = core::AppDatabase.scalar("SELECT Cidade FROM Agencia WHERE Codigo = ? AND Agencia = ?",
                                                    {code(TxtBanco.text(), 3), TxtAgencia.text()});
    if (!city.isNull())
        BranchCity = city.toText();
}

// Made anew for each use and tied to this station's identifier. The window keeps no selection
// object, so each caller works on the picks of this station through the database.
AccountSelection FrmImpChequeA::selection() const
{
    return AccountSelection(core::AppDatabase, core::StationId());
}

// Changes what is seen and nothing else; the picks and the list lines stay. CmdLimpar uses the
// list's visibility to tell whether there is still something to clear.
void FrmImpChequeA::showSelection(bool visible)
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Label44, &TxtCp, &CmdPesquisaCP, &LstDados})
        c->setVisible(visible);
}

// False means that the picks could not be dropped and the clerk has been told. ClearChequeFields
// goes on clearing the screen in either case.
bool FrmImpChequeA::LimpaSelecao()
{
    // Runs after a stored cheque or deletion too: there a failure is said
    // as the screen not read again (ShowAfterStoredWrite), never as the
    // command's, which the clerk would repeat. The list is this station's
    // own, shown again with the next payable picked.
    try {
        selection().clear();
        return true;
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        return false;
    }
}

// A supplier that is not found, or has no name, leaves the payee empty for the clerk to fill in.
void FrmImpChequeA::FillPayeeFromSupplier(const std::string& supplier)
{
    TxtNominal.setText(text(core::AppDatabase.scalar("SELECT Fornecedor FROM Fornecedores WHERE Codigo = ?",
                                                     {supplier})));
}

// A payable is added when it exists, is still open and is not yet picked. typed tells where the
// code came from: a typed one is refused aloud and keeps the focus in the box for the next, while
// one from the search window that is missing or paid is passed over in silence.
void FrmImpChequeA::AddPayable(const std::string& controle, bool typed)
{
    auto refuse = [this](const char* message) {
        core::Beep();
        core::ShowMessage(16, message);
        TxtCp.setText("");
        TxtCp.setFocus();
    };
    // IFNULL keeps two cases apart: a null result means there is no such payable, while a payable
    // whose Baixado is null gives an empty text. As that is not "N", it is refused like a paid
    // one.
    const rt::Value baixado =
        core::AppDatabase.scalar("SELECT IFNULL(Baixado, '') FROM ContaPagar WHERE Controle = ?", {controle});
    if (baixado.isNull()) {
        if (typed)
            refuse("Atenção!!! Esta codigo de conta não está cadastrado no sistema. Verifique!!!");
        return;
    }
    if (baixado.toText() != "N") {
        if (typed)
            refuse("Atenção!!! Este conta já foi baixada.");
        return;
    }
    const auto picked = selection().controls();
    if (std::find(picked.begin(), picked.end(), controle) != picked.end()) {
        // Said for typed and picked codes alike. The list is redrawn afterwards so the clerk can
        // see the payable already in it.
        refuse(typed ? "Atenção!!! Este codigo de conta já foi selecionado para baixa."
                     : "Atenção!!! Este código de conta já foi selecionado para baixa.");
        ListaDados();
        return;
    }
    // Stored before the redraw, because ListaDados reads the selection back instead of being told
    // what was added.
    selection().add(controle);
    ListaDados();
    TxtCp.setText("");
    if (typed)
        TxtCp.setFocus();
}

// Rebuilds the list from the station's picks and then sets the cheque's boxes by how many payables
// were found. Payables of 100,00 and 250,50 give an amount of 350,50, locked, with the account to
// be chosen; with the first alone the amount is 100,00 and open, and the account is locked.
void FrmImpChequeA::ListaDados()
{
    LstDados.clear();
    ListedPayables.clear();
    rt::Currency total;
    int listed = 0;
    // Overwritten by each payable, so after the loop they hold the last one's values. That is
    // enough, as they are used only when exactly one was listed.
    std::string grupo, descGrupo, observacao, supplier;
    // The control and the rest of its line: the control column is as wide
    // as the longest control listed, so the amounts stay in line.
    std::vector<std::pair<std::string, std::string>> lines;
    for (const std::string& controle : selection().controls()) {
        db::Recordset p = core::AppDatabase.openQuery(
            "SELECT Controle, DescFornecedor, Fornecedor, ValorAtual, Grupo, DescGrupo, Observacao FROM ContaPagar "
            "WHERE Controle = ?",
            {controle});
        // A pick whose payable no longer exists is neither listed nor counted, nor does it add to
        // the total.
        if (p.eof())
            continue;
        const rt::Value open = p.field("ValorAtual");
        // A payable without a current value counts as zero but is still listed.
        const rt::Currency amount = open.isNull() ? rt::Currency{} : open.toCurrency();
        const std::string rest = " - " + rt::PadRight(text(p.field("DescFornecedor")), 40) + " -"
                                 + rt::PadLeft(rt::Format(rt::Value(amount), "##,##0.00"), 13);
        lines.emplace_back(text(p.field("Controle")), rest);
        total += amount;
        // Save sends these to be settled with the cheque, each with the amount read at this
        // moment.
        ListedPayables.push_back({controle, amount});
        ++listed;
        grupo = text(p.field("Grupo"));
        descGrupo = text(p.field("DescGrupo"));
        observacao = text(p.field("Observacao"));
        supplier = text(p.field("Fornecedor"));
    }
    // The width depends on the longest control, so the lines are collected first and written to
    // the list in a second pass.
    const std::size_t controlWidth = core::CodeColumnWidth(lines, 5, &std::pair<std::string, std::string>::first);
    for (const auto& [control, rest] : lines)
        LstDados.addItem(core::CodeColumn(control, controlWidth) + rest);
    SelectedPayableCount = listed;
    // With no payables left, what they had put on the screen is emptied and the boxes they had
    // locked are opened, so the cheque can be filled in by hand.
    if (listed == 0) {
        for (ui::TextBox* box : {&TxtValor, &TxTGrupo, &TxtNominal})
            box->setText("");
        LblDescGrupo.setCaption("");
        SelectionTotal = rt::Currency{};
        TxtValor.setEnabled(true);
        TxTGrupo.setEnabled(true);
        CmdGrupo.setEnabled(true);
        if (TxtCp.visible())
            TxtCp.setFocus();
    } else if (listed == 1) {
        TxTGrupo.setText(grupo);
        LblDescGrupo.setCaption(descGrupo);
        // The account was changed without reading its kind. The empty text makes Save read it
        // before the cheque is written.
        BudgetAccountType.clear();
        TxtObservacao.setText(observacao);
        FillPayeeFromSupplier(supplier);
        TxtValor.setEnabled(true);
        // The cheque is booked on the payable's own account.
        TxTGrupo.setEnabled(false);
        CmdGrupo.setEnabled(false);
    } else {
        // Several payables may have different accounts, remarks and suppliers, so none is
        // proposed. The amount is locked because it has to be the sum of what was picked.
        for (ui::TextBox* box : {&TxTGrupo, &TxtObservacao, &TxtNominal})
            box->setText("");
        LblDescGrupo.setCaption("");
        BudgetAccountType.clear();
        TxtValor.setEnabled(false);
        TxTGrupo.setEnabled(true);
        CmdGrupo.setEnabled(true);
    }
    if (listed > 0) {
        TxtValor.setText(rt::Format(rt::Value(total), Money));
        SelectionTotal = total;
    }
    CmdLimpar.setEnabled(true);
}

// The bank, branch, account and cheque number are not touched, so they stay open with a stored
// cheque shown and another number can be typed over it. SeekCheque and Delete both allow for that.
void FrmImpChequeA::enableChequeBoxes(bool enabled)
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtData, &TxtValor, &TxtEmpresa, &TxTGrupo,
                                                              &TxtAutoriza, &TxtNominal, &TxtObservacao,
                                                              &CmdEmpresa, &CmdGrupo})
        c->setEnabled(enabled);
    // The authoriser's button is locked with a stored cheque and comes back
    // only with a new screen; the box stays for typing the code.
    if (!enabled)
        CmdAutoriza.setEnabled(false);
}

// Empties the cheque but leaves its number and the picked payables, which lets SeekCheque keep the
// number just typed. In payables mode the boxes stay locked.
void FrmImpChequeA::ClearShownCheque()
{
    TxtData.setText(EmptyDate);
    LblProcessamento.setCaption(rt::today().toBr());
    for (ui::TextBox* box : {&TxtEmpresa, &TxTGrupo, &TxtValor, &TxtAutoriza, &TxtNominal, &TxtObservacao})
        box->setText("");
    for (ui::Label* label : {&LblDescEmpresa, &LblDescGrupo, &LblDescAutoriza})
        label->setCaption("");
    // An empty kind and an empty shown row both mean "not read": Save then reads the kind, and
    // Delete refuses to work.
    BudgetAccountType.clear();
    shownCheque_.clear();
    if (!inPayablesMode_)
        enableChequeBoxes(true);
}

// Clears the cheque with its number and picks and leaves the bank, branch and account. The account
// chain calls it as well, when the bank or the branch is emptied.
void FrmImpChequeA::ClearChequeFields()
{
    TxtCheque.setText("");
    ClearShownCheque();
    OptNao.setValue(true);
    showSelection(false);
    TxtCp.setText("");
    LstDados.clear();
    LimpaSelecao();
    SelectedPayableCount = 0;
    for (ui::TextBox* box : {&TxtCheque, &TxtValor, &TxtEmpresa, &TxTGrupo, &TxtObservacao})
        core::PaintNormal(*box);
}

void FrmImpChequeA::ClearScreen()
{
    for (ui::TextBox* box : {&TxtBanco, &TxtAgencia, &TxtConta})
        box->setText("");
    for (ui::Label* label : {&LblDescBanco, &LblDescAgencia, &LblDescConta})
        label->setCaption("");
    ClearChequeFields();
    for (ui::TextBox* box : {&TxtBanco, &TxtAgencia, &TxtConta})
        core::PaintNormal(*box);
    // The focus comes last, after the boxes have been painted as unfocused.
    if (TxtBanco.enabled())
        TxtBanco.setFocus();
}

// An account that is not found leaves the kind as it was. That is why showCode clears it before
// the call, and Save calls this only when it is empty.
void FrmImpChequeA::ChecaGrupo()
{
    const rt::Value type = core::AppDatabase.scalar("SELECT Tipo FROM PlanoConta WHERE Codigo = ?", {TxTGrupo.text()});
    if (!type.isNull())
        BudgetAccountType = type.toText();
}

void FrmImpChequeA::PickStoredCheque()
{
    // A stored cheque shown before had locked the boxes. They are opened here because closing the
    // list without a pick leaves the screen ready for a new cheque.
    if (!inPayablesMode_)
        enableChequeBoxes(true);
    TxtCheque.setText("");
    TxtData.setText(EmptyDate);
    for (ui::TextBox* box : {&TxtValor, &TxtEmpresa, &TxTGrupo, &TxtObservacao, &TxtAutoriza, &TxtNominal})
        box->setText("");
    for (ui::Label* label : {&LblDescEmpresa, &LblDescGrupo, &LblDescAutoriza})
        label->setCaption("");
    BudgetAccountType.clear();
    // The list window gets the account through the shared selections. They are cleared once it
    // closes, so the next window that reads them does not find this account there.
    core::SelectedBankCode = code(TxtBanco.text(), 3);
    core::SelectedBranchNumber = rt::Trim(TxtAgencia.text());
    core::SelectedAccountNumber = rt::Trim(TxtConta.text());
    core::SelectedChequeNumber.clear();
    core::OpenWindow("PesquisaChequeEmitido");
    core::SelectedBankCode.clear();
    core::SelectedBranchNumber.clear();
    core::SelectedAccountNumber.clear();
    TxtCheque.setText(rt::Trim(core::SelectedChequeNumber));
    core::SelectedChequeNumber.clear();
    // Nothing picked: the screen takes a new cheque, so saving is allowed, and there is no stored
    // one to delete or print.
    if (TxtCheque.text().empty()) {
        CmdGravar.setEnabled(true);
        CmdExcluir.setEnabled(false);
        CmdImprimir.setEnabled(false);
        if (TxtCheque.enabled())
            TxtCheque.setFocus();
        return;
    }
    SeekCheque();
}

void FrmImpChequeA::SeekCheque()
{
    const ChequeKey key{code(TxtBanco.text(), 3), TxtAgencia.text(), TxtConta.text(), TxtCheque.text()};
    // Noted before the read, which replaces the row. If cheque 100 was shown and 101 is typed but
    // not found, the boxes of 100 are emptied; if none was shown, what the clerk has already typed
    // for the new cheque stays.
    const bool recalled = !shownCheque_.empty();
    shownCheque_.read(core::AppDatabase, "SELECT * FROM Cheque WHERE Banco = ? AND Agencia = ? AND Conta = ? AND Cheque = ?",
                      {key.bank, key.branch, key.account, key.number});
    if (shownCheque_.empty()) {
        // A number not issued yet typed over a recalled cheque starts a new
        // one: the recalled cheque's boxes are emptied and opened, so no
        // save copies its amount, payee or remark onto this number.
        if (recalled)
            ClearShownCheque();
        CmdGravar.setEnabled(true);
        CmdLimpar.setEnabled(true);
        CmdExcluir.setEnabled(false);
        CmdImprimir.setEnabled(false);
        TxtData.setFocus();
        return;
    }
    // Remembers under which key the row was read. The number can still be typed over, and Delete
    // compares the boxes with this key.
    shownChequeKey_ = key;
    auto field = [this](const char* name) -> const rt::Value& { return shownCheque_.value(name); };
    showStoredCheque(field("Vencimento"), field("Processamento"), field("Valor"), text(field("Empresa")),
                     text(field("DescEmpresa")), text(field("Grupo")), text(field("DescGrupo")),
                     text(field("Autoriza")), text(field("DescAutoriza")), text(field("Nominal")),
                     text(field("Observacao")));
}

void FrmImpChequeA::showStoredCheque(const rt::Value& vencimento, const rt::Value& processamento,
                                     const rt::Value& valor, const std::string& empresa,
                                     const std::string& descEmpresa, const std::string& grupo,
                                     const std::string& descGrupo, const std::string& autoriza,
                                     const std::string& descAutoriza, const std::string& nominal,
                                     const std::string& observacao)
{
    // A cheque without a due date shows the mask's empty text, which the other checks know as "no
    // date".
    TxtData.setText(vencimento.isNull() ? std::string(EmptyDate) : dateText(vencimento));
    LblProcessamento.setCaption(dateText(processamento));
    TxtValor.setText(valor.isNull() ? std::string() : rt::Format(valor, Money));
    TxtEmpresa.setText(code(empresa, 3));
    LblDescEmpresa.setCaption(descEmpresa);
    TxTGrupo.setText(code(grupo, 4));
    LblDescGrupo.setCaption(descGrupo);
    TxtAutoriza.setText(code(autoriza, 3));
    LblDescAutoriza.setCaption(descAutoriza);
    TxtNominal.setText(nominal);
    TxtObservacao.setText(observacao);
    // A stored cheque is not altered: its boxes are locked and saving is off, leaving printing,
    // deleting and clearing.
    enableChequeBoxes(false);
    CmdGravar.setEnabled(false);
    CmdExcluir.setEnabled(true);
    CmdImprimir.setEnabled(true);
    // Enabled before it is given the focus, which a disabled button cannot take.
    CmdLimpar.setEnabled(true);
    CmdLimpar.setFocus();
}

// Takes the cheque as the boxes stand, with codes brought to their key width. An unreadable date
// leaves its field unset and an unreadable amount counts as zero, so Save calls ChequeIsValid
// first. The payables are not filled in here; Save adds them.
IssuedCheque FrmImpChequeA::ChequeOnScreen() const
{
    IssuedCheque c;
    c.bank = code(TxtBanco.text(), 3);
    c.bankName = LblDescBanco.caption();
    c.branch = TxtAgencia.text();
    c.branchName = LblDescAgencia.caption();
    c.account = TxtConta.text();
    c.accountName = LblDescConta.caption();
    c.number = TxtCheque.text();
    if (const auto due = core::TypedShopDate(TxtData.text()))
        c.dueDate = rt::Value(rt::DateTime(*due));
    if (const auto processing = rt::Date::parseBr(LblProcessamento.caption()))
        c.processing = rt::Value(rt::DateTime(*processing));
    const rt::Value amount = core::TextToCurrencyOr(TxtValor.text(), rt::Value());
    c.amount = amount.isNull() ? rt::Currency{} : amount.toCurrency();
    c.company = code(TxtEmpresa.text(), 3);
    c.companyName = LblDescEmpresa.caption();
    c.grupo = code(TxTGrupo.text(), 4);
    c.descGrupo = LblDescGrupo.caption();
    c.tipoGrupo = BudgetAccountType;
    c.authoriser = code(TxtAutoriza.text(), 3);
    c.authoriserName = LblDescAutoriza.caption();
    c.payee = TxtNominal.text();
    c.remark = TxtObservacao.text();
    return c;
}

// The checks follow the screen from top to bottom, and the first that fails is said and gets the
// focus, so the clerk mends one thing at a time. The authoriser, payee and remark are not
// required.
bool FrmImpChequeA::ChequeIsValid()
{
    auto empty = [](const ui::TextBox& b) { return b.text().empty(); };
    // The amount is missing when the box is empty, holds 0,00, or holds a text that does not read
    // as money.
    const bool noAmount = empty(TxtValor) || TxtValor.text() == "0,00"
                          || core::TextToCurrencyOr(TxtValor.text(), rt::Value()).isNull();
    // Also covers a text that is no date. The comparison with today further down takes the date
    // without testing it again, and relies on this check having stopped such a text.
    const bool badDate = TxtData.text() == EmptyDate || !core::TypedShopDate(TxtData.text());
    const struct {
        ui::Control* box;
        bool failed;
        const char* message;
    } checks[] = {
        {&TxtBanco, empty(TxtBanco), "O campo referente ao banco não deve ficar vazio."},
        {&TxtAgencia, empty(TxtAgencia), "O campo referente a agência não deve ficar vazio."},
        {&TxtConta, empty(TxtConta), "O campo referente a conta corrente não deve ficar vazio."},
        {&TxtCheque, empty(TxtCheque), "O campo referente ao número do cheque não deve ficar vazio."},
        {&TxtData, badDate, "O campo referente a data do vencimento não deve ficar vazio."},
        {&TxtValor, noAmount, "O campo referente ao valor não deve ficar vazio ou ser igual a zero."},
        {&TxtEmpresa, empty(TxtEmpresa), "O campo referente a empresa não deve ficar vazio."},
        {&TxTGrupo, empty(TxTGrupo), "O campo referente à conta não deve ficar vazio."},
    };
    for (const auto& c : checks) {
        if (!c.failed)
            continue;
        core::Beep();
        core::ShowMessage(64, c.message);
        // In payables mode most boxes are locked. The message is still given, but the focus stays
        // where it is.
        if (c.box->enabled() && c.box->visible())
            c.box->setFocus();
        return false;
    }
    // A date picked in the calendar never passed through the box's check.
    if (*core::TypedShopDate(TxtData.text()) < rt::today()) {
        core::ShowMessage(64, PastDueDateText);
        if (TxtData.enabled())
            TxtData.setFocus();
        return false;
    }
    return true;
}

// Checks and reads come first, then the question about a cheque that cannot be printed, then the
// write, and the printing last. Up to the write, each way out leaves the screen as typed and
// nothing stored.
void FrmImpChequeA::Save()
{
    if (!ChequeIsValid())
        return;
    // The account's kind is read before the write: a read that fails is
    // said, and nothing is stored.
    if (BudgetAccountType.empty()) {
        try {
            ChecaGrupo();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            return;
        }
    }
    IssuedCheque cheque = ChequeOnScreen();
    // Under "Não" the picks are ignored, even if some remain. In payables mode none are sent, as
    // the payment belongs to the other window.
    if (OptSim.value() && !inPayablesMode_)
        cheque.payables = ListedPayables;
    // A cheque its bank's form cannot take (no form, or words too long for
    // it) can only be filled in by hand: the clerk hears it before it is
    // stored and debited, not after.
    const std::string unprintable = UnprintableChequeQuestion(TxtBanco.text(), TxtValor.text());
    const bool printable = unprintable.empty();
    if (!printable && core::ShowMessage(292, unprintable) != ui::mb::Yes)
        return;
    // Each try issues the same cheque object, so a repeat writes what was checked. A refusal ends
    // the command, and a step that failed is tried again for as long as the clerk says yes.
    for (;;) {
        try {
            // The last argument is true when the cheque was entered on this screen and false when
            // it belongs to the payables window's payment.
            IssueCheque(core::AppDatabase, cheque, !inPayablesMode_);
            break;
        } catch (const PayablesRefusal& r) {
            core::Beep();
            core::ShowMessage(static_cast<std::int16_t>(r.style), r.message);
            return;
        } catch (const PayablesStepFailure& f) {
            // No keeps the screen as typed; nothing was written or printed.
            if (!AskToRetryChequeStep(f))
                return;
        }
    }
    // Stored as the clerk agreed: nothing to print, the screen done as after a print.
    if (!printable) {
        unload();
        return;
    }
    // The cheque is stored: a read the printout needs that fails is said as
    // such, never as the cheque's failure (the clerk would issue it twice).
    core::ShowAfterStoredWrite([this] { Print(); });
}

void FrmImpChequeA::Delete()
{
    // The payment's cheque goes with the payment's reversal on the payables window.
    if (inPayablesMode_)
        return;
    const ChequeKey key{code(TxtBanco.text(), 3), TxtAgencia.text(), TxtConta.text(), TxtCheque.text()};
    // Only the cheque shown is deleted, never one under a number typed over it.
    if (shownCheque_.empty() || key != shownChequeKey_) {
        core::Beep();
        core::ShowMessage(16, "Atenção!!!. Você não deve modificar o campo de nº do cheque. Exclua o cheque errado e "
                              "cadastre outro com o nº correto.");
        // Clears the number that was typed over together with the cheque shown, leaving the
        // account for the next cheque.
        CmdLimpar.press();
        return;
    }
    // No keeps the cheque shown.
    core::MessageText = "Atenção!!! Deseja realmente excluir este cheque?";
    CmdPergunta.press();
    if (core::MessageAnswer != ui::mb::Yes)
        return;
    // Tells the two ways out of the loop apart. After a refusal the screen is cleared too, but
    // through the plain call, as there is no stored change that a failure in clearing could be
    // mistaken for.
    bool deleted = false;
    for (;;) {
        try {
            DeleteIssuedCheque(core::AppDatabase, key, &shownCheque_);
            deleted = true;
            break;
        } catch (const PayablesRefusal& r) {
            core::Beep();
            core::ShowMessage(static_cast<std::int16_t>(r.style), r.message);
            break;
        } catch (const PayablesStepFailure& f) {
            // Not retried: nothing was deleted, and the cheque stays shown
            // for the clerk to delete again.
            if (!AskToRetryStep(f))
                return;
        }
    }
    const auto clear = [this] {
        // Turned off before the clearing, so nothing can be saved, deleted or printed from the
        // emptied screen.
        CmdGravar.setEnabled(false);
        CmdExcluir.setEnabled(false);
        CmdImprimir.setEnabled(false);
        ClearScreen();
    };
    // Deleted: dropping the picks that follows is no part of the deletion.
    if (deleted)
        core::ShowAfterStoredWrite(clear);
    else
        clear();
}

// Serves both the print button with a stored cheque and Save right after storing one. The values
// come from the screen and from the bank name and city remembered earlier, so the cheque's row is
// not read again.
void FrmImpChequeA::Print()
{
    ChequePrintValues values;
    values.BankCode = TxtBanco.text();
    values.BankName = BankName;
    values.BranchCity = BranchCity;
    values.ChequeNumber = TxtCheque.text();
    values.Account = TxtConta.text();
    values.Amount = TxtValor.text();
    values.Payee = TxtNominal.text();
    values.Remarks = TxtObservacao.text();
    values.Authoriser = LblDescAutoriza.caption();
    // A caption that does not read as a date falls back to today. The due date has no such
    // fallback and is handed on empty.
    values.ProcessingDate = rt::Date::parseBr(LblProcessamento.caption()).value_or(rt::today());
    values.DueDate = core::TypedShopDate(TxtData.text());
    // Lets the printing read the city again when it needs it. If the read fails, the clerk is told
    // and the last known city is returned. It uses this window, so the window must still exist
    // when it is called.
    values.RefreshBranchCity = [this] {
        safely([this] { refreshBranchCity(); });
        return BranchCity;
    };
    RunChequePrint(*this, std::move(values));
}

}  // namespace finance
