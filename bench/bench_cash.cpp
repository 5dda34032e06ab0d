// The day's cash sheet (what the cash closing window shows on opening and
// what the closing stores) over a generated shop at two sizes, the last
// closing yesterday, on a copy given its cash history (bench/shop/CashHistory.h).
#include <benchmark/benchmark.h>

#include <string>
#include "bench/shop/BenchShop.h"
#include "bench/shop/CashHistory.h"
#include "core/FirstStart.h"
#include "core/Globals.h"
#include "finance/CashSheet.h"
#include "platform/db/Database.h"

namespace {

using bench::ShopSize;

// The copy is made and filled once per size; building the sheet only reads.
void PrepareShop(const ShopSize& size)
{
    static std::string prepared;
    if (prepared == size.name())
        return;
    bench::UseShopCopy(size, "cash");
    // Opened again as the program opens a file, so that it has the indexes
    // this build declares.
    core::AppDatabase = core::OpenDatabaseFile(core::DatabaseDirectory);
    bench::AddCashHistory(core::AppDatabase, size);
    prepared = size.name();
}

void CashSheetOfTheDay(benchmark::State& state, const ShopSize& size)
{
    PrepareShop(size);
    finance::CashSheet sheet;
    for (auto _ : state)
        sheet = finance::CashClosing::Build(core::AppDatabase, bench::ShopToday());
    // The figures, to compare runs of different builds.
    state.counters["opening"] = sheet.openingBalance.toDouble();
    state.counters["closing"] = sheet.closingBalance.toDouble();
    state.counters["movements"] = core::AppDatabase
                                      .scalar("SELECT (SELECT count(*) FROM Venda) + (SELECT count(*) FROM NotaBaixa) "
                                              "+ (SELECT count(*) FROM LancCaixa)")
                                      .toDouble();
}

} // namespace

int main(int argc, char** argv)
{
    return bench::RunPerSize(argc, argv, {{"CashSheetOfTheDay", CashSheetOfTheDay}});
}
