/*
 * Gathers the values assigned to one row by column position and writes them as a single INSERT or
 * UPDATE. start() sizes the buffer, set() fills slots, and insert() or update() binds the filled
 * ones in column order, the order in which textFor() laid out the placeholders. Writing leaves the
 * values in place until the next start() or cancel().
 */
#include "platform/db/EditBuffer.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"

namespace db {

void EditBuffer::start(Mode mode, std::size_t columns)
{
    mode_ = mode;
    values_.assign(columns, std::nullopt);
}

void EditBuffer::set(int column, SqlValue value)
{
    // at() throws std::out_of_range for a column beyond the count given to start(), and for a
    // negative one, which the cast makes huge.
    values_.at(static_cast<std::size_t>(column)) = std::move(value);
}

const std::optional<SqlValue>& EditBuffer::pending(int column) const
{
    static const std::optional<SqlValue> none;
    const auto i = static_cast<std::size_t>(column);
    return i < values_.size() ? values_[i] : none;
}

const std::string& EditBuffer::textFor(Text& cache, const TableInfo& table, bool insert) const
{
    // The text depends on the table name and on which columns are set, not on their values.
    bool same = cache.columns.size() == values_.size() && !cache.sql.empty() && cache.table == table.name;
    for (std::size_t i = 0; same && i < values_.size(); ++i)
        same = cache.columns[i] == values_[i].has_value();
    if (same)
        return cache.sql;
    cache.table = table.name;
    cache.columns.assign(values_.size(), false);
    std::string names, marks;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (!values_[i])
            continue;
        cache.columns[i] = true;
        if (insert) {
            names += (names.empty() ? "" : ", ") + SqlText::quote(table.columns[i].name);
            marks += marks.empty() ? "?" : ", ?";
        } else {
            names += (names.empty() ? "" : ", ") + SqlText::quote(table.columns[i].name) + " = ?";
        }
    }
    if (insert)
        cache.sql = names.empty() ? "INSERT INTO " + SqlText::quote(table.name) + " DEFAULT VALUES"
                                  : "INSERT INTO " + SqlText::quote(table.name) + " (" + names + ") VALUES (" + marks + ")";
    else
        cache.sql = "UPDATE " + SqlText::quote(table.name) + " SET " + names + " WHERE rowid = ?";
    return cache.sql;
}

std::int64_t EditBuffer::insert(Connection& conn, const TableInfo& table) const
{
    Statement st(conn, textFor(insertText_, table, true));
    int next = 1;
    for (const auto& v : values_)
        if (v)
            st.bind(next++, *v);
    st.step();
    conn.noteWrite();
    return sqlite3_last_insert_rowid(conn.handle());
}

bool EditBuffer::update(Connection& conn, const TableInfo& table, std::int64_t rowid) const
{
    bool any = false;
    for (const auto& v : values_)
        any = any || v.has_value();
    // An empty SET list is invalid SQL, so nothing is sent, and true here does not prove that the
    // row exists.
    if (!any)
        return true;
    Statement st(conn, textFor(updateText_, table, false));
    int next = 1;
    for (const auto& v : values_)
        if (v)
            st.bind(next++, *v);
    // With columns 0 and 2 set, they take parameters 1 and 2, and the rowid takes 3.
    st.bind(next, SqlValue::integer(rowid));
    st.step();
    conn.noteWrite();
    return sqlite3_changes(conn.handle()) > 0;
}

} // namespace db
