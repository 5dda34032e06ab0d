/*
 * Pins the Portuguese wording core::AmountInWords gives an amount, with the currency words and
 * without them. With them, each table row runs as a test of its own through one parameterised
 * body; without them, a plain loop goes over a few rows. The comparison is exact, so accents,
 * commas and the capital first letter all count.
 */
#include <gtest/gtest.h>
#include "core/AmountInWords.h"

namespace {

struct Case {
    // An rt::Value, so one table can mix text, Currency, integers, doubles and Null.
    rt::Value amount;
    // Empty when the amount must give no words at all.
    const char* words;
};

class AmountInWordsWithCurrency : public testing::TestWithParam<Case> {};

TEST_P(AmountInWordsWithCurrency, WritesTheAmount)
{
    EXPECT_EQ(core::AmountInWords(GetParam().amount, true), GetParam().words);
}

// "de" comes before "reais" only when nothing follows the millions: 1.000.000,00 takes it,
// 1.000.500,00 does not. Raw Currency counts ten-thousandths, so 12345000 is 1.234,50. The upper
// limit applies before rounding: 9.999.999,991 gives nothing though it would round to
// 9.999.999,99. Half a cent rounds up, 0,125 to 13 centavos, while 0,004 rounds to zero and gives
// nothing.
INSTANTIATE_TEST_SUITE_P(Table, AmountInWordsWithCurrency, testing::Values(
    Case{"1,00", "Um real"},
    Case{"2,00", "Dois reais"},
    Case{"0,01", "Um centavo"},
    Case{"0,50", "Cinqüenta centavos"},
    Case{"1,01", "Um real e um centavo"},
    Case{"21,00", "Vinte e um reais"},
    Case{"100,00", "Cem reais"},
    Case{"101,00", "Cento e um reais"},
    Case{"1.000,00", "Um mil reais"},
    Case{"1.001,00", "Um mil, um reais"},
    Case{"1.100,00", "Um mil, cem reais"},
    Case{"101.000,00", "Cento e um mil reais"},
    Case{"1.000.000,00", "Um milhão de reais"},
    Case{"1.000.000,50", "Um milhão de reais e cinqüenta centavos"},
    Case{"1.000.500,00", "Um milhão quinhentos reais"},
    Case{"1.500.000,00", "Um milhão, quinhentos mil reais"},
    Case{"2.000.000,00", "Dois milhões de reais"},
    Case{"1.234.567,89", "Um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais e oitenta e nove centavos"},
    Case{"9.999.999,99", "Nove milhões, novecentos e noventa e nove mil, novecentos e noventa e nove reais e noventa e nove centavos"},
    Case{"1.234,56", "Um mil, duzentos e trinta e quatro reais e cinqüenta e seis centavos"},
    Case{"15,00", "Quinze reais"},
    Case{"45,00", "Quarenta e cinco reais"},
    Case{"145,00", "Cento e quarenta e cinco reais"},
    Case{"115,00", "Cento e quinze reais"},
    Case{"333,00", "Trezentos e trinta e três reais"},
    // Every kind of number the callers pass, and the amount's own rounding.
    Case{rt::Value(rt::Currency::fromRaw(12345000)), "Um mil, duzentos e trinta e quatro reais e cinqüenta centavos"},
    Case{rt::Value(3), "Três reais"},
    Case{rt::Value(0.125), "Treze centavos"},
    // Out of range or no number: nothing.
    Case{"10.000.000,00", ""},
    Case{rt::Value(rt::Currency::fromRaw(99999999910LL)), ""},
    Case{rt::Value(rt::Currency::fromRaw(99999999940LL)), ""},
    Case{rt::Value(9999999.991), ""},
    Case{"0", ""},
    Case{rt::Value(0), ""},
    Case{"-5,00", ""},
    Case{rt::Value(-1.5), ""},
    Case{"abc", ""},
    Case{"", ""},
    Case{rt::Value(rt::Null{}), ""},
    Case{rt::Value(0.004), ""}));

// Passing false drops only "real" and "reais"; the "de" after whole millions stays.
TEST(AmountInWords, WithoutCurrencyWords)
{
    struct Row {
        const char* amount;
        const char* words;
    };
    const Row rows[] = {
        {"125,00", "Cento e vinte e cinco"},
        {"2.000.000,00", "Dois milhões de"},
        {"1,00", "Um"},
        // The cents keep their word whole.
        {"1,50", "Um e cinqüenta centavos"},
        {"0,01", "Um centavo"},
    };
    // The amount is streamed because all rows share one test, and a failure would not otherwise
    // show its row.
    for (const Row& row : rows)
        EXPECT_EQ(core::AmountInWords(row.amount, false), row.words) << row.amount;
}

} // namespace
