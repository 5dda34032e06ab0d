// The supplier's ledger follows every alteration of a payable: its supplier,
// its account into and out of the shop's own accounts (0011, 0012, 0253,
// whose payables are no supplier's debt and have no entry at all), and its
// value, each or together, on the payables window as the clerk alters them,
// between payments and reversals. After every step each supplier's ledger
// (openings and reversals less payments) is what its payables outside the
// own accounts owe, computed here from the rows.
#include <gtest/gtest.h>

#include "PayablesFixture.h"
#include "finance/FrmLancCPagar.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"

namespace {

using finance::FrmLancCPagar;
using Lines = std::vector<std::string>;

class SupplierLedger : public payablestest::PayablesShop, public ::testing::Test {
protected:
    SupplierLedger()
    {
        shop.exec("INSERT INTO Fornecedores (codigo, fantasia) VALUES ('00013', 'Pedreira Sul')");
        shop.exec("INSERT INTO PlanoConta (Codigo, Descricao, Tipo) VALUES ('0012', 'Aplicações', 'D'), "
                  "('0253', 'Retiradas', 'D')");
    }

    // Each supplier with what its ledger holds and what its payables owe,
    // "code|ledger|owed", from the rows alone.
    Lines ledgers() const
    {
        const char* const onLedger = "p.Grupo NOT IN ('0011', '0012', '0253')";
        return shop.rows(std::string("SELECT s.Code, printf('%.2f', IFNULL((SELECT SUM(CASE l.Historico WHEN '021' "
                                     "THEN -l.Valor ELSE l.Valor END) FROM LancFornecedor l WHERE l.Cliente = "
                                     "s.Code), 0)), printf('%.2f', IFNULL((SELECT SUM(p.Valor) FROM ContaPagar p "
                                     "WHERE p.Fornecedor = s.Code AND ")
                         + onLedger
                         + "), 0) - IFNULL((SELECT SUM(b.Valor) FROM ContaPagarBaixa b JOIN ContaPagar p ON "
                           "p.Controle = b.Controle WHERE p.Fornecedor = s.Code AND "
                         + onLedger + "), 0)) FROM (SELECT codigo AS Code FROM Fornecedores) s ORDER BY s.Code");
    }
    // The entries naming a payable under an own account.
    Lines entriesOfOwnAccounts() const
    {
        return shop.rows("SELECT l.Codigo2 FROM LancFornecedor l JOIN ContaPagar p ON p.Controle = l.CodigoVenda "
                         "WHERE p.Grupo IN ('0011', '0012', '0253')");
    }
    void expectLedgers(const Lines& expected, const std::string& step)
    {
        EXPECT_EQ(ledgers(), expected) << step;
        EXPECT_EQ(entriesOfOwnAccounts(), Lines{}) << step;
    }

    FrmLancCPagar& open()
    {
        f = &d.start<FrmLancCPagar>();
        return *f;
    }
    void show(const std::string& code)
    {
        d.click(f->CmdLimpar);
        d.type(f->TxtControle, code + "\n");
        ASSERT_EQ(f->TxtValor.text().empty(), false) << "payable " << code << " not shown";
    }
    void typeOver(ui::TextBox& box, const std::string& text)
    {
        d.click(box);
        d.press('A', ui::Mod::Ctrl);
        d.type(text);
    }
    // Alterar of the payable shown with the boxes given (empty: left alone).
    void alter(const std::string& code, const std::string& supplier, const std::string& account,
               const std::string& value)
    {
        show(code);
        if (!supplier.empty())
            typeOver(f->TxtFornecedor, supplier + "\n");
        if (!account.empty())
            typeOver(f->TxTGrupo, account + "\n");
        if (!value.empty())
            typeOver(f->TxtValor, value);
        d.clearMessages();
        d.click(f->CmdAlterar);
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    }
    // The account change of a paid payable, in its two presses.
    void changeAccount(const std::string& code, const std::string& account)
    {
        show(code);
        d.click(f->CmdMudarGrupo);
        typeOver(f->TxTGrupo, account);
        d.click(f->TxtObservacao);
        d.clearMessages();
        d.click(f->CmdMudarGrupo);
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    }
    void pay(const std::string& code, const char* paid)
    {
        auto p = payment(code);
        p.other = amount(paid);
        finance::SettlePayable(shop.database(), p);
    }
    void reverse(const std::string& code)
    {
        const auto latest = finance::FindLatestPayment(shop.database(), code);
        ASSERT_TRUE(latest);
        finance::ReverseLatestPayment(shop.database(), code, latest->code, false,
                                      {"00012", "D'Ávila & Cia", {}, {}, "005", "Marta Lima", code, ""});
    }

