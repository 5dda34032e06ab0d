/*
 * Builds document numbers from today's date and a counter kept in GeraCodigo. Drawing a number
 * finds the next counter, builds and measures the text, and only then stores the counter, all in
 * one transaction.
 */
#include "finance/BankDocumentNumber.h"

#include "platform/db/Database.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"

namespace finance {

namespace {
// The width of LancContaCorrente.Documento.
constexpr std::size_t DocumentWidth = 10;
}  // namespace

std::string BankDocumentNumber(long long counter)
{
    const std::string dayMonth = rt::Format(rt::Value(rt::today()), "dd/mm");
    return dayMonth.substr(0, 2) + dayMonth.substr(3, 2) + std::to_string(counter);
}

long long NextBankDocumentCounter(const db::Database& database)
{
    // Read as numbers: a counter past six digits sorts below "999999" as text.
    const rt::Value last = database.scalar(
        "SELECT MAX(CAST(Codigo AS INTEGER)) FROM GeraCodigo WHERE Codigo <> '' AND Codigo NOT GLOB '*[^0-9]*'");
    // MAX gives null when no row holds a plain number, so the first counter is 1.
    return (last.isNull() ? 0 : last.toInt()) + 1;
}

bool StoreBankDocumentCounter(const db::Database& database, long long counter)
{
    const std::string code = rt::PadCode(rt::Value(static_cast<std::int64_t>(counter)), 6);
    // Compared as numbers, so "42" and "000042" count as the same counter.
    if (database.scalar("SELECT COUNT(*) FROM GeraCodigo WHERE CAST(Codigo AS INTEGER) = ?", {counter}).toInt() > 0)
        return false;
    database.execute("INSERT INTO GeraCodigo (Codigo) VALUES (?)", {code});
    return true;
}

std::optional<std::string> DrawBankDocumentNumber(const db::Database& database)
{
    db::Transaction t(database);
    const long long next = NextBankDocumentCounter(database);
    const std::string number = BankDocumentNumber(next);
    // Day and month take four characters, leaving six for the counter: 999999 still fits, 1000000
    // makes eleven. Checked before the store, so a refusal uses up no counter.
    if (number.size() > DocumentWidth)
        return std::nullopt;
    StoreBankDocumentCounter(database, next);
    t.commit();
    return number;
}

}  // namespace finance
