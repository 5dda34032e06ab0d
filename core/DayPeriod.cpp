/*
 * Turns two days into a half-open text comparison with bound parameters.
 */
#include "core/DayPeriod.h"

namespace core {

std::string DayPeriodCondition(const std::string& column, const rt::Date& first, const rt::Date& last,
                               db::Params& params)
{
    params.push_back(rt::Value(first));
    const rt::Date next = last.addDays(1);
    if (next.year() > 9999)
        return column + " >= ?";
    // Pushed only on this path, so the values match the placeholders in number and order.
    params.push_back(rt::Value(next));
    return column + " >= ? AND " + column + " < ?";
}

} // namespace core
