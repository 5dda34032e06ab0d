#pragma once
// One workstation's wrong clock must not move the shop. The daily upkeep
// charges interest up to "today" and stores it as its last day, the
// automatic blocking's boundary only moves on to a later day, and every
// sale, settlement, entry and closing is dated by the station's day: a
// station whose date runs ahead (a clock set a year on, a date typed wrong,
// a month one ahead) would charge the interest of days that have not come,
// refuse sales to customers with nothing overdue, close days that have not
// come and take the shop's day from the stations that are right; one far
// behind would put its work on days long closed.
//
// The rule. The shop's last known day K is the last day the daily upkeep
// ran (Parametros.DataAtualizacao, stored with the station that ran it,
// core/ShopDay.h). A station's date T:
// - K-1 <= T <= K+1 is trusted without a word: two stations a day apart
//   around midnight, or the next working day;
// - K+1 < T <= K+DateLeadDays (a weekend, a holiday of up to a month, or a
//   clock typed a few days on) is asked once, at the day's first opening, of
//   whoever is at the station: "Hoje é T? A loja trabalhou pela última vez
//   em K." Yes trusts it; No leaves the date untrusted in this program;
// - further ahead, or more than a day behind, only a manager (MayConfirmDate)
//   confirms it, by name and password;
// - a station whose day a manager overruled (a manager kept an earlier day
//   against the day it had set) is asked for a manager, never the plain
//   question, until it opens with a date within K-1..K+1 again (its clock
//   put right), which clears the mark.
// An untrusted date acts on nothing the shop shares: no upkeep, no blocking,
// no write that dates itself (core/ShopDay.h refuses them). The upkeep a
// trusted date lets run stores it as the shop's day; a manager's
// confirmation of a day earlier than K keeps that day and marks the station
// that set K. Each confirmation holds for that date, at that station, in
// that program. A shop with no upkeep day yet (a new file) has no last
// known day.
#include <optional>
#include <string>

#include "platform/runtime/Date.h"
#include "platform/runtime/Value.h"

namespace core {

// Days after the shop's last known day that any clerk may vouch for: a shop
// closed for a month's holiday opens again with one plain question.
inline constexpr int DateLeadDays = 31;
// Days after it that are trusted without a word: the next working day.
inline constexpr int DateAheadDays = 1;
// Days before it that are trusted without a word: two workstations a day
// apart around midnight (one clock a few minutes on) both work.
inline constexpr int DateBehindDays = 1;

// The day a stored DataAtualizacao holds (a date, or ISO text as an earlier
// build or a tool wrote it); none when it holds no day.
std::optional<rt::Date> StoredDay(const rt::Value& stored);

// What the shop's file says of the day, as one station reads it.
struct ShopDayRecord {
    std::optional<rt::Date> known;        // the shop's last known day
    std::optional<long long> overruled;   // the number of this station's mark, when a manager overruled its day
    std::optional<rt::Date> keptDay;      // the day that manager kept
};

// How a station's date stands against the record, with what this program
// (at this station) was told: trusted, or the question that may trust it.
enum class DateStanding { Trusted, ClerkQuestion, ManagerQuestion };
DateStanding Standing(rt::Date today, const ShopDayRecord& record);

// Whether `today` may act on what the shop shares. Asks nothing.
bool DayTrusted(rt::Date today, const ShopDayRecord& record);

// Whether this workstation's date may act on what the shop shares, read
// from the open database. Otherwise the first call of the day asks its
// question (above); later calls answer false without a word, unless a
// refused write since said that a manager may confirm the date at the next
// opening. A manager's confirmation (FrmSenhaGeral) leaves the logged user's
// level as it was.
bool WorkstationDateTrusted();

// The sentence a write gets while `today` is not trusted against `record`
// (none while it is), as the shop-day gate refuses it; remembers which kind
// of refusal it is for SayDateRefusal.
std::optional<std::string> DateRefusal(rt::Date today, const ShopDayRecord& record);

// Says a refused write's sentence, after the rollback. When the shop's day
// moved under a station whose date was trusted at its opening (another
// station's clock), the clerk is asked there whether a manager confirms the
// station's date: true when one did, and the window already open works on.
bool SayDateRefusal(const std::string& sentence);

// The same offer after a window said the refusal in its own words (any
// message box whose text holds the refusal's sentence, shown once the write
// was rolled back); true when a manager confirmed. Leaves the window's
// message and its answer as they were.
bool OfferDateAfterRefusalSaid(const std::string& shown);

// The day a manager kept in this program, at this station, against a later
// shop's day, with the manager's name: the upkeep that stores `day` records
// it (core/ShopDay.h StoreShopDay).
struct KeptDay {
    rt::Date day;
    std::string manager;
};
std::optional<KeptDay> DayKeptHere(rt::Date day);

// Who may give a day other than the station's own, or vouch for the
// station's own when the shop doubts it: one rule for the opening's
// confirmation and the sale's other processing date. Levels 1 and 2 (the
// managers); level 3 is the sales counter's.
bool MayConfirmDate(const std::string& level);

// Forgets every confirmation and question of this program (a new start;
// tests).
void ForgetWorkstationDate();

} // namespace core
