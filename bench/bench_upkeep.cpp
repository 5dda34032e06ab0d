// The work every opening and every day's first opening do, over a generated
// shop at two sizes, so that how each cost grows with the shop shows: the
// start-up to the login window with and without the daily upkeep, a later
// window's opening, the upkeep (readjustment of overdue debts) alone, the
// automatic blocking when it has work to do, and the numbering of a note.
#include <benchmark/benchmark.h>

#include "bench/shop/BenchShop.h"
#include "core/Blocking.h"
#include "core/CodeSeries.h"
#include "core/FrmProgresso.h"
#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "platform/db/Database.h"
#include "platform/ui/Instance.h"

namespace {

using bench::ShopSize;

void SetLastUpkeep(rt::Date day)
{
    const db::Database database = db::Database::open(core::DatabasePath());
    database.execute("UPDATE Parametros SET DataAtualizacao = ?", {day});
}

long long OverdueCustomers(rt::Date day = bench::ShopToday())
{
    return core::AppDatabase
        .scalar("SELECT COUNT(*) FROM (SELECT Cliente FROM Nota WHERE Vencimento < ? AND Baixado = 'N' "
                "GROUP BY Cliente)",
                {day})
        .toInt();
}

// The upkeep is due once a day, and each new day changes the interest of
// every overdue note. Run twice on one day it would find the interest
// already as it should be, and SQLite leaves a row it would rewrite with the
// same bytes untouched: far less work than any real morning. So each round
// stands on a day other than the last round's: the day after the shop's day
// and the day after that, in turn, so the overdue notes stay the same few.
class UpkeepDays {
public:
    explicit UpkeepDays(ui::Driver& d) : d_(d) {}
    ~UpkeepDays() { d_.clock().set(rt::DateTime(bench::ShopToday(), 9)); }
    UpkeepDays(const UpkeepDays&) = delete;
    UpkeepDays& operator=(const UpkeepDays&) = delete;
    // Moves the clock to the next round's day; returns it.
    rt::Date next()
    {
        day_ = bench::ShopToday().addDays(1 + (round_++ % 2));
        d_.clock().set(rt::DateTime(day_, 9));
        return day_;
    }
    rt::Date day() const { return day_; }

private:
    ui::Driver& d_;
    long long round_ = 0;
    rt::Date day_ = bench::ShopToday();
};

// The first opening of the day in a fresh process: the file opened, the
// standard histories written, the readjustment run, the blocking refreshed.
void StartUpWithUpkeep(benchmark::State& state, const ShopSize& size)
{
    bench::UseShop(size);
    ui::Driver& d = bench::Front();
    UpkeepDays days(d);
    for (auto _ : state) {
        state.PauseTiming();
        db::Database::closeAll();
        SetLastUpkeep(days.next().addDays(-1));
        db::Database::closeAll();
        d.clearMessages();
        d.onModal<core::FrmProgresso>([&](core::FrmProgresso&) { d.advance(1); });
        state.ResumeTiming();
        core::OpenSystemDatabase();
    }
    state.counters["overdue_customers"] = static_cast<double>(OverdueCustomers(days.day()));
}

// A fresh process opening the file on a day whose upkeep is done: the
// blocking runs in full, as nothing of this process has seen the file yet.
void StartUpWithoutUpkeep(benchmark::State& state, const ShopSize& size)
{
    bench::UseShop(size);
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

// The readjustment alone, under its progress window, each round on a new
// day as above.
void Upkeep(benchmark::State& state, const ShopSize& size)
{
    bench::UseShop(size);
    ui::Driver& d = bench::Front();
    UpkeepDays days(d);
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
}

// The blocking after a write of this process, so it cannot skip.
void Blocking(benchmark::State& state, const ShopSize& size)
{
    bench::UseShop(size);
    for (auto _ : state) {
        state.PauseTiming();
        core::AppDatabase.execute("UPDATE Parametros SET Titulo = Titulo");
        state.ResumeTiming();
        core::BlockOverdueCustomers();
    }
    state.counters["blocked"] = static_cast<double>(core::AppDatabase.scalar("SELECT COUNT(*) FROM Bloqueio").toInt());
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
                                 {"StartUpWithoutUpkeep", StartUpWithoutUpkeep},
                                 {"WindowOpening", WindowOpening},
                                 {"Upkeep", Upkeep},
                                 {"Blocking", Blocking},
                                 {"NextNoteNumber", NextNoteNumber},
                             });
}
