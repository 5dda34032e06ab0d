/*
 * Checks money arithmetic, rounding, overflow and text conversion against raw integers, where
 * 10000 raw make one unit. Comparing raw values shows an error of a single ten-thousandth that
 * printed text with two decimals would hide. Tables of cases feed shared loops, and each loop
 * names the current row in a trace so that a failure points to its case. Reading a double is
 * checked differently: thousands of generated values go through both Currency and DecimalText, and
 * the two results must match.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/runtime/Currency.h"
#include "platform/runtime/DecimalText.h"

using rt::Currency;

namespace {

// Takes the amount in ten-thousandths, so a case can state an exact value without parsing or
// rounding on the way in: raw(15000) is 1.5.
Currency raw(std::int64_t r) { return Currency::fromRaw(r); }

} // namespace

TEST(Currency, ArithmeticRoundsHalfAwayFromZeroAtTheFourthDecimal)
{
    struct Case {
        const char* what;
        Currency got;
        std::int64_t expectedRaw;
    };
    // The operations run while this table is built, so one that throws ends the test before any
    // row is compared. A product has to be scaled back by 10000: 14999 * 1 gives 1.4999 and rounds
    // to 1, while 15000 * 1 gives 1.5 and rounds to 2. For the quotient, -2 / 3 is -6666.67 raw,
    // which becomes -6667.
    const Case cases[] = {
        {"sum is exact", raw(1) + raw(2), 3},
        {"0.1 + 0.2 in money is 0.3", Currency::fromDouble(0.1) + Currency::fromDouble(0.2), 3000},
        {"product rounds up at half", raw(15000) * raw(1), 2},                    // 1.5 * 0.0001 = 0.00015
        {"negative product rounds away", raw(-15000) * raw(1), -2},
        {"product below half rounds down", raw(14999) * raw(1), 1},
        {"price times quantity", Currency::parse("19,99").value() * Currency::fromUnits(3), 599700},
        {"quotient rounds", Currency::fromUnits(10) / Currency::fromUnits(3), 33333},
        {"negative quotient rounds away", Currency::fromUnits(-2) / Currency::fromUnits(3), -6667},
        {"times a double", Currency::parse("19,99").value() * 0.1, 19990},
        {"times a double half way", raw(5) * 0.1, 1},
        {"divided by a double", Currency::fromUnits(100) / 3.0, 333333},
        {"times a whole number", raw(12345) * std::int64_t{4}, 49380},
        {"fromDouble hides binary noise", Currency::fromDouble(1.00005), 10001},
        {"fromDouble negative", Currency::fromDouble(-2.50005), -25001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got.raw(), c.expectedRaw);
    }
}

// A double is read as money by its fifteen significant digits rounded to
// the fourth decimal; the quick reading of doubles that already hold four
// decimals must agree with that everywhere: on such doubles, on their
// neighbours one bit away, on half-way and noisy values, near the 10^10 edge
// and beyond it.
TEST(Currency, FromDoubleAgreesWithTheDecimalReadingOfTheDouble)
{
    // The slow reference goes through decimal digits: round to four places, then take the number
    // as an integer count of ten-thousandths, the same unit as raw().
    const auto decimalReading = [](double v) {
        return rt::DecimalText::fromDouble(v).rounded(4).toScaled(4).value();
    };
    // Hand-picked values come first: both zeros, exact halves in the fifth decimal, sums and
    // products with binary noise such as 0.1 + 0.2, and amounts on either side of 10^10.
    std::vector<double> values = {0.0,     -0.0,        0.1,           0.2,        0.3,        1.00005,
                                  -2.50005, 0.00005,    0.000049999,   19.99,      1234.5678,  -1234.5678,
                                  0.1 + 0.2, 199900 * 0.1, 9999999999.9999, 1e10,    1e10 - 1e-4, 123456789.12345,
                                  4.35,    -0.015,      1e-9,          -1e-9,      0.00015,    3878.13};
    // A fixed seed repeats the same values on each run, so a mismatch can be reproduced.
    std::uint64_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // Dropping eleven bits leaves 53, which a double holds exactly, and discards the low bits,
        // the least random ones in this kind of generator. The unsigned multiplication above may
        // wrap without harm.
        return seed >> 11;
    };
    for (int i = 0; i < 20000; ++i) {
        // Four-decimal amounts of every size up to 10^11, as the file holds them.
        const std::int64_t magnitude = static_cast<std::int64_t>(std::pow(10.0, static_cast<int>(next() % 16)));
        // The magnitude runs from 1 to 10^15, so r stays below 2^53 and converts to double without
        // loss. With magnitude 1 the remainder is always 0.
        const std::int64_t r = static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(magnitude)) *
                               ((next() & 1) != 0 ? 1 : -1);
        // Gives the double nearest to a four-decimal amount: r = 12345 becomes 1.2345, which must
        // read back as 12345.
        const double v = static_cast<double>(r) / 10000;
        values.push_back(v);
        // The second argument only sets the direction; 1e300 lies beyond any v made here, so this
        // steps one double up and the next line one down.
        values.push_back(std::nextafter(v, 1e300));
        values.push_back(std::nextafter(v, -1e300));
        values.push_back(v + 0.00005);                        // half-way, give or take the binary noise
        values.push_back(v * 1.1);                            // noisy products
        values.push_back(static_cast<double>(next()) / 1e9);  // anything
    }
    // Neighbouring doubles look alike in default decimal output, so a failure prints the value in
    // hexadecimal, which shows every bit.
    for (const double v : values)
        EXPECT_EQ(Currency::fromDouble(v).raw(), decimalReading(v)) << std::hexfloat << v;
}

TEST(Currency, DivisionByZeroAndOverflowThrow)
{
    EXPECT_THROW(Currency::fromUnits(1) / Currency(), std::domain_error);
    EXPECT_THROW(Currency::fromUnits(1) / 0.0, std::domain_error);
    EXPECT_THROW(Currency::fromDouble(1e300), std::overflow_error);
    // The first factor is valid by itself: 9 * 10^14 units are 9 * 10^18 raw, just under the
    // 64-bit limit of about 9.22 * 10^18. Only the product overflows.
    EXPECT_THROW(Currency::fromUnits(900'000'000'000'000) * Currency::fromUnits(10), std::overflow_error);
}

// Every operation that can leave the 64 bits refuses at the edge and keeps
// the value just inside it: a wrapped sum would turn two large credits into
// a debit.
TEST(Currency, ResultsBeyondTheSixtyFourBitsThrowAtTheEdgeOnly)
{
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    const Currency top = raw(max), bottom = raw(min), one = raw(1);
    struct Case {
        const char* what;
        // Held as a function so that the operation runs inside the check below; evaluated in the
        // table, its exception would end the test.
        std::function<Currency()> op;
        std::optional<std::int64_t> expectedRaw;   // nothing: overflow
    };
    // The range is lopsided: -min would be max + 1, so negating the bottom must throw while
    // negating the top is fine. Two amounts of 500 trillion are 5 * 10^18 raw each and fit, but
    // their sum of 10^19 does not.
    const Case cases[] = {
        {"sum past the top", [&] { return top + one; }, std::nullopt},
        {"sum up to the top", [&] { return raw(max - 1) + one; }, max},
        {"sum below the bottom", [&] { return bottom + raw(-1); }, std::nullopt},
        {"two notes of 500 trillion", [&] { return Currency::fromUnits(500'000'000'000'000) +
                                                     Currency::fromUnits(500'000'000'000'000); }, std::nullopt},
        {"difference below the bottom", [&] { return bottom - one; }, std::nullopt},
        {"difference past the top", [&] { return top - raw(-1); }, std::nullopt},
        {"difference down to the bottom", [&] { return raw(min + 1) - one; }, min},
        {"added in place past the top", [&] { Currency c = top; c += one; return c; }, std::nullopt},
        {"taken in place below the bottom", [&] { Currency c = bottom; c -= one; return c; }, std::nullopt},
        {"negation of the bottom", [&] { return -bottom; }, std::nullopt},
        {"negation of the top", [&] { return -top; }, -max},
        {"times a whole number past the top", [&] { return top * std::int64_t{2}; }, std::nullopt},
        {"whole units past the top", [&] { return Currency::fromUnits(max / 1000); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.expectedRaw)
            EXPECT_EQ(c.op().raw(), *c.expectedRaw);
        else
            EXPECT_THROW(c.op(), std::overflow_error);
    }
}

TEST(Currency, Rounded)
{
    struct Case {
        std::int64_t raw;
        int decimals;
        std::int64_t expected;
    };
    // The result stays in ten-thousandths whatever the number of decimals kept: 12350 is 1.235 and
    // becomes 12400, or 1.24. The last row carries into the whole part, from 9.995 to 10.00.
    const Case cases[] = {
        {12345, 2, 12300}, {12350, 2, 12400}, {-12350, 2, -12400}, {12349, 2, 12300},
        {15000, 0, 20000}, {-15000, 0, -20000}, {12345, 4, 12345}, {99950, 2, 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(raw(c.raw).rounded(c.decimals).raw(), c.expected);
    }
}

TEST(Currency, ToTextUsesBrazilianSeparators)
{
    struct Case {
        std::int64_t raw;
        int decimals;
        bool grouping;
        const char* expected;
    };
    // Rounding comes before grouping and before the sign is chosen. So 999.5 without decimals
    // turns into 1000 and gains a separator, and -0.0049 turns into zero and loses its minus.
    const Case cases[] = {
        {12345600, 2, true, "1.234,56"},
        {-12345600, 2, true, "-1.234,56"},
        {12345600, 2, false, "1234,56"},
        {0, 2, true, "0,00"},
        {50, 2, true, "0,01"},          // 0.005 rounds away from zero
        {-49, 2, true, "0,00"},         // no "-0,00"
        {12345678912345, 2, true, "1.234.567.891,23"},
        {9990000, 0, true, "999"},
        {9995000, 0, true, "1.000"},
        {12345, 4, true, "1,2345"},
        {10000, 3, true, "1,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(raw(c.raw).toText(c.decimals, c.grouping), c.expected);
    }
}

TEST(Currency, ParseReadsTypedAndStoredText)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> raw;
    };
    // A comma marks the decimals and makes dots plain grouping. Without a comma, a single dot is
    // ambiguous and the digits around it decide. Text that is malformed or too large for the type
    // gives an empty result, not an exception.
    const Case cases[] = {
        {"1.234,56", 12345600},
        {"1234,56", 12345600},
        {"-12,5", -125000},
        {"R$ 10,00", 100000},
        {"R$10,00", 100000},
        {"-R$ 3,50", -35000},
        {"  7  ", 70000},
        {"1234.56", 12345600},    // plain stored form
        {"1.234", 12340000},      // one dot before three digits is grouping
        {"1234.567", 12345670},   // the whole part is too long to be a group
        {"1.234.567,8", 12345678000},
        {",5", 5000},
        {"0,00005", 1},           // rounds at the fourth decimal
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1,2,3", std::nullopt},
        {"12.34.5", std::nullopt},
        {"R$", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = Currency::parse(c.text);
        // ASSERT leaves the test here on a mismatch, because the comparison below dereferences
        // c.raw and relies on both sides being present together.
        ASSERT_EQ(got.has_value(), c.raw.has_value());
        if (got) {
            EXPECT_EQ(got->raw(), *c.raw);
        }
    }
}

TEST(Currency, TextRoundTrip)
{
    // The amounts are multiples of 100 raw, that is whole cents, so two decimals are enough to
    // bring each one back unchanged.
    for (std::int64_t r : {0LL, 100LL, -100LL, 12345600LL, -98765432100LL}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Currency::parse(raw(r).toText())->raw(), r);
    }
}
