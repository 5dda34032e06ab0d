// The race table's rows for sales, quotes, conditionals, products, prices and stock.
#include "support/RaceTable.h"

namespace testsupport {

std::vector<RaceRow> SalesAndStockRaceRows()
{
    return {
    };
}

}  // namespace testsupport
