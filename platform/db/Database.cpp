#include "platform/db/Database.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include "platform/db/CollationUpgrade.h"
#include "platform/db/Connection.h"
#include "platform/db/WriteFailure.h"
#include "platform/db/WriteGate.h"
#include "platform/db/FileLayer.h"
#include "platform/db/FileUse.h"
#include "platform/db/NoCase.h"
#include "platform/db/QueryRecordset.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"
#include "platform/db/TableRecordset.h"
#include "platform/runtime/Text.h"

namespace db {

namespace {

constexpr int DefaultLockTimeoutMs = 3000;

// The connections of this process, one per file. Kept until closeAll(): the
// program reopens its file at most window loads and must find the same
// connection (and its open transaction) every time.
std::map<std::string, std::shared_ptr<Connection>>& connections()
{
    static std::map<std::string, std::shared_ptr<Connection>> all;
    return all;
}

std::string keyFor(const std::string& path)
{
    if (path == ":memory:")
        return path;
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(path), ec);
    return ec ? std::filesystem::absolute(path).lexically_normal().string() : p.string();
}

WriteObserver& writeObserver()
{
    static WriteObserver observer;
    return observer;
}

// Whether a whole table's emptying is made to go row by row (see rowByRow).
bool& everyRowSeen()
{
    static bool rowByRow = true;
    return rowByRow;
}

void rowWritten(void*, int op, const char* database, const char* table, sqlite3_int64)
{
    if (const WriteObserver& observer = writeObserver())
        observer(database, table,
                 op == SQLITE_INSERT ? RowWrite::Insert : op == SQLITE_DELETE ? RowWrite::Delete : RowWrite::Update);
}

// A DELETE of a whole table would empty it in one step, past the update
// hook; told to ignore the deletion, SQLite deletes the rows one by one
// instead, each seen (sqlite3_set_authorizer).
// SQLite's own tables are left alone, and so is the emptying of a table
// being dropped (asked right after the drop itself): told to ignore those,
// DROP TRIGGER and DROP TABLE would leave their schema rows in place.
int rowByRow(void*, int action, const char* table, const char*, const char*, const char*)
{
    thread_local bool dropping = false;
    if (action == SQLITE_DROP_TABLE || action == SQLITE_DROP_TEMP_TABLE) {
        dropping = true;
        return SQLITE_OK;
    }
    const bool emptiedByDrop = dropping;
    dropping = false;
    if (action != SQLITE_DELETE || emptiedByDrop)
        return SQLITE_OK;
    const bool own = table && std::string_view(table).rfind("sqlite_", 0) == 0;
    return own ? SQLITE_OK : SQLITE_IGNORE;
}

void hookWrites(sqlite3* handle)
{
    const bool observed = static_cast<bool>(writeObserver());
    sqlite3_update_hook(handle, observed ? &rowWritten : nullptr, nullptr);
    sqlite3_set_authorizer(handle, observed && everyRowSeen() ? &rowByRow : nullptr, nullptr);
}

std::shared_ptr<Connection> connect(const std::string& path, const std::string& key, bool create)
{
    // A name the file system cannot take (too long, a part not a folder)
    // names no file either: the same refusal, not the file system's
    // exception.
    std::error_code missing;
    if (key != ":memory:" && !create && !std::filesystem::exists(key, missing))
        throw Error(err::CannotOpenFile, "O arquivo do banco de dados não foi encontrado", "Could not find file '" + path + "'.");
    // The mark comes before SQLite opens the file (FileUse.h says why).
    std::shared_ptr<FileUse> use = key != ":memory:" && !create ? MarkFileInUse(key) : nullptr;
    sqlite3* handle = nullptr;
    // One thread uses the connection, so SQLite's own lock around every call
    // (each column read of each row) is left out.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(key.c_str(), &handle, flags, key == ":memory:" ? nullptr : FileLayerName());
    if (rc != SQLITE_OK) {
        const std::string why = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close_v2(handle);
        Error error(err::CannotOpenFile, "Não foi possível abrir o arquivo do banco de dados", "Could not open file '" + path + "': " + why);
        logError(error);
        throw error;
    }
    auto conn = std::make_shared<Connection>(key, handle);
    conn->use = use ? use : (key != ":memory:" ? MarkFileInUse(key) : nullptr);
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, DefaultLockTimeoutMs);
    conn->lockTimeoutMs = DefaultLockTimeoutMs;
    SqlFunctions::registerOn(handle);
    hookWrites(handle);
    try {
        // Reading the schema proves the file is a database we can use.
        Statement st(*conn, "SELECT count(*) FROM sqlite_master");
        st.step();
    } catch (const Error& e) {
        if (e.number() == err::LockedByOtherUser || e.number() == err::TableLocked)
            throw;
        // A disk that failed the read (or no memory for it) says nothing of
        // what the file holds: it is said as the failure it is.
        const int primary = e.engineCode() & 0xFF;
        if (primary == SQLITE_IOERR || primary == SQLITE_NOMEM || primary == SQLITE_CANTOPEN) {
            Error failed(err::CannotOpenFile, e.what(), "Could not open file '" + path + "': " + e.detail());
            failed.setEngineCode(e.engineCode());
            throw failed;
        }
        // Its place on the computer goes to the error log, not on screen.
        throw Error(err::CannotOpenFile, "O arquivo não é um banco de dados que este programa possa abrir",
                    "Could not open file '" + path + "': " + e.detail());
    }
    return conn;
}

