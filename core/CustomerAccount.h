#pragma once
// A customer's credit limit and financial-card balance, as the sale screen's
// credit step shows them.
#include <string>
#include "platform/runtime/Currency.h"

namespace core {

// Clientes.LimiteCredito of the customer; 0 when it is empty or the code is
// not registered. Database failures reach the caller as db::Error.
rt::Currency CustomerCreditLimit(const std::string& customerCode);

// The customer's card balance: entries whose history code is a credit ("C")
// add, all others (debits, and codes missing from Historico) subtract, over
// every date. Negative means the customer owes the shop; 0 with no entries.
rt::Currency CustomerBalance(const std::string& customerCode);

} // namespace core
