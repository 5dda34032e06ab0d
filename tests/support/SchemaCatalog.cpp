/*
 * Reads table, column and index names from SQLite's catalogue over a read-only connection that
 * lasts as long as the object. Each query goes through one helper that prepares, binds, steps and
 * finalizes it, while the caller's lambda collects the rows. Nothing is cached between calls.
 */
#include "support/SchemaCatalog.h"

#include <sqlite3.h>

#include <stdexcept>

namespace testsupport {
namespace {

// Runs a catalogue statement with one bound text and hands each row to `row`.
template <typename Row>
void eachRow(sqlite3* db, const std::string& sql, const std::string& arg, Row row)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("catalogue query failed: ") + sqlite3_errmsg(db));
    if (sqlite3_bind_parameter_count(stmt) > 0)
        sqlite3_bind_text(stmt, 1, arg.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        row(stmt);
    sqlite3_finalize(stmt);
}

std::string text(sqlite3_stmt* stmt, int column)
{
    const unsigned char* t = sqlite3_column_text(stmt, column);
    return t ? reinterpret_cast<const char*>(t) : "";
}

} // namespace

SchemaCatalog::SchemaCatalog(const std::string& path)
{
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close. The handle must be
        // closed here, since no destructor runs for an object whose constructor throws.
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path + ": " + why);
    }
}

SchemaCatalog::~SchemaCatalog() { sqlite3_close(db_); }

std::vector<std::string> SchemaCatalog::tables() const
{
    std::vector<std::string> out;
    eachRow(db_, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", "",
            [&](sqlite3_stmt* s) { out.push_back(text(s, 0)); });
    return out;
}

std::vector<std::string> SchemaCatalog::columns(const std::string& table) const
{
    std::vector<std::string> out;
    eachRow(db_, "SELECT name FROM pragma_table_info(?) ORDER BY cid", table,
            [&](sqlite3_stmt* s) { out.push_back(text(s, 0)); });
    return out;
}

std::vector<IndexInfo> SchemaCatalog::indexes(const std::string& table) const
{
    std::vector<IndexInfo> out;
    eachRow(db_, "SELECT name, \"unique\", origin, partial FROM pragma_index_list(?)", table,
            [&](sqlite3_stmt* s) {
                if (text(s, 2) != "c")   // made by a constraint, not by CREATE INDEX
                    return;
                out.push_back({text(s, 0), {}, sqlite3_column_int(s, 1) != 0,
                               sqlite3_column_int(s, 3) != 0});
            });
    // One further query per index kept; the reference makes the columns land in the stored entry.
    for (IndexInfo& index : out)
        eachRow(db_, "SELECT name FROM pragma_index_info(?) ORDER BY seqno", index.name,
                [&](sqlite3_stmt* s) { index.columns.push_back(text(s, 0)); });
    return out;
}

} // namespace testsupport
