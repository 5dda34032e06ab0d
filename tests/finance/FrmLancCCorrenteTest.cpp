// The bank-entry window: posting, altering, deleting, reconciling and
// reversing entries with the account's figures kept equal to the entries
// stored; the display of a stored entry; generated document numbers; the
// fields; and the cash book's transfers to the bank.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "core/DatabaseErrors.h"
#include "platform/db/Error.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "finance/BankBalance.h"
#include "finance/BankDocumentNumber.h"
#include "finance/FrmLancCCorrente.h"
#include "finance/PesquisaDocumento.h"
#include "finance/FrmContaCorrente.h"
#include "finance/FrmLancCaixa.h"
#include "finance/PesquisaDocumentoGeral.h"
#include "finance/PesquisaHistorico.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "support/MoneyBoxCases.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"
#include "platform/db/SqlFunctions.h"

namespace {

using finance::FrmLancCCorrente;

// A fixture gtest builds anew for each test: a database seeded with one bank, branch and account,
// a driver that types and clicks as the clerk would, and a pointer to the window under test. Tests
// act through the driver and then read the tables directly, so a figure shown on screen is checked
// against what was really stored. Loops over cases share one database within a test, so each round
// must put the tables back itself.
class BankEntries : public ::testing::Test {
protected:
    // Seeds the smallest register an entry needs: a credit and a debit history, a credit and a
    // debit budget account, and one company. Codes are stored zero-filled ('050', '0007') while
    // the tests mostly type them short ('50', '7'), so ordinary typing also exercises the
    // completion of codes.
    BankEntries()
    {
        shop.exec("INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('001', 'Banco Do Brasil', 'BB')");
        shop.exec("INSERT INTO Agencia (codigo, agencia, nome) VALUES ('001', '1234', 'Centro')");
        // The opening 1.000,00 is held as a credit, so saldoatual = TotalCredito - TotalDebito is
        // true from the start (1000 = 1000 - 0). The balance checks rely on this; changing one of
        // the four amounts alone would break them.
        shop.exec("INSERT INTO ContaCorrente (codigo, agencia, conta, correntista, saldoatual, TotalCredito, "
                  "TotalDebito, saldocatual, balancofinal) VALUES ('001', '1234', '5555-5', 'Kesmor Ltda', 1000, 1000, "
                  "0, 1000, 1)");
        shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('050', 'Deposito', 'C')");
        shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('051', 'Tarifa', 'D')");
        shop.exec("INSERT INTO Empresa (codigo, abreviacao) VALUES ('001', 'Kesmor')");
        shop.exec("INSERT INTO PlanoConta (Codigo, Descricao, Tipo) VALUES ('0007', 'Vendas', 'C')");
        shop.exec("INSERT INTO PlanoConta (Codigo, Descricao, Tipo) VALUES ('0008', 'Despesas', 'D')");
        // A program-wide global, not a field of the window, so it is set before any window is
        // opened.
        core::UserLevel = "1";
    }

    // Keeps the address of the window for the helpers that use f. The fixture does not delete it.
    // Call it once, before any helper that reads f; later rounds of the same test go through
    // restart().
    FrmLancCCorrente& open()
    {
        f = &d.start<FrmLancCCorrente>();
        return *f;
    }
    // The window cleared to its opening state, opened the first time; closing
    // the last window would end the program.
    void restart()
    {
        // Lets a loop call restart() at the top of every round: the first round opens the window,
        // the later ones reuse it.
        if (!f) {
            open();
            return;
        }
        // The history box is emptied here as well, so the restart does not depend on LimpaCampos
        // for it.
        f->TxtHistorico.setText("");
        f->LimpaCampos();
    }
    // Needs the focus in the bank box. Each Enter confirms one box, and the last one leaves the
    // focus in the history box, where post() starts.
    void chooseAccount() { d.type("1\n1234\n5555-5\n"); }
    // From the history box: a new entry typed to the remark, then saved.
    void post(const std::string& history, const std::string& document, const std::string& amount,
              const std::string& budget = "7")
    {
        // The bare Enter after the document passes the date box empty, which takes today's date.
        // For post("50", "D1", "100") the keys are 50, D1, nothing, 100, 1, 7, pago, each followed
        // by Enter.
        d.type(history + "\n" + document + "\n\n" + amount + "\n1\n" + budget + "\npago\n");
        d.click(f->CmdGravar);
    }
    // An entry stored by hand, its amount already in the account's figures.
    void store(const std::string& history, const std::string& document, const char* amount,
               const char* flag = "N", const char* controle = "")
    {
        // Writes the row without the window, so the account's figures do not move; a test that
        // compares balances must set ContaCorrente itself. The dates, 2026-02-10 and 2026-01-10,
        // differ from the test clock's 2026-03-02, so a stored date can be told from one filled in
        // today. A null flag is stored as NULL, while "" stays an empty string; the two are
        // separate cases.
        shop.exec("INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Data, Processamento, "
                  "Valor, Empresa, DescEmpresa, Grupo, DescGrupo, Observacao, Conciliacao, Controle) VALUES "
                  "('001', '1234', '5555-5', ?, ?, '2026-02-10', '2026-01-10', ?, '001', 'Kesmor', '0007', 'Vendas', "
                  "'Antiga', ?, ?)",
                  {history, document, std::string(amount), flag ? rt::Value(flag) : rt::Value(), controle});
    }
    std::string figures() const
    {
        // Gives book balance, credits, debits and reconciled balance as one text, such as
        // "1100.00|1100.00|0.00|1000.00". It takes the first row without looking, so the account
        // must exist when it is called.
        return shop.rows("SELECT printf('%.2f|%.2f|%.2f|%.2f', saldoatual, TotalCredito, TotalDebito, saldocatual) "
                         "FROM ContaCorrente")[0];
    }
    // The book balance is its opening 1.000,00 plus the credits less the
    // debits stored, and the totals say the same; the reconciled balance
    // moves by reconciled entries only.
    void expectBalancesMatchEntries(double reconciledOpening = 1000) const
    {
        // An aggregate without GROUP BY gives one row even with no entries; its sums are then NULL
        // and COALESCE turns them into 0, so the result is "1000.00|0.00|1000.00". The inner CASE
        // without ELSE gives NULL for unreconciled entries, which SUM skips. Because of the JOIN,
        // an entry whose history is no longer registered would drop out of the sums, so this check
        // suits only entries with a registered history.
        const auto sums = shop.rows(
            "SELECT printf('%.2f|%.2f|%.2f', "
            "1000 + COALESCE(SUM(CASE h.Tipo WHEN 'C' THEN l.Valor ELSE -l.Valor END), 0), "
            "COALESCE(SUM(CASE h.Tipo WHEN 'C' THEN l.Valor ELSE -l.Valor END), 0), "
            "? + COALESCE(SUM(CASE WHEN l.Conciliacao = 'S' THEN CASE h.Tipo WHEN 'C' THEN l.Valor ELSE -l.Valor "
            "END END), 0)) FROM LancContaCorrente l JOIN Historico h ON h.Codigo = l.Historico",
            {reconciledOpening});
        // The net of the totals is computed in SQL, so it can be compared with the net of the
        // entries without knowing how credits and debits are split.
        const auto account = shop.rows("SELECT printf('%.2f|%.2f|%.2f', saldoatual, TotalCredito - TotalDebito, "
                                       "saldocatual) FROM ContaCorrente");
        // Cuts a row text at its bars, so that each figure is compared, and reported, under its
        // own name.
        const auto parts = [](const std::string& s) {
            std::vector<std::string> out;
            std::size_t start = 0;
            // Each turn takes the piece before the next bar; the piece after the last bar has none
            // to end it and is added once the loop is over.
            for (std::size_t bar; (bar = s.find('|', start)) != std::string::npos; start = bar + 1)
                out.push_back(s.substr(start, bar - start));
            out.push_back(s.substr(start));
            return out;
        };
        const auto e = parts(sums[0]);
        const auto a = parts(account[0]);
        EXPECT_EQ(a[0], e[0]) << "book balance";
        // The account's totals include the opening 1000 as a credit and the entries do not, hence
        // the 1000 added. With a credit of 100 and a debit of 1150, the entries net -1050 and the
        // account 1100 - 1150 = -50. This one is compared as a number because of that sum; the
        // other two are compared as text.
        EXPECT_EQ(std::stod(a[1]), std::stod(e[1]) + 1000) << "credits less debits";
        EXPECT_EQ(a[2], e[2]) << "reconciled balance";
    }
    void showEntry(const std::string& history, const std::string& document)
    {
        // Works from wherever the focus is, unlike typing straight after a save. The old history
        // is cleared first, so the one typed stands alone. The Enter after the document looks it
        // up: a stored entry is shown, otherwise the window is ready for a new one.
        d.click(f->TxtHistorico);
        f->TxtHistorico.setText("");
        d.type(history + "\n" + document + "\n");
    }

