#pragma once
// Typing rules and texts shared by the number boxes of the sale screen
// (money, quantities, percentages): digits, Backspace and one decimal comma,
// "." typed as ","; amounts shown as "##,##0.00".
#include <string>
#include <string_view>

#include "platform/runtime/Currency.h"

namespace ui {
class TextBox;
}

namespace sales {

// For a KeyPress handler: lets digits and Backspace through, turns "." and ","
// into "," when the box has no comma outside its selection, and drops every
// other character (Enter included: the caller handles Enter first).
void FilterNumberKey(const ui::TextBox& box, int& KeyAscii);
// For a Change handler: a text that does not read as a number and is not a
// lone "," empties the box.
void DropNonNumber(ui::TextBox& box);
// True when the text reads whole as a number in the shop's format.
bool ReadsAsNumber(std::string_view text);
// "1.234,50".
std::string MoneyText(rt::Currency amount);
// The text reformatted "##,##0.00"; "" when it is not a number.
std::string MoneyTextOf(std::string_view text);
// Today as "dd/mm/yyyy".
std::string TodayText();

} // namespace sales
