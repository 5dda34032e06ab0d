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

long long OverdueCustomers()
{
    return core::AppDatabase
        .scalar("SELECT COUNT(*) FROM (SELECT Cliente FROM Nota WHERE Vencimento < ? AND Baixado = 'N' "
                "GROUP BY Cliente)",
                {bench::ShopToday()})
        .toInt();
}

// The first opening of the day in a fresh process: the file opened, the
// standard histories written, the readjustment run, the blocking refreshed.
void StartUpWithUpkeep(benchmark::State& state, const ShopSize& size)
{
    bench::UseShop(size);
    ui::Driver& d = bench::Front();
    for (auto _ : state) {
        state.PauseTiming();
        db::Database::closeAll();
        SetLastUpkeep(bench::ShopToday().addDays(-1));
        db::Database::closeAll();
        d.clearMessages();
        d.onModal<core::FrmProgresso>([&](core::FrmProgresso&) { d.advance(1); });
        state.ResumeTiming();
        core::OpenSystemDatabase();
    }
    state.counters["overdue_customers"] = static_cast<double>(OverdueCustomers());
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

// The readjustment alone, under its progress window.
void Upkeep(benchmark::State& state, const ShopSize& size)
{
    bench::UseShop(size);
    ui::Driver& d = bench::Front();
    for (auto _ : state) {
        d.clearMessages();
        d.onModal<core::FrmProgresso>([&](core::FrmProgresso&) { d.advance(1); });
        auto& window = ui::Instance<core::FrmProgresso>::get();
        window.Acao = "ReajustarDebitos";
        window.show(ui::Modal);
    }
    state.counters["overdue_customers"] = static_cast<double>(OverdueCustomers());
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
