#pragma once
// One workstation's wrong clock must not move the shop. The daily upkeep
// charges interest up to "today" and stores it as its last day, the
// automatic blocking's boundary only moves on to a later day, and every
// sale, settlement, entry and closing is dated by the station's day: a
// station whose date runs ahead (a clock set a year on, a date typed wrong)
// would charge the interest of days that have not come, refuse sales to
// customers with nothing overdue and close days that have not come, at
// every workstation, until the real date caught up; one far behind would
// put its work on days long closed.
//
// The rule. The shop's last known date is the last day the daily upkeep ran
// (Parametros.DataAtualizacao): every opening of a working day stores it.
// A workstation whose date is more than DateLeadDays after it, or more than
// DateBehindDays before it, cannot be a day the shop means without a word
// from a manager: it is told so, once, and until a manager (MayConfirmDate)
// confirms the date with name and password it acts on nothing the shop
// shares: no upkeep, no blocking boundary, no block, and no write that
// dates itself (core/ShopDay.h refuses them). The confirmation holds for
// that date in that program; the upkeep it lets run stores the date, which
// then is the shop's. A shop with no upkeep day yet (a new file) has no last
// known date.
#include <optional>
#include <string>

#include "platform/runtime/Date.h"
#include "platform/runtime/Value.h"

namespace core {

// Days a date may run ahead of the shop's last known date: a shop closed for
// a month's holiday opens again without a question.
inline constexpr int DateLeadDays = 31;
// Days a date may lie behind it: two workstations a day apart around
// midnight (one clock a few minutes on) both work.
inline constexpr int DateBehindDays = 1;

// The day a stored DataAtualizacao holds (a date, or ISO text as an earlier
// build or a tool wrote it); none when it holds no day.
std::optional<rt::Date> StoredDay(const rt::Value& stored);

// The last day the daily upkeep ran, from the parameters row read at the
// opening (ParametersTable); none when it never ran or is unreadable.
std::optional<rt::Date> ShopLastKnownDate();

// Whether `today` may act on what the shop shares, against the shop's last
// known date `known`: no known date, within the lead and the lag, or
// confirmed by a manager in this program. Asks nothing.
bool DayTrusted(rt::Date today, std::optional<rt::Date> known);

// Whether this workstation's date may act on what the shop shares
// (DayTrusted against ShopLastKnownDate). Otherwise the first call of the day
// tells the clerk what the station will not do and asks for a manager's
// confirmation (FrmSenhaGeral, its answer kept to this question: the logged
// user's level is left as it was); later calls answer false without a word.
bool WorkstationDateTrusted();

// Who may give a day other than the station's own, or vouch for the
// station's own when the shop doubts it: one rule for the opening's
// confirmation and the sale's other processing date. Levels 1 and 2 (the
// managers); level 3 is the sales counter's.
bool MayConfirmDate(const std::string& level);

// Forgets the confirmation and the question asked (a new start; tests).
void ForgetWorkstationDate();

} // namespace core
