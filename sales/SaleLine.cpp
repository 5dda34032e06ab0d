/*
 * Builds the fixed-column text of an item line, reads it back and works out its money. Misfit()
 * belongs before Compose(), because the columns are later cut out by position alone. Field texts
 * go through Number() into gross(), and from there through AdjustmentAmount() into the surcharge
 * and discount; no amount is stored, so each call parses the text again.
 */
#include "sales/SaleLine.h"

#include <stdexcept>

#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace sales {

std::string SaleLine::Compose(const Fields& f)
{
    std::string line;
    line += rt::PadRight(f.code, CodeWidth);
    line += ' ';
    line += rt::PadRight(f.description, DescriptionWidth);
    line += ' ';
    line += rt::PadLeft(f.unitPrice, PriceWidth);
    line += ' ';
    line += rt::PadLeft(f.quantity, QuantityWidth);
    line += ' ';
    // The kind is joined before padding so that it lands on the last of the nine columns: 5,00 and
    // % give four blanks and 5,00%, with the % in column 81. An empty kind would leave a digit
    // there.
    line += rt::PadLeft(f.surcharge + f.surchargeKind, AdjustmentValueWidth + 1);
    line += ' ';
    line += rt::PadLeft(f.discount + f.discountKind, AdjustmentValueWidth + 1);
    line += ' ';
    line += rt::PadLeft(f.total, TotalWidth);
    return line;
}

std::optional<SaleLine::Value> SaleLine::Misfit(const Fields& f, bool numbersRequired)
{
    const struct {
        Value value;
        const std::string& text;
        int width;
    } columns[] = {
        {Value::UnitPrice, f.unitPrice, PriceWidth},     {Value::Quantity, f.quantity, QuantityWidth},
        {Value::Surcharge, f.surcharge, AdjustmentValueWidth}, {Value::Discount, f.discount, AdjustmentValueWidth},
        {Value::Total, f.total, TotalWidth},
    };
    for (const auto& c : columns) {
        // Columns are tried from left to right, so the leftmost misfit is the one reported.
        // 1.234.567,89 has 12 characters and is refused as a unit price, which holds 10.
        if (static_cast<int>(rt::Len(c.text)) > c.width)
            return c.value;
        if (numbersRequired && c.value != Value::Total && (c.text.empty() || !rt::IsNumeric(c.text)))
            return c.value;
    }
    return std::nullopt;
}

std::string SaleLine::field(int start, int width) const
{
    return rt::Trim(rt::Mid(text_, static_cast<std::size_t>(start), static_cast<std::size_t>(width)));
}

std::string SaleLine::column(int at) const
{
    return rt::Mid(text_, static_cast<std::size_t>(at), 1);
}

rt::Currency SaleLine::Number(std::string_view text)
{
    if (!rt::IsNumeric(text))
        return {};
    return rt::Currency::parse(text).value_or(rt::Currency{});
}

// The product is taken in 128 bits because two 64-bit raw values can overflow 64 bits even when
// the result would fit.
rt::Currency SaleLine::PercentOf(rt::Currency base, rt::Currency percent)
{
    // raw(base) * raw(percent) is the amount scaled by 10^8; per cent divides
    // once more by 100, so the result in ten-thousandths is that over 10^6.
    const __int128 product = static_cast<__int128>(base.raw()) * percent.raw();
    const __int128 divisor = static_cast<__int128>(rt::Currency::Scale) * 100;
    __int128 quotient = product / divisor;
    __int128 remainder = product % divisor;
    if (remainder < 0)
        remainder = -remainder;
    const bool negative = product < 0;
    // Division cuts toward zero, so the remainder decides the rounding. 50 per cent of 0,0005 is 5
    // * 500000 = 2500000: quotient 2, remainder 500000, a tie, and 2 is even, so 0,0002. For
    // 0,0007 the quotient is 3 with the same tie, and the result is 0,0004.
    if (remainder * 2 > divisor || (remainder * 2 == divisor && (quotient % 2 != 0)))
        quotient += negative ? -1 : 1;
    return rt::Currency::fromRaw(static_cast<std::int64_t>(quotient));
}

rt::Currency SaleLine::AdjustmentAmount(rt::Currency base, rt::Currency value, std::string_view kind)
{
    if (kind == "$")
        return value;
    return PercentOf(base, value);
}

rt::Currency SaleLine::gross() const
{
    return Number(unitPrice()) * Number(quantity());
}

rt::Currency SaleLine::surchargeAmount() const
{
    return AdjustmentAmount(gross(), Number(surcharge()), surchargeKind());
}

rt::Currency SaleLine::discountAmount() const
{
    return AdjustmentAmount(gross(), Number(discount()), discountKind());
}

bool SaleLine::worthLessThanNothing() const
{
    try {
        return WorthLessThanNothing(gross(), surchargeAmount(), discountAmount());
    } catch (const std::overflow_error&) {
        // Amounts that overflow give false, so false alone does not say that the discount fits.
        return false;
    }
}

std::string SaleLine::DiscountAboveLineText(rt::Currency lineAmount)
{
    return "Atenção!!! O desconto não pode ser maior que o valor do item (R$ "
           + rt::Format(rt::Value(lineAmount), "##,##0.00") + ").";
}

std::string SaleLine::discountAboveLineAtClosingText() const
{
    // Meant for a line on which worthLessThanNothing() returned true: the same amounts are worked
    // out again here, with no catch for an overflow.
    const std::string item = description().empty() ? code() : code() + " - " + description();
    return "Atenção!!! O desconto do item " + item + " (R$ "
           + rt::Format(rt::Value(discountAmount()), "##,##0.00") + ") é maior que o valor do item (R$ "
           + rt::Format(rt::Value(gross() + surchargeAmount()), "##,##0.00")
           + "). Corrija o desconto deste item antes de fechar.";
}

bool SaleLine::correctedBy(const Fields& row) const
{
    // "$" is an amount; any other kind a percentage ("%" or a taken-over "0").
    auto isAmount = [](std::string_view kind) { return kind == "$"; };
    auto adjustmentDiffers = [&](const std::string& value, const std::string& kind, const std::string& listed,
                                 const std::string& listedKind) {
        const rt::Currency typed = Number(value);
        // The kind counts only beside a value other than 0: 10 % against 10 $ is a correction, 0 %
        // against 0 $ is not.
        return typed != Number(listed) || (typed != rt::Currency{} && isAmount(kind) != isAmount(listedKind));
    };
    // Numbers are compared, not texts, so 5 against 5,00 is no correction; code, description and
    // total are left out.
    return Number(row.unitPrice) != Number(unitPrice()) || Number(row.quantity) != Number(quantity())
           || adjustmentDiffers(row.surcharge, row.surchargeKind, surcharge(), surchargeKind())
           || adjustmentDiffers(row.discount, row.discountKind, discount(), discountKind());
}

std::string SaleLine::CorrectionPendingText(const std::string& item, const std::string& code,
                                            const std::string& document)
{
    return "Atenção!!! A alteração do " + item + " " + code + " ainda não foi incluída " + document
           + ". Deseja incluí-la?";
}

} // namespace sales
