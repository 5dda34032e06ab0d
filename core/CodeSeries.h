#pragma once
// Numbered codes ("000123") that never come back.
//
// A new record takes the last code plus one. Taken from the stored rows
// alone, deleting the record with the highest code would hand that code to
// the next new record, which would then inherit every row (notes, card
// entries, sales) that still names it. So the table `SerieCodigo` keeps, per
// series, the highest code ever issued, and the next code is one above the
// higher of that mark and the highest stored code.
//
// A series is named after the table whose code it numbers ("Clientes",
// "Produto", "Vendedor", ...); a table with a second numbered field adds the
// field's name ("LancCliente.Codigo2").
#include <string>
#include <string_view>

namespace db {
class Database;
}

namespace core {

inline constexpr const char* CodeSeriesTable = "SerieCodigo";

// The next free code of `series`, zero-padded to `width` digits: one above
// HighestCode (1 for an empty table with no mark). `table` and `codeField`
// come from code, never from typing; a name that is not a plain identifier
// throws std::invalid_argument.
std::string NextCode(const db::Database& database, std::string_view series, std::string_view table,
                     std::string_view codeField, int width);

// The highest code issued in `series`: the higher of the series' mark and the
// codes stored in `codeField` of `table`, 0 when there are none. Codes that
// are not numbers are ignored. Without a mark every stored code is read as a
// number, and so is every code of the series that other tables still name
// (a card entry's employee, a note's customer, a payable's supplier): on a
// file from before the marks, a deleted record's code may live on only
// there. With a mark, the stored codes are taken to be zero-padded, so that
// the last one in the field's index order is the highest (one index seek);
// past the padded width, where codes are stored whole and text order no
// longer follows the numbers, the codes right above the mark are sought one
// by one. A series never stops at its padded width: "999999" is followed by
// "1000000".
long long HighestCode(const db::Database& database, std::string_view series, std::string_view table,
                      std::string_view codeField);

// Raises the mark of `series` to `code` (a number or numeric text) when it is
// higher. Call it inside the transaction that inserts the record, so that the
// mark and the record are kept or undone together. Text that is not a number
// leaves the mark alone.
void MarkCodeIssued(const db::Database& database, std::string_view series, std::string_view code);
void MarkCodeIssued(const db::Database& database, std::string_view series, long long code);

// The next cash-book entry code ("000000") on the series "LancCaixa": every
// screen that writes a cash-book entry takes its code here and marks it
// issued in the same transaction, so two entries never share one and a
// deleted highest code is not given out again.
std::string NextCashBookCode(const db::Database& database);

// The series' mark, 0 when none was recorded.
long long IssuedMark(const db::Database& database, std::string_view series);

// The series whose codes the cash closing's marks rely on: sales ("Venda"),
// note settlements ("NotaBaixa") and cash-book entries ("LancCaixa"), each
// numbering the `Codigo` of its own table. The closing takes a row dated up
// to its day with a code at most its mark as counted, so a code of these
// series that came back after its row was reversed would carry money the
// closing never counts.
inline constexpr const char* CashMovementSeries[] = {"Venda", "NotaBaixa", "LancCaixa"};

// Brings the marks of CashMovementSeries level with every code they have
// issued: the highest stored code (HighestCode, which on a file without the
// mark reads every code the series' carriers name) and the highest code the
// last cash closing counted of that table. A file written by an earlier build
// may hold rows above its mark; without this, reversing the highest of them
// would hand its code out again. A series with no mark gets one, 0 when it
// has issued nothing, so that later openings read one index seek instead of
// every table that names its codes. Reads first and writes, in one
// transaction of its own, only a mark that is missing or behind, so a start
// on a level file takes no write lock. Call it outside any transaction; a database failure (a file
// that cannot be written, another workstation holding the lock) is the
// caller's to handle.
void LevelCashMovementSeries(const db::Database& database);

} // namespace core
