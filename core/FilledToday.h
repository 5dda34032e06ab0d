#pragma once
// A date box a window filled with today's date itself (on clearing its
// screen, or on Enter in the box left empty): the day it means is "the day
// the work is done", so a window left open overnight and used on a later
// day shows and stores that day, with no question for "another day". A date
// the clerk typed, one consented to, or a row shown from the file stays as
// it is.
#include <optional>

#include "platform/runtime/Date.h"

namespace ui {
class MaskEdBox;
}

namespace core {

class FilledToday {
public:
    explicit FilledToday(ui::MaskEdBox& box) : box_(box) {}
    FilledToday(const FilledToday&) = delete;
    FilledToday& operator=(const FilledToday&) = delete;

    // Shows today's date ("dd/mm/yyyy") as the window's own.
    void fill();
    // The box shows what the clerk or the file gave it from now on.
    void forget() { filled_.reset(); }
    // At the box's use (a closing, a save): a box still showing the day the
    // window filled shows today when the day has turned since.
    void followTheDay();

private:
    ui::MaskEdBox& box_;
    std::optional<rt::Date> filled_;
};

} // namespace core
