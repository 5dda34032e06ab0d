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
// The rule is one function of what the shop's file holds and of the
// station's clock (its date T and time), never of what a program
// remembers, so that every program of every station decides alike, a
// window left open overnight too. A station is judged by its calendar day:
// another station's hours never refuse a station whose date is the shop's
// day (a clock hours off on the right date is no fault the file can see),
// and hours count only where the date changes: two stations around
// midnight, and a clock gone back past the station's own last write. The
// file holds:
// - K, the shop's day: the last upkeep day (Parametros.DataAtualizacao), or
//   a later day a station confirmed or a trusted station wrote on since;
// - per station (core/ShopDay.h, table EstacaoData): the day confirmed
//   there and whether by a manager, its latest trusted time, and the day
//   its clock showed when its clerk typed another date as today's;
// - L, the latest trusted time of all stations (every trusted write stamps
//   its station's time inside its own transaction);
// - the stations a manager's kept day overruled (EstacaoCorrigida).
//
// | the file holds                                          | the station  |
// | no K (a new file)                                       | trusted      |
// | a manager confirmed T here, no word since elsewhere     | trusted      |
// |   (its clock not gone back past its own last write)     |              |
// | its clerk typed another date than the clock's, none     | asked        |
// |   since (none: T = K, another day than it showed then)  |              |
// | its clock went back past its own last trusted write     | asked        |
// | T = K                                                   | trusted      |
// | T = K-1 and now within the hour before L (the pair      | trusted      |
// |   around midnight)                                      |              |
// | a manager kept a day against this station               | manager      |
// | K < T <= K+31                                           | asked        |
// | T < K, or T > K+31                                      | manager      |
//
// So the shop's day moves on only by a date typed at a station whose clock
// shows it (any clerk, up to a month on) or by a manager's word, never by
// itself: each day's first opening asks one typed date, and every other
// station on that day goes on without a word. A clock ahead is caught where
// it is, the first time its date passes the shop's day.
//
// Asked: the clerk types today's date as the calendar shows it (as every
// date box reads it: "09/03/2026", "09032026", "09-03-2026"); the question
// shows no date to copy and takes the clock's date when it is answered. The
// clock's date typed trusts the station (stored), or, where only a manager
// may vouch, leads to the manager's name and password; another date says
// the clock is wrong, stored so that every program of the station asks
// until a date typed there is the clock's. A text that is no date is said
// and asked again at once; only an answer spares the next window or write
// the question.
//
// An untrusted date acts on nothing the shop shares: no upkeep, no
// blocking, no write that dates itself (core/ShopDay.h refuses them). The
// question is put at a window's opening and, for a window left open since,
// right before a write begins. A manager's confirmation of any day before K
// (the day before included) keeps that day: the upkeep that stores it marks
// every station whose day or latest trusted time lies after it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Date.h"
#include "platform/runtime/Value.h"

namespace core {

// Days after the shop's day that any clerk may vouch for: a shop closed for
// a month's holiday opens again with one question.
inline constexpr int DateLeadDays = 31;
// A station on the day before the shop's passes without a word within this
// much before the shop's latest trusted time: two workstations' clocks a
// little apart around midnight.
inline constexpr long long MidnightPairSeconds = 3600;
// How far a clock may go back before the station's own latest trusted time
// and still be the clock that wrote it (a time server's correction).
inline constexpr long long ClockBackSeconds = 600;

// The day a stored DataAtualizacao holds (a date, or ISO text as an earlier
// build or a tool wrote it); none when it holds no day.
std::optional<rt::Date> StoredDay(const rt::Value& stored);

// What the shop's file says of the day, as one station reads it.
struct ShopDayRecord {
    std::optional<rt::Date> known;          // K, the shop's day
    std::optional<rt::Date> upkeepDay;      // the last upkeep day
    std::optional<rt::DateTime> latest;     // L, the shop's latest trusted time
    std::optional<long long> overruled;     // this station's mark, when a manager overruled its day
    std::optional<rt::Date> keptDay;        // the day that manager kept
    // This station's own rows.
    std::optional<rt::Date> confirmed;      // the day confirmed here
    bool byManager = false;                 // ... by a manager
    std::optional<rt::DateTime> ownLatest;  // its latest trusted time
    std::optional<rt::Date> wrongDay;       // the clock's day its clerk said was not today
    std::optional<rt::Date> typedDay;       // the day the clerk typed then
    long long ownWord = 0;                  // the number of the latest word or day stored here
    long long lastWord = 0;                 // the latest such number of any station
};

// How a station's clock stands against the record: trusted, the clerk
// types the date, or the clerk types it and then a manager confirms.
enum class DateStanding { Trusted, ClerkQuestion, ManagerQuestion };
DateStanding Standing(rt::DateTime now, const ShopDayRecord& record);

// Whether `now` may act on what the shop shares. Asks nothing.
bool DayTrusted(rt::DateTime now, const ShopDayRecord& record);

// Whether this workstation's clock may act on what the shop shares, read
// from the open database; asks its question when it may not, unless this
// program asked it within the last minutes (windows opened one after the
// other). A manager's confirmation (FrmSenhaGeral) leaves the logged
// user's level as it was.
bool WorkstationDateTrusted();

// The same, right before a write begins: asks when the station is not
// trusted and this program has not just asked. True when the answer
// trusted the station just now (the caller runs what an opening runs).
bool AskBeforeWrite();

// The sentence a write gets while `now` is not trusted against `record`
// (none while it is), as the shop-day gate refuses it.
std::optional<std::string> DateRefusal(rt::DateTime now, const ShopDayRecord& record);

// Says a refused write's sentence, after the rollback.
void SayDateRefusal(const std::string& sentence);

// Who may give a day other than the station's own, or vouch for the
// station's own when the shop doubts it: one rule for the opening's
// confirmation and the sale's other processing date. Levels 1 and 2 (the
// managers); level 3 is the sales counter's.
bool MayConfirmDate(const std::string& level);

// Forgets when this program last asked (a new start; tests).
void ForgetWorkstationDate();

// The day a clerk's answer to the question of today's date reads as, read
// as every date box reads its text ("09/03/2026", "09032026", "9-3-2026",
// "09.03.26"); none when it is no date the shop can mean.
std::optional<rt::Date> ReadTypedToday(std::string_view typed);

} // namespace core
