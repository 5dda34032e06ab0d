#include <gtest/gtest.h>

#include "support/DateTable.h"
#include "support/RaceTable.h"

// The shop-day table's rows are the race table's pairs: each undated write
// names a writing pair of the race table (its own row, not a window's "*")
// and argues why it stores no date and no money.
TEST(DateTable, EveryUndatedWriteIsAWritingPair)
{
    for (const testsupport::UndatedWrite& row : testsupport::UndatedWrites()) {
        const testsupport::RaceRow* race = testsupport::FindRaceRow(row.window, row.command);
        EXPECT_TRUE(race && race->command == row.command) << row.window << " " << row.command;
        EXPECT_FALSE(row.why.empty()) << row.window << " " << row.command;
        EXPECT_EQ(testsupport::FindUndatedWrite(row.window, row.command), &row);
    }
}
