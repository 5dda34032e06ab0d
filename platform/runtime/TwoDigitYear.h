#pragma once
// The one rule for a two-digit year, wherever a date is typed or read: the
// year of those digits within the eighty years before and the nineteen after
// `currentYear` ("30" is 2030 in 2026, "46" 1946). Date::parseBr completes
// "dd/mm/yy" by it against today's year, and so does every date box.

namespace rt {

int FourDigitYear(int twoDigitYear, int currentYear);

} // namespace rt
