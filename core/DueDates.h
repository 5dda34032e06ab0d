#pragma once
// A note's due date the shop cannot mean for its record: more than a year
// before the record's own processing date. Charged from the due date, such a
// note would owe years of interest the moment it is written (a year typed
// "30" once read as 1930); a debt copied from last month's paper stays
// possible.
#include <string>
#include "platform/runtime/Date.h"

namespace core {

bool DueLongBefore(const rt::Date& due, const rt::Date& processing);
// The refusal said at the due-date box.
std::string DueLongBeforeText(const rt::Date& processing);

} // namespace core
