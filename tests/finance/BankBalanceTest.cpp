// The bank-balance service: every move of an account's four figures by a
// credit or a debit, only inside a transaction, and nothing for an account
// that is not registered.
#include <gtest/gtest.h>

#include <stdexcept>

#include "finance/BankBalance.h"
#include "platform/db/Database.h"
#include "support/RegisterTestDatabase.h"

namespace {

using finance::BankBalances;
using finance::BankMove;
using rt::Currency;

// The parse result is dereferenced unchecked, so pass only text that parses. A comma marks the
// decimals and a dot the thousands, as in "1.050,33".
Currency money(const char* text)
{
    return *Currency::parse(text);
}

class BankBalance : public ::testing::Test {
protected:
    // The figures agree with each other: 1200 of credits less 200 of debits gives the book balance
    // of 1000. The shop member is already constructed when this body runs, so the insert can use
    // it.
    BankBalance()
    {
        // Book 1.000,00 of credits 1.200,00 and debits 200,00; reconciled 800,00.
        shop.exec("INSERT INTO ContaCorrente (codigo, agencia, conta, correntista, saldoatual, TotalCredito, "
                  "TotalDebito, saldocatual) VALUES ('001', '1234', '5555-5', 'Kesmor', 1000, 1200, 200, 800)");
    }
    // Runs one move in its own transaction and returns the figures the service reports. If the
    // service throws, commit() is skipped and the transaction ends uncommitted; an empty result is
    // still committed.
    std::optional<BankBalances> move(BankMove m, const char* type, const char* amount, const char* account = "5555-5")
    {
        db::Transaction t(shop.database());
        auto after = finance::MoveBankBalance(shop.database(), {"001", "1234", account}, m, type, money(amount));
        t.commit();
        return after;
    }
    // Reads the row back from the database, independently of what a move returned. The dereference
    // relies on the account inserted by the constructor.
    BankBalances stored() const { return *finance::ReadBankBalances(shop.database(), {"001", "1234", "5555-5"}); }

    testsupport::RegisterTestDatabase shop;
};

TEST_F(BankBalance, EachMoveOfACreditAndOfADebit)
{
    // Must match both the constructor's insert and the reset at the end of the loop.
    const BankBalances start{money("1000"), money("1200"), money("200"), money("800")};
    // Each row is the result of moving 100 from the start figures. Posting a debit takes book from
    // 1000 to 900 and raises debits from 200 to 300; unposting it gives 1100 and 100. Reconciling
    // touches only the last figure, 800 to 900 for a credit or 700 for a debit.
    const struct {
        BankMove move;
        const char* type;
        BankBalances after;
    } cases[] = {
        {BankMove::Post, "C", {money("1100"), money("1300"), money("200"), money("800")}},
        {BankMove::Post, "D", {money("900"), money("1200"), money("300"), money("800")}},
        {BankMove::Unpost, "C", {money("900"), money("1100"), money("200"), money("800")}},
        {BankMove::Unpost, "D", {money("1100"), money("1200"), money("100"), money("800")}},
        {BankMove::Reconcile, "C", {money("1000"), money("1200"), money("200"), money("900")}},
        {BankMove::Reconcile, "D", {money("1000"), money("1200"), money("200"), money("700")}},
        {BankMove::Unreconcile, "C", {money("1000"), money("1200"), money("200"), money("700")}},
        {BankMove::Unreconcile, "D", {money("1000"), money("1200"), money("200"), money("900")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " move " + std::to_string(static_cast<int>(c.move)));
        // The returned figures and the stored row are checked separately, so a move that reports
        // one thing and writes another fails.
        EXPECT_EQ(move(c.move, c.type, "100"), c.after);
        EXPECT_EQ(stored(), c.after);
        // Puts the start figures back so that each case stands alone; without it the moves would
        // add up from row to row.
        shop.exec("UPDATE ContaCorrente SET saldoatual = 1000, TotalCredito = 1200, TotalDebito = 200, "
                  "saldocatual = 800");
        EXPECT_EQ(stored(), start);
    }
}

TEST_F(BankBalance, MovesAndTheirReversesLeaveEveryFigureAsBefore)
{
    const BankBalances start = stored();
    for (const char* type : {"C", "D"}) {
        move(BankMove::Post, type, "123,45");
        move(BankMove::Reconcile, type, "123,45");
        move(BankMove::Unreconcile, type, "123,45");
        move(BankMove::Unpost, type, "123,45");
        EXPECT_EQ(stored(), start) << type;
    }
    // The book balance is always the credits less the debits moved on it.
    move(BankMove::Post, "C", "0,10");
    // Book goes 1000 + 0,10 - 1.050,33 = -50,23, so a debit larger than the balance is accepted
    // and leaves it negative.
    move(BankMove::Post, "D", "1.050,33");
    const BankBalances b = stored();
    EXPECT_EQ(b.book - start.book, (b.credits - start.credits) - (b.debits - start.debits));
    EXPECT_EQ(b.book, money("-50,23"));
}

TEST_F(BankBalance, RefusedOutsideATransactionAndForOtherTypes)
{
    const BankBalances start = stored();
    // Calls the service directly because the move() helper would open a transaction.
    EXPECT_THROW(finance::MoveBankBalance(shop.database(), {"001", "1234", "5555-5"}, BankMove::Post, "C", money("1")),
                 std::logic_error);
    EXPECT_THROW(move(BankMove::Post, "X", "1"), std::invalid_argument);
    EXPECT_THROW(move(BankMove::Post, "", "1"), std::invalid_argument);
    EXPECT_EQ(stored(), start);
}

TEST_F(BankBalance, AnAccountNotRegisteredMovesNothing)
{
    const BankBalances start = stored();
    // Only the account number differs from the registered one, so bank and branch alone must not
    // be enough to match a row.
    EXPECT_FALSE(move(BankMove::Post, "C", "100", "9999").has_value());
    EXPECT_FALSE(finance::ReadBankBalances(shop.database(), {"001", "1234", "9999"}).has_value());
    EXPECT_EQ(stored(), start);
}

TEST_F(BankBalance, AMoveRolledBackWithItsTransactionLeavesNoTrace)
{
    const BankBalances start = stored();
    {
        // No commit here: the transaction is destroyed at the closing brace, which undoes the
        // debit. The figures must be read after that brace, not inside the block.
        db::Transaction t(shop.database());
        finance::MoveBankBalance(shop.database(), {"001", "1234", "5555-5"}, BankMove::Post, "D", money("10"));
    }
    EXPECT_EQ(stored(), start);
}

}  // namespace
