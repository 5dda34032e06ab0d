#include <gtest/gtest.h>

#include "support/RaceTable.h"

// The race table's rows that name a test of this program name one it holds.
TEST(RaceTable, ProofsOfThisProgramExist)
{
    testsupport::ExpectRaceProofsExist("staff");
}
