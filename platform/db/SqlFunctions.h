#pragma once
// The functions our statements use beyond SQLite's own, registered on every
// connection together with our accent-folding collation (CollationName in
// NoCase.h) and LIKE; the SQLite extension build/libdolvex_sqlite.so registers
// the same on a sqlite3 shell's connection. They
// follow the original program's conversion and test functions: numbers in
// text are read in the shop's format ("1.234,56") or SQL's plain form, dates
// are ISO text ('yyyy-mm-dd[ hh:mm:ss]'), Null in gives Null out, and a value
// that cannot be converted fails the statement ("Tipo incompatível") instead
// of quietly becoming 0.
#include <sqlite3.h>
#include <string>
#include "platform/db/Database.h"

namespace db {

class SqlFunctions {
public:
    // Registers our collation, LIKE and every function listed in Database.h.
    static void registerOn(sqlite3* handle);
    // Registers one function of the program's own (Database::defineFunction).
    static void define(sqlite3* handle, const SqlFunction& function);
    // What EstacaoGravando() gives in SQL: the station a row written now
    // comes from, as `source` names it (the program sets it when it starts);
    // Null while none is set (a sqlite3 shell, a tool), whose rows name no
    // station.
    using StationSource = std::string (*)();
    static void setWritingStation(StationSource source);
};

} // namespace db
