// The rules the quote screen prices by: the price level of a line, a kit's
// discount limit, and the customer-record check in the quote's style.
#include "SaleClosingShop.h"

#include "core/WindowRegistry.h"
#include "platform/ui/MessageBox.h"
#include "sales/CustomerRecordCheck.h"
#include "sales/QuotePricing.h"

namespace {

class QuotePricing : public salestest::Shop {};

// The expected level is the last one whose distance to the unit price is strictly smaller than
// that of the level just below, not the nearest overall. In the first case 7 after 8 gives level
// 4, although level 2 is nearer with 6; in the second the step from 2 to 1 gives level 3, and the
// equal distances after it change nothing.
TEST_F(QuotePricing, ThePriceLevelFollowsTheDistanceToTheLevelBelow)
{
    struct Case {
        const char* label;
        rt::Value prices[6]; // ValorUnitario, Preco2, Preco3, Preco4, Preco5, Preco9
        const char* unit;
        int level;
    };
    // Unit price 100: references 100 - distance, as 1, 2, 3... times the field.
    const Case cases[] = {
        {"distances 10, 6, 8, 7, 12, 14", {90, 47, 30.6667, 23.25, 17.6, 14.3333}, "100,00", 4},
        {"distances 2, 2, 1, 1, 1, 1", {98, 49, 33, 24.75, 19.8, 16.5}, "100,00", 3},
        {"the list price, other prices empty", {100, {}, {}, {}, {}, {}}, "100,00", 1},
        {"below half the list price, other prices empty", {100, {}, {}, {}, {}, {}}, "40,00", 2},
    };
    // An empty price fits these results as a reference of zero: at 40,00 level 1 is 60 away and
    // level 2 only 40, while at 100,00 level 1 matches exactly.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Leaves a single price row for the product, so no earlier case can decide the level.
        shop.exec("DELETE FROM TabelaPreco");
        shop.exec("INSERT INTO TabelaPreco (Codigo, ValorUnitario, Preco2, Preco3, Preco4, Preco5, Preco9) VALUES "
                  "('00000001', ?, ?, ?, ?, ?, ?)",
                  {c.prices[0], c.prices[1], c.prices[2], c.prices[3], c.prices[4], c.prices[5]});
        EXPECT_EQ(sales::FindPriceLevel("00000001", *rt::Currency::parse(c.unit)), c.level);
    }
    EXPECT_EQ(sales::FindPriceLevel("00000002", *rt::Currency::parse("10,00")), 1) << "no price row";
}

TEST_F(QuotePricing, AKitAllowsItsSmallestComponentLimitRoundedHalfToEven)
{
    struct Case {
        rt::Value first, second;
        const char* limit;
    };
    // The smaller limit of each pair is rounded: 7,5 goes up to 8 and 6,5 down to 6, which
    // together rule out rounding halves always up or always down. Two empty limits give 0.
    for (const Case& c : {Case{5.0, 7.5, "5"}, Case{7.5, 8.5, "8"}, Case{6.5, 9.0, "6"}, Case{{}, {}, "0"}}) {
        shop.exec("DELETE FROM Sistema");
        shop.exec("INSERT INTO Sistema (Codigo, CodProduto, Quantidade, Desconto) VALUES ('00000009', '00000001', 1, "
                  "?), ('00000009', '00000002', 1, ?)",
                  {c.first, c.second});
        EXPECT_EQ(sales::KitMaxDiscount("00000009"), *rt::Currency::parse(c.limit)) << c.limit;
    }
    EXPECT_EQ(sales::KitMaxDiscount("00000077"), rt::Currency()) << "no components";
}

TEST_F(QuotePricing, AnIncompleteCustomerIsAskedAboutInTheCallersStyle)
{
    int registerOpened = 0;
    // The first opening changes nothing, so the record is still incomplete and the question has to
    // come back; the second fills DataCadastro and ends the round.
    core::WindowOverride customerRegister("FrmCliente", [&] {
        ++registerOpened;
        if (registerOpened == 2)
            shop.exec("UPDATE Clientes SET DataCadastro = '2026-01-05' WHERE Codigo = '000001'");
    });
    EXPECT_FALSE(sales::CheckCustomerRecord("000099", 20));
    EXPECT_TRUE(d.messages().empty()) << "an unknown customer is the caller's to tell";

    d.answer({ui::mb::Yes, ui::mb::Yes});
    EXPECT_TRUE(sales::CheckCustomerRecord("000001", 20)) << "asked again until the record is complete";
    EXPECT_EQ(registerOpened, 2);
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.lastMessage().style, 20);
    EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!!\r\rO cadastro deste cliente está incompleto.", 0), 0u);

    // A lone dot does not count as a city, so the record completed above is incomplete again.
    shop.exec("UPDATE Clientes SET Cidade = '.'");
    d.answer(ui::mb::No);
    EXPECT_FALSE(sales::CheckCustomerRecord("000001", 36));
    EXPECT_EQ(d.lastMessage().style, 36);
}

} // namespace
