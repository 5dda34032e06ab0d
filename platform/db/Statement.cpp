#include "platform/db/Statement.h"

#include "platform/db/Connection.h"
#include "platform/db/WriteFailure.h"
#include "platform/db/DeclaredType.h"

namespace db {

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
    if (const int injected = injectedFailure(conn_, stmt_); injected != SQLITE_OK)
        throw conn_.errorFor(injected, sqlite3_sql(stmt_));
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Reset before reporting so that the statement lets go of its locks.
    Error error = conn_.errorFor(rc, sqlite3_sql(stmt_));
    sqlite3_reset(stmt_);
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
