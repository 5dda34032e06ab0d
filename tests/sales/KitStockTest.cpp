// Kits are sold from their components: the whole kits the components allow,
// the sale screen showing that figure and checking the quantity against it,
// and the closing taking the components out (the reversal gives them back,
// see SaleReversalTest).
#include "SaleClosingShop.h"
#include "SaleScreenFixture.h"

#include "core/Globals.h"
#include "sales/KitStock.h"
#include "sales/SaleClosing.h"

namespace {

using salestest::ItemLine;

// Kit 00000009 of A (00000001) and B (00000002).
class Kits : public salestest::Shop {
protected:
    void SetUp() override
    {
        Shop::SetUp(); // A has 10, B has 3
        // Sistema = 1 marks the product as a kit. It gets no row in EstoqueAtual, so its stock can
        // come from nowhere but its components.
        shop.exec("INSERT INTO Produto (Codigo, Produto, Sistema) VALUES ('00000009', 'Kit Verão', 1)");
    }
    // perKit is how many of the product go into one kit. The row is always added to kit 00000009.
    void component(const std::string& product, const rt::Value& perKit)
    {
        shop.exec("INSERT INTO Sistema (Codigo, CodProduto, Quantidade) VALUES ('00000009', ?, ?)", {product, perKit});
    }
    // Closes a sale of one kit line, paid in a single instalment of the whole total. The caller
    // passes a total that agrees with the 10,00 price, as in 2 kits for 20,00. The sale asks for
    // number 000001 at each call.
    sales::ClosingOutcome sell(const std::string& kits, const std::string& total)
    {
        sales::SaleToClose s;
        s.code = "000001";
        s.customer = "000001";
        s.seller = "001";
        s.paymentCode = s.rowsPaymentCode = "01";
        s.instalmentCount = 1;
        s.instalments = {{total, "02/03/2026"}};
        s.total = total;
        s.lines = {ItemLine("00000009", "Kit Verão", "10,00", kits, total)};
        return sales::SaleClosing(s).FinalizeSale();
    }
};

TEST_F(Kits, TheComponentsStockGivesTheWholeKits)
{
    // prepare changes the standard stock and components, set up anew for each case, and kits is
    // the figure expected after that change.
    struct Case {
        const char* label;
        std::function<void()> prepare;
        long long kits;
    };
    // The component that allows the fewest whole kits decides: 10 / 2 = 5 and 3 / 1 = 3 give 3,
    // and 7 / 2 = 3,5 is cut to 3. A component with no stock row, a zero or a text where a number
    // belongs allows no kit, and neither does a kit with no components.
    const Case cases[] = {
        {"A 10 at 2, B 3 at 1", [] {}, 3},
        {"B without a stock row", [this] { shop.exec("DELETE FROM EstoqueAtual WHERE Codigo = '00000002'"); }, 0},
        {"ratio 3,5",
         [this] { shop.exec("UPDATE EstoqueAtual SET Atual = CASE Codigo WHEN '00000001' THEN 7 ELSE 10 END"); }, 3},
        {"B at 0 per kit", [this] { shop.exec("UPDATE Sistema SET Quantidade = 0 WHERE CodProduto = '00000002'"); }, 0},
        {"B per kit not a number",
         [this] { shop.exec("UPDATE Sistema SET Quantidade = 'dois' WHERE CodProduto = '00000002'"); }, 0},
        {"B's stock not a number", [this] { shop.exec("UPDATE EstoqueAtual SET Atual = 'x' WHERE Codigo = '00000002'"); },
         0},
        {"no components", [this] { shop.exec("DELETE FROM Sistema"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from the same rows, whatever the one before changed or deleted.
        shop.exec("DELETE FROM Sistema");
        shop.exec("UPDATE EstoqueAtual SET Atual = 10 WHERE Codigo = '00000001'");
        // Puts B's row back when a case has deleted it and does nothing when it is there; the
        // UPDATE after it then sets 3 either way.
        shop.exec("INSERT OR IGNORE INTO EstoqueAtual (Codigo, Produto) VALUES ('00000002', 'Calça Jeans')");
        shop.exec("UPDATE EstoqueAtual SET Atual = 3 WHERE Codigo = '00000002'");
        component("00000001", 2.0);
        component("00000002", 1.0);
        // Runs last, so that its change is not overwritten by the standard rows.
        c.prepare();
        EXPECT_EQ(sales::KitAvailableQuantity("00000009"), c.kits);
    }
}

TEST_F(Kits, TheClosingTakesTheComponentsOut)
{
    component("00000001", 2.0);
    component("00000002", 1.0);
    ASSERT_TRUE(sell("2,00", "20,00").finished);
    // Two kits take 2 x 2 of A and 2 x 1 of B: 10 - 4 = 6 and 3 - 2 = 1.
    EXPECT_EQ(stock("00000001"), "6");
    EXPECT_EQ(stock("00000002"), "1");
    // The kit still has no stock row of its own after the sale.
    EXPECT_EQ(stock("00000009"), "-");
    // The sale keeps the kit as the item sold; its components show up in the stock and not among
    // the lines.
    EXPECT_EQ(rows("SELECT Item, Quantidade FROM VendaItens"), std::vector<std::string>{"00000009|2"});

    shop.exec("DELETE FROM Venda");
    // Four kits would need 8 of A and 4 of B, while 6 and 1 are left, so the line is refused and
    // the sale does not finish.
    const auto outcome = sell("4,00", "40,00");
    EXPECT_FALSE(outcome.finished);
    EXPECT_EQ(d.lastMessage().text,
              "Atenção!!! O produto 'Kit Verão' será excluído desta venda, pois não tem estoque suficiente para tal.");
    EXPECT_EQ(stock("00000001"), "6") << "nothing of the refused sale stays";
    EXPECT_EQ(stock("00000002"), "1");
}

// Uses the sale screen's fixture in place of Shop, because the checks here are made by the window
// as the clerk types, before any closing.
class KitEntry : public salestest::SaleScreen {};

TEST_F(KitEntry, AKitShowsTheKitsItsComponentsAllowAndRefusesMore)
{
    addProduct("00000001", "Camisa", "10", "5,00");
    addProduct("00000002", "Calça", "3", "5,00");
    // No stock is given for the kit itself; the 3 shown later is min(10 / 2, 3 / 1), taken from
    // the components.
    addProduct("00000009", "Kit Verão", nullptr, "12,00");
    shop.exec("UPDATE Produto SET Sistema = 1 WHERE Codigo = '00000009'");
    shop.exec("INSERT INTO Sistema (Codigo, CodProduto, Quantidade) VALUES ('00000009', '00000001', 2), "
              "('00000009', '00000002', 1)");
    auto& f = openWithHeader();
    // The price picker opens while the product is being entered; this leaves the chosen price in
    // the global it answers through.
    act["FrmMostraPreco"] = [] { core::PricePickerResult = "12,00"; };
    d.type("9\n");
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(f.LblEstoque.caption(), "3");
    // One more than the 3 kits allowed: the focus stays on the quantity. Exactly 3, typed next,
    // passes on to the surcharge.
    d.type("4\n");
    EXPECT_EQ(d.lastMessage().text, "A quantidade que você informou é maior que a existente em estoque.");
    EXPECT_EQ(d.focused(), &f.TxtQuantidade);
    d.type("3\n");
    EXPECT_EQ(d.focused(), &f.TxtAcrescimo);

    // With B at 0 no whole kit is left, although A still has 10.
    shop.exec("UPDATE EstoqueAtual SET Atual = 0 WHERE Codigo = '00000002'");
    // The product is entered again from an empty box, so the screen works out the stock afresh.
    f.TxtProduto.setFocus();
    f.TxtProduto.setText("");
    d.clearMessages();
    d.type("9\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Não existe unidades deste produto no estoque.");
}

} // namespace
