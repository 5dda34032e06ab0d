#pragma once
// The column type names this layer writes into CREATE TABLE and reads back
// from the file. Each name gives SQLite the storage affinity we want (text
// stays text, money and dates keep what is written) and tells the record sets
// which program type a stored value is read back as.
#include <optional>
#include <string>
#include <string_view>
#include "platform/db/Schema.h"

namespace db {

class DeclaredType {
public:
    // "VARCHAR(30)", "TEXT", "CURRENCY", "DATETIME", "BOOLEAN", ...
    static std::string of(const FieldDef& field);
    // The program type behind a declared type name (ours or a common SQL
    // one); nothing for an expression or an unknown name.
    static std::optional<FieldType> parse(std::string_view declared);
    // True for the types whose column carries our collation (NoCase.h).
    static bool isText(FieldType type) { return type == FieldType::Text || type == FieldType::Memo; }
};

} // namespace db
