#include "sales/DocumentNumbers.h"

#include <algorithm>

#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace sales {

std::size_t NumberColumnWidth(db::Recordset& rows, const std::string& field)
{
    std::size_t width = NumberWidth;
    for (; !rows.eof(); rows.moveNext()) {
        const rt::Value code = rows.field(field);
        if (!code.isNull())
            width = std::max(width, rt::Len(rt::PadCode(code, static_cast<int>(NumberWidth))));
    }
    if (rows.recordCount() > 0)
        rows.moveFirst();
    return width;
}

} // namespace sales
