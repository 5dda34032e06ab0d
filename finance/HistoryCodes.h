#pragma once
// Whether a history code may still be deleted or have its type changed.
// Every money entry signs itself by its history's type when it is summed or
// shown (cash sheet, customer and employee cards, balances), so a code that
// entries carry keeps its row and its type: deleting it would turn its
// debits into credits on the cash sheet, and changing its type would move
// every balance that counts them.
#include <string>

#include "platform/db/Database.h"

namespace finance {

// True when a row of any declared entry table (every table with a
// Historico column: cash book, customer, supplier and employee cards, bank
// entries, payments of payables) carries `code`.
bool HistoryInUse(const db::Database& database, const std::string& code);

// The codes the daily upkeep writes; they are never deleted.
bool IsStandardHistory(const std::string& code);

}  // namespace finance
