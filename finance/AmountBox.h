#pragma once
// The amount box of the cash-book and bank entry windows: it takes the focus
// only once the history is chosen, keeps nothing but a number ("." typed as
// ","), and is written "1.234,56" on Enter and on leaving; Enter in an empty
// box writes "0,00" and stays, Enter with an amount goes on to `next`. On
// leaving, the shared money-box rule refuses a negative or too wide amount.
#include <string>

#include "platform/runtime/Value.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextBox.h"

namespace finance {

// `paintLeft` gives the box back its colours when it is left.
void WireAmountBox(ui::TextBox& amount, ui::TextBox& history, ui::Control& next, void (*paintLeft)(ui::TextBox&));

// A stored amount as the box writes one ("1.234,56"), so that passing
// through the box of an entry the clerk never changed changes nothing.
std::string AmountBoxText(const rt::Value& stored);

}  // namespace finance
