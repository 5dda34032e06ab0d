#include "core/RowStation.h"

#include "core/ShopDay.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlFunctions.h"
#include "platform/runtime/Text.h"

namespace core {

namespace {

// Every row this program writes names this station; the part of the id
// kept per station, never a run's, so that a restart changes nothing.
[[maybe_unused]] const bool stationSet = [] {
    db::SqlFunctions::setWritingStation([] { return StationPart(); });
    return true;
}();

} // namespace

const std::vector<StampedTable>& StampedTables()
{
    // The sale, its notes and its card entries, the settlements, the cash
    // book, the payables' payments and their supplier-ledger rows.
    static const std::vector<StampedTable> tables{
        {"Venda", "Data"},        {"Nota", "Processamento"},     {"LancCliente", "Processamento"},
        {"NotaBaixa", "Processamento"}, {"LancCaixa", "Processamento"}, {"ContaPagarBaixa", "Data"},
        {"LancFornecedor", "Processamento"},
    };
    return tables;
}

void DeclareRowStations(db::Schema& schema)
{
    using enum db::FieldType;
    for (const StampedTable& t : StampedTables()) {
        schema.addColumn(t.table, {RowStationColumn, Text, 80});
        // After the insert: SQLite lets no trigger change the row it is
        // inserting. A row that names its station already keeps it.
        const std::string table = t.table;
        schema.addTrigger({table + "Origem", "AFTER INSERT ON " + table + " WHEN NEW." + RowStationColumn +
                                                 " IS NULL BEGIN UPDATE " + table + " SET " + RowStationColumn +
                                                 " = EstacaoGravando() WHERE rowid = NEW.rowid; END"});
    }
    schema.addColumn("Parametros", {ClosingStationColumn, Text, 80});
}

bool ClosedBy(const db::Database& database, const std::vector<StationAhead>& stations)
{
    const std::string closer = rt::Trim(
        database.scalar(std::string("SELECT ") + ClosingStationColumn + " FROM Parametros").toText());
    if (closer.empty())
        return false;
    for (const StationAhead& s : stations)
        if (s.station == closer)
            return true;
    return false;
}

} // namespace core
