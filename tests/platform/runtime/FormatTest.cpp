/*
 * Checks that Format turns a value and a picture string into the expected text, for numbers,
 * zero-padded codes, dates and plain text. The tests hand tables of value, pattern and result to
 * one shared checker. Patterns are written with a point for decimals and a comma for grouping,
 * while the output uses the Brazilian marks, the other way round. Invalid patterns are tested
 * apart, since they must throw whatever the value is.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/Format.h"

using rt::Currency;
using rt::Date;
using rt::DateTime;
using rt::Value;

namespace {

struct Case {
    Value value;
    const char* pattern;
    const char* expected;
};

// Uses EXPECT, so a failing row does not stop the rows after it, and the trace shows the value and
// pattern that failed.
void check(const std::vector<Case>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Format(" << c.value.toText() << ", \"" << c.pattern << "\")");
        EXPECT_EQ(rt::Format(c.value, c.pattern), c.expected);
    }
}

// The text must be a valid amount: the optional is dereferenced without a check, which is
// undefined when parsing fails.
Currency money(const char* text) { return *Currency::parse(text); }

} // namespace

TEST(Format, MoneyAndNumbers)
{
    // A 0 prints a digit even when there is none, while # leaves it out, so zero is "0" under #0
    // and empty under #,###. A comma turns on grouping by three wherever it stands, as ###,###0
    // shows. Rounding follows the decimal reading: the double 2.675 is slightly below that number
    // but still gives 2,68. Semicolons separate the positive, negative and zero sections, and a
    // negative section replaces the minus sign, so -5 prints as (5,00).
    check({
        {money("1234,56"), "##,##0.00", "1.234,56"},
        {money("0"), "##,##0.00", "0,00"},
        {money("0,005"), "##,##0.00", "0,01"},
        {money("-0,004"), "##,##0.00", "0,00"},
        {money("-1234,5"), "##,##0.00", "-1.234,50"},
        {money("1234567,891"), "##,###,##0.00", "1.234.567,89"},
        {money("123456789,1"), "##,###,##0.00", "123.456.789,10"},
        {money("12,3"), "###,##0.00", "12,30"},
        {money("1000"), "#,##0.00", "1.000,00"},
        {money("1000"), "#,###,##0.00", "1.000,00"},
        {money("1000000"), "###,###,##0.00", "1.000.000,00"},
        {Value(12.345), "##0.00", "12,35"},
        {Value(2.675), "##0.00", "2,68"},
        {Value(-2.675), "##0.00", "-2,68"},
        {Value(0.5), "##0.00", "0,50"},
        {Value(1234.5), "0.00", "1234,50"},
        {Value(1234.5), "#######0.00", "1234,50"},
        {Value(1234.5), "0000000000.00", "0000001234,50"},
        {Value(1234), "#,##0", "1.234"},
        {Value(1234.5), "##,##0", "1.235"},
        {Value(999), "###,##0", "999"},
        {Value(1234567), "###,###0", "1.234.567"},
        {Value(1234), "#,###0", "1.234"},
        {Value(12345), "##,###0", "12.345"},
        {Value(1234), "#,###", "1.234"},
        {Value(0), "#,###", ""},
        {Value(30), "#0", "30"},
        {Value(0), "#0", "0"},
        {Value(7.6), "##0", "8"},
        {Value(0.45), "#0%", "45%"},
        {Value(2.5), ";;", "2,5"},
        {Value(-5), "0.00;(0.00)", "(5,00)"},
        {Value(0), "0.00;(0.00);\"zero\"", "zero"},
        // Optional decimal places print what the number has, and no comma
        // when it has none (quantities in the sales reports).
        {Value(6), "##,##0.###", "6"},
        {Value(6.5), "##,##0.###", "6,5"},
        {Value(1234.125), "##,##0.###", "1.234,125"},
        {Value(2.0004), "##,##0.###", "2"},
        {Value(-3), "##,##0.###", "-3"},
        {Value(0), "##,##0.###", "0"},
    });
}

TEST(Format, ZeroPaddedCodes)
{
    // The zeros set a minimum width and never cut digits, so 1234 under 00 stays 1234. The minus
    // sign is not counted in the width. Text that reads as a number is padded like one, spaces
    // around it included.
    check({
        {Value(7), "000", "007"},
        {Value("7"), "000", "007"},
        {Value(" 12 "), "00", "12"},
        {Value(1234), "00", "1234"},
        {Value(42), "0000", "0042"},
        {Value(42), "00000", "00042"},
        {Value(42), "000000", "000042"},
        {Value(500001), "000000", "500001"},
        {Value(42), "00000000", "00000042"},
        {Value(42), "000000000", "000000042"},
        {Value(42), "00000000000", "00000000042"},
        {Value(42), "0000000000000", "0000000000042"},
        {Value(3), "000 ", "003 "},
        {Value(-7), "000", "-007"},
        {Value(""), "000000", ""},          // an empty code stays empty
        {Value("ABC"), "000", "ABC"},       // text that is no number stays as typed
        {Value(), "000", ""},
        {Value(12345678), "0##.###-###", "12345678,-"},   // "." is the decimal point here too
    });
    // PadCode takes the width as a number and matches a pattern of that many zeros, including text
    // that is no number and null, which gives an empty string.
    EXPECT_EQ(rt::PadCode(Value("7"), 3), "007");
    EXPECT_EQ(rt::PadCode(Value(15), 6), "000015");
    EXPECT_EQ(rt::PadCode(Value("x1"), 3), "x1");
    EXPECT_EQ(rt::PadCode(Value(), 3), "");
}

TEST(Format, DatesAndTimes)
{
    // Day, month, hour and minute all differ, so a pattern that mixes up two of them gives visibly
    // wrong text.
    const Value day(DateTime(Date(2009, 3, 5), 14, 7, 9));
    // The letters mm mean the month, but after hh they mean minutes; one pattern can hold both.
    // Upper and lower case are equal. Quoted text is copied as it stands, which "de" needs because
    // a bare d stands for the day. Text is formatted if it reads as a date and otherwise returned
    // unchanged.
    check({
        {day, "dd/mm/yyyy", "05/03/2009"},
        {day, "DD/MM/YYYY", "05/03/2009"},
        {day, "dd/mm/yy", "05/03/09"},
        {day, "yyyy/mm/dd", "2009/03/05"},
        {day, "yyyy-mm-dd", "2009-03-05"},
        {day, "yyyy-MM-dd", "2009-03-05"},
        {day, "yyyy, mm, dd", "2009, 03, 05"},
        {day, "mm/dd/yyyy", "03/05/2009"},
        {day, "dd-mm-yyyy", "05-03-2009"},
        {day, "mm/yyyy", "03/2009"},
        {day, "dd/mm", "05/03"},
        {day, "dd", "05"},
        {day, "yy", "09"},
        {day, "yyyy", "2009"},
        {day, "hh:mm:ss", "14:07:09"},
        {day, "hh:mm", "14:07"},
        {day, "dd/mm/yyyy hh:mm:ss", "05/03/2009 14:07:09"},
        {day, "dd/mm/yyyy hh:mm", "05/03/2009 14:07"},
        {day, "dd-MMM-yyyy HH:mm", "05-mar-2009 14:07"},
        {day, "d/m/yyyy", "5/3/2009"},
        {day, "dddd, d \"de\" mmmm \"de\" yyyy", "quinta-feira, 5 de março de 2009"},
        {Value("05/03/2009"), "yyyy/mm/dd", "2009/03/05"},
        {Value("não é data"), "dd/mm/yyyy", "não é data"},
        {Value(""), "dd/mm/yyyy", ""},
        {Value(), "dd/mm/yyyy", ""},
    });
}

TEST(Format, TextPatterns)
{
    // Upper-casing has to cover accented letters too, not just ASCII. The @ signs set a width and
    // fill from the left, so "ab" under four of them gets two leading spaces.
    check({
        {Value("João"), "&", "João"},
        {Value(12.5), "&", "12,5"},
        {Value(), "&", ""},
        {Value("ação"), ">", "AÇÃO"},
        {Value("ab"), "@@@@", "  ab"},
    });
}

TEST(Format, UnknownPatternThrowsEvenForNull)
{
    // A null prints as empty text under a valid pattern. If Format returned early for null, a
    // mistyped pattern would go unnoticed until a real value arrived, so the pattern must be
    // checked first.
    for (const char* pattern : {"##,##0.0x", "dd/mm/yyyyy", "qq", "%", "@x"}) {
        SCOPED_TRACE(pattern);
        EXPECT_THROW(rt::Format(Value(1), pattern), std::invalid_argument);
        EXPECT_THROW(rt::Format(Value(), pattern), std::invalid_argument);
    }
}
