/*
 * Opens a database file on its own SQLite connection and answers questions about the tables,
 * columns, indexes and rows in it. Every query goes through rows, which prepares the statement,
 * binds the arguments as text and hands the result back as strings. The public lookups turn those
 * strings into a flag, a list, an optional index or a number. The connection is opened in the
 * constructor and held until the object is destroyed.
 */
#include "SchemaInspector.h"

#include <sqlite3.h>
#include <stdexcept>

SchemaInspector::SchemaInspector(const std::filesystem::path& file)
{
    // Read-only and without the create flag, so a missing file is an error here and not a new
    // empty database.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + file.string());
}

SchemaInspector::~SchemaInspector()
{
    sqlite3_close(db_);
}

std::vector<std::vector<std::string>> SchemaInspector::rows(const std::string& sql,
                                                            const std::vector<std::string>& args) const
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    // SQLite numbers parameters from 1, so args[0] fills the first question mark.
    for (std::size_t i = 0; i < args.size(); ++i)
        sqlite3_bind_text(st, static_cast<int>(i + 1), args[i].c_str(), -1, SQLITE_TRANSIENT);
    std::vector<std::vector<std::string>> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* text = sqlite3_column_text(st, c);
            // A NULL column comes back as a null pointer and is kept as an empty string, so
            // callers cannot tell the two apart.
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        out.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return out;
}

bool SchemaInspector::hasTable(const std::string& name) const
{
    return !rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {name}).empty();
}

std::vector<std::string> SchemaInspector::columns(const std::string& table) const
{
    std::vector<std::string> out;
    for (const auto& row : rows("SELECT name FROM pragma_table_info(?) ORDER BY cid", {table}))
        out.push_back(row[0]);
    return out;
}

std::optional<SchemaInspector::Index> SchemaInspector::index(const std::string& name) const
{
    const auto found = rows("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?", {name});
    if (found.empty())
        return std::nullopt;
    Index ix;
    ix.table = found[0][0];
    for (const auto& row : rows("SELECT name FROM pragma_index_info(?) ORDER BY seqno", {name}))
        ix.columns.push_back(row[0]);
    // The uniqueness and partial flags are listed per table, so the table found above is needed
    // first. The word unique is quoted because it is an SQL keyword.
    for (const auto& row : rows("SELECT \"unique\", partial FROM pragma_index_list(?) WHERE name = ?", {ix.table, name})) {
        ix.unique = row[0] == "1";
        ix.partial = row[1] == "1";
    }
    return ix;
}

long long SchemaInspector::count(const std::string& sql) const
{
    const auto r = rows(sql, {});
    return r.empty() ? 0 : std::stoll(r[0][0]);
}
