#pragma once
// Rows a program keeps under its own id (core::StationId) in a work table
// with an `Estacao` column: those a program of this station left when it
// ended (a crash) become this program's, as its unfinished conditional does.
#include <string>

namespace db {
class Database;
}

namespace core {

// Gives this program the rows of `table` written by programs of this station
// that are no longer running; a row this program already holds the like of
// (same key) is dropped instead. One transaction; returns the rows taken.
// Database failures are thrown.
int TakeOverLeftRows(db::Database& database, const std::string& table);

} // namespace core
