#include "finance/CashSheet.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>
#include <string>

#include "core/CodeSeries.h"
#include "core/CodeText.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "core/Readjustment.h"
#include "core/RowStation.h"
#include "core/ShopDay.h"
#include "core/WorkstationDate.h"
#include "core/SettlementCash.h"
#include "platform/db/Recordset.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace finance {

namespace {

using core::ValueText;

// Whole number nearest to x, a half going to the even number.
long long nearestEven(double x)
{
    return static_cast<long long>(std::nearbyint(x));
}

// The three tables whose rows move the cash: each row's date and its code,
// numbered on the table's own series, which only grows.
struct MovementTable {
    const char* table;
    const char* dateField;
};
constexpr MovementTable Sales{"Venda", "Data"};
constexpr MovementTable Settlements{"NotaBaixa", "Processamento"};
constexpr MovementTable Entries{"LancCaixa", "Processamento"};
constexpr const MovementTable* Movements[] = {&Sales, &Settlements, &Entries};

// The closing's marks live beside the code series' own marks: per table the
// highest code the last closing counted, and the closing day (yyyymmdd) they
// belong to. Marks of another day than Parametros.DataCaixa are not this
// closing's (a build that knew no marks closed since) and count as absent.
const std::string ClosingMarkSeries = "FechamentoCaixa";
std::string MarkSeries(const MovementTable& t)
{
    return ClosingMarkSeries + "." + t.table;
}
long long DayNumber(rt::Date day)
{
    return static_cast<long long>(day.year()) * 10000 + day.month() * 100 + day.day();
}

// A code read as a number, in the form the index on the codes' numbers
// holds it (VendaNumero, NotaBaixaNumero, LancCaixaNumero). The cast keeps
// the code's collation, which is not the index's: numbers compare alike in
// both, and naming the index's own lets SQLite use it.
constexpr const char* CodeNumber = "CAST(Codigo AS INTEGER) COLLATE BINARY";

// A selection of rows of one table: a WHERE clause and its parameters.
struct Selection {
    std::string where;
    db::Params params;

