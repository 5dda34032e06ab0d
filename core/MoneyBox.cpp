#include "core/MoneyBox.h"

#include <stdexcept>

#include "core/Conversions.h"
#include "core/Globals.h"
#include "platform/runtime/Text.h"

namespace core {

std::string TooWideText(int integerDigits)
{
    std::string widest(static_cast<std::size_t>(integerDigits), '9');
    widest += ",99";
    const rt::Value amount = TextToCurrencyOr(widest, rt::Value());
    return "Atenção!!! Valor muito grande. Digite um valor de no máximo "
           + amount.toCurrency().toText(2, true) + ".";
}

MoneyReading ReadMoneyText(std::string_view typed, const MoneyBoxRule& rule)
{
    MoneyReading r;
    const std::string text = rt::Trim(typed);
    if (text.empty())
        return r;
    const rt::Value value = TextToCurrencyOr(text, rt::Value());
    if (value.isNull()) {
        // A number the money type cannot hold is too wide, not a non-number.
        r.verdict = rt::IsNumeric(text) ? MoneyVerdict::Refused : MoneyVerdict::NotANumber;
        if (r.verdict == MoneyVerdict::Refused)
            r.refusal = TooWideText(rule.integerDigits);
        return r;
    }
    r.amount = value.toCurrency();
    const rt::Currency zero;
    if (r.amount < zero || (!rule.zeroAllowed && r.amount == zero)) {
        r.verdict = MoneyVerdict::Refused;
        r.refusal = rule.zeroAllowed ? NotNegativeText : AboveZeroText;
        return r;
    }
    rt::Currency limit = rt::Currency::fromUnits(1);
    for (int i = 0; i < rule.integerDigits; ++i)
        limit = limit * std::int64_t{10};
    if (r.amount >= limit) {
        r.verdict = MoneyVerdict::Refused;
        r.refusal = TooWideText(rule.integerDigits);
        return r;
    }
    r.verdict = MoneyVerdict::Kept;
    return r;
}

namespace {
void refuseIn(ui::TextBox& box, const std::string& message)
{
    ShowMessage(64, message);
    box.setText("");
    if (box.enabled() && box.visible())
        box.setFocus();
}
}  // namespace

MoneyVerdict LeaveMoneyBox(ui::TextBox& box, const MoneyBoxRule& rule)
{
    const MoneyReading r = ReadMoneyText(box.text(), rule);
    if (r.verdict == MoneyVerdict::NotANumber)
        box.setText("");
    else if (r.verdict == MoneyVerdict::Refused)
        refuseIn(box, r.refusal);
    return r.verdict;
}

bool GuardMoneyFigure(ui::TextBox& box, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const std::overflow_error&) {
        refuseIn(box, TooWideText());
        return false;
    }
}

}  // namespace core
