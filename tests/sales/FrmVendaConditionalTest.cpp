// Taking a stored conditional sale over into the sale screen.
#include "SaleScreenFixture.h"

#include "core/Globals.h"
#include "sales/SaleLine.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;

class TakeOver : public SaleScreen {
protected:
    void SetUp() override
    {
        SaleScreen::SetUp();
        addCustomer("000012", "JOAO DA SILVA");
        addSeller("007", "Marta Souza");
        addProduct("00000001", "Caneta", "5", "10,00");
        addProduct("00000002", "Fita", "2", "4,00");
        store("000004", true);
        act["FrmMostraCondicional"] = [] { core::SelectedDocumentCode = "000004"; };
    }
    void store(const std::string& number, bool completed, const std::string& customer = "000012")
    {
        shop.exec("INSERT INTO Condicional (Codigo, Data, Cliente, Vendedor, FormaPagamento, Observacao, Completada) "
                  "VALUES (?, ?, ?, '7', '3', 'Levou para provar', ?)",
                  {number, rt::Date(2026, 2, 20), customer, completed});
        shop.exec("INSERT INTO CondicionalItens (Codigo, Produto, Quantidade, ValorUnitario) VALUES "
                  "(?, '00000001', 3, 10), (?, '00000002', 1.5, 4)",
                  {number, number});
    }
    std::vector<std::string> stock() const { return shop.rows("SELECT Codigo, Atual FROM EstoqueAtual ORDER BY 1"); }
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT (SELECT COUNT(*) FROM Condicional), (SELECT COUNT(*) FROM CondicionalItens)");
    }
};

TEST_F(TakeOver, TheConditionalBecomesTheSaleAndItsGoodsGoBackToStock)
{
    auto& f = open();
    d.click(f.CmdSelecionarOrcam);
    EXPECT_EQ(opened, Lines({"FrmMostraCondicional", "FrmLimiteDisponivel"}));
    EXPECT_EQ(f.TxtData.text(), "02/03/2026");   // today, not the conditional's day
    EXPECT_EQ(f.TxtCliente.text(), "000012");
    EXPECT_EQ(f.TxtDescCliente.text(), "Joao Da Silva");
    EXPECT_EQ(f.TxtVendedor.text(), "007");
    EXPECT_EQ(f.TxtDescVendedor.text(), "Marta Souza");
    EXPECT_EQ(f.OrcamCodigo, "000004");
    EXPECT_TRUE(f.OrcamSelecionado);
    EXPECT_FALSE(f.OrcamAlterado);
    EXPECT_EQ(f.FormaPagamento, "03");
    EXPECT_EQ(f.Observacao, "Levou para provar");
    const auto line = [](std::string code, std::string name, std::string price, std::string quantity,
                         std::string total) {
        return sales::SaleLine::Compose({code, name, price, quantity, "0,00", "0", "0,00", "0", total});
    };
    EXPECT_EQ(lines(f), Lines({line("00000001", "Caneta", "10,00", "3", "30,00"),
                               line("00000002", "Fita", "4,00", "1,50", "6,00")}));
    EXPECT_EQ(lines(f)[1].substr(61, 31), "      1,50     0,000     0,000 ");
    EXPECT_EQ(f.TxtSubTotal.text(), "36,00");
    EXPECT_EQ(f.TxtTotal.text(), "36,00");
    EXPECT_EQ(stock(), Lines({"00000001|8", "00000002|3,5"}));
    EXPECT_EQ(stored(), Lines{"0|0"});
    EXPECT_EQ(f.LblCodigo.caption(), "000001");
    EXPECT_EQ(d.focused(), &f.TxtCliente);

    // From now on a change is remembered.
    d.press(ui::Key::Tab);
    d.click(f.TxtVendedor);
    f.TxtVendedor.setText("");
    EXPECT_TRUE(f.OrcamAlterado);
}

TEST_F(TakeOver, AConditionalNeverCompletedLeavesTheStockAlone)
{
    shop.exec("UPDATE Condicional SET Completada = 0");
    auto& f = open();
    d.click(f.CmdSelecionarOrcam);
    EXPECT_EQ(lines(f).size(), 2u);
    EXPECT_EQ(stock(), Lines({"00000001|5", "00000002|2"}));
    EXPECT_EQ(stored(), Lines{"0|0"});
}

TEST_F(TakeOver, ABlockedCustomersConditionalStaysStored)
{
    block("000012", false);
    auto& f = open();
    d.click(f.CmdSelecionarOrcam);
    EXPECT_EQ(texts(), Lines{"Atenção!!! Exite restrições de venda para este cliente."});
    EXPECT_EQ(lines(f).size(), 0u);
    EXPECT_EQ(f.TxtCliente.text(), "");
    EXPECT_FALSE(f.OrcamSelecionado);
    EXPECT_EQ(stored(), Lines{"1|2"});
    EXPECT_EQ(stock(), Lines({"00000001|5", "00000002|2"}));
}

TEST_F(TakeOver, NothingPickedClearsTheScreenAndAnsweringNoKeepsTheSale)
{
    addProduct("00000003", "Lapis", "5", "1,00", "0");
    auto& f = open();
    d.type("12\n7\n");
    enterLine("3", "1,00", "1");
    d.clearMessages();

    d.answer(ui::mb::No);
    d.click(f.CmdSelecionarOrcam);
    EXPECT_EQ(texts(), Lines{"Atenção!!! Deseja cancelar a venda iniciada?"});
    EXPECT_EQ(lines(f).size(), 1u);
    EXPECT_EQ(d.focused(), &f.TxtCliente);

    shop.exec("INSERT INTO Venda (Codigo) VALUES ('000007')");
    act["FrmMostraCondicional"] = nullptr;
    d.answer(ui::mb::Yes);
    d.click(f.CmdSelecionarOrcam);
    EXPECT_EQ(lines(f).size(), 0u);
    EXPECT_EQ(f.TxtCliente.text(), "");
    EXPECT_EQ(f.LblCodigo.caption(), "000008");
    EXPECT_EQ(stored(), Lines{"1|2"});
}

TEST_F(TakeOver, AConditionalDeletedMeanwhileIsNotFound)
{
    act["FrmMostraCondicional"] = [this] {
        core::SelectedDocumentCode = "000004";
        shop.exec("DELETE FROM Condicional");   // by another workstation
    };
    auto& f = open();
    d.click(f.CmdSelecionarOrcam);
    EXPECT_EQ(lines(f).size(), 0u);
    EXPECT_FALSE(f.OrcamSelecionado);
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(TakeOver, WhenTheConditionalCannotBeRemovedTheSaleIsNotTakenOver)
{
    auto& f = open();
    {
        act["FrmLimiteDisponivel"] = nullptr;
        testsupport::OtherWorkstation busy(shop.path());
        d.click(f.CmdSelecionarOrcam);
    }
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!!", 0), 0u);
    EXPECT_EQ(lines(f).size(), 0u);
    EXPECT_FALSE(f.OrcamSelecionado);
    EXPECT_EQ(stored(), Lines{"1|2"});
    EXPECT_EQ(stock(), Lines({"00000001|5", "00000002|2"}));
}

} // namespace
} // namespace salestest
