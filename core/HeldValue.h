#pragma once
// A box over a record shown whose value names a row of a register (a
// customer, an employee, a person responsible, a history). The value the
// record holds stands as it is though its register has deleted the row
// since: the record can still be altered, and passing through the box says
// nothing of it. Only a value the clerk typed or chose anew is checked.
#include <string>

#include "core/Conversions.h"
#include "core/ShownState.h"
#include "platform/runtime/Format.h"

namespace core {

// The box shows `text`, the value the record shown holds in `column`, laid
// out as the box shows it (a code padded to `width` digits; as stored when
// `width` is 0).
inline bool HoldsShown(const ShownState& shown, const std::string& column, const std::string& text, int width = 0)
{
    if (shown.empty() || text.empty())
        return false;
    const rt::Value& held = shown.value(column);
    return (width > 0 ? rt::PadCode(held, width) : ValueText(held)) == text;
}

}  // namespace core
