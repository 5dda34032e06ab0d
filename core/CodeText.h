#pragma once
// Codes of the series that grow with the shop's daily work (notes, card
// entries and their control codes, settlements, cash-book and employee
// entries; payables at five digits) are zero-padded to their width, but the
// series never stop there: a shop past a million notes stores its next one
// as "1000001". Such a code is shown whole in every line and taken whole by
// every box; a code within its width keeps its look.
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The characters a box that takes a code of such a series accepts: nine
// digits, far past what a shop will ever issue, and still a whole number in
// every counter that holds one.
inline constexpr int LongCodeLength = 9;

// `code` left-aligned in a column of `width` characters: padded with blanks,
// never cut, so a longer code pushes the rest of its line along.
std::string CodeColumn(std::string_view code, std::size_t width);

// The code a list line begins with: its characters up to the first blank
// (codes hold none), whatever their number.
std::string LeadingCode(std::string_view line);

// The ORDER BY terms that list such codes by their numbers ("999999" before
// "1000000"; codes within their width keep the order they always had): the
// code read as a number, in the form the indexes on the codes' numbers hold
// it, then the code itself for the codes of one number. The cast keeps the
// code's collation, which is not the index's: numbers compare alike in both,
// and naming the index's own lets SQLite walk such an index ("CAST(Codigo AS
// INTEGER)", "Codigo") instead of sorting the list. `field` comes from code,
// never from typing.
std::string CodeNumberOrder(std::string_view field);

} // namespace core
