#include "core/DateBox.h"

#include "core/Conversions.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "platform/runtime/Clock.h"

namespace core {

std::string FutureDateText(rt::Date today)
{
    return "Data inválida. Esta data não pode ser posterior a hoje (" + today.toBr() + ").";
}

DateReading ReadDateBoxText(std::string_view text, const DateBoxRule& rule)
{
    DateReading r;
    if (text == EmptyDateText || text.empty()) {
        r.empty = true;
        return r;
    }
    const rt::Date today = rt::today();
    const std::optional<std::string> full =
        rule.fillsFromToday ? CompleteDateText(text, today) : CompleteTwoDigitYear(text, today.year());
    const rt::Value date = !full                               ? rt::Value()
                           : rule.span == DateSpan::ShopDays ? TextToDateOrNull(*full)
                                                             : TextToAnyDateOrNull(*full);
    if (date.isNull()) {
        r.refusal = rule.invalid;
        return r;
    }
    if (rule.span == DateSpan::UpToToday && date.toDate()->date() > today) {
        r.refusal = FutureDateText(today);
        return r;
    }
    r.date = *full;
    return r;
}

bool LeaveDateBox(ui::MaskEdBox& box, const DateBoxRule& rule)
{
    const DateReading r = ReadDateBoxText(box.text(), rule);
    if (r.empty)
        return true;
    if (r.date) {
        if (box.text() != *r.date)
            box.setText(*r.date);
        return true;
    }
    Beep();
    ShowMessage(16, r.refusal);
    if (box.usable())
        box.setFocus();
    return false;
}

}  // namespace core
