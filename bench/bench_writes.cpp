// The commands that rerun a customer's interest inside their write, and the
// day's cash sheet and closing, on a generated shop at two sizes whose series
// have passed a million (every new note, sale, settlement, card entry and
// cash-book entry takes a seven-digit code), for a customer with some 300
// open notes. Each round runs the command through the program's own code (the
// run or window procedure the screen calls) and then the same statements raw
// on a plain SQLite connection to the same file, in one transaction of their
// own, each on a target of its own prepared outside the timing. The time shown
// is the program's; `raw_ms` is the raw statements' and `over_raw` the median
// of the rounds' ratios. Growth with the shop shows in the small shop's row
// against the large one's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>
#include "bench/shop/BenchShop.h"
#include "bench/shop/CashHistory.h"
#include "bench/shop/ProgramSteps.h"
#include "core/CodeSeries.h"
#include "core/FirstStart.h"
#include "core/Globals.h"
#include "core/Readjustment.h"
#include "customers/FrmLancCliente.h"
#include "customers/FrmManutencaoNota.h"
#include "customers/NoteLine.h"
#include "customers/SettlementRun.h"
#include "finance/CashSheet.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/SqlFunctions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "sales/FrmExtornoVenda.h"
#include "sales/SaleClosing.h"

namespace {

using bench::ShopSize;
using Clock = std::chrono::steady_clock;

// The customer with some 300 open notes, and the series the shop's daily work
// numbers, pushed past 999 999.
constexpr const char* Busy = "000007";
// PrepareShop reaches this figure in two steps: up to 300 - 90 = 210 generated notes are taken
// over, then 30 sales of three instalments add 90. The two card entries bring one more note each,
// so a full run ends near 302.
constexpr int BusyNotes = 300;
// LancCliente stands here twice because its rows carry two numbers from separate counters: Codigo
// from the series named like the table, Codigo2 from the one with the suffix.
constexpr const char* DailySeries[] = {"Nota", "NotaBaixa", "Venda", "LancCaixa", "LancCliente", "LancCliente.Codigo2"};
// The counters hold the last number issued, so with this mark the next code is 1000001, already
// seven digits wide.
constexpr long long PastAMillion = 1000000;

std::string Shown(rt::Currency amount)
{
    return rt::Format(rt::Value(amount), "##,##0.00");
}

// The raw connection binds dates as text. Year, month and day in that order make text comparison
// agree with date order, which conditions such as Vencimento < ? rely on.
std::string Iso(rt::Date day)
{
    return day.toIso();
}

// --- raw SQLite -------------------------------------------------------------

using Param = std::variant<std::monostate, long long, double, std::string>;

// A plain connection to the shop's file with our collation and functions
// (as a sqlite3 shell with the extension has them) and the interest rule the
// rerun's statement calls. Statements are prepared once and reused, as the
// program's connection keeps its own.
class Raw {
public:
    explicit Raw(const std::string& path)
    {
        // Without SQLITE_OPEN_CREATE a wrong path fails here instead of leaving a new empty file
        // behind. NOMUTEX takes SQLite's own locking off the connection, so it must not be used
        // from two threads at once.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path);
        // The program keeps its own connection to the same file, so a lock it holds is waited for
        // up to three seconds before a statement fails as busy.
        sqlite3_busy_timeout(db_, 3000);
        db::SqlFunctions::registerOn(db_);
        using Type = db::FieldType;
        // The arguments are, in order, the note's value, the amount paid, the due date, the
        // interest now stored, today, the rate and the day of the last payment. RawRerun's UPDATE
        // must pass them in this order.
        db::SqlFunctions::define(db_, {"NoteInterest",
                                       {Type::Currency, Type::Currency, Type::DateTime, std::nullopt, Type::DateTime,
                                        Type::Currency, Type::DateTime},
                                       std::nullopt,
                                       [](const std::vector<rt::Value>& a) {
                                           const auto due = a[2].toDate();
                                           const auto today = a[4].toDate();
                                           // Without a readable due date or today's date nothing
                                           // can be reckoned, so the stored interest goes back as
                                           // it came and the UPDATE leaves that note's figure
                                           // alone.
                                           if (!due || !today)
                                               return a[3];
                                           return rt::Value(core::NoteInterest(a[0], a[1], *due, today->date(),
                                                                               a[5].toCurrency(), a[6].toDate()));
                                       }});
    }
    ~Raw()
    {
        // Prepared statements belong to the connection, so they are finalised first. Closed with
        // statements still open, sqlite3_close_v2 would keep the connection alive behind the
        // scenes, and the file with it.
        for (auto& [sql, st] : statements_)
            sqlite3_finalize(st);
        sqlite3_close_v2(db_);
    }
    // The object owns the handle and its statements; a copy would finalise and close them a second
    // time.
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    // Runs `sql` to its end; `row` sees each row.
    void run(const std::string& sql, const std::vector<Param>& params = {},
             const std::function<void(sqlite3_stmt*)>& row = {})
    {
        // The statement is shared by every call with the same text. A row callback may call run
        // again, as RawSheet does, but with a different text: the same one would rebind and reset
        // the statement still being stepped.
        sqlite3_stmt* st = prepared(sql);
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite numbers its parameters from 1. In a statement with ?1 to ?4 the vector's
            // order is therefore the order of those numbers, not of their appearance, and a number
            // used twice is bound once.
            const int n = static_cast<int>(i) + 1;
            const Param& p = params[i];
            if (std::holds_alternative<long long>(p))
                sqlite3_bind_int64(st, n, std::get<long long>(p));
            else if (std::holds_alternative<double>(p))
                sqlite3_bind_double(st, n, std::get<double>(p));
            else if (std::holds_alternative<std::string>(p))
                sqlite3_bind_text(st, n, std::get<std::string>(p).c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(st, n);
        }
        int rc;
        // The loop ends on success and on an error alike; which of the two it was is told from rc
        // after the clean-up.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            if (row)
                row(st);
        // The reset comes before the error check so that a failed statement, too, goes back to the
        // map ready for its next run. It also ends the statement's read, which would otherwise
        // keep its lock on the file.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + ": " + sql);
    }
    // The first column of the first row, as text (empty for none or Null).
    std::string text(const std::string& sql, const std::vector<Param>& params = {})
    {
        std::string out;
        // The flag falls at the first row even when its value is Null, so a later row cannot slip
        // in as the answer. The remaining rows are still stepped through.
        bool first = true;
        run(sql, params, [&](sqlite3_stmt* st) {
            if (first && sqlite3_column_text(st, 0))
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            first = false;
        });
        return out;
    }
    long long number(const std::string& sql, const std::vector<Param>& params = {})
    {
        // No row and a Null both give 0. Unlike text(), this keeps the last row's value if there
        // are several, so callers ask for a single row.
        long long out = 0;
        run(sql, params, [&](sqlite3_stmt* st) { out = sqlite3_column_int64(st, 0); });
        return out;
    }

