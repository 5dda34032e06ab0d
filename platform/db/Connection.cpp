#include "platform/db/Connection.h"

#include <algorithm>
#include <cctype>
#include "platform/db/DeclaredType.h"
#include "platform/db/FileUse.h"
#include "platform/db/NoCase.h"
#include "platform/db/Statement.h"

namespace db {

namespace {

// A long-running program prepares a bounded set of statement texts; the cap
// only guards against a caller that builds texts from data by mistake.
constexpr std::size_t MaxCachedStatements = 400;

std::string lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

int TableInfo::find(std::string_view column) const
{
    // Most callers spell a field as it was declared.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == column)
            return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (NoCase::compare(columns[i].name, column) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

Connection::Connection(std::string path, sqlite3* handle) : path_(std::move(path)), handle_(handle) {}

Connection::~Connection()
{
    for (auto& [sql, entry] : statements_)
        sqlite3_finalize(entry.stmt);
    sqlite3_close_v2(handle_);
}

sqlite3_stmt* Connection::acquire(const std::string& sql, bool& cached)
{
    auto it = statements_.find(sql);
    if (it != statements_.end() && !it->second.busy) {
        it->second.busy = true;
        cached = true;
        return it->second.stmt;
    }
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const unsigned flags = it == statements_.end() ? SQLITE_PREPARE_PERSISTENT : 0;
    const int rc = sqlite3_prepare_v3(handle_, sql.c_str(), static_cast<int>(sql.size() + 1), flags, &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(rc, sql);
    }
    if (stmt == nullptr)
        throw Error(err::SyntaxError, "Empty SQL statement.");
    for (; tail != nullptr && *tail != '\0'; ++tail) {
        if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';') {
            sqlite3_finalize(stmt);
            throw Error(err::SyntaxError, "Only one SQL statement may be run at a time: " + sql);
        }
    }
    if (it != statements_.end()) {
        cached = false;   // the cached one is in use further up the stack
        return stmt;
    }
    if (statements_.size() >= MaxCachedStatements) {
        for (auto i = statements_.begin(); i != statements_.end();) {
            if (i->second.busy) {
                ++i;
            } else {
                sqlite3_finalize(i->second.stmt);
                i = statements_.erase(i);
            }
        }
    }
    statements_.emplace(sql, CachedStatement{stmt, true});
    cached = true;
    return stmt;
}

void Connection::giveBack(sqlite3_stmt* stmt, bool cached)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!cached) {
        sqlite3_finalize(stmt);
        return;
    }
    auto it = statements_.find(sqlite3_sql(stmt));
    if (it != statements_.end() && it->second.stmt == stmt)
        it->second.busy = false;
    dropCacheIfPending();
}

void Connection::dropCacheIfPending()
{
    // SQLite keeps a page it read for as long as the file's change counter
    // stays the same: a page filled with zeros by a read cut short, or read
    // wrong from a shared folder, would be read from memory, and said to be
    // damaged, until another workstation writes. Purged only with no
    // transaction open (a read's included), where no page is in use.
    if (!cachePending_ || sqlite3_txn_state(handle_, nullptr) != SQLITE_TXN_NONE)
        return;
    // Every page not in use goes. Not SQLite's cache reset: that counts as a
    // change of the file (PRAGMA data_version moves), and the work that skips
    // a run while the file is unchanged (the automatic blocking) would run
    // again, and fail again, at every opening after one failure.
    sqlite3_db_release_memory(handle_);
    cachePending_ = false;
}

std::optional<std::uint32_t> Connection::fileChangeCounter()
{
    if (!fileLooked_) {
        fileLooked_ = true;
        const char* name = sqlite3_db_filename(handle_, "main");
        inMemory_ = name == nullptr || *name == '\0';
        if (inMemory_ || sqlite3_file_control(handle_, "main", SQLITE_FCNTL_FILE_POINTER, &file_) != SQLITE_OK)
            file_ = nullptr;
    }
    if (inMemory_)
        return 0;
    if (file_ == nullptr || file_->pMethods == nullptr)
        return std::nullopt;
    // Bytes 18-19: the read and write versions, 2 in WAL mode; 24-27: the
    // change counter, big-endian. Read from the file's mark's mapping where
    // there is one (the same bytes the disk cache holds, with no system call:
    // a walk reads them at every move), otherwise from the file.
    unsigned char header[12];
    const volatile unsigned char* mapped = use ? MappedHeader(*use) : nullptr;
    if (mapped != nullptr) {
        for (std::size_t i = 0; i < sizeof header; ++i)
            header[i] = mapped[16 + i];
    } else if (file_->pMethods->xRead(file_, header, sizeof header, 16) != SQLITE_OK) {
        return std::nullopt;
    }
    if (header[2] == 2 || header[3] == 2)
        return std::nullopt;
    return (std::uint32_t{header[8]} << 24) | (std::uint32_t{header[9]} << 16) | (std::uint32_t{header[10]} << 8)
           | std::uint32_t{header[11]};
}

Error Connection::errorFor(int rc, std::string_view sql) const
{
    // The handle's last error explains `rc` unless something else has failed
    // since; then the code's own description has to do.
    int extended = sqlite3_extended_errcode(handle_);
    std::string message = sqlite3_errmsg(handle_);
    if ((extended & 0xFF) != (rc & 0xFF)) {
        extended = rc;
        message = sqlite3_errstr(rc);
    }
    std::string detail = message;
    if (!sql.empty())
        detail += " [" + std::string(sql) + "]";
    const int number = errorNumberFor(extended, message);
    Error error(number, readableText(extended, number), detail);
    error.setEngineCode(extended);
    switch (extended & 0xFF) {
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        cachePending_ = true;
        break;
    default:
        break;
    }
    logError(error);
    return error;
}

bool Connection::transactionEnded() const
{
    return transactionDepth > 0 && sqlite3_get_autocommit(handle_) != 0;
}

void Connection::refuseIfEnded() const
{
    if (!transactionEnded())
        return;
    if (endedBy)
        throw *endedBy;
    // Ended by something that raised no failure of ours (a statement's
    // preparation): the clerk is told the write failed all the same.
    throw Error(err::General, "A gravação foi desfeita pelo banco de dados depois de uma falha",
                "the engine rolled the transaction back");
}

void Connection::noteFailure(const Error& error, bool fromEngine)
{
    const int primary = error.engineCode() & 0xFF;
    if (fromEngine && transactionDepth > 0 && !sqlite3_get_autocommit(handle_)
        && (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_NOMEM))
        sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!endedBy && transactionEnded())
        endedBy = error;
    dropCacheIfPending();
}

