#include "core/FilledToday.h"

#include "platform/runtime/Clock.h"
#include "platform/ui/MaskEdBox.h"

namespace core {

void FilledToday::fill()
{
    filled_ = rt::today();
    box_.setText(filled_->toBr());
}

void FilledToday::followTheDay()
{
    // Another text in the box is the clerk's: he typed over the day filled.
    if (filled_ && box_.text() == filled_->toBr() && *filled_ != rt::today())
        fill();
}

} // namespace core
