#pragma once
// The data-access layer: the shop's database file opened through one shared
// SQLite connection per process. Every Database handle on one file shares that
// connection, so record sets opened through an earlier handle stay valid and a
// transaction covers every write of the program.
//
// SQL text here is SQLite's dialect with `?` placeholders; values are always
// bound, never spliced. Bind dates as rt::Date/rt::DateTime (they go in as
// ISO text, the stored form) and money as rt::Currency. Text columns are
// declared with our collation DOLVEX_NOCASE (db::CollationName), which, like
// our connection's LIKE, folds letter case for accented letters too
// ("JOÃO" = "João", "Jose" <> "José"); a statement asking for it by name
// writes COLLATE DOLVEX_NOCASE (SQLite's NOCASE is SQLite's, ASCII only, fit
// for table and index names). These
// functions exist: Date() (the program clock's today, ISO text), Now(),
// CCur(x), CSng(x), CDbl(x), CLng(x), CInt(x), Fix(x), Int(x), Val(x),
// IsNumeric(x), IIF(c, a, b), Nz(x, d), Year(d), Month(d), Day(d),
// DateDiffDays(a, b), DateAddDays(d, n), DateAddMonths(d, n), Format(x, p),
// UCase(x), LCase(x), Trim(x), Left(x, n), Right(x, n), Mid(x, s[, n]), Len(x).
// LEFT and RIGHT are join words to SQLite, so those two are written quoted
// in statements: "Left"(Codigo, 3).
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/runtime/Value.h"

namespace db {

using Params = std::vector<rt::Value>;

// A scalar function of the program's own: its arguments arrive read as
// columns of the types given for them (none: the plain stored value), and its
// result is stored as a column of `resultType` would hold it. An exception it
// throws fails the statement with its text.
struct SqlFunction {
    std::string name;
    std::vector<std::optional<FieldType>> argTypes;
    std::optional<FieldType> resultType;
    std::function<rt::Value(const std::vector<rt::Value>&)> body;
};

struct Connection;   // the process-wide connection of one file

class Database {
public:
    Database() = default;
    // Opens (or reuses) the connection to `path`, shared and read-write.
    // `create`: make the file when it does not exist; otherwise a missing file
    // fails with CannotOpenFile. ":memory:" gives one private in-memory
    // database per process (tests).
    static Database open(const std::string& path, bool create = false);
    // Drops every cached connection (tests; the program never needs it).
    static void closeAll();

    bool isOpen() const { return static_cast<bool>(conn_); }
    const std::string& path() const;   // absolute

    // A keyed record set over the whole table (in primary-key order until an
    // index is chosen). Unknown table: Error 3078.
    Recordset openTable(const std::string& table) const;
    // A record set over the rows of a SELECT. When the statement reads one
    // table and selects its rowid-bearing rows (no GROUP BY, join or
    // aggregate), the rows may be edited and deleted as well.
    Recordset openQuery(const std::string& sql, const Params& params = {}) const;
    // Runs an action statement; returns the number of rows it changed itself
    // (not those its triggers wrote).
    long long execute(const std::string& sql, const Params& params = {}) const;
    // First column of the first row, Null when there is none.
    rt::Value scalar(const std::string& sql, const Params& params = {}) const;

    // Transactions take the write lock at once (BEGIN IMMEDIATE), so a number
    // read inside one cannot be taken by another workstation before commit.
    // A beginTrans() inside a transaction is counted: it opens a savepoint,
    // its rollback() undoes only what was written since, its commitTrans()
    // hands its writes to the outer transaction. commitTrans()/rollback()
    // with none open: Error 3034.
    // A statement that fails inside a transaction with a disk's I/O error,
    // a full disk or no memory ends the transaction: SQLite rolls it back
    // (even for a read), or the connection does where SQLite undid only the
    // statement. The transaction is then dead for the rest of the command:
    // every later statement, inner begin and commit fails with the failure
    // that ended it (nothing runs on in autocommit), and each rollback()
    // ends one scope; once the outermost has ended the connection writes
    // again.
    void beginTrans() const;
    void commitTrans() const;
    void rollback() const;
    // Whether a transaction holds the file's write lock now.
    bool inTransaction() const;
    // For work that writes only inside its caller's transaction: fails with
    // the engine's failure when the engine has rolled the caller's
    // transaction back (the caller's write then fails as any failed write
    // does), and with std::logic_error when no scope is open at all (a
    // program fault). `what` names the work.
    void requireTransaction(const char* what) const;