    // The next code of a series and its mark, as a writer takes them.
    std::string next(const std::string& series)
    {
        // A last number of 41 gives 000042, and 1000000 gives 1000001. This just reads: until
        // mark() has stored the code, a second call returns the same one.
        return rt::PadCode(rt::Value(number("SELECT Ultimo FROM SerieCodigo WHERE Serie = ?", {series}) + 1), 6);
    }
    void mark(const std::string& series, const std::string& code)
    {
        // The condition on Ultimo lets a mark rise but not fall, so storing an older code changes
        // nothing. The code is compared as a number: 000042 counts as 42. A series without a row
        // is not created.
        run("UPDATE SerieCodigo SET Ultimo = ? WHERE Serie = ? AND Ultimo < ?",
            {std::stoll(code), series, std::stoll(code)});
    }

private:
    sqlite3_stmt* prepared(const std::string& sql)
    {
        // Looking the text up inserts a null entry when it is new, and the reference lets the
        // prepare below fill that entry in place. Values should be bound, not written into the
        // text, or the map gains one statement per value.
        sqlite3_stmt*& st = statements_[sql];
        if (st == nullptr && sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            // A text that does not compile leaves no entry behind. The reference `st` is dead from
            // here on, so the way out must not touch it.
            statements_.erase(sql);
            throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + ": " + sql);
        }
        return st;
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

// The connection sits in a replaceable holder because each shop size has its own copy of the file:
// PrepareShop drops it before the copy is changed and opens it again at the end, and main drops it
// before the shop is closed.
std::unique_ptr<Raw>& TheRaw()
{
    static std::unique_ptr<Raw> raw;
    return raw;
}

// Valid once PrepareShop has run; before that the holder is empty and there is nothing to
// dereference.
Raw& R()
{
    return *TheRaw();
}

// The customer's interest rerun as core::ReadjustCustomerInterest states it.
void RawRerun(const std::string& customer)
{
    Raw& r = R();
    const std::string today = Iso(bench::ShopToday());
    // The customer's earlier interest entry goes first, so the one written below replaces it
    // instead of adding to it. The plus sign keeps SQLite from choosing an index on Historico,
    // leaving the search to the customer.
    r.run("DELETE FROM LancCliente WHERE +Historico = '004' AND Cliente = ?", {customer});
    double rate = 0;
    long long grace = 0;
    r.run("SELECT Juros, DiasJuros FROM Parametros", {}, [&](sqlite3_stmt* st) {
        rate = sqlite3_column_double(st, 0);
        grace = sqlite3_column_int64(st, 1);
    });
    // Pagamento works out the last payment day of the part-paid notes once, instead of once per
    // updated note. ?3 is today less the days of grace: with 5 days, on the 10th, notes due before
    // the 5th are reckoned. INDEXED BY makes the prepare fail if the index is missing, so the
    // program must have opened the file first.
    r.run("WITH Pagamento AS MATERIALIZED (SELECT n.rowid AS Id, MAX(b.Processamento) AS Dia "
          "FROM Nota n INDEXED BY NotaAberta JOIN NotaBaixaItens i INDEXED BY NotaBaixaItensNota ON i.Nota = n.Codigo "
          "JOIN NotaBaixa b ON b.Codigo = i.Codigo "
          "WHERE n.Baixado = 'N' AND n.Cliente = ?4 AND n.Vencimento < ?3 AND n.ValorPago IS NOT NULL "
          "GROUP BY n.rowid) "
          "UPDATE Nota SET Juros = NoteInterest(Valor, ValorPago, Vencimento, Juros, ?1, ?2, "
          "CASE WHEN ValorPago IS NULL THEN NULL ELSE (SELECT p.Dia FROM Pagamento p WHERE p.Id = Nota.rowid) END) "
          "WHERE rowid IN (SELECT n.rowid FROM Nota n INDEXED BY NotaAberta "
          "WHERE n.Baixado = 'N' AND n.Cliente = ?4 AND n.Vencimento < ?3)",
          {today, rate, Iso(bench::ShopToday().addDays(-static_cast<int>(grace))), customer});
    std::optional<double> sum;
    // The limit here is today, without the days of grace, so a note still within them adds
    // whatever interest it already carries.
    r.run("SELECT SUM(Juros) FROM Nota WHERE Baixado = 'N' AND Cliente = ? AND Vencimento < ?", {customer, today},
          [&](sqlite3_stmt* st) {
              if (sqlite3_column_type(st, 0) != SQLITE_NULL)
                  sum = sqlite3_column_double(st, 0);
          });
    // SUM over no rows, or over Nulls alone, is Null: the customer then owes no interest and ends
    // without an entry. A sum of 0 is not Null and still gets one.
    if (!sum)
        return;
    const std::string city = r.text("SELECT Cidade FROM Clientes WHERE Codigo = ?", {customer});
    const std::string number = r.next("LancCliente.Codigo2");
    r.run("INSERT INTO LancCliente (Codigo2, Cliente, DescCliente, Valor, Processamento, Historico, DescHistorico, "
          "Cidade) VALUES (?, ?, 'Cliente', round(?, 2), ?, '004', 'Reajuste de Débitos Vencidos', ?)",
          {number, customer, *sum, today, city});
    // The number was merely read above; marking it after the insert keeps the next entry, possibly
    // in the same transaction, from taking it again.
    r.mark("LancCliente.Codigo2", number);
}

// Times `program` and then `raw`, one round per iteration: `prepare` before
// them, `between` between them and `after` after them, all untimed. The
// program's time is the benchmark's.
struct Round {
    std::function<void()> prepare;
    std::function<bool()> program; // false: the command did not do its work
    // Runs between the BEGIN and COMMIT that Compare issues, so it must not open a transaction of
    // its own.
    std::function<void()> raw;
    // For a command whose target cannot be doubled: CloseTheDay uses it to undo the program's
    // closing, so that the raw statements start from the same day.
    std::function<void()> between = {};
    std::function<void()> after = {};
};

// Both sides run in every round, close together, so a slow spell of the machine tends to weigh on
// both and the ratio suffers less than two separate measurements would.
void Compare(benchmark::State& state, const Round& round)
{
    std::vector<double> ratios;
    double rawTotal = 0;
    int failed = 0;
    long long steps = 0;
    for (auto _ : state) {
        if (round.prepare)
            round.prepare();
        bench::Front().clearMessages();
        // Held in an optional so that it can be ended before `between` and the raw statements run;
        // their work must not enter the program's count.
        std::optional<bench::ProgramSteps> counting(std::in_place);
        const auto programStart = Clock::now();
        if (!round.program())
            ++failed;
        const auto programEnd = Clock::now();
        steps += counting->steps();
        counting.reset();
        if (round.between)
            round.between();
        const auto rawStart = Clock::now();
        // IMMEDIATE takes the write lock at the start, so a wait for it falls here and not
        // halfway, where a read turning into a write can fail as busy. BEGIN and COMMIT lie inside
        // the timed stretch, since the program's side pays for its commit too.
        R().run("BEGIN IMMEDIATE");
        round.raw();
        R().run("COMMIT");
        const auto rawEnd = Clock::now();
        if (round.after)
            round.after();
        const double programSeconds = std::chrono::duration<double>(programEnd - programStart).count();
        const double rawSeconds = std::chrono::duration<double>(rawEnd - rawStart).count();
        // The commands are registered with UseManualTime, so this value is what the library
        // reports and uses to decide how many rounds to run. The raw statements and the
        // preparation stay out of it.
        state.SetIterationTime(programSeconds);
        ratios.push_back(programSeconds / rawSeconds);
        rawTotal += rawSeconds;
    }
    // Only the middle element has to be in its place for the median. For ratios 1.2, 5.0, 1.3 and
    // 1.4 it takes index 2 of the sorted order, 1.4, while the mean of 2.2 would follow the one
    // slow round. An even count takes the upper of the two middle values.
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2), ratios.end());
    state.counters["over_raw"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    // A mean, unlike over_raw: 0.006 seconds over 3 rounds give 2 ms.
    state.counters["raw_ms"] = ratios.empty() ? 0 : rawTotal * 1e3 / static_cast<double>(ratios.size());
    // The total over the rounds, not a share. Anything but 0 means that some of the times belong
    // to commands that did not do their work.
    state.counters["failed"] = failed;
    state.counters["steps"] = ratios.empty() ? 0 : static_cast<double>(steps) / static_cast<double>(ratios.size());
}

// --- the shop ---------------------------------------------------------------

std::string BusyName()
{
    return core::AppDatabase.scalar("SELECT Nome FROM Clientes WHERE Codigo = ?", {Busy}).toText();
}

// A credit sale of the busy customer in three instalments, the first one
// overdue, closed as the sale screen closes it: its notes and card entry.
std::string CloseBusySale()
{
    // The line is built at the first call and kept, so the product is looked up once and not for
    // every sale. The stock of at least 250 leaves room for the many sales of one unit that the
    // set-up and ReverseASale make.
    static const std::string line = [] {
        const std::string code =
            core::AppDatabase
                .scalar("SELECT e.Codigo FROM EstoqueAtual e JOIN Produto p ON p.Codigo = e.Codigo "
                        "WHERE e.Atual >= 250 AND p.Sistema = 0 LIMIT 1")
                .toText();
        // The closing takes its lines as text in fixed columns: code 8, description 40, price and
        // quantity 10 each, two empty fields of 8 ending in $ and %, and the total 13, parted by
        // single spaces, 105 characters in all. A changed width would shift every column after it.
        return rt::PadRight(code, 8) + " " + rt::PadRight("Produto", 40) + " " + rt::PadLeft("30,00", 10) + " "
               + rt::PadLeft("1,00", 10) + " " + rt::PadLeft("", 8) + "$" + " " + rt::PadLeft("", 8) + "%" + " "
               + rt::PadLeft("30,00", 13);
    }();
    sales::SaleToClose sale;
    sale.code = sales::SaleClosing::NextSaleCode();
    sale.customer = Busy;
    sale.seller = "001";
    sale.paymentCode = sale.rowsPaymentCode = "03";
    sale.paymentDescription = "Entrada + 2 Vezes";
    sale.instalmentCount = 3;
    // Three times 10,00 make up the total of 30,00. The dates are day first and fixed, so how many
    // of them are overdue depends on the shop's day.
    sale.instalments = {{"10,00", "02/01/2026"}, {"10,00", "01/04/2026"}, {"10,00", "01/05/2026"}};
    // With nothing paid at the counter the first instalment becomes a note as well, which is what
    // makes three notes per sale and 90 for the 30 sales.
    sale.firstInCash = false;
    sale.subTotal = sale.total = "30,00";
    sale.discounts = "0,00";
    sale.lines = {line};
    sale.user = "Gerente";
    const std::string code = sale.code;
    if (!sales::SaleClosing(std::move(sale)).FinalizeSale().finished)
        throw std::runtime_error("the busy customer's sale was not closed");
    bench::Front().clearMessages();
    // The highest code is sought by number, because as text 999999 sorts after 1000001. The result
    // carries no leading zeros, so it equals the stored code just because the series is already
    // past a million.
    return core::AppDatabase.scalar("SELECT Max(CAST(Codigo AS INTEGER)) FROM Venda WHERE Cliente = ?", {Busy})
        .toText();
}

// A manual debit card entry of the busy customer with one overdue note, as
// the card entry window stores one.
std::string AddBusyCardEntry()
{
    const db::Database& d = core::AppDatabase;
    // Reading the three codes, writing the two rows and raising the marks belong to one
    // transaction, so the rows and the counters reach the file together.
    db::Transaction transaction(d);
    const std::string control = core::NextCode(d, "LancCliente", "LancCliente", "Codigo", 6);
    const std::string number = rt::PadCode(rt::Value(core::NextCustomerEntryNumber()), 6);
    const std::string note = core::NextCode(d, "Nota", "Nota", "Codigo", 6);
    const rt::Date day = bench::ShopToday();
    d.execute(
        "INSERT INTO LancCliente (Codigo, Codigo2, Cliente, DescCliente, Valor, Processamento, Responsavel, "
        "DescResponsavel, Historico, DescHistorico, Parcelas) VALUES (?, ?, ?, ?, 150, ?, '001', 'Gerente', '010', "
        "'Cheque Devolvido', 1)",
        {control, number, Busy, BusyName(), day});
    // Due 40 days before the shop's day, the note is overdue. CodigoL ties it to the card entry
    // through the entry's control code, and AlterACardEntry's raw statements find it that way.
    d.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, NParcela, QParcela, Baixado, "
              "CodigoL) VALUES (?, ?, 150, ?, ?, 1, 1, 'N', ?)",
              {note, Busy, day, day.addDays(-40), control});
    core::MarkCodeIssued(d, "LancCliente", control);
    core::MarkCodeIssued(d, "LancCliente.Codigo2", number);
    core::MarkCodeIssued(d, "Nota", note);
    transaction.commit();
    return control;
}