    Selection operator&&(const Selection& other) const { return joined("AND", other); }
    Selection operator||(const Selection& other) const { return joined("OR", other); }

private:
    Selection joined(const char* op, const Selection& other) const
    {
        Selection both{"(" + where + ") " + op + " (" + other.where + ")", params};
        both.params.insert(both.params.end(), other.params.begin(), other.params.end());
        return both;
    }
};

Selection DatedFrom(const MovementTable& t, rt::Date day)
{
    return {std::string(t.dateField) + " >= ?", {rt::Value(day.toIso())}};
}
Selection DatedBefore(const MovementTable& t, rt::Date day)
{
    return {std::string(t.dateField) + " < ?", {rt::Value(day.toIso())}};
}
Selection DatedOn(const MovementTable& t, rt::Date day)
{
    return DatedFrom(t, day) && DatedBefore(t, day.addDays(1));
}

// What the last closing counted of a table: the rows dated up to its day
// whose codes are at most its mark; every row up to its day when it left no
// mark; none before the first closing. Every row not counted is still to be
// counted by the next closing, whatever its date.
Selection Counted(const CashClosing::LastClosing& last, const MovementTable& t)
{
    if (!last.day)
        return {"0", {}};
    Selection counted = DatedBefore(t, last.day->addDays(1));
    const auto mark = last.marks.find(t.table);
    if (mark == last.marks.end())
        return counted;
    return counted && Selection{std::string(CodeNumber) + " <= ?", {rt::Value(mark->second)}};
}

// Whether the last closing lies more than a day after `day`, a day a
// trusted station works on: it was stored under a day the shop has not
// lived (a station whose date ran ahead), and counts as no closing of that
// day or of the days before. A day after is the midnight allowance: the
// later day is the shop's.
// The rows the stations overruled dated after `kept` and up to their own
// days: those UndoDaysNotLived dates `kept`.
Selection MovedOnto(const std::vector<core::StationAhead>& stations, const MovementTable& t, rt::Date kept)
{
    Selection moved{"0", {}};
    for (const core::StationAhead& s : stations)
        moved = moved || (DatedFrom(t, kept.addDays(1)) && DatedBefore(t, s.day.addDays(1)) &&
                          Selection{std::string(core::RowStationColumn) + " = ?", {rt::Value(s.station)}});
    return moved;
}

// The stations a manager's kept day overruled, each with the day it had set.
std::vector<core::StationAhead> OverruledStations(const db::Database& database)
{
    std::vector<core::StationAhead> stations;
    db::Recordset r = database.openQuery(std::string("SELECT Estacao, Dia FROM ") + core::OverruledStationsTable);
    for (; !r.eof(); r.moveNext())
        if (const std::optional<rt::Date> day = core::StoredDay(r.field("Dia")))
            stations.push_back({rt::Trim(ValueText(r.field("Estacao"))), *day});
    return stations;
}

bool ClosedOnDayNotLived(const db::Database& database, const CashClosing::LastClosing& last, rt::Date day)
{
    return last.day && *last.day > day.addDays(1) && core::ClosedBy(database, OverruledStations(database));
}

// The balance of a closing stored under a day not lived, `last`, put back to
// the day before `kept`: what it counted of the days from `kept` on is taken
// back out, to be counted on the kept day (the money dated after it is moved
// there).
rt::Currency BalanceBefore(const db::Database& database, const CashClosing::LastClosing& last, rt::Date kept);

// The rows dated before `day`, a day later than the last closing, that the
// closing did not count: exactly those Counted leaves out, picked so that
// SQLite reads only them, whatever the size of the tables' history. The
// rows dated after the closing's day are one range of the date's index.
// Those dated up to it and made after it are the codes whose number is past
// the mark: one range of the index on the codes' numbers (VendaNumero,
// NotaBaixaNumero, LancCaixaNumero), whatever the codes' width; text order
// would not do past six digits ("1000000" sorts before "999999"). The
// date's test there is kept off the date's index (a unary +): SQLite would
// otherwise read that one-sided range, every row up to the closing.
Selection NotCountedBefore(const CashClosing::LastClosing& last, const MovementTable& t, rt::Date day)
{
    if (!last.day)
        return DatedBefore(t, day);
    const rt::Date after = last.day->addDays(1);
    const Selection later = DatedFrom(t, after) && DatedBefore(t, day);
    const auto mark = last.marks.find(t.table);
    if (mark == last.marks.end())
        return later;
    return later
           || Selection{"+" + std::string(t.dateField) + " < ? AND " + CodeNumber + " > ?",
                        {rt::Value(after.toIso()), rt::Value(mark->second)}};
}

// The rows of a table a sheet counted: those whose codes, read as numbers,
// are at most the highest the table held when the sheet was built; a row
// made later takes a higher code. A row without a code is counted whenever
// it is there, as it always was. Kept off the index on the codes' numbers
// (no COLLATE BINARY): the date's index narrows the rows, this only filters.
Selection MadeBy(const std::map<std::string, long long>& counted, const MovementTable& t)
{
    return {"IFNULL(CAST(Codigo AS INTEGER), 0) <= ?", {rt::Value(counted.at(t.table))}};
}

db::Recordset Rows(const db::Database& database, const MovementTable& t, const Selection& s,
                   const std::string& order = {})
{
    return database.openQuery("SELECT * FROM " + std::string(t.table) + " WHERE " + s.where
                                  + (order.empty() ? std::string() : " ORDER BY " + order),
                              s.params);
}

// "+" for a credit code, or a code that is not registered; "-" otherwise.
char HistorySign(const db::Database& database, const std::string& code)
{
    db::Recordset history = database.openQuery("SELECT Tipo FROM Historico WHERE Codigo = ?", {rt::Value(code)});
    if (history.eof())
        return '+';
    return ValueText(history.field("Tipo")) == "C" ? '+' : '-';
}

// The cash a row brings, as the sheet counts it: a sale's first instalment
// when it was paid in cash; the cash the shop kept of a settlement (its cash
// part to the cent, less the change handed back: core/SettlementCash.h),
// never its cheques or cards, which do not go into the drawer and which a
// reversal gives back in their own form, outside the cash book; a cash-book
// entry to two decimals, signed by its history.
rt::Currency CashOf(const db::Database& database, const MovementTable& t, const db::Recordset& row)
{
    if (&t == &Sales) {
        const rt::Value inCash = row.field("Dinheiro1");
        return !inCash.isNull() && inCash.toBool() ? core::StoredCurrency(row.field("Valor1")).value_or(rt::Currency{})
                                                   : rt::Currency{};
    }
    if (&t == &Settlements)
        return core::CountedSettlementCash(row).cash;
    const rt::Currency amount = core::StoredCurrency(row.field("Valor")).value_or(rt::Currency{}).rounded(2);
    return HistorySign(database, ValueText(row.field("Historico"))) == '+' ? amount : -amount;
}

// The cash of the rows of every movement table that `select` picks.
template <class Select>
rt::Currency CashOfRows(const db::Database& database, Select select)
{
    rt::Currency sum;
    for (const MovementTable* t : Movements)
        for (db::Recordset row = Rows(database, *t, select(*t)); !row.eof(); row.moveNext())
            sum += CashOf(database, *t, row);
    return sum;
}

// Stores the marks of a closing of `day`: per movement table the highest
// code it counted, and the day they belong to.
void StoreMarks(const db::Database& database, rt::Date day, const std::map<std::string, long long>& marks)
{
    const auto setMark = [&database](const std::string& series, long long value) {
        if (database.execute("UPDATE SerieCodigo SET Ultimo = ? WHERE Serie = ?", {value, series}) == 0)
            database.execute("INSERT INTO SerieCodigo (Serie, Ultimo) VALUES (?, ?)", {series, value});
    };
    for (const MovementTable* t : Movements)
        setMark(MarkSeries(*t), marks.at(t->table));
    setMark(ClosingMarkSeries, DayNumber(day));
}

// The name the printed sheet is headed with: the title the parameters give
// the shop, else the name of its default company.
std::string ShopName(const db::Database& database)
{
    const std::string title = rt::Trim(ValueText(database.scalar("SELECT Titulo FROM Parametros")));
    if (!title.empty())
        return title;
    // The code is kept as typed ("1" or "001"): compared as numbers. A
    // file without the companies' register heads the sheet with no name.
    if (database.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'Empresa' COLLATE NOCASE")
            .toInt()
        == 0)
        return {};
    return rt::Trim(ValueText(database.scalar("SELECT e.Empresa FROM Parametros AS p JOIN Empresa AS e "
                                              "ON CAST(e.codigo AS INTEGER) = CAST(p.EmpresaPadrao AS INTEGER) "
                                              "WHERE Trim(p.EmpresaPadrao) <> ''")));
}

rt::Currency BalanceBefore(const db::Database& database, const CashClosing::LastClosing& last, rt::Date kept)
{
    return CashClosing::StoredBalance(database)
           - CashOfRows(database, [&](const MovementTable& t) { return Counted(last, t) && DatedFrom(t, kept); });
}

// What a day not lived left on the cash, put back when the shop keeps an
// earlier day: run by the readjustment's repair of such a day.
[[maybe_unused]] const bool repairRegistered =
    core::RegisterDayNotLivedRepair([](rt::Date kept, const std::vector<core::StationAhead>& stations) {
        CashClosing::UndoDaysNotLived(core::AppDatabase, kept, stations);
    });

}  // namespace

