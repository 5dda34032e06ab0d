#pragma once
// The one leave step of a date box ("##/##/####", prompt "_"), run by every
// way the box is left: Enter, Tab and Shift+Tab, a click elsewhere, a
// command's click or access key, the close box. A window calls it from the
// box's LostFocus and from its Enter before moving on, so that the same text
// is completed, checked and kept, or refused in the same words, whatever the
// way out; Enter adds only the move.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Date.h"
#include "platform/ui/MaskEdBox.h"

namespace core {

inline constexpr const char* EmptyDateText = "__/__/____";

// The days a box takes.
enum class DateSpan {
    // A day the shop's money can be dated by (IsShopDate): entries, dues,
    // payments.
    ShopDays,
    // Any real day from 1900 on, however late: listing bounds and dates that
    // carry no money.
    Any,
    // A day from 1900 up to today: a birth, an admission. A later day is a
    // slip of the year and is refused in words.
    UpToToday,
};

struct DateBoxRule {
    DateSpan span = DateSpan::ShopDays;
    // The window's own words for a text that is no date.
    const char* invalid = "Data inválida. Digite a data no formato 'dd/mm/aaaa'.";
    // Whether a day typed without its year ("05/03/____") takes the current
    // year, and one without month and year the current month (the money
    // windows' dates, CompleteDateText); otherwise only a two-digit year is
    // completed and the rest must be typed whole.
    bool fillsFromToday = false;
    // What the box showed of the record on screen, which stands as the
    // record holds it: a stored day the span would refuse now (a birth
    // stored ahead of today by a till whose clock ran ahead) never keeps
    // the clerk from altering the rest of the record.
    std::string held = {};
};

// What the text of a date box reads as, the box untouched: the date written
// dd/mm/yyyy (a two-digit year takes its century by FourDigitYear, in an
// UpToToday box the last such day not after today; four are read as typed,
// the rest as the rule says), or the refusal in words. An empty box reads as empty.
// "Today" is the program clock's.
struct DateReading {
    bool empty = false;
    std::optional<std::string> date;
    std::string refusal;
};
DateReading ReadDateBoxText(std::string_view text, const DateBoxRule& rule = {});

// "Data inválida. Esta data não pode ser posterior a hoje (dd/mm/yyyy)."
std::string FutureDateText(rt::Date today);

// The leave step: an empty box stays and gives true; a date is written back
// completed and gives true; anything else is said (style 16, with a beep),
// the text typed is kept for the clerk to mend, the box takes the focus back
// and the result is false (so a command clicked from it does not run).
bool LeaveDateBox(ui::MaskEdBox& box, const DateBoxRule& rule = {});

}  // namespace core
