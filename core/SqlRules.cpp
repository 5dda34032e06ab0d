#include "core/SqlRules.h"

#include <optional>
#include <vector>
#include "platform/db/Database.h"
#include "platform/runtime/Format.h"

namespace core {

void DefineCodeFunctions(const db::Database& database)
{
    database.defineFunction({"PadCode", {std::nullopt, std::nullopt}, std::nullopt,
                             [](const std::vector<rt::Value>& a) {
                                 return rt::Value(rt::PadCode(a[0], static_cast<int>(a[1].toInt())));
                             }});
    database.defineFunction({"RoundCents", {db::FieldType::Currency}, std::nullopt,
                             [](const std::vector<rt::Value>& a) {
                                 return a[0].isNumeric() ? rt::Value(a[0].toCurrency().rounded(2)) : rt::Value();
                             }});
}

} // namespace core
