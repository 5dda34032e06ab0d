#pragma once
// Codes of the series that grow with the shop's daily work (notes, card
// entries and their control codes, settlements, cash-book and employee
// entries, sales, quotes, conditional sales, transfers; payables at five
// digits) are zero-padded to their width, but the series never stop there: a
// shop past a million notes stores its next one as "1000001". Such a code is
// shown whole in every line and taken whole by every box; a code within its
// width keeps its look.
//
// A list of such codes keeps its code column as wide as the longest code it
// lists (CodeColumnWidth), so that whatever follows the code starts at one
// column on every line, the totals under it included; a list of codes within
// their width is laid out exactly as before.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/Text.h"

namespace db {
class Recordset;
}

namespace core {

// The characters a box that takes a code of such a series accepts: nine
// digits, far past what a shop will ever issue, and still a whole number in
// every counter that holds one.
inline constexpr int LongCodeLength = 9;

// `code` left-aligned in a column of `width` characters: padded with blanks,
// never cut, so a longer code pushes the rest of its line along.
std::string CodeColumn(std::string_view code, std::size_t width);

// The width of the column that lists the codes `code(item)` of `items`:
// `width`, or the length of the longest of them.
template <class Items, class Code = std::identity>
std::size_t CodeColumnWidth(Items&& items, std::size_t width, Code code = {})
{
    for (auto&& item : items)
        width = std::max(width, rt::Len(std::string_view(std::invoke(code, item))));
    return width;
}

// The same over the codes in `field` of every row of `rows`, each zero-padded
// to `width` digits as the list shows it (an empty field lists nothing).
// Leaves `rows` at its first row.
std::size_t CodeFieldWidth(db::Recordset& rows, const std::string& field, std::size_t width);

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