// What PrepareShop leaves for the commands. It outlives a single benchmark, since the commands of
// one size share one copy of the shop.
struct Prepared {
    std::string size;
    std::vector<std::string> sevenDigitNotes; // the busy customer's, from its sales
    std::vector<std::string> sixDigitNotes;   // the busy customer's, from the generated shop
    std::string entryForProgram, entryForRaw; // manual card entries with one note each
};

Prepared& Shop()
{
    static Prepared prepared;
    return prepared;
}

// The copy: opened as the program opens a file (this build's indexes), given
// its cash history with yesterday's closing, its daily series pushed past a
// million, and the busy customer's 300 open notes (generated ones taken over,
// about half of them overdue), 30 sales in instalments and two card entries.
void PrepareShop(const ShopSize& size)
{
    Prepared& p = Shop();
    // The library calls a benchmark function several times while it settles the number of rounds,
    // and the next commands use the same copy. So the shop is built once per size, and a command
    // has to leave it fit for the ones after it.
    if (p.size == size.name())
        return;
    // The raw connection still has the previous copy open; it goes before that copy is replaced.
    TheRaw().reset();
    bench::UseShopCopy(size, "writes");
    core::AppDatabase = core::OpenDatabaseFile(core::DatabaseDirectory);
    core::CurrentUserName = "Gerente";
    core::UserLevel = "1";
    bench::AddCashHistory(core::AppDatabase, size);
    const db::Database& d = core::AppDatabase;
    {
        db::Transaction transaction(d);
        for (const char* series : DailySeries) {
            core::MarkCodeIssued(d, series, PastAMillion);
        }
        // Taking every 37th row spreads the customer's notes over the table as years of trade
        // would, instead of in one block. The six-digit condition keeps to the generated notes,
        // and unpaid ones are chosen so that no payment history comes along.
        d.execute("UPDATE Nota SET Cliente = ? WHERE rowid IN (SELECT rowid FROM Nota WHERE Baixado = 'N' AND "
                  "ValorPago IS NULL AND length(Codigo) = 6 AND rowid % 37 = 0 LIMIT ?)",
                  {Busy, BusyNotes - 90});
        // The notes have just changed owner, so the customer's interest and card entry are brought
        // into line with them before the same transaction ends.
        core::ReadjustCustomerInterest(Busy, BusyName());
        transaction.commit();
    }
    for (int i = 0; i < 30; ++i)
        CloseBusySale();
    // Two entries, one for each side, so that neither the program nor the raw statements find a
    // row the other has just changed.
    p.entryForProgram = AddBusyCardEntry();
    p.entryForRaw = AddBusyCardEntry();
    // The lists may still hold the codes of the previous size's shop.
    p.sevenDigitNotes.clear();
    p.sixDigitNotes.clear();
    // CodigoL is set on the notes of the two card entries; leaving them out keeps SettleANote and
    // MoveADueDate away from AlterACardEntry's targets.
    for (db::Recordset n =
             d.openQuery("SELECT Codigo FROM Nota WHERE Cliente = ? AND Baixado = 'N' AND CodigoL IS NULL "
                         "ORDER BY Codigo",
                         {Busy});
         !n.eof(); n.moveNext()) {
        const std::string code = n.field("Codigo").toText();
        (code.size() > 6 ? p.sevenDigitNotes : p.sixDigitNotes).push_back(code);
    }
    TheRaw() = std::make_unique<Raw>(core::DatabasePath(core::DatabaseDirectory).string());
    // Set last, so that a preparation broken off by an exception is not taken for a finished one
    // and is done again at the next call.
    p.size = size.name();
}

