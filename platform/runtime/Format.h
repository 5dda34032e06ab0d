#pragma once
// The original's Format() for the patterns the system uses, with Brazilian
// separators (the pattern's "." is the decimal comma and "," the dot grouping).
// Patterns in use, all covered by tests:
//   numbers: "##,##0.00", "##,###,##0.00", "###,##0.00", "#,##0.00",
//     "#,###,##0.00", "###,###,##0.00", "##0.00", "0.00", "#######0.00",
//     "0000000000.00", "#,##0", "##,##0", "###,##0", "#,###", "#,###0",
//     "##,###0", "###,###0", "#0", "##0", "#0%", "0##.###-###", ";;"
//     (general form), sections "pos;neg;zero";
//   zero-padded codes: "00" up to "0000000000000", also with a trailing
//     literal such as "000 ";
//   dates and times: "dd/mm/yyyy" (any letter case), "dd/mm/yy", "yyyy/mm/dd",
//     "yyyy-mm-dd", "yyyy, mm, dd", "mm/dd/yyyy", "dd-mm-yyyy", "mm/yyyy",
//     "dd/mm", "dd", "yy", "yyyy", "hh:mm:ss", "hh:mm", "dd/mm/yyyy hh:mm[:ss]",
//     "dd-MMM-yyyy HH:mm"; "mmm"/"mmmm" and "ddd"/"dddd" give Portuguese
//     month and weekday names; "m" after an hour is minutes;
//   text: "&" (as is), "@" (padded), ">" (capitals), "<" (small letters).
// Numbers are rounded half away from zero, in decimal. A Null value formats as
// "", and so does empty text; text that does not read as a number (or date)
// is returned unchanged. An unknown pattern throws std::invalid_argument,
// also for a Null value, so a typo is caught by a test, not shown to a clerk.
#include <string>
#include <string_view>
#include "platform/runtime/Value.h"

namespace rt {

std::string Format(const Value& value, std::string_view pattern);

// Zero-padded code of `width` digits from a number or numeric text
// ("7" -> "007"); text that is not a number is returned unchanged.
std::string PadCode(const Value& value, int width);

} // namespace rt