    // Declared before the driver, so it is built first and destroyed last: the database is still
    // there while the driver is taken down.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    // Null until open() runs, which is how restart() tells the first round from the later ones.
    FrmLancCCorrente* f = nullptr;
};

// Posts a credit and then a larger debit on the same account: 1000 + 100 = 1100, then 1100 - 1150
// = -50. The debit is chosen to cross zero, so the change of colour from dark blue to red is seen
// too. The reconciled balance must stay at 1000 throughout, since neither entry is reconciled.
TEST_F(BankEntries, ACreditAndADebitMoveTheBookBalance)
{
    open();
    chooseAccount();
    EXPECT_EQ(d.focused(), &f->TxtHistorico);
    EXPECT_EQ(f->LblDescConta.caption(), "Kesmor Ltda");
    EXPECT_EQ(f->LblSaldoAtual.caption(), "1.000,00");
    EXPECT_EQ(f->LblSaldoCAtual.caption(), "1.000,00");

    post("50", "D1", "100");
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(f->LblSaldoAtual.caption(), "1.100,00");
    EXPECT_EQ(f->LblSaldoAtual.foreColor(), ui::colors::DarkBlue);
    // A credit raises the book balance and the credits by the same amount; the debits and the
    // reconciled balance are left alone.
    EXPECT_EQ(figures(), "1100.00|1100.00|0.00|1000.00");
    // Checks what the window fills in by itself: the descriptions copied from the registers, both
    // dates as today, the type of the budget account, 'N' for not reconciled with no
    // reconciliation date, and an empty Controle. substr keeps the ten characters of the date and
    // drops any time of day.
    EXPECT_EQ(shop.rows("SELECT Banco, DescBanco, Agencia, DescAgencia, Conta, DescConta, Historico, DescHistorico, "
                        "Documento, substr(Data, 1, 10), substr(Processamento, 1, 10), printf('%.2f', Valor), "
                        "Empresa, DescEmpresa, Grupo, DescGrupo, TipoGrupo, Observacao, Conciliacao, "
                        "DataConciliacao IS NULL, Controle FROM LancContaCorrente"),
              std::vector<std::string>{"001|BB|1234|Centro|5555-5|Kesmor Ltda|050|Deposito|D1|2026-03-02|2026-03-02|"
                                       "100.00|001|Kesmor|0007|Vendas|C|Pago|N|1|"});
    // Ready for the next entry on the same account.
    EXPECT_EQ(d.focused(), &f->TxtHistorico);
    // The save button is in view but closed to use: it opens only once a new document number has
    // been entered.
    EXPECT_TRUE(f->CmdGravar.visible());
    EXPECT_FALSE(f->CmdGravar.enabled());
    EXPECT_EQ(f->TxtDocumento.text(), "");
    EXPECT_EQ(f->TxtData.text(), "__/__/____");

    // No account is chosen again: the window keeps it after a save, and the focus is already in
    // the history box.
    post("51", "T1", "1150");
    EXPECT_EQ(f->LblSaldoAtual.caption(), "-50,00");
    EXPECT_EQ(f->LblSaldoAtual.foreColor(), ui::colors::Red);
    EXPECT_EQ(figures(), "-50.00|1100.00|1150.00|1000.00");
    expectBalancesMatchEntries();
}

// Showing a stored entry puts its processing date, 10/01/2026, in the label. A new entry typed
// next must be stored with today's date and not with the one left there.
TEST_F(BankEntries, ANewEntryTakesTodayAfterAStoredOneWasShown)
{
    // The amount is 0, so the account's figures agree with the entries without being adjusted.
    store("050", "OLD", "0");
    open();
    chooseAccount();
    d.type("50\nOLD\n");
    EXPECT_EQ(f->LblProcessamento.caption(), "10/01/2026");
    showEntry("50", "NEW");
    // From the date box: Enter alone takes today, then amount 10, company 1, budget account 7 and
    // an empty remark.
    d.type("\n10\n1\n7\n\n");
    d.click(f->CmdGravar);
    EXPECT_EQ(shop.rows("SELECT substr(Processamento, 1, 10) FROM LancContaCorrente WHERE Documento = 'NEW'"),
              std::vector<std::string>{"2026-03-02"});
}

// Each round fills in a complete entry and then empties a single box, so the message and the focus
// can only be about that box. The date has its own round after the loop.
TEST_F(BankEntries, EachEmptyFieldRefusesTheSave)
{
    // Pointers to members name the boxes before any window is open; each is applied to f once the
    // round has started. The amount counts as empty at 0,00, not as a blank text.
    const struct {
        ui::TextBox FrmLancCCorrente::*box;
        const char* emptied;
        const char* message;
    } cases[] = {
        {&FrmLancCCorrente::TxtAgencia, "", "O campo referente a agência não deve ficar vazio."},
        {&FrmLancCCorrente::TxtHistorico, "", "O campo referente ao histórico do lançamento não deve ficar vazio."},
        {&FrmLancCCorrente::TxtDocumento, "", "O campo referente ao número do documento não deve ficar vazio."},
        {&FrmLancCCorrente::TxtValor, "0,00", "O campo referente ao valor não pode ser zerado."},
        {&FrmLancCCorrente::TxtEmpresa, "", "O campo referente a empresa não deve ficar vazio."},
        {&FrmLancCCorrente::TxTGrupo, "", "O campo referente à conta não deve ficar vazio."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        restart();
        chooseAccount();
        d.type("50\nD1\n\n100\n1\n7\n");
        (f->*c.box).setText(c.emptied);
        d.click(f->CmdGravar);
        // Asserted before lastMessage() is read, so that a save wrongly accepted ends the test
        // here.
        ASSERT_FALSE(d.messages().empty());
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 64);
        // The clerk is put back in the box at fault.
        EXPECT_EQ(d.focused(), &(f->*c.box));
        // Cleared, so that the next round's check for a message cannot be met by this one.
        d.clearMessages();
    }
    restart();
    chooseAccount();
    d.type("50\nD1\n\n100\n1\n7\n");
    // An empty date is the bare mask, not an empty text.
    f->TxtData.setText("__/__/____");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "O campo referente a data não deve ficar vazio.");
    EXPECT_EQ(d.focused(), &f->TxtData);
    // Covers all seven refused saves at once: none of them left a row or moved a figure.
    EXPECT_TRUE(shop.rows("SELECT * FROM LancContaCorrente").empty());
    EXPECT_EQ(figures(), "1000.00|1000.00|0.00|1000.00");
}

