#pragma once
// The automatic blocking of customers with overdue notes, refreshed at every
// opening of the database.
//
// The work of a run follows what changed, not the size of the shop. Triggers
// in the file (so every writer runs them: this build, an earlier one, a
// sqlite3 shell with our extension) put the code of every customer whose
// notes or block rows change into BloqueioPendente; BloqueioEstado says for
// which boundary (today less the grace days) and which schema of the file
// the blocks of every customer not pending are right. A run then decides only
// the pending customers, each through the indexes. When the boundary moved
// (a new day, other grace days) it adds the customers of the open notes due
// between the old boundary and the new, read through the overdue notes'
// index; the boundary only moves on to a later day, so a workstation whose
// date is behind another's decides on the later one and writes no boundary
// of its own. The whole shop is read again only when the file's schema
// changed since (a file an earlier build or a tool may have written without
// the triggers: the run puts them back), and while a code not in the
// six-digit form is about, whose notes and blocks cannot be reached by the
// code alone: the run gives a code of fewer digits its leading zeros back,
// once.

namespace db {
class Schema;
}

namespace core {

// Gives every customer with an open note whose due date plus BlockGraceDays
// lies before today one block row in Bloqueio (Observacao "Notas vencidas",
// Data today), unless the customer already has a block row of any kind, and
// removes the automatic rows of customers who have no such note any more.
// Manual blocks (any other Observacao, letter case included) are never
// touched. Reads first, without the write lock, and writes (one transaction)
// only when a block row must change, the boundary moved, or the pending list
// has grown long; the write decides again on what it reads under the lock. A
// database failure rolls it all back and shows the error; the result is
// then false.
bool BlockOverdueCustomers();

// The blocking's own tables and the triggers that fill its pending list.
void DeclareBlockingTables(db::Schema& schema);

} // namespace core
