#pragma once
// The shop's database file: where it lives, its creation on the first start
// of an empty folder, and its opening with the schema brought up to date.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include "platform/db/Database.h"

namespace core {

inline constexpr const char* DatabaseFileName = "ArqTS.Mdb";

// The database file of `folder`.
std::filesystem::path DatabasePath(const std::filesystem::path& folder);
// False as well for an empty (zero-byte) file, or one that holds no table
// (a creation stopped half-way), which hold no database.
bool DatabaseExists(const std::filesystem::path& folder);

// The folder of the shop's data: the folder after "--dir" (or "--dir=DIR") on
// the command line, else `dolvexHome` (the DOLVEX_HOME environment variable)
// when set and not empty, else the folder of the program itself.
std::filesystem::path DatabaseFolderFor(int argc, const char* const* argv, const char* dolvexHome);

// Creates the database of an empty folder (the folder is made when missing):
// every table and index, the standard history codes, the `Parametros` row
// (title "KESMOR SOFTWARES", no interest rate, no grace days, today as the
// last upkeep) and the first user, level 1, with `userName` and the hash of
// `password`. Refuses, changing nothing, when the folder already holds a
// database. Throws std::invalid_argument for a name that is empty or longer
// than 30 characters or a password that is empty or longer than the 6
// characters the login box takes, std::runtime_error when the database
// exists, and the database's own errors. `fill`, when given, then writes more
// rows into the new database (the demo shop). All of it is one transaction:
// any failure leaves the file holding no table, so that the folder can be
// tried again.
db::Database CreateDatabase(const std::filesystem::path& folder, std::string_view userName,
                            std::string_view password,
                            const std::function<void(const db::Database&)>& fill = {});

// Opens the folder's existing database and adds the tables, fields and
// indexes that an older build did not have, keeping every row. A missing file
// fails with db::Error CannotOpenFile.
db::Database OpenDatabaseFile(const std::filesystem::path& folder);

} // namespace core
