#pragma once
// The one open SQLite connection to a database file, shared by every
// Database handle and record set of the process. It owns the prepared
// statements (kept for reuse: the screens run the same few statements over
// and over), the column types of each table, the transaction depth and a
// counter of the writes made through it, which record sets compare to know
// when their current row must be read again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include <sqlite3.h>
#include "platform/db/Error.h"
#include "platform/db/Schema.h"

namespace db {

class FileUse;

struct ColumnInfo {
    std::string name;                 // as declared
    std::optional<FieldType> type;    // from the declared type name
};

struct TableInfo {
    std::string name;                 // as stored in the file
    std::vector<ColumnInfo> columns;
    // Position of a column by name, letter case ignored; -1 when absent.
    int find(std::string_view column) const;
};

struct Connection {
    Connection(std::string path, sqlite3* handle);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return handle_; }
    const std::string& path() const { return path_; }

    // A prepared statement for `sql`, from the cache when one is free.
    // `cached` tells the caller whether to give it back or finalize it.
    sqlite3_stmt* acquire(const std::string& sql, bool& cached);
    void giveBack(sqlite3_stmt* stmt, bool cached);

    // The db::Error that stands for a failed SQLite call, and throwing it.
    Error errorFor(int rc, std::string_view sql = {}) const;
    [[noreturn]] void fail(int rc, std::string_view sql = {}) const;
    void check(int rc, std::string_view sql = {}) const
    {
        if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail(rc, sql);
    }
    // Runs a statement that takes no values and returns no rows.
    void run(const std::string& sql);

    // Column names and types of a table (letter case ignored). Unknown: 3078.
    const TableInfo& tableInfo(const std::string& table);
    void forgetSchema() { tables_.clear(); }

    std::uint64_t dataSerial() const { return dataSerial_; }
    void noteWrite() { ++dataSerial_; }

    // The change counter of the file's header as the disk holds it now, read
    // without taking a lock (a lock costs more than a row read ahead): in
    // rollback-journal mode every commit of any connection changes it, and a
    // commit still under way shows either its old value (its rows are not
    // visible yet) or its new one. Always 0 for an in-memory database (no
    // other connection can change it); empty when it cannot tell (WAL mode,
    // a header not written yet, a failed read).
    std::optional<std::uint32_t> fileChangeCounter();

    int transactionDepth = 0;
    // Once the engine has rolled back the transaction the program still
    // counts open (a disk's I/O error, a full disk, no memory: SQLite undoes
    // the whole transaction, reads included, and goes back to autocommit),
    // that transaction is dead for the rest of the command: every later
    // statement, begin and commit on the connection fails with the failure
    // that ended it, so that nothing of the command runs on in autocommit
    // and is stored on its own, until the outermost scope has ended. Where
    // SQLite met one of those failures by undoing only the statement (one
    // that keeps a statement journal), the connection rolls the rest back
    // itself: whether the engine kept the transaction is a detail of the
    // statement's plan, and the command ends the same either way.
    bool transactionEnded() const;
    void refuseIfEnded() const;
    // Keeps `error`, just raised on the connection, as the one that ended
    // the transaction when it did; `fromEngine`: SQLite itself reported it.
    void noteFailure(const Error& error, bool fromEngine);
    std::optional<Error> endedBy;
    // After a failure of the file (a read or write that failed, a page that
    // made no sense), the pages this connection keeps in memory may hold
    // what the failure left: they are dropped as soon as no transaction of
    // the connection is open, so the next read takes them from the file and
    // a failure that has passed is not met again. Called where a statement
    // or a transaction ends; does nothing while none is pending.
    void dropCacheIfPending();
    // Counts the outermost transactions begun, so that a reader can tell
    // whether it is still inside the one it read in.
    std::uint64_t transactionSerial = 0;
    // Names of the program's own functions defined on this handle.
    std::unordered_set<std::string> definedFunctions;
    int lockTimeoutMs = 0;   // as last set on the handle

    // This process's mark that the file is open (see FileUse.h); kept for the
    // connection's life and let go only after the file is closed.
    std::shared_ptr<FileUse> use;

private:
    struct CachedStatement {
        sqlite3_stmt* stmt = nullptr;
        bool busy = false;
    };

    std::string path_;
    sqlite3* handle_;
    std::unordered_map<std::string, CachedStatement> statements_;
    std::unordered_map<std::string, std::unique_ptr<TableInfo>> tables_;   // key: lower-case name
    std::uint64_t dataSerial_ = 0;
    mutable bool cachePending_ = false;   // set by errorFor, see dropCacheIfPending
    sqlite3_file* file_ = nullptr;
    bool fileLooked_ = false;
    bool inMemory_ = false;
};

// The files on which this process holds a write transaction open now, from
// its shared connections (tests check that no window waits on the clerk while
// one is).
std::vector<std::string> filesBeingWritten();
// The files on which a transaction of the program's is still counted open,
// the lock held or not (one the engine rolled back waits for its scopes to
// end): a command must end every scope it began.
std::vector<std::string> filesWithTransactionScope();

// Maps an SQLite result code and message to the number the screens know.
int errorNumberFor(int extendedCode, std::string_view message);
// The clerk's words for an engine failure (no final stop, no number).
std::string readableText(int extendedCode, int number);
// Appends the failure to the error log when one is set (ErrorLog.cpp).
void logError(const Error& error);

} // namespace db
