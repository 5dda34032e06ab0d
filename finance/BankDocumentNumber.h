#pragma once
// Generated bank document numbers: the day and the month of today, then a
// counter that never restarts ("070342" is counter 42 on 7 March). The table
// GeraCodigo keeps one row per counter value given out, written "000000";
// the bank-entry window and the payables screen draw from this one sequence.
#include <optional>
#include <string>

namespace db {
class Database;
}

namespace finance {

// Said when the numbers have run out.
inline constexpr const char* NoMoreDocumentNumbersText =
    "Atenção!!! Não há mais números disponíveis para a geração automática de documentos.";

// The document number of `counter` on today's date.
std::string BankDocumentNumber(long long counter);

// The counter the next number would take (one above the highest stored), not
// reserved: the payables screen proposes it for a payable's document and
// stores it only when the payable is saved.
long long NextBankDocumentCounter(const db::Database& database);

// Stores `counter` as given out, inside the caller's transaction, unless
// another workstation stored it meanwhile; true when it was stored here.
bool StoreBankDocumentCounter(const db::Database& database, long long counter);

// Draws the next number in one transaction that takes the write lock before
// it reads the highest counter stored, so two workstations never share one;
// the counter is stored before the number is handed out. Nothing (and
// nothing stored) when the number would no longer fit a document's ten
// characters. A failure to store raises db::Error and gives no number.
std::optional<std::string> DrawBankDocumentNumber(const db::Database& database);

}  // namespace finance
