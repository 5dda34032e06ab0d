#pragma once
// A number as a row of decimal digits with a sign and a decimal point: the
// common ground of money, formatting and the reading of typed numbers. Keeping
// the digits as text lets rounding be exact in decimal (2,675 rounds to 2,68),
// which binary doubles cannot promise. Internal to the runtime library.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class DecimalText {
public:
    DecimalText() = default;
    static DecimalText fromInt(std::int64_t v);
    // The value scaled down by 10^scale (money's raw form with scale 4).
    static DecimalText fromScaled(std::int64_t raw, int scale);
    // Fifteen significant digits, as the original platform shows doubles; this
    // hides the binary noise of sums like 0.1 + 0.2.
    static DecimalText fromDouble(double v);
    // A whole text in the shop's form: optional "R$", sign, digits with or
    // without "." grouping, "," decimals; also "1234.56" when the text has no
    // comma and its only dot is not followed by exactly three digits (or the
    // part before it is longer than a group). Blanks around are ignored.
    static std::optional<DecimalText> parseShop(std::string_view text);

    bool negative() const { return negative_; }
    bool isZero() const;
    // Rounds to `decimals` places, half away from zero.
    DecimalText rounded(int decimals) const;
    // Integer digits without leading zeros ("" for a value below one).
    std::string intDigits() const;
    // Exactly `n` fraction digits (cut or padded with zeros; round first).
    std::string fracDigits(int n) const;
    // The value times 10^scale truncated toward zero; nothing on overflow.
    std::optional<std::int64_t> toScaled(int scale) const;
    double toDouble() const;
    DecimalText negated() const;
    DecimalText timesPowerOfTen(int n) const;
    // Plain form: "-1234,5" (no grouping, no trailing fraction zeros).
    std::string plain(char decimalMark = ',') const;

private:
    void normalise();
    bool negative_ = false;
    std::string int_;    // integer digits, no leading zeros
    std::string frac_;   // fraction digits, no trailing zeros
};

} // namespace rt
