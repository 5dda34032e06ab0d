/*
 * Pins how stored and typed values become shown text, dates, money and month bounds, with
 * day-first dates, dots between thousands and a decimal comma. The table-driven tests attach the
 * row's input to each check, so a failure names its case. One test swaps the process-wide clock
 * for a fixed one, because the range of accepted shop dates moves with today, and it has to clear
 * that clock before it ends.
 */
#include <gtest/gtest.h>
#include "core/Conversions.h"
#include "platform/runtime/Clock.h"

namespace {

// Null, empty and blank values count as zero only when a format is given. Without a format, null
// shows as nothing and text passes through unchanged.
TEST(FormatFieldValue, EmptyNumbersShowAsZero)
{
    struct Row {
        rt::Value value;
        std::optional<std::string_view> format;
        const char* shown;
    };
    // Raw currency counts ten-thousandths, so 12345000 is 1234.5 and shows as 1.234,50. The 2.5
    // row fixes rounding of halves away from the even neighbour: "#0" must give 3, not 2.
    const Row rows[] = {
        {rt::Null{}, "##,##0.00", "0,00"},
        {"", "##,##0.00", "0,00"},
        {"  ", "#0", "0"},
        {rt::Null{}, std::nullopt, ""},
        {"texto", std::nullopt, "texto"},
        {rt::Currency::fromRaw(12345000), "##,##0.00", "1.234,50"},
        {rt::Currency::fromRaw(12345678900), "##,###,##0.00", "1.234.567,89"},
        {"1234,5", "##,##0.00", "1.234,50"},
        {rt::Value(12), "#0", "12"},
        {rt::Value(2.5), "#0", "3"},
        {rt::Value(7), "00", "07"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(core::FormatFieldValue(row.value, row.format), row.shown) << row.value.toText();
}

// A field never filled in reads blank on a screen that shows it as typed,
// but 0,00 where FormatFieldValue fills a report column; the two must not swap.
TEST(FormatOrEmpty, NullStaysBlankWhereFormatFieldValueShowsZero)
{
    struct Row {
        rt::Value value;
        const char* format;
        const char* orEmpty;
        const char* fieldValue;
    };
    const Row rows[] = {
        {rt::Null{}, "##,##0.00", "", "0,00"},
        {rt::Currency::fromRaw(12345000), "##,##0.00", "1.234,50", "1.234,50"},
        {rt::Value(rt::Date(2024, 3, 5)), "dd/mm/yyyy", "05/03/2024", "05/03/2024"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(core::FormatOrEmpty(row.value, row.format), row.orEmpty) << row.value.toText();
        EXPECT_EQ(core::FormatFieldValue(row.value, std::string_view(row.format)), row.fieldValue)
            << row.value.toText();
    }
    EXPECT_EQ(core::ValueText(rt::Null{}), "");
    // Only null turns into zero. A negative amount (raw -5000 is -0,50) must come back unclamped.
    EXPECT_EQ(core::CurrencyOrZero(rt::Null{}), rt::Currency{});
    EXPECT_EQ(core::CurrencyOrZero(rt::Currency::fromRaw(-5000)), rt::Currency::fromRaw(-5000));
}

TEST(TextToDateOrNull, RealDaysOnly)
{
    EXPECT_EQ(core::TextToDateOrNull("05/03/2024"), rt::Value(rt::Date(2024, 3, 5)));
    // An impossible day gives null and does not roll over into March; an empty box, with or
    // without its mask, gives null too.
    EXPECT_TRUE(core::TextToDateOrNull("31/02/2024").isNull());
    EXPECT_TRUE(core::TextToDateOrNull("").isNull());
    EXPECT_TRUE(core::TextToDateOrNull("__/__/____").isNull());
}

// A slipped year ("10/01/0030" for 2030) reads as a real day; boxes that reach
// money take only the days a shop can mean, from 1900 to thirty years after
// today, while a listing's bounds take any real day from 1900 on.
TEST(TextToDateOrNull, OnlyTheDaysAShopCanMean)
{
    // With today fixed at 02/03/2026 the last accepted day is 02/03/2056 itself, and 03/03/2056 is
    // the first one refused.
    rt::setClock(std::make_shared<rt::ManualClock>(rt::DateTime(rt::Date(2026, 3, 2), 9)));
    const struct {
        const char* typed;
        bool shopDate;
    } rows[] = {
        {"01/01/1900", true},  {"31/12/1899", false}, {"02/03/2056", true},
        {"03/03/2056", false}, {"10/01/0030", false}, {"10/01/0206", false},
        {"31/12/9999", false}, {"10/01/30", true},    {"10/01/2030 10:15:00", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(core::TextToDateOrNull(row.typed).isNull(), !row.shopDate);
        EXPECT_EQ(core::TypedShopDate(row.typed).has_value(), row.shopDate);
        // The year starts at position 6 of dd/mm/yyyy, and its first two characters are compared
        // as text: "18", "00" and "02" sort below "19" and expect null, while "99" and the short
        // year "30" expect a date. A new row needs the dd/mm/ prefix, since substr throws on text
        // shorter than six characters.
        EXPECT_EQ(core::TextToAnyDateOrNull(row.typed).isNull(), std::string_view(row.typed).substr(6, 2) < "19");
    }
    EXPECT_EQ(core::LastShopDate(), rt::Date(2056, 3, 2));
    EXPECT_EQ(core::ProposedDueOutOfRangeText(2),
              "Atenção!!! O vencimento da 2ª parcela cairia fora das datas aceitas (01/01/1900 a 02/03/2056). "
              "Verifique o primeiro vencimento e o intervalo entre as parcelas.");
    // Takes the manual clock out again, or later tests in this process would run in 2026. The
    // checks above are EXPECT, which carry on after a failure; an ASSERT among them could skip
    // this line.
    rt::setClock(nullptr);
}

TEST(TextToCurrencyOr, NumberOrTheFallback)
{
    EXPECT_EQ(core::TextToCurrencyOr("1.234,56", rt::Null{}), rt::Value(rt::Currency::fromRaw(12345600)));
    EXPECT_EQ(core::TextToCurrencyOr(" 10,5 ", rt::Null{}), rt::Value(rt::Currency::fromRaw(105000)));
    EXPECT_TRUE(core::TextToCurrencyOr("abc", rt::Null{}).isNull());
    // Empty text takes the fallback just as unreadable text does, so the caller decides whether
    // nothing typed means null or zero.
    EXPECT_EQ(core::TextToCurrencyOr("", rt::Value(0)), rt::Value(0));
}

TEST(MonthBounds, FirstAndLastDay)
{
    struct Row {
        rt::DateTime date;
        rt::DateTime first, last;
    };
    // February covers a leap and a common year, and December must not spill into the next year.
    // The last row carries an hour, 14, that must not reach the bounds.
    const Row rows[] = {
        {rt::DateTime(rt::Date(2024, 2, 15)), rt::Date(2024, 2, 1), rt::Date(2024, 2, 29)},
        {rt::DateTime(rt::Date(2023, 2, 15)), rt::Date(2023, 2, 1), rt::Date(2023, 2, 28)},
        {rt::DateTime(rt::Date(2023, 12, 10)), rt::Date(2023, 12, 1), rt::Date(2023, 12, 31)},
        {rt::DateTime(rt::Date(2024, 1, 31), 14), rt::Date(2024, 1, 1), rt::Date(2024, 1, 31)},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(core::FirstDayOfMonth(row.date), row.first) << row.date.toBr();
        EXPECT_EQ(core::LastDayOfMonth(row.date), row.last) << row.date.toBr();
    }
}

} // namespace
