// The bank-account register and the two account lookups: bank, branch and
// account entered in order with their checks, a new account saved with zero
// balances and its reconciled opening, a stored account brought up and
// altered without touching balances posted meanwhile, deletion refused for an
// account with entries, the bank registered on the spot, and the lookups.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "finance/FrmContaCorrente.h"
#include "finance/PesquisaConta.h"
#include "finance/PesquisaContaCorrente.h"
#include "support/CloseByKey.h"
#include "support/MoneyBoxCases.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using finance::FrmContaCorrente;
using finance::PesquisaConta;
using finance::PesquisaContaCorrente;

class BankAccounts : public ::testing::Test {
protected:
    BankAccounts()
    {
        shop.exec("INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('001', 'Banco do Brasil', 'BB')");
        shop.exec("INSERT INTO Agencia (codigo, agencia, nome) VALUES ('001', '1234-5', 'Centro')");
    }
    void account(const std::string& number, const std::string& holder, bool inBalance, const char* book = "0")
    {
        shop.exec("INSERT INTO ContaCorrente (codigo, descbanco, agencia, descagencia, conta, correntista, limitec, "
                  "limitet, saldoinicial, saldoatual, TotalDebito, TotalCredito, balancofinal, saldocinicial, "
                  "saldocatual) VALUES ('001', 'BB', '1234-5', 'Centro', ?, ?, 500, 0, 0, ?, 0, 0, ?, 100, 100)",
                  {number, holder, rt::Value(*rt::Currency::parse(book)), rt::Value(inBalance)});
    }
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT codigo, agencia, conta, correntista, limitec, limitet, saldoatual, balancofinal, "
                         "saldocinicial, saldocatual FROM ContaCorrente ORDER BY conta");
    }
    FrmContaCorrente& open() { return d.start<FrmContaCorrente>(); }
    bool buttons(const FrmContaCorrente& f, bool g, bool a, bool e, bool l) const
    {
        return f.CmdGravar.enabled() == g && f.CmdAlterar.enabled() == a && f.CmdExcluir.enabled() == e
               && f.CmdLimpar.enabled() == l;
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(BankAccounts, SavesANewAccountWithZeroBalancesAndItsReconciledOpening)
{
    auto& f = open();
    EXPECT_EQ(f.caption(), "Cadastro de Contas Correntes");
    EXPECT_TRUE(buttons(f, false, false, false, false));
    d.type("1\n");
    EXPECT_EQ(f.TxtBanco.text(), "001");
    EXPECT_EQ(f.LblDescBanco.caption(), "BB");
    EXPECT_EQ(d.focused(), &f.TxtAgencia);
    d.type("1234-5\n");
    EXPECT_EQ(f.LblDescAgencia.caption(), "Centro");
    EXPECT_EQ(d.focused(), &f.TxtConta);
    d.type("98,765\n");
    EXPECT_EQ(f.TxtConta.text(), "98.765");   // a comma is entered as a period
    EXPECT_EQ(f.LblSaldoAtual.caption(), "0,00");
    EXPECT_TRUE(buttons(f, true, false, false, true));
    EXPECT_EQ(d.focused(), &f.Txtcorrentista);
    d.type("joão da silva\n1500\n\n");
    EXPECT_EQ(f.Txtcorrentista.text(), "João Da Silva");
    EXPECT_EQ(f.TxtLimiteC.text(), "1.500,00");
    EXPECT_EQ(f.TxtLimiteT.text(), "0,00");
    EXPECT_EQ(d.focused(), &f.TxtSaldoCInicial);
    d.type("1000.5\n");
    EXPECT_EQ(f.TxtSaldoCInicial.text(), "1.000,50");
    EXPECT_EQ(d.focused(), &f.CmdGravar);
    d.press(ui::Key::Enter);
    const auto rows = shop.rows("SELECT conta, limitec, saldoatual, TotalDebito, TotalCredito, saldocinicial, "
                                "saldocatual FROM ContaCorrente");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], "98.765|1500|0|0|0|1000,5|1000,5");
    EXPECT_EQ(core::SelectedAccountNumber, "98.765");
    EXPECT_TRUE(buttons(f, false, false, false, false));
    EXPECT_EQ(d.focused(), &f.TxtBanco);
}

