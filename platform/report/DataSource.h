#pragma once
// Where the engine gets the rows of a report's tables: the shop's database
// through platform/db, or the snapshot a saved instance carries.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "platform/db/Schema.h"
#include "platform/report/Definition.h"
#include "platform/runtime/Value.h"

namespace report {

struct TableData {
    std::vector<std::string> columns;
    std::vector<std::vector<rt::Value>> rows;
    // The stored row behind each row when the rows came from a statement (so
    // that a row met again through a join is kept once); empty otherwise.
    std::vector<std::int64_t> rowids{};
    // Letter case ignored; -1 when absent.
    int column(const std::string& name) const;
};

// A table's columns as the database declares them.
struct ColumnInfo {
    std::string name;
    std::optional<db::FieldType> type;
};
struct TableShape {
    std::string stored;   // the table's own name, as the database spells it
    std::vector<ColumnInfo> columns;
    // The columns of each unique index: a row is found by them alone.
    std::vector<std::vector<std::string>> unique;
};

// One SELECT with its bound values; `types` says how each result column is read.
struct SqlQuery {
    std::string sql;
    std::vector<rt::Value> params;
    std::vector<std::optional<db::FieldType>> types;
};

class DataSource {
public:
    virtual ~DataSource() = default;
    // All rows of `table` from `databaseFile` (an absolute path), logged on
    // with `logon` when the database asks for it. Throws report::Error:
    // 20532 when the database cannot be opened or read, 20533 for a table
    // it does not have.
    virtual TableData read(const TableRef& table, const std::string& databaseFile, const Logon& logon) = 0;

    // The columns of `table`, for a source that can run one statement over
    // the tables of a file; nothing from one that only hands out whole tables
    // (a saved instance), and then the engine reads and joins them itself.
    // Same errors as read.
    virtual std::optional<TableShape> shape(const TableRef& table, const std::string& databaseFile, const Logon& logon);
    // Runs `query` on `databaseFile`, handing each row to `row` as it is
    // stepped. Throws report::Error 20532 when the database fails.
    virtual void stream(const std::string& databaseFile, const SqlQuery& query,
                        const std::function<void(std::vector<rt::Value>&)>& row);
    // A short statement run again and again while the pages are laid out
    // (one row's fields, by its rowid); stream() unless the source keeps
    // such statements ready.
    virtual void fetch(const std::string& databaseFile, const SqlQuery& query,
                       const std::function<void(std::vector<rt::Value>&)>& row);
    // While held, the fetches share one read of the file (its lock taken
    // once, not per fetch). The engine holds it for a few pages at a time:
    // other workstations' saves wait for it only that long.
    virtual void holdReads(bool hold);
};

} // namespace report
