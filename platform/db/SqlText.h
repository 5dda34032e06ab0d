#pragma once
// A light reading of SELECT text, enough to tell whether the rows of a query
// can be written back: one table, no join, grouping, aggregate, DISTINCT or
// compound. Such a query is run with the table's rowid as a hidden first
// column so that each row can be edited or deleted by it.
#include <optional>
#include <string>
#include <string_view>

namespace db {

class SqlText {
public:
    struct Editable {
        std::string table;   // as written in the statement, unquoted
        std::string sql;     // the statement with the hidden rowid column first
    };
    static std::optional<Editable> editable(std::string_view sql);

    // "Nome" -> "\"Nome\"", doubling quotes inside: table and field names
    // come from code, and are quoted so that any name stays a name.
    static std::string quote(std::string_view name);

    // Name of the hidden rowid column of editable queries.
    static constexpr const char* RowidColumn = "__dolvex_rowid";
};

} // namespace db
