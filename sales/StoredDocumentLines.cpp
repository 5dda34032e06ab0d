/*
 * Turns stored values into fixed-width list lines, with dates and numbers formatted, text padded
 * on the right, amounts on the left, and null values left as blank columns.
 */
#include "sales/StoredDocumentLines.h"

#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace sales {

namespace {

// Null is caught before formatting, so a missing amount shows as blanks and not as 0,00.
std::string Shown(const rt::Value& value, const char* pattern)
{
    return value.isNull() ? std::string() : rt::Format(value, pattern);
}

std::string Text(const rt::Value& value)
{
    return value.isNull() ? std::string() : value.toText();
}

} // namespace

std::string StoredDocumentLine(const rt::Value& code, const rt::Value& date, const rt::Value& customer,
                               const rt::Value& name, const rt::Value& value, std::size_t codeWidth)
{
    // The line is codeWidth + 83 characters long; a codeWidth of at least 6 keeps the padded code
    // whole.
    return rt::PadRight(code.isNull() ? "" : rt::PadCode(code, 6), codeWidth) + " - "
           + rt::PadRight(Shown(date, "dd/mm/yyyy"), 10) + " - "
           + rt::PadRight(customer.isNull() ? "" : rt::PadCode(customer, 6), 6) + " - " + rt::PadRight(Text(name), 40)
           + " - " + rt::PadLeft(Shown(value, "##,##0.00"), 15);
}

std::string StoredItemLine(const rt::Value& item, const rt::Value& name, const rt::Value& quantity,
                           const rt::Value& unitPrice)
{
    // The widths add up to 82 characters with the separators; a name beyond 40 is cut so the
    // figures stay aligned.
    return rt::PadRight(Text(item), 8) + " - " + rt::PadRight(Text(name), 40) + " - "
           + rt::PadLeft(Shown(quantity, "##,##0.00"), 10) + " - " + rt::PadLeft(Shown(unitPrice, "##,##0.00"), 15);
}

} // namespace sales