TEST_F(BankAccounts, RefusesEmptyFieldsAndADuplicateKey)
{
    account("111", "Loja", true);
    auto& f = open();
    d.type("1\n1234-5\n222\n");
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "O campo do nome do correntista não deve ficar vazio.");
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_EQ(d.focused(), &f.Txtcorrentista);
    d.type("Outra\n");
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "O campo refente ao saldo conciliado inicial não pode ficar vazio.");
    EXPECT_EQ(d.focused(), &f.TxtSaldoCInicial);
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(BankAccounts, AStoredAccountIsShownLockedAndAlteredWithoutTouchingItsBalances)
{
    account("111", "Loja", true, "-0,50");
    auto& f = open();
    d.type("1\n1234-5\n111\n");
    EXPECT_EQ(f.Txtcorrentista.text(), "Loja");
    EXPECT_EQ(f.TxtLimiteC.text(), "500,00");
    EXPECT_EQ(f.LblSaldoAtual.caption(), "-0,50");
    EXPECT_EQ(f.LblSaldoAtual.foreColor(), ui::colors::Red);
    EXPECT_EQ(f.LblSaldoCAtual.caption(), "100,00");
    EXPECT_TRUE(f.OptSim.value());
    EXPECT_TRUE(f.TxtBanco.locked());
    EXPECT_FALSE(f.TxtSaldoCInicial.enabled());
    EXPECT_TRUE(buttons(f, false, true, true, true));
    EXPECT_EQ(d.focused(), &f.Txtcorrentista);

    // Another workstation posts to the account while it is on the screen.
    shop.exec("UPDATE ContaCorrente SET saldoatual = 250, saldocatual = 300");
    f.Txtcorrentista.setText("Loja Centro");
    f.OptNao.setValue(true);
    d.click(f.CmdAlterar);
    EXPECT_EQ(shop.rows("SELECT correntista, balancofinal, saldoatual, saldocatual, saldocinicial FROM ContaCorrente"),
              std::vector<std::string>{"Loja Centro|Falso|250|300|100"});
    EXPECT_EQ(core::SelectedAccountNumber, "111");
}

// Another workstation changes one field of the account on screen while the
// clerk changes another: both stand. Altered with nothing changed, the row
// stays byte for byte as it was.
TEST_F(BankAccounts, AnAlterationWritesOnlyWhatTheClerkChanged)
{
    const struct {
        const char* elsewhere;
        const char* here;       // "holder", "limit" or nothing
        const char* expected;   // holder | limits | in the balance | book balance
    } cases[] = {
        {"", "", "Loja|500.00|0.00|1|0.00"},
        {"UPDATE ContaCorrente SET limitec = 900", "holder", "Loja Centro|900.00|0.00|1|0.00"},
        {"UPDATE ContaCorrente SET correntista = 'Loja Matriz'", "limit", "Loja Matriz|750.00|0.00|1|0.00"},
        {"UPDATE ContaCorrente SET balancofinal = 0", "limit", "Loja|750.00|0.00|0|0.00"},
        {"UPDATE ContaCorrente SET saldoatual = 250, TotalCredito = 250", "holder", "Loja Centro|500.00|0.00|1|250.00"},
    };
    auto& f = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.elsewhere) + " / " + c.here);
        shop.exec("DELETE FROM ContaCorrente");
        account("111", "Loja", true);
        d.click(f.CmdLimpar);
        d.type("1\n1234-5\n111\n");
        ASSERT_TRUE(f.CmdAlterar.enabled());
        if (*c.elsewhere)
            testsupport::RunElsewhere(shop.path(), c.elsewhere);
        const auto before = shop.rows("SELECT * FROM ContaCorrente");
        if (std::string(c.here) == "holder")
            f.Txtcorrentista.setText("Loja Centro");
        else if (std::string(c.here) == "limit")
            f.TxtLimiteC.setText("750,00");
        d.click(f.CmdAlterar);
        EXPECT_EQ(shop.rows("SELECT correntista, printf('%.2f', limitec), printf('%.2f', limitet), "
                            "balancofinal + 0, printf('%.2f', saldoatual) FROM ContaCorrente"),
                  std::vector<std::string>{c.expected});
        if (!*c.here) {
            EXPECT_EQ(shop.rows("SELECT * FROM ContaCorrente"), before);
        }
    }
}

