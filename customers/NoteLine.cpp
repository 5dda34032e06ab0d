/*
 * Builds the fixed-width line of a Nota row and cuts single fields back out of such a line.
 * FromRecord does its sums on the formatted amounts and keeps all that follows the code in rest_,
 * so textAt can set a code column of another width before it. The static readers have only the
 * text to go by and find their columns from the length of its code.
 */
#include "customers/NoteLine.h"

#include <algorithm>

#include "core/CodeText.h"
#include "core/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace customers {

namespace {

constexpr const char* AmountFormat = "##,##0.00";
constexpr std::size_t CodeWidth = NoteLine::CodeWidth;

rt::Currency AmountOfText(const std::string& text)
{
    // Text that does not parse counts as zero instead of failing.
    return rt::Currency::parse(text).value_or(rt::Currency());
}

// Column `column` of a line whose code took six columns, wherever the code
// of `line` has moved it.
std::size_t Shifted(const std::string& line, std::size_t column)
{
    // The maximum keeps a short code from pulling the columns left. With code "1000001" the due
    // date's column 9 becomes 9 + 7 - 6 = 10.
    return column + std::max(CodeWidth, rt::Len(NoteLine::CodeOf(line))) - CodeWidth;
}

}  // namespace

NoteLine NoteLine::FromRecord(const db::Recordset& note)
{
    NoteLine line;
    const std::string valueText = core::FormatFieldValue(note.field("Valor"), AmountFormat);
    const std::string interestText = core::FormatFieldValue(note.field("Juros"), AmountFormat);
    const std::string paidText = core::FormatFieldValue(note.field("ValorPago"), AmountFormat);
    line.open_ = AmountOfText(valueText) - AmountOfText(paidText);
    line.interest_ = AmountOfText(interestText);
    line.total_ = line.open_ + line.interest_;
    line.code_ = rt::PadCode(note.field("Codigo"), 6);

    const rt::Value due = note.field("Vencimento");
    const std::string dueText = due.isNull() ? std::string() : rt::Format(due, "dd/mm/yyyy");
    const rt::Value sale = note.field("CodigoVenda");
    // A note of a manual card entry has no sale: its column stays blank.
    const std::string saleText = sale.isNull() || rt::Trim(sale.toText()).empty() ? std::string() : rt::PadCode(sale, 6);

    // These gaps and widths fix the columns DueDateOf and OpenValueOf read (9 and 21); a change
    // here must be made there too.
    line.rest_ = "  " + rt::PadRight(dueText, 10) + "  " + rt::PadLeft(rt::Format(line.open_, AmountFormat), 13) + "  "
                 + rt::PadLeft(rt::Format(line.interest_, AmountFormat), 10) + "  "
                 + rt::PadLeft(rt::Format(line.total_, AmountFormat), 13) + "    " + core::CodeColumn(saleText, 6);
    line.text_ = line.textAt(CodeWidth);
    return line;
}

std::string NoteLine::textAt(std::size_t codeWidth) const
{
    return core::CodeColumn(code_, codeWidth) + rest_;
}

std::string NoteLine::CodeOf(const std::string& line)
{
    return core::LeadingCode(line);
}

std::string NoteLine::DueDateOf(const std::string& line)
{
    return rt::Mid(line, Shifted(line, 9), 10);
}

rt::Currency NoteLine::OpenValueOf(const std::string& line)
{
    return AmountOfText(rt::Trim(rt::Mid(line, Shifted(line, 21), 13)));
}

}  // namespace customers
