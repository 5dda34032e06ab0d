#pragma once
// A period of whole days over a date column, as a condition for SQL.
#include <string>

#include "platform/db/Database.h"
#include "platform/runtime/Date.h"

namespace core {

// The condition that `column`, a date stored as ISO text (a day, or a day
// with its time), falls on a day from `first` to `last`, both included; its
// values go to the end of `params`. The period ends where the day after
// `last` begins, and after 31/12/9999 no such day exists in four-digit years:
// that period is open at its end, so its last day still counts.
std::string DayPeriodCondition(const std::string& column, const rt::Date& first, const rt::Date& last,
                               db::Params& params);

} // namespace core
