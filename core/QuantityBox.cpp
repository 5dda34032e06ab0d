#include "core/QuantityBox.h"

#include "core/Conversions.h"
#include "platform/runtime/Text.h"

namespace core {

namespace {
rt::Currency widest(int digits)
{
    rt::Currency limit = rt::Currency::fromUnits(1);
    for (int i = 0; i < digits; ++i)
        limit = limit * std::int64_t{10};
    return limit - rt::Currency::fromUnits(1);
}
}  // namespace

std::string TooManyUnitsText(int digits)
{
    return "Atenção!!! Quantidade muito grande. Digite uma quantidade de no máximo "
           + widest(digits).toText(0, true) + ".";
}

QuantityReading ReadQuantityText(std::string_view typed, const QuantityBoxRule& rule)
{
    QuantityReading r;
    const std::string text = rt::Trim(typed);
    if (text.empty())
        return r;
    const rt::Value value = TextToCurrencyOr(text, rt::Value());
    if (value.isNull()) {
        // A number the money type cannot hold is too wide, not a non-number.
        r.verdict = rt::IsNumeric(text) ? MoneyVerdict::Refused : MoneyVerdict::NotANumber;
        if (r.verdict == MoneyVerdict::Refused)
            r.refusal = TooManyUnitsText(rule.digits);
        return r;
    }
    const rt::Currency quantity = value.toCurrency();
    const rt::Currency zero;
    r.verdict = MoneyVerdict::Refused;
    if (quantity < zero || (!rule.zeroAllowed && quantity == zero))
        r.refusal = rule.zeroAllowed ? QuantityNotNegativeText : rule.notAboveZero;
    else if (quantity.raw() % rt::Currency::Scale != 0)
        r.refusal = WholeQuantityText;
    else if (quantity > widest(rule.digits))
        r.refusal = TooManyUnitsText(rule.digits);
    else {
        r.verdict = MoneyVerdict::Kept;
        r.units = quantity.raw() / rt::Currency::Scale;
    }
    return r;
}

MoneyVerdict ConfirmQuantityBox(ui::TextBox& box, const QuantityBoxRule& rule)
{
    const QuantityReading r = ReadQuantityText(box.text(), rule);
    if (r.verdict == MoneyVerdict::NotANumber)
        box.setText("");
    else if (r.verdict == MoneyVerdict::Refused)
        RefuseInBox(box, r.refusal);
    return r.verdict;
}

}  // namespace core
