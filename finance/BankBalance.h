#pragma once
// The four running figures of a bank account (ContaCorrente): the book
// balance `saldoatual` with the totals `TotalCredito` and `TotalDebito` of the
// entries posted, and the reconciled balance `saldocatual`, what the bank has
// confirmed. Apart from the opening figures the account register writes, they
// move only through MoveBankBalance, so every screen that posts on an account
// (bank entries, payable payments and their reversal, issued cheques) moves
// them by the same rule:
//
//   move          type "C"                         type "D"
//   Post          book + amount, credits + amount  book - amount, debits + amount
//   Unpost        book - amount, credits - amount  book + amount, debits - amount
//   Reconcile     reconciled + amount              reconciled - amount
//   Unreconcile   reconciled - amount              reconciled + amount
//
// The row is read and written inside the caller's transaction, so the figures
// cannot be overwritten by another workstation between the two, and the
// balance moves together with the entry that caused it or not at all.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Currency.h"

namespace db {
class Database;
}

namespace finance {

// An account as ContaCorrente3 knows it: bank code, branch and account number.
struct BankAccountKey {
    std::string bank;
    std::string branch;
    std::string account;
};

inline constexpr const char* AccountNotRegisteredText = "Atenção!!! A conta corrente selecionada não está cadastrada.";

struct BankBalances {
    rt::Currency book;         // saldoatual
    rt::Currency credits;      // TotalCredito
    rt::Currency debits;       // TotalDebito
    rt::Currency reconciled;   // saldocatual
    bool operator==(const BankBalances&) const = default;
};

enum class BankMove { Post, Unpost, Reconcile, Unreconcile };

// The account's figures (an empty field reads 0), or nothing when the account
// is not registered.
std::optional<BankBalances> ReadBankBalances(const db::Database& database, const BankAccountKey& account);

// Moves the account's figures by `amount` as the table above says for the
// history type `type` ("C" or "D"; anything else throws std::invalid_argument)
// and returns them as stored, each kept to two decimals. An account that is
// not registered changes nothing and gives nothing. Outside a transaction it
// refuses with std::logic_error; a database failure raises db::Error, and the
// caller's rollback undoes the move with everything else.
std::optional<BankBalances> MoveBankBalance(const db::Database& database, const BankAccountKey& account, BankMove move,
                                            std::string_view type, rt::Currency amount);

}  // namespace finance
