/*
 * Turns the text of a money box into a verdict and carries out what follows from it. ReadBoxNumber
 * parses, ReadMoneyText adds the rule's sign, zero and width checks, and neither touches a box.
 * LeaveMoneyBox acts on the verdict, and LeaveAmountBox then rewrites a kept amount in its format.
 * The guards cover figures computed from such amounts, which can be too wide even when each
 * operand passed.
 */
#include "core/MoneyBox.h"

#include <stdexcept>

#include "core/Conversions.h"
#include "core/Globals.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace core {

std::string TooWideText(int integerDigits, std::string_view what)
{
    // Eight digits give "99999999,99", which is parsed and written back with its dots as
    // 99.999.999,99. The width must be one the money type can hold.
    std::string widest(static_cast<std::size_t>(integerDigits), '9');
    widest += ",99";
    const rt::Value amount = TextToCurrencyOr(widest, rt::Value());
    return "Atenção!!! " + std::string(what) + " muito grande. Digite um valor de no máximo "
           + amount.toCurrency().toText(2, true) + ".";
}

int IntegerDigitsWithin(int columns)
{
    // d digits take d characters, a dot for every three after the first,
    // and ",99".
    int digits = 0;
    // Tests whether one more digit fits. With 8 columns a fourth digit needs 3 + 1 + 1 + 3 = 8 and
    // passes, a fifth needs 9, so the answer is 4; under 4 columns it is 0.
    while (digits + 1 + digits / 3 + 3 <= columns)
        ++digits;
    return digits;
}

rt::Currency FirstTooWide(int digits)
{
    rt::Currency limit = rt::Currency::fromUnits(1);
    for (int i = 0; i < digits; ++i)
        limit = limit * std::int64_t{10};
    return limit;
}

BoxNumber ReadBoxNumber(std::string_view typed)
{
    BoxNumber n;
    const std::string text = rt::Trim(typed);
    if (text.empty())
        return n;
    // The null default marks a failed conversion, which keeps it apart from a typed zero.
    const rt::Value value = TextToCurrencyOr(text, rt::Value());
    if (value.isNull()) {
        // A number the money type cannot hold is too wide, not a non-number.
        n.verdict = rt::IsNumeric(text) ? MoneyVerdict::Refused : MoneyVerdict::NotANumber;
        return n;
    }
    n.verdict = MoneyVerdict::Kept;
    n.value = value.toCurrency();
    return n;
}

MoneyReading ReadMoneyText(std::string_view typed, const MoneyBoxRule& rule)
{
    MoneyReading r;
    const BoxNumber n = ReadBoxNumber(typed);
    if (n.verdict != MoneyVerdict::Kept) {
        r.verdict = n.verdict;
        if (r.verdict == MoneyVerdict::Refused)
            r.refusal = TooWideText(rule.integerDigits);
        return r;
    }
    r.amount = n.value.rounded(2);
    const rt::Currency zero;
    // Judged on the rounded amount, so 0,004 counts as zero. This comes before the width check, so
    // a hugely negative amount is refused for its sign when negatives are not allowed.
    if ((r.amount < zero && !rule.negativeAllowed) || (!rule.zeroAllowed && r.amount == zero)) {
        r.verdict = MoneyVerdict::Refused;
        r.refusal = rule.notAboveZero ? rule.notAboveZero : rule.zeroAllowed ? NotNegativeText : AboveZeroText;
        return r;
    }
    // Compares the size without the sign: under AnyBalance -99.999.999,99 is kept and
    // -100.000.000,00 is refused.
    if ((r.amount < zero ? zero - r.amount : r.amount) >= FirstTooWide(rule.integerDigits)) {
        r.verdict = MoneyVerdict::Refused;
        r.refusal = TooWideText(rule.integerDigits);
        return r;
    }
    r.verdict = MoneyVerdict::Kept;
    return r;
}

void RefuseInBox(ui::TextBox& box, const std::string& message)
{
    ShowMessage(64, message);
    box.setText("");
    // The focus is requested only when the box is enabled and visible, since this may run while
    // the window has it disabled or hidden.
    if (box.enabled() && box.visible())
        box.setFocus();
}

MoneyVerdict LeaveMoneyBox(ui::TextBox& box, const MoneyBoxRule& rule)
{
    const MoneyReading r = ReadMoneyText(box.text(), rule);
    if (r.verdict == MoneyVerdict::NotANumber)
        box.setText("");
    else if (r.verdict == MoneyVerdict::Refused && rule.notAboveZero && r.refusal == rule.notAboveZero) {
        // Only the rule's own words are said as a stop; an amount too wide under the same rule
        // still goes through RefuseInBox.
        Beep();
        ShowMessage(16, r.refusal);
        box.setText("");
        if (box.enabled() && box.visible())
            box.setFocus();
    } else if (r.verdict == MoneyVerdict::Refused) {
        RefuseInBox(box, r.refusal);
    }
    return r.verdict;
}

std::string FormatKeptAmount(std::string_view text, const char* format, const MoneyBoxRule& rule)
{
    const MoneyReading r = ReadMoneyText(text, rule);
    if (r.verdict != MoneyVerdict::Kept)
        return std::string(text);
    return rt::Format(rt::Value(r.amount), format);
}

MoneyVerdict LeaveAmountBox(ui::TextBox& box, const char* format, const MoneyBoxRule& rule)
{
    const MoneyVerdict verdict = LeaveMoneyBox(box, rule);
    if (verdict == MoneyVerdict::Kept) {
        const std::string shown = FormatKeptAmount(box.text(), format, rule);
        // A box already in its format is not written again.
        if (shown != box.text())
            box.setText(shown);
    }
    return verdict;
}

bool GuardMoneyFigure(ui::TextBox& box, const std::function<void()>& work)
{
    // Only overflow is caught; other exceptions reach the caller. Nothing `work` did before the
    // overflow is undone, so it should assign results after its sums succeed.
    try {
        work();
        return true;
    } catch (const std::overflow_error&) {
        RefuseInBox(box, TooWideText());
        return false;
    }
}

std::optional<rt::Currency> GuardMoneyTotal(ui::TextBox& box, const std::function<rt::Currency()>& figure,
                                            const MoneyBoxRule& rule)
{
    rt::Currency amount;
    if (!GuardMoneyFigure(box, [&] { amount = figure(); }))
        return std::nullopt;
    // Rounding serves the comparison alone: 99.999.999,996 is refused as 100.000.000,00, while an
    // accepted figure is returned unrounded.
    if (amount.rounded(2) >= FirstTooWide(rule.integerDigits)) {
        RefuseInBox(box, TooWideText(rule.integerDigits));
        return std::nullopt;
    }
    return amount;
}

}  // namespace core
