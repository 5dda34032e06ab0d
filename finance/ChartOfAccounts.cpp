/*
 * Keeps a tree of accounts in table PlanoConta, where Pai is the link that is entered and level
 * and ledger code are worked out from it. StoreAccount and DeleteAccount open a transaction, check
 * the chart as it stands there, change rows and then run the derivations, which read the stored
 * links back from the table. Levels come before ledger codes, because the width of a code segment
 * depends on them. The recursive walks carry a set of codes already met, so a loop in the links
 * ends them.
 */
#include "finance/ChartOfAccounts.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/CodeSeries.h"
#include "core/Conversions.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace finance {

namespace {

using core::ValueText;

// Reads the result to its end and returns the codes as a list, so a walk can recurse and write to
// PlanoConta with no recordset open on it. `sql` must return a column Codigo.
std::vector<std::string> column(const db::Database& db, const std::string& sql, const std::string& code)
{
    std::vector<std::string> out;
    db::Recordset rs = db.openQuery(sql, {rt::Value(code)});
    for (; !rs.eof(); rs.moveNext())
        out.push_back(ValueText(rs.field("Codigo")));
    return out;
}

}  // namespace

ChartOfAccounts::ChartOfAccounts(db::Database database) : db_(std::move(database))
{
}

std::string ChartOfAccounts::text(const std::string& sql, const std::string& code) const
{
    return ValueText(db_.scalar(sql, {rt::Value(code)}));
}

long long ChartOfAccounts::NextAccountCode() const
{
    return static_cast<long long>(rt::Val(core::NextCode(db_, Series, "PlanoConta", "Codigo", 4)));
}

bool ChartOfAccounts::IsRegistered(const std::string& code) const
{
    return !code.empty() && !db_.scalar("SELECT Codigo FROM PlanoConta WHERE Codigo = ?", {rt::Value(code)}).isNull();
}

long long ChartOfAccounts::AccountDepth(const std::string& code) const
{
    // The empty code stands above the top-level accounts: StoreAccount adds one to its depth and
    // gets level 1 for an account with no parent.
    if (code.empty())
        return 0;
    long long depth = 1;
    std::set<std::string> seen{code};
    std::string current = code;
    for (;;) {
        // One query for each step up. With 0003 under 0002 under 0001, depth goes from 1 to 2 at
        // 0002 and to 3 at 0001, whose parent is empty or null. A parent already in `seen` ends
        // the climb too, with the depth reached so far.
        const rt::Value parent = db_.scalar("SELECT Pai FROM PlanoConta WHERE Codigo = ?", {rt::Value(current)});
        const std::string up = ValueText(parent);
        if (parent.isNull() || up.empty() || !seen.insert(up).second)
            return depth;
        current = up;
        ++depth;
    }
}

bool ChartOfAccounts::HasChildAccounts(const std::string& code) const
{
    // COALESCE treats a null Pai as '', so an empty code asks about the top-level accounts.
    const rt::Value total = db_.scalar("SELECT Count(*) AS Total FROM PlanoConta WHERE COALESCE(Pai, '') = ?", {rt::Value(code)});
    return !total.isNull() && rt::Val(total.toText()) > 0;
}

bool ChartOfAccounts::IsOwnDescendant(const std::string& code, const std::string& parent) const
{
    std::set<std::string> seen;
    // Climbs from the proposed parent instead of searching down from the account. The first pass
    // compares the parent itself, which catches an account placed directly under itself; an empty
    // parent gives false.
    for (std::string up = parent; !up.empty() && seen.insert(up).second;
         up = text("SELECT Pai FROM PlanoConta WHERE Codigo = ?", up)) {
        if (up == code)
            return true;
    }
    return false;
}

namespace {

// The columns the screen writes, as the entry gives them.
std::vector<std::pair<std::string, rt::Value>> EntryColumns(const AccountEntry& account)
{
    // Shown and StoreAccount both take their texts from here, so a value left alone on the screen
    // compares equal later. A column added here belongs in the SELECT of Shown as well.
    return {{"Descricao", rt::Value(account.description)},
            {"Pai", rt::Value(account.parent)},
            {"Tipo", rt::Value(std::string(account.credit ? "C" : "D"))}};
}

}  // namespace

core::ShownState ChartOfAccounts::Shown(const AccountEntry& onScreen) const
{
    core::ShownState shown;
    shown.read(db_, "SELECT Descricao, Pai, Tipo FROM PlanoConta WHERE Codigo = ?", {rt::Value(onScreen.code)});
    for (const auto& [column, value] : EntryColumns(onScreen))
        shown.keepText(column, value.toText());
    return shown;
}

