// The race table's rows for payables, bank entries, cash book, cheques, the chart of accounts and the employee card.
#include "support/RaceTable.h"

namespace testsupport {

std::vector<RaceRow> MoneyRaceRows()
{
    return {
    };
}

}  // namespace testsupport