Connection& live(const std::shared_ptr<Connection>& conn)
{
    if (!conn)
        throw Error(err::ObjectClosed, "The database is not open.");
    return *conn;
}

bool isSchemaChange(const std::string& sql)
{
    std::size_t i = sql.find_first_not_of(" \t\r\n");
    if (i == std::string::npos)
        return false;
    std::string word;
    for (; i < sql.size() && std::isalpha(static_cast<unsigned char>(sql[i])); ++i)
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[i])));
    return word == "CREATE" || word == "ALTER" || word == "DROP";
}

} // namespace

Database Database::open(const std::string& path, bool create)
{
    const std::string key = keyFor(path);
    auto& all = connections();
    auto it = all.find(key);
    Database d;
    if (it != all.end()) {
        d.conn_ = it->second;
        return d;
    }
    d.conn_ = connect(path, key, create);
    all.emplace(key, d.conn_);
    return d;
}

void Database::closeAll()
{
    connections().clear();
}

void observeWrites(WriteObserver observer, WholeTableDeletes wholeTables)
{
    writeObserver() = std::move(observer);
    everyRowSeen() = wholeTables == WholeTableDeletes::RowByRow;
    for (const auto& [key, conn] : connections())
        hookWrites(conn->handle());
}

WriteGate& writeGate()
{
    static WriteGate gate;
    return gate;
}

void setWriteGate(WriteGate gate)
{
    writeGate() = std::move(gate);
}

namespace {
thread_local int gateExempt = 0;
} // namespace

WriteGateExempt::WriteGateExempt()
{
    ++gateExempt;
}

WriteGateExempt::~WriteGateExempt()
{
    --gateExempt;
}

namespace {
BeforeWrite& beforeWriteStep()
{
    static BeforeWrite step;
    return step;
}
} // namespace

void setBeforeWrite(BeforeWrite step)
{
    beforeWriteStep() = std::move(step);
}

void beforeWrite(const std::string& file)
{
    static thread_local bool running = false;
    const BeforeWrite& step = beforeWriteStep();
    if (!step || running || gateExempt > 0)
        return;
    running = true;
    struct Done {
        ~Done() { running = false; }
    } done;
    step(file);
}

std::optional<std::string> writeRefusal(const std::string& file)
{
    static thread_local bool asking = false;
    const WriteGate& gate = writeGate();
    if (!gate || asking || gateExempt > 0)
        return std::nullopt;
    asking = true;
    struct Done {
        ~Done() { asking = false; }
    } done;
    return gate(file);
}

WriteFailure& writeFailure()
{
    static WriteFailure failure;
    return failure;
}

