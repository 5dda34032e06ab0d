#pragma once
// A prepared statement borrowed from the connection for one use: values are
// bound, rows stepped, and the destructor resets it and hands it back, so no
// statement ever keeps a read lock on the file after its caller is done.
#include <optional>
#include <string>
#include <vector>
#include <sqlite3.h>
#include "platform/db/SqlValue.h"
#include "platform/runtime/Value.h"

namespace db {

struct Connection;

class Statement {
public:
    Statement(Connection& connection, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const SqlValue& value) { value.bindTo(stmt_, index); }
    // Binds `params` to ?1.. in their plain stored form; the number of values
    // must match the statement's placeholders.
    void bindParams(const std::vector<rt::Value>& params);
    // True while a row is available; errors throw db::Error.
    bool step();

    int columnCount() const { return sqlite3_column_count(stmt_); }
    SqlValue column(int i) const { return SqlValue::fromColumn(stmt_, i); }
    std::string columnName(int i) const;
    // The declared type of a result column that reads a table column.
    std::optional<FieldType> columnType(int i) const;
    bool readOnly() const { return sqlite3_stmt_readonly(stmt_) != 0; }
    int parameterCount() const { return sqlite3_bind_parameter_count(stmt_); }
    sqlite3_stmt* raw() const { return stmt_; }

private:
    Connection& conn_;
    bool cached_ = false;   // set by acquire(), so declared before stmt_
    sqlite3_stmt* stmt_;
};

} // namespace db
