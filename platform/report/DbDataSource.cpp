#include "platform/report/DbDataSource.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/report/Error.h"
#include "platform/report/Names.h"

namespace report {

namespace {

db::Database openFile(const std::string& databaseFile)
{
    // An SQLite file asks for no logon; the credentials stay with the job and
    // go nowhere else.
    try {
        return db::Database::open(databaseFile);
    } catch (const db::Error& e) {
        throw Error(err::DatabaseError, "Error detected by database DLL. Cannot open " + databaseFile + ": " + e.what());
    }
}

// Table names cannot be bound as parameters: the name is only used when it is
// one of the database's own tables, and then quoted.
std::string storedName(const db::Database& database, const TableRef& table, const std::string& databaseFile)
{
    std::string stored;
    for (const std::string& name : database.tableNames())
        if (Names::equal(name, table.location))
            stored = name;
    if (stored.empty())
        throw Error(err::UnknownField, "Invalid table name. The database " + databaseFile + " has no table \"" +
                                           table.location + "\" (" + table.alias + ").");
    return stored;
}

} // namespace

TableData DbDataSource::read(const TableRef& table, const std::string& databaseFile, const Logon&)
{
    db::Database database = openFile(databaseFile);
    try {
        const std::string stored = storedName(database, table, databaseFile);
        // In stored order, as a statement over several tables meets them.
        db::Recordset rs = database.openQuery("SELECT * FROM \"" + stored + "\" ORDER BY rowid");
        TableData data;
        data.columns = rs.fieldNames();
        if (!rs.eof())
            rs.moveFirst();
        while (!rs.eof()) {
            std::vector<rt::Value> row;
            row.reserve(data.columns.size());
            for (const std::string& c : data.columns)
                row.push_back(rs.field(c));
            data.rows.push_back(std::move(row));
            rs.moveNext();
        }
        rs.close();
        return data;
    } catch (const db::Error& e) {
        throw Error(err::DatabaseError, "Error detected by database DLL. " + databaseFile + ", table " +
                                            table.location + ": " + e.what());
    }
}

std::optional<TableShape> DbDataSource::shape(const TableRef& table, const std::string& databaseFile, const Logon&)
{
    db::Database database = openFile(databaseFile);
    try {
        TableShape shape;
        shape.stored = storedName(database, table, databaseFile);
        db::Statement st(*database.connection(), "SELECT * FROM \"" + shape.stored + "\" LIMIT 0");
        for (int i = 0; i < st.columnCount(); ++i)
            shape.columns.push_back({st.columnName(i), st.columnType(i)});
        return shape;
    } catch (const db::Error& e) {
        throw Error(err::DatabaseError, "Error detected by database DLL. " + databaseFile + ", table " +
                                            table.location + ": " + e.what());
    }
}

void DbDataSource::stream(const std::string& databaseFile, const SqlQuery& query,
                          const std::function<void(std::vector<rt::Value>&)>& row)
{
    db::Database database = openFile(databaseFile);
    try {
        db::Statement st(*database.connection(), query.sql);
        st.bindParams(query.params);
        const int n = st.columnCount();
        std::vector<rt::Value> values(static_cast<std::size_t>(n));
        while (st.step()) {
            for (int i = 0; i < n; ++i)
                values[static_cast<std::size_t>(i)] =
                    st.column(i).read(static_cast<std::size_t>(i) < query.types.size() ? query.types[static_cast<std::size_t>(i)]
                                                                                     : std::nullopt);
            row(values);
        }
    } catch (const db::Error& e) {
        throw Error(err::DatabaseError, "Error detected by database DLL. " + databaseFile + ": " + e.what());
    }
}

} // namespace report