// The entry and the account's balance are two writes that must stand or fall together. The trigger
// lets the insert of the entry through and makes the update of the account fail, so an entry found
// afterwards would mean the first write had been kept without the second.
TEST_F(BankEntries, AFailureAtTheBalanceLeavesNoEntry)
{
    open();
    chooseAccount();
    shop.exec("CREATE TRIGGER falha BEFORE UPDATE ON ContaCorrente BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    // Answers are queued before the click, because the question is asked while the click is still
    // being handled. No gives the save up.
    d.answer(ui::mb::No);
    post("50", "D1", "100");
    EXPECT_EQ(d.lastMessage().style, 20);
    EXPECT_NE(d.lastMessage().text.find("Deseja tentar a gravação novamento?"), std::string::npos);
    EXPECT_TRUE(shop.rows("SELECT * FROM LancContaCorrente").empty());
    EXPECT_EQ(figures(), "1000.00|1000.00|0.00|1000.00");
    // Tried again once the cause is gone: written once, moved once.
    d.answer(ui::mb::Yes);
    // With the trigger still in place the Yes leads to a second attempt that fails as well, and
    // this No ends it. The entry stays on screen, so the later click saves it without anything
    // being typed again.
    d.answer(ui::mb::No);
    d.click(f->CmdGravar);
    shop.exec("DROP TRIGGER falha");
    d.answer(ui::mb::Yes);
    d.click(f->CmdGravar);
    // One row and one movement of 100: none of the failed attempts left anything to be counted
    // twice.
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM LancContaCorrente"), std::vector<std::string>{"1"});
    EXPECT_EQ(figures(), "1100.00|1100.00|0.00|1000.00");
}

// The window showed 1000 when the account was chosen, and 50 is posted elsewhere before the save.
// The save must add to the stored balance, 1050 + 100 = 1150; writing back the figure on screen
// plus 100 would give 1100 and lose the other post.
TEST_F(BankEntries, PostsOfAnotherWorkstationInBetweenAreKept)
{
    open();
    chooseAccount();
    // Fills in the whole entry and stops short of the save, which leaves room for the other
    // workstation's change.
    d.type("50\nD1\n\n100\n1\n7\n\n");
    // Another workstation posts 50,00 while this entry is on screen.
    sqlite3* other = nullptr;
    // A second connection to the same file stands for the other workstation.
    ASSERT_EQ(sqlite3_open(shop.path().c_str(), &other), SQLITE_OK);
    // SQLite keeps its added functions per connection, so this one needs its own registration.
    db::SqlFunctions::registerOn(other);
    sqlite3_exec(other, "UPDATE ContaCorrente SET saldoatual = saldoatual + 50, TotalCredito = TotalCredito + 50",
                 nullptr, nullptr, nullptr);
    // Closed before the save, so that the other connection cannot hold the file against it.
    sqlite3_close(other);
    d.click(f->CmdGravar);
    EXPECT_EQ(figures(), "1150.00|1150.00|0.00|1000.00");
    // The label too shows the stored balance after the save, not the old one plus 100.
    EXPECT_EQ(f->LblSaldoAtual.caption(), "1.150,00");
}

// The entry shown holds a company and a budget account whose register rows
// were deleted since: passing through either box, or Enter there, leaves
// the code standing without a word; a code mistyped over it and left is said
// and refused, the box giving back the code held. The entry is then altered
// with the codes it held.
TEST_F(BankEntries, AHeldCodeDeletedOrAMistypedCodeGivesBackWhatTheBoxShowed)
{
    store("050", "K9", "100");
    // The entry holds its own copies of the company's and the budget account's descriptions, which
    // is why the labels can still show them with the register rows gone.
    shop.exec("DELETE FROM Empresa");
    shop.exec("DELETE FROM PlanoConta WHERE Codigo = '0007'");
    open();
    chooseAccount();
    d.type("50\nK9\n");
    ASSERT_TRUE(f->CmdAlterar.enabled());
    // Holds addresses of the open window's boxes and labels, so it can be filled only after
    // open().
    const struct {
        ui::TextBox* box;
        ui::Label* label;
        const char* held;
        const char* caption;
        const char* missing;
    } boxes[] = {
        {&f->TxtEmpresa, &f->LblDescEmpresa, "001", "Kesmor", "Atenção!!! Esta empresa não está cadastra. Verifique!!!"},
        {&f->TxTGrupo, &f->LblDescGrupo, "0007", "Vendas", "Atenção!!! Esta conta não está cadastrada."},
    };
    // Leaving with Tab, leaving with Enter, or typing a wrong code over the held one and leaving.
    enum class Way { PassTab, PassEnter, MistypedLeft };
    // Six rounds on the same entry, with no restart between them: each round must hand the held
    // code back intact, or the next one fails.
    for (const auto& b : boxes)
        for (Way way : {Way::PassTab, Way::PassEnter, Way::MistypedLeft}) {
            SCOPED_TRACE(b.box->name() + " " + std::to_string(static_cast<int>(way)));
            d.clearMessages();
            d.click(*b.box);
            if (way == Way::MistypedLeft) {
                // Selects the whole code, so that 99 replaces it and is not added to it.
                d.press('A', ui::Mod::Ctrl);
                d.type("99");
            }
            // The mistyped code is left with Tab as well; only the second way uses Enter.
            d.press(way == Way::PassEnter ? ui::Key::Enter : ui::Key::Tab);
            EXPECT_EQ(b.box->text(), b.held);
            EXPECT_EQ(b.label->caption(), b.caption);
            if (way == Way::MistypedLeft) {
                EXPECT_EQ(d.lastMessage().text, b.missing);
                // A refused code keeps the clerk in the box, while an untouched one lets the focus
                // go on.
                EXPECT_EQ(d.focused(), b.box);
            } else {
                EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
                EXPECT_NE(d.focused(), b.box);
            }
        }
    // Drops the refusals of the mistyped rounds, so that the check after Alterar speaks of the
    // alteration alone.
    d.clearMessages();
    d.click(f->TxtObservacao);
    d.press('A', ui::Mod::Ctrl);
    d.type("nova");
    d.click(f->CmdAlterar);
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    // The codes are stored as held although their register rows are gone. The remark typed as
    // "nova" comes out as "Nova", since the box capitalises words.
    EXPECT_EQ(shop.rows("SELECT Empresa, Grupo, Observacao FROM LancContaCorrente"),
              (std::vector<std::string>{"001|0007|Nova"}));
}

// An alteration takes the stored amount out and puts the new one in, on the side given by the
// history. Credit 100 to 150: 1100 - 100 + 150 = 1150. Debit 100 to 80: 900 + 100 - 80 = 920, with
// debits of 80. In the third case only the budget account changes, from a credit to a debit one:
// the figures stay, since the history and not the budget account decides the side.
TEST_F(BankEntries, AlterationsTakeTheStoredAmountBackAndPostTheNewOne)
{
    const struct {
        const char* history;
        const char* before;
        const char* after;
        const char* budget;
        const char* figures;
        const char* tipoGrupo;
    } cases[] = {
        {"50", "100", "150", "7", "1150.00|1150.00|0.00|1000.00", "C"},
        {"51", "100", "80", "8", "920.00|1000.00|80.00|1000.00", "D"},
        {"50", "100", "100", "8", "1100.00|1100.00|0.00|1000.00", "D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.history) + " " + c.before + " to " + c.after);
        shop.exec("DELETE FROM LancContaCorrente");
        // saldocatual is not reset because nothing is reconciled in this test, so it never leaves
        // 1000.
        shop.exec("UPDATE ContaCorrente SET saldoatual = 1000, TotalCredito = 1000, TotalDebito = 0");
        restart();
        chooseAccount();
        post(c.history, "A1", c.before);
        // Typed straight away: the save has put the focus back in the history box.
        d.type(std::string(c.history) + "\nA1\n");
        EXPECT_TRUE(f->CmdConciliar.visible());
        EXPECT_TRUE(f->CmdAlterar.enabled());
        // The window remembers the amount of the entry it showed, apart from whatever the amount
        // box holds later.
        EXPECT_EQ(f->ShownEntryValue, *rt::Currency::parse(c.before));
        // From the date box: Enter keeps the date, the new amount replaces the old one, the next
        // two Enters confirm it and keep the company, and the budget code comes last.
        d.type(std::string("\n") + c.after + "\n\n" + c.budget);
        d.press(ui::Key::Tab);
        d.click(f->CmdAlterar);
        EXPECT_TRUE(d.messages().empty());
        EXPECT_EQ(figures(), c.figures);
        // The new budget account brings its own type with it, and Controle stays empty as for an
        // entry made in this window.
        EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor), TipoGrupo, Controle FROM LancContaCorrente"),
                  std::vector<std::string>{std::string(c.after) + ".00|" + c.tipoGrupo + "|"});
        expectBalancesMatchEntries();
        EXPECT_EQ(d.focused(), &f->TxtHistorico);
        EXPECT_EQ(f->LblDescConta.caption(), "Kesmor Ltda");
    }
}

// The document box of the entry shown, clicked and left or entered with
// Enter, does not show the entry again over an amount typed: Alterar stores
// the amount typed.
TEST_F(BankEntries, TheDocumentBoxVisitedKeepsTheAmountTyped)
{
    // The two ways out of the document box are tried apart, because both could look the document
    // up again and put the stored 100 over the typed 150.
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "a click in and away");
        shop.exec("DELETE FROM LancContaCorrente");
        store("050", "A1", "100");
        restart();
        chooseAccount();
        d.type("50\nA1\n");
        ASSERT_TRUE(f->CmdAlterar.enabled());
        d.click(f->TxtValor);
        d.press('A', ui::Mod::Ctrl);
        d.type("150");
        d.click(f->TxtDocumento);
        if (enter)
            d.press(ui::Key::Enter);
        else
            d.click(f->TxtValor);
        // Only the first three characters are compared, so the check holds whether the box shows
        // 150 or 150,00 at that moment.
        EXPECT_EQ(f->TxtValor.text().substr(0, 3), "150");
        d.click(f->CmdAlterar);
        EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM LancContaCorrente"), std::vector<std::string>{"150.00"});
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    }
}

// An entry whose Controle holds a payables number belongs to that payment: its date and amount are
// locked and only fields such as the remark can be altered here. The test forces another amount
// into the box to show that the lock does not rest on the box being disabled.
TEST_F(BankEntries, AnEntryOfThePayablesKeepsItsDateAmountAndControl)
{
    store("051", "CP1", "200", "N", "00012");
    // store() moves no figures, so the payment is taken off here: 1000 - 200 = 800, with debits of
    // 200.
    shop.exec("UPDATE ContaCorrente SET saldoatual = 800, TotalDebito = 200");
    open();
    chooseAccount();
    d.type("51\nCP1\n");
    EXPECT_FALSE(f->TxtData.enabled());
    EXPECT_FALSE(f->TxtValor.enabled());
    // With date and amount closed, the focus goes past them to the company.
    EXPECT_EQ(d.focused(), &f->TxtEmpresa);
    // Whatever the boxes were made to hold, the payment's figures stay.
    f->TxtValor.setText("999,00");
    d.click(f->TxtObservacao);
    // The caret goes to the end first, so that the words are added after "Antiga" and do not
    // replace it.
    d.press(ui::Key::End);
    d.type(" conferido");
    d.click(f->CmdAlterar);
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor), substr(Data, 1, 10), Controle, Observacao FROM "
                        "LancContaCorrente"),
              std::vector<std::string>{"200.00|2026-02-10|00012|Antiga Conferido"});
    EXPECT_EQ(figures(), "800.00|1000.00|200.00|1000.00");
}

// History and document identify the entry, so altering them would point the command at another
// row. The alteration is refused, and both the row and the figures stay as they were.
TEST_F(BankEntries, AChangedKeyIsRefusedAtTheAlteration)
{
    store("050", "K1", "100");
    shop.exec("UPDATE ContaCorrente SET saldoatual = 1100, TotalCredito = 1100");
    open();
    chooseAccount();
    d.type("50\nK1\n");
    // Set directly, without the box being entered and left, so K2 is not looked up as a document
    // and K1 is still the entry shown.
    f->TxtDocumento.setText("K2");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!!. Você não deve modificar o campo de nº do documento. Exclua o "
                                    "documento errado e cadastre outro com o nº correto.");
    EXPECT_EQ(figures(), "1100.00|1100.00|0.00|1000.00");
    EXPECT_EQ(shop.rows("SELECT Documento, printf('%.2f', Valor) FROM LancContaCorrente"),
              std::vector<std::string>{"K1|100.00"});
}

