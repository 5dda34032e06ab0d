// libdolvex_sqlite.so: the shop file's collation, LIKE and SQL functions for
// any SQLite program that loads extensions, so that
//     sqlite3 -cmd ".load build/libdolvex_sqlite" ArqTS.Mdb
// compares, orders and indexes text exactly as Dolvex does. It registers
// what every connection of the program registers, through the same code
// (db::SqlFunctions::registerOn).
//
// That code calls SQLite directly rather than through the routines the host
// hands over, so the host must be using the shared system SQLite that this
// library links (Debian's sqlite3 shell does); any other is refused.
// SQLITE_CORE: calls go straight to the library, as they do in the program;
// the host's table of routines is only read, to compare and to report.
#define SQLITE_CORE 1
#include <sqlite3ext.h>
#include <exception>
#include "platform/db/SqlFunctions.h"

namespace {

int registerDolvex(sqlite3* handle, char** error, const sqlite3_api_routines* api)
{
    // The host's routines are the library's own only when both use one SQLite.
    if (api->create_collation_v2 != &sqlite3_create_collation_v2) {
        *error = api->mprintf("libdolvex_sqlite needs a program that uses the system's shared SQLite library");
        return SQLITE_ERROR;
    }
    try {
        db::SqlFunctions::registerOn(handle);
    } catch (const std::exception& e) {
        *error = api->mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

} // namespace

extern "C" {

// The entry point SQLite looks for by default.
__attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* handle, char** error,
                                                                   const sqlite3_api_routines* api)
{
    return registerDolvex(handle, error, api);
}

// The one SQLite derives from the file's name, for hosts that ask for it.
__attribute__((visibility("default"))) int sqlite3_dolvexsqlite_init(sqlite3* handle, char** error,
                                                                     const sqlite3_api_routines* api)
{
    return registerDolvex(handle, error, api);
}

} // extern "C"
