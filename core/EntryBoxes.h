#pragma once
// The look and typing rules that the core's entry boxes share: a box with the
// focus is white on dark blue with its whole text selected and turns back to
// black on white when left; a name box turns what is typed to proper case
// while the caret stands at the end of its text.
#include <functional>
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace core {

// White text on dark blue, whole text selected.
void PaintFocused(ui::TextBox& box);
// Black text on white.
void PaintNormal(ui::TextBox& box);

// For a Change handler: when the caret stands at the end of the text, the
// whole text becomes proper case ("joão da silva" -> "João Da Silva") and the
// caret goes back to the end; an edit made elsewhere in the text is left as
// typed.
void ProperCaseAtEnd(ui::TextBox& box);

// A box for the code of a register whose name `description` shows: it takes
// the focus (painted) only when `ready` says the boxes before it are filled
// (`ready` moves the focus back where it must go); anything but digits
// empties it, and an empty box empties its description.
void WireCodeBox(ui::TextBox& box, ui::Label& description, std::function<bool()> ready);
// The usual `ready`: the box `before` is filled; else the focus goes there.
std::function<bool()> AfterFilled(ui::TextBox& before);

} // namespace core
