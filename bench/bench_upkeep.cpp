// The work every opening and every day's first opening do, over a generated
// shop at two sizes, so that how each cost grows with the shop shows: the
// start-up to the login window with and without the daily upkeep, a later
// window's opening, the upkeep (readjustment of overdue debts) alone, the
// automatic blocking after one customer's change and on a new day, and the
// numbering of a note.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include "bench/shop/BenchShop.h"
#include "bench/shop/ProgramSteps.h"
#include "core/Blocking.h"
#include "core/CodeSeries.h"
#include "core/FrmProgresso.h"
#include "core/Globals.h"
#include "core/ShopDay.h"
#include "core/SystemDatabase.h"
#include "core/WorkstationDate.h"
#include "platform/db/Database.h"
#include "platform/db/WriteGate.h"
#include "platform/db/SqlFunctions.h"
#include "platform/ui/Instance.h"

namespace {

using bench::ShopSize;

// The shop as its last upkeep on `day` left it, each round a fresh morning:
// the stations' words on their dates and their times go too, so that a round
// on a day before the last round's is no clock gone back. The stage is set
// as the tool that made the shop writes it: no clerk's write, so no question
// and no upkeep before it.
void SetLastUpkeep(rt::Date day)
{
    const db::WriteGateExempt settingTheStage;
    const db::Database database = db::Database::open(core::DatabasePath());
    database.execute("UPDATE Parametros SET DataAtualizacao = ?", {day});
    for (const char* table : {core::StationDatesTable, core::OverruledStationsTable})
        if (database.tableExists(table))
            database.execute(std::string("DELETE FROM ") + table);
}

// The clerk at the station, asked for today's date at a day's first
// opening, types the day the clock shows (the clock is right).
void ClerkTypesTheDate(ui::Driver& d)
{
    d.answerInputsAlways("Digite a data de hoje", [] { return rt::today().toBr(); });
}

long long OverdueCustomers(rt::Date day = bench::ShopToday())
{
    return core::AppDatabase
        .scalar("SELECT COUNT(*) FROM (SELECT Cliente FROM Nota WHERE Vencimento < ? AND Baixado = 'N' "
                "GROUP BY Cliente)",
                {day})
        .toInt();
}

// The share of the open notes that are overdue on `day`, in percent.
double OverdueShare(rt::Date day)
{
    const auto count = [](const char* sql, const db::Params& params) {
        return static_cast<double>(core::AppDatabase.scalar(sql, params).toInt());
    };
    const double open = count("SELECT COUNT(*) FROM Nota WHERE Baixado = 'N'", {});
    const double overdue = count("SELECT COUNT(*) FROM Nota WHERE Vencimento < ? AND Baixado = 'N'", {day});
    return open > 0 ? 100 * overdue / open : 0;
}

// The upkeep is due once a day, and each new day changes the interest of
// every overdue note. Run twice on one day it would find the interest
// already as it should be, and SQLite leaves a row it would rewrite with the
// same bytes untouched: far less work than any real morning. So each round
// stands on a day other than the last upkeep's, as the file tells it (the
// date of its readjustment entries), also across repetitions and runs: the
// day after the shop's day and the day after that, in turn, so the overdue
// notes stay the same few. `later` moves both days that many days on: the
// notes due in the months after the shop's day are then overdue as well, a
// shop whose open notes are mostly overdue.
class UpkeepDays {
public:
    explicit UpkeepDays(ui::Driver& d, int later = 0) : d_(d), later_(later) {}
    ~UpkeepDays() { d_.clock().set(rt::DateTime(bench::ShopToday(), 9)); }
    UpkeepDays(const UpkeepDays&) = delete;
    UpkeepDays& operator=(const UpkeepDays&) = delete;
    // Moves the clock to the next round's day; returns it.
    rt::Date next()
    {
        const rt::Date first = bench::ShopToday().addDays(1 + later_);
        rt::Date last;
        {
            const db::Database database = db::Database::open(core::DatabasePath());
            const auto posted =
                database.scalar("SELECT MAX(Processamento) FROM LancCliente WHERE Historico = '004'").toDate();
            last = posted ? posted->date() : bench::ShopToday();
        }
        day_ = last == first ? first.addDays(1) : first;
        d_.clock().set(rt::DateTime(day_, 9));
        return day_;
    }
    rt::Date day() const { return day_; }

private:
    ui::Driver& d_;
    int later_;
    rt::Date day_ = bench::ShopToday();
};

// Three months on from the shop's day every note the generated shop has
// due is overdue: about all of its open notes, against 45 % on its own day.
constexpr int MostlyOverdue = 92;

// The first opening of the day in a fresh process: the file opened, the
// standard histories written, the readjustment run, the blocking refreshed.
void StartUpWithUpkeepOn(benchmark::State& state, const ShopSize& size, int later)
{
    bench::UseShop(size);
    ui::Driver& d = bench::Front();
    ClerkTypesTheDate(d);
    UpkeepDays days(d, later);
    for (auto _ : state) {
        state.PauseTiming();
        db::Database::closeAll();
        // A fresh process: it has asked nothing yet.
        core::ForgetWorkstationDate();
        SetLastUpkeep(days.next().addDays(-1));
        db::Database::closeAll();
        d.clearMessages();
        d.onModal<core::FrmProgresso>([&](core::FrmProgresso&) { d.advance(1); });
        state.ResumeTiming();
        core::OpenSystemDatabase();
    }
    state.counters["overdue_customers"] = static_cast<double>(OverdueCustomers(days.day()));
    state.counters["overdue_pct"] = OverdueShare(days.day());
}

void StartUpWithUpkeep(benchmark::State& state, const ShopSize& size)
{
    StartUpWithUpkeepOn(state, size, 0);
}

void StartUpWithUpkeepMostlyOverdue(benchmark::State& state, const ShopSize& size)
{
    StartUpWithUpkeepOn(state, size, MostlyOverdue);
}

// A fresh process opening the file on a day whose upkeep is done, nothing
// changed since the last blocking: the blocking reads its state and the
// pending customers and finds nothing to do.
void StartUpWithoutUpkeep(benchmark::State& state, const ShopSize& size)
{
    bench::UseShop(size);
    core::BlockOverdueCustomers();
    for (auto _ : state) {
        state.PauseTiming();
        db::Database::closeAll();
        state.ResumeTiming();
        core::OpenSystemDatabase();
    }
}

// A window opened later in the same process, nothing written since: the
// blocking finds the file unchanged and skips its work.
void WindowOpening(benchmark::State& state, const ShopSize& size)
{
    bench::UseShop(size);
    core::OpenSystemDatabase();
    for (auto _ : state)
        core::OpenSystemDatabase();
}

// Another workstation on the shop's file, on a connection of its own.
class OtherWorkstation {
public:
    OtherWorkstation()
    {
        if (sqlite3_open_v2(core::DatabasePath().c_str(), &handle_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("the other workstation cannot open the shop");
        sqlite3_busy_timeout(handle_, 3000);
        db::SqlFunctions::registerOn(handle_);
    }
    ~OtherWorkstation() { sqlite3_close(handle_); }
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;
    void run(const std::string& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error != nullptr ? error : "";
            sqlite3_free(error);
            throw std::runtime_error("the other workstation: " + message);
        }
    }

private:
    sqlite3* handle_ = nullptr;
};

// One customer's change, made by another workstation each round: the only
// overdue note of a customer settled, then opened again, so that the
// customer's automatic block goes and comes back in turn. The note is left
// open and the block as it was.
class OneCustomersNote {
public:
    OneCustomersNote()
    {
        // The whole shop's blocking of the day, before any round.
        core::BlockOverdueCustomers();
        note_ = core::AppDatabase
                    .scalar("SELECT MIN(Codigo) FROM Nota WHERE Baixado = 'N' AND Vencimento < ? AND Cliente IN "
                            "(SELECT Cliente FROM Nota WHERE Vencimento < ? AND Baixado = 'N' GROUP BY Cliente "
                            "HAVING COUNT(*) = 1 LIMIT 1)",
                            {bench::ShopToday(), bench::ShopToday()})
                    .toText();
        if (note_.empty())
            throw std::runtime_error("no customer with a single overdue note");
    }
    ~OneCustomersNote()
    {
        if (settled_)
            change();
        core::BlockOverdueCustomers();
    }
    OneCustomersNote(const OneCustomersNote&) = delete;
    OneCustomersNote& operator=(const OneCustomersNote&) = delete;
    void change()
    {
        settled_ = !settled_;
        other_.run("UPDATE Nota SET Baixado = '" + std::string(settled_ ? "S" : "N") + "' WHERE Codigo = '" + note_ +
                   "'");
    }

private:
    OtherWorkstation other_;
    std::string note_;
    bool settled_ = false;
};

// The blocking after another workstation changed one customer's note: it
// decides that customer alone. `steps` is SQLite's count of its work per
// round, the same at both sizes when it reads only that customer's rows.
// Times `work` after another workstation changed one customer's note, and
// counts its steps per round.
template <class Work>
void AfterOneCustomersChange(benchmark::State& state, const ShopSize& size, Work work, bool shop = true)
{
    if (shop)
        bench::UseShop(size);
    OneCustomersNote change;
    long long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        change.change();
        state.ResumeTiming();
        const bench::ProgramSteps counting;
        work();
        steps += counting.steps();
    }
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}

void Blocking(benchmark::State& state, const ShopSize& size)
{
    AfterOneCustomersChange(state, size, [] { core::BlockOverdueCustomers(); });
    state.counters["blocked"] = static_cast<double>(core::AppDatabase.scalar("SELECT COUNT(*) FROM Bloqueio").toInt());
}

// A window's opening (the database reopened, the parameters read, the
// blocking) after another workstation changed one customer's note.
void WindowOpeningAfterAChange(benchmark::State& state, const ShopSize& size)
{
    AfterOneCustomersChange(state, size, [] { core::OpenSystemDatabase(); });
}

// The blocking on a new day, the one run that reads the whole shop: each
// round a day later than the last, so the boundary moves every time and the
// notes due on the day before change sides. On a copy of the shop, whose
// boundary ends days ahead.
void BlockingNewDay(benchmark::State& state, const ShopSize& size)
{
    bench::UseShopCopy(size, "newday");
    ui::Driver& d = bench::Front();
    ClerkTypesTheDate(d);
    SetLastUpkeep(bench::ShopToday());
    core::BlockOverdueCustomers();
    int round = 0;
    long long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The day's first opening: its clerk types the date and its upkeep
        // is stored, so that what is measured is the blocking alone.
        const rt::Date day = bench::ShopToday().addDays(++round);
        d.clock().set(rt::DateTime(day, 9));
        SetLastUpkeep(day);
        core::WorkstationDateTrusted();
        state.ResumeTiming();
        const bench::ProgramSteps counting;
        core::BlockOverdueCustomers();
        steps += counting.steps();
    }
    // The copy is dropped: the days it moved on stay in it.
    d.clock().set(rt::DateTime(bench::ShopToday(), 9));
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}

