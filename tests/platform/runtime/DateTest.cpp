/*
 * Checks calendar dates and date-times: serial numbers, validity, month and day arithmetic, and
 * reading and writing in Brazilian and ISO form. Expected values are mostly built with the checked
 * constructors, so the arithmetic and parsing tests lean on those being right. Round trips then
 * confirm that the writers and parsers agree with each other.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/Date.h"

using rt::Date;
using rt::DateTime;

// Serials count days from 30/12/1899, so 1 January 1900 is 2 and earlier dates are negative: 1
// December 1899 lies 29 days before the zero day.
TEST(Date, ZeroDayAndSerials)
{
    EXPECT_EQ(Date().toBr(), "30/12/1899");
    EXPECT_EQ(Date(1900, 1, 1).serial(), 2);
    EXPECT_EQ(Date(2009, 3, 5).serial(), 39877);
    EXPECT_EQ(Date::fromSerial(39877), Date(2009, 3, 5));
    EXPECT_EQ(Date(1899, 12, 1).serial(), -29);
}

TEST(Date, Validity)
{
    struct Case {
        int y, m, d;
        bool valid;
    };
    // The century rows matter: 1900 is divisible by 100 but not by 400 and has no 29 February,
    // while 2000 has one.
    const Case cases[] = {
        {2024, 2, 29, true}, {2023, 2, 29, false}, {1900, 2, 29, false}, {2000, 2, 29, true},
        {2024, 4, 31, false}, {2024, 13, 1, false}, {2024, 0, 1, false}, {2024, 1, 0, false},
        {2024, 12, 31, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d << "/" << c.m << "/" << c.y);
        EXPECT_EQ(Date::isValid(c.y, c.m, c.d), c.valid);
        EXPECT_EQ(Date::make(c.y, c.m, c.d).has_value(), c.valid);
    }
    // An impossible date is reported in three ways: isValid returns false, make returns an empty
    // optional, and the constructor throws.
    EXPECT_THROW(Date(2023, 2, 29), std::invalid_argument);
}

TEST(Date, AddMonthsClampsToTheMonthsEnd)
{
    struct Case {
        Date from;
        int months;
        Date expected;
    };
    // The day is kept if the target month has it and otherwise cut to that month's last day.
    // Negative counts cross years: 13 months back from January 2024 is December 2022.
    const Case cases[] = {
        {Date(2023, 1, 31), 1, Date(2023, 2, 28)},
        {Date(2024, 1, 31), 1, Date(2024, 2, 29)},
        {Date(2024, 3, 31), 1, Date(2024, 4, 30)},
        {Date(2024, 1, 15), 1, Date(2024, 2, 15)},
        {Date(2024, 11, 30), 2, Date(2025, 1, 30)},
        {Date(2024, 3, 31), -1, Date(2024, 2, 29)},
        {Date(2024, 1, 10), -13, Date(2022, 12, 10)},
        {Date(2024, 2, 29), 12, Date(2025, 2, 28)},
        {Date(2024, 5, 20), 0, Date(2024, 5, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toBr() + " + " + std::to_string(c.months));
        EXPECT_EQ(c.from.addMonths(c.months), c.expected);
    }
    EXPECT_EQ(Date(2024, 2, 29).addYears(1), Date(2025, 2, 28));
}

TEST(Date, DayArithmeticWeekdayAndMonthBounds)
{
    EXPECT_EQ(Date(2023, 12, 31).addDays(1), Date(2024, 1, 1));
    EXPECT_EQ(Date(2024, 3, 1).addDays(-1), Date(2024, 2, 29));
    // The count is signed: 2024 is a leap year and gives 366 going forward, and an earlier
    // argument gives a negative result.
    EXPECT_EQ(Date(2024, 1, 1).daysUntil(Date(2025, 1, 1)), 366);
    EXPECT_EQ(Date(2025, 1, 1).daysUntil(Date(2024, 12, 25)), -7);

    struct Case {
        Date day;
        int weekday;   // 1 = Sunday
    };
    // The zero day is a Saturday, 7, and the day after it wraps to 1, so these rows guard the wrap
    // at the start of the serials.
    const Case weekdays[] = {
        {Date(), 7}, {Date(2009, 3, 5), 5}, {Date(2024, 1, 7), 1}, {Date(2024, 2, 29), 5}, {Date(1899, 12, 31), 1},
    };
    for (const auto& c : weekdays) {
        SCOPED_TRACE(c.day.toBr());
        EXPECT_EQ(c.day.weekday(), c.weekday);
    }

    EXPECT_EQ(Date(2024, 2, 14).firstDayOfMonth(), Date(2024, 2, 1));
    EXPECT_EQ(Date(2024, 2, 14).lastDayOfMonth(), Date(2024, 2, 29));
    EXPECT_EQ(Date(2023, 2, 14).lastDayOfMonth(), Date(2023, 2, 28));
    EXPECT_EQ(Date(2023, 12, 5).lastDayOfMonth(), Date(2023, 12, 31));
    EXPECT_EQ(Date::daysInMonth(2100, 2), 28);
}

TEST(Date, ParseAndFormat)
{
    struct Case {
        const char* text;
        std::optional<Date> br;
        std::optional<Date> iso;
    };
    // Each text goes through both parsers, and no row is accepted by both. Two-digit years are
    // placed in a century, 09 in 2009 and 95 in 1995; the rows do not fix where between them the
    // switch happens. A three-digit year is refused.
    const Case cases[] = {
        {"05/03/2009", Date(2009, 3, 5), std::nullopt},
        {"5/3/2009", Date(2009, 3, 5), std::nullopt},
        {" 29/02/2024 ", Date(2024, 2, 29), std::nullopt},
        {"29/02/2023", std::nullopt, std::nullopt},
        {"05/03/09", Date(2009, 3, 5), std::nullopt},
        {"05/03/95", Date(1995, 3, 5), std::nullopt},
        {"05/03/209", std::nullopt, std::nullopt},
        {"__/__/____", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"2009-03-05", std::nullopt, Date(2009, 3, 5)},
        {"2009/03/05", std::nullopt, Date(2009, 3, 5)},
        {"2009-02-30", std::nullopt, std::nullopt},
        {"05/03/2009x", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Date::parseBr(c.text), c.br);
        EXPECT_EQ(Date::parseIso(c.text), c.iso);
    }
    // Year 1 must come back as year 1, so its written form must not be taken for a short year like
    // 09, which parseBr moves to 2009.
    for (Date d : {Date(), Date(2009, 3, 5), Date(2024, 12, 31), Date(1, 1, 1)}) {
        SCOPED_TRACE(d.toIso());
        EXPECT_EQ(Date::parseBr(d.toBr()), d);
        EXPECT_EQ(Date::parseIso(d.toIso()), d);
    }
    EXPECT_EQ(Date(2009, 3, 5).toIso(), "2009-03-05");
}

TEST(DateTime, ParseFormatAndArithmetic)
{
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    // A time without a date falls on the zero day, a date without a time means midnight, and ISO
    // text may join the two with a space or a T. An hour or minute out of range makes the whole
    // text invalid.
    const Case cases[] = {
        {"05/03/2009", DateTime(Date(2009, 3, 5))},
        {"05/03/2009 14:30", DateTime(Date(2009, 3, 5), 14, 30)},
        {"05/03/2009 14:30:15", DateTime(Date(2009, 3, 5), 14, 30, 15)},
        {"2009-03-05 14:30:15", DateTime(Date(2009, 3, 5), 14, 30, 15)},
        {"2009-03-05T14:30:15", DateTime(Date(2009, 3, 5), 14, 30, 15)},
        {"2009-03-05", DateTime(Date(2009, 3, 5))},
        {"08:15", DateTime(Date(), 8, 15)},
        {"25:00", std::nullopt},
        {"05/03/2009 14:60", std::nullopt},
        {"05/03/2009 ", DateTime(Date(2009, 3, 5))},
        {"amanhã", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTime::parse(c.text), c.expected);
    }

    DateTime t(Date(2009, 3, 5), 23, 59, 30);
    EXPECT_EQ(t.toIso(), "2009-03-05 23:59:30");
    EXPECT_EQ(t.toBr(), "05/03/2009 23:59:30");
    // Midnight is written as the date alone, and parsing reads a bare date as midnight, so nothing
    // is lost.
    EXPECT_EQ(DateTime(Date(2009, 3, 5)).toIso(), "2009-03-05");
    EXPECT_EQ(DateTime::parse(t.toIso()), t);
    // Seconds carry into the date in both directions: 23:59:30 plus 30 is midnight of the next
    // day, and one second before 1 March 2009 is still 28 February.
    EXPECT_EQ(t.addSeconds(30), DateTime(Date(2009, 3, 6)));
    EXPECT_EQ(DateTime(Date(2009, 3, 1)).addSeconds(-1), DateTime(Date(2009, 2, 28), 23, 59, 59));
    EXPECT_LT(t, t.addSeconds(1));
    // Hours end at 23; 24 is refused and does not roll over to the next day.
    EXPECT_THROW(DateTime(Date(), 24), std::invalid_argument);
}