// Deleting undoes the entry on its own side. Credit of 250: balance and credits go from 1000 to
// 750. Debit of 250: the account starts at credits 1250 and debits 250, so the balance rises from
// 1000 to 1250 and the debits return to 0.
TEST_F(BankEntries, DeletionTakesTheStoredAmountBack)
{
    const struct {
        const char* history;
        const char* start;
        const char* shown;
        const char* figures;
    } cases[] = {
        {"050", "UPDATE ContaCorrente SET saldoatual = 1000, TotalCredito = 1000, TotalDebito = 0", "750,00",
         "750.00|750.00|0.00|1000.00"},
        {"051", "UPDATE ContaCorrente SET saldoatual = 1000, TotalCredito = 1250, TotalDebito = 250", "1.250,00",
         "1250.00|1250.00|0.00|1000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.history);
        shop.exec("DELETE FROM LancContaCorrente");
        shop.exec(c.start);
        store(c.history, "X1", "250");
        restart();
        chooseAccount();
        d.type(std::string(c.history) + "\nX1\n");
        f->TxtValor.setText("1,00");   // typed over: the stored amount is taken back
        d.answer(ui::mb::Yes);
        d.click(f->CmdExcluir);
        // The question is still the last message, so nothing was said after the Yes.
        EXPECT_EQ(d.lastMessage().text, "Elimina o registro atual?");
        EXPECT_TRUE(shop.rows("SELECT * FROM LancContaCorrente").empty());
        EXPECT_EQ(figures(), c.figures);
        EXPECT_EQ(f->LblSaldoAtual.caption(), c.shown);
    }
}

// Controle tells where an entry came from: 99999 for the cheque printing screen, another number
// for the payables, whose message quotes it. Either way the deletion is refused before any
// question, so no answer is queued.
TEST_F(BankEntries, EntriesOfOtherScreensAreNotDeletedHere)
{
    const struct {
        const char* controle;
        const char* message;
    } cases[] = {
        {"99999", "Atenção!!! Este lançamento foi efetuado através da tela de impressão de cheques, portanto, ele "
                  "deve ser excluido pela tela de impressão de cheques."},
        {"00012", "Atenção!!! Este lançamento foi efetuado através da tela de contas a pagar referente ao controle nº "
                  "00012, portanto, ele deve ser extornado pela tela de contas a pagar pela opção de extorno."},
    };
    for (const auto& c : cases) {
        shop.exec("DELETE FROM LancContaCorrente");
        store("051", "F1", "30", "N", c.controle);
        restart();
        chooseAccount();
        d.type("51\nF1\n");
        d.click(f->CmdExcluir);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 16);
        EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM LancContaCorrente"), std::vector<std::string>{"1"});
        // After the refusal the window is back at its start, with nothing left to clear and the
        // focus in the history box.
        EXPECT_FALSE(f->CmdLimpar.enabled());
        EXPECT_EQ(d.focused(), &f->TxtHistorico);
    }
}

// Takes a credit and a debit through reconciliation and back. The reconciled balance goes from
// 1000 to 1100 for the credit of 100, and to -500, in red, for the debit of 1500; the reversal
// brings it back to 1000. The book figures must not move in either step, since the entry was
// counted there when it was posted.
TEST_F(BankEntries, ReconcilingAndReversingMoveTheReconciledBalance)
{
    const struct {
        const char* history;
        const char* amount;
        const char* shown;
        ui::Color colour;
    } cases[] = {{"50", "100", "1.100,00", ui::colors::DarkBlue}, {"51", "1500", "-500,00", ui::colors::Red}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.history);
        restart();
        chooseAccount();
        post(c.history, "R1", c.amount);
        // Everything before the last bar: book balance, credits and debits without the reconciled
        // balance, such as "1100.00|1100.00|0.00". It is compared again after the reversal.
        const std::string book = figures().substr(0, figures().rfind('|'));
        d.type(std::string(c.history) + "\nR1\n");
        f->TxtValor.setText("1,00");   // the stored amount is what counts
        d.answer(ui::mb::Yes);
        d.click(f->CmdConciliar);
        EXPECT_EQ(d.lastMessage().text, "Confirma o CONCILIAMENTO?");
        EXPECT_EQ(f->LblSaldoCAtual.caption(), c.shown);
        EXPECT_EQ(f->LblSaldoCAtual.foreColor(), c.colour);
        // The flag and the date are written together, and the date is the day of the
        // reconciliation.
        EXPECT_EQ(shop.rows("SELECT Conciliacao, substr(DataConciliacao, 1, 10) FROM LancContaCorrente"),
                  std::vector<std::string>{"S|2026-03-02"});
        expectBalancesMatchEntries();

        // Shown again: read-only, only the reversal offered.
        d.type(std::string(c.history) + "\nR1\n");
        EXPECT_TRUE(f->CmdExtorna.visible());
        EXPECT_FALSE(f->CmdAlterar.enabled());
        EXPECT_FALSE(f->TxtValor.enabled());
        EXPECT_EQ(f->LblDataConciliado.caption(), "02/03/2026");
        // The only command left for a reconciled entry takes the focus.
        EXPECT_EQ(d.focused(), &f->CmdExtorna);
        d.answer(ui::mb::Yes);
        d.click(f->CmdExtorna);
        EXPECT_EQ(f->LblSaldoCAtual.caption(), "1.000,00");
        // The reversal clears the date as well as the flag, which leaves the row as it was before
        // it was reconciled.
        EXPECT_EQ(shop.rows("SELECT Conciliacao, DataConciliacao IS NULL FROM LancContaCorrente"),
                  std::vector<std::string>{"N|1"});
        EXPECT_EQ(figures().substr(0, figures().rfind('|')), book);
        // The window is back to taking new entries, with the save button in place of the reversal.
        EXPECT_TRUE(f->CmdGravar.visible());
        expectBalancesMatchEntries();
        shop.exec("DELETE FROM LancContaCorrente");
        // saldocatual is left out because the reversal has just put it back to 1000; the other
        // three still hold the deleted entry.
        shop.exec("UPDATE ContaCorrente SET saldoatual = 1000, TotalCredito = 1000, TotalDebito = 0");
    }
}

// The state is read again when the clerk says Yes, not taken from the screen. An entry already
// reconciled elsewhere must not be counted twice, and without its history there is no telling
// whether the amount is to be added or taken off.
TEST_F(BankEntries, AReconciliationRacedOrWithoutItsHistoryMovesNothing)
{
    const struct {
        const char* meanwhile;
        const char* message;
    } cases[] = {
        {"UPDATE LancContaCorrente SET Conciliacao = 'S'", "Atenção!!! Este lançamento já foi conciliado."},
        {"DELETE FROM Historico WHERE Codigo = '050'", "Atenção!!! Este histórico não está cadastrado."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        shop.exec("DELETE FROM LancContaCorrente");
        // Puts history 050 back in case an earlier round deleted it, so the cases can stand in any
        // order.
        shop.exec("INSERT OR IGNORE INTO Historico (Codigo, Descricao, Tipo) VALUES ('050', 'Deposito', 'C')");
        // The entry is not added to the account, so the figures to expect afterwards are simply
        // the opening ones.
        store("050", "R2", "100");
        restart();
        chooseAccount();
        d.type("50\nR2\n");
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(shop.path().c_str(), &other), SQLITE_OK);
        db::SqlFunctions::registerOn(other);
    db::SqlFunctions::registerOn(other);
        sqlite3_exec(other, c.meanwhile, nullptr, nullptr, nullptr);
        // The change is already in the file and the connection gone before the clerk answers.
        sqlite3_close(other);
        d.answer(ui::mb::Yes);
        d.click(f->CmdConciliar);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(figures(), "1000.00|1000.00|0.00|1000.00");
    }
}

