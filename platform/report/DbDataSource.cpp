#include "platform/report/DbDataSource.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/report/Error.h"
#include "platform/report/Names.h"

namespace report {

TableData DbDataSource::read(const TableRef& table, const std::string& databaseFile, const Logon&)
{
    // An SQLite file asks for no logon; the credentials stay with the job and
    // go nowhere else.
    db::Database database;
    try {
        database = db::Database::open(databaseFile);
    } catch (const db::Error& e) {
        throw Error(err::DatabaseError, "Error detected by database DLL. Cannot open " + databaseFile + ": " + e.what());
    }
    try {
        // Table names cannot be bound as parameters: the name is only used
        // when it is one of the database's own tables, and then quoted.
        std::string stored;
        for (const std::string& name : database.tableNames())
            if (Names::equal(name, table.location))
                stored = name;
        if (stored.empty())
            throw Error(err::UnknownField, "Invalid table name. The database " + databaseFile +
                                               " has no table \"" + table.location + "\" (" + table.alias + ").");
        db::Recordset rs = database.openQuery("SELECT * FROM \"" + stored + "\"");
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

} // namespace report