void injectWriteFailures(WriteFailure failure)
{
    writeFailure() = std::move(failure);
}

ReadFailure& readFailure()
{
    static ReadFailure failure;
    return failure;
}

void injectReadFailures(ReadFailure failure)
{
    readFailure() = std::move(failure);
}

namespace {

// Makes SQLite itself fail with `code` on `connection`: a statement that
// reads the file (so that the engine treats it as it treats any read of a
// transaction) calls a function failing with the code.
void failInEngine(Connection& connection, int code)
{
    static thread_local int failing = SQLITE_OK;
    failing = code;
    constexpr const char* name = "dolvex_engine_failure";
    if (!connection.definedFunctions.contains(name)) {
        const auto fails = [](sqlite3_context* context, int, sqlite3_value**) {
            if ((failing & 0xFF) == SQLITE_NOMEM)
                sqlite3_result_error_nomem(context);
            else
                sqlite3_result_error_code(context, failing);
        };
        sqlite3_create_function_v2(connection.handle(), name, 1, SQLITE_UTF8, nullptr, fails, nullptr, nullptr,
                                   nullptr);
        connection.definedFunctions.insert(name);
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection.handle(), "SELECT dolvex_engine_failure((SELECT count(*) FROM main.sqlite_master))",
                           -1, &statement, nullptr)
        == SQLITE_OK)
        sqlite3_step(statement);
    sqlite3_finalize(statement);
}

int injected(Connection& connection, int code)
{
    if ((code & EngineFailure) == 0)
        return code;
    code &= ~EngineFailure;
    failInEngine(connection, code);
    return code;
}

}  // namespace

int injectedFailure(Connection& connection, sqlite3_stmt* statement)
{
    const WriteFailure& failure = writeFailure();
    const ReadFailure& reading = readFailure();
    if (!failure && !reading)
        return SQLITE_OK;
    const std::string_view sql = sqlite3_sql(statement);
    WriteStep step = WriteStep::Change;
    if (sql.starts_with("BEGIN IMMEDIATE"))
        step = WriteStep::Begin;
    else if (sql == "COMMIT")
        step = WriteStep::Commit;
    else if (sqlite3_stmt_readonly(statement)) {
        // SQLite counts the transaction's own statements as reading nothing.
        for (const std::string_view control : {"BEGIN", "ROLLBACK", "SAVEPOINT", "RELEASE"})
            if (sql.starts_with(control))
                return SQLITE_OK;
        return reading ? injected(connection, reading(connection.path(), sqlite3_sql(statement))) : SQLITE_OK;
    }
    return failure ? injected(connection, failure(connection.path(), step, !sqlite3_get_autocommit(connection.handle())))
                   : SQLITE_OK;
}

std::vector<std::string> filesBeingWritten()
{
    std::vector<std::string> out;
    for (const auto& [key, conn] : connections())
        if (sqlite3_txn_state(conn->handle(), nullptr) == SQLITE_TXN_WRITE)
            out.push_back(conn->path());
    return out;
}

std::vector<std::string> filesWithTransactionScope()
{
    std::vector<std::string> out;
    for (const auto& [key, conn] : connections())
        if (conn->transactionDepth > 0)
            out.push_back(conn->path());
    return out;
}

const std::string& Database::path() const
{
    static const std::string none;
    return conn_ ? conn_->path() : none;
}

Recordset Database::openTable(const std::string& table) const
{
    Connection& c = live(conn_);
    return Recordset(std::make_shared<TableRecordset>(conn_, c.tableInfo(table)));
}

Recordset Database::openQuery(const std::string& sql, const Params& params) const
{
    live(conn_);
    return Recordset(std::make_shared<QueryRecordset>(conn_, sql, params));
}