// Entry 050/D1 shown, the clerk types over its history or its document and
// then clicks a command. A history typed over names an entry the clerk never
// saw (051/D1 is stored too): every command refuses it; Conciliar says what
// was typed over, or that no entry is shown. A document typed
// over is looked up as the box is left: another stored entry is shown and
// the command acts on it; a number not stored leaves no entry shown, and the
// command refuses. The reconciled balance stays the sum of the reconciled
// entries.
TEST_F(BankEntries, CommandsActOnlyOnTheEntryShownWhateverIsTypedOverItsKey)
{
    // The refusal shared by Alterar and Excluir. Conciliar has wordings of its own, chosen in
    // refusal below.
    const char* const typedOver =
        "Atenção!!!. Você não deve modificar o campo de nº do documento. Exclua o documento errado e cadastre outro "
        "com o nº correto.";
    const struct {
        const char* typing;
        ui::TextBox FrmLancCCorrente::*box;
        const char* typed;
    } typings[] = {
        {"history typed over", &FrmLancCCorrente::TxtHistorico, "51"},
        {"document typed over with a stored one", &FrmLancCCorrente::TxtDocumento, "D2"},
        {"document typed over with one not stored", &FrmLancCCorrente::TxtDocumento, "D9"},
    };
    // Conciliar and Excluir ask before acting and Alterar does not, so an answer is queued only
    // for the first two.
    const struct {
        const char* command;
        ui::Button3D FrmLancCCorrente::*button;
        int answer;   // the command's question, 0: none asked
    } commands[] = {
        {"Conciliar", &FrmLancCCorrente::CmdConciliar, ui::mb::Yes},
        {"Alterar", &FrmLancCCorrente::CmdAlterar, 0},
        {"Excluir", &FrmLancCCorrente::CmdExcluir, ui::mb::Yes},
    };
    // What each command leaves of 050/D2 when it acts on it.
    const auto actedOnD2 = [](const std::string& command) -> std::vector<std::string> {
        // Only the flag of D2 changes. Its 70 is then the one reconciled amount, which makes the
        // reconciled balance 1070.
        if (command == "Conciliar")
            return {"050|D1|100.00|N", "050|D2|70.00|S", "051|D1|40.00|N"};
        // Equal to what was stored: Alterar acts on D2, but nothing in its boxes was changed.
        if (command == "Alterar")
            return {"050|D1|100.00|N", "050|D2|70.00|N", "051|D1|40.00|N"};
        return {"050|D1|100.00|N", "051|D1|40.00|N"};
    };
    const std::vector<std::string> asStored{"050|D1|100.00|N", "050|D2|70.00|N", "051|D1|40.00|N"};
    const auto entries = [&] {
        return shop.rows("SELECT Historico, Documento, printf('%.2f', Valor), Conciliacao FROM LancContaCorrente "
                         "ORDER BY Historico, Documento");
    };
    // Gives the words expected for a refused command. For Conciliar they tell apart a history
    // changed over a shown entry and a document not found, which leaves no entry shown at all.
    const auto refusal = [&](const std::string& command, const std::string& typed) -> std::string {
        if (command != "Conciliar")
            return typedOver;
        if (typed == "51")
            return "Atenção!!! O lançamento consultado teve histórico modificado na tela. Somente o lançamento "
                   "consultado pode ser conciliado: consulte-o novamente.";
        return "Atenção!!! Nenhum lançamento foi consultado. Consulte o lançamento a conciliar.";
    };
    // Nine rounds, each typing with each command, all starting from the same three entries.
    for (const auto& t : typings)
        for (const auto& c : commands) {
            SCOPED_TRACE(std::string(t.typing) + ", " + c.command);
            shop.exec("DELETE FROM LancContaCorrente");
            // The figures with the three entries below counted in: 1000 + 100 + 70 - 40 = 1130,
            // credits 1000 + 170 and debits 40. None is reconciled, so saldocatual is 1000.
            shop.exec("UPDATE ContaCorrente SET saldoatual = 1130, TotalCredito = 1170, TotalDebito = 40, "
                      "saldocatual = 1000");
            store("050", "D1", "100");
            store("050", "D2", "70");
            store("051", "D1", "40");
            restart();
            chooseAccount();
            d.type("50\nD1\n");
            // Makes sure 050/D1 really is on screen before its key is typed over.
            ASSERT_EQ(f->TxtValor.text(), "100,00");
            d.click(f->*t.box);
            d.type(t.typed);
            d.clearMessages();
            // A key typed over is refused before any question: one asked
            // would find no answer and fail the test.
            const bool actsOnD2 = std::string(t.typed) == "D2";
            if (c.answer && actsOnD2)
                d.answer(c.answer);
            d.click(f->*c.button);
            if (actsOnD2) {
                EXPECT_EQ(entries(), actedOnD2(c.command));
                // The command may ask its question, but it must not refuse: D2 became the entry
                // shown when the box was left.
                for (const auto& m : d.messages())
                    EXPECT_NE(m.text, typedOver);
            } else {
                ASSERT_FALSE(d.messages().empty());
                EXPECT_EQ(d.lastMessage().text, refusal(c.command, t.typed));
                EXPECT_EQ(d.lastMessage().style, 16);
                EXPECT_EQ(entries(), asStored);
            }
            // Checked after refusals and actions alike. With D2 deleted, for example, the account
            // must stand at 1130 - 70 = 1060, which is 1000 + 100 - 40.
            expectBalancesMatchEntries();
        }
}

