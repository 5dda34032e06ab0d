/*
 * Reads a holder's card entries and lays them out as text lines for a view or as printed pages.
 * ReadCardEntries sets the order and the debit flag; ListCard and PrintCard then each walk the
 * vector once, subtracting debits from a running balance and adding credits. Both rely on
 * ascending dates: what stands before the period's first entry becomes the balance brought
 * forward. CardLinesPerPage counts PrintCard's layout, so the two must change together.
 */
#include "core/CardWalk.h"

#include <algorithm>
#include <ranges>
#include "core/CodeText.h"
#include "core/Globals.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace core {

namespace {

// The count starts at 8 and climbs by 2 a block, so it reaches 60, then 62, and the page breaks
// after 27 blocks.
constexpr int PageBreakAbove = 61;
constexpr int LinesAfterHeader = 8;
constexpr int LinesPerEntry = 2;
constexpr int TotalsLines = 4;   // rule, totals, rule, closing line

// Compares whole days, both ends included. An entry without a date, or a null bound, counts as
// outside; a bound that is not null must convert to a date, since the result is used unchecked.
bool InPeriod(const CardEntry& e, const rt::Value& start, const rt::Value& end)
{
    const auto when = e.date.toDate();
    return when && !start.isNull() && !end.isNull() && when->date() >= start.toDate()->date()
           && when->date() <= end.toDate()->date();
}

}  // namespace

std::string CardAmount(rt::Currency value, CardAmounts amounts)
{
    const std::string text = rt::Format(value, "##,###,##0.00");
    // 1234567.89 formats to 12 characters: kept whole it skips the padding, otherwise PadLeft
    // brings it to 10.
    if (amounts.whole && rt::Len(text) > 10)
        return text;
    return rt::PadLeft(text, 10);
}

std::vector<CardEntry> ReadCardEntries(const std::string& table, const std::string& holderField,
                                       const std::string& holder, const std::string& tieOrder)
{
    std::vector<CardEntry> entries;
    // The left join keeps entries whose history has no Historico row; their null Registrada tells
    // them from a registered history with an empty Tipo.
    db::Recordset rows = AppDatabase.openQuery(
        "SELECT l.Codigo, l.Codigo2, l.Processamento, l.DescHistorico, l.Valor, l.Observacoes, h.Tipo AS Tipo, "
        "h.Codigo AS Registrada FROM " + table + " l LEFT JOIN Historico h ON h.Codigo = l.Historico WHERE l."
            + holderField + " = ? ORDER BY l.Processamento, " + tieOrder,
        {holder});
    for (; !rows.eof(); rows.moveNext()) {
        CardEntry e;
        e.date = rows.field("Processamento");
        e.code = rt::Trim(rows.field("Codigo").toText()).empty() ? rows.field("Codigo2").toText()
                                                                 : rows.field("Codigo").toText();
        e.description = rows.field("DescHistorico").toText();
        e.value = rows.field("Valor").toCurrency();
        e.debit = rows.field("Registrada").isNull() || rows.field("Tipo").toText() == "D";
        e.remarks = rows.field("Observacoes").toText();
        entries.push_back(std::move(e));
    }
    rows.close();
    return entries;
}

// Entries outside the period get no line of their own, so their codes must not widen the column.
std::size_t CardCodeWidth(const std::vector<CardEntry>& entries, const rt::Value& start, const rt::Value& end)
{
    return CodeColumnWidth(entries | std::views::filter([&](const CardEntry& e) { return InPeriod(e, start, end); }),
                           CardCodeDigits, &CardEntry::code);
}

