/*
 * Checks the fixed-width text row that carries one sale line. Compose lays nine texts into
 * columns, a SaleLine built on that row cuts them out again, and the amounts are worked out from
 * the texts it cut. The first two tests pin the layout down, the table covers price times quantity
 * with surcharge and discount, and the last two cover rounding and text that is no number. Amounts
 * are compared through raw(), in ten-thousandths, so a lost fourth decimal shows.
 */
#include <gtest/gtest.h>

#include "sales/SaleLine.h"

namespace {

using sales::SaleLine;

// All nine are strings, so only their order tells them apart: a swapped pair still compiles and
// fills the wrong columns.
SaleLine::Fields Fields(std::string code, std::string description, std::string price, std::string quantity,
                        std::string surcharge, std::string sKind, std::string discount, std::string dKind,
                        std::string total)
{
    return {code, description, price, quantity, surcharge, sKind, discount, dKind, total};
}

TEST(SaleLine, ColumnsAreFixedAndReadBack)
{
    const std::string line = SaleLine::Compose(
        Fields("00000123", "Caneta Azul", "1.234,50", "3", "10,00", "%", "5,00", "$", "3.706,50"));
    // The widths 9, 41, 11, 11, 10, 10 and 13 add up to 105. Each column but the last ends in a
    // blank, and a kind stands right behind its amount.
    ASSERT_EQ(line.size(), 105u);
    EXPECT_EQ(line.substr(0, 9), "00000123 ");
    EXPECT_EQ(line.substr(9, 41), "Caneta Azul                              ");
    EXPECT_EQ(line.substr(50, 11), "  1.234,50 ");
    EXPECT_EQ(line.substr(61, 11), "         3 ");
    EXPECT_EQ(line.substr(72, 10), "   10,00% ");
    EXPECT_EQ(line.substr(82, 10), "    5,00$ ");
    // The total is written as handed in, not worked out: 3 x 1.234,50 alone is 3.703,50.
    EXPECT_EQ(line.substr(92), "     3.706,50");

    const SaleLine l(line);
    EXPECT_EQ(l.code(), "00000123");
    EXPECT_EQ(l.description(), "Caneta Azul");
    EXPECT_EQ(l.unitPrice(), "1.234,50");
    EXPECT_EQ(l.quantity(), "3");
    EXPECT_EQ(l.surcharge(), "10,00");
    EXPECT_EQ(l.surchargeKind(), "%");
    EXPECT_EQ(l.discount(), "5,00");
    EXPECT_EQ(l.discountKind(), "$");
    EXPECT_EQ(l.total(), "3.706,50");
}

TEST(SaleLine, LongDescriptionsAreCutAndAccentsCountAsOneCharacter)
{
    // The first 40 characters end with "Milímetros". Their three accented letters make that 43
    // bytes in UTF-8, so a column counted in bytes would shift the price and the total.
    const std::string name = "Régua de Alumínio Graduada em Milímetros com Estojo";
    const SaleLine l(SaleLine::Compose(Fields("1", name, "1,00", "1", "0,00", "$", "0,00", "$", "1,00")));
    EXPECT_EQ(l.description(), "Régua de Alumínio Graduada em Milímetros");
    EXPECT_EQ(l.unitPrice(), "1,00");
    EXPECT_EQ(l.total(), "1,00");
}

struct Amounts {
    const char* price;
    const char* quantity;
    const char* surcharge;
    const char* sKind;
    const char* discount;
    const char* dKind;
    std::int64_t gross, surchargeRaw, discountRaw;   // ten-thousandths
};

class LineAmounts : public testing::TestWithParam<Amounts> {};

TEST_P(LineAmounts, PercentagesApplyToPriceTimesQuantity)
{
    const Amounts& a = GetParam();
    // The total stays empty, so the amounts can come only from the prices, quantities and kinds.
    const SaleLine l(SaleLine::Compose(Fields("1", "x", a.price, a.quantity, a.surcharge, a.sKind, a.discount,
                                              a.dKind, "")));
    EXPECT_EQ(l.gross().raw(), a.gross);
    EXPECT_EQ(l.surchargeAmount().raw(), a.surchargeRaw);
    EXPECT_EQ(l.discountAmount().raw(), a.discountRaw);
}

// First row: 10,00 x 3,00 is 30,00, raw 300000; 10 % of it is raw 30000, while the discount in
// money stays raw 50000 whatever the quantity.
INSTANTIATE_TEST_SUITE_P(
    Table, LineAmounts,
    testing::Values(
        Amounts{"10,00", "3,00", "10,00", "%", "5,00", "$", 300000, 30000, 50000},
        // 33,33 % of 10,00 is 3,333: kept to the fourth decimal, not cut to cents.
        Amounts{"10,00", "1", "33,33", "%", "0,00", "$", 100000, 33330, 0},
        // Lines taken over from a conditional sale carry "0": a percentage of zero.
        Amounts{"4,00", "1,50", "0,00", "0", "0,00", "0", 60000, 0, 0},
        // Any kind other than "$" is a percentage.
        Amounts{"200,00", "1", "0,00", "$", "10,5", "x", 2000000, 0, 210000},
        Amounts{"1.234,56", "2", "1.000,00", "$", "0,00", "%", 24691200, 10000000, 0}));

TEST(SaleLine, PercentOfRoundsHalfToEvenAtTheFourthDecimal)
{
    using rt::Currency;
    // 0,0005 x 1 % = 0,000005 -> 0,0000; 0,0015 x 1 % ... in ten-thousandths.
    EXPECT_EQ(SaleLine::PercentOf(Currency::fromRaw(50), Currency::fromUnits(1)).raw(), 0);    // 0,5 -> 0
    EXPECT_EQ(SaleLine::PercentOf(Currency::fromRaw(150), Currency::fromUnits(1)).raw(), 2);   // 1,5 -> 2
    // 1,5 and 2,5 both land on 2, the even neighbour; rounding half up would give 3 here.
    EXPECT_EQ(SaleLine::PercentOf(Currency::fromRaw(250), Currency::fromUnits(1)).raw(), 2);   // 2,5 -> 2
    EXPECT_EQ(SaleLine::PercentOf(Currency::fromRaw(-150), Currency::fromUnits(1)).raw(), -2);
    EXPECT_EQ(SaleLine::PercentOf(Currency::fromUnits(200), *Currency::parse("10,7")).raw(), 214000);
}

TEST(SaleLine, TextThatIsNoNumberCountsAsZero)
{
    const SaleLine l(SaleLine::Compose(Fields("1", "x", "abc", "2", "", "%", "", "$", "")));
    // The quantity is a valid 2, so this zero comes from the price text. The empty discount has
    // kind "$" and must read as zero by itself, whatever the gross.
    EXPECT_TRUE(l.gross().isZero());
    EXPECT_TRUE(l.surchargeAmount().isZero());
    EXPECT_TRUE(SaleLine::Number("1.2.3").isZero());
}

} // namespace
