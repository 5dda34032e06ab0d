#include <gtest/gtest.h>

#include "support/RaceTable.h"
#include "support/ReadTable.h"

// The read column's exemptions are race-table pairs: each names a writing
// pair of the race table (its own row, not a window's "*"), once, and argues
// why no read of its own stands around its write.
TEST(ReadTable, EveryExemptionIsAWritingPair)
{
    for (const testsupport::UnreadWrite& row : testsupport::UnreadWrites()) {
        const testsupport::RaceRow* race = testsupport::FindRaceRow(row.window, row.command);
        EXPECT_TRUE(race && race->command == row.command) << row.window << " " << row.command;
        EXPECT_FALSE(row.why.empty()) << row.window << " " << row.command;
        EXPECT_EQ(testsupport::FindUnreadWrite(row.window, row.command), &row);
    }
}
