#pragma once
// The hand-over variable of the transfer lookup: the number (six digits) of
// the transfer chosen there, emptied by the caller before it opens the list.
#include <string>

namespace products {

extern std::string SelectedTransferCode;

}  // namespace products