// The blocking of a file whose blocks it cannot trust (one an earlier build
// or a tool wrote since): each round another workstation takes the
// boundary out of the blocking's state, so the run reads the whole shop.
void BlockingWholeShop(benchmark::State& state, const ShopSize& size)
{
    bench::UseShop(size);
    core::BlockOverdueCustomers();
    OtherWorkstation other;
    long long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        other.run("UPDATE BloqueioEstado SET Limite = NULL");
        state.ResumeTiming();
        const bench::ProgramSteps counting;
        core::BlockOverdueCustomers();
        steps += counting.steps();
    }
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}

// The blocking after another workstation changed one customer's note, on a
// file where a tool had written an overdue note's customer code without its
// leading zeros: the first opening gives the code its zeros back, so the
// rounds decide the changed customer alone. On a copy of the shop.
void BlockingAfterAShortCode(benchmark::State& state, const ShopSize& size)
{
    bench::UseShopCopy(size, "shortcode");
    {
        OtherWorkstation other;
        other.run("UPDATE Nota SET Cliente = CAST(CAST(Cliente AS INTEGER) AS TEXT) WHERE Codigo = (SELECT "
                  "MIN(Codigo) FROM Nota WHERE Baixado = 'N' AND Vencimento < '" + bench::ShopToday().toIso() + "')");
    }
    AfterOneCustomersChange(state, size, [] { core::BlockOverdueCustomers(); }, false);
}

