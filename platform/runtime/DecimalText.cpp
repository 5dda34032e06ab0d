/*
 * Does decimal arithmetic on strings of digits: a value is built from an integer, a scaled
 * integer, a double or typed text, then rounded, shifted by powers of ten, or turned back into a
 * number or text. The steps that build or shift digits may leave spare zeros behind and end in
 * normalise(), which restores the canonical form. Size tests and point arithmetic rely on that
 * form: zero is two empty strings and carries no minus. Results are new objects; normalise() is
 * the one method here that alters its own.
 */
#include "platform/runtime/DecimalText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace rt {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimBlanks(std::string_view s)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// True for empty text as well, so parseShop() accepts "5," and ",5" and has to reject the case of
// two empty halves itself.
bool allDigits(std::string_view s)
{
    for (char c : s)
        if (!isDigit(c)) return false;
    return true;
}

// "1.234.567" -> "1234567" when the groups are well formed (first group 1-3
// digits, the others exactly 3); nothing otherwise.
std::optional<std::string> ungroup(std::string_view s)
{
    std::string out;
    std::size_t groupLen = 0;
    bool first = true;
    for (char c : s) {
        if (c == '.') {
            // A dot closes a group: "1.234" passes, while "12.34.567" fails at its second dot
            // because the group before it has two digits.
            if (groupLen == 0 || (first && groupLen > 3) || (!first && groupLen != 3)) return std::nullopt;
            first = false;
            groupLen = 0;
        } else if (isDigit(c)) {
            out += c;
            ++groupLen;
        } else {
            return std::nullopt;
        }
    }
    // The last group has no dot after it to trigger the test above, so it is checked here; this
    // also turns down empty text and a trailing dot.
    if (groupLen == 0 || (!first && groupLen != 3)) return std::nullopt;
    return out;
}

} // namespace

// 007,50 becomes "7" and "5", and 0,00 becomes two empty strings. Clearing the sign of zero keeps
// a small negative that rounds away from printing as "-0".
void DecimalText::normalise()
{
    std::size_t lead = int_.find_first_not_of('0');
    int_ = lead == std::string::npos ? std::string() : int_.substr(lead);
    std::size_t trail = frac_.find_last_not_of('0');
    frac_ = trail == std::string::npos ? std::string() : frac_.substr(0, trail + 1);
    if (isZero()) negative_ = false;
}

bool DecimalText::isZero() const { return int_.empty() && frac_.empty(); }

DecimalText DecimalText::fromInt(std::int64_t v) { return fromScaled(v, 0); }

DecimalText DecimalText::fromScaled(std::int64_t raw, int scale)
{
    DecimalText d;
    d.negative_ = raw < 0;
    // Magnitude through unsigned so that INT64_MIN does not overflow.
    std::uint64_t mag = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    std::string digits = std::to_string(mag);
    // Pads so that one digit stays left of the point and both substr calls below stay in range:
    // raw 5 at scale 4 becomes "00005", split into "0" and "0005".
    if (static_cast<int>(digits.size()) <= scale) digits.insert(0, scale - digits.size() + 1, '0');
    d.int_ = digits.substr(0, digits.size() - scale);
    d.frac_ = digits.substr(digits.size() - scale);
    d.normalise();
    return d;
}

DecimalText DecimalText::fromDouble(double v)
{
    DecimalText d;
    // Infinities and NaN give zero too, since the exponent arithmetic below needs a finite number.
    if (!std::isfinite(v) || v == 0) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", v);   // d.dddddddddddddde±xx
    std::string_view s(buf);
    d.negative_ = s.front() == '-';
    if (d.negative_) s.remove_prefix(1);
    std::size_t e = s.find('e');
    std::string mantissa;
    for (char c : s.substr(0, e))
        if (isDigit(c)) mantissa += c;
    int exp = std::atoi(std::string(s.substr(e + 1)).c_str());
    // 0.1 + 0.2 prints as 3.00000000000000e-01, so point is 0 and the mantissa is the whole
    // fraction, later trimmed to "3"; 1234.5 has exponent 3, so four digits go to the left.
    int point = exp + 1;   // digits before the decimal point
    if (point <= 0) {
        d.frac_ = std::string(-point, '0') + mantissa;
    } else if (point >= static_cast<int>(mantissa.size())) {
        d.int_ = mantissa + std::string(point - mantissa.size(), '0');
    } else {
        d.int_ = mantissa.substr(0, point);
        d.frac_ = mantissa.substr(point);
    }
    d.normalise();
    return d;
}