// --- the commands -----------------------------------------------------------

// The settlement screen's entries for paying one note whole in cash, its
// interest charged, as the screen holds them.
customers::SettlementEntries WholeInCash(const std::string& note)
{
    customers::SettlementEntries e;
    db::Recordset rs = core::AppDatabase.openQuery("SELECT * FROM Nota WHERE Codigo = ?", {note});
    const customers::NoteLine line = customers::NoteLine::FromRecord(rs);
    rs.close();
    e.customerCode = Busy;
    e.customerName = BusyName();
    e.authoriserCode = "001";
    e.authoriserName = "Gerente";
    // The interest counts as shown when there is some; a note without any is settled as the screen
    // would show it, with no interest part.
    e.interestShown = line.interest() > rt::Currency();
    e.totalInterest = line.interest();
    // The selected total and the cash are the same text, so the payment covers the note with its
    // interest and leaves nothing open.
    e.selectedTotal = Shown(line.total());
    e.cash = Shown(line.total());
    e.noteLines = {line.text()};
    return e;
}

// Whether the settlement screen's line holds `note` whole (a seven-digit code
// needs the wider line).
bool LineHoldsCode(const std::string& note)
{
    // The note is written into a line and its code read back. The two agree when the line's column
    // held every digit; a column too narrow for 1000001 would return a shorter code.
    return customers::NoteLine::CodeOf(WholeInCash(note).noteLines.front()) == note;
}