// After "alterado por outro usuário", consulting the account again (back
// into the account box, which still holds it, and Enter; a click there
// empties it for the lookup) reads it anew.
TEST_F(BankAccounts, ConsultingAgainAfterARefusalReadsTheAccountAnew)
{
    account("111", "Loja", true);
    auto& f = open();
    d.type("1\n1234-5\n111\n");
    ASSERT_EQ(f.Txtcorrentista.text(), "Loja");
    testsupport::RunElsewhere(shop.path(), "UPDATE ContaCorrente SET correntista = 'Loja Matriz'");
    d.click(f.Txtcorrentista);
    d.press('A', ui::Mod::Ctrl);
    d.type("Loja Centro");
    d.click(f.CmdAlterar);
    ASSERT_EQ(d.lastMessage().style, 16);

    d.click(f.Txtcorrentista);
    for (int i = 0; i < 4 && d.focused() != &f.TxtConta; ++i)
        d.press(ui::Key::Tab, ui::Mod::Shift);
    ASSERT_EQ(d.focused(), &f.TxtConta);
    ASSERT_EQ(f.TxtConta.text(), "111");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.Txtcorrentista.text(), "Loja Matriz");
    d.clearMessages();
    d.click(f.Txtcorrentista);
    d.press('A', ui::Mod::Ctrl);
    d.type("Loja Centro");
    d.click(f.CmdAlterar);
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    EXPECT_EQ(shop.rows("SELECT correntista FROM ContaCorrente"), std::vector<std::string>{"Loja Centro"});
}