std::string CashClosing::Money(rt::Currency amount, std::size_t width)
{
    const std::string formatted = rt::Format(rt::Value(amount), "###,###,##0.00");
    if (rt::Len(formatted) >= width)
        return rt::Left(formatted, width);
    return std::string(width - rt::Len(formatted), ' ') + formatted;
}

std::string CashClosing::Separator()
{
    return std::string(Width, '-');
}

std::string CashClosing::Title(const std::string& title)
{
    const double blanks = (static_cast<double>(Width) - static_cast<double>(rt::Len(title))) / 2.0;
    return std::string(static_cast<std::size_t>(nearestEven(blanks)), ' ') + title;
}

std::string CashClosing::TotalLine(const std::string& label, rt::Currency amount)
{
    return label + Money(amount, 13);
}

std::string CashClosing::Row(const std::string& code, const std::string& description, char sign, rt::Currency amount,
                             rt::Currency balance, std::size_t codeWidth)
{
    return core::CodeColumn(code, codeWidth) + " | " + rt::PadRight(description, 49) + " | " + std::string(1, sign)
           + Money(amount, 16) + " | " + Money(balance, 16);
}

std::optional<rt::Date> CashClosing::LastClosingDate(const db::Database& database)
{
    db::Recordset p = database.openQuery("SELECT DataCaixa FROM Parametros");
    if (p.eof())
        return std::nullopt;
    const rt::Value v = p.field("DataCaixa");
    if (const auto d = v.toDate())
        return d->date();
    if (!v.isNull())
        return rt::Date::parseBr(v.toText());
    return std::nullopt;
}

