/*
 * Checks how a Value made from nothing, text, a number, a currency, a flag or a date reads back as
 * the other types. Text follows Brazilian habits: decimal comma, day before month, Verdadeiro and
 * Falso. Text that cannot be read gives zero, false or no date instead of an error.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Value.h"

using rt::Currency;
using rt::Date;
using rt::DateTime;
using rt::Value;

TEST(Value, NullReadsAsEmptyAndZero)
{
    Value v;
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(v.toText(), "");
    EXPECT_EQ(v.toInt(), 0);
    EXPECT_EQ(v.toDouble(), 0.0);
    EXPECT_TRUE(v.toCurrency().isZero());
    EXPECT_FALSE(v.toDate().has_value());
    EXPECT_FALSE(v.toBool());
    EXPECT_EQ(Value(rt::Null{}), Value());
}

TEST(Value, Conversions)
{
    struct Case {
        const char* what;
        Value value;
        const char* text;
        // Whole numbers are cut towards zero: -2.75 gives -2, not -3.
        std::int64_t whole;
        std::int64_t currencyRaw;
        bool yes;
    };
    // Number and flag readings of text differ: "12abc" is 12 as a number yet false as a flag,
    // while "S" is 0 as a number yet true.
    const Case cases[] = {
        {"shop text", Value("1.234,56"), "1.234,56", 1234, 12345600, true},
        {"leading number", Value("12abc"), "12abc", 12, 120000, false},
        {"plain text", Value("abc"), "abc", 0, 0, false},
        {"empty text", Value(""), "", 0, 0, false},
        {"negative text", Value("-7,9"), "-7,9", -7, -79000, true},
        {"whole number", Value(42), "42", 42, 420000, true},
        {"double", Value(2.5), "2,5", 2, 25000, true},
        {"negative double truncates", Value(-2.75), "-2,75", -2, -27500, true},
        {"double noise hidden", Value(0.1 + 0.2), "0,3", 0, 3000, true},
        {"currency", Value(Currency::fromRaw(12345600)), "1234,56", 1234, 12345600, true},
        {"currency whole", Value(Currency::fromUnits(3)), "3", 3, 30000, true},
        {"yes", Value(true), "Verdadeiro", 1, 10000, true},
        {"no", Value(false), "Falso", 0, 0, false},
        {"S flag", Value("S"), "S", 0, 0, true},
        {"N flag", Value("N"), "N", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.toText(), c.text);
        EXPECT_EQ(c.value.toInt(), c.whole);
        EXPECT_EQ(c.value.toCurrency().raw(), c.currencyRaw);
        EXPECT_EQ(c.value.toBool(), c.yes);
    }
}

TEST(Value, Dates)
{
    Value day(Date(2009, 3, 5));
    EXPECT_TRUE(day.isDate());
    EXPECT_EQ(day.toText(), "05/03/2009");
    EXPECT_EQ(day.toDate(), DateTime(Date(2009, 3, 5)));
    // A date counts as days from 30 December 1899, which puts 5 March 2009 at 39877.
    EXPECT_EQ(day.toInt(), 39877);

    Value moment(DateTime(Date(2009, 3, 5), 18));
    EXPECT_EQ(moment.toText(), "05/03/2009 18:00:00");
    // The time is the fraction of a day: 18 of 24 hours is 0.75.
    EXPECT_DOUBLE_EQ(moment.toDouble(), 39877.75);
    // An empty Date leaves only the time to print.
    EXPECT_EQ(Value(DateTime(Date(), 8, 30)).toText(), "08:30:00");

    EXPECT_EQ(Value("05/03/2009").toDate(), DateTime(Date(2009, 3, 5)));
    EXPECT_EQ(Value("2009-03-05 10:00:00").toDate(), DateTime(Date(2009, 3, 5), 10));
    // The text of an unfilled date mask means no date, not an error.
    EXPECT_FALSE(Value("__/__/____").toDate().has_value());
    EXPECT_FALSE(Value("").toDate().has_value());
    EXPECT_EQ(Value(39877).toDate(), DateTime(Date(2009, 3, 5)));
    EXPECT_EQ(Value(39877.5).toDate(), DateTime(Date(2009, 3, 5), 12));
}
