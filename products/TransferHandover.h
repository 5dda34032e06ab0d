#pragma once
// The hand-over variable of the transfer lookup: the number of the transfer
// chosen there (six digits, or more past 999 999), emptied by the caller
// before it opens the list.
#include <string>

namespace products {

extern std::string SelectedTransferCode;

}  // namespace products