    bool tableExists(const std::string& table) const;
    std::vector<std::string> tableNames() const;
    std::vector<std::string> fieldNames(const std::string& table) const;

    // What tells whether the file may have changed since it was last taken:
    // PRAGMA data_version moves with every commit of another connection (any
    // workstation), `writes` with every write made through this one.
    struct ChangeMark {
        long long dataVersion = 0;
        unsigned long long writes = 0;
        bool operator==(const ChangeMark&) const = default;
    };
    ChangeMark changeMark() const;

    // Makes `function` callable in this connection's statements, so that a
    // rule kept in C++ can run over many rows in one set-based statement.
    // Defined once per connection: a later call with a name already defined
    // there changes nothing (the body must hold no state of its own).
    void defineFunction(const SqlFunction& function) const;

    // How long a write waits for another process's lock before failing with
    // 3260/3262 (default 3000 ms).
    void setLockTimeoutMs(int ms) const;

    // Writes a copy of the whole file as last committed into `file`, which
    // must not exist, through SQLite's online backup (a write under way in
    // another process is waited for, up to the lock timeout). On failure no
    // file is left and db::Error is thrown (3260 while the file stays locked).
    void backupTo(const std::string& file) const;

    std::shared_ptr<Connection> connection() const { return conn_; }

private:
    std::shared_ptr<Connection> conn_;
};

// A row written through one of the process's shared connections: the
// database it lies in ("main", or "temp" for a temporary table), its table
// and what was done to it. Rows that a write later rolled back are seen too.
enum class RowWrite { Insert, Update, Delete };
using WriteObserver = std::function<void(std::string_view database, std::string_view table, RowWrite kind)>;
// Lets someone outside the program (a test's record of which commands write)
// see every row written on every shared connection, open now or opened
// later; an empty observer stops it. The program itself never sets one.
// A DELETE of a whole table empties it in one step that the observer does
// not see; RowByRow makes such a deletion go row by row, each row seen, at
// the cost of the statement's speed (a count of steps is no longer the
// program's own), OneStep leaves the program's statements as they are.
enum class WholeTableDeletes { RowByRow, OneStep };
void observeWrites(WriteObserver observer, WholeTableDeletes wholeTables = WholeTableDeletes::RowByRow);

// What a full check finds in a database file that no connection of the
// program has open (a copy, a restored file), read without changing it.
struct FileCheck {
    bool readable = false;            // a database file SQLite can read
    bool whole = false;               // PRAGMA integrity_check said "ok"
    int version = 0;                  // PRAGMA user_version
    std::vector<std::string> tables;  // as stored
    bool hasTable(const std::string& table) const;
};
// The check runs with our collation and functions, as the file's indexes were
// built with them; an older build's file is checked as its first opening will
// leave it (upgraded, in a copy in memory). Nothing is written and no journal
// is played back.
FileCheck checkFile(const std::string& path);

// RAII transaction: commits only when commit() is called; otherwise rolls
// back when it goes out of scope.
class Transaction {
public:
    explicit Transaction(const Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    const Database& db_;
    bool done_ = false;
};

// RAII: the connection's page cache holds at least `kib` KiB while this
// lives, and gets its own size back after. For one large write: the pages it
// changes stay in memory until the commit, instead of being spilled to the
// file mid-way (each spill syncs the journal first) and read back. A cache
// already as large is left alone; a failure leaves the cache as it was.
class LargerCache {
public:
    LargerCache(const Database& database, long long kib);
    ~LargerCache();
    LargerCache(const LargerCache&) = delete;
    LargerCache& operator=(const LargerCache&) = delete;

private:
    const Database& db_;
    std::optional<long long> own_;   // as PRAGMA cache_size gave it
};

// LIKE patterns for typed text, to be used as `Campo LIKE ? ESCAPE '\'`:
// %, _ and \ in the text are escaped so they match themselves.
std::string likePrefix(std::string_view typed);
std::string likeContains(std::string_view typed);
std::string likeEscape(std::string_view typed);
// The end of the range of texts that begin with `typed` in our collation's order,
// for `Campo >= typed AND Campo < end AND Campo LIKE likePrefix(typed)`: the
// range lets the field's index serve (our LIKE cannot), the LIKE keeps only
// the true matches. Empty when there is no such end (empty `typed`).
std::string prefixRangeEnd(std::string_view typed);

} // namespace db
