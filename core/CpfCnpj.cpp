/*
 * Decides whether a CPF or CNPJ has the right check digits. CheckTaxIdBox sorts out untouched and
 * half-filled boxes and hands the bare digits to IsValidCpfCnpj, which right-aligns them in the
 * shared array TaxIdDigits and picks the rule by length. Each call overwrites that array,
 * positions 1 to 14 holding the number.
 */
#include "core/CpfCnpj.h"

#include <string>
#include <vector>
#include "core/Globals.h"
#include "platform/runtime/Text.h"

namespace core {

namespace {

// The characters of a UTF-8 text, one string per character.
std::vector<std::string> Characters(std::string_view text)
{
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0) n = 4;
        else if (lead >= 0xE0) n = 3;
        else if (lead >= 0xC0) n = 2;
        chars.emplace_back(text.substr(i, n));
        i += n;
    }
    return chars;
}

int CheckFromRemainder(int sum)
{
    // Remainders 0 and 1 give digit 0; a sum of 25 leaves 3 and gives 8.
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

bool ValidCnpj(const std::array<std::int16_t, 15>& d)
{
    static constexpr int First[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int Second[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int s1 = 0;
    for (int i = 0; i < 12; ++i)
        s1 += First[i] * d[i + 1];
    if (CheckFromRemainder(s1) != d[13])
        return false;
    int s2 = 0;
    for (int i = 0; i < 13; ++i)
        s2 += Second[i] * d[i + 1];
    return CheckFromRemainder(s2) == d[14];
}

bool ValidCpf(const std::array<std::int16_t, 15>& d)
{
    // A right-aligned CPF fills positions 4 to 14, so c(1) is its first digit and c(11) its last.
    const auto c = [&](int i) { return static_cast<int>(d[i + 3]); };
    int s1 = 0;
    for (int i = 1; i <= 9; ++i)
        s1 += i * c(i);
    const int v1 = s1 % 11 == 10 ? 0 : s1 % 11;
    if (v1 != c(10))
        return false;
    // The first digit has no weight here, and v1, already equal to c(10), takes weight 9. For
    // 111444777: s1 = 234 leaves 3, then s2 = 225 leaves 5, so the number ends in 35.
    int s2 = 9 * v1;
    for (int i = 1; i <= 8; ++i)
        s2 += i * c(i + 1);
    const int v2 = s2 % 11 == 10 ? 0 : s2 % 11;
    return v2 == c(11);
}

} // namespace

TaxIdEntry CheckTaxIdBox(std::string_view boxText)
{
    std::string digits;
    std::size_t blanks = 0;
    for (char c : boxText) {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c == '_')
            ++blanks;
    }
    if (digits.empty())
        return TaxIdEntry::Untouched;
    // All zeros must be refused here, because their sums are 0 and the check digits would match.
    if (blanks > 0 || digits.find_first_not_of('0') == std::string::npos)
        return TaxIdEntry::Invalid;
    return IsValidCpfCnpj(digits) ? TaxIdEntry::Valid : TaxIdEntry::Invalid;
}

bool IsValidCpfCnpj(std::string_view text)
{
    auto chars = Characters(text);
    if (chars.size() > 14)
        chars.erase(chars.begin(), chars.end() - 14);
    TaxIdDigits.fill(0);
    // Eleven characters give offset 3; the unfilled front stays 0, so shorter input counts as
    // having leading zeros.
    const std::size_t offset = 14 - chars.size();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const std::string& ch = chars[i];
        if (ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9')
            TaxIdDigits[offset + i + 1] = static_cast<std::int16_t>(ch[0] - '0');
    }
    if (rt::Len(rt::Trim(text)) > 11)
        return ValidCnpj(TaxIdDigits);
    return ValidCpf(TaxIdDigits);
}

} // namespace core
