/*
 * Answers table reads from a snapshot held by reference, which must outlive this source; the first
 * matching alias wins, and file and logon are ignored.
 */
#include "platform/report/SnapshotDataSource.h"

#include "platform/report/Error.h"
#include "platform/report/Names.h"

namespace report {

TableData SnapshotDataSource::read(const TableRef& table, const std::string&, const Logon&)
{
    for (const Snapshot::Table& t : snapshot_.tables)
        if (Names::equal(t.alias, table.alias))
            return TableData{t.columns, t.rows, {}};
    throw Error(err::UnknownField, "Invalid table name. The saved data has no table \"" + table.alias + "\".");
}

} // namespace report
