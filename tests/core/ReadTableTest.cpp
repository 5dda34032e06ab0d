#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProgramIds.h"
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
    // The program's own upkeep, likewise; a pair is in one list or the other.
    for (const testsupport::UnreadWrite& row : testsupport::UpkeepWrites()) {
        const testsupport::RaceRow* race = testsupport::FindRaceRow(row.window, row.command);
        EXPECT_TRUE(race && race->command == row.command) << row.window << " " << row.command;
        EXPECT_FALSE(row.why.empty()) << row.window << " " << row.command;
        EXPECT_EQ(testsupport::FindUpkeepWrite(row.window, row.command), &row);
        EXPECT_FALSE(testsupport::FindUnreadWrite(row.window, row.command)) << row.window << " " << row.command;
    }
}

// Two runs of one write compare equal though each run's program id is new,
// and a take-over (one program's row becoming another's) stays a change.
TEST(ReadTable, RunsCompareByWhatTheyWroteNotByTheirProgramIds)
{
    struct Run {
        std::vector<std::string> committed, rows;
    };
    const auto run = [](const std::string& left, const std::string& taker, bool later) {
        Run r;
        r.committed = {"ArqTS.Mdb - Condicional: '000004',0,'vm-" + left + "'",
                       "ArqTS.Mdb + Condicional: '000004',0,'vm-" + taker + "'"};
        r.rows = r.committed;
        if (later)
            r.rows.push_back("ArqTS.Mdb + Condicional: '000005',0,'vm-" + taker + "'");
        testsupport::NameProgramIds(r.committed, r.rows);
        return r;
    };
    const Run whole = run("6ef5980f#d457a877", "6ef5980f#e4ebf94c", true);
    const Run again = run("bcd25edc#0d8bcd28", "bcd25edc#bc56b190", true);
    EXPECT_EQ(whole.committed, again.committed);
    EXPECT_EQ(whole.rows, again.rows);
    EXPECT_EQ(whole.committed, (std::vector<std::string>{"ArqTS.Mdb + Condicional: '000004',0,'vm-<program 2>'",
                                                         "ArqTS.Mdb - Condicional: '000004',0,'vm-<program 1>'"}));
    // A later row naming the taker only is named as in the committed rows.
    const Run stopped = run("bcd25edc#0d8bcd28", "bcd25edc#bc56b190", false);
    EXPECT_EQ(whole.committed, stopped.committed);
    EXPECT_NE(whole.rows, stopped.rows);
    // The same program on both sides is no change of hands.
    const Run same = run("bcd25edc#0d8bcd28", "bcd25edc#0d8bcd28", true);
    EXPECT_NE(whole.committed, same.committed);
}
