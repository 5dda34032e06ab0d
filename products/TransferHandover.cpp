/*
 * Defines the one string every includer of the header shares.
 */
#include "products/TransferHandover.h"

namespace products {

// Lives for the whole run, so an old choice stays until overwritten.
std::string SelectedTransferCode;

}  // namespace products
