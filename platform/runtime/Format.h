#pragma once
// The original's Format() for the patterns the system uses, with Brazilian
// separators: "##,##0.00", "##,###,##0.00", "##0.00", "0.00", "#,##0",
// zero-padded codes ("000000", "00000000", "00000", "0000", "000", "00"),
// "dd/mm/yyyy", "dd/mm/yy", "yyyy/mm/dd", "yyyy-mm-dd", "yyyy, mm, dd",
// "mm/yyyy", "hh:mm:ss", "hh:mm", "dd/mm/yyyy hh:mm:ss". Numbers are rounded
// half away from zero. A Null value formats as "". An unknown pattern throws
// std::invalid_argument so a typo is caught by a test, not shown to a clerk.
#include <string>
#include <string_view>
#include "platform/runtime/Value.h"

namespace rt {

std::string Format(const Value& value, std::string_view pattern);

// Zero-padded code of `width` digits from a number or numeric text
// ("7" -> "007"); text that is not a number is returned unchanged.
std::string PadCode(const Value& value, int width);

} // namespace rt
