#pragma once
// A date picker: a date box with a drop-down calendar. A person's choice
// raises Change; setting the value from code raises Change as well when it
// differs.
#include <optional>
#include <string>

#include "platform/runtime/Date.h"
#include "platform/ui/Control.h"

namespace ui {

class DatePicker : public Control {
public:
    DatePicker(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::DatePicker; }
    bool canHoldFocus() const override { return true; }

    rt::Date value() const { return value_; }
    void setValue(rt::Date d);
    std::optional<rt::Date> minDate() const { return min_; }
    std::optional<rt::Date> maxDate() const { return max_; }
    void setRange(std::optional<rt::Date> min, std::optional<rt::Date> max);

protected:
    // Up and Down move the date by a day.
    void actOnKey(int keyCode, int shift) override;

private:
    rt::Date value_;
    std::optional<rt::Date> min_, max_;
};

}  // namespace ui