// Another workstation changes the account or the entry between the display
// and the save: the save is refused with nothing written, and the figures
// still equal the entries.
TEST_F(BankEntries, AnotherWorkstationBetweenDisplayAndSave)
{
    const auto showStored = [&] { d.type("50\nP2\n"); };
    // Two statements in one text, which sqlite3_exec runs in turn. The flag and the 100 on the
    // reconciled balance go together, so the figures still agree with the entries after the other
    // workstation's change.
    const char* reconciled =
        "UPDATE LancContaCorrente SET Conciliacao = 'S'; UPDATE ContaCorrente SET saldocatual = saldocatual + 100";
    // Only the amount is altered, so a save wrongly let through would change both the row and the
    // balance.
    const auto alter = [&] {
        f->TxtValor.setText("80,00");
        d.click(f->CmdAlterar);
    };
    // Each case has three steps: shown leaves the entry on screen, meanwhile is the SQL run by the
    // other workstation, and save is the clerk's command. The functions are called later, from the
    // loop, once a window is open.
    const struct {
        const char* name;
        std::function<void()> shown;
        const char* meanwhile;
        std::function<void()> save;
        std::string message;
    } cases[] = {
        {"a new entry on an account deleted", [&] { d.type("50\nP1\n\n100\n1\n7\npago\n"); },
         "DELETE FROM ContaCorrente", [&] { d.click(f->CmdGravar); }, finance::AccountNotRegisteredText},
        {"an alteration on an account deleted", showStored, "DELETE FROM ContaCorrente", alter,
         finance::AccountNotRegisteredText},
        {"an alteration of an entry reconciled", showStored, reconciled, alter,
         "Atenção!!! Este lançamento já foi conciliado."},
        {"a deletion of an entry deleted", showStored,
         "DELETE FROM LancContaCorrente; UPDATE ContaCorrente SET saldoatual = 1000, TotalCredito = 1000",
         [&] {
             d.answer(ui::mb::Yes);
             d.click(f->CmdExcluir);
         },
         core::DatabaseErrorText(db::err::RecordDeleted)},
        {"a reconciliation of an entry reconciled", showStored, reconciled,
         [&] {
             d.answer(ui::mb::Yes);
             d.click(f->CmdConciliar);
         },
         "Atenção!!! Este lançamento já foi conciliado."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shop.exec("DELETE FROM LancContaCorrente");
        shop.exec("DELETE FROM ContaCorrente");
        // Some cases delete the account, so it is made anew each round, with the 100 of P2 counted
        // in the book balance and not in the reconciled one.
        shop.exec("INSERT INTO ContaCorrente (codigo, agencia, conta, correntista, saldoatual, TotalCredito, "
                  "TotalDebito, saldocatual, balancofinal) VALUES ('001', '1234', '5555-5', 'Kesmor Ltda', 1100, "
                  "1100, 0, 1000, 1)");
        store("050", "P2", "100");
        restart();
        chooseAccount();
        c.shown();
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(shop.path().c_str(), &other), SQLITE_OK);
        sqlite3_exec(other, c.meanwhile, nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // Taken after the other workstation's change and before the save, so any difference found
        // later can only come from this window.
        const auto entries = shop.rows("SELECT * FROM LancContaCorrente ORDER BY Documento");
        const auto accounts = shop.rows("SELECT * FROM ContaCorrente");
        c.save();
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(shop.rows("SELECT * FROM LancContaCorrente ORDER BY Documento"), entries);
        EXPECT_EQ(shop.rows("SELECT * FROM ContaCorrente"), accounts);
        // With the account deleted there is no row to compare, and the balance check would read
        // past an empty result.
        if (!accounts.empty())
            expectBalancesMatchEntries();
    }
}

// Another workstation changes the entry on screen, or nothing, before the
// clerk alters its remark alone or deletes it. A changed entry is refused
// with nothing written and the other change standing; an unchanged one has
// its remark alone written, or is deleted; the figures equal the entries.
TEST_F(BankEntries, AnEntryChangedElsewhereIsNeitherAlteredNorDeleted)
{
    // Where a change touches the amounts, its SQL moves the account too, so the entries and
    // figures agree before the clerk acts. For the history, a credit of 100 becomes a debit of
    // 100: the balance falls by 200, from 1100 to 900, credits return to 1000 and debits become
    // 100.
    const struct {
        const char* changed;
        const char* meanwhile;   // empty: nothing
        // No entry is stored under the key shown any more (its history is
        // part of the key): said as deleted elsewhere.
        bool gone = false;
    } elsewhere[] = {
        {"nothing", ""},
        {"value", "UPDATE LancContaCorrente SET Valor = 150; "
                  "UPDATE ContaCorrente SET saldoatual = saldoatual + 50, TotalCredito = TotalCredito + 50"},
        {"date", "UPDATE LancContaCorrente SET Data = '2026-03-15'"},
        {"budget account", "UPDATE LancContaCorrente SET Grupo = '0008', DescGrupo = 'Despesas', TipoGrupo = 'D'"},
        {"company", "UPDATE LancContaCorrente SET Empresa = '002', DescEmpresa = 'Filial'"},
        {"history", "UPDATE LancContaCorrente SET Historico = '051', DescHistorico = 'Tarifa'; "
                    "UPDATE ContaCorrente SET saldoatual = saldoatual - 200, TotalCredito = TotalCredito - 100, "
                    "TotalDebito = TotalDebito + 100",
         true},
        {"remark", "UPDATE LancContaCorrente SET Observacao = 'Conferida no extrato'"},
        {"entry deleted",
         "DELETE FROM LancContaCorrente; UPDATE ContaCorrente SET saldoatual = 1000, TotalCredito = 1000", true},
    };
    const auto entries = [&] { return shop.rows("SELECT * FROM LancContaCorrente"); };
    // Each change is tried against both commands. A remark changed elsewhere is enough to refuse,
    // even when the clerk is only altering the remark.
    for (const bool deleting : {false, true})
        for (const auto& e : elsewhere) {
            SCOPED_TRACE(std::string(deleting ? "deleted" : "remark altered") + ", elsewhere: " + e.changed);
            shop.exec("DELETE FROM LancContaCorrente");
            shop.exec("UPDATE ContaCorrente SET saldoatual = 1100, TotalCredito = 1100, TotalDebito = 0");
            store("050", "X1", "100");
            restart();
            chooseAccount();
            d.type("50\nX1\n");
            // The whole row as the clerk saw it, kept to prove later that an accepted alteration
            // wrote the remark and nothing else.
            const auto shown = entries();
            // Tests the first character: an empty text means that nothing happens elsewhere.
            if (*e.meanwhile)
                testsupport::RunElsewhere(shop.path(), e.meanwhile);
            // Read after the other change, so a refusal is measured against what that workstation
            // left and not against what was shown.
            const auto before = entries();
            const std::string figuresBefore = figures();
            d.clearMessages();
            std::string remark;
            if (deleting) {
                d.answer(ui::mb::Yes);
                d.click(f->CmdExcluir);
            } else {
                f->TxtObservacao.setText("Antiga, vista no extrato");
                // Read back from the box, which may change the capitals of what it is given; the
                // stored remark is compared with the text the box really held.
                remark = f->TxtObservacao.text();
                d.click(f->CmdAlterar);
            }
            if (*e.meanwhile) {
                // With no message at all an empty one stands in, so the checks below fail with a
                // plain difference and nothing is read from an empty list.
                const auto said = d.messages().empty() ? ui::Driver::Message{} : d.lastMessage();
                EXPECT_EQ(said.style, e.gone ? 48 : 16);
                EXPECT_EQ(said.text, e.gone ? core::DatabaseErrorText(db::err::RecordDeleted)
                                            : std::string(core::EntryChangedElsewhereText));
                EXPECT_EQ(entries(), before);
                EXPECT_EQ(figures(), figuresBefore);
            } else if (deleting) {
                EXPECT_TRUE(entries().empty());
                // The deletion took its 100 back: 1100 - 100 = 1000 in the balance and in the
                // credits.
                EXPECT_EQ(figures(), "1000.00|1000.00|0.00|1000.00");
            } else {
                EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
                EXPECT_EQ(shop.rows("SELECT Observacao FROM LancContaCorrente"), std::vector<std::string>{remark});
                // The remark alone was written: put back, the row is the one shown.
                shop.exec("UPDATE LancContaCorrente SET Observacao = 'Antiga'");
                EXPECT_EQ(entries(), shown);
                EXPECT_EQ(figures(), figuresBefore);
            }
            expectBalancesMatchEntries();
        }
}

// A reconciled entry shown, another workstation changes it before the
// clerk's Yes to Extornar. Its reconciliation undone there, or undone and done
// again, or the entry deleted: refused with nothing written. Its remark
// rewritten (a field the reversal leaves alone): reversed, the remark kept.
TEST_F(BankEntries, AReversalDecidesOnTheReconciliationAsShown)
{
    // The flag is 'S' before and after and only the date moves, from 1 to 2 March. The date is
    // thus the one sign that this is another reconciliation than the one shown.
    const char* const reconciledAgain = "UPDATE LancContaCorrente SET DataConciliacao = '2026-03-02 00:00:00'";
    const struct {
        const char* changed;
        const char* meanwhile;   // empty: nothing
        // The value "*" means that a refusal is expected but its wording is not compared.
        std::string refusal;     // empty: reversed
    } elsewhere[] = {
        {"nothing", "", ""},
        {"remark", "UPDATE LancContaCorrente SET Observacao = 'Conferida no extrato'", ""},
        {"reversed", "UPDATE LancContaCorrente SET Conciliacao = 'N', DataConciliacao = NULL; "
                     "UPDATE ContaCorrente SET saldocatual = 1000",
         "Atenção!!! Este lançamento não está conciliado."},
        {"reversed and reconciled again", reconciledAgain, core::EntryChangedElsewhereText},
        {"deleted", "DELETE FROM LancContaCorrente; "
                    "UPDATE ContaCorrente SET saldoatual = 1000, TotalCredito = 1000, saldocatual = 1000",
         "*"},
    };
    for (const auto& e : elsewhere) {
        SCOPED_TRACE(e.changed);
        shop.exec("DELETE FROM LancContaCorrente");
        // The entry is reconciled, so its 100 is in both balances: 1100 in the book and 1100
        // reconciled.
        shop.exec("UPDATE ContaCorrente SET saldoatual = 1100, TotalCredito = 1100, TotalDebito = 0, "
                  "saldocatual = 1100");
        store("050", "X2", "100", "S");
        // store() sets the flag but no date, so the date of the reconciliation as shown is given
        // here.
        shop.exec("UPDATE LancContaCorrente SET DataConciliacao = '2026-03-01 00:00:00'");
        restart();
        chooseAccount();
        d.type("50\nX2\n");
        ASSERT_TRUE(f->CmdExtorna.visible());
        if (*e.meanwhile)
            testsupport::RunElsewhere(shop.path(), e.meanwhile);
        const auto before = shop.rows("SELECT * FROM LancContaCorrente");
        const std::string figuresBefore = figures();
        d.clearMessages();
        d.answer(ui::mb::Yes);
        d.click(f->CmdExtorna);
        if (e.refusal.empty()) {
            EXPECT_EQ(d.messages().size(), 1u) << d.lastMessage().text;   // the question alone
            // The other workstation's remark must survive the reversal, which writes only the
            // reconciliation fields.
            EXPECT_EQ(shop.rows("SELECT Conciliacao, Observacao FROM LancContaCorrente"),
                      std::vector<std::string>{std::string("N|") + (*e.meanwhile ? "Conferida no extrato" : "Antiga")});
            // Only the reconciled balance gives the 100 back; the entry still counts in the book.
            EXPECT_EQ(figures(), "1100.00|1100.00|0.00|1000.00");
        } else {
            if (e.refusal != "*") {
                EXPECT_EQ(d.lastMessage().text, e.refusal);
            }
            // One message is the question itself; a second one is the refusal.
            EXPECT_GT(d.messages().size(), 1u);
            EXPECT_EQ(shop.rows("SELECT * FROM LancContaCorrente"), before);
            EXPECT_EQ(figures(), figuresBefore);
        }
        expectBalancesMatchEntries();
    }
}

// An entry shown over another without Limpar, by its document typed over
// the other's or picked in the general list, shows its own company, budget
// account and remark, empty where it has none; an alteration stores nothing
// of the entry shown before.
TEST_F(BankEntries, AnEntryShownOverAnotherTakesNothingFromIt)
{
    // X2 belongs to this second company, so a company carried over from X1 would be noticed.
    shop.exec("INSERT INTO Empresa (codigo, abreviacao) VALUES ('002', 'Filial')");
    const struct {
        const char* route;
        std::function<void()> showSecond;
    } routes[] = {
        {"document typed over",
         [&] {
             // The box is entered, given X2 and confirmed with Enter, which looks the document up
             // while X1 is still on screen.
             d.click(f->TxtDocumento);
             f->TxtDocumento.setText("X2");
             d.type("\n");
         }},
        {"general document list",
         [&] {
             // The handler is set before the click because the list is modal: the click does not
             // return until the list has closed.
             d.onModal<finance::PesquisaDocumentoGeral>([&](finance::PesquisaDocumentoGeral& list) {
                 // The line is found by its text, so the test does not depend on the order of the
                 // list.
                 for (int i = 0; i < list.LstDocumento.listCount(); ++i)
                     if (list.LstDocumento.list(i).find("X2") != std::string::npos)
                         d.chooseItem(list.LstDocumento, i);
                 d.press(ui::Key::Enter);
             });
             d.click(f->PesquisaDocGeral);
         }},
    };
    const struct {
        // Pasted into the INSERT as written, hence the inner quotes; NULL stands for an entry
        // without a budget account.
        const char* budget;     // the second entry's, SQL
        const char* shown;      // in its box
        const char* refusal;    // nullptr: stored
    } seconds[] = {
        {"'0008'", "0008", nullptr},
        {"NULL", "", "O campo referente à conta não deve ficar vazio."},
    };
    const auto second = [&] { return shop.rows("SELECT * FROM LancContaCorrente WHERE Documento = 'X2'"); };
    for (const auto& r : routes)
        for (const auto& s : seconds) {
            SCOPED_TRACE(std::string(r.route) + ", budget account " + s.budget);
            shop.exec("DELETE FROM LancContaCorrente");
            // Both entries are credits counted in the account: 1000 + 100 + 50 = 1150.
            shop.exec("UPDATE ContaCorrente SET saldoatual = 1150, TotalCredito = 1150, TotalDebito = 0");
            store("050", "X1", "100");
            // Written out because store() always gives company 001, budget account 0007 and the
            // remark "Antiga", the very values that X2 must not share with X1.
            shop.exec(std::string("INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Data, "
                                  "Processamento, Valor, Empresa, DescEmpresa, Grupo, DescGrupo, Observacao, "
                                  "Conciliacao, Controle) VALUES ('001', '1234', '5555-5', '050', 'X2', "
                                  "'2026-02-12', '2026-01-10', 50, '002', 'Filial', ")
                      + s.budget + ", " + (std::string(s.budget) == "NULL" ? "NULL" : "'Despesas'")
                      + ", NULL, 'N', '')");
            restart();
            chooseAccount();
            d.type("50\nX1\n");
            // X1 must really show a remark first; otherwise an empty box afterwards would prove
            // nothing.
            ASSERT_EQ(f->TxtObservacao.text(), "Antiga");
            r.showSecond();
            ASSERT_EQ(f->TxtDocumento.text(), "X2");
            EXPECT_EQ(f->TxtData.text(), "12/02/2026");
            EXPECT_EQ(f->TxtEmpresa.text(), "002");
            EXPECT_EQ(f->LblDescEmpresa.caption(), "Filial");
            EXPECT_EQ(f->TxTGrupo.text(), s.shown);
            EXPECT_EQ(f->LblDescGrupo.caption(), *s.shown ? "Despesas" : "");
            EXPECT_EQ(f->TxtObservacao.text(), "");
            const auto before = second();
            f->TxtValor.setText("120,00");
            d.clearMessages();
            d.click(f->CmdAlterar);
            if (s.refusal) {
                // With no budget account of its own, X2 must be refused. A save let through would
                // mean that X1's 0007 had been left in the box.
                EXPECT_EQ(d.lastMessage().text, s.refusal);
                EXPECT_EQ(second(), before);
            } else {
                EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
                EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM LancContaCorrente WHERE Documento = 'X2'"),
                          std::vector<std::string>{"120.00"});
                // Nothing but the amount was written.
                shop.exec("UPDATE LancContaCorrente SET Valor = 50 WHERE Documento = 'X2'");
                EXPECT_EQ(second(), before);
                // The 120 is put back after the comparison of the row, because the account now
                // counts it: 1150 - 50 + 120 = 1220, equal to 1000 + 100 + 120.
                shop.exec("UPDATE LancContaCorrente SET Valor = 120 WHERE Documento = 'X2'");
            }
            expectBalancesMatchEntries();
        }
}

