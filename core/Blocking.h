#pragma once
// The automatic blocking of customers with overdue notes, refreshed at every
// opening of the database.

namespace core {

// Gives every customer with an open note whose due date plus BlockGraceDays
// lies before today one block row in Bloqueio (Observacao "Notas vencidas",
// Data today), unless the customer already has a block row of any kind, and
// removes the automatic rows of customers who have no such note any more.
// Manual blocks (any other Observacao, letter case included) are never
// touched. One transaction: a database failure rolls it all back and shows
// the error; the result is then false.
bool BlockOverdueCustomers();

} // namespace core