void ReopenNote(const std::string& note)
{
    // Undoes what would keep the note from being settled again: its settlement item, its closed
    // state and its paid amount. The settlement itself and its card entries stay, so these tables
    // grow a little with the rounds.
    R().run("DELETE FROM NotaBaixaItens WHERE Nota = ?", {note});
    R().run("UPDATE Nota SET Baixado = 'N', ValorPago = NULL WHERE Codigo = ?", {note});
}

void SettleANote(benchmark::State& state, const ShopSize& size)
{
    PrepareShop(size);
    const Prepared& p = Shop();
    const bool seven = LineHoldsCode(p.sevenDigitNotes.front());
    const std::vector<std::string>& notes = seven ? p.sevenDigitNotes : p.sixDigitNotes;
    std::size_t round = 0;
    std::string forProgram, forRaw;
    Compare(
        state,
        {.prepare =
             [&] {
                 // Each round takes the next two notes, one per side: 0 and 1, then 2 and 3. With
                 // 90 notes round 45 starts over at 0, which works because `after` has opened them
                 // again.
                 forProgram = notes[(2 * round) % notes.size()];
                 forRaw = notes[(2 * round + 1) % notes.size()];
                 ++round;
             },
         .program =
             [&] {
                 // The entries are built inside the timed stretch, so reading the note counts
                 // towards the program. The raw side starts with the same SELECT for that reason.
                 customers::SettlementRun run(WholeInCash(forProgram));
                 return run.RunSettlement();
             },
         .raw =
             [&] {
                 Raw& r = R();
                 const std::string today = Iso(bench::ShopToday());
                 double value = 0, interest = 0, paid = 0;
                 r.run("SELECT * FROM Nota WHERE Codigo = ?", {forRaw});
                 r.run("SELECT Valor, Juros, ValorPago FROM Nota WHERE Codigo = ?", {forRaw}, [&](sqlite3_stmt* st) {
                     value = sqlite3_column_double(st, 0);
                     interest = sqlite3_column_double(st, 1);
                     paid = sqlite3_column_double(st, 2);
                 });
                 // A note of 100 with 30 paid and 5 of interest comes to 75. The payment entry
                 // below then takes 70 and the interest entry 5. A Null paid amount reads as 0.
                 const double total = value - paid + interest;
                 const auto entry = [&](const char* history, const char* description, double amount) {
                     const std::string number = r.next("LancCliente.Codigo2");
                     r.run("INSERT INTO LancCliente (Codigo2, Cliente, DescCliente, Valor, Processamento, Responsavel, "
                           "DescResponsavel, Historico, DescHistorico, Cidade, Observacoes) "
                           "VALUES (?, ?, 'Cliente', ?, ?, '001', 'Gerente', ?, ?, '', NULL)",
                           {number, std::string(Busy), amount, today, std::string(history), std::string(description)});
                     // The mark must be raised before the lambda runs again, or the interest entry
                     // would get the payment entry's number.
                     r.mark("LancCliente.Codigo2", number);
                     return number;
                 };
                 const std::string payment = entry("005", "Baixa de Notas", total - interest);
                 std::string interestEntry;
                 // Without interest there is no second entry, and the settlement stores an empty
                 // code in its place.
                 if (interest > 0)
                     interestEntry = entry("008", "Juros", interest);
                 const std::string settlement = r.next("NotaBaixa");
                 r.run("INSERT INTO NotaBaixa (Codigo, Cliente, Responsavel, Valor, Processamento, Desconto, Dinheiro, "
                       "CodigoL1, CodigoL2, Usuario) VALUES (?, ?, '001', ?, ?, 0, ?, ?, ?, 'Gerente')",
                       {settlement, std::string(Busy), total, today, total, payment, interestEntry});
                 r.mark("NotaBaixa", settlement);
                 r.run("SELECT Valor, Juros, ValorPago FROM Nota WHERE Codigo = ?", {forRaw});
                 // The paid amount becomes the note's full value, 100 in the example above,
                 // including what was paid before. The 75 paid now are kept in the settlement's
                 // item.
                 r.run("UPDATE Nota SET Baixado = 'S', ValorPago = ?, Juros = 0 WHERE Codigo = ?", {value, forRaw});
                 r.run("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES (?, ?, ?)",
                       {settlement, forRaw, total});
                 // The rerun comes after the note is closed, so that its interest no longer enters
                 // the customer's sum.
                 RawRerun(Busy);
             },
         .after =
             [&] {
                 ReopenNote(forProgram);
                 ReopenNote(forRaw);
             }});
    state.counters["seven_digit_note"] = seven ? 1 : 0;
}

