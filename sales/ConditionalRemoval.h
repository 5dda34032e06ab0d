#pragma once
// Removing a stored conditional sale: its header and items go, and when it
// had been completed its goods come back to stock, all in one transaction
// (nested in the caller's when one is open, as the sale's closing does).
#include <string>

namespace sales {

// False, with nothing written, when no conditional sale has this number.
// Database failures are thrown.
bool RemoveConditionalSale(const std::string& number);

} // namespace sales