rt::Currency CashClosing::StoredBalance(const db::Database& database)
{
    db::Recordset p = database.openQuery("SELECT SaldoCaixa FROM Parametros");
    if (p.eof())
        return {};
    return core::StoredCurrency(p.field("SaldoCaixa")).value_or(rt::Currency{});
}

CashClosing::LastClosing CashClosing::ReadLastClosing(const db::Database& database)
{
    LastClosing last;
    last.day = LastClosingDate(database);
    if (!last.day || core::IssuedMark(database, ClosingMarkSeries) != DayNumber(*last.day))
        return last;
    for (const MovementTable* t : Movements) {
        const rt::Value mark =
            database.scalar("SELECT Ultimo FROM SerieCodigo WHERE Serie = ?", {rt::Value(MarkSeries(*t))});
        if (!mark.isNull())
            last.marks[t->table] = mark.toInt();
    }
    return last;
}

bool CashClosing::IsCounted(const db::Database& database, const std::string& table, rt::Date day,
                            const std::string& code)
{
    const LastClosing last = ReadLastClosing(database);
    if (!last.day || day > *last.day)
        return false;
    const auto mark = last.marks.find(table);
    if (mark == last.marks.end())
        return true;
    const rt::Value number = database.scalar("SELECT CAST(? AS INTEGER)", {rt::Value(code)});
    return number.toInt() <= mark->second;
}

bool CashClosing::IsClosingDue(const db::Database& database, rt::Date day)
{
    const LastClosing last{LastClosingDate(database), {}};
    return !last.day || day > *last.day || ClosedOnDayNotLived(database, last, day);
}

void CashClosing::UndoDaysNotLived(const db::Database& database, rt::Date kept,
                                   const std::vector<core::StationAhead>& stations)
{
    if (stations.empty())
        return;
    MarkUnmarkedClosing(database);
    const LastClosing last = ReadLastClosing(database);
    if (last.day && *last.day > kept && core::ClosedBy(database, stations)) {
        const rt::Date before = kept.addDays(-1);
        std::map<std::string, long long> marks = last.marks;
        for (const MovementTable* t : Movements)
            if (!marks.contains(t->table))
                marks[t->table] = core::HighestCode(database, t->table, t->table, "Codigo");
        // The closing put back is no station's: none of it lies on a day not
        // lived any more.
        database.execute(std::string("UPDATE Parametros SET DataCaixa = ?, SaldoCaixa = ?, ") +
                             core::ClosingStationColumn + " = NULL",
                         {rt::Value(before.toIso()),
                          rt::Value(rt::Format(rt::Value(BalanceBefore(database, last, kept)), "##,###,##0.00"))});
        StoreMarks(database, before, marks);
    }
    // What each station dated after the kept day and up to its own day goes
    // on the kept day; what it dated after its own day was dated so on
    // purpose, and what another station stored was stored on a day it lived.
    const std::string stamped = std::string(core::RowStationColumn) + " = ?3";
    for (const core::StationAhead& s : stations) {
        const db::Params range{kept, kept.addDays(1).toIso(), s.station, s.day.addDays(1).toIso()};
        const auto within = [&](const std::string& field) {
            return field + " >= ?2 AND " + field + " < ?4 AND " + stamped;
        };
        // A note keeps its term: its due date moves with its processing day.
        database.execute("UPDATE Nota SET Vencimento = DateAddDays(Vencimento, DateDiffDays(Processamento, ?1)), "
                         "Processamento = ?1 WHERE " + within("Processamento"),
                         range);
        // A payable's own payment day moves with the payment that set it.
        database.execute("UPDATE ContaPagar SET DataPagamento = ?1 WHERE DataPagamento >= ?2 AND DataPagamento < ?4 "
                         "AND Controle IN (SELECT Controle FROM ContaPagarBaixa WHERE " + within("Data") + ")",
                         range);
        // The readjustment's entries are rewritten by the upkeep that keeps
        // the day.
        database.execute("UPDATE LancCliente SET Processamento = ?1 WHERE " + within("Processamento") +
                             " AND Historico <> '004'",
                         range);
        // A payment's supplier-ledger row moves with it; the payable's own
        // opening row keeps the payable's processing day, as the payable does.
        database.execute("UPDATE LancFornecedor SET Processamento = ?1 WHERE " + within("Processamento") +
                             " AND Historico <> '020'",
                         range);
        for (const core::StampedTable& t : core::StampedTables()) {
            const std::string table = t.table;
            if (table == "Nota" || table == "LancCliente" || table == "LancFornecedor")
                continue;
            database.execute("UPDATE " + table + " SET " + t.dateField + " = ?1 WHERE " + within(t.dateField), range);
        }
    }
}

