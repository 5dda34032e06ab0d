/*
 * Gives a source that implements only read its default behaviour: no shape, and an error when
 * asked to run a statement. fetch goes through the virtual stream, so overriding stream serves
 * both.
 */
#include "platform/report/DataSource.h"

#include "platform/report/Error.h"
#include "platform/report/Names.h"

namespace report {

// Compares folded names and returns the first match, so of two columns differing only in case the
// earlier wins.
int TableData::column(const std::string& name) const
{
    const std::string folded = Names::fold(name);
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (Names::fold(columns[i]) == folded)
            return static_cast<int>(i);
    return -1;
}

std::optional<TableShape> DataSource::shape(const TableRef&, const std::string&, const Logon&)
{
    return std::nullopt;
}

void DataSource::stream(const std::string& databaseFile, const SqlQuery&,
                        const std::function<void(std::vector<rt::Value>&)>&)
{
    throw Error(err::DatabaseError, "Error detected by database DLL. " + databaseFile + " cannot run statements.");
}

void DataSource::fetch(const std::string& databaseFile, const SqlQuery& query,
                       const std::function<void(std::vector<rt::Value>&)>& row)
{
    stream(databaseFile, query, row);
}

void DataSource::holdReads(bool) {}

} // namespace report
