#pragma once
// The chart of accounts (table PlanoConta): a tree of accounts linked by Pai,
// each with a level (Nivel, its depth) and a dotted ledger code (Contabil)
// derived from its place among its siblings, such as "2.05.1". Nobody types
// either: every save, move and deletion derives them again, so that an
// account's ledger code always begins with its parent's code and "." and a
// selection by ledger-code prefix finds exactly an account's subtree.
//
// Within a group of siblings the accounts are numbered 1, 2, 3... in code
// order; a segment has as many digits as the largest group at that level had
// when the group was derived (a tenth child makes its siblings 01...10).
//
// Codes reach SQL only as bound parameters. A tree whose parent links make a
// loop is never written: StoreAccount refuses such a parent, and the walks up
// the tree stop at a code they have already seen.
#include <stdexcept>
#include <string>

#include "core/ShownState.h"
#include "platform/db/Database.h"

namespace finance {

// An account as the register screen gives it.
struct AccountEntry {
    std::string code;         // "0001"
    std::string description;
    std::string parent;       // "" for a top-level account
    bool credit = true;       // Tipo "C", otherwise "D"
};

class ChartOfAccounts {
public:
    explicit ChartOfAccounts(db::Database database);

    // The code series of the accounts: the next code is one above the
    // highest code ever issued (a deleted account's code is never given to
    // another), 1 for an empty chart; past 9999 no code is left.
    static constexpr const char* Series = "PlanoConta";
    static constexpr long long LastCode = 9999;
    long long NextAccountCode() const;
    // 0 for an empty code; the level of a stored account; 1 for a code that
    // is not stored.
    long long AccountDepth(const std::string& code) const;
    bool IsRegistered(const std::string& code) const;
    bool HasChildAccounts(const std::string& code) const;
    // True when `parent` is `code` itself or one of its descendants.
    bool IsOwnDescendant(const std::string& code, const std::string& parent) const;

    // Writes the account and brings levels and ledger codes up to date (a new
    // account's code marked issued in its series), in one transaction: a
    // failure leaves the chart as it was, so trying again never stores an
    // account twice. `asNew` adds a row (a stored code then fails with the
    // duplicate-key error 3022); otherwise the stored row is rewritten, or
    // added when the code is not stored. `earlierParent` is the parent the
    // account had when it was shown: the group it left is renumbered too.
    // Throws db::Error; std::invalid_argument for a parent that is the
    // account itself or below it; MissingParent for a parent that is not
    // stored (deleted meanwhile), whose account would get no ledger code.
    // Both are decided inside the transaction, which is rolled back.
    //
    // Given what the screen showed of the stored account (Shown), the
    // rewrite writes only the description, parent and type the clerk
    // changed since: the others keep what is stored now, another
    // workstation's changes included, and the level and ledger codes follow
    // the parent only when the parent is written. One of them changed by
    // another workstation too since the display throws ChangedElsewhere,
    // nothing written; nothing changed writes nothing. The account shown,
    // deleted by another workstation since, throws DeletedElsewhere.
    class MissingParent : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class ChangedElsewhere : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // The account shown was deleted by another workstation since: neither
    // stored again by an alteration nor deleted twice.
    class DeletedElsewhere : public ChangedElsewhere {
    public:
        using ChangedElsewhere::ChangedElsewhere;
    };
    void StoreAccount(const AccountEntry& account, bool asNew, const std::string& earlierParent,
                      const core::ShownState* shown = nullptr) const;
    // The stored account of `onScreen.code` as the screen shows it now,
    // with the screen's own entry: what StoreAccount compares an alteration
    // with.
    core::ShownState Shown(const AccountEntry& onScreen) const;

    // Deletes the account, with every account below it when `withChildren`
    // (an account with children is otherwise kept), and renumbers the group
    // of its parent, in one transaction. Given what the screen showed of it
    // (Shown), an account changed or deleted by another workstation since
    // throws ChangedElsewhere (DeletedElsewhere), nothing written.
    void DeleteAccount(const std::string& code, bool withChildren, const core::ShownState* shown = nullptr) const;

    // The derivations, each on its own (StoreAccount and DeleteAccount run
    // them inside their transaction).
    void SetDescendantLevels(const std::string& code) const;
    void RecomputeLedgerCodes(const std::string& parent) const;
    void DeleteChildAccounts(const std::string& code) const;
    // The size of the largest group of siblings at a level.
    long long LargestGroup(long long level) const;

private:
    std::string text(const std::string& sql, const std::string& code) const;
    db::Database db_;
};

}  // namespace finance
