#pragma once
// How Dolvex starts, once the front end is up: in a folder without a database
// the first-start window asks for the first user and the database is created;
// a database that cannot be opened is reported and the program ends; then the
// login window FrmSenha takes over.
#include <filesystem>

namespace db {
class Error;
}

namespace core {

// The log of database failures, beside the database.
inline constexpr const char* ErrorLogName = "Erros.log";

// Sets DatabaseDirectory to `folder` and starts the program there; called
// from inside the front end's event loop. Returns once the login window is
// shown (or the program has ended).
void StartDolvex(const std::filesystem::path& folder);

// The message for a database file that exists but cannot be opened (damaged,
// not a database, held by another program, no permission), shown under
// MessageTitle; the caller then ends the program.
void ReportUnopenableDatabase(const db::Error& error);

// The warning for a database file or folder that cannot be written, shown at
// the start before the login; the program goes on for reading.
void ReportReadOnlyDatabase();

} // namespace core
