/*
 * Sizes number columns by handing the caller's own recordset to core::CodeFieldWidth.
 */
#include "sales/DocumentNumbers.h"

#include "core/CodeText.h"

namespace sales {

std::size_t NumberColumnWidth(db::Recordset& rows, const std::string& field)
{
    return core::CodeFieldWidth(rows, field, NumberWidth);
}

} // namespace sales
