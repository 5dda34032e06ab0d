/*
 * Builds list lines whose codes may outgrow their padded width, and reads them back:
 * CodeFieldWidth measures the rows first, CodeColumn then pads each code to that width, and
 * LeadingCode recovers the code from a line.
 */
#include "core/CodeText.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"

namespace core {

std::string CodeColumn(std::string_view code, std::size_t width)
{
    const std::size_t length = rt::Len(code);
    return length >= width ? std::string(code) : std::string(code) + std::string(width - length, ' ');
}

std::size_t CodeFieldWidth(db::Recordset& rows, const std::string& field, std::size_t width)
{
    const int digits = static_cast<int>(width);
    for (; !rows.eof(); rows.moveNext()) {
        const rt::Value code = rows.field(field);
        if (!code.isNull() && !rt::Trim(code.toText()).empty())
            width = std::max(width, rt::Len(rt::PadCode(code, digits)));
    }
    // An empty record set has no first row to return to.
    if (rows.recordCount() > 0)
        rows.moveFirst();
    return width;
}

std::string LeadingCode(std::string_view line)
{
    return std::string(line.substr(0, line.find(' ')));
}

std::string CodeNumberOrder(std::string_view field)
{
    // "Codigo" becomes "CAST(Codigo AS INTEGER) COLLATE BINARY, Codigo".
    const std::string code(field);
    return "CAST(" + code + " AS INTEGER) COLLATE BINARY, " + code;
}

} // namespace core