long long Database::execute(const std::string& sql, const Params& params) const
{
    Connection& c = live(conn_);
    const sqlite3_int64 before = sqlite3_total_changes64(c.handle());
    bool writes = false;
    {
        Statement st(c, sql);
        st.bindParams(params);
        writes = !st.readOnly();
        while (st.step()) {
        }
    }
    // The statement's own rows: sqlite3_changes64 leaves out what its
    // triggers wrote, and the total only tells whether it changed any (for a
    // statement that is no INSERT, UPDATE or DELETE the former still holds
    // the last one's count).
    const long long changed = sqlite3_total_changes64(c.handle()) != before ? sqlite3_changes64(c.handle()) : 0;
    if (writes) {
        c.noteWrite();
        if (isSchemaChange(sql))
            c.forgetSchema();
    }
    return changed;
}

rt::Value Database::scalar(const std::string& sql, const Params& params) const
{
    Connection& c = live(conn_);
    Statement st(c, sql);
    st.bindParams(params);
    if (!st.step() || st.columnCount() == 0)
        return rt::Value();
    return st.column(0).read(st.columnType(0));
}

Database::ChangeMark Database::changeMark() const
{
    Connection& c = live(conn_);
    Statement st(c, "PRAGMA data_version");
    const long long version = st.step() ? st.column(0).asInteger() : 0;
    return {version, c.dataSerial()};
}

void Database::defineFunction(const SqlFunction& function) const
{
    Connection& c = live(conn_);
    if (c.definedFunctions.contains(function.name))
        return;
    SqlFunctions::define(c.handle(), function);
    c.definedFunctions.insert(function.name);
}

