#pragma once
// The one row of Parametros as the parameters window sees it.
//
// The window's deletion empties the fields it edits and keeps the row, so
// that what no window edits, the grace days, the last upkeep and the cash
// closing's date and balance, outlives it. A row with all of those fields
// empty holds no parameters: the window offers to save new ones, and the
// opening of the database takes it as no row (the title "KESMOR SOFTWARES",
// no upkeep).
#include <vector>

namespace db {
class Recordset;
}

namespace core {

// The fields of the row that the parameters window edits (DataAtualizacao,
// shown but never edited, is not one).
const std::vector<const char*>& EditedParameterFields();

// Whether the current row of a recordset on Parametros holds parameters.
bool HoldsParameters(const db::Recordset& row);

} // namespace core