// A manual card entry's value changed on the card entry window.
void AlterACardEntry(benchmark::State& state, const ShopSize& size)
{
    PrepareShop(size);
    const Prepared& p = Shop();
    ui::Driver& d = bench::Front();
    int round = 0;
    std::string value;
    customers::FrmLancCliente* window = nullptr;
    Compare(
        state,
        {.prepare =
             [&] {
                 // The amounts alternate, so one round does not rewrite what the round before has
                 // stored. The raw side uses the same amount as a number.
                 value = round++ % 2 == 0 ? "160,00" : "150,00";
                 if (ui::Instance<customers::FrmLancCliente>::loaded())
                     ui::form<customers::FrmLancCliente>().unload();
                 window = &d.start<customers::FrmLancCliente>();
                 // Finding the entry and typing the new value belong to the preparation; what is
                 // left to be timed is the click on CmdAlterar.
                 d.click(window->TxtControle);
                 d.type(p.entryForProgram);
                 d.press(ui::Key::Tab);
                 d.click(window->TxtValor);
                 window->TxtValor.setText("");
                 d.type(value + "\n");
             },
         .program =
             [&] {
                 d.click(window->CmdAlterar);
                 // Reading the value back shows whether the window stored it or stopped at a
                 // message. The read lies within the program's time.
                 return core::AppDatabase.scalar("SELECT Valor FROM LancCliente WHERE Codigo = ?", {p.entryForProgram})
                            .toCurrency()
                        == *rt::Currency::parse(value);
             },
         .raw =
             [&] {
                 Raw& r = R();
                 const std::string& code = p.entryForRaw;
                 const double amount = value == "160,00" ? 160 : 150;
                 // The results of this and the next few reads are not used: they are run for their
                 // cost, as the checks that come before the change.
                 r.run("SELECT COUNT(*) FROM Nota WHERE CodigoL = ? AND (Baixado = 'S' OR ValorPago IS NOT NULL "
                       "OR Codigo IN (SELECT Nota FROM NotaBaixaItens))",
                       {code});
                 r.run("SELECT Cliente, DescCliente FROM LancCliente WHERE Codigo = ?", {code});
                 r.run("SELECT COUNT(*) FROM Nota WHERE CodigoL = ?", {code});
                 r.run("SELECT Tipo FROM Historico WHERE Codigo = '010'");
                 const std::string note = r.text("SELECT Codigo FROM Nota WHERE CodigoL = ? AND NParcela = 1", {code});
                 r.run("SELECT Codigo FROM Nota WHERE Codigo = ?", {note});
                 // Clearing the interest drops the figure reckoned on the old value; the rerun at
                 // the end fills it again if the note is past its days of grace.
                 r.run("UPDATE Nota SET Cliente = ?, Valor = ?, Processamento = ?, Juros = NULL WHERE Codigo = ?",
                       {std::string(Busy), amount, Iso(bench::ShopToday()), note});
                 r.run("SELECT Codigo FROM LancCliente WHERE Codigo = ?", {code});
                 r.run("UPDATE LancCliente SET Cliente = ?, Valor = ?, Historico = '010' WHERE Codigo = ?",
                       {std::string(Busy), amount, code});
                 // The entry has a single instalment, so nothing is deleted, but the search is
                 // still paid for. The literal is 1LL to match the variant's integer type.
                 r.run("DELETE FROM Nota WHERE CodigoL = ? AND NParcela > ?", {code, 1LL});
                 RawRerun(Busy);
             }});
}

// A note's due date moved on the note maintenance window.
void MoveADueDate(benchmark::State& state, const ShopSize& size)
{
    PrepareShop(size);
    const Prepared& p = Shop();
    ui::Driver& d = bench::Front();
    const std::string forProgram = p.sevenDigitNotes.at(1);
    const std::string forRaw = p.sevenDigitNotes.at(2);
    int round = 0;
    rt::Date due;
    customers::FrmManutencaoNota* window = nullptr;
    Compare(state, {.prepare =
                        [&] {
                            // Both dates lie in the past, so the note stays overdue, and their
                            // turn about makes a round change what the last one stored.
                            due = bench::ShopToday().addDays(round++ % 2 == 0 ? -20 : -30);
                            if (ui::Instance<customers::FrmManutencaoNota>::loaded())
                                ui::form<customers::FrmManutencaoNota>().unload();
                            window = &d.start<customers::FrmManutencaoNota>();
                            d.click(window->TxtCliente);
                            // This types 07 for 000007, the way a clerk leaves the leading zeros
                            // out.
                            d.type(std::string(Busy).substr(4) + "\n");
                            d.type(window->TxtNota, forProgram + "\n");
                            d.type(window->TxtData, rt::Format(rt::Value(due), "dd/mm/yyyy"));
                            d.press(ui::Key::Tab);
                            // The answer is laid ready before the clock starts, so the question
                            // that comes up during the click is met at once.
                            d.answer(ui::mb::Yes);
                        },
                    .program =
                        [&] {
                            d.click(window->CmdAlterar);
                            const auto stored =
                                core::AppDatabase.scalar("SELECT Vencimento FROM Nota WHERE Codigo = ?", {forProgram})
                                    .toDate();
                            return stored && stored->date() == due;
                        },
                    .raw =
                        [&] {
                            Raw& r = R();
                            r.run("SELECT Cliente, Valor, ValorPago, Vencimento, Baixado FROM Nota WHERE Codigo = ?",
                                  {forRaw});
                            r.run("UPDATE Nota SET Vencimento = ?, Juros = NULL WHERE Codigo = ?", {Iso(due), forRaw});
                            const std::string customer = r.text("SELECT Cliente FROM Nota WHERE Codigo = ?", {forRaw});
                            r.run("SELECT Nome FROM Clientes WHERE Codigo = ?", {customer});
                            RawRerun(customer);
                        }});
}