// The account shown deleted elsewhere before Alterar: said so, and not
// stored again.
TEST_F(BankAccounts, AnAlterationOfAnAccountDeletedElsewhereSaysSo)
{
    account("111", "Loja", true);
    account("222", "Filial", false);
    auto& f = open();
    d.type("1\n1234-5\n111\n");
    ASSERT_TRUE(f.CmdAlterar.enabled());
    f.Txtcorrentista.setText("Loja Centro");
    testsupport::RunElsewhere(shop.path(), "DELETE FROM ContaCorrente WHERE conta = '111'");
    d.click(f.CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!");
    EXPECT_EQ(shop.rows("SELECT conta || '|' || correntista FROM ContaCorrente ORDER BY conta"),
              std::vector<std::string>{"222|Filial"});
}

TEST_F(BankAccounts, AnAccountWithEntriesIsNotDeleted)
{
    account("111", "Loja", true);
    account("222", "Filial", false);
    shop.exec("INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Valor) "
              "VALUES ('001', '1234-5', '111', '001', '1', 10)");
    auto& f = open();
    d.type("1\n1234-5\n111\n");
    d.click(f.CmdExcluir);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(stored().size(), 2u);
    d.click(f.CmdLimpar);
    d.type("1\n1234-5\n222\n");
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Elimina o registro atual?");
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_TRUE(buttons(f, false, false, false, true));   // emptying the bank box offers Limpar again
}

// Over an account shown, what the clerk typed stays through a click into any
// of its locked key boxes and through a deletion refused for its entries:
// Alterar then stores it.
TEST_F(BankAccounts, ALockedKeyClickedAndARefusedDeletionKeepTheScreen)
{
    account("111", "Loja", true);
    shop.exec("INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Valor) "
              "VALUES ('001', '1234-5', '111', '001', '1', 10)");
    auto& f = open();
    d.type("1\n1234-5\n111\n");
    d.click(f.TxtLimiteC);
    d.press('A', ui::Mod::Ctrl);
    d.type("900");
    for (ui::TextBox* key : {&f.TxtBanco, &f.TxtAgencia, &f.TxtConta}) {
        SCOPED_TRACE(key->name());
        d.click(*key);
        d.click(f.Txtcorrentista);
        EXPECT_EQ(f.TxtConta.text(), "111");
        EXPECT_EQ(f.Txtcorrentista.text(), "Loja");
        EXPECT_EQ(f.TxtLimiteC.text(), "900,00");
        EXPECT_TRUE(buttons(f, false, true, true, true));
    }
    d.click(f.CmdExcluir);
    EXPECT_NE(d.lastMessage().text.find("Existe movimentação nesta conta corrente"), std::string::npos);
    EXPECT_EQ(f.TxtConta.text(), "111");
    EXPECT_EQ(f.TxtLimiteC.text(), "900,00");
    EXPECT_TRUE(buttons(f, false, true, true, true));
    d.click(f.CmdAlterar);
    EXPECT_EQ(shop.rows("SELECT conta, correntista, limitec FROM ContaCorrente"),
              std::vector<std::string>{"111|Loja|900"});
}

// Another workstation stores the same account while this screen types it as
// new: the save stores no second row and keeps the other workstation's.
TEST_F(BankAccounts, AnAccountStoredElsewhereWhileTypedIsNotStoredTwice)
{
    auto& f = open();
    d.type("1\n1234-5\n333\nLoja Nova\n1500\n\n100\n");
    ASSERT_EQ(d.focused(), &f.CmdGravar);
    testsupport::RunElsewhere(shop.path(),
                              "INSERT INTO ContaCorrente (codigo, descbanco, agencia, descagencia, conta, correntista, "
                              "limitec, limitet, saldoatual, balancofinal, saldocinicial, saldocatual) VALUES ('001', "
                              "'BB', '1234-5', 'Centro', '333', 'Outra Estacao', 0, 0, 0, 0, 0, 0)");
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você esta tentando gravar uma conta já cadastrado no sistema com o "
                                    "mesmo nº do banco e de agência. VERIFIQUE!!!");
    EXPECT_EQ(shop.rows("SELECT conta || '|' || correntista FROM ContaCorrente"),
              std::vector<std::string>{"333|Outra Estacao"});
}

// Another workstation changes the account shown before Excluir: the account
// stays with that change; a change to another account leaves the deletion.
TEST_F(BankAccounts, ADeletionDecidesOnTheAccountAsShown)
{
    const struct {
        const char* elsewhere;
        std::vector<std::string> left;   // accounts and holders afterwards
        const char* said;
    } cases[] = {
        {"UPDATE ContaCorrente SET correntista = 'Loja Matriz' WHERE conta = '111'", {"111|Loja Matriz", "222|Filial"},
         core::RecordChangedElsewhereText},
        {"UPDATE ContaCorrente SET limitec = 900 WHERE conta = '111'", {"111|Loja", "222|Filial"},
         core::RecordChangedElsewhereText},
        {"UPDATE ContaCorrente SET correntista = 'Filial Sul' WHERE conta = '222'", {"222|Filial Sul"},
         "Elimina o registro atual?"},
        {"DELETE FROM ContaCorrente WHERE conta = '111'", {"222|Filial"},
         "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!"},
    };
    auto& f = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere);
        shop.exec("DELETE FROM ContaCorrente");
        account("111", "Loja", true);
        account("222", "Filial", false);
        d.click(f.CmdLimpar);
        d.type("1\n1234-5\n111\n");
        ASSERT_TRUE(f.CmdExcluir.enabled());
        testsupport::RunElsewhere(shop.path(), c.elsewhere);
        d.answer(ui::mb::Yes);
        d.click(f.CmdExcluir);
        EXPECT_EQ(d.lastMessage().text, c.said);
        EXPECT_EQ(shop.rows("SELECT conta || '|' || correntista FROM ContaCorrente ORDER BY conta"), c.left);
    }
}

