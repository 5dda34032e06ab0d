#pragma once
// The readjustment of overdue debts: the interest of every overdue open note
// recomputed, and one card entry of history "004" per overdue customer
// holding the sum of that interest, all in one transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "core/RowStation.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Value.h"

namespace db {
class Database;
}

namespace core {

class FrmProgresso;

// Simple interest with a month of 30 days: (amount - paid) x whole days x
// monthly rate in percent / 30 / 100, to the cent (half away from zero). A
// paid amount that is not a number counts as 0. The days count from the due
// date or, when the note was paid after it, from its last payment: interest
// up to a payment is charged by that payment, so what the note still owes
// earns interest only from then on.
rt::Currency NoteInterest(const rt::Value& amount, const rt::Value& paid, const rt::DateTime& dueDate,
                          rt::Date today, rt::Currency monthlyRatePercent,
                          std::optional<rt::DateTime> lastPayment = std::nullopt);

// The rules the readjustment's set-based statements use, made callable in
// SQL on `database` (those of SqlRules.h and NoteInterest(Valor, ValorPago,
// Vencimento, Juros, today, rate, last payment), which leaves Juros as it was
// for a due date that is no date), so that one statement gives what a walk
// over the notes gave.
void DefineReadjustmentFunctions(const db::Database& database);

// Sets Nota.Juros of every open note due before `chargedBefore` (the day's
// grace cut-off; no note when it is Null), or of one customer's only when
// `customer` is given, by NoteInterest counted to `today`. The day of a
// note's last payment is the latest processing day of the settlements whose
// items name it, read in one grouped read of the partly paid notes beside
// the one rewrite. Needs DefineReadjustmentFunctions on `database`.
void RewriteOverdueInterest(const db::Database& database, rt::Date today, rt::Currency monthlyRatePercent,
                            const rt::Value& chargedBefore, const std::optional<std::string>& customer = std::nullopt);

// One customer's readjustment, run inside the caller's open write
// transaction so that it commits or rolls back with the change that needs it
// (a settlement, its reversal, a card entry or a note changed or deleted, a
// sale reversed): deletes the customer's "004" entries, sets Nota.Juros of the
// customer's open notes past the grace days by the upkeep's rule (none while
// Parametros.DiasJuros is empty, none without a parameters row), and writes
// one "004" entry, named `customerName`, with the sum of the interest of the
// customer's open notes due before today, when that sum is a number. "Today"
// is the stored upkeep day when that is the day after this station's (two
// stations a day apart around midnight count the later day); the sum reaches
// up to the stored upkeep day when it lies further ahead, so that the card
// never loses interest the notes carry. Shows
// nothing and opens no transaction of its own: a database failure reaches the
// caller as db::Error, whose rollback undoes every step of it (so does the
// failure that made the engine roll the caller's transaction back). Called
// with no transaction open it refuses with std::logic_error: run on its own,
// a failure half-way would leave the card off the notes.
void ReadjustCustomerInterest(const std::string& customerCode, const std::string& customerName);

// The interest the note `noteCode` carries counted to `day` by the
// readjustment's rule (the shop's rate and grace days, the days from its due
// date or its last payment), read inside the caller's transaction, when the
// interest stored on the notes was counted to another day (the stored upkeep
// day is not `day`: another station's day turned at midnight before this
// one's, or a window was left open from an earlier day): what a part payment
// dated `day` collects. 0 for a note the rule does not charge on that day.
// None when the stored interest is counted to `day`, or there is no such
// note.
std::optional<rt::Currency> NoteInterestOn(const std::string& noteCode, rt::Date day);

// Whether the stored upkeep day is one the shop has not lived as seen from
// `today`: more than a day after it. A day after is another station whose
// day turned at midnight before this one's, and the shop's.
bool UpkeepDayNotLived(std::optional<rt::Date> upkeepDay, rt::Date today);

// What the stations a manager's kept day overruled left on the books on the
// days the shop has not lived (the cash closing one of them stored under
// such a day, the money and the sales they dated then: finance/CashSheet.h)
// is put back by a repair its subsystem registers here, run inside the
// readjustment's transaction that keeps the day, with the day kept (the
// opening's own) and those stations, each with the latest day it had set:
// only their rows dated after the kept day and up to that day move. A row
// another station stored, or one dated after the station's own day (a
// payment dated ahead on purpose), keeps its day. Registered once, when the
// program starts.
using DayNotLivedRepair = void (*)(rt::Date kept, const std::vector<StationAhead>& stations);
bool RegisterDayNotLivedRepair(DayNotLivedRepair repair);

// The sentence the manager's question adds for a keep of `kept` here: per
// station it overrules, how many of its sales, settlements, card entries,
// cash-book entries and payments move onto `kept`, and the cash closing that
// is undone; empty when the keep moves nothing. Read on the shop's file.
std::string WhatAKeepMoves(rt::Date kept);

// The warning text for a failed interest rerun, for the caller's message.
extern const char* const CustomerInterestFailureText;

// Runs the readjustment under the progress window (its Titulo, Status, Min,
// Max, Progresso and Cancelado). Deletes every "004" entry; sets Nota.Juros of
// each open note whose due date plus Parametros.DiasJuros is before today
// (none while DiasJuros is empty);
// writes one "004" entry per customer with open notes due before today;
// stores today in Parametros.DataAtualizacao; commits and reports the count
// and total. A stored upkeep day the shop has not lived (UpkeepDayNotLived)
// is undone first: the interest of the notes overdue that day but not today
// is emptied, the automatic blocks dated after today are dated today and the
// blocking's boundary is forgotten, so the books read as if that run had
// never been. Cancel rolls everything back with no message; a database
// failure rolls back and shows the error. True when committed.
bool ReadjustOverdueDebts(FrmProgresso& window);

// The number of the next customer-card entry: one above the highest Codigo2
// stored or ever issued (the code series "LancCliente.Codigo2"), 500001 when
// there is none.
std::int32_t NextCustomerEntryNumber();

} // namespace core
