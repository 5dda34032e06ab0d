#pragma once
// The 103-character lines of the batch settlement's two lists: each cheque on
// a line of fixed columns, grouped by due date under a banner, with a total
// per date and a grand total. The lines are made apart from the window so
// that the layout and its sums can be checked on their own; a line is read
// back into its cheque key by its columns.
#include <optional>
#include <string>
#include <vector>

#include "cheques/ChequeSelection.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"

namespace cheques {

inline constexpr std::size_t ListLineWidth = 103;

struct ListedCheque {
    ChequeKey key;
    std::string correntista;
    rt::Currency valor;
    rt::Date vencimento;
};

// One cheque's line: bank, branch, account and number, emitter, and the
// value as "##,##0.00" right-aligned in 13.
std::string ChequeLine(const ListedCheque& cheque);

// Every line of a list: per due date a banner, a blank line, the cheques, a
// blank line and the date's count and total, a rule of "-" before the next
// date and of "=" after the last; then the grand count and total and a rule
// of "=". Each date closes with its total whatever its sum.
std::vector<std::string> ChequeListLines(const std::vector<ListedCheque>& cheques);

// The key written on a cheque's line, or nothing for any other line.
std::optional<ChequeKey> KeyOfLine(const std::string& line);

}  // namespace cheques