// A sale of the busy customer reversed on the sale reversal window (its
// three notes and card entry go, its stock comes back).
void ReverseASale(benchmark::State& state, const ShopSize& size)
{
    PrepareShop(size);
    ui::Driver& d = bench::Front();
    std::string forProgram, forRaw;
    sales::FrmExtornoVenda* window = nullptr;
    Compare(
        state,
        {.prepare =
             [&] {
                 // A reversal deletes its target, so each round first closes two new sales, one
                 // per side. Once both are reversed the customer has as many notes as before.
                 forProgram = CloseBusySale();
                 forRaw = CloseBusySale();
                 if (ui::Instance<sales::FrmExtornoVenda>::loaded())
                     ui::form<sales::FrmExtornoVenda>().unload();
                 window = &d.start<sales::FrmExtornoVenda>();
                 window->TxtCodigo.setFocus();
                            d.type(forProgram);
                 d.answer(ui::mb::Yes);
             },
         .program =
             [&] {
                 d.click(window->CmdExtornar);
                 return core::AppDatabase.scalar("SELECT Codigo FROM Venda WHERE Codigo = ?", {forProgram}).isNull();
             },
         .raw =
             [&] {
                 Raw& r = R();
                 const std::string& code = forRaw;
                 r.run("SELECT Codigo FROM Venda WHERE Codigo = ?", {code});
                 r.run("SELECT Nota.Codigo FROM NotaBaixaItens INNER JOIN Nota ON NotaBaixaItens.Nota = Nota.Codigo "
                       "WHERE Nota.CodigoVenda = ? LIMIT 1",
                       {code});
                 r.run("SELECT Codigo, Data, Dinheiro1, Valor1 FROM Venda WHERE Codigo = ?", {code});
                 // The customers are collected before the notes are deleted, since afterwards no
                 // note would tell whose interest has to be rerun.
                 std::vector<std::string> customers;
                 r.run("SELECT DISTINCT Cliente FROM Nota WHERE CodigoVenda = ?", {code}, [&](sqlite3_stmt* st) {
                     customers.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                 });
                 r.run("DELETE FROM Nota WHERE CodigoVenda = ?", {code});
                 // The items are gathered first and the stock is changed after the read has ended.
                 // The LEFT JOIN keeps an item whose product no longer exists.
                 std::vector<std::pair<std::string, double>> items;
                 r.run(
                     "SELECT VendaItens.Item, VendaItens.Quantidade, Produto.Sistema FROM VendaItens LEFT JOIN Produto "
                     "ON VendaItens.Item = Produto.Codigo WHERE VendaItens.Codigo = ?",
                     {code}, [&](sqlite3_stmt* st) {
                         items.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                            sqlite3_column_double(st, 1));
                     });
                 for (const auto& [item, quantity] : items)
                     r.run("UPDATE EstoqueAtual SET Atual = Atual + ? WHERE Codigo = ?", {quantity, item});
                 r.run("DELETE FROM VendaItens WHERE Codigo = ?", {code});
                 r.run("DELETE FROM Venda WHERE Codigo = ?", {code});
                 r.run("DELETE FROM LancCliente WHERE CodigoVenda = ?", {code});
                 // Last, when the sale's notes are gone, so that the new interest entry is the sum
                 // of what remains.
                 for (const std::string& customer : customers) {
                     r.run("SELECT Nome FROM Clientes WHERE Codigo = ?", {customer});
                     RawRerun(customer);
                 }
             }});
}

// The busy customer's interest rerun alone, in a write of its own.
void RerunInterest(benchmark::State& state, const ShopSize& size)
{
    PrepareShop(size);
    const std::string name = BusyName();
    Compare(state, {.prepare = {},
                    .program =
                        [&] {
                            // The transaction stands against the BEGIN and COMMIT around the raw
                            // side. No round has to be undone, because a rerun deletes the entry
                            // of the one before it.
                            db::Transaction transaction(core::AppDatabase);
                            core::ReadjustCustomerInterest(Busy, name);
                            transaction.commit();
                            return true;
                        },
                    .raw = [] { RawRerun(Busy); }});
}

// --- the cash sheet ---------------------------------------------------------

struct Movement {
    // Both names are pasted into the SQL text, where no parameter can stand, so they must stay
    // fixed literals. The table's name also completes the name of its closing mark, as in
    // FechamentoCaixa.Venda.
    const char* table;
    const char* dateField;
};
constexpr Movement Movements[] = {{"Venda", "Data"}, {"NotaBaixa", "Processamento"}, {"LancCaixa", "Processamento"}};

// The sheet's reads as the cash sheet states them: each table's rows of the
// day, and the rows the last closing did not count (dated after its day, or
// numbered past its mark, by the code's number whatever its width), with
// each cash-book entry's history.
void RawSheet()
{
    Raw& r = R();
    const rt::Date today = bench::ShopToday();
    const std::string closed = r.text("SELECT DataCaixa FROM Parametros").substr(0, 10);
    // Day after the last closing, cut to its first ten characters above in case a time follows the
    // date. The shop's cash history ends with yesterday's closing, so this is normally today. The
    // parse needs a date to be there.
    const rt::Date after = rt::Date::parseIso(closed)->addDays(1);
    r.run("SELECT Ultimo FROM SerieCodigo WHERE Serie = 'FechamentoCaixa'");
    for (const Movement& t : Movements) {
        const std::string table = t.table, date = t.dateField;
        const long long mark = r.number("SELECT Ultimo FROM SerieCodigo WHERE Serie = ?", {"FechamentoCaixa." + table});
        const auto rows = [&](const std::string& where, const std::vector<Param>& params) {
            r.run("SELECT *, " + std::string(table == "LancCaixa" ? "Historico" : "NULL") + " AS Kind FROM " + table
                      + " WHERE " + where,
                  params, [&](sqlite3_stmt* st) {
                      // Kind is added after the star, so it is the last column however many the
                      // table has. It is Null for sales and settlements, which therefore skip the
                      // search for a history.
                      const int kind = sqlite3_column_count(st) - 1;
                      if (sqlite3_column_type(st, kind) != SQLITE_NULL)
                          r.run("SELECT Tipo FROM Historico WHERE Codigo = ?",
                                {std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, kind)))});
                  });
        };
        // From midnight up to, but not including, the next midnight, so that a row stored with a
        // time of day is counted too.
        rows("(" + date + " >= ?) AND (" + date + " < ?)", {Iso(today), Iso(today.addDays(1))});
        const std::string later = "((" + date + " >= ?) AND (" + date + " < ?))";
        // One statement for any code width: the index on the codes' numbers
        // serves it.
        const std::string madeLater = "+" + date + " < ? AND CAST(Codigo AS INTEGER) COLLATE BINARY > ?";
        // The first pair covers days after the closing and before today: closed on the 9th and
        // read on the 10th, it is empty. The second finds rows dated on or before the closing day
        // but numbered past its mark, that is, entered afterwards. The plus sign keeps an index on
        // the date from being chosen for them.
        rows(later + " OR (" + madeLater + ")", {Iso(after), Iso(today), Iso(after), mark});
    }
}

