// The instalment arithmetic of the closing window: exact splits to the cent,
// the re-split after a typed row with its two refusals, and the due dates.
#include <gtest/gtest.h>

#include "sales/InstalmentSplit.h"

namespace {

using sales::InstalmentSplit;
using sales::SplitRefusal;
using Values = std::vector<std::string>;

// The parse result is dereferenced at once, so the text must be a valid amount with a decimal
// comma.
rt::Currency Money(const char* text)
{
    return *rt::Currency::parse(text);
}

TEST(InstalmentSplitTest, TheWholeTotalIsSplitExactlyWithTheOddCentsOnTheLastRows)
{
    struct Case {
        const char* total;
        int rows;
        Values expected;
    };
    // Rows are cut to whole cents and the cents left over go one each to the last rows: 100,00
    // over 6 is 6 x 16,66 = 99,96, so the last four rows get 16,67. With less than a cent per row,
    // as 0,05 over 6, all rows are blanked, yet the split still counts as run and not refused.
    const Case cases[] = {
        {"100,00", 3, {"33,33", "33,33", "33,34"}},
        {"100,00", 6, {"16,66", "16,66", "16,67", "16,67", "16,67", "16,67"}},
        {"10,00", 4, {"2,50", "2,50", "2,50", "2,50"}},
        {"0,10", 3, {"0,03", "0,03", "0,04"}},
        {"1.234,56", 1, {"1.234,56"}},
        {"0,05", 6, {"", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.total) + " / " + std::to_string(c.rows));
        // The rows start with a stale "9,99" to prove that old texts are overwritten. A typed row
        // of 0 means that none was typed and the whole total is split.
        const auto result =
            InstalmentSplit::Split(Values(static_cast<std::size_t>(c.rows), "9,99"), Money(c.total), c.rows, 0);
        EXPECT_EQ(result.refusal, SplitRefusal::None);
        EXPECT_TRUE(result.ran);
        EXPECT_EQ(result.values, c.expected);
    }
}

TEST(InstalmentSplitTest, ATypedRowSplitsTheRestOverTheRowsAfterIt)
{
    struct Case {
        const char* label;
        Values before;
        int typed;
        Values after;
        SplitRefusal refusal;
        bool ran;
    };
    // Rows up to the typed one are kept and only those after it change: with 50,00 typed first,
    // the other 50,00 becomes 2 x 25,00. On a refusal the texts stay as they were: 99,99 leaves
    // 0,01, less than a cent for each of two rows. Typing the last row runs nothing, even though
    // 33,33 + 33,33 + 50,00 is above the total.
    const Case cases[] = {
        {"first row typed", {"50,00", "33,33", "33,34"}, 1, {"50,00", "25,00", "25,00"}, SplitRefusal::None, true},
        {"second row typed", {"50,00", "30,00", "25,00"}, 2, {"50,00", "30,00", "20,00"}, SplitRefusal::None, true},
        {"rows already agree", {"50,00", "30,00", "20,00"}, 2, {"50,00", "30,00", "20,00"}, SplitRefusal::None, true},
        {"total reached",
         {"100,00", "33,33", "33,34"},
         1,
         {"100,00", "33,33", "33,34"},
         SplitRefusal::TotalReached,
         true},
        {"above the total",
         {"150,00", "33,33", "33,34"},
         1,
         {"150,00", "33,33", "33,34"},
         SplitRefusal::TotalReached,
         true},
        {"a cent for two rows",
         {"99,99", "33,33", "33,34"},
         1,
         {"99,99", "33,33", "33,34"},
         SplitRefusal::TooLittleLeft,
         true},
        {"the last row is never typed",
         {"33,33", "33,33", "50,00"},
         3,
         {"33,33", "33,33", "50,00"},
         SplitRefusal::None,
         false},
        {"a value that is no number counts as nothing",
         {"abc", "33,33", "33,34"},
         1,
         {"abc", "50,00", "50,00"},
         SplitRefusal::None,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto result = InstalmentSplit::Split(c.before, Money("100,00"), 3, c.typed);
        EXPECT_EQ(result.values, c.after);
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(result.ran, c.ran);
    }
}

TEST(InstalmentSplitTest, ASingleInstalmentIsNeverResplit)
{
    // The only row is also the last one, so 10,00 stays although the total is 100,00.
    const auto result = InstalmentSplit::Split({"10,00"}, Money("100,00"), 1, 1);
    EXPECT_FALSE(result.ran);
    EXPECT_EQ(result.values, Values{"10,00"});
}

TEST(InstalmentSplitTest, SumsSkipTextsThatAreNoNumbers)
{
    const Values values{"1.000,50", "", "abc", "0,25"};
    // The bounds are row numbers counted from 1 and both are included: rows 1 to 4 give 1.000,50 +
    // 0,25. A range without numbers and a range whose start lies after its end both sum to zero.
    EXPECT_EQ(InstalmentSplit::Sum(values, 1, 4), Money("1.000,75"));
    EXPECT_EQ(InstalmentSplit::Sum(values, 2, 3), rt::Currency());
    EXPECT_EQ(InstalmentSplit::Sum(values, 3, 2), rt::Currency());
}

TEST(InstalmentSplitTest, DueDatesFollowTheDayCountsAcrossMonthEnds)
{
    // The last two arguments are the days to the first due date and the days between rows, so 0
    // and 15 give today and 25 January. 10 January plus 30 days is 9 February, not the same day of
    // the next month.
    const rt::Date today(2025, 1, 10);
    EXPECT_EQ(InstalmentSplit::DueDates(today, 3, 30, 30),
              (std::vector<rt::Date>{rt::Date(2025, 2, 9), rt::Date(2025, 3, 11), rt::Date(2025, 4, 10)}));
    EXPECT_EQ(InstalmentSplit::DueDates(today, 2, 0, 15), (std::vector<rt::Date>{today, rt::Date(2025, 1, 25)}));
    EXPECT_TRUE(InstalmentSplit::DueDates(today, 0, 30, 30).empty());
}

} // namespace