TEST_F(BankAccounts, AMissingBankIsOfferedToItsRegisterOrRefusedOnLeaving)
{
    auto& f = open();
    d.answer(ui::mb::No);
    d.type("7\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este banco não está cadastro. Deseja cadastrar?");
    EXPECT_EQ(f.TxtBanco.text(), "");
    EXPECT_FALSE(f.CmdLimpar.enabled());
    EXPECT_EQ(d.focused(), &f.TxtBanco);

    d.type("7");
    d.press(ui::Key::Tab);   // left without Enter: emptied, no question
    EXPECT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(f.TxtBanco.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtBanco);

    core::WindowOverride bank("FrmBanco", [&] {
        shop.exec("INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('237', 'Bradesco', 'BRAD')");
        core::SelectedBankCode = "237";
    });
    d.answer(ui::mb::Yes);
    d.type("237\n");
    EXPECT_EQ(f.TxtBanco.text(), "237");
    EXPECT_EQ(f.LblDescBanco.caption(), "BRAD");
    EXPECT_EQ(d.focused(), &f.TxtAgencia);
    EXPECT_EQ(core::SelectedBankCode, "");
}

TEST_F(BankAccounts, ABankAndBranchHandedInAreProposedUntilLimpar)
{
    core::SelectedBankCode = "001";
    core::SelectedBranchNumber = "1234-5";
    auto& f = open();
    EXPECT_EQ(f.TxtBanco.text(), "001");
    EXPECT_EQ(f.LblDescAgencia.caption(), "Centro");
    EXPECT_EQ(d.focused(), &f.TxtConta);
    d.click(f.CmdLimpar);
    EXPECT_EQ(f.TxtBanco.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtBanco);
}

TEST_F(BankAccounts, ASaveThatCannotBeWrittenAsksToTryAgainAndHandsNothingBack)
{
    auto& f = open();
    d.type("1\n1234-5\n777\nLoja\n\n\n10\n");
    core::SelectedAccountNumber = "antes";
    {
        testsupport::OtherWorkstation busy(shop.path());
        d.answer(ui::mb::No);
        d.click(f.CmdGravar);
    }
    EXPECT_EQ(d.lastMessage().style, 20);
    EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!! Ocorreu um erro na gravação deste registro.", 0), 0u);
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(core::SelectedAccountNumber, "antes");
}

TEST_F(BankAccounts, LookupsListTheFinalBalanceAccountsOrThoseOfOneBranch)
{
    account("111", "Loja", true);
    account("222", "Reserva", false);
    shop.exec("INSERT INTO ContaCorrente (codigo, agencia, conta, correntista, balancofinal) "
              "VALUES ('001', '99', '333', 'Outra Agencia', 1)");
    {
        ui::Driver inner;
        auto& w = inner.start<PesquisaContaCorrente>();
        ASSERT_EQ(w.CmbConta.listCount(), 2);
        EXPECT_EQ(w.CmbConta.list(0), "001 1234-5     111             - Loja" + std::string(36, ' '));
        w.CmbConta.setListIndex(0);
        inner.press(ui::Key::Escape);
        EXPECT_EQ(core::SelectedBankCode, "001");
        EXPECT_EQ(core::SelectedBranchNumber, "1234-5    ");
        EXPECT_EQ(core::SelectedAccountNumber, "111            ");
    }
    core::SelectedBankCode = "001";
    core::SelectedBranchNumber = "1234-5";
    core::SelectedAccountNumber.clear();
    ui::Driver inner;
    auto& w = inner.start<PesquisaConta>();
    ASSERT_EQ(w.CmbConta.listCount(), 2);
    EXPECT_EQ(w.CmbConta.list(1), "Reserva" + std::string(33, ' ') + " - 222");
    w.CmbConta.setListIndex(1);
    inner.press(ui::Key::Enter);
    EXPECT_EQ(core::SelectedAccountNumber, "222");
}

