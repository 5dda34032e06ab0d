#pragma once
// The statement a report's rows come from: its tables and links become one
// SELECT with joins, and the part of the record selection that SQL can judge
// exactly as the formula language does becomes its WHERE, with every value
// bound. The rest of the selection (the residual) stays with the engine,
// which judges it on the rows that come back. Group and sort fields whose
// order SQL gives exactly as the engine would go into ORDER BY.
//
// Each conjunct of the selection ("a and b and ...", own and caller's) goes
// to SQL or to the residual on its own; an "or" or "not" goes to SQL only
// when every part of it does. Rows come in the order the engine's in-memory
// join makes (the first table's stored order, then each joined table's), so
// ties in the sort stay where they would be.
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "platform/report/DataSource.h"
#include "platform/report/Definition.h"
#include "platform/report/Formula.h"

namespace report {

struct PlanRequest {
    const Definition* definition = nullptr;
    std::vector<TableShape> tables;               // per table of the definition
    std::vector<std::vector<std::string>> used;   // per table: the fields the report reads
    // Per table: the fields needed to select, sort, group and total the
    // records, read with them; the rest of `used` is read row by row as the
    // pages are laid out. Empty: every used field is read with the records.
    std::vector<std::vector<std::string>> keys;
    std::vector<const Expr*> selection;           // the roots of the own and caller's selection
    std::vector<std::pair<const Expr*, bool>> order;   // group then sort keys, with descending
    // A formula's root by name (nullptr for none or an empty formula) and a
    // parameter's value by name (nothing for an unknown one).
    // A subreport's link fields ("Table.Field"): the statement selects the
    // records of one value of each, bound for each record of the main report.
    std::vector<std::string> links;
    std::function<const Expr*(const std::string&)> formula;
    std::function<std::optional<FormulaValue>(const std::string&)> parameter;
    rt::Date today;
};

struct SqlPlan {
    SqlQuery query;
    // Each result row holds, table after table (but for the tables found
    // later), the table's rowid (Null for a table a record has no row of) and
    // then these columns.
    std::vector<std::vector<std::string>> columns;
    // What each table gives later, one row at a time.
    struct Later {
        // The table is not in the statement: a left or one-row join that
        // finds at most one row by a unique index and that nothing selects,
        // sorts or totals by. `find` gives its rowid and `columns` for the
        // rowids of the `from` tables (?1, ?2...), or nothing when no row joins.
        bool found = false;
        std::vector<std::size_t> from;
        SqlQuery find;
        // The used fields the statement does not read; `byRowid` reads them
        // for one row, its rowid bound to ?1.
        std::vector<std::string> columns;
        SqlQuery byRowid;
        // The same for up to Batch rows in one statement, as the pages ahead
        // are about to print them: `byRowids` binds their rowids to ?1..
        // (Null where there are fewer) and gives each row's rowid and then
        // `columns`; `findMany`, for a table found from one table only,
        // binds that table's rowids and gives each one with the rowid and
        // `columns` of the row it finds.
        static constexpr std::size_t Batch = 64;
        SqlQuery byRowids;
        SqlQuery findMany;
    };
    std::vector<Later> later;
    // The conjuncts left to the engine, in order, with the selection (its
    // index in the request) each belongs to.
    std::vector<std::pair<std::size_t, const Expr*>> residual;
    bool ordered = false;                // rows already come in the engine's order
    // Where each link's value goes among the query's values, and what kind
    // of value its field compares with; empty when the links are not in SQL
    // (the engine then reads every record once and matches them itself).
    enum class LinkKind { Text, Whole };
    std::vector<std::size_t> linkParams;
    std::vector<LinkKind> linkKinds;

    // Nothing when the links cannot be joined in SQL as the engine joins them
    // (keys of different kinds, a link that does not reach an earlier table,
    // unknown names); the engine then reads the tables whole.
    static std::optional<SqlPlan> build(const PlanRequest& request);
};

} // namespace report