CashClosing::Closing CashClosing::Close(const db::Database& database, CashSheet& sheet)
{
    db::Transaction transaction(database);
    if (!IsClosingDue(database, sheet.day))
        return Closing::AlreadyClosed;
    // A closing stored under a day not lived is put back first, as the
    // sheet shown counted it.
    if (ClosedOnDayNotLived(database, ReadLastClosing(database), sheet.day))
        UndoDaysNotLived(database, sheet.day, OverruledStations(database));
    if (!sheet.counted) {
        // No sheet was shown: the closing counts every row there is now.
        CashSheet fresh = Build(database, sheet.day);
        if (!SaveCashClosing(database, fresh))
            return Closing::NoParameters;
        transaction.commit();
        sheet = std::move(fresh);
        return Closing::Stored;
    }
    // The sheet shown and printed is what is stored, with the marks of the
    // rows it counted; a movement made since takes a higher code and opens
    // the next sheet. A row it counted that changed or went meanwhile would
    // leave its balance untrue: then nothing is stored, and the sheet as it
    // stands now replaces it.
    const CashSheet again = Build(database, sheet.day, *sheet.counted);
    if (again.lines != sheet.lines || again.closingBalance != sheet.closingBalance) {
        sheet = Build(database, sheet.day);
        return Closing::SheetChanged;
    }
    if (!SaveCashClosing(database, sheet))
        return Closing::NoParameters;
    transaction.commit();
    return Closing::Stored;
}

bool CashClosing::SaveCashClosing(const db::Database& database, const CashSheet& sheet)
{
    if (database.execute(std::string("UPDATE Parametros SET DataCaixa = ?, SaldoCaixa = ?, ") +
                             core::ClosingStationColumn + " = EstacaoGravando()",
                         {rt::Value(sheet.day.toIso()),
                          rt::Value(rt::Format(rt::Value(sheet.closingBalance), "##,###,##0.00"))})
        == 0)
        return false;
    StoreMarks(database, sheet.day, sheet.counted ? *sheet.counted : HighestCodes(database));
    return true;
}

void CashClosing::MarkUnmarkedClosing(const db::Database& database)
{
    database.requireTransaction("a closing's marks");
    const std::optional<rt::Date> day = LastClosingDate(database);
    if (!day || core::IssuedMark(database, ClosingMarkSeries) == DayNumber(*day))
        return;
    std::map<std::string, long long> marks;
    for (const MovementTable* t : Movements) {
        const Selection counted = DatedBefore(*t, day->addDays(1));
        marks[t->table] = database
                              .scalar("SELECT IFNULL(MAX(CAST(Codigo AS INTEGER)), 0) FROM " + std::string(t->table)
                                          + " WHERE " + counted.where,
                                      counted.params)
                              .toInt();
    }
    StoreMarks(database, *day, marks);
}

std::map<std::string, long long> CashClosing::HighestCodes(const db::Database& database)
{
    std::map<std::string, long long> codes;
    for (const MovementTable* t : Movements)
        codes[t->table] = core::HighestCode(database, t->table, t->table, "Codigo");
    return codes;
}

CashSheet CashClosing::Build(const db::Database& database, rt::Date day)
{
    return Build(database, day, HighestCodes(database));
}

