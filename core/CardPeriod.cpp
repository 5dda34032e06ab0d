#include "core/CardPeriod.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Types.h"

namespace core {

namespace {

constexpr const char* EmptyDate = "__/__/____";

// A calendar button: its box emptied, the gate box before it filled, then
// the day chosen taken and the focus moved on.
void WireCalendar(ui::Button3D& button, ui::MaskEdBox& box, ui::TextBox& gate, bool gateIsDate, ui::Control& next)
{
    button.Click = [&box, &gate, gateIsDate, &next] {
        box.setText(EmptyDate);
        if (gateIsDate ? gate.text() == EmptyDate : gate.text().empty()) {
            gate.setFocus();
            return;
        }
        OpenWindow("FrmCalen");
        if (SelectedCalendarDate.empty()) {
            box.setFocus();
            return;
        }
        box.setText(SelectedCalendarDate);
        SelectedCalendarDate.clear();
        next.setFocus();
    };
}

}  // namespace

void WireCardPeriodCalendars(const CardPeriodBoxes& b)
{
    WireCalendar(b.startCalendar, b.start, b.record, false, b.end);
    WireCalendar(b.endCalendar, b.end, b.start, true, b.after);
    for (ui::MaskEdBox* box : {&b.start, &b.end})
        box->KeyDown = [box](int& keyCode, int) {
            if (keyCode == ui::Key::F2 && !SelectedCalendarDate.empty())
                box->setText(SelectedCalendarDate);
        };
}

}  // namespace core
