#pragma once
// The look and typing rules that the core's entry boxes share: a box with the
// focus is white on dark blue with its whole text selected and turns back to
// black on white when left; a name box turns what is typed to proper case
// while the caret stands at the end of its text.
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

} // namespace core
