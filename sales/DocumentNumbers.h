#pragma once
// The numbers of the series that grow with the shop's daily work - sales,
// quotes, conditional sales - as their windows list them. A number is shown
// padded to six digits ("000123") and never cut: once its series passes
// 999 999 it has seven digits or more. A list of them keeps its number
// column six characters wide, or as wide as the longest number it lists, so
// that every line's columns stay in line; a line gives its number back as
// its first word (core::LeadingCode), wherever the columns after it start,
// and a number box takes core::LongCodeLength digits (core/CodeText.h).
#include <cstddef>
#include <string>

namespace db {
class Recordset;
}

namespace sales {

// The padded width of a number: what a list's number column takes at least.
inline constexpr std::size_t NumberWidth = 6;

// The width of the number column for the codes in `field` of `rows`:
// NumberWidth, or the longest of them padded (core::CodeFieldWidth). Leaves
// `rows` at its first row.
std::size_t NumberColumnWidth(db::Recordset& rows, const std::string& field);

} // namespace sales