    FrmLancCPagar* f = nullptr;
};

// Payable 00001 of 00012 (100,00) moved in one Alterar to 00013 and an own
// account with a new value; paid in part there; brought back to a supplier
// account with the payment on it (Regravar); the payment reversed; then
// given back to 00012 and paid again. Each own account alike.
TEST_F(SupplierLedger, FollowsSupplierAccountAndValueIntoAndOutOfTheOwnAccounts)
{
    for (const char* own : {"0011", "0012", "0253"}) {
        SCOPED_TRACE(own);
        for (const char* table : {"ContaPagar", "ContaPagarBaixa", "LancFornecedor"})
            shop.exec(std::string("DELETE FROM ") + table);
        savePayable("00001");
        savePayable("00002", "30,00");
        open();
        expectLedgers({"00012|130.00|130.00", "00013|0.00|0.00"}, "stored");

        alter("00001", "13", own, "120,00");
        EXPECT_EQ(payableRow("00001").substr(0, 13), "120.00|120.00");
        expectLedgers({"00012|30.00|30.00", "00013|0.00|0.00"}, "moved to 00013 and an own account");

        pay("00001", "50,00");
        expectLedgers({"00012|30.00|30.00", "00013|0.00|0.00"}, "paid under the own account");

        changeAccount("00001", "100");
        expectLedgers({"00012|30.00|30.00", "00013|70.00|70.00"}, "back on a supplier account, paid in part");

        reverse("00001");
        expectLedgers({"00012|30.00|30.00", "00013|120.00|120.00"}, "the payment reversed");

        alter("00001", "12", "", "");
        expectLedgers({"00012|150.00|150.00", "00013|0.00|0.00"}, "given back to 00012");

        pay("00001", "20,00");
        expectLedgers({"00012|130.00|130.00", "00013|0.00|0.00"}, "paid again");
        EXPECT_EQ(shop.rows("SELECT Historico, Cliente FROM LancFornecedor ORDER BY Codigo2 DESC LIMIT 1"),
                  Lines{"021|00012"});

        changeAccount("00001", own);
        expectLedgers({"00012|30.00|30.00", "00013|0.00|0.00"}, "a paid payable moved to an own account");

        reverse("00001");
        expectLedgers({"00012|30.00|30.00", "00013|0.00|0.00"}, "reversed under the own account");
        f->unload();
    }
}

// The value and the supplier altered on a supplier account keep the one
// opening entry, under its number, with the new figures.
TEST_F(SupplierLedger, AnAlterationOnASupplierAccountKeepsItsOneOpeningEntry)
{
    savePayable("00001");
    open();
    alter("00001", "13", "", "120,00");
    EXPECT_EQ(shop.rows("SELECT Codigo2, Historico, Cliente, printf('%.2f', Valor) FROM LancFornecedor"),
              Lines{"500001|020|00013|120.00"});
    expectLedgers({"00012|0.00|0.00", "00013|120.00|120.00"}, "altered");
}

// A file an earlier build wrote holds supplier-ledger entries of payables
// under the shop's own accounts: the opening of 00002, kept when that build
// moved it to 0011, and the payment, reversal and payment again it posted for
// 00003 under 0012. The opening that upgrades the file takes off those and
// nothing else; an upgrade that fails leaves the file as it was, for the next
// opening to do; a second opening finds nothing to do.
TEST_F(SupplierLedger, TheUpgradeOfAnEarlierBuildsFileTakesTheOwnAccountsEntriesOff)
{
    savePayable("00001");
    pay("00001", "40,00");
    savePayable("00002", "30,00");
    finance::SavePayable(shop.database(), record("00003", "50,00", "0012"), finance::SaveMode::New);
    pay("00003", "20,00");
    const Lines kept = shop.rows("SELECT Codigo2, Historico, Cliente, printf('%.2f', Valor), CodigoVenda "
                                 "FROM LancFornecedor WHERE CodigoVenda <> '00002' ORDER BY Codigo2");
    shop.exec("UPDATE ContaPagar SET Grupo = '0011' WHERE Controle = '00002'");
    shop.exec("INSERT INTO LancFornecedor (Codigo2, Cliente, Valor, Historico, CodigoVenda) VALUES "
              "('900001', '00012', 20, '021', '00003'), ('900002', '00012', 20, '022', '00003'), "
              "('900003', '00012', 20, '021', '00003')");
    shop.exec("PRAGMA user_version = 1");
    const Lines earlier = shop.rows("SELECT Codigo2, Historico, Cliente, printf('%.2f', Valor), CodigoVenda "
                                    "FROM LancFornecedor ORDER BY Codigo2");
    ASSERT_EQ(ledgers(), (Lines{"00012|70.00|60.00", "00013|0.00|0.00"}));
    db::Database file = shop.database();

    shop.exec("CREATE TRIGGER Recusa BEFORE DELETE ON LancFornecedor BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    EXPECT_THROW(db::ensureSchema(file, db::programSchema()), db::Error);
    EXPECT_EQ(shop.rows("SELECT Codigo2, Historico, Cliente, printf('%.2f', Valor), CodigoVenda FROM LancFornecedor "
                        "ORDER BY Codigo2"),
              earlier);
    EXPECT_EQ(shop.rows("PRAGMA user_version"), Lines{"1"});
    shop.exec("DROP TRIGGER Recusa");

    for (const char* opening : {"the upgrade", "the next opening"}) {
        db::ensureSchema(file, db::programSchema());
        EXPECT_EQ(shop.rows("SELECT Codigo2, Historico, Cliente, printf('%.2f', Valor), CodigoVenda "
                            "FROM LancFornecedor ORDER BY Codigo2"),
                  kept)
            << opening;
        expectLedgers({"00012|60.00|60.00", "00013|0.00|0.00"}, opening);
        EXPECT_EQ(shop.rows("PRAGMA user_version"), Lines{std::to_string(db::programSchema().version())}) << opening;
    }
}

}  // namespace
