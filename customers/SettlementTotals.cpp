#include "customers/SettlementTotals.h"

#include "platform/runtime/Text.h"

namespace customers {

rt::Currency AmountOrZero(const std::string& text)
{
    const std::string trimmed = rt::Trim(text);
    if (!rt::IsNumeric(trimmed))
        return rt::Currency();
    return rt::Currency::parse(trimmed).value_or(rt::Currency());
}

rt::Currency SettlementTotals::Discount(rt::Currency base, const std::string& discountText, bool inReais)
{
    const std::string trimmed = rt::Trim(discountText);
    if (!rt::IsNumeric(trimmed))
        return rt::Currency();
    const rt::Currency typed = AmountOrZero(trimmed);
    if (inReais)
        return typed;
    // base x percentage / 100 to the cent, halves away from zero, in exact
    // integer arithmetic: raw(base) x raw(percent) / 10^4 / 100 gives
    // ten-thousandths, and a further 100 gives cents. What the screen shows
    // is then exactly what the run applies, so paying the shown total
    // settles the note.
    const __int128 numerator = static_cast<__int128>(base.raw()) * typed.raw();
    const __int128 denominator = static_cast<__int128>(rt::Currency::Scale) * 100 * 100;
    __int128 quotient = numerator / denominator;
    const __int128 remainder = numerator % denominator;
    const __int128 twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice >= denominator)
        quotient += numerator < 0 ? -1 : 1;
    quotient *= 100;
    return rt::Currency::fromRaw(static_cast<std::int64_t>(quotient));
}

SettlementTotals SettlementTotals::Compute(rt::Currency base, const std::string& discountText, bool inReais,
                                           const std::string& cash, const std::string& cheque,
                                           const std::string& card, const std::string& other)
{
    SettlementTotals t;
    t.discount = Discount(base, discountText, inReais);
    t.toPay = base - t.discount;
    t.received = AmountOrZero(cash) + AmountOrZero(cheque) + AmountOrZero(card) + AmountOrZero(other);
    t.balance = t.received - t.toPay;
    return t;
}

}  // namespace customers
