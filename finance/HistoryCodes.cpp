/*
 * Answers whether a history code is still in use, by asking each declared table that has the
 * column and stopping at the first hit, and whether it is one of the standard codes.
 */
#include "finance/HistoryCodes.h"

#include "core/SystemDatabase.h"
#include "platform/db/Schema.h"
#include "platform/runtime/Text.h"

namespace finance {

bool HistoryInUse(const db::Database& database, const std::string& code)
{
    for (const db::TableDef& table : db::programSchema().tables()) {
        bool carries = false;
        for (const db::FieldDef& field : table.fields)
            carries = carries || rt::FoldCase(field.name) == rt::FoldCase("Historico");
        // Without this skip the query below would name a column the table lacks.
        if (!carries)
            continue;
        // The table's name comes from the program's own declarations.
        if (!database.scalar("SELECT 1 FROM \"" + table.name + "\" WHERE Historico = ? LIMIT 1", {rt::Value(code)})
                 .isNull())
            return true;
    }
    return false;
}

bool IsStandardHistory(const std::string& code)
{
    for (const core::StandardHistory& history : core::StandardHistories())
        if (code == history.code)
            return true;
    // Codes are compared as exact text, zeros included.
    return false;
}

}  // namespace finance
