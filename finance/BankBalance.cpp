/*
 * Reads and moves the four figures of one ContaCorrente row. A move reads the row through
 * ReadBankBalances, changes the figures in memory, rounds those that changed and writes all four
 * back under the same key. The caller must hold the transaction that covers both the read and the
 * write.
 */
#include "finance/BankBalance.h"

#include <stdexcept>
#include <utility>

#include "core/Conversions.h"
#include "platform/db/Database.h"

namespace finance {

std::optional<BankBalances> ReadBankBalances(const db::Database& database, const BankAccountKey& account)
{
    db::Recordset row = database.openQuery(
        "SELECT saldoatual, TotalCredito, TotalDebito, saldocatual FROM ContaCorrente "
        "WHERE codigo = ? AND agencia = ? AND conta = ?",
        {account.bank, account.branch, account.account});
    if (row.eof())
        return std::nullopt;
    return BankBalances{core::CurrencyOrZero(row.field("saldoatual")), core::CurrencyOrZero(row.field("TotalCredito")),
                        core::CurrencyOrZero(row.field("TotalDebito")), core::CurrencyOrZero(row.field("saldocatual"))};
}

std::optional<BankBalances> MoveBankBalance(const db::Database& database, const BankAccountKey& account, BankMove move,
                                            std::string_view type, rt::Currency amount)
{
    // Checked first because the steps below test only for "C" and would take any other type as a
    // debit.
    if (type != "C" && type != "D")
        throw std::invalid_argument("a bank balance moves only by a credit or a debit");
    database.requireTransaction("a bank balance's move");

    std::optional<BankBalances> figures = ReadBankBalances(database, account);
    if (!figures)
        return std::nullopt;
    const BankBalances before = *figures;
    // A reference into `figures`, so the values changed here are the ones written and returned.
    BankBalances& b = *figures;
    // A debit moves the balances the other way; its total still grows by it.
    const rt::Currency signedAmount = type == "C" ? amount : -amount;
    switch (move) {
    case BankMove::Post:
        // Post of a "D" of 30 on a book of 100: 100 + (-30) = 70, and the debits grow by 30.
        // Unpost takes both steps back: 70 - (-30) = 100, and the debits shrink by 30.
        b.book += signedAmount;
        (type == "C" ? b.credits : b.debits) += amount;
        break;
    case BankMove::Unpost:
        b.book -= signedAmount;
        (type == "C" ? b.credits : b.debits) -= amount;
        break;
    case BankMove::Reconcile:
        b.reconciled += signedAmount;
        break;
    case BankMove::Unreconcile:
        b.reconciled -= signedAmount;
        break;
    }
    // A figure that moved is kept to the cents, as the screens show it.
    const std::pair<rt::Currency*, rt::Currency> figuresBefore[] = {
        {&b.book, before.book}, {&b.credits, before.credits}, {&b.debits, before.debits},
        {&b.reconciled, before.reconciled}};
    // A figure that did not move keeps its stored decimals: a Post never rounds the reconciled
    // balance, and an amount of zero rounds nothing. The pointers lead into `figures`, so the
    // rounding reaches both the UPDATE and the result.
    for (auto [now, was] : figuresBefore)
        if (*now != was)
            *now = now->rounded(2);
    database.execute(
        "UPDATE ContaCorrente SET saldoatual = ?, TotalCredito = ?, TotalDebito = ?, saldocatual = ? "
        "WHERE codigo = ? AND agencia = ? AND conta = ?",
        {b.book, b.credits, b.debits, b.reconciled, account.bank, account.branch, account.account});
    return figures;
}

}  // namespace finance
