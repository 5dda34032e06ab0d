// The race table's rows for the registers, the users, the first start and the login.
#include "support/RaceTable.h"

namespace testsupport {

std::vector<RaceRow> RegisterRaceRows()
{
    return {
    };
}

}  // namespace testsupport