CashSheet CashClosing::Build(const db::Database& database, rt::Date day,
                             const std::map<std::string, long long>& counted)
{
    CashSheet sheet;
    sheet.day = day;
    sheet.shop = ShopName(database);
    auto& out = sheet.lines;

    // A day not closed yet lists all its rows made up to `counted`: the last
    // closing counted none of them. A closed day lists what its closing
    // counted.
    // A closing stored under a day not lived is read as the closing will
    // put it back (UndoDaysNotLived): the day before this one, what it
    // counted from this day on taken out, and the money dated after this day
    // counted on it.
    LastClosing last = ReadLastClosing(database);
    rt::Currency stored = StoredBalance(database);
    const bool notLived = ClosedOnDayNotLived(database, last, day);
    const std::vector<core::StationAhead> overruled = notLived ? OverruledStations(database)
                                                               : std::vector<core::StationAhead>{};
    if (notLived) {
        stored = BalanceBefore(database, last, day);
        last.day = day.addDays(-1);
    }
    const bool closed = last.day && day <= *last.day;
    if (!closed)
        sheet.counted = counted;
    const auto ofDay = [&](const MovementTable& t) {
        if (closed)
            return DatedOn(t, day) && Counted(last, t);
        return (notLived ? DatedOn(t, day) || MovedOnto(overruled, t, day) : DatedOn(t, day)) && MadeBy(counted, t);
    };

    // Sales: the first instalment is cash or credit; the later ones are
    // credit, up to the first slot that holds no amount.
    rt::Currency salesTotal, cashSales, creditSales;
    for (db::Recordset sale = Rows(database, Sales, ofDay(Sales)); !sale.eof(); sale.moveNext()) {
        salesTotal += core::StoredCurrency(sale.field("Total")).value_or(rt::Currency{});
        const rt::Currency cash = CashOf(database, Sales, sale);
        cashSales += cash;
        if (cash == rt::Currency{})
            creditSales += core::StoredCurrency(sale.field("Valor1")).value_or(rt::Currency{});
        for (int slot = 2; slot <= 12; ++slot) {
            const auto amount = core::StoredCurrency(sale.field("Valor" + std::to_string(slot)));
            if (!amount)
                break;
            creditSales += *amount;
        }
    }
    out.push_back(Separator());
    out.push_back(Title("VENDAS"));
    out.push_back(Separator());
    out.push_back(TotalLine("Total de Vendas À Vista...........: ", cashSales));
    out.push_back(TotalLine("Total de Vendas À Prazo...........: ", creditSales));
    out.push_back(TotalLine("Total Geral de Vendas.............: ", salesTotal));
    out.push_back(Separator());

    // Note settlements: what each still holds per payment form, as the
    // settled-notes reports show it (core/SettlementCash.h). The cash that
    // came in (less change, below nothing when the change for a cheque came
    // out of the drawer) is the day's receipt below; a reversal's cash goes
    // out as its own row of the cash book.
    rt::Currency notesCash, notesCheque, notesCard, notesOther, notesCashIn;
    for (db::Recordset note = Rows(database, Settlements, ofDay(Settlements)); !note.eof(); note.moveNext()) {
        notesCashIn += core::CountedSettlementCash(note).cash;
        const core::SettlementCash held = core::HeldSettlementForms(note);
        notesCash += held.cash;
        notesCheque += held.cheque;
        notesCard += held.card;
        notesOther += held.other;
    }
    const rt::Currency notesTotal = notesCash + notesCheque + notesCard + notesOther;
    out.push_back(Title("NOTAS BAIXADAS"));
    out.push_back(Separator());
    out.push_back(TotalLine("Total de Notas Pagas com Dinheiro.: ", notesCash));
    out.push_back(TotalLine("Total de Notas Pagas com Cheque...: ", notesCheque));
    out.push_back(TotalLine("Total de Notas Pagas com Cartão...: ", notesCard));
    out.push_back(TotalLine("Total de Notas Pagas com Outros...: ", notesOther));
    out.push_back(TotalLine("Total Geral de Notas Pagas........: ", notesTotal));
    out.push_back(Separator());

    // The cash book. The stored balance is the one of the last closing. A
    // day not closed yet opens with it and every movement of an earlier day
    // that closing did not count (days nobody closed, and what was made after
    // a closing), so none is lost; a closed day is shown as it was closed:
    // what its closing counted of it and of the days after is taken back out.
    out.push_back(Title("LANÇAMENTOS NO CAIXA"));
    out.push_back(Separator());
    // The day's receipts are the cash that came in: the notes' cheques,
    // cards and other forms are listed above and stay out of the balance.
    const rt::Currency receipts = cashSales + notesCashIn;

    // A cash-book entry as a row: an entry that gives back another (a
    // payable's reversal keeps the payment's debit history with the amount
    // negated) is money coming the other way, shown and totalled so, by its
    // size.
    struct BookEntry {
        std::string code, description;
        char sign;
        rt::Currency amount;
        std::string remarks;
        bool ofTheBook = true;   // a cash-book entry, with its remarks line; else a day's receipts
    };
    const auto bookEntry = [&database](const db::Recordset& entry, const std::string& remarks) {
        const std::string history = ValueText(entry.field("Historico"));
        char sign = HistorySign(database, history);
        rt::Currency amount = core::StoredCurrency(entry.field("Valor")).value_or(rt::Currency{}).rounded(2);
        if (amount < rt::Currency{}) {
            amount = -amount;
            sign = sign == '+' ? '-' : '+';
        }
        return BookEntry{rt::PadCode(entry.field("Codigo"), 6),
                         rt::PadCode(rt::Value(history), 3) + " - " + ValueText(entry.field("DescHistorico")), sign,
                         amount, remarks};
    };

    // What the sheet takes over from earlier days (the last closing did not
    // count it: days nobody closed, a movement made after a closing's sheet
    // was built) is listed after the stored balance, so this paper and the
    // last one reconcile: per earlier day the cash its sales and
    // settlements brought, then each of its cash-book entries. A closed day
    // opens on the balance as its closing left it.
    std::vector<BookEntry> takenOver;
    rt::Currency opening = stored;
    if (closed) {
        opening -= CashOfRows(database,
                              [&](const MovementTable& t) { return Counted(last, t) && DatedFrom(t, day); });
    } else {
        const auto earlier = [&](const MovementTable& t) {
            return NotCountedBefore(last, t, day) && MadeBy(counted, t);
        };
        std::map<rt::Date, rt::Currency> receiptsOf;
        for (const MovementTable* t : {&Sales, &Settlements})
            for (db::Recordset row = Rows(database, *t, earlier(*t)); !row.eof(); row.moveNext())
                if (const auto when = row.field(t->dateField).toDate())
                    receiptsOf[when->date()] += CashOf(database, *t, row);
                else
                    receiptsOf[rt::Date()] += CashOf(database, *t, row);
        std::multimap<rt::Date, BookEntry> entriesOf;
        for (db::Recordset entry = Rows(database, Entries, earlier(Entries), "CAST(Codigo AS INTEGER), Codigo");
             !entry.eof(); entry.moveNext()) {
            const auto when = entry.field("Processamento").toDate();
            const std::string dated =
                when ? "Lançamento de " + when->date().toBr() : std::string("Lançamento anterior");
            const std::string remarks = ValueText(entry.field("Observacoes"));
            entriesOf.emplace(when ? when->date() : rt::Date(),
                              bookEntry(entry, remarks.empty() ? dated : dated + " - " + remarks));
        }
        std::set<rt::Date> days;
        for (const auto& [when, cash] : receiptsOf)
            days.insert(when);
        for (const auto& [when, entry] : entriesOf)
            days.insert(when);
        for (const rt::Date& when : days) {
            const auto cash = receiptsOf.find(when);
            if (cash != receiptsOf.end() && cash->second != rt::Currency{}) {
                const bool paidOut = cash->second < rt::Currency{};
                const std::string label = when == rt::Date() ? "Anteriores" : "de " + when.toBr();
                takenOver.push_back({"", "XXX - Entradas " + label, paidOut ? '-' : '+',
                                     paidOut ? -cash->second : cash->second, "", false});
            }
            const auto [from, to] = entriesOf.equal_range(when);
            for (auto it = from; it != to; ++it)
                takenOver.push_back(it->second);
        }
        for (const BookEntry& entry : takenOver)
            opening += entry.sign == '+' ? entry.amount : -entry.amount;
    }
    sheet.openingBalance = opening;

    // The day's entries are read before the rows are laid out: the code
    // column is as wide as the longest code listed, the opening rows'
    // dashes included, so the amounts stand in one column.
    std::vector<BookEntry> book;
    for (db::Recordset entry = Rows(database, Entries, ofDay(Entries), "CAST(Codigo AS INTEGER), Codigo");
         !entry.eof(); entry.moveNext())
        book.push_back(bookEntry(entry, ValueText(entry.field("Observacoes"))));
    const std::size_t codeWidth = std::max(core::CodeColumnWidth(book, CodeWidth, &BookEntry::code),
                                           core::CodeColumnWidth(takenOver, CodeWidth, &BookEntry::code));
    const std::string noCode(codeWidth, '-');

    rt::Currency credits, debits;
    rt::Currency balance = closed ? opening : stored;
    const auto listEntry = [&](const BookEntry& entry) {
        if (entry.sign == '+') {
            balance += entry.amount;
            credits += entry.amount;
        } else {
            balance -= entry.amount;
            debits += entry.amount;
        }
        out.push_back(Row(entry.ofTheBook ? entry.code : noCode, entry.description, entry.sign, entry.amount, balance,
                          codeWidth));
        if (entry.ofTheBook)
            out.push_back(entry.remarks);
    };
    // A negative opening balance is money owed to the cash: it counts among
    // the debits by its size, so credits less debits is the final balance.
    char openingSign = '+';
    if (balance < rt::Currency{}) {
        openingSign = '-';
        debits -= balance;
    } else {
        credits += balance;
    }
    // Printed as the book's entries are, a sign and the amount's size.
    out.push_back(Row(noCode, "XXX - Saldo Inicial", openingSign, openingSign == '-' ? -balance : balance, balance,
                      codeWidth));
    for (const BookEntry& entry : takenOver)
        listEntry(entry);
    // Change given out of the drawer beyond the day's cash (a cheque paid
    // over its note) makes the receipts money going out, listed so.
    const bool paidOut = receipts < rt::Currency{};
    listEntry({"", "XXX - Entradas do Dia", paidOut ? '-' : '+', paidOut ? -receipts : receipts, "", false});
    out.push_back(Separator());

    for (const BookEntry& entry : book)
        listEntry(entry);
    sheet.closingBalance = balance;
    out.push_back(TotalLine("Total Creditado no Caixa..........: ", credits));
    out.push_back(TotalLine("Total Debitado no Caixa...........: ", debits));
    out.push_back(TotalLine("Saldo do Caixa....................: ", balance));
    out.push_back(Separator());
    return sheet;
}