// The amount pasted into: the shared money rule; zero is left to the save.
TEST_F(BankEntries, APastedAmountIsHeldToTheMoneyRule)
{
    open();
    testsupport::ExpectMoneyBoxRule(
        d, f->TxtValor, f->TxtDocumento,
        [&] {
            // Prepares each try: a fresh entry whose last Enter passes the date and leaves the
            // focus in the amount box.
            restart();
            chooseAccount();
            d.type("51\nM1\n\n");
        },
        [&] {
            // The entries and the figures in one list, so a write to either table shows up as a
            // difference.
            auto rows = shop.rows("SELECT * FROM LancContaCorrente");
            rows.push_back(figures());
            return rows;
        },
        core::ZeroOrMore, [&] { d.click(f->CmdGravar); });
    // Confirmed with Enter instead, the same amounts are refused in the same
    // words.
    testsupport::ExpectMoneyBoxRefusals(
        d, f->TxtValor,
        [&] {
            restart();
            chooseAccount();
            d.type("51\nM1\n\n");
        },
        [&] { return shop.rows("SELECT * FROM LancContaCorrente"); }, core::ZeroOrMore);
}

// Only the exact flag 'N' opens an entry for altering. 'S', an empty flag, a small 'n' and a
// missing flag are all shown as reconciled, read-only with just the reversal offered.
TEST_F(BankEntries, AStoredEntryIsShownByItsFlag)
{
    const struct {
        const char* document;
        const char* flag;   // null: no flag stored
        bool reconciledDisplay;
    } cases[] = {{"N1", "N", false}, {"S1", "S", true}, {"E1", "", true}, {"L1", "n", true}, {"Z1", nullptr, true}};
    // All are stored first under different documents, so the window can go from one to the next on
    // the same account.
    for (const auto& c : cases)
        store("050", c.document, "10", c.flag);
    open();
    chooseAccount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        showEntry("50", c.document);
        EXPECT_EQ(f->CmdExtorna.visible(), c.reconciledDisplay);
        EXPECT_EQ(f->CmdConciliar.visible(), !c.reconciledDisplay);
        EXPECT_EQ(f->CmdAlterar.enabled(), !c.reconciledDisplay);
        EXPECT_EQ(f->TxtObservacao.enabled(), !c.reconciledDisplay);
        EXPECT_EQ(f->TxtValor.text(), "10,00");
        EXPECT_EQ(f->TxtEmpresa.text(), "001");
        EXPECT_EQ(f->LblDescGrupo.caption(), "Vendas");
        // Clears the entry between cases, so the buttons and boxes seen next come from the next
        // entry. The account stays chosen.
        d.click(f->CmdLimpar);
    }
    // Documents are sought as typed: 00123 is not 123.
    store("050", "123", "10");
    showEntry("50", "00123");
    // The window takes 00123 as a new document although 123 is stored, and so offers the save.
    EXPECT_TRUE(f->CmdGravar.enabled());
    EXPECT_EQ(f->LblDescConciliado.caption(), "N");
    EXPECT_EQ(d.focused(), &f->TxtData);
}

// The general list covers every history of the account, so a choice there has to bring back both
// halves of the key. The entry is then shown as if its history and document had been typed.
TEST_F(BankEntries, TheGeneralDocumentListHandsBackHistoryAndDocument)
{
    store("050", "G1", "10");
    store("051", "G2", "20");
    open();
    chooseAccount();
    d.onModal<finance::PesquisaDocumentoGeral>([&](finance::PesquisaDocumentoGeral& list) {
        EXPECT_EQ(list.LstDocumento.listCount(), 2);
        // Counted from 0, so this is the second line, which holds G2.
        d.chooseItem(list.LstDocumento, 1);
        d.press(ui::Key::Enter);
    });
    d.click(f->PesquisaDocGeral);
    EXPECT_EQ(f->TxtHistorico.text(), "051");
    EXPECT_EQ(f->LblDescHistorico.caption(), "Tarifa");
    EXPECT_EQ(f->TxtDocumento.text(), "G2");
    EXPECT_EQ(f->TxtValor.text(), "20,00");
    EXPECT_TRUE(f->CmdConciliar.visible());
}

// A lookup empties the entry from its own box onwards only for a choice:
// closed with nothing chosen, the entry shown and what was typed over it
// stay for Alterar.
TEST_F(BankEntries, AHistoryLookupChangesTheEntryOnlyOnceTheClerkChooses)
{
    store("050", "A1", "100");
    open();
    chooseAccount();
    d.type("50\nA1\n");
    d.click(f->TxtObservacao);
    d.press('A', ui::Mod::Ctrl);
    d.type("Revisto");
    // Closes the list before any line is chosen.
    d.onModal<finance::PesquisaHistorico>([&](finance::PesquisaHistorico&) { d.press(ui::Key::Escape); });
    d.click(f->CmdHistorico);
    EXPECT_EQ(f->TxtHistorico.text(), "050");
    EXPECT_EQ(f->TxtDocumento.text(), "A1");
    EXPECT_EQ(f->TxtObservacao.text(), "Revisto");
    d.click(f->CmdAlterar);
    // The alteration still finds the entry shown: the cancelled lookup cost it neither its key nor
    // the remark just typed.
    EXPECT_EQ(shop.rows("SELECT Observacao || '|' || Valor FROM LancContaCorrente"),
              std::vector<std::string>{"Revisto|100"});

    // This time two Downs bring the list to its second history, 051, before it is closed. Leaving
    // with a line selected counts as a choice.
    d.onModal<finance::PesquisaHistorico>([&](finance::PesquisaHistorico&) {
        d.press(ui::Key::Down);
        d.press(ui::Key::Down);
        d.press(ui::Key::Escape);
    });
    showEntry("50", "A1");
    d.click(f->CmdHistorico);
    EXPECT_EQ(f->TxtHistorico.text(), "051");
    EXPECT_EQ(f->LblDescHistorico.caption(), "Tarifa");
    // The entry shown belonged to history 050, so its document and remark are dropped and the
    // clerk goes on from the document box.
    EXPECT_EQ(f->TxtDocumento.text(), "");
    EXPECT_EQ(f->TxtObservacao.text(), "");
    EXPECT_EQ(d.focused(), &f->TxtDocumento);
}

// Enter on an empty document box opens the list of the history's documents. With none stored there
// is no list to show: the clerk is told so and sent back to an emptied history box.
TEST_F(BankEntries, TheDocumentListNeedsStoredEntries)
{
    open();
    chooseAccount();
    d.type("50\n\n");
    EXPECT_EQ(d.lastMessage().text, "Não há nenhum documento cadastrado para este histórico.");
    EXPECT_EQ(f->TxtHistorico.text(), "");
    EXPECT_EQ(d.focused(), &f->TxtHistorico);
    // The document list closed without a choice leaves the box empty; a
    // line chosen shows its entry.
    store("050", "D9", "5");
    // This handler closes the list by its own button, without a choice.
    d.onModal<finance::PesquisaDocumento>([&](finance::PesquisaDocumento& list) { d.click(list.CmdVoltar); });
    d.type("50\n\n");
    EXPECT_EQ(f->TxtDocumento.text(), "");
    EXPECT_EQ(d.focused(), &f->TxtDocumento);
    // From here on the list is answered with its first line, the only document stored.
    d.onModal<finance::PesquisaDocumento>([&](finance::PesquisaDocumento& list) {
        list.LstDocumento.setListIndex(0);
        d.click(list.LstDocumento);
        d.press(ui::Key::Enter);
    });
    // The history is emptied and typed again, so the document box is reached empty and its Enter
    // opens the list once more.
    f->TxtHistorico.setText("");
    d.click(f->TxtHistorico);
    d.type("50\n\n");
    EXPECT_EQ(f->TxtDocumento.text(), "D9");
}