// Nested beginTrans() calls are counted: the outermost begins the SQLite
// transaction, each inner one a savepoint, so an inner rollback undoes only
// its own writes and the outer commit makes everything permanent. Once the
// engine has rolled the transaction back (Connection::transactionEnded),
// the scopes still open end one by one without a statement: an inner begin
// or any commit fails with the failure that ended it, each rollback ends
// its scope, and only the outermost one's end lets the connection write
// again.
void Database::beginTrans() const
{
    Connection& c = live(conn_);
    c.refuseIfEnded();
    if (c.transactionDepth == 0) {
        beforeWrite(c.path());
        // The step may have closed what it was asked for.
        live(conn_);
    }
    c.run(c.transactionDepth == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT dolvex_" + std::to_string(c.transactionDepth));
    if (c.transactionDepth > 0) {
        ++c.transactionDepth;
        return;
    }
    // The rule decides inside the transaction just begun, counted as open:
    // its reads are the transaction's, and what it writes there (the
    // station's time) is committed or rolled back with the transaction.
    c.transactionDepth = 1;
    const auto endRefused = [&c] {
        c.transactionDepth = 0;
        c.endedBy.reset();
        if (!sqlite3_get_autocommit(c.handle()))
            c.run("ROLLBACK");
        c.dropCacheIfPending();
    };
    std::optional<std::string> refused;
    try {
        refused = writeRefusal(c.path());
    } catch (...) {
        endRefused();
        throw;
    }
    if (refused) {
        endRefused();
        throw Error(err::WriteRefused, *refused);
    }
    ++c.transactionSerial;
}

void Database::commitTrans() const
{
    Connection& c = live(conn_);
    if (c.transactionDepth == 0)
        throw Error(err::NoTransaction, "You tried to commit or rollback a transaction without first beginning a transaction.");
    c.refuseIfEnded();
    const int level = c.transactionDepth - 1;
    c.run(level == 0 ? "COMMIT" : "RELEASE dolvex_" + std::to_string(level));
    --c.transactionDepth;
    c.dropCacheIfPending();
}

void Database::rollback() const
{
    Connection& c = live(conn_);
    if (c.transactionDepth == 0)
        throw Error(err::NoTransaction, "You tried to commit or rollback a transaction without first beginning a transaction.");
    c.noteWrite();
    if (sqlite3_get_autocommit(c.handle())) {
        // Nothing is left to undo: the engine did it.
        if (--c.transactionDepth == 0)
            c.endedBy.reset();
        c.dropCacheIfPending();
        return;
    }
    const int level = c.transactionDepth - 1;
    if (level == 0) {
        c.run("ROLLBACK");
    } else {
        const std::string name = "dolvex_" + std::to_string(level);
        c.run("ROLLBACK TO " + name);
        c.run("RELEASE " + name);
    }
    --c.transactionDepth;
    c.dropCacheIfPending();
}

bool Database::inTransaction() const
{
    return conn_ && conn_->transactionDepth > 0 && !sqlite3_get_autocommit(conn_->handle());
}

void Database::requireTransaction(const char* what) const
{
    Connection& c = live(conn_);
    c.refuseIfEnded();
    if (c.transactionDepth == 0)
        throw std::logic_error(std::string(what) + " runs only inside its caller's write transaction");
}

bool Database::tableExists(const std::string& table) const
{
    Connection& c = live(conn_);
    Statement st(c, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    st.bind(1, SqlValue::text(table));
    return st.step();
}

std::vector<std::string> Database::tableNames() const
{
    Connection& c = live(conn_);
    Statement st(c, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    std::vector<std::string> out;
    while (st.step())
        out.push_back(st.column(0).asText());
    return out;
}

std::vector<std::string> Database::fieldNames(const std::string& table) const
{
    std::vector<std::string> out;
    for (const auto& col : live(conn_).tableInfo(table).columns)
        out.push_back(col.name);
    return out;
}

void Database::setLockTimeoutMs(int ms) const
{
    sqlite3_busy_timeout(live(conn_).handle(), ms);
    conn_->lockTimeoutMs = ms;
}

void Database::backupTo(const std::string& file) const
{
    Connection& source = live(conn_);
    std::error_code ec;
    if (std::filesystem::exists(file, ec))
        throw Error(err::CannotOpenFile, "The file '" + file + "' already exists.");
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, FileLayerName());
    // The clerk is told what failed in the engine's words; the file and the
    // engine's text go to the error log.
    const auto failure = [&](int code, const std::string& why) {
        const int number = errorNumberFor(code, why);
        Error error(number == err::General ? err::CannotOpenFile : number, readableText(code, number),
                    "Could not copy the database to '" + file + "': " + why);
        error.setEngineCode(code);
        logError(error);
        return error;
    };
    if (rc != SQLITE_OK) {
        const int code = target != nullptr ? sqlite3_extended_errcode(target) : rc;
        const std::string why = target != nullptr ? sqlite3_errmsg(target) : sqlite3_errstr(rc);
        sqlite3_close_v2(target);
        throw failure(code, why);
    }
    sqlite3_backup* copy = sqlite3_backup_init(target, "main", source.handle(), "main");
    if (copy == nullptr) {
        const int code = sqlite3_extended_errcode(target);
        const std::string why = sqlite3_errmsg(target);
        sqlite3_close_v2(target);
        throw failure(code, why);
    }
    // The whole file in one step, so the copy is of one committed state. A
    // writer holding the file meanwhile is waited for as long as any write
    // of ours would wait; after that the copy fails as a locked write does.
    int waited = 0;
    for (;;) {
        rc = sqlite3_backup_step(copy, -1);
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited < source.lockTimeoutMs) {
            sqlite3_sleep(25);
            waited += 25;
            continue;
        }
        break;
    }
    sqlite3_backup_finish(copy);
    const std::string why = rc == SQLITE_DONE ? std::string() : sqlite3_errstr(rc);
    sqlite3_close_v2(target);
    if (rc != SQLITE_DONE) {
        std::filesystem::remove(file, ec);
        throw failure(rc, why);
    }
}

bool FileCheck::hasTable(const std::string& table) const
{
    for (const std::string& t : tables)
        if (NoCase::compare(t, table) == 0)
            return true;
    return false;
}

namespace {

// The first column of each row of `sql`; false when the statement fails.
bool rows(sqlite3* handle, const char* sql, std::vector<std::string>& out)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

bool wholeFile(sqlite3* handle)
{
    std::vector<std::string> verdict;
    return rows(handle, "PRAGMA integrity_check", verdict) && verdict.size() == 1 && verdict.front() == "ok";
}

// An older build's file holds indexes in our order under SQLite's name
// NOCASE, which integrity_check reads in SQLite's own order. It is checked as
// its first opening will leave it: upgraded, in a copy in memory.
bool wholeOnceUpgraded(sqlite3* file)
{
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(copy);
        return false;
    }
    Connection memory(":memory:", copy);   // closes the copy
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", file, "main");
    if (backup == nullptr)
        return false;
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        return false;
    try {
        SqlFunctions::registerOn(copy);
        memory.run("BEGIN");
        upgradeCollation(memory);
    } catch (const Error&) {
        return false;
    }
    return wholeFile(copy);
}

} // namespace

