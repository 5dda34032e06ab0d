#pragma once
// One workstation's wrong clock must not move the shop. The daily upkeep
// charges interest up to "today" and stores it as its last day, and the
// automatic blocking's boundary only moves on to a later day: a station
// whose date runs ahead (a clock set a year on, a date typed wrong) would
// charge the interest of days that have not come and refuse sales to
// customers with nothing overdue, at every workstation, until the real date
// caught up.
//
// The rule. The shop's last known date is the last day the daily upkeep ran
// (Parametros.DataAtualizacao): every opening of a working day stores it.
// A workstation whose date is more than DateLeadDays after it cannot be a
// day the shop means without a word from a manager: it is told so, once,
// and acts on nothing the shop shares (no upkeep, no blocking boundary, no
// block) until a manager (a user of level 1 to 3) confirms the date with
// name and password. The confirmation holds for that date in that program;
// the upkeep it lets run stores the date, which then is the shop's.
// A shop with no upkeep day yet (a new file) has no last known date.
#include <optional>

#include "platform/runtime/Date.h"

namespace core {

// Days a date may run ahead of the shop's last known date: a shop closed for
// a month's holiday opens again without a question.
inline constexpr int DateLeadDays = 31;

// The last day the daily upkeep ran, from the parameters row read at the
// opening (ParametersTable); none when it never ran or is unreadable.
std::optional<rt::Date> ShopLastKnownDate();

// Whether this workstation's date may act on what the shop shares: true
// when it is not past the last known date by more than DateLeadDays, or a
// manager confirmed it. Otherwise the first call of the day tells the clerk
// and asks for a manager's confirmation (FrmSenhaGeral, its answer kept to
// this question: the logged user's level is left as it was); later calls
// answer false without a word.
bool WorkstationDateTrusted();

// Forgets the confirmation and the question asked (a new start; tests).
void ForgetWorkstationDate();

} // namespace core
