#pragma once
// Opening of the shop's database and its daily upkeep: every window that
// works on the database calls OpenSystemDatabase in its load.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core {

// The database file ArqTS.Mdb in DatabaseDirectory.
std::string DatabasePath();

// Opens the database into AppDatabase (a fresh handle on the one shared
// connection), reads the parameters row into MessageTitle, InterestRateText
// and BlockGraceDays and, when the row exists: once a day (the last upkeep
// date empty or before today) writes the standard history codes and runs the
// readjustment of overdue debts in the progress window, then refreshes the
// automatic blocking. With no parameters row the title is
// "KESMOR SOFTWARES" and nothing else runs. A file that cannot be opened
// raises db::Error to the caller.
void OpenSystemDatabase();

// OpenSystemDatabase in its two steps, for the login window, which shows its
// boxes between them. The first opens the database and reads the parameters
// row (true when there is one); the second, on that row, runs the daily
// upkeep when due and the automatic blocking, neither of them on a date the
// shop cannot mean until a manager confirms it (core/WorkstationDate.h).
bool OpenDatabaseAndParameters();
void RunUpkeepAndBlocking();

// The day's upkeep brought to this station's day right before a write
// begins on the shop's file (no transaction open; the clerk may be spoken
// to): a write at a trusted station never takes an interest or a block the
// upkeep of its day did not bring, whether the date question came first
// (`answered`: the station was trusted just now, and what an opening runs
// runs whole) or not (a window opened when the upkeep failed, or left open
// into the next day). The refusal the write gets when that upkeep is still
// due afterwards (it failed, and said so, or its clerk cancelled it): none
// otherwise. The next write tries it again.
std::optional<std::string> BringUpkeepToDay(bool answered);

// Says a write the shop-day gate refused (core/ShopDay.h), after the
// rollback. The question that could have trusted the station came before
// the write began.
void SayWriteRefusal(const std::string& sentence);

// The folder of the open database file with a trailing "/"; "" when no
// database is open.
std::string DatabaseFolder();

struct StandardHistory {
    const char* code;
    const char* description;
    const char* type;   // "C" credit, "D" debit
};
// The history codes the program itself posts, in the order they are written.
const std::vector<StandardHistory>& StandardHistories();

// Writes every standard history code, restoring its description and type,
// in one transaction; false when it failed (said to the clerk).
bool EnsureStandardHistories();
// Inserts or updates one row of Historico.
void UpsertHistory(const std::string& code, const std::string& description, const std::string& type);

// How many times a window tries to open its tables at most.
inline constexpr int TableOpeningTries = 3;

// The one way a window opens its tables: runs its table-opening procedure,
// and on a database failure says it once, in the database's words, asking
// whether to try again (Yes runs the procedure again); the last try's box
// says the window will be closed instead. One box a try, at most
// TableOpeningTries tries; a missing table and a refusal no retry can mend
// are said with no question. False when the tables are not open: the window closes itself,
// and its opener takes nothing from it as the clerk's answer. Ignoring the
// answer would open a window over tables it could not read.
[[nodiscard]] bool OpenTablesWithRetry(const std::function<void()>& openTables);

} // namespace core
