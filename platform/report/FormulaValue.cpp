/*
 * Moves values between the database's rt::Value and the formula language's own kinds, in both
 * directions, and names those kinds for messages.
 */
#include "platform/report/FormulaValue.h"

namespace report {

FormulaValue FormulaValue::fromField(const rt::Value& value)
{
    return std::visit(
        [](const auto& v) -> FormulaValue {
            using T = std::decay_t<decltype(v)>;
            // The last branch casts whatever is left to bool, so a type added to rt::Value needs
            // its own test here or it may turn into yes/no.
            if constexpr (std::is_same_v<T, rt::Null>)
                return FormulaValue();
            else if constexpr (std::is_same_v<T, std::string>)
                return FormulaValue(v);
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return FormulaValue(rt::Currency::fromUnits(v));
            else if constexpr (std::is_same_v<T, double>)
                return FormulaValue(rt::Currency::fromDouble(v));
            else if constexpr (std::is_same_v<T, rt::Currency>)
                return FormulaValue(v);
            else if constexpr (std::is_same_v<T, rt::DateTime>)
                return FormulaValue(v.date());
            else
                return FormulaValue(static_cast<bool>(v));
        },
        value.storage());
}

const char* FormulaValue::typeName() const
{
    // The cases are the positions of the types in Storage, so its order must not change without
    // them.
    switch (v_.index()) {
    case 1: return "text";
    case 2: return "number";
    case 3: return "date";
    case 4: return "yes/no";
    default: return "Null";
    }
}

// The trip back does not restore the field's type: an integer 5 read by fromField leaves here as
// money 5.
rt::Value FormulaValue::toValue() const
{
    switch (v_.index()) {
    case 1: return rt::Value(text());
    case 2: return rt::Value(number());
    case 3: return rt::Value(date());
    case 4: return rt::Value(boolean());
    default: return rt::Value();
    }
}

} // namespace report
