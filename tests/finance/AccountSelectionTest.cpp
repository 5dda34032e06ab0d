// Two workstations issuing cheques at the same time: each lists, pays and
// clears only the payables it picked.
#include "finance/AccountSelection.h"

#include <gtest/gtest.h>

#include "support/NewProgramDatabase.h"
#include "platform/db/Error.h"

namespace finance {
namespace {

using Controls = std::vector<std::string>;

// Both selections are built on the same database object, so the station id is the only thing that
// differs between them. Members are constructed in declaration order: the file must exist before
// db opens its path, and db before the selections that take it.
class AccountSelectionTest : public ::testing::Test {
protected:
    testsupport::NewProgramDatabase file{"account-selection"};
    db::Database db = db::Database::open(file.path());
    AccountSelection caixa1{db, "CAIXA-1"};
    AccountSelection caixa2{db, "CAIXA-2"};
};

TEST_F(AccountSelectionTest, TwoStationsDoNotSeeEachOthersPicks)
{
    caixa1.add("00012");
    caixa1.add("00003");
    caixa2.add("00012");   // the same payable, picked at both
    caixa2.add("00007");

    // The picks went in as 00012, 00003 and are expected back in ascending order, not in the order
    // added.
    EXPECT_EQ(caixa1.controls(), (Controls{"00003", "00012"}));
    EXPECT_EQ(caixa2.controls(), (Controls{"00007", "00012"}));

    EXPECT_FALSE(caixa1.remove("00007"));
    EXPECT_TRUE(caixa1.remove("00012"));
    EXPECT_EQ(caixa2.controls(), (Controls{"00007", "00012"}));

    // Two were picked and 00012 was removed, so clear() counts only 00003.
    EXPECT_EQ(caixa1.clear(), 1);
    EXPECT_TRUE(caixa1.controls().empty());
    EXPECT_EQ(caixa2.controls(), (Controls{"00007", "00012"}));
}

TEST_F(AccountSelectionTest, OneStationCannotPickAPayableTwice)
{
    caixa1.add("00012");
    try {
        caixa1.add("00012");
        FAIL() << "the same payable was picked twice at one station";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::err::DuplicateKey);
    }
    EXPECT_EQ(caixa1.controls(), (Controls{"00012"}));
}

TEST(AccountSelectionStation, AnEmptyStationIdIsRefused)
{
    // No fixture is needed: the id is refused even with a default-constructed Database that was
    // never opened.
    EXPECT_THROW(AccountSelection(db::Database(), ""), std::invalid_argument);
}

} // namespace
} // namespace finance