void ChartOfAccounts::StoreAccount(const AccountEntry& account, bool asNew, const std::string& earlierParent,
                                   const core::ShownState* shown) const
{
    db::Transaction transaction(db_);
    db::Recordset table = db_.openTable("PlanoConta");
    table.setIndex("PlanoConta1");
    table.seek("=", {rt::Value(account.code)});
    const bool adding = asNew || table.noMatch();
    // The account shown is the clerk's to alter only while it is stored.
    if (!asNew && adding && shown && !shown->empty())
        throw DeletedElsewhere("the account was deleted at another workstation");
    // An alteration of the account the screen showed writes what the clerk
    // changed since; a new account everything.
    std::vector<std::pair<std::string, rt::Value>> changes = EntryColumns(account);
    if (!adding && shown && !shown->empty()) {
        // Columns the clerk left alone are dropped first, so the comparison with the stored row
        // covers just those about to be written. If only the description was altered, a type
        // changed elsewhere is neither a conflict nor overwritten.
        std::erase_if(changes, [shown](const auto& c) { return !shown->textChanged(c.first, c.second.toText()); });
        if (shown->compareWritten(db_, changes) != core::ShownState::Now::Same)
            throw ChangedElsewhere("the account was changed at another workstation");
        if (changes.empty())
            return;   // nothing of it changed: the stored row stays as it is
    }
    const bool parentWritten =
        std::any_of(changes.begin(), changes.end(), [](const auto& c) { return c.first == "Pai"; });
    // The parent as it stands inside the write: another workstation may have
    // deleted it, or moved it under this account, since the screen showed it.
    if (parentWritten && !account.parent.empty() && !IsRegistered(account.parent))
        throw MissingParent("the parent account is not registered");
    // Tested before the write: with 0001 above 0002, putting 0001 under 0002 is found by climbing
    // from 0002 to 0001. Once stored, the two would form a loop no longer reached from the top
    // level.
    if (parentWritten && !account.parent.empty() && IsOwnDescendant(account.code, account.parent))
        throw std::invalid_argument("an account cannot be placed under itself");
    if (adding)
        table.addNew();
    else
        table.edit();
    if (adding)
        table.set("Codigo", rt::Value(account.code));
    for (const auto& [column, value] : changes)
        table.set(column, value);
    // The depth is climbed from the parent, not taken from its stored Nivel. A parent at depth 2
    // gives 3.
    if (parentWritten)
        table.set("Nivel", rt::Value(static_cast<long long>(AccountDepth(account.parent) + 1)));
    table.update();
    if (adding)
        core::MarkCodeIssued(db_, Series, account.code);
    // Levels and ledger codes follow the parent; a description or a type
    // changed alone leaves the tree as it is.
    if (parentWritten) {
        // Runs after update(), since the walks read Pai back from the table. Levels go first:
        // RecomputeLedgerCodes picks the segment width by the Nivel of the group.
        SetDescendantLevels(account.code);
        RecomputeLedgerCodes(account.parent);
        // A move leaves a gap in the old group, which renumbering closes. With the parent
        // unchanged, that group has just been done.
        if (account.parent != earlierParent)
            RecomputeLedgerCodes(earlierParent);
    }
    transaction.commit();
}

void ChartOfAccounts::DeleteAccount(const std::string& code, bool withChildren, const core::ShownState* shown) const
{
    db::Transaction transaction(db_);
    if (shown && !shown->empty()) {
        const core::ShownState::Now now = shown->compare(db_);
        if (now == core::ShownState::Now::Gone)
            throw DeletedElsewhere("the account was deleted at another workstation");
        if (now != core::ShownState::Now::Same)
            throw ChangedElsewhere("the account was changed at another workstation");
    }
    // The highest code stays issued: payables, issued cheques and bank
    // entries keep the codes of deleted accounts.
    const rt::Value highest = db_.scalar("SELECT MAX(CAST(Codigo AS INTEGER)) FROM PlanoConta");
    // Read and marked before the DELETE, while the account may still be the highest. The CAST
    // compares codes as numbers, not as text. An empty table gives null and nothing to mark.
    if (!highest.isNull())
        core::MarkCodeIssued(db_, Series, highest.toInt());
    // The group to renumber must be known after the row is gone, so the parent is read now.
    const std::string parent = text("SELECT Pai FROM PlanoConta WHERE Codigo = ?", code);
    const bool hasChildren = HasChildAccounts(code);
    // Children given to it elsewhere after the clerk was told it had none:
    // the deletion is no longer the one asked for, and nothing is written.
    if (hasChildren && !withChildren)
        throw ChangedElsewhere("the account was given children at another workstation");
    if (hasChildren)
        DeleteChildAccounts(code);
    db_.execute("DELETE FROM PlanoConta WHERE Codigo = ?", {rt::Value(code)});
    RecomputeLedgerCodes(parent);
    transaction.commit();
}

