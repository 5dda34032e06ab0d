// The chart of accounts: levels and dotted ledger codes derived from the tree
// on every save, move and deletion (the worked example of ten and more
// siblings), a parent that would make a loop, and a failed save that leaves
// nothing half written.
#include <gtest/gtest.h>

#include <stdexcept>

#include "finance/ChartOfAccounts.h"
#include "support/RegisterTestDatabase.h"
#include "platform/db/Error.h"

namespace {

using finance::AccountEntry;
using finance::ChartOfAccounts;

class Chart : public ::testing::Test {
protected:
    static std::string code(int n)
    {
        std::string s = std::to_string(n);
        return std::string(4 - s.size(), '0') + s;
    }
    void save(int n, const std::string& description, int parent = 0, bool credit = true)
    {
        chart.StoreAccount({code(n), description, parent ? code(parent) : std::string(), credit}, true, "");
    }
    std::string ledger(int n) const
    {
        return shop.rows("SELECT Contabil FROM PlanoConta WHERE Codigo = ?", {code(n)}).at(0);
    }
    std::string level(int n) const
    {
        return shop.rows("SELECT Nivel FROM PlanoConta WHERE Codigo = ?", {code(n)}).at(0);
    }

    testsupport::RegisterTestDatabase shop;
    ChartOfAccounts chart{shop.database()};
};

TEST_F(Chart, AnEmptyChartProposesTheFirstCodeAndItsFirstAccountIsOne)
{
    EXPECT_EQ(chart.NextAccountCode(), 1);
    save(1, "Receitas");
    EXPECT_EQ(shop.rows("SELECT Codigo, Descricao, Pai, Tipo, Nivel, Contabil FROM PlanoConta"),
              std::vector<std::string>{"0001|Receitas||C|1|1"});
    EXPECT_EQ(chart.NextAccountCode(), 2);
}

TEST_F(Chart, LedgerCodesFollowTheTreeAndTheLargestGroupOfALevel)
{
    save(1, "Receitas");
    save(2, "Despesas");
    save(3, "Investimentos");
    for (int i = 0; i < 12; ++i)
        save(10 + i, "Despesa " + std::to_string(i + 1), 2, false);
    for (int i = 0; i < 3; ++i)
        save(30 + i, "Item " + std::to_string(i + 1), 14, false);
    EXPECT_EQ(ledger(2), "2");
    EXPECT_EQ(ledger(10), "2.01");
    EXPECT_EQ(ledger(21), "2.12");
    EXPECT_EQ(ledger(14), "2.05");
    EXPECT_EQ(ledger(30), "2.05.1");
    EXPECT_EQ(ledger(32), "2.05.3");
    EXPECT_EQ(level(32), "3");

    save(40, "Despesa 13", 2);   // a thirteenth child: the others keep theirs
    EXPECT_EQ(ledger(40), "2.13");
    EXPECT_EQ(ledger(21), "2.12");

    chart.DeleteAccount(code(10), false);   // the first child goes: its siblings close the gap
    EXPECT_EQ(ledger(11), "2.01");
    EXPECT_EQ(ledger(40), "2.12");
    EXPECT_EQ(ledger(30), "2.04.1");
    EXPECT_EQ(ledger(32), "2.04.3");

    for (int i = 4; i <= 10; ++i)   // a tenth top-level account widens every code
        save(50 + i, "Topo " + std::to_string(i));
    EXPECT_EQ(ledger(1), "01");
    EXPECT_EQ(ledger(60), "10");
    EXPECT_EQ(ledger(11), "02.01");
    EXPECT_EQ(ledger(30), "02.04.1");
}

TEST_F(Chart, MovingAnAccountRenumbersBothGroupsAndItsSubtree)
{
    save(1, "A");
    save(2, "B");
    save(3, "A1", 1);
    save(4, "A2", 1);
    save(5, "A2x", 4);
    // A2 moves under B with its child.
    chart.StoreAccount({code(4), "A2", code(2), true}, false, code(1));
    EXPECT_EQ(ledger(3), "1.1");
    EXPECT_EQ(ledger(4), "2.1");
    EXPECT_EQ(ledger(5), "2.1.1");
    EXPECT_EQ(level(5), "3");
    // A top-level account moved under another: the rest of the top renumbered.
    chart.StoreAccount({code(1), "A", code(2), true}, false, "");
    EXPECT_EQ(ledger(2), "1");
    EXPECT_EQ(ledger(1), "1.1");
    EXPECT_EQ(ledger(3), "1.1.1");
    EXPECT_EQ(level(3), "3");
    EXPECT_EQ(ledger(4), "1.2");
}

TEST_F(Chart, DeletingWithChildrenTakesTheWholeSubtreeOnlyWhenAsked)
{
    save(1, "A");
    save(2, "A1", 1);
    save(3, "A1a", 2);
    save(4, "B");
    // Children the deletion was not told of: nothing deleted.
    EXPECT_THROW(chart.DeleteAccount(code(1), false), finance::ChartOfAccounts::ChangedElsewhere);
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM PlanoConta").at(0), "4");
    chart.DeleteAccount(code(1), true);
    EXPECT_EQ(shop.rows("SELECT Codigo, Contabil FROM PlanoConta"), std::vector<std::string>{"0004|1"});
}

TEST_F(Chart, AParentBelowTheAccountItselfIsRefused)
{
    save(1, "A");
    save(2, "A1", 1);
    save(3, "A1a", 2);
    EXPECT_THROW(chart.StoreAccount({code(1), "A", code(3), true}, false, ""), std::invalid_argument);
    EXPECT_THROW(chart.StoreAccount({code(1), "A", code(1), true}, false, ""), std::invalid_argument);
    EXPECT_EQ(ledger(3), "1.1.1");
    EXPECT_TRUE(chart.IsOwnDescendant(code(1), code(3)));
    EXPECT_FALSE(chart.IsOwnDescendant(code(3), code(1)));
}

TEST_F(Chart, AFailedSaveLeavesNothingBehind)
{
    save(1, "A");
    try {
        save(1, "Outra");   // the code is taken: the duplicate-key error the register renumbers on
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), 3022);
    }
    {
        testsupport::OtherWorkstation busy(shop.path());
        EXPECT_THROW(save(2, "B", 1), db::Error);
    }
    EXPECT_EQ(shop.rows("SELECT Codigo, Descricao, Contabil FROM PlanoConta"), std::vector<std::string>{"0001|A|1"});
}

}  // namespace
