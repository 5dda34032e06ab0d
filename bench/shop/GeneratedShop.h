#pragma once
// A shop of a chosen size for the benchmarks, made through the program's own
// database creation (every table and index as the program declares them,
// the demo shop's seeded rows) and then filled with generated customers,
// products, sales with their items and card entries, and receivable notes
// spread over open, overdue and settled. The same size always gives the same
// rows (fixed seed), so figures taken on two days compare.
#include <filesystem>
#include <string>
#include "platform/runtime/Date.h"

namespace bench {

struct ShopSize {
    int customers;
    int products;
    int notes;
    int sales;
    std::string name() const;   // "100000c" and so on, for the folder and the report
};

// The sizes the figures in docs/PERFORMANCE.md are taken at.
inline constexpr ShopSize LargeShop{100000, 200000, 1000000, 500000};
inline constexpr ShopSize SmallShop{10000, 20000, 100000, 50000};

// The day the generated shop lives on: due dates and sale dates are spread
// around it, and the benchmarks set the program clock to it.
rt::Date ShopToday();

// The folder holding the shop of `size`, made on first use. It is kept under
// $DOLVEX_BENCH_SHOPS (or the system's temporary folder) and reused by later
// runs; a half-made one (a run stopped while filling) is made again.
std::filesystem::path GeneratedShop(const ShopSize& size);

// Fills an empty, just created database folder with a shop of `size`.
void FillShop(const std::filesystem::path& folder, const ShopSize& size);

} // namespace bench
