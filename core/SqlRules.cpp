/*
 * Registers two SQL functions on the given database, each a small wrapper that hands its arguments
 * to the runtime's own padding or rounding, so a statement can call them by name.
 */
#include "core/SqlRules.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>
#include "platform/db/Database.h"
#include "platform/runtime/Format.h"

namespace core {

void DefineCodeFunctions(const db::Database& database)
{
    database.defineFunction({"PadCode", {std::nullopt, std::nullopt}, std::nullopt,
                             [](const std::vector<rt::Value>& a) {
                                 const int width = static_cast<int>(a[1].toInt());
                                 // A code stored already padded (the usual case) comes back as it is.
                                 if (a[0].isText()) {
                                     const std::string& text = std::get<std::string>(a[0].storage());
                                     // With width 6, "000123" and "1234567" come back unchanged,
                                     // while "123", "0001234" and "12A456" go on to rt::PadCode.
                                     // The test for empty text must stay ahead of front(), which
                                     // needs a character.
                                     if (static_cast<int>(text.size()) >= width && !text.empty() &&
                                         (static_cast<int>(text.size()) == width || text.front() != '0') &&
                                         std::all_of(text.begin(), text.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; }))
                                         return a[0];
                                 }
                                 return rt::Value(rt::PadCode(a[0], width));
                             }});
    database.defineFunction({"RoundCents", {db::FieldType::Currency}, std::nullopt,
                             [](const std::vector<rt::Value>& a) {
                                 // A value that is not numeric gives Null instead of being
                                 // converted.
                                 return a[0].isNumeric() ? rt::Value(a[0].toCurrency().rounded(2)) : rt::Value();
                             }});
}

} // namespace core
