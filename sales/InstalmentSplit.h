#pragma once
// The arithmetic of a sale's instalment rows: sums of the typed values, the
// split of what is left of the sale total over the rows still to fill, and the
// due dates that follow from the payment form's day counts. The closing
// window applies the results to its rows.
#include <string>
#include <vector>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"

namespace sales {

enum class SplitRefusal {
    None,
    TotalReached,  // the rows up to the typed one reach the sale total
    TooLittleLeft, // less than one cent is left for each later row
};

struct SplitResult {
    SplitRefusal refusal = SplitRefusal::None;
    bool ran = false;                // past the first test: the sale counts as changed
    std::vector<std::string> values; // the rows' texts afterwards ("##,##0.00")
};

class InstalmentSplit {
public:
    // The split after row `typed` (1-based) of `values` was left with a
    // number, or of the whole total (`typed` 0) when the rows are rebuilt:
    // rows up to `typed` stay, the rest of `contract` goes over the rows after
    // it up to `count`. Rows that already add up to the total are kept. A
    // refusal leaves every row as it was.
    static SplitResult Split(std::vector<std::string> values, rt::Currency contract, int count, int typed);

    // The sum of the values of rows first to last (1-based, both included) of
    // `values`; a text that is not a number counts as nothing, a range with
    // first above last gives 0.
    static rt::Currency Sum(const std::vector<std::string>& values, int first, int last);

    // `amount` over `rows` rows in whole cents: every row gets the same
    // quotient and the cents that do not divide go one each to the last rows,
    // so the rows add up to the amount exactly. Empty when the amount gives
    // less than one cent per row (or there are no rows).
    static std::vector<rt::Currency> Divide(rt::Currency amount, int rows);

    // The due dates of `count` rows: the first `firstDays` after today, each
    // next one `intervalDays` after the one before it.
    static std::vector<rt::Date> DueDates(rt::Date today, int count, int firstDays, int intervalDays);
};

} // namespace sales
