#include "platform/report/DbDataSource.h"

#include <stdexcept>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"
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

// A damaged file may hold an amount beyond what money can hold: the report
// stops there, naming the field, as for any other unreadable value.
template <typename Read, typename Name>
rt::Value readValue(Read read, const std::string& databaseFile, Name field)
{
    try {
        return read();
    } catch (const std::overflow_error&) {
        throw Error(err::DatabaseError, "Error detected by database DLL. " + databaseFile + ": the amount in field " +
                                            field() + " is beyond the largest amount.");
    }
}

// Runs `query`, handing each row, its values read as the query's types say.
void stepRows(db::Database& database, const std::string& databaseFile, const SqlQuery& query,
              const std::function<void(std::vector<rt::Value>&)>& row)
{
    try {
        db::Statement st(*database.connection(), query.sql);
        st.bindParams(query.params);
        const int n = st.columnCount();
        std::vector<rt::Value> values(static_cast<std::size_t>(n));
        while (st.step()) {
            for (int i = 0; i < n; ++i) {
                const auto at = static_cast<std::size_t>(i);
                const auto type = at < query.types.size() ? query.types[at] : std::nullopt;
                values[static_cast<std::size_t>(i)] = readValue([&] { return st.column(i).read(type); }, databaseFile,
                                                                [&] { return st.columnName(i); });
            }
            row(values);
        }
    } catch (const db::Error& e) {
        throw Error(err::DatabaseError, "Error detected by database DLL. " + databaseFile + ": " + e.what());
    }
}

} // namespace

TableData DbDataSource::read(const TableRef& table, const std::string& databaseFile, const Logon&)
{
    db::Database database = openFile(databaseFile);
    try {
        const std::string stored = storedName(database, table, databaseFile);
        // In stored order, as a statement over several tables meets them.
        db::Recordset rs = database.openQuery("SELECT * FROM " + db::SqlText::quote(stored) + " ORDER BY rowid");
        TableData data;
        data.columns = rs.fieldNames();
        if (!rs.eof())
            rs.moveFirst();
        while (!rs.eof()) {
            std::vector<rt::Value> row;
            row.reserve(data.columns.size());
            for (const std::string& c : data.columns)
                row.push_back(
                    readValue([&] { return rs.field(c); }, databaseFile, [&] { return table.location + "." + c; }));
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
        db::Statement st(*database.connection(), "SELECT * FROM " + db::SqlText::quote(shape.stored) + " LIMIT 0");
        for (int i = 0; i < st.columnCount(); ++i)
            shape.columns.push_back({st.columnName(i), st.columnType(i)});
        db::Statement indexes(*database.connection(),
                              "SELECT il.name FROM pragma_index_list(?1) AS il WHERE il.\"unique\" = 1");
        indexes.bindParams({rt::Value(shape.stored)});
        std::vector<std::string> names;
        while (indexes.step())
            names.push_back(indexes.column(0).read(db::FieldType::Text).toText());
        for (const std::string& name : names) {
            db::Statement info(*database.connection(), "SELECT ii.name FROM pragma_index_info(?1) AS ii ORDER BY ii.seqno");
            info.bindParams({rt::Value(name)});
            std::vector<std::string> columns;
            while (info.step()) {
                const rt::Value c = info.column(0).read(db::FieldType::Text);
                if (c.isNull()) {   // an index on an expression finds no row by columns
                    columns.clear();
                    break;
                }
                columns.push_back(c.toText());
            }
            if (!columns.empty())
                shape.unique.push_back(std::move(columns));
        }
        return shape;
    } catch (const db::Error& e) {
        throw Error(err::DatabaseError, "Error detected by database DLL. " + databaseFile + ", table " +
                                            table.location + ": " + e.what());
    }
}

void DbDataSource::fetch(const std::string& databaseFile, const SqlQuery& query,
                         const std::function<void(std::vector<rt::Value>&)>& row)
{
    // Thousands of these run for one report: the file is looked up once and
    // the connection keeps the statement prepared between them; none holds a
    // lock once it returns.
    if (!fetchDatabase_ || fetchFile_ != databaseFile) {
        // A read held on the file before (a subreport's own file) ends there.
        const bool held = wantHold_;
        holdReads(false);
        wantHold_ = held;
        fetchCache_.reset();
        fetchDatabase_ = openFile(databaseFile);
        fetchFile_ = databaseFile;
        // The pages a report's rows are found through (the products' index,
        // the customers) are met again and again: a larger cache keeps them
        // for the report, and the connection gets its own size back after.
        fetchCache_.emplace(*fetchDatabase_, ReportCacheKib);
        if (wantHold_)
            holdReads(true);
    }
    stepRows(*fetchDatabase_, databaseFile, query, row);
}

DbDataSource::~DbDataSource()
{
    try {
        holdReads(false);
    } catch (const Error&) {
        // Ending a read changes nothing; the next read begins afresh.
    }
}

void DbDataSource::holdReads(bool hold)
{
    // Asked before the first fetch opened the file: held from that fetch on.
    wantHold_ = hold;
    if (!fetchDatabase_)
        return;
    sqlite3* handle = fetchDatabase_->connection()->handle();
    try {
        // A transaction the program already has open serves as well; only
        // one begun here is ended here.
        if (hold && !holding_ && sqlite3_get_autocommit(handle)) {
            fetchDatabase_->execute("BEGIN");
            holding_ = true;
        } else if (!hold && holding_) {
            holding_ = false;
            fetchDatabase_->execute("COMMIT");
        }
    } catch (const db::Error& e) {
        throw Error(err::DatabaseError, "Error detected by database DLL. " + fetchFile_ + ": " + e.what());
    }
}

void DbDataSource::stream(const std::string& databaseFile, const SqlQuery& query,
                          const std::function<void(std::vector<rt::Value>&)>& row)
{
    db::Database database = openFile(databaseFile);
    stepRows(database, databaseFile, query, row);
}

} // namespace report
