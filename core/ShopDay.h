#pragma once
// The shop's day: the one gate every write to the shop's file passes. A
// sale, a settlement, a card entry, a closing, the readjustment, a payable,
// a bank entry, a cheque, a transfer, a stock movement: each dates itself by
// the station's day, and a station whose date the shop does not trust
// (core/WorkstationDate.h: too far ahead of or behind the shop's last known
// day, and no manager confirmed it) would put money and goods on a day no
// one works. So while the station's date is not trusted, every write is
// refused with nothing written and the clerk is told why
// (db::err::WriteRefused, said by core::ShowDatabaseError as the screens
// say any failed write).
//
// The gate sits under the windows, in the write itself (platform/db's
// WriteGate, set when the program starts): it is asked once each write
// transaction holds the file's write lock and reads the shop's last known
// day inside that transaction, so a window cannot forget it and a day
// stored meanwhile by another workstation counts. The shop's file is the
// one that holds the parameters row. A write that stores no date and no money (a
// station's own picks) says so with UndatedWrite.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Date.h"

namespace db {
class Database;
}

namespace core {

struct ShopDayRecord;

// The stations a manager's kept day overruled (core/WorkstationDate.h): one
// row per station (its part of core::StationId, never a run's), with the
// day it had set (Dia), the day the manager kept (DiaMantido), the manager
// (Gerente) and a number that never comes back (Numero, the code series of
// the same name), so that a confirmation given before the mark no longer
// holds after it.
inline constexpr const char* OverruledStationsTable = "EstacaoCorrigida";

// Each station's own words on its date and its latest trusted time
// (core/WorkstationDate.h): one row per station part, with the day
// confirmed there (Confirmado) and the manager who confirmed it (Gerente,
// empty for the clerk's typed date), the latest time a trusted write of the
// station began (Hora), the day its clock showed when its clerk typed
// another date as today's (Errado), with that date (Digitado), and the
// number of the latest word given or shop's day stored there (Numero, the
// code series of the same name), which orders them whatever the clocks say.
inline constexpr const char* StationDatesTable = "EstacaoData";

// This station's part of core::StationId: what the shop's file records of
// the station that set its day.
std::string StationPart();

// The shop's day as stored now in `database`, and this station's mark: read
// inside the caller's transaction when there is one. A file with no
// parameters row has no day.
ShopDayRecord ReadShopDay(const db::Database& database);

// Stores `day` as the shop's last known day, set by this station, inside
// the caller's write transaction (the upkeep's): a day a manager kept here
// against a later stored day marks the station that had set it; this
// station's own mark goes, its date being trusted.
void StoreShopDay(const db::Database& database, rt::Date day);

// Whether a manager's word given here for `today`, a day before the shop's
// (the day before included), waits for the upkeep that keeps it
// (StoreShopDay).
bool KeepPending(const ShopDayRecord& record, rt::Date today);

// The stations a manager's word here keeping `day` overrules, each with the
// latest day it had set: every other station whose day or trusted time lies
// after it. Read inside the caller's transaction when there is one.
std::vector<std::pair<std::string, rt::Date>> StationsAKeepOverrules(const db::Database& database, rt::Date day);

// Takes this station's mark off, and its clerk's word that its clock was
// wrong, in a write of its own that stores no day: its date is trusted again
// (its clock put right). A failure is said and leaves them for the next
// opening.
void ClearOwnMark();

// The station's own words on its date, each a write of its own that stores
// no day of the shop's: the clock's date `day` confirmed at `now` (by the
// clerk's typed date, or by `manager`), or found wrong by the clerk, who
// typed `typed`. False when the write failed (said to the clerk).
bool StoreConfirmation(rt::DateTime now, rt::Date day, const std::string& manager);
bool NoteClockFoundWrong(rt::Date day, rt::Date typed);

// Stamps this station's latest trusted time `now`, inside the caller's
// write transaction (the gate's): at most once a quarter of an hour.
void NoteTrustedWrite(const db::Database& database, rt::DateTime now, const ShopDayRecord& record);

// The refusal a write on the shop's file gets now: none while the station's
// date is trusted. Reads the last known day on the shop's connection (inside
// the caller's transaction when there is one).
std::optional<std::string> ShopDayRefusal();

// The step put before every write begins on the shop's file: the question
// of a window left open since its station was last asked, then the day's
// upkeep when it is due at a trusted station; a write it could not bring the
// upkeep to is refused (db::err::WriteRefused) before it begins.
void AskBeforeShopWrite(const std::string& file);

// The day interest is counted up to: today, but never past the shop's last
// known day while the station's date is not trusted.
rt::Date InterestDay();

// Puts the gate on the shop's file; the program does so when it starts, and
// again is harmless.
void GuardShopDay();

// While one lives, this program's writes store no date and no money (a
// station's own passing picks): the gate lets them pass.
class UndatedWrite {
public:
    UndatedWrite();
    ~UndatedWrite();
    UndatedWrite(const UndatedWrite&) = delete;
    UndatedWrite& operator=(const UndatedWrite&) = delete;
};

} // namespace core
