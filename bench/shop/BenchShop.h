#pragma once
// What the benchmarks over a generated shop share: the sizes to run at, the
// headless front end standing on the shop's day, and the shop opened as the
// program opens it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>
#include "bench/shop/GeneratedShop.h"
#include "platform/ui/Driver.h"

namespace bench {

// The sizes of this run: both, or only the small one when
// DOLVEX_BENCH_SIZES=small (a quick look), or only the large one (=large).
std::vector<ShopSize> BenchSizes();

// The headless front end, made once per process, its clock on ShopToday().
ui::Driver& Front();

// Points the program at the shop of `size` (made on first use) and opens it
// as a window load does, with the upkeep of the day already done.
void UseShop(const ShopSize& size);

// The same on a copy of the shop in a scratch folder, for benchmarks that
// add rows (the generated shop stays as it was made). `purpose` names the
// copy's folder, so that benchmark programs running side by side keep apart.
// The copy is flushed to the disk before it is opened.
void UseShopCopy(const ShopSize& size, const std::string& purpose = "copy");

// Lets go of the shop and of the front end before the program ends, in the
// order a test's teardown does.
void CloseShop();

// Registers `fn` once per size of this run, named "<name>/<size>".
void RegisterPerSize(const char* name, void (*fn)(benchmark::State&, const ShopSize&));

// The whole of a benchmark program's main: registers each benchmark per
// size, runs those the command line selects, and closes the shop.
struct PerSize {
    const char* name;
    void (*fn)(benchmark::State&, const ShopSize&);
};
int RunPerSize(int argc, char** argv, std::initializer_list<PerSize> benchmarks);

} // namespace bench
