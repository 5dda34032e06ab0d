/*
 * Typed text is judged first, without touching the box, and the box is then emptied or refused
 * from that verdict alone.
 */
#include "core/QuantityBox.h"

#include "core/Conversions.h"
#include "platform/runtime/Text.h"

namespace core {

namespace {
rt::Currency widest(int digits)
{
    // For 6 digits: 1.000.000 less one unit, 999.999, itself still accepted.
    return FirstTooWide(digits) - rt::Currency::fromUnits(1);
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
    const BoxNumber n = ReadBoxNumber(typed);
    if (n.verdict != MoneyVerdict::Kept) {
        // Empty and NotANumber go back with no message; a number refused already gets the size
        // message.
        r.verdict = n.verdict;
        if (r.verdict == MoneyVerdict::Refused)
            r.refusal = TooManyUnitsText(rule.digits);
        return r;
    }
    const rt::Currency quantity = n.value;
    const rt::Currency zero;
    // Refused until every test passes, so the branches only pick the message. The first failure
    // wins: -0,5 is told about its sign, not its fraction.
    r.verdict = MoneyVerdict::Refused;
    if (quantity < zero || (!rule.zeroAllowed && quantity == zero))
        r.refusal = rule.zeroAllowed ? QuantityNotNegativeText : rule.notAboveZero;
    else if (quantity.raw() % rt::Currency::Scale != 0)
        r.refusal = WholeQuantityText;
    else if (quantity > widest(rule.digits))
        r.refusal = TooManyUnitsText(rule.digits);
    else {
        r.verdict = MoneyVerdict::Kept;
        // Exact, since any remainder was refused above.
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
    // Judged before the box changed: NotANumber, though it is now empty.
    return r.verdict;
}

}  // namespace core
