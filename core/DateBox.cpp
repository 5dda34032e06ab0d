/*
 * Reads the text of a date box, completes it and judges it by the box's rule. ReadDateBoxText does
 * this without touching the box and gives one of three outcomes: empty, a date or a refusal;
 * LeaveDateBox then writes the date back, or shows the refusal and returns the focus.
 */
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
    // Compared before any check, so a stored date passes only while its text is exactly as shown;
    // once edited, it is judged like any other.
    if (!rule.held.empty() && text == rule.held) {
        r.date = std::string(text);
        return r;
    }
    const rt::Date today = rt::today();
    std::optional<std::string> full =
        rule.fillsFromToday ? CompleteDateText(text, today) : CompleteTwoDigitYear(text, today.year());
    // Text that could not be completed and a date outside the span both end as Null here, and so
    // share the rule's refusal.
    rt::Value date = !full                               ? rt::Value()
                     : rule.span == DateSpan::ShopDays ? TextToDateOrNull(*full)
                                                       : TextToAnyDateOrNull(*full);
    if (date.isNull()) {
        r.refusal = rule.invalid;
        return r;
    }
    // In a box that takes no day after today, a year typed in two digits
    // means the last such day not after today: "10/01/45" a birth in 1945,
    // never one to come in 2045.
    const bool twoDigitYear = text.size() == 10 && text.substr(8, 2) == "__";
    if (rule.span == DateSpan::UpToToday && twoDigitYear && date.toDate()->date() > today) {
        const std::string earlier = full->substr(0, 6) + std::to_string(date.toDate()->date().year() - 100);
        // If the same day a century earlier is no date, the later one stands and is refused just
        // below.
        if (const rt::Value before = TextToAnyDateOrNull(earlier); !before.isNull()) {
            full = earlier;
            date = before;
        }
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
    // A box that cannot take the focus is left alone, but the result is still false.
    if (box.usable())
        box.setFocus();
    return false;
}

}  // namespace core
