/*
 * Works on plain row texts and amounts, without touching a window. Split adds up the rows already
 * settled through Sum, hands what is left of the contract to Divide, and writes the shares back as
 * text into the later rows; DueDates works apart from these. Nothing is kept between calls, so the
 * caller passes the current texts each time.
 */
#include "sales/InstalmentSplit.h"

#include "core/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace sales {

rt::Currency InstalmentSplit::Sum(const std::vector<std::string>& values, int first, int last)
{
    rt::Currency sum;
    for (int row = first; row <= last; ++row) {
        if (row < 1 || row > static_cast<int>(values.size()))
            continue;
        const rt::Value value =
            core::TextToCurrencyOr(rt::Trim(values[static_cast<std::size_t>(row) - 1]), rt::Value());
        if (!value.isNull())
            sum += value.toCurrency();
    }
    return sum;
}

std::vector<rt::Currency> InstalmentSplit::Divide(rt::Currency amount, int rows)
{
    if (rows < 1)
        return {};
    constexpr std::int64_t RawPerCent = rt::Currency::Scale / 100;
    // Whole cents of the amount; a fraction of a cent cannot be paid.
    const std::int64_t cents = amount.rounded(2).raw() / RawPerCent;
    // 100,00 over 3 rows is 10000 cents: quotient 3333, rest 1, so rows 1 and 2 get 33,33 and row
    // 3 gets 33,34.
    const std::int64_t quotient = cents / rows;
    const std::int64_t rest = cents - quotient * rows;
    if (quotient <= 0)
        return {};
    std::vector<rt::Currency> out;
    for (int row = 1; row <= rows; ++row) {
        const std::int64_t share = quotient + (row > rows - rest ? 1 : 0);
        out.push_back(rt::Currency::fromRaw(share * RawPerCent));
    }
    return out;
}

SplitResult InstalmentSplit::Split(std::vector<std::string> values, rt::Currency contract, int count, int typed)
{
    SplitResult result;
    if (values.size() < static_cast<std::size_t>(count < 0 ? 0 : count))
        values.resize(static_cast<std::size_t>(count));
    result.values = values;
    rt::Currency before;
    if (typed >= 1) {
        // The last row has none after it to take a remainder, so nothing is split and ran stays
        // false.
        if (typed >= count || count < 2)
            return result;
        result.ran = true;
        before = Sum(values, 1, typed);
        if (before >= contract) {
            result.refusal = SplitRefusal::TotalReached;
            return result;
        }
        // Later rows that already complete the total keep their own figures instead of being
        // evened out.
        if (before + Sum(values, typed + 1, count) == contract)
            return result;
    } else {
        result.ran = true;
    }
    // With typed 0, before is zero and all rows share the total. With a contract of 100,00 over 3
    // rows and 50,00 typed in row 1, rows 2 and 3 get 25,00 each.
    const std::vector<rt::Currency> shares = Divide(contract - before, count - typed);
    if (shares.empty()) {
        // The whole total is less than a cent per instalment: no row can be
        // filled, and the closing refuses the empty rows.
        if (typed >= 1)
            result.refusal = SplitRefusal::TooLittleLeft;
        else
            for (int row = 1; row <= count; ++row)
                result.values[static_cast<std::size_t>(row) - 1].clear();
        return result;
    }
    for (int row = typed + 1; row <= count; ++row)
        result.values[static_cast<std::size_t>(row) - 1] =
            rt::Format(rt::Value(shares[static_cast<std::size_t>(row - typed) - 1]), "##,##0.00");
    return result;
}

std::vector<rt::Date> InstalmentSplit::DueDates(rt::Date today, int count, int firstDays, int intervalDays)
{
    std::vector<rt::Date> out;
    rt::Date due = today.addDays(firstDays);
    for (int row = 1; row <= count; ++row) {
        out.push_back(due);
        due = due.addDays(intervalDays);
    }
    return out;
}

} // namespace sales