void SheetOfTheDay(benchmark::State& state, const ShopSize& size)
{
    PrepareShop(size);
    Compare(state, {.prepare = {},
                    .program =
                        [] {
                            // Building the sheet writes nothing that later rounds would meet, so
                            // there is no preparation or clean-up. The result is dropped and
                            // `failed` stays 0 for this command.
                            finance::CashClosing::Build(core::AppDatabase, bench::ShopToday());
                            return true;
                        },
                    .raw = RawSheet});
}

// Today's closing, stored and then taken back (outside the timing) so that
// each round closes the same day.
void CloseTheDay(benchmark::State& state, const ShopSize& size)
{
    PrepareShop(size);
    std::vector<std::pair<std::string, long long>> marks;
    std::string closedOn, balance;
    // The pattern takes in the closing's own mark and those of the three tables. They are read
    // once, before the first round, and are the state every round returns to.
    R().run("SELECT Serie, Ultimo FROM SerieCodigo WHERE Serie LIKE 'FechamentoCaixa%'", {}, [&](sqlite3_stmt* st) {
        marks.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_int64(st, 1));
    });
    R().run("SELECT DataCaixa, SaldoCaixa FROM Parametros", {}, [&](sqlite3_stmt* st) {
        closedOn = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        balance = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    });
    // Puts back the date, the balance and the marks. It runs twice per round: after the program,
    // so that the raw side does not meet a day already closed, and after the raw side for the next
    // round.
    const auto reopen = [&] {
        R().run("UPDATE Parametros SET DataCaixa = ?, SaldoCaixa = ?", {closedOn, balance});
        for (const auto& [series, mark] : marks)
            R().run("UPDATE SerieCodigo SET Ultimo = ? WHERE Serie = ?", {mark, series});
    };
    Compare(
        state,
        {.prepare = {},
         .program =
             [&] {
                 finance::CashSheet sheet{bench::ShopToday(), {}, {}, {}};
                 return finance::CashClosing::Close(core::AppDatabase, sheet) == finance::CashClosing::Closing::Stored;
             },
         .raw =
             [&] {
                 Raw& r = R();
                 r.run("SELECT DataCaixa FROM Parametros");
                 RawSheet();
                 r.run("UPDATE Parametros SET DataCaixa = ?, SaldoCaixa = '1.000,00'", {Iso(bench::ShopToday())});
                 for (const Movement& t : Movements) {
                     const std::string table = t.table;
                     // The higher of the counter and the highest stored code, in case a row was
                     // written without raising the counter. The colon follows 9 in ASCII, so the
                     // range keeps to codes that begin with a digit. The 0 put in front turns an
                     // empty table into 0 and leaves 000042 at 42.
                     const long long highest = std::max(
                         r.number("SELECT Ultimo FROM SerieCodigo WHERE Serie = ?", {table}),
                         std::stoll(
                             "0"
                             + r.text("SELECT Codigo FROM " + table
                                      + " WHERE Codigo <> '' AND Codigo >= '0' AND "
                                        "Codigo < ':' AND Codigo NOT GLOB '*[^0-9]*' ORDER BY Codigo DESC LIMIT 1")));
                     r.run("UPDATE SerieCodigo SET Ultimo = ? WHERE Serie = ?", {highest, "FechamentoCaixa." + table});
                 }
                 // The day as one number: 10 March 2026 becomes 20260310, so a later day is always
                 // a higher mark.
                 r.run("UPDATE SerieCodigo SET Ultimo = ? WHERE Serie = 'FechamentoCaixa'",
                       {static_cast<long long>(bench::ShopToday().year()) * 10000 + bench::ShopToday().month() * 100
                        + bench::ShopToday().day()});
             },
         .between = reopen,
         .after = reopen});
}

struct Command {
    const char* name;
    void (*fn)(benchmark::State&, const ShopSize&);
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const Command commands[] = {
        {"SettleANote", SettleANote},         {"AlterACardEntry", AlterACardEntry},
        {"MoveADueDate", MoveADueDate},       {"ReverseASale", ReverseASale},
        {"RerunInterest", RerunInterest},     {"CashSheetOfTheDay", SheetOfTheDay},
        {"CashClosingOfTheDay", CloseTheDay},
    };
    // The sizes form the outer loop, so all commands of one size run one after the other and
    // PrepareShop builds each copy once. The lambda holds its own copies of the function and the
    // size, because it runs after these loops have ended.
    for (const ShopSize& size : bench::BenchSizes())
        for (const Command& c : commands)
            benchmark::RegisterBenchmark((std::string(c.name) + "/" + size.name()).c_str(),
                                         [fn = c.fn, size](benchmark::State& state) { fn(state, size); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The raw connection is closed before the shop it reads, and before the program's static
    // objects are torn down.
    TheRaw().reset();
    bench::CloseShop();
    return 0;
}
