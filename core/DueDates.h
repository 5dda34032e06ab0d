#pragma once
// A due date the shop cannot mean for its record: more than a year before
// the date the record itself is dated by (a customer note's processing date,
// a supplier's document's emission). Charged from the due date, such a note
// would owe years of interest the moment it is written (a year typed "30"
// once read as 1930); a debt copied from last month's paper, or a bill
// issued again after it fell due, stays possible.
#include <optional>
#include <string>
#include <string_view>
#include "platform/runtime/Date.h"

namespace ui {
class MaskEdBox;
}

namespace core {

bool DueLongBefore(const rt::Date& due, const rt::Date& processing);
// The refusal said at the due-date box, naming the date the due date is
// measured from ("data do lançamento", "data de emissão do documento").
std::string DueLongBeforeText(const rt::Date& processing, std::string_view reference = "data do lançamento");

// Leaving a due-date box whose date the box's own check has already read:
// a due date long before `processing` is refused in words (style 16, with a
// beep), the box emptied and given the focus back, and the result is true.
// Nothing happens when either date is missing.
bool RefuseDueLongBefore(ui::MaskEdBox& due, const std::optional<rt::Date>& processing,
                         std::string_view reference = "data do lançamento");

} // namespace core