// A driver whose question boxes let another workstation post an entry while
// the clerk reads them.
struct PostingDriver : ui::Driver {
    std::function<void()> meanwhile;
    int messageBox(const ui::MessageRequest& r) override
    {
        const int answer = ui::Driver::messageBox(r);
        if (meanwhile)
            std::exchange(meanwhile, nullptr)();
        return answer;
    }
};

// The entry check and the delete are one transaction: an entry another
// workstation posts while the question is shown keeps the account.
TEST_F(BankAccounts, AnEntryPostedDuringTheQuestionKeepsTheAccount)
{
    account("222", "Filial", false);
    PostingDriver p;   // the window's front end from here on
    auto& f = p.start<FrmContaCorrente>();
    p.type("1\n1234-5\n222\n");
    p.meanwhile = [&] {
        shop.exec("INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Valor) "
                  "VALUES ('001', '1234-5', '222', '001', '1', 10)");
    };
    p.answer(ui::mb::Yes);
    p.click(f.CmdExcluir);
    EXPECT_EQ(p.lastMessage().style, 16);
    EXPECT_NE(p.lastMessage().text.find("Existe movimentação nesta conta corrente"), std::string::npos);
    EXPECT_EQ(stored().size(), 1u);
    f.unload();
}

// Either limit left empty is stored and shown empty, not as 0,00.
// The limits and the reconciled opening keep to the money rule, left with
// the mouse, confirmed with Enter, or saved by the shortcut key straight
// from the box; the opening may stand below zero, as an overdrawn account's.
TEST_F(BankAccounts, AmountsAreHeldToTheMoneyRule)
{
    auto& f = open();
    d.type("1\n1234-5\n333\nLoja\n");
    ASSERT_EQ(d.focused(), &f.TxtLimiteC);
    const auto keep = [&] { return stored(); };
    const std::pair<ui::TextBox*, core::MoneyBoxRule> boxes[] = {
        {&f.TxtLimiteC, core::ZeroOrMore}, {&f.TxtLimiteT, core::ZeroOrMore}, {&f.TxtSaldoCInicial, core::AnyBalance}};
    const auto enter = [&](const testsupport::MoneyBoxCase&) { d.press(ui::Key::Enter); };
    for (auto [box, rule] : boxes) {
        testsupport::ExpectMoneyBoxRule(d, *box, f.Txtcorrentista, [] {}, keep, rule);
        testsupport::ExpectBoxCases(d, *box, testsupport::Refusals(testsupport::MoneyBoxCases(box->maxLength(), rule)),
                                    enter, [] {}, keep);
    }
    d.click(f.TxtLimiteC);
    f.TxtLimiteC.setText("-10");
    d.press('G', ui::Mod::Alt);
    EXPECT_EQ(d.lastMessage().text, core::NotNegativeText);
    EXPECT_EQ(d.focused(), &f.TxtLimiteC);
    EXPECT_EQ(stored(), std::vector<std::string>{});
    d.type("500\n\n");
    f.TxtSaldoCInicial.setText("-50");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtSaldoCInicial.text(), "-50,00");
    d.press(ui::Key::Enter);
    EXPECT_EQ(shop.rows("SELECT limitec, limitet, saldocinicial, saldocatual FROM ContaCorrente WHERE conta = '333'"),
              std::vector<std::string>{"500|0|-50|-50"});
}

