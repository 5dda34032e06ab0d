/*
 * Holds a date, today at first, between two optional inclusive limits; Up and Down move it one day
 * at a time through setValue, which raises Change only when the date differs.
 */
#include "platform/ui/DatePicker.h"

#include "platform/runtime/Clock.h"

namespace ui {

DatePicker::DatePicker(Control* parent, std::string name, int index)
    : Control(parent, std::move(name), index), value_(rt::today()) {}

void DatePicker::setValue(rt::Date d) {
    if ((min_ && d < *min_) || (max_ && d > *max_))
        throw Error("Invalid property value: " + displayName() + " " + d.toBr());
    if (d == value_) return;
    value_ = d;
    changed(Prop::Value);
    fire(Change);
}

void DatePicker::setRange(std::optional<rt::Date> min, std::optional<rt::Date> max) {
    min_ = min;
    max_ = max;
    changed(Prop::Style);
}

void DatePicker::actOnKey(int keyCode, int) {
    rt::Date d = value_;
    if (keyCode == Key::Up) d = d.addDays(1);
    else if (keyCode == Key::Down) d = d.addDays(-1);
    else return;
    // Checked here because setValue throws: Up on the last allowed day does nothing instead of
    // raising an Error.
    if ((min_ && d < *min_) || (max_ && d > *max_)) return;
    setValue(d);
}

}  // namespace ui
