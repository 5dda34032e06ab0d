#include "platform/db/Statement.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/db/Connection.h"
#include "platform/db/WriteFailure.h"
#include "platform/db/WriteGate.h"
#include "platform/db/DeclaredType.h"

namespace db {

namespace {

bool changesRows(std::string_view sql)
{
    while (!sql.empty() && std::isspace(static_cast<unsigned char>(sql.front())))
        sql.remove_prefix(1);
    for (const std::string_view verb : {"INSERT", "UPDATE", "DELETE", "REPLACE", "WITH"}) {
        if (sql.size() >= verb.size()
            && std::equal(verb.begin(), verb.end(), sql.begin(),
                          [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); }))
            return true;
    }
    return false;
}

}  // namespace

Statement::Statement(Connection& connection, const std::string& sql)
    : conn_(connection), stmt_(connection.acquire(sql, cached_))
{
}

Statement::~Statement()
{
    conn_.giveBack(stmt_, cached_);
}

void Statement::bindParams(const std::vector<rt::Value>& params)
{
    if (static_cast<int>(params.size()) != parameterCount()) {
        throw Error(err::General, "The statement takes " + std::to_string(parameterCount()) + " values but "
                                      + std::to_string(params.size()) + " were given [" + sqlite3_sql(stmt_) + "]");
    }
    for (std::size_t i = 0; i < params.size(); ++i)
        bind(static_cast<int>(i) + 1, SqlValue::store(params[i], std::nullopt));
}

bool Statement::step()
{
    // A transaction the engine rolled back runs nothing more of its command.
    conn_.refuseIfEnded();
    if (const int injected = injectedFailure(conn_, stmt_); injected != SQLITE_OK) {
        Error error = conn_.errorFor(injected, sqlite3_sql(stmt_));
        conn_.noteFailure(error, false);
        throw error;
    }
    // A change of rows outside a transaction is a write of its own; one
    // inside is covered by its transaction's BEGIN, and the connection's and
    // the schema's own statements are no clerk's write.
    if (!sqlite3_stmt_readonly(stmt_) && sqlite3_get_autocommit(conn_.handle()) && changesRows(sqlite3_sql(stmt_))) {
        beforeWrite(conn_.path());
        if (const auto refused = writeRefusal(conn_.path()))
            throw Error(err::WriteRefused, *refused);
    }
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Reset before reporting so that the statement lets go of its locks.
    Error error = conn_.errorFor(rc, sqlite3_sql(stmt_));
    sqlite3_reset(stmt_);
    conn_.noteFailure(error, true);
    throw error;
}

std::string Statement::columnName(int i) const
{
    const char* name = sqlite3_column_name(stmt_, i);
    return name != nullptr ? name : "";
}

std::optional<FieldType> Statement::columnType(int i) const
{
    const char* declared = sqlite3_column_decltype(stmt_, i);
    return declared != nullptr ? DeclaredType::parse(declared) : std::nullopt;
}

} // namespace db