// Two workstations whose dates are a month apart open windows in turn, each
// after a commit of the other: the later date moves the boundary once, and
// the earlier one then decides on it and writes nothing. On a copy of the
// shop.
void BlockingTwoDates(benchmark::State& state, const ShopSize& size)
{
    bench::UseShopCopy(size, "twodates");
    ui::Driver& d = bench::Front();
    core::BlockOverdueCustomers();
    // The later workstation's first opening, before the rounds.
    d.clock().set(rt::DateTime(bench::ShopToday().addDays(30), 9));
    core::BlockOverdueCustomers();
    OtherWorkstation other;
    int round = 0;
    long long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        d.clock().set(rt::DateTime(bench::ShopToday().addDays(++round % 2 == 0 ? 0 : 30), 9));
        other.run("UPDATE Parametros SET Titulo = Titulo");
        state.ResumeTiming();
        const bench::ProgramSteps counting;
        core::BlockOverdueCustomers();
        steps += counting.steps();
    }
    d.clock().set(rt::DateTime(bench::ShopToday(), 9));
    state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}

// The readjustment alone, under its progress window, each round on a new
// day as above.
void UpkeepOn(benchmark::State& state, const ShopSize& size, int later)
{
    bench::UseShop(size);
    ui::Driver& d = bench::Front();
    UpkeepDays days(d, later);
    for (auto _ : state) {
        state.PauseTiming();
        days.next();
        d.clearMessages();
        d.onModal<core::FrmProgresso>([&](core::FrmProgresso&) { d.advance(1); });
        state.ResumeTiming();
        auto& window = ui::Instance<core::FrmProgresso>::get();
        window.Acao = "ReajustarDebitos";
        window.show(ui::Modal);
    }
    state.counters["overdue_customers"] = static_cast<double>(OverdueCustomers(days.day()));
    state.counters["overdue_pct"] = OverdueShare(days.day());
}

