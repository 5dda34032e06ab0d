/*
 * Lays cheques out as fixed-width text lines grouped by due date, and reads a cheque's key back
 * out of such a line. ChequeLine and KeyOfLine share the column positions, so a width changed in
 * one must be changed in the other. The list must come ordered by due date, because a group ends
 * wherever the date differs from the line before.
 */
#include "cheques/ChequeListLines.h"

#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace cheques {

namespace {

// Padded with blanks to `width` characters, or cut to its first ones.
std::string Left(const std::string& text, std::size_t width)
{
    return rt::PadRight(rt::Left(text, width), width);
}

// Sets the text to the right, but a text too long still keeps its first characters: 123456789 in a
// width of 8 gives 12345678.
std::string Right(const std::string& text, std::size_t width)
{
    return rt::PadLeft(rt::Left(text, width), width);
}

// An amount is never cut: one wider than its column widens the line.
std::string Amount(const rt::Value& value, const char* format, std::size_t width)
{
    const std::string text = rt::Format(value, format);
    // In a width of 13, a text of 12 characters gets one blank before it and one of 14 stays
    // whole.
    return rt::Len(text) >= width ? text : rt::PadLeft(text, width);
}

std::string DateTotal(long count, rt::Currency total)
{
    return "TOTAL DE CHEQUES >> " + Right(rt::Format(rt::Value(count), "###,###0"), 10) + std::string(42, ' ')
           + "TOTAL DA DATA >>> " + Amount(rt::Value(total), "###,##0.00", 13);
}

// Its label is as long as the one in DateTotal, 18 characters, so both totals stand in the amount
// column of the cheque lines.
std::string GrandTotal(long count, rt::Currency total)
{
    return "TOTAL DE CHEQUES >> " + Right(rt::Format(rt::Value(count), "##,###0"), 10) + std::string(42, ' ')
           + "TOTAL GERAL >>>>> " + Amount(rt::Value(total), "###,###,##0.00", 13);
}

std::string Banner(rt::Date due)
{
    return std::string(31, '*') + " Cheques com Vencimento no dia " + due.toBr() + " " + std::string(30, '*');
}

}  // namespace

// The bank starts at position 0, the branch at 4, the account at 15 and the number at 31. The
// amount comes last, so one that widens the line moves no other column.
std::string ChequeLine(const ListedCheque& c)
{
    return Left(c.key.codigo, 3) + " " + Right(c.key.agencia, 10) + " " + Right(c.key.conta, 15) + " "
           + Right(c.key.cheque, 8) + " " + Left(c.correntista, 49) + " "
           + Amount(rt::Value(c.valor), "##,##0.00", 13);
}

std::vector<std::string> ChequeListLines(const std::vector<ListedCheque>& cheques)
{
    std::vector<std::string> lines;
    long dateCount = 0, count = 0;
    rt::Currency dateTotal, total;
    for (std::size_t i = 0; i < cheques.size(); ++i) {
        const ListedCheque& c = cheques[i];
        // Due dates 10, 10 and 12 give a banner, two cheques and a total of 2, then a banner, one
        // cheque and a total of 1.
        if (i == 0 || c.vencimento != cheques[i - 1].vencimento) {
            if (i > 0) {
                lines.emplace_back();
                lines.push_back(DateTotal(dateCount, dateTotal));
                lines.push_back(std::string(ListLineWidth, '-'));
                dateCount = 0;
                dateTotal = rt::Currency();
            }
            lines.push_back(Banner(c.vencimento));
            lines.emplace_back();
        }
        lines.push_back(ChequeLine(c));
        ++dateCount;
        ++count;
        dateTotal += c.valor;
        total += c.valor;
    }
    // The last group has no following date to close it, so it is closed here. An empty list gives
    // only the grand total of zero and its rule.
    if (!cheques.empty()) {
        lines.emplace_back();
        lines.push_back(DateTotal(dateCount, dateTotal));
        lines.push_back(std::string(ListLineWidth, '='));
    }
    lines.push_back(GrandTotal(count, total));
    lines.push_back(std::string(ListLineWidth, '='));
    return lines;
}

std::optional<ChequeKey> KeyOfLine(const std::string& line)
{
    // The number column ends at 31 + 8 = 39. Banners, rules and totals have no blank at position
    // 3, so they are turned away here, as are empty lines.
    if (line.size() < 39 || line[3] != ' ' || line[14] != ' ' || line[30] != ' ')
        return std::nullopt;
    ChequeKey key{rt::Trim(line.substr(0, 3)), rt::Trim(line.substr(3, 11)), rt::Trim(line.substr(15, 15)),
                  rt::Trim(line.substr(31, 8))};
    if (key.codigo.size() != 3 || key.cheque.empty())
        return std::nullopt;
    for (char ch : key.codigo)
        if (ch < '0' || ch > '9')
            return std::nullopt;
    return key;
}

}  // namespace cheques
