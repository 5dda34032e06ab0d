#pragma once
// A listed line called back into a screen's entry row and corrected there
// waits in the row until the clerk puts it back or drops it in answer to the
// screen's question. Whatever would drop it asks that question first: the
// screens' commands call their own settling step; the item's code and name
// boxes are guarded here, for every key that would change what they name.
#include <functional>
#include <initializer_list>

#include "platform/ui/TextBox.h"

namespace sales {

// A key that would change the text of a box: a character typed (Backspace,
// a paste and a cut included) or, going down, Delete. Enter, Tab, Esc, the
// caret keys, select-all and copy change nothing.
bool KeyChangesText(int key, bool down);

// Before a key changes one of `boxes` while `pending` says a correction
// waits: `settle` asks the clerk. Taken or dropped, the key goes on into its
// box, which keeps the focus (the clerk goes on typing the next item); when
// taking it was stopped (a check refused the row) the key is spent and the
// correction waits still.
void GuardItemBoxes(std::initializer_list<ui::TextBox*> boxes, std::function<bool()> pending,
                    std::function<bool()> settle);

} // namespace sales
