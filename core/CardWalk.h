#pragma once
// The walk of a financial card (a customer's, an employee's) over a period,
// shared by the card views and their printouts: entries outside the period
// only move the balance, the balance brought forward ("SALDO ACUMULADO")
// heads the period when earlier entries exist, every entry of the period
// shows with its running balance, and the period's debits and credits are
// totalled. Each card keeps its own header, history column and sign rule;
// the walk takes the entries already signed.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"

namespace print {
class Printer;
}

namespace core {

struct CardEntry {
    rt::Value date;            // Processamento
    std::string code;          // Codigo, or Codigo2 when Codigo is empty
    std::string description;   // DescHistorico
    rt::Currency value;
    bool debit = true;
    std::string remarks;
};

// The entries of `holderField` = `holder` in `table` (LancCliente,
// LancFuncionario), in date order and then in `tieOrder` ("l.rowid",
// "l.Codigo"). An entry is a debit when its history is not registered in
// Historico or is of type exactly "D". Names come from code, never from typing.
std::vector<CardEntry> ReadCardEntries(const std::string& table, const std::string& holderField,
                                       const std::string& holder, const std::string& tieOrder);

// The card as the view lists it: 93-character lines, with the entry code
// kept beside each entry line ("" beside every other line). The code column
// is as wide as the longest code listed (CardCodeWidth): past six digits the
// lines and the totals line's balance move along by as many columns, so the
// amounts stay in line; an amount kept whole widens its own line.
struct CardListing {
    std::vector<std::string> lines;
    std::vector<std::string> codes;
    rt::Currency debits, credits;
};

struct CardAmounts {
    // False: an amount wider than its 10 columns keeps its first 10; true:
    // it is shown whole and the line grows.
    bool whole = false;
};

// The entry codes' column: six, or the length of the longest code of an
// entry in the period.
inline constexpr std::size_t CardCodeDigits = 6;
std::size_t CardCodeWidth(const std::vector<CardEntry>& entries, const rt::Value& start, const rt::Value& end);

CardListing ListCard(const std::vector<CardEntry>& entries, const rt::Value& start, const rt::Value& end,
                     CardAmounts amounts = {});

struct CardPrintSpec {
    // Prints the page header; the line counter is set to 8 after it.
    std::function<void()> header;
    // The history column of an entry block, and its width.
    std::function<std::string(const CardEntry&)> history;
    int historyWidth = 30;
    std::string closingLine;
    CardAmounts amounts;
};

// Prints the card: the header, two lines per block (a page ends once above
// 61 counted lines, with a line of 170 "-"), the totals with the balance of
// every entry, the closing line. Does not end the print job.
void PrintCard(print::Printer& printer, const std::vector<CardEntry>& entries, const rt::Value& start,
               const rt::Value& end, const CardPrintSpec& spec);

// The most lines a page of the printed card holds below its header: the
// entries up to the page break with the rule that ends the page, or the
// entries short of it with the totals block.
int CardLinesPerPage();

// A rule of `columns` "-" in the printer's current font, or as many as the
// paper holds across when it holds fewer.
std::string CardRule(const print::Printer& printer, int columns);

// "##,###,##0.00" right-aligned in 10 columns, cut or whole as `amounts` says.
std::string CardAmount(rt::Currency value, CardAmounts amounts);

}  // namespace core
