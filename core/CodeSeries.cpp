#include "core/CodeSeries.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include "platform/db/Database.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace core {

namespace {

// Table and field names are spliced into the statement, so only plain
// identifiers are accepted.
std::string identifier(std::string_view name)
{
    const bool plain = !name.empty() && !std::isdigit(static_cast<unsigned char>(name.front()))
                       && std::all_of(name.begin(), name.end(), [](char c) {
                              return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                          });
    if (!plain)
        throw std::invalid_argument("not a table or field name: " + std::string(name));
    return "\"" + std::string(name) + "\"";
}

// The whole value of a code made only of digits (spaces around it allowed); nothing otherwise.
std::optional<long long> codeNumber(std::string_view code)
{
    const std::string digits = rt::Trim(code);
    if (digits.empty() || digits.size() > 18
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(digits);
}

} // namespace

long long IssuedMark(const db::Database& database, std::string_view series)
{
    const rt::Value mark = database.scalar("SELECT Ultimo FROM SerieCodigo WHERE Serie = ?", {std::string(series)});
    return mark.isNull() ? 0 : mark.toInt();
}

long long HighestCode(const db::Database& database, std::string_view series, std::string_view table,
                      std::string_view codeField)
{
    const std::string field = identifier(codeField);
    const rt::Value mark = database.scalar("SELECT Ultimo FROM SerieCodigo WHERE Serie = ?", {std::string(series)});
    if (mark.isNull()) {
        // No mark yet (a file from before the marks, or rows written without
        // one): every code is read once, as numbers. GLOB rejects anything
        // but digits, so a stray text code can neither raise nor hide the
        // highest number.
        const rt::Value highest = database.scalar("SELECT Max(CAST(" + field + " AS INTEGER)) FROM " +
                                                  identifier(table) + " WHERE Trim(" + field + ") <> '' AND Trim(" +
                                                  field + ") NOT GLOB '*[^0-9]*'");
        return highest.isNull() ? 0 : highest.toInt();
    }
    // With a mark, the codes are zero-padded to their width, so the last code
    // made of digits in the index's order is the highest one: one seek, no
    // scan. It still counts, for rows written without raising the mark. The
    // "<> ''" lets the partial indexes (those leaving empty codes out) serve.
    const rt::Value last = database.scalar("SELECT " + field + " FROM " + identifier(table) + " WHERE " + field +
                                           " <> '' AND " + field + " >= '0' AND " + field + " < ':' AND " + field +
                                           " NOT GLOB '*[^0-9]*' ORDER BY " + field + " DESC LIMIT 1");
    const long long stored = last.isNull() ? 0 : codeNumber(last.toText()).value_or(0);
    return std::max<long long>(stored, mark.toInt());
}

std::string NextCode(const db::Database& database, std::string_view series, std::string_view table,
                     std::string_view codeField, int width)
{
    return rt::PadCode(rt::Value(HighestCode(database, series, table, codeField) + 1), width);
}

std::string NextCashBookCode(const db::Database& database)
{
    return NextCode(database, "LancCaixa", "LancCaixa", "Codigo", 6);
}

void MarkCodeIssued(const db::Database& database, std::string_view series, long long code)
{
    const rt::Value mark = database.scalar("SELECT Ultimo FROM SerieCodigo WHERE Serie = ?", {std::string(series)});
    if (mark.isNull())
        database.execute("INSERT INTO SerieCodigo (Serie, Ultimo) VALUES (?, ?)", {std::string(series), code});
    else if (mark.toInt() < code)
        database.execute("UPDATE SerieCodigo SET Ultimo = ? WHERE Serie = ?", {code, std::string(series)});
}

void MarkCodeIssued(const db::Database& database, std::string_view series, std::string_view code)
{
    if (const auto number = codeNumber(code))
        MarkCodeIssued(database, series, *number);
}

} // namespace core
