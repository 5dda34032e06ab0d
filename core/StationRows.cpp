/*
 * Finds which other ids in a work table belong to ended programs of this station, then moves their
 * rows to this program's id in one transaction.
 */
#include "core/StationRows.h"

#include <vector>
#include "core/ShopDay.h"
#include "core/Station.h"
#include "platform/db/Database.h"

namespace core {

int TakeOverLeftRows(db::Database& database, const std::string& table)
{
    const std::string mine = StationId();
    std::vector<std::string> left;
    {
        db::Recordset ids =
            database.openQuery("SELECT DISTINCT Estacao FROM " + table + " WHERE Estacao <> ? AND Estacao <> ''", {mine});
        // Whether a run has ended shows in its lock, not in the table, so SQL cannot filter for
        // it.
        for (; !ids.eof(); ids.moveNext())
            if (const std::string id = ids.field("Estacao").toText(); OwnedHere(id))
                left.push_back(id);
    }
    if (left.empty())
        return 0;
    int taken = 0;
    // Rows of a station's own work (its picks) carry no day or money of their own.
    const UndatedWrite ownRows;
    db::Transaction transaction(database);
    for (const std::string& id : left) {
        // Rows that clash with a key already held are skipped and not counted: five rows with two
        // clashes add 3.
        taken += static_cast<int>(
            database.execute("UPDATE OR IGNORE " + table + " SET Estacao = ? WHERE Estacao = ?", {mine, id}));
        // Only the skipped rows still carry the old id; before the update, this would delete them
        // all.
        database.execute("DELETE FROM " + table + " WHERE Estacao = ?", {id});
    }
    transaction.commit();
    return taken;
}

} // namespace core
