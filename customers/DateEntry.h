#pragma once
// The date boxes of the note windows ("##/##/####", prompt "_"): the check
// made when one is left, and the shapes a typed date may take.
#include "platform/ui/MaskEdBox.h"

namespace customers {

class DateEntry {
public:
    static constexpr const char* Empty = "__/__/____";

    // Leaving the box (core::LeaveDateBox on the shop's days): an empty box
    // stays empty (true); a year typed with two digits gains its century; a
    // real date is rewritten dd/mm/yyyy (true); anything else gives the
    // invalid-date message with a beep, keeps what was typed and sends the
    // focus back to the box (false).
    static bool CheckOnLeaving(ui::MaskEdBox& box);
};

}  // namespace customers