CardListing ListCard(const std::vector<CardEntry>& entries, const rt::Value& start, const rt::Value& end,
                     CardAmounts amounts)
{
    CardListing out;
    // Every column after the code, and the balance of the totals line, stand
    // as many columns to the right as the longest code listed is past six.
    const std::size_t codeWidth = CardCodeWidth(entries, start, end);
    const std::size_t past = codeWidth - CardCodeDigits;
    // Both vectors grow together, so an index into lines finds its code in codes.
    auto add = [&out](std::string line, std::string code = {}) {
        out.lines.push_back(std::move(line));
        out.codes.push_back(std::move(code));
    };
    rt::Currency balance;
    bool inPeriodSeen = false, earlierSeen = false;
    std::string lastBalance;
    for (const CardEntry& e : entries) {
        if (!InPeriod(e, start, end)) {
            // Entries after the period pass here too, but leave lastBalance alone. A credit of 100
            // before, a debit of 30 inside and a credit of 50 after list balances of 100 and 70
            // and a total of 70, though balance ends at 120.
            balance += e.debit ? -e.value : e.value;
            if (!inPeriodSeen)
                earlierSeen = true;
            continue;
        }
        if (!inPeriodSeen && earlierSeen) {
            lastBalance = CardAmount(balance, amounts);
            add(std::string(10, ' ') + " | " + std::string(codeWidth, ' ') + " - "
                + rt::PadRight("SALDO ACUMULADO", 31) + "| " + std::string(11, ' ') + " | " + std::string(11, ' ')
                + " | " + lastBalance);
            add(" ");
        }
        inPeriodSeen = true;
        balance += e.debit ? -e.value : e.value;
        (e.debit ? out.debits : out.credits) += e.value;
        lastBalance = CardAmount(balance, amounts);
        std::string line = rt::PadRight(rt::Format(e.date, "dd/mm/yyyy"), 10) + " | " + CodeColumn(e.code, codeWidth)
                           + " - " + rt::PadRight(e.description, 31) + "| ";
        // Either branch adds 28 columns to the 55 before it, and the balance's 10 make 93.
        if (e.debit)
            line += CardAmount(e.value, amounts) + "- | " + std::string(11, ' ') + " | ";
        else
            line += std::string(11, ' ') + " | " + CardAmount(e.value, amounts) + "+ | ";
        add(line + lastBalance, e.code);
        if (!e.remarks.empty())
            add(e.remarks);
        add(" ");
    }
    add(std::string(93, '-'));
    // An empty lastBalance means no entry fell in the period; the balance is then left blank, even
    // if outside entries moved it.
    add("Total Débito...: " + CardAmount(out.debits, amounts) + std::string(6, ' ') + "Total Crédito..: "
        + CardAmount(out.credits, amounts) + std::string(6 + past, ' ') + "Saldo Total....: "
        + (lastBalance.empty() ? std::string(10, ' ') : lastBalance));
    add(std::string(93, '-'));
    return out;
}

int CardLinesPerPage()
{
    // The counter climbs from the header's count by whole entries (the
    // brought-forward block counts as one).
    const int shortOfBreak = (PageBreakAbove - LinesAfterHeader) / LinesPerEntry * LinesPerEntry;
    // The integer division makes shortOfBreak 52. One more block and the rule give 55, the totals
    // after 52 give 56, so the result is 56.
    return std::max(shortOfBreak + LinesPerEntry + 1, shortOfBreak + TotalsLines);
}

std::string CardRule(const print::Printer& printer, int columns)
{
    const double dash = printer.textWidth("-");
    // The cast truncates, so the small addition keeps a quotient such as 120.9999999999 from
    // losing a dash.
    const int room = dash > 0 ? static_cast<int>(printer.scaleWidth() / dash + 1e-9) : columns;
    return std::string(static_cast<std::size_t>(std::max(1, std::min(columns, room))), '-');
}

void PrintCard(print::Printer& p, const std::vector<CardEntry>& entries, const rt::Value& start,
               const rt::Value& end, const CardPrintSpec& spec)
{
    rt::Currency balance, debits, credits;
    bool inPeriodSeen = false, earlierSeen = false;
    spec.header();
    int lines = LinesAfterHeader;
    for (const CardEntry& e : entries) {
        if (!InPeriod(e, start, end)) {
            balance += e.debit ? -e.value : e.value;
            earlierSeen = true;
        } else {
            if (!inPeriodSeen && earlierSeen) {
                p.tab(15);
                p.printInline(rt::PadRight("SALDO ACUMULADO", static_cast<std::size_t>(spec.historyWidth)));
                p.tab(86);
                p.print(CardAmount(balance, spec.amounts));
                p.print(" ");
                lines += LinesPerEntry;
            }
            inPeriodSeen = true;
            balance += e.debit ? -e.value : e.value;
            (e.debit ? debits : credits) += e.value;
            p.tab(2);
            p.printInline(rt::Format(e.date, "dd/mm/yyyy"));
            p.tab(15);
            p.printInline(rt::PadRight(spec.history(e), static_cast<std::size_t>(spec.historyWidth)));
            p.tab(e.debit ? 55 : 71);
            p.printInline(CardAmount(e.value, spec.amounts) + (e.debit ? "-" : "+"));
            p.tab(86);
            p.print(CardAmount(balance, spec.amounts));
            p.tab(2);
            // Printed even when empty, so that the block takes the two lines it is counted for.
            p.print(e.remarks);
            lines += LinesPerEntry;
        }
        // Tested after a complete block, so none is split; if the last entry brings the break, the
        // totals stand under a new header.
        if (lines > PageBreakAbove) {
            p.print(CardRule(p, 170));
            p.newPage();
            spec.header();
            lines = LinesAfterHeader;
        }
    }
    p.print(CardRule(p, 121));
    p.printInline("Total Débito...: " + CardAmount(debits, spec.amounts));
    p.tab(36);
    p.printInline("Total Crédito..: " + CardAmount(credits, spec.amounts));
    p.tab(70);
    // Unlike ListCard's total, this includes entries after the period: the same 100, 30 and 50 end
    // at 120.
    p.print("Saldo Total....: " + CardAmount(balance, spec.amounts));
    p.print(CardRule(p, 121));
    p.print(spec.closingLine);
}

}  // namespace core
