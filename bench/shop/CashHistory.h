#pragma once
// The cash history a shop of its size keeps besides its sales, added to a
// copy of the generated shop: a settlement for every settled note, dated on
// its due day, and one cash-book entry for every ten sales, spread over the
// two years, codes growing with the days as the program issues them. Then
// yesterday's closing is stored, and after it come a few movements: entries
// and a settlement dated yesterday, made after it, and today's own.
#include "bench/shop/GeneratedShop.h"

namespace db {
class Database;
}

namespace bench {

void AddCashHistory(const db::Database& database, const ShopSize& size);

} // namespace bench