// A generated number is the day, the month and a running counter without its leading zeros. On
// 25/12 with counter 1 it is 25 + 12 + 1 = "25121". On 07/03, with 41 as the highest counter
// stored, it is 07 + 03 + 42 = "070342". Each draw leaves its counter in GeraCodigo as six digits.
TEST_F(BankEntries, GeneratedDocumentNumbers)
{
    d.clock().set(rt::DateTime(rt::Date(2026, 12, 25), 9));
    open();
    chooseAccount();
    d.type("50\n");
    d.click(f->CmdGeraCodigo);
    EXPECT_EQ(f->TxtDocumento.text(), "25121");
    EXPECT_TRUE(f->CmdGravar.enabled());
    EXPECT_EQ(d.focused(), &f->TxtData);

    // A typed document draws nothing.
    d.click(f->CmdGeraCodigo);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Para você usar a opção de geração de codigo automático o campo "
                                    "referente ao nº do documento deve estar vazio.");
    // Still one row: the refused click used up no counter.
    EXPECT_EQ(shop.rows("SELECT Codigo FROM GeraCodigo"), std::vector<std::string>{"000001"});

    d.clock().set(rt::DateTime(rt::Date(2026, 3, 7), 9));
    shop.exec("INSERT INTO GeraCodigo (Codigo) VALUES ('000041')");
    f->TxtDocumento.setText("");
    d.click(f->CmdGeraCodigo);
    EXPECT_EQ(f->TxtDocumento.text(), "070342");
    // Counters are zero-filled to six digits, so ordering them as text also puts them in number
    // order.
    EXPECT_EQ(shop.rows("SELECT Codigo FROM GeraCodigo ORDER BY Codigo DESC LIMIT 1"),
              std::vector<std::string>{"000042"});

    // Another workstation holding the file: no number, nothing stored.
    f->TxtDocumento.setText("");
    {
        // Holds the file only inside this block; its destructor lets it go before the tables are
        // read.
        testsupport::OtherWorkstation other(shop.path());
        d.click(f->CmdGeraCodigo);
    }
    EXPECT_EQ(f->TxtDocumento.text(), "");
    // Three rows, 000001, 000041 and 000042, so the failed draw stored nothing.
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM GeraCodigo"), std::vector<std::string>{"3"});

    // Counters past what a document holds are refused.
    shop.exec("INSERT INTO GeraCodigo (Codigo) VALUES ('999999')");
    d.click(f->CmdGeraCodigo);
    EXPECT_EQ(d.lastMessage().text,
              "Atenção!!! Não há mais números disponíveis para a geração automática de documentos.");
    // The fourth row is the 999999 inserted by the test; the refused draw added none.
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM GeraCodigo"), std::vector<std::string>{"4"});
}

// Draws straight from the function, with no window and no entry saved in between. Each draw must
// store its counter at once, or the second would repeat the first. On 2 March the two give 02 + 03
// + 1 and 02 + 03 + 2.
TEST_F(BankEntries, TwoDrawsNeverShareANumber)
{
    const auto first = finance::DrawBankDocumentNumber(shop.database());
    const auto second = finance::DrawBankDocumentNumber(shop.database());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, "02031");
    EXPECT_EQ(*second, "02032");
}

// Walks the window from the bank to the save button as a clerk would, with a slip at several
// boxes. The steps share one window and lean on one another: each expects the focus and the
// contents the step before left.
TEST_F(BankEntries, TheFieldsCompleteAndCheckWhatIsTyped)
{
    open();
    d.type("7");
    EXPECT_EQ(f->TxtBanco.text(), "7");
    // Bank 7 is not registered, so leaving the box asks whether to register it. No empties the box
    // and leaves it ready for another code.
    d.answer(ui::mb::No);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este banco não está cadastro. Deseja cadastrar?");
    EXPECT_EQ(f->TxtBanco.text(), "");
    d.type("1x");   // a letter empties the bank and all below
    EXPECT_EQ(f->TxtBanco.text(), "");
    d.type("1\n");
    EXPECT_EQ(f->TxtBanco.text(), "001");
    // The label shows the bank's abreviacao, not its full name.
    EXPECT_EQ(f->LblDescBanco.caption(), "BB");

    // A branch registered on the spot comes back into the box.
    core::WindowOverride branchRegister("FrmAgencia", [&] {
        // Stands in for the branch register. The window hands it the bank through a global and
        // reads the new branch back from another, so both have to be set at the right moment.
        EXPECT_EQ(core::SelectedBankCode, "001");
        shop.exec("INSERT INTO Agencia (codigo, agencia, nome) VALUES ('001', '9', 'Norte')");
        core::SelectedBranchNumber = "9";
    });
    d.answer(ui::mb::Yes);
    d.type("9\n");
    EXPECT_EQ(f->TxtAgencia.text(), "9");
    EXPECT_EQ(f->LblDescAgencia.caption(), "Norte");
    EXPECT_EQ(d.focused(), &f->TxtConta);
    // Goes back to the seeded branch, since the new one, 9, has no account, and carries on to the
    // date box.
    d.click(f->TxtAgencia);
    d.type("1234\n5555-5\n50\nX\n");

    // Two-digit years take the current century, and Enter goes on as from
    // any date; 31/02 is refused in words and kept to be mended.
    d.type("050326\n");
    EXPECT_EQ(f->TxtData.text(), "05/03/2026");
    EXPECT_EQ(d.focused(), &f->TxtValor);
    d.click(f->TxtData);
    f->TxtData.setText("__/__/____");
    d.type("31022026\n");
    EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>");
    EXPECT_EQ(f->TxtData.text(), "31/02/2026");
    EXPECT_EQ(d.focused(), &f->TxtData);
    d.press(ui::Key::End);
    // Ten strokes, one for each character of 31/02/2026, slashes included.
    for (int i = 0; i < 10; ++i)
        d.press(ui::Key::Back);
    // The empty date takes today. The point typed in the amount is read as the decimal mark:
    // 1234.5 becomes 1.234,50.
    d.type("\n1234.5\n");
    EXPECT_EQ(f->TxtValor.text(), "1.234,50");
    d.type("1\n7\nnf pago");
    EXPECT_EQ(f->TxTGrupo.text(), "0007");
    // Taken from the register row of budget account 0007; a save stores it as TipoGrupo.
    EXPECT_EQ(f->BudgetAccountType, "C");
    EXPECT_EQ(f->TxtObservacao.text(), "Nf Pago");
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f->CmdGravar);
}

// Checks that the account register's two lookup buttons open the right windows, the bank list
// first and the branch list after it.
TEST_F(BankEntries, TheAccountRegisterOpensTheBankAndBranchLists)
{
    std::vector<std::string> lists;
    // One handler serves both windows by name; it notes which one opened and closes it, since a
    // modal list left open would keep the click from returning.
    for (const char* name : {"PesquisaBanco", "PesquisaAgencia"})
        d.onModal(name, [&lists, this](ui::Form& list) {
            lists.push_back(list.name());
            d.press(ui::Key::Escape);
        });
    auto& accounts = d.start<finance::FrmContaCorrente>();
    d.click(accounts.CmdPesquisa);
    // The bank is filled in before the branch lookup is clicked.
    accounts.TxtBanco.setText("001");
    d.click(accounts.CmdPesquisa1);
    EXPECT_EQ(lists, (std::vector<std::string>{"PesquisaBanco", "PesquisaAgencia"}));
    EXPECT_TRUE(d.messages().empty());
}

// Saving a cash entry may open the bank window with the amount, date and remark already carried
// over. History 082 opens it without asking. History 083 asks first, and No keeps the entry in the
// cash book alone.
TEST_F(BankEntries, TheCashBookHandsTransfersToTheBank)
{
    shop.exec("INSERT INTO Autorizacao (Codigo, Nome) VALUES ('005', 'Marta Lima')");
    // Any row already under these codes is replaced, so the test runs with a known description and
    // type.
    shop.exec("INSERT OR REPLACE INTO Historico (Codigo, Descricao, Tipo) VALUES ('082', 'Deposito Bancario', 'D')");
    shop.exec("INSERT OR REPLACE INTO Historico (Codigo, Descricao, Tipo) VALUES ('083', 'Repasse', 'D')");
    // Counts the openings, and so tells a window that opened from one that did not.
    int shown = 0;
    d.onModal<FrmLancCCorrente>([&](FrmLancCCorrente& bank) {
        ++shown;
        // The fixture's pointer follows the modal window while the handler runs; nothing after the
        // save uses it.
        f = &bank;
        chooseAccount();
        d.type("50\nT" + std::to_string(shown) + "\n");
        // The amount was never typed here: it comes from the cash entry and must still be there
        // after the account, history and document are entered.
        EXPECT_EQ(bank.TxtValor.text(), "250,00");
        if (shown == 1) {
            EXPECT_EQ(bank.TxtData.text(), "02/03/2026");
            EXPECT_EQ(bank.TxtObservacao.text(), "Deposito Do Dia");
        } else {
            // The second cash entry has no remark, so neither a default text nor the first one's
            // remark may appear.
            EXPECT_EQ(bank.TxtObservacao.text(), "");
        }
        // Leaves without saving in the bank; only the handover is under test.
        d.press(ui::Key::Escape);
    });
    auto& cash = d.start<finance::FrmLancCaixa>();
    d.type("\n5\n82\n250\n\ndeposito do dia\n");
    d.click(cash.CmdGravar);
    EXPECT_EQ(shown, 1);

    d.type("\n5\n83\n250\n\n\n");
    d.answer(ui::mb::No);
    d.click(cash.CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Deseja lançar este repasse na conta corrente?");
    // Still one: the No kept the bank window from opening.
    EXPECT_EQ(shown, 1);
    d.type("\n5\n83\n250\n\n\n");
    d.answer(ui::mb::Yes);
    d.click(cash.CmdGravar);
    EXPECT_EQ(shown, 2);
    // All three cash entries are stored, whether or not they were handed to the bank and although
    // no bank entry was saved.
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM LancCaixa"), std::vector<std::string>{"3"});
}

}  // namespace
