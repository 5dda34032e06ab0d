#include "core/FieldLookup.h"

#include "core/Conversions.h"
#include "core/Globals.h"
#include "platform/db/Error.h"

namespace core {

namespace {

// Names are spliced into the statement, so they must be plain identifiers.
bool IsName(const std::string& name)
{
    if (name.empty())
        return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

rt::Value LookupFieldByKey(const std::string& field, const std::string& table, const std::string& keyField,
                           const rt::Value& key, const rt::Value& fallback)
{
    if (!IsName(field) || !IsName(table) || !IsName(keyField) || key.isNull())
        return rt::Null{};
    // A read that fails is the caller's failure, never an empty value: a
    // write would otherwise store the name or city blank without a word.
    db::Recordset rows =
        AppDatabase.openQuery("SELECT " + field + " FROM " + table + " WHERE " + keyField + " = ?", {key});
    rt::Value result = fallback;
    if (!rows.eof())
        result = rows.field(field);
    rows.close();
    return result;
}

rt::Value LookupFieldWhere(const std::string& field, const std::string& table, const std::string& condition,
                           const db::Params& params)
{
    if (!IsName(field) || !IsName(table))
        return rt::Null{};
    try {
        db::Recordset rows = AppDatabase.openQuery(
            "SELECT " + field + " FROM " + table + " WHERE " + condition, params);
        rt::Value result;
        if (!rows.eof())
            result = rows.field(field);
        rows.close();
        return result;
    } catch (const db::Error&) {
        return rt::Null{};
    }
}

std::optional<std::string> FindText(const std::string& sql, const db::Params& params)
{
    db::Recordset row = AppDatabase.openQuery(sql, params);
    if (row.eof())
        return std::nullopt;
    return ValueText(row.field(row.fieldNames()[0]));
}

} // namespace core