// A limit or opening balance typed with a tenth of a cent is rounded to the
// cent in its box however the box is left - Tab, the mouse, the save's or the
// alteration's access key straight from the box - so the account stores in
// cents what the screen shows.
TEST_F(BankAccounts, AmountsAreStoredInCents)
{
    auto& f = open();
    const auto amounts = [&] {
        return shop.rows("SELECT limitec, limitet, saldocinicial, saldocatual FROM ContaCorrente WHERE conta = '333'");
    };
    d.type("1\n1234-5\n333\nLoja\n");
    ASSERT_EQ(d.focused(), &f.TxtLimiteC);
    d.type("10,005");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f.TxtLimiteC.text(), "10,01");
    d.type("0,125");
    d.click(f.TxtSaldoCInicial);
    EXPECT_EQ(f.TxtLimiteT.text(), "0,13");
    d.type("1,555");
    d.press('G', ui::Mod::Alt);
    EXPECT_EQ(amounts(), std::vector<std::string>{"10,01|0,13|1,56|1,56"});
    d.type("1\n1234-5\n333\n");
    d.click(f.TxtLimiteC);
    d.type("7,775");
    d.press('A', ui::Mod::Alt);
    EXPECT_EQ(amounts(), std::vector<std::string>{"7,78|0,13|1,56|1,56"});
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
}

// A limit typed over a stored account is written in the money format
// however its box is left, and that amount is what the alteration stores.
TEST_F(BankAccounts, ALimitIsWrittenTheSameByEveryWayOut)
{
    account("333", "Loja", false);
    auto& f = open();
    struct Way {
        const char* name;
        const char* typed;
        const char* shown;   // empty: the box is left by the save itself
        const char* stored;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"Enter", "2000", "2.000,00", "2000", [&] { d.press(ui::Key::Enter); }},
        {"Tab", "3000", "3.000,00", "3000", [&] { d.press(ui::Key::Tab); }},
        {"a click on another box", "4000,5", "4.000,50", "4000,5", [&] { d.click(f.Txtcorrentista); }},
        {"the alteration's access key", "5000", "", "5000", [] {}},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        d.type("1\n1234-5\n333\n");
        d.click(f.TxtLimiteC);
        d.press('A', ui::Mod::Ctrl);
        d.type(w.typed);
        w.leave();
        if (*w.shown) {
            EXPECT_EQ(f.TxtLimiteC.text(), w.shown);
        }
        d.press('A', ui::Mod::Alt);
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        d.clearMessages();
        EXPECT_EQ(shop.rows("SELECT limitec FROM ContaCorrente WHERE conta = '333'"),
                  std::vector<std::string>{w.stored});
    }
}

TEST_F(BankAccounts, AnEmptyLimitStaysEmpty)
{
    auto& f = open();
    d.type("1\n1234-5\n333\nLoja\n");
    f.TxtLimiteC.setText("");
    f.TxtLimiteT.setText("");
    f.TxtSaldoCInicial.setText("100,00");
    d.click(f.CmdGravar);
    EXPECT_EQ(shop.rows("SELECT limitec IS NULL, limitet IS NULL FROM ContaCorrente WHERE conta = '333'"),
              std::vector<std::string>{"1|1"});
    d.type("1\n1234-5\n333\n");
    EXPECT_EQ(f.TxtLimiteC.text(), "");
    EXPECT_EQ(f.TxtLimiteT.text(), "");
}

// An unregistered bank code is emptied and keeps the focus without a word
// when it is left; Fechar closes all the same, from its access key as from
// the mouse.
TEST_F(BankAccounts, FecharClosesPastABankCodeKeptWithoutAWord)
{
    testsupport::ExpectFecharClosesPastASilentRefusal<FrmContaCorrente>("FrmContaCorrente", "9",
                                                           [this] { EXPECT_EQ(stored(), std::vector<std::string>{}); });
}

// "Fechar" closes on the mouse's release and on its access key, which works
// it as the mouse does; Space on the focused button only says how to close.
// A box refusing its amount does not hold it: the typing is dropped unsaid.
TEST_F(BankAccounts, FecharClosesOnItsAccessKeyPastARefusedBox)
{
    auto& f = open();
    d.type("1\n1234-5\n333\nLoja\n");
    ASSERT_EQ(d.focused(), &f.TxtLimiteC);
    d.type("99999999999999999");
    d.clearMessages();
    d.press('F', ui::Mod::Alt);
    EXPECT_FALSE(f.loaded());
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(stored(), std::vector<std::string>{});
}

}  // namespace