std::optional<DecimalText> DecimalText::parseShop(std::string_view text)
{
    std::string_view s = trimBlanks(text);
    bool negative = false;
    // Reports whether a sign was taken, so that one is accepted either before or after "R$": "-R$
    // 5" and "R$ -5" both read as -5, but "-R$ -5" keeps its second minus and fails the digit
    // test.
    auto takeSign = [&] {
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
            negative = s.front() == '-';
            s.remove_prefix(1);
            s = trimBlanks(s);
            return true;
        }
        return false;
    };
    bool signed1 = takeSign();
    if (s.substr(0, 2) == "R$") {
        s.remove_prefix(2);
        s = trimBlanks(s);
    }
    if (!signed1) takeSign();
    if (s.empty()) return std::nullopt;

    std::string_view intPart = s, fracPart;
    // With a comma present, dots before it can be nothing but grouping; a second comma lands in
    // fracPart and is refused there as a non-digit.
    std::size_t comma = s.find(',');
    if (comma != std::string_view::npos) {
        intPart = s.substr(0, comma);
        fracPart = s.substr(comma + 1);
    } else {
        std::size_t dot = s.find('.');
        if (dot != std::string_view::npos && s.find('.', dot + 1) == std::string_view::npos) {
            std::string_view before = s.substr(0, dot), after = s.substr(dot + 1);
            // "1.234" stays whole and is ungrouped to 1234, while "1.5", "1234.567" and ".567" are
            // split at the dot as decimals. Text with two or more dots skips this and must pass
            // ungroup().
            if (after.size() != 3 || before.size() > 3 || before.empty()) {
                intPart = before;
                fracPart = after;
                    }
        }
    }
    if (!allDigits(fracPart)) return std::nullopt;
    std::string digits;
    if (intPart.find('.') != std::string_view::npos) {
        auto ungrouped = ungroup(intPart);
        if (!ungrouped) return std::nullopt;
        digits = *ungrouped;
    } else {
        if (!allDigits(intPart)) return std::nullopt;
        digits = std::string(intPart);
    }
    // A lone comma or dot gets this far without a single digit.
    if (digits.empty() && fracPart.empty()) return std::nullopt;
    DecimalText d;
    d.negative_ = negative;
    d.int_ = digits;
    d.frac_ = std::string(fracPart);
    d.normalise();
    return d;
}

// Decides on the first dropped digit alone, then carries through the nines: 2.675 to two places
// drops a 5, so 267 becomes 268 and is split again as 2 and 68. The sign is left out of it, which
// makes halves move away from zero.
DecimalText DecimalText::rounded(int decimals) const
{
    if (decimals < 0) decimals = 0;
    if (static_cast<int>(frac_.size()) <= decimals) return *this;
    DecimalText d = *this;
    bool up = frac_[decimals] >= '5';
    std::string digits = int_ + frac_.substr(0, decimals);
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        // The carry ran past the first digit: 9.995 gives "999", then "000", then "1000", which is
        // 10.00. This also serves 0.5 at no places, where digits is empty.
        if (i < 0) digits.insert(0, "1");
        else ++digits[i];
    }
    d.int_ = digits.substr(0, digits.size() - decimals);
    d.frac_ = digits.substr(digits.size() - decimals);
    d.normalise();
    return d;
}

std::string DecimalText::intDigits() const { return int_; }

std::string DecimalText::fracDigits(int n) const
{
    std::string f = frac_.substr(0, std::min<std::size_t>(frac_.size(), n > 0 ? n : 0));
    if (static_cast<int>(f.size()) < n) f.append(n - f.size(), '0');
    return f;
}

std::optional<std::int64_t> DecimalText::toScaled(int scale) const
{
    std::string digits = int_ + fracDigits(scale);
    std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) return 0;
    digits = digits.substr(lead);
    // Leading zeros are gone, so the length measures the magnitude: INT64_MAX has 19 digits and
    // longer text cannot fit. At exactly 19 digits, comparing as text equals comparing as numbers.
    if (digits.size() > 19) return std::nullopt;
    unsigned long long mag = std::strtoull(digits.c_str(), nullptr, 10);
    if (digits.size() == 19 && digits > "9223372036854775807") return std::nullopt;
    if (mag > static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    auto v = static_cast<std::int64_t>(mag);
    // mag is at most INT64_MAX here, so the negation cannot overflow.
    return negative_ ? -v : v;
}

double DecimalText::toDouble() const
{
    std::string s = (negative_ ? "-" : "") + (int_.empty() ? std::string("0") : int_);
    if (!frac_.empty()) s += "." + frac_;
    return std::strtod(s.c_str(), nullptr);
}

DecimalText DecimalText::negated() const
{
    DecimalText d = *this;
    d.negative_ = !negative_;
    d.normalise();
    return d;
}

// Moves the point through the joined digits, so no digit is lost: 0.05 times 10^2 joins to "05"
// with the point at 2, giving 5; 1234 times 10^-6 puts it at -2, so two zeros go in front, giving
// 0.001234.
DecimalText DecimalText::timesPowerOfTen(int n) const
{
    DecimalText d = *this;
    std::string digits = int_ + frac_;
    int point = static_cast<int>(int_.size()) + n;
    if (point <= 0) {
        d.int_.clear();
        d.frac_ = std::string(-point, '0') + digits;
    } else if (point >= static_cast<int>(digits.size())) {
        d.int_ = digits + std::string(point - digits.size(), '0');
        d.frac_.clear();
    } else {
        d.int_ = digits.substr(0, point);
        d.frac_ = digits.substr(point);
    }
    d.normalise();
    return d;
}

std::string DecimalText::plain(char decimalMark) const
{
    std::string s = negative_ ? "-" : "";
    s += int_.empty() ? "0" : int_;
    if (!frac_.empty()) {
        s += decimalMark;
        s += frac_;
    }
    return s;
}

} // namespace rt