void Connection::fail(int rc, std::string_view sql) const
{
    throw errorFor(rc, sql);
}

void Connection::run(const std::string& sql)
{
    Statement st(*this, sql);
    while (st.step()) {
    }
}

const TableInfo& Connection::tableInfo(const std::string& table)
{
    const std::string key = lower(table);
    auto it = tables_.find(key);
    if (it != tables_.end())
        return *it->second;
    auto info = std::make_unique<TableInfo>();
    {
        Statement st(*this, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
        st.bind(1, SqlValue::text(table));
        if (!st.step())
            throw Error(err::ObjectNotFound, "Table or query not found: " + table);
        info->name = st.column(0).asText();
    }
    {
        Statement st(*this, "SELECT name, type FROM pragma_table_info(?)");
        st.bind(1, SqlValue::text(info->name));
        while (st.step())
            info->columns.push_back({st.column(0).asText(), DeclaredType::parse(st.column(1).asText())});
    }
    return *tables_.emplace(key, std::move(info)).first->second;
}

std::string readableText(int extendedCode, int number)
{
    std::string text;
    switch (number) {
    case err::DuplicateKey: text = "Já existe um registro com esta chave"; break;
    case err::LockedByOtherUser:
    case err::TableLocked: text = "O banco de dados está sendo usado por outra estação"; break;
    case err::ObjectNotFound: text = "Uma tabela não foi encontrada no banco de dados"; break;
    case err::FieldNotFound: text = "Um campo não foi encontrado no banco de dados"; break;
    default:
        switch (extendedCode & 0xFF) {
        case SQLITE_READONLY: text = "O banco de dados está somente para leitura"; break;
        case SQLITE_FULL: text = "Não há espaço em disco para gravar no banco de dados"; break;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: text = "O arquivo do banco de dados está danificado"; break;
        case SQLITE_IOERR: text = "Erro de leitura ou gravação no arquivo do banco de dados"; break;
        case SQLITE_CANTOPEN: text = "Não foi possível abrir o arquivo do banco de dados"; break;
        case SQLITE_CONSTRAINT: text = "O registro não atende às regras do banco de dados"; break;
        default: text = "Erro no banco de dados"; break;
        }
    }
    return text;
}

int errorNumberFor(int extendedCode, std::string_view message)
{
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return err::DuplicateKey;
    default:
        break;
    }
    switch (extendedCode & 0xFF) {
    case SQLITE_BUSY: return err::LockedByOtherUser;
    case SQLITE_LOCKED: return err::TableLocked;
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB: return err::CannotOpenFile;
    case SQLITE_ERROR:
        if (message.starts_with("no such table") || message.starts_with("no such view"))
            return err::ObjectNotFound;
        if (message.starts_with("no such column"))
            return err::FieldNotFound;
        if (message.find("syntax error") != std::string_view::npos || message.starts_with("unrecognized token")
            || message.starts_with("incomplete input"))
            return err::SyntaxError;
        return err::General;
    default: return err::General;
    }
}

} // namespace db
