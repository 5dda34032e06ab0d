/*
 * Remembers a query with its parameters and the rows it gave, and later runs the same query again
 * to tell whether the stored rows still match. read fills the snapshot; the compare functions end
 * in compareRows, which sets the outdated flag that keeps readWith from vouching for the snapshot
 * until the next read or clear. Box texts are kept apart from the rows, and UpdateColumns writes
 * columns without touching the snapshot.
 */
#include "core/ShownState.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "platform/db/Recordset.h"

namespace core {

namespace {

constexpr std::size_t NotKept = static_cast<std::size_t>(-1);

bool SameName(const std::string& a, const std::string& b)
{
    // Bytes are taken as unsigned because tolower is undefined for negative char values, which
    // accented letters can give.
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
                  return std::tolower(x) == std::tolower(y);
              });
}

const rt::Value& NullValue()
{
    // value returns a reference, so the Null it gives for a missing column or row must outlive the
    // call.
    static const rt::Value null;
    return null;
}

} // namespace

void ShownState::read(const db::Database& db, std::string query, db::Params params, std::vector<std::string> columns)
{
    clear();
    query_ = std::move(query);
    params_ = std::move(params);
    columns_ = std::move(columns);
    // With no columns named, the query is opened once just for its field names; readRows then
    // opens it again for the rows.
    if (columns_.empty()) {
        db::Recordset rs = db.openQuery(query_, params_);
        columns_ = rs.fieldNames();
        rs.close();
    }
    rows_ = readRows(db);
}

void ShownState::clear()
{
    query_.clear();
    params_.clear();
    columns_.clear();
    rows_.clear();
    texts_.clear();
    outdated_ = false;
}

std::vector<ShownState::Row> ShownState::readRows(const db::Database& db) const
{
    std::vector<Row> rows;
    if (query_.empty())
        return rows;
    db::Recordset rs = db.openQuery(query_, params_);
    for (; !rs.eof(); rs.moveNext()) {
        Row row;
        row.reserve(columns_.size());
        // Values go in the order of columns_, so position i means the same column in the kept rows
        // and in a later reading.
        for (const std::string& column : columns_)
            row.push_back(rs.field(column));
        rows.push_back(std::move(row));
    }
    rs.close();
    return rows;
}

std::size_t ShownState::columnIndex(const std::string& column) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (SameName(columns_[i], column))
            return i;
    return NotKept;
}

const rt::Value& ShownState::value(const std::string& column, std::size_t row) const
{
    const std::size_t i = columnIndex(column);
    if (i == NotKept || row >= rows_.size())
        return NullValue();
    return rows_[row][i];
}

ShownState::Now ShownState::compareRows(const std::vector<Row>& now, const std::vector<std::size_t>& which) const
{
    const Now result = [&] {
        if (!rows_.empty() && now.empty())
            return Now::Gone;
        if (now.size() != rows_.size())
            return Now::Changed;
        // The counts are equal by now, so r is valid in both lists. Rows are paired by position,
        // not by key: the same rows coming back in another order can count as Changed.
        for (std::size_t r = 0; r < rows_.size(); ++r)
            for (const std::size_t i : which)
                if (!(rows_[r][i] == now[r][i]))
                    return Now::Changed;
        return Now::Same;
    }();
    // A later Same does not take the flag back; clear does, which read calls first.
    if (result != Now::Same)
        outdated_ = true;
    return result;
}

ShownState::Now ShownState::compare(const db::Database& db) const
{
    std::vector<std::size_t> all(columns_.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    return compareRows(readRows(db), all);
}

ShownState::Now ShownState::compare(const db::Database& db, const std::vector<std::string>& columns) const
{
    std::vector<std::size_t> which;
    // Names that were not kept are skipped; if none is left, the row counts alone decide.
    for (const std::string& column : columns)
        if (const std::size_t i = columnIndex(column); i != NotKept)
            which.push_back(i);
    return compareRows(readRows(db), which);
}

ShownState::Now ShownState::compareWritten(const db::Database& db,
                                           const std::vector<std::pair<std::string, rt::Value>>& changes) const
{
    std::vector<std::string> columns;
    columns.reserve(changes.size());
    for (const auto& change : changes)
        columns.push_back(change.first);
    return compare(db, columns);
}

std::vector<std::string> ShownState::changedColumns(const db::Database& db) const
{
    const std::vector<Row> now = readRows(db);
    // With no row on one side there is nothing to pair. Unlike compare, this function leaves the
    // outdated flag alone.
    if (now.empty() || rows_.empty())
        return columns_;
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (!(rows_[0][i] == now[0][i]))
            changed.push_back(columns_[i]);
    return changed;
}

void ShownState::keepText(const std::string& key, std::string text)
{
    for (auto& [k, t] : texts_)
        if (SameName(k, key)) {
            t = std::move(text);
            return;
        }
    texts_.emplace_back(key, std::move(text));
}

bool ShownState::textChanged(const std::string& key, const std::string& now) const
{
    for (const auto& [k, t] : texts_)
        if (SameName(k, key))
            return t != now;
    return true;
}

long long UpdateColumns(const db::Database& db, const std::string& table,
                        const std::vector<std::pair<std::string, rt::Value>>& changes, const std::string& where,
                        const db::Params& params)
{
    if (changes.empty())
        return 0;
    std::string sql = "UPDATE " + table + " SET ";
    db::Params values;
    values.reserve(changes.size() + params.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (i > 0)
            sql += ", ";
        sql += changes[i].first + " = ?";
        values.push_back(changes[i].second);
    }
    sql += " WHERE " + where;
    // Placeholders are filled by position: changes A and B with where "Id = ?" give SET A = ?, B =
    // ? WHERE Id = ?, so the new values must come before params.
    values.insert(values.end(), params.begin(), params.end());
    return db.execute(sql, values);
}

} // namespace core
