#pragma once
// The station each dated row came from. A manager's word that keeps an
// earlier day than a station ahead had set repairs what that station stored
// on the days the shop has not lived, and nothing else: a row the till on
// time stored (also one it dated ahead on purpose) keeps its day. So every
// row that dates money or goods on the shop's books names its station (its
// part of core::StationId, core::StationPart) in a column of its own,
// RowStationColumn.
//
// The name is written by the file itself: a trigger kept in the file fills
// the column of every row inserted without it, from EstacaoGravando(), the
// SQL function every connection of the program registers
// (db::SqlFunctions), so no window, routine or later writer can forget it.
// A sqlite3 shell with build/libdolvex_sqlite loaded inserts as before; its
// rows, like every row stored before a file carried the column, name no
// station and are never moved by a keep.
#include <string>
#include <vector>

#include "platform/runtime/Date.h"

namespace db {
class Database;
class Schema;
} // namespace db

namespace core {

inline constexpr const char* RowStationColumn = "EstacaoOrigem";

// The station of the last cash closing (Parametros), written with it.
inline constexpr const char* ClosingStationColumn = "EstacaoCaixa";

// The dated tables whose rows carry their station, each with the column
// that dates it.
struct StampedTable {
    const char* table;
    const char* dateField;
};
const std::vector<StampedTable>& StampedTables();

// Declares the column on each of those tables, and its trigger.
void DeclareRowStations(db::Schema& schema);

// A station a manager's kept day overruled, with the latest day it had set:
// what it stored dated after the kept day and up to that day was stored on
// days the shop has not lived.
struct StationAhead {
    std::string station;
    rt::Date day;
};

// Whether the last cash closing was made by one of `stations` (a closing
// stored by an earlier build, or by a station not named, is not).
bool ClosedBy(const db::Database& database, const std::vector<StationAhead>& stations);

} // namespace core