void ChartOfAccounts::SetDescendantLevels(const std::string& code) const
{
    std::set<std::string> seen{code};
    // Depth first; each level is the parent's depth plus one, whatever was stored.
    struct Walk {
        const ChartOfAccounts& chart;
        std::set<std::string>& seen;
        void operator()(const std::string& parent, long long level) const
        {
            for (const std::string& child : column(chart.db_, "SELECT Codigo FROM PlanoConta WHERE COALESCE(Pai, '') = ?", parent)) {
                if (!seen.insert(child).second)
                    continue;
                (*this)(child, level + 1);
                chart.db_.execute("UPDATE PlanoConta SET Nivel = ? WHERE Codigo = ?",
                                  {rt::Value(level), rt::Value(child)});
            }
        }
    };
    // The walk is given the level of the children, not of `code`: with the account at depth 2 they
    // get 3 and their own children 4.
    Walk{*this, seen}(code, AccountDepth(code) + 1);
}

long long ChartOfAccounts::LargestGroup(long long level) const
{
    // The inner query counts each group of siblings at the level and the outer takes the largest.
    // Groups of 2, 12 and 5 give 12; a level with no accounts gives null, returned as 0.
    const rt::Value most = db_.scalar(
        "SELECT MAX(Filhos) AS MaxFilhos FROM (SELECT COUNT(*) AS Filhos FROM PlanoConta WHERE Nivel = ? "
        "GROUP BY COALESCE(Pai, ''), Nivel)",
        {rt::Value(level)});
    return most.isNull() ? 0 : static_cast<long long>(rt::Val(most.toText()));
}

void ChartOfAccounts::RecomputeLedgerCodes(const std::string& parent) const
{
    std::set<std::string> seen;
    struct Walk {
        const ChartOfAccounts& chart;
        std::set<std::string>& seen;
        void operator()(const std::string& parent) const
        {
            // A parent that is not stored has no ledger code to build on. The empty parent is let
            // through, as it stands for the top level.
            if (!parent.empty() && !chart.IsRegistered(parent))
                return;
            std::vector<std::string> group;
            long long level = 0;
            {
                // The enclosing block ends the recordset before the UPDATEs below. Nivel is taken
                // from the first row, as siblings share a level.
                db::Recordset rs = chart.db_.openQuery(
                    "SELECT Codigo, Nivel FROM PlanoConta WHERE COALESCE(Pai, '') = ? ORDER BY Nivel, Pai, Codigo",
                    {rt::Value(parent)});
                if (rs.eof())
                    return;
                level = static_cast<long long>(rt::Val(ValueText(rs.field("Nivel"))));
                for (; !rs.eof(); rs.moveNext())
                    group.push_back(ValueText(rs.field("Codigo")));
            }
            const long long largest = chart.LargestGroup(level);
            // The width is the digit count of the largest group at this level across the whole
            // chart: 9 gives 1 and 12 gives 2, so the fifth account is 05 in the smaller groups
            // too.
            const std::size_t width = largest > 0 ? std::to_string(largest).size() : 1;
            const std::string prefix =
                parent.empty() ? std::string() : chart.text("SELECT Contabil FROM PlanoConta WHERE Codigo = ?", parent);
            long long number = 0;
            for (const std::string& code : group) {
                std::string segment = std::to_string(++number);
                if (segment.size() < width)
                    segment.insert(0, width - segment.size(), '0');
                // Under a parent with code 2, the fifth account at width 2 gets 2.05. A parent
                // whose own code is empty leaves its children's empty too, instead of starting
                // them with a dot.
                std::string ledger;
                if (parent.empty())
                    ledger = segment;
                else if (!prefix.empty())
                    ledger = prefix + "." + segment;
                chart.db_.execute("UPDATE PlanoConta SET Contabil = ? WHERE Codigo = ?",
                                  {rt::Value(ledger), rt::Value(code)});
            }
            // Goes down after the group is written, because each call reads its parent's new
            // Contabil as the prefix.
            for (const std::string& code : group)
                if (seen.insert(code).second)
                    (*this)(code);
        }
    };
    Walk{*this, seen}(parent);
}

void ChartOfAccounts::DeleteChildAccounts(const std::string& code) const
{
    std::set<std::string> seen{code};
    struct Walk {
        const ChartOfAccounts& chart;
        std::set<std::string>& seen;
        void operator()(const std::string& code) const
        {
            // Goes to the bottom first, so the children of an account are deleted once the
            // accounts below them are gone. The starting account itself is left to the caller.
            for (const std::string& child : column(chart.db_, "SELECT Codigo FROM PlanoConta WHERE COALESCE(Pai, '') = ?", code))
                if (seen.insert(child).second)
                    (*this)(child);
            chart.db_.execute("DELETE FROM PlanoConta WHERE COALESCE(Pai, '') = ?", {rt::Value(code)});
        }
    };
    Walk{*this, seen}(code);
}

}  // namespace finance
