/*
 * Rewrites a database's declared collations and its header numbers through a plain SQLite
 * connection, in one transaction, so a statement that fails leaves the file unchanged once the
 * connection closes.
 */
#include "support/EarlierBuildFile.h"

#include <sqlite3.h>

namespace testsupport {

bool MakeEarlierBuildsFile(const std::string& file, std::string& error)
{
    sqlite3* raw = nullptr;
    // Without the create flag a missing file is an error, not a new empty database.
    bool done = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    char* message = nullptr;
    // Only the declarations change: the indexes keep the order they were built in.
    done = done
           && sqlite3_exec(raw,
                           "BEGIN; PRAGMA writable_schema = ON;"
                           "UPDATE sqlite_master SET sql = replace(sql, 'COLLATE DOLVEX_NOCASE', 'COLLATE NOCASE') "
                           "WHERE type = 'table';"
                           "PRAGMA schema_version = 1000; PRAGMA writable_schema = OFF;"
                           "PRAGMA application_id = 2; PRAGMA user_version = 1; COMMIT;",
                           nullptr, nullptr, &message)
                  == SQLITE_OK;
    // Copied before the message is freed and the handle closed, since both texts belong to SQLite.
    error = message != nullptr ? message : (done ? "" : sqlite3_errmsg(raw));
    sqlite3_free(message);
    sqlite3_close_v2(raw);
    return done;
}

} // namespace testsupport
