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
    values_.at(static_cast<std::size_t>(column)) = std::move(value);
}

const std::optional<SqlValue>& EditBuffer::pending(int column) const
{
    static const std::optional<SqlValue> none;
    const auto i = static_cast<std::size_t>(column);
    return i < values_.size() ? values_[i] : none;
}

std::int64_t EditBuffer::insert(Connection& conn, const TableInfo& table) const
{
    std::string names, marks;
    std::vector<const SqlValue*> binds;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (!values_[i])
            continue;
        names += (names.empty() ? "" : ", ") + SqlText::quote(table.columns[i].name);
        marks += marks.empty() ? "?" : ", ?";
        binds.push_back(&*values_[i]);
    }
    const std::string sql = binds.empty() ? "INSERT INTO " + SqlText::quote(table.name) + " DEFAULT VALUES"
                                          : "INSERT INTO " + SqlText::quote(table.name) + " (" + names + ") VALUES ("
                                                + marks + ")";
    Statement st(conn, sql);
    for (std::size_t i = 0; i < binds.size(); ++i)
        st.bind(static_cast<int>(i) + 1, *binds[i]);
    st.step();
    conn.noteWrite();
    return sqlite3_last_insert_rowid(conn.handle());
}

bool EditBuffer::update(Connection& conn, const TableInfo& table, std::int64_t rowid) const
{
    std::string sets;
    std::vector<const SqlValue*> binds;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (!values_[i])
            continue;
        sets += (sets.empty() ? "" : ", ") + SqlText::quote(table.columns[i].name) + " = ?";
        binds.push_back(&*values_[i]);
    }
    if (binds.empty())
        return true;
    Statement st(conn, "UPDATE " + SqlText::quote(table.name) + " SET " + sets + " WHERE rowid = ?");
    for (std::size_t i = 0; i < binds.size(); ++i)
        st.bind(static_cast<int>(i) + 1, *binds[i]);
    st.bind(static_cast<int>(binds.size()) + 1, SqlValue::integer(rowid));
    st.step();
    conn.noteWrite();
    return sqlite3_changes(conn.handle()) > 0;
}

} // namespace db