void CashClosing::Print(print::Printer& printer, const CashSheet& sheet, const std::string& time)
{
    int printed = 0;
    auto header = [&] {
        printer.print();
        printer.print();
        printer.setFontName("Times New Roman");
        printer.setFontSize(16);
        printer.setFontBold(true);
        const std::string& shop = sheet.shop;
        printer.tab(static_cast<int>(nearestEven((75.0 - static_cast<double>(rt::Len(shop))) / 2.0)));
        printer.print(shop);
        printer.print();
        printer.setFontName("Courier New");
        printer.setFontSize(9);
        printer.setFontBold(false);
        printer.tab(1);
        printer.print("Fechamento de Caixa." + std::string(20, ' ') + time);
        printer.tab(1);
        printer.printInline("Do Dia " + rt::Format(rt::Value(rt::DateTime(sheet.day)), "dd/mm/yy") + ".");
        printer.tab(87);
        printer.print("Folha:  " + std::to_string(printer.page()));
        printer.print(Separator());
        printer.tab(1);
        printer.printInline("Código");
        printer.tab(26);
        printer.printInline("Histórico");
        printer.tab(68);
        printer.printInline("Valor");
        printer.tab(86);
        printer.print("Saldo");
        printer.setFontSize(9);
        printed = 9;
    };
    header();
    for (const std::string& line : sheet.lines) {
        if (printed > 62) {
            printer.print(Separator());
            printer.newPage();
            header();
        }
        printer.print(line);
        ++printed;
    }
    printer.endDoc();
}

}  // namespace finance