void Upkeep(benchmark::State& state, const ShopSize& size)
{
    UpkeepOn(state, size, 0);
}

void UpkeepMostlyOverdue(benchmark::State& state, const ShopSize& size)
{
    UpkeepOn(state, size, MostlyOverdue);
}

// The next note number, as a sale's closing takes it for each instalment.
void NextNoteNumber(benchmark::State& state, const ShopSize& size)
{
    bench::UseShop(size);
    for (auto _ : state)
        benchmark::DoNotOptimize(core::NextCode(core::AppDatabase, "Nota", "Nota", "Codigo", 6));
}

} // namespace

int main(int argc, char** argv)
{
    return bench::RunPerSize(argc, argv,
                             {
                                 {"StartUpWithUpkeep", StartUpWithUpkeep},
                                 {"StartUpWithUpkeepMostlyOverdue", StartUpWithUpkeepMostlyOverdue},
                                 {"StartUpWithoutUpkeep", StartUpWithoutUpkeep},
                                 {"WindowOpening", WindowOpening},
                                 {"Upkeep", Upkeep},
                                 {"UpkeepMostlyOverdue", UpkeepMostlyOverdue},
                                 {"Blocking", Blocking},
                                 {"WindowOpeningAfterAChange", WindowOpeningAfterAChange},
                                 {"BlockingNewDay", BlockingNewDay},
                                 {"BlockingWholeShop", BlockingWholeShop},
                                 {"BlockingAfterAShortCode", BlockingAfterAShortCode},
                                 {"BlockingTwoDates", BlockingTwoDates},
                                 {"NextNoteNumber", NextNoteNumber},
                             });
}
