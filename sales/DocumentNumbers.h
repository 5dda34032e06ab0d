#pragma once
// The numbers of the series that grow with the shop's daily work - sales,
// quotes, conditional sales - as their windows list and take them. A number
// is shown padded to six digits ("000123") and never cut: once its series
// passes 999 999 it has seven digits or more. A list of them keeps its number
// column six characters wide, or as wide as the longest number it lists, so
// that every line's columns stay in line; a line gives its number back as its
// first word, wherever the columns after it start.
#include <cstddef>
#include <string>
#include <string_view>

namespace db {
class Recordset;
}

namespace sales {

// The padded width of a number: what a list's number column takes at least.
inline constexpr std::size_t NumberWidth = 6;

// What a number box takes: six digits, or a number a series issued past
// 999 999 (a thousand times as many numbers as six digits hold).
inline constexpr int NumberBoxLength = 9;

// The width of the number column for the codes in `field` of `rows`:
// NumberWidth, or the longest of them padded. Leaves `rows` at its first row.
std::size_t NumberColumnWidth(db::Recordset& rows, const std::string& field);

// The number a listed line begins with: the text up to its first blank.
std::string ListedNumber(std::string_view line);

} // namespace sales
