#include "platform/runtime/Currency.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/runtime/DecimalText.h"

namespace rt {

namespace {

using Wide = __int128;

// Quotient rounded half away from zero.
Wide divRound(Wide num, Wide den)
{
    bool negative = (num < 0) != (den < 0);
    Wide n = num < 0 ? -num : num;
    Wide d = den < 0 ? -den : den;
    Wide q = n / d;
    if ((n % d) * 2 >= d) ++q;
    return negative ? -q : q;
}

Currency checked(Wide raw)
{
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("currency amount out of range");
    return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

// A double count of raw units, read to fifteen significant digits and rounded
// to a whole unit, so 199900 * 0.1 gives 19990 and not 19990.000000000004.
Currency fromRawDouble(double raw)
{
    if (!std::isfinite(raw)) throw std::overflow_error("currency amount out of range");
    auto scaled = DecimalText::fromDouble(raw).rounded(0).toScaled(0);
    if (!scaled) throw std::overflow_error("currency amount out of range");
    return Currency::fromRaw(*scaled);
}

std::string grouped(const std::string& digits)
{
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

} // namespace

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value)) throw std::overflow_error("currency amount out of range");
    // Nearly every double met here is an amount of four decimals or fewer
    // read back from the file. When `value` is the double nearest to
    // raw / 10000 and below 10^10, its fifteen significant digits are exactly
    // raw / 10000 (the double is off by less than half a unit of the
    // fifteenth digit), so the decimal reading below would give raw too; the
    // formatting is spared. Anything else takes that reading.
    if (std::fabs(value) < 1e10) {
        const auto raw = static_cast<std::int64_t>(std::llround(value * Scale));
        if (static_cast<double>(raw) / Scale == value)
            return fromRaw(raw);
    }
    auto scaled = DecimalText::fromDouble(value).rounded(4).toScaled(4);
    if (!scaled) throw std::overflow_error("currency amount out of range");
    return fromRaw(*scaled);
}

std::optional<Currency> Currency::parse(std::string_view text)
{
    auto d = DecimalText::parseShop(text);
    if (!d) return std::nullopt;
    auto scaled = d->rounded(4).toScaled(4);
    if (!scaled) return std::nullopt;
    return fromRaw(*scaled);
}

Currency Currency::rounded(int decimals) const
{
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    std::int64_t unit = 1;
    for (int i = decimals; i < 4; ++i) unit *= 10;
    return checked(divRound(raw_, unit) * unit);
}

std::string Currency::toText(int decimals, bool grouping) const
{
    if (decimals < 0) decimals = 0;
    DecimalText d = DecimalText::fromScaled(raw_, 4).rounded(decimals);
    std::string digits = d.intDigits();
    if (digits.empty()) digits.push_back('0');
    if (grouping) digits = grouped(digits);
    std::string out = d.negative() ? "-" : "";
    out += digits;
    if (decimals > 0) {
        out += ',';
        out += d.fracDigits(decimals);
    }
    return out;
}

Currency Currency::operator*(Currency o) const
{
    return checked(divRound(static_cast<Wide>(raw_) * o.raw_, Scale));
}

Currency Currency::operator/(Currency o) const
{
    if (o.raw_ == 0) throw std::domain_error("division by zero");
    return checked(divRound(static_cast<Wide>(raw_) * Scale, o.raw_));
}

Currency Currency::operator*(double factor) const
{
    return fromRawDouble(static_cast<double>(raw_) * factor);
}

Currency Currency::operator/(double divisor) const
{
    if (divisor == 0) throw std::domain_error("division by zero");
    return fromRawDouble(static_cast<double>(raw_) / divisor);
}

} // namespace rt
