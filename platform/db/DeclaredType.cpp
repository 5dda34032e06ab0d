/*
 * Turns a field's program type into the column type name used in SQL, and reads such a name back
 * into a program type. Reading back is a chain of substring tests where the first hit wins,
 * ordered so that each name made by of() returns to the type it came from.
 */
#include "platform/db/DeclaredType.h"

#include <algorithm>
#include <cctype>

namespace db {

std::string DeclaredType::of(const FieldDef& field)
{
    switch (field.type) {
    case FieldType::Text:
        // Size 30 gives VARCHAR(30) and size 0 a bare VARCHAR; parse() finds CHAR in both.
        return field.size > 0 ? "VARCHAR(" + std::to_string(field.size) + ")" : "VARCHAR";
    case FieldType::Memo: return "TEXT";
    case FieldType::Byte: return "TINYINT";
    case FieldType::Integer: return "SMALLINT";
    case FieldType::Long: return "INTEGER";
    case FieldType::Single: return "FLOAT";
    case FieldType::Double: return "DOUBLE";
    case FieldType::Currency: return "CURRENCY";
    case FieldType::DateTime: return "DATETIME";
    case FieldType::Boolean: return "BOOLEAN";
    case FieldType::Binary: return "BLOB";
    }
    return "TEXT";
}

std::optional<FieldType> DeclaredType::parse(std::string_view declared)
{
    std::string up(declared);
    // toupper is undefined for negative values, hence the unsigned char for bytes above 0x7F.
    std::transform(up.begin(), up.end(), up.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    auto has = [&](const char* word) { return up.find(word) != std::string::npos; };
    if (up.empty())
        return std::nullopt;
    // Order matters: "DATETIME" holds "TIME", "TINYINT" holds "INT".
    if (has("CURRENCY") || has("MONEY"))
        return FieldType::Currency;
    if (has("DATE") || has("TIME"))
        return FieldType::DateTime;
    if (has("BOOL") || has("YESNO") || up == "BIT")
        return FieldType::Boolean;
    if (has("CHAR") || has("CLOB"))
        return FieldType::Text;
    if (has("TEXT") || has("MEMO"))
        return FieldType::Memo;
    if (has("TINYINT") || has("BYTE"))
        return FieldType::Byte;
    if (has("SMALLINT"))
        return FieldType::Integer;
    // TINYINT and SMALLINT are taken by now, so INTEGER and BIGINT arrive here and become Long.
    if (has("INT") || has("LONG"))
        return FieldType::Long;
    if (has("FLOAT") || has("SINGLE"))
        return FieldType::Single;
    if (has("DOUB") || has("REAL") || has("NUMERIC") || has("DECIMAL"))
        return FieldType::Double;
    if (has("BLOB") || has("BINARY"))
        return FieldType::Binary;
    return std::nullopt;
}

} // namespace db
