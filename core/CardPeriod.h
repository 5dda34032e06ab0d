#pragma once
// The period of a financial card's selection window (the customer's and the
// employee's): two date boxes, each with its calendar button. The initial
// date opens only once the record box holds a code, the final date only once
// the initial one is filled; a day chosen in the calendar fills its box and
// moves on, none sends the focus back to the box. F2 in a date box, which
// the window's key preview has already turned into the calendar, takes the
// day chosen there. Each window keeps its own date completion and check.
#include "platform/ui/Button3D.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace core {

struct CardPeriodBoxes {
    ui::TextBox& record;
    ui::MaskEdBox& start;
    ui::Button3D& startCalendar;
    ui::MaskEdBox& end;
    ui::Button3D& endCalendar;
    // Where a final date chosen in the calendar sends the focus.
    ui::Control& after;
};

// Wires the two calendar buttons and the F2 key of the two date boxes.
void WireCardPeriodCalendars(const CardPeriodBoxes& boxes);

}  // namespace core
