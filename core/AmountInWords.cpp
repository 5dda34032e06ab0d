/*
 * Spells out a money amount, up to seven digits and cents, in Portuguese. The input is first
 * turned into a currency value, checked against the limits and rounded, then split into millions,
 * thousands, units and cents. Each part goes through the same three-digit speller, and the scale,
 * currency and joining words are put between the results. The capital letter is set last, on the
 * finished text.
 */
#include "core/AmountInWords.h"

#include <array>
#include <optional>
#include "platform/runtime/Text.h"

namespace core {

namespace {

// Every word carries its own trailing blank, so words are simply joined.
constexpr std::array<const char*, 20> Units = {
    "",        "um ",      "dois ",     "três ",      "quatro ",
    "cinco ",  "seis ",    "sete ",     "oito ",      "nove ",
    "dez ",    "onze ",    "doze ",     "treze ",     "quatorze ",
    "quinze ", "dezesseis ", "dezessete ", "dezoito ", "dezenove ",
};
constexpr std::array<const char*, 10> Tens = {
    "", "dez ", "vinte ", "trinta ", "quarenta ",
    "cinqüenta ", "sessenta ", "setenta ", "oitenta ", "noventa ",
};
constexpr std::array<const char*, 10> Hundreds = {
    "", "cento ", "duzentos ", "trezentos ", "quatrocentos ",
    "quinhentos ", "seiscentos ", "setecentos ", "oitocentos ", "novecentos ",
};

// Words of a group of three digits (0..999); nothing for 0.
std::string GroupWords(int n)
{
    std::string words;
    const int hundreds = n / 100;
    const int lastTwo = n % 100;
    // A bare hundred is "cem", but with something after it the word becomes "cento e": 100 gives
    // "cem", 105 gives "cento e cinco".
    if (hundreds > 0) {
        if (lastTwo == 0)
            return hundreds == 1 ? "cem " : Hundreds[hundreds];
        words += Hundreds[hundreds];
        words += "e ";
    }
    if (lastTwo >= 20) {
        words += Tens[lastTwo / 10];
        if (lastTwo % 10 != 0) {
            words += "e ";
            words += Units[lastTwo % 10];
        }
    } else {
        // Numbers below twenty have words of their own, so 17 is read straight from Units; 0 takes
        // the empty first entry.
        words += Units[lastTwo];
    }
    return words;
}

std::optional<rt::Currency> AmountOf(const rt::Value& amount)
{
    if (amount.isText()) {
        const auto& text = std::get<std::string>(amount.storage());
        // Tested before parsing, so that text which is no number ends as "no amount".
        if (!rt::IsNumeric(text))
            return std::nullopt;
        return rt::Currency::parse(text);
    }
    if (amount.isCurrency())
        return std::get<rt::Currency>(amount.storage());
    if (amount.isInt())
        return rt::Currency::fromUnits(std::get<std::int64_t>(amount.storage()));
    if (amount.isDouble())
        return rt::Currency::fromDouble(std::get<double>(amount.storage()));
    return std::nullopt;
}

} // namespace

std::string AmountInWords(const rt::Value& amount, bool currencyWords)
{
    const auto value = AmountOf(amount);
    if (!value)
        return {};
    // The range is judged on the amount as given: 9.999.999,991 lies beyond
    // the largest amount in words and must not be written as 9.999.999,99.
    if (*value > rt::Currency::fromRaw(99999999900LL))
        return {};
    const rt::Currency cents = value->rounded(2);
    // An amount that rounds to no cent has no words at all.
    if (cents <= rt::Currency())
        return {};

    // From here on everything is whole numbers: 1.234,56 gives 123456 cents, so whole is 1234, c
    // 56, m 0, t 1 and u 234.
    const std::int64_t totalCents = cents.raw() / (rt::Currency::Scale / 100);
    const std::int64_t whole = totalCents / 100;
    const int c = static_cast<int>(totalCents % 100);
    const int m = static_cast<int>(whole / 1000000);
    const int t = static_cast<int>(whole / 1000 % 1000);
    const int u = static_cast<int>(whole % 1000);

    const char* centsWord = c == 1 ? "centavo" : "centavos";
    std::string text;
    if (whole == 0) {
        text = GroupWords(c) + centsWord;
    } else {
        if (m != 0) {
            text += GroupWords(m);
            text += m == 1 ? "milhão" : "milhões";
            text += t != 0 ? ", " : " ";
        }
        // As whole is not 0 here, both groups are empty only for round millions: 2.000.000 becomes
        // "Dois milhões de reais".
        if (t == 0 && u == 0) {
            text += "de ";
        } else if (t != 0) {
            text += GroupWords(t);
            text += "mil";
            text += u != 0 ? ", " : " ";
        }
        text += GroupWords(u);
        if (currencyWords)
            text += whole == 1 ? "real " : "reais ";
        if (c != 0) {
            text += "e ";
            text += GroupWords(c);
            text += centsWord;
        }
    }

    // The last word still carries its trailing blank, which must not reach the caller.
    text = rt::Trim(text);
    return rt::UCase(rt::Left(text, 1)) + rt::Mid(text, 2);
}

} // namespace core