FileCheck checkFile(const std::string& path)
{
    FileCheck result;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READONLY, FileLayerName()) != SQLITE_OK) {
        sqlite3_close_v2(handle);
        return result;
    }
    SqlFunctions::registerOn(handle);
    std::vector<std::string> version;
    std::vector<std::string> generation;
    result.readable = rows(handle, "SELECT name FROM sqlite_master WHERE type = 'table'", result.tables) &&
                      rows(handle, "PRAGMA user_version", version) && rows(handle, "PRAGMA application_id", generation);
    if (result.readable) {
        result.version = version.empty() ? 0 : std::atoi(version.front().c_str());
        const bool older = generation.empty() || std::atoi(generation.front().c_str()) < NoCaseGeneration;
        result.whole = older ? wholeOnceUpgraded(handle) : wholeFile(handle);
    }
    sqlite3_close_v2(handle);
    return result;
}

Transaction::Transaction(const Database& database) : db_(database)
{
    db_.beginTrans();
}

Transaction::~Transaction()
{
    if (done_)
        return;
    try {
        db_.rollback();
    } catch (...) {
        // Nothing more can be done from a destructor; SQLite discards an
        // unfinished transaction when the connection closes in any case.
    }
}

void Transaction::commit()
{
    db_.commitTrans();
    done_ = true;
}

LargerCache::LargerCache(const Database& database, long long kib) : db_(database)
{
    try {
        const long long own = db_.scalar("PRAGMA cache_size").toInt();
        // A positive size counts pages, a negative one KiB.
        const long long ownKib = own < 0 ? -own : own * db_.scalar("PRAGMA page_size").toInt() / 1024;
        if (ownKib >= kib)
            return;
        db_.execute("PRAGMA cache_size = " + std::to_string(-kib));
        own_ = own;
    } catch (const Error&) {
        // The connection's own cache serves, only slower.
    }
}

LargerCache::~LargerCache()
{
    if (!own_)
        return;
    try {
        db_.execute("PRAGMA cache_size = " + std::to_string(*own_));
    } catch (...) {
        // Left larger: it only holds more pages.
    }
}

std::string likeEscape(std::string_view typed)
{
    std::string out;
    out.reserve(typed.size());
    for (char c : typed) {
        if (c == '\\' || c == '%' || c == '_')
            out += '\\';
        out += c;
    }
    return out;
}

std::string likePrefix(std::string_view typed)
{
    return likeEscape(typed) + "%";
}

std::string prefixRangeEnd(std::string_view typed)
{
    // Our collation orders by the letters without accents first, so every text that
    // begins with `typed` (letter case aside, as LIKE matches) sorts below
    // the same letters with the last one moved up by one.
    std::vector<char32_t> letters;
    for (std::size_t pos = 0; pos < typed.size();)
        letters.push_back(NoCase::base(NoCase::next(typed, pos)));
    // A last letter that cannot move up (the highest code point) is dropped,
    // and the one before it moved instead.
    while (!letters.empty() && letters.back() >= 0x10FFFF)
        letters.pop_back();
    if (letters.empty())
        return {};
    ++letters.back();
    // Skip the surrogate block, which UTF-8 cannot hold.
    if (letters.back() >= 0xD800 && letters.back() <= 0xDFFF)
        letters.back() = 0xE000;
    std::string end;
    for (char32_t c : letters)
        rt::AppendUtf8(end, c);
    return end;
}

std::string likeContains(std::string_view typed)
{
    return "%" + likeEscape(typed) + "%";
}

} // namespace db
