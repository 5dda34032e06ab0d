#pragma once
// Money as the shop counts it: a fixed-point number with four decimal places
// held in a 64-bit integer. Addition and subtraction are exact; products and
// quotients are rounded to the fourth decimal, half away from zero. Every
// result the 64 bits cannot hold (a sum, a difference, a product, a negation)
// throws std::overflow_error, so an amount is never a wrapped value.
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw) { Currency c; c.raw_ = raw; return c; }
    static constexpr Currency fromUnits(std::int64_t units)
    {
        std::int64_t raw = 0;
        if (__builtin_mul_overflow(units, Scale, &raw))
            outOfRange();
        return fromRaw(raw);
    }
    // Nearest representable amount (half away from zero at the fourth decimal).
    static Currency fromDouble(double value);
    // Reads typed or stored text in the shop's format: "1.234,56", "1234,56",
    // "-12,5", "R$ 10,00", also a plain "1234.56" when the text has no comma and
    // exactly one dot followed by other than three digits. Empty or unreadable
    // text gives nothing.
    static std::optional<Currency> parse(std::string_view text);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / Scale; }
    // Rounded to `decimals` places (half away from zero).
    Currency rounded(int decimals = 2) const;
    // "1.234,56" (grouping, comma decimal) with the given number of decimals.
    std::string toText(int decimals = 2, bool grouping = true) const;

    constexpr bool isZero() const { return raw_ == 0; }
    constexpr Currency operator-() const { return Currency() - *this; }
    constexpr Currency operator+(Currency o) const
    {
        std::int64_t raw = 0;
        if (__builtin_add_overflow(raw_, o.raw_, &raw))
            outOfRange();
        return fromRaw(raw);
    }
    constexpr Currency operator-(Currency o) const
    {
        std::int64_t raw = 0;
        if (__builtin_sub_overflow(raw_, o.raw_, &raw))
            outOfRange();
        return fromRaw(raw);
    }
    constexpr Currency& operator+=(Currency o) { return *this = *this + o; }
    constexpr Currency& operator-=(Currency o) { return *this = *this - o; }
    Currency operator*(Currency o) const;   // rounded at the fourth decimal
    Currency operator/(Currency o) const;   // rounded; division by zero throws std::domain_error
    Currency operator*(double factor) const;
    Currency operator/(double divisor) const;
    constexpr Currency operator*(std::int64_t factor) const
    {
        std::int64_t raw = 0;
        if (__builtin_mul_overflow(raw_, factor, &raw))
            outOfRange();
        return fromRaw(raw);
    }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    [[noreturn]] static void outOfRange() { throw std::overflow_error("currency amount out of range"); }

    std::int64_t raw_ = 0;
};

} // namespace rt
