#pragma once
// Typing rules and texts shared by the number boxes of the sale screen
// (money, quantities, percentages): digits, Backspace and one decimal comma,
// "." typed as ","; amounts shown as "##,##0.00".
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/runtime/Currency.h"

namespace core {
enum class MoneyVerdict;
}

namespace ui {
class Label;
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
// A quantity or stock figure as the entry rows show it: "3" when whole,
// "2,50" otherwise.
std::string QuantityText(rt::Currency amount);

// The surcharge and discount boxes of an entry row, each with the label of
// its kind ("$" an amount, "%" a percentage): a box is entered only once the
// box before it holds a value; Ctrl+Enter flips the kind (the line total
// follows when the box is left); Enter writes 0,00 into an empty box and
// moves on; typing takes a number; leaving the box refuses a negative or too
// wide amount (core/MoneyBox.h), else formats it "##,##0.00" and recomputes
// the line with `recompute`.
struct AdjustmentBox {
    ui::TextBox& box;
    ui::Label& kind;
    ui::TextBox& before;   // must hold a value before this box is entered
    ui::TextBox& next;     // where Enter moves on
};
// `swallowEnter` lives as long as the window: the Enter character that
// follows a Ctrl+Enter is not the Enter that moves on.
void WireAdjustmentBox(const AdjustmentBox& b, bool& swallowEnter, std::function<void()> recompute);
// The leave step of an amount box of an entry row (a surcharge, a discount, a
// typed price), however the row is left: a negative or too wide amount is
// refused (said, the box emptied and focused), a kept one shown "##,##0.00",
// anything else not a number emptied.
core::MoneyVerdict LeaveRowAmount(ui::TextBox& box);
// The amount boxes of an entry row left in turn, as Enter through the row
// leaves them; false at the first that refused its amount.
bool LeaveRowAmounts(std::initializer_list<ui::TextBox*> boxes);

} // namespace sales
