/*
 * Lays stored values out as masked text and completes dates typed in part. ApplyInputMask picks a
 * pattern by its kind number and Fill puts the value's characters into it, leaving '_' where a
 * position has no digit. For typed dates, the Complete functions supply the missing parts and pass
 * the text to ParseTypedDate, which settles the century and refuses malformed text.
 * CompleteAndCheckDate applies this to a box, writing the full date back or telling the clerk it
 * is invalid.
 */
#include "core/Masks.h"

#include <string_view>
#include <vector>
#include "core/Conversions.h"
#include "core/Globals.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TwoDigitYear.h"

namespace core {

namespace {

struct MaskKind {
    std::string_view pattern;      // 'N' marks a digit position
    std::string_view separators;   // dropped from the stored value
};

// The kind number is the row's position in the table, so rows cannot be reordered or removed
// without changing the numbers. Null means there is no pattern to apply; otherwise the pointer
// stays valid, as the table is static.
const MaskKind* KindOf(int kind)
{
    static const MaskKind Kinds[] = {
        {"NN.NNN.NNN/NNNN-NN", "()/-."},
        {"NNN.NNN.NNN-NN", "()/-."},
        {"(NN)NNNN-NNNN", "()/-."},
        {"", ""},
        {"NNNN-NNNN", "()/-."},
        {"NNN.NNN-NNN", "()/-."},
        {"NN/NN/NNNN", "()/-."},
        {"", ""},
        {"NN:NN", "()/-.:"},
    };
    if (kind < 0 || kind > 8 || kind == mask::None || kind == mask::Text)
        return nullptr;
    return &Kinds[kind];
}

// The characters of a UTF-8 text, one string per character.
std::vector<std::string_view> Characters(std::string_view text)
{
    // The first byte tells the character's length, so "é" is one entry of two bytes. A character
    // cut short at the end yields the bytes that remain, since substr stops at the end of the
    // text.
    std::vector<std::string_view> chars;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0) n = 4;
        else if (lead >= 0xE0) n = 3;
        else if (lead >= 0xC0) n = 2;
        chars.push_back(text.substr(i, n));
        i += n;
    }
    return chars;
}

// Fills from the left and skips the value's own separators, so "12345678" and "1234-5678" both
// give "1234-5678" under "NNNN-NNNN", while "1234567" gives "1234-567_". A character that is no
// digit uses up its position as '_', and characters beyond the last position are dropped.
std::string Fill(std::string_view pattern, std::string_view value, std::string_view separators)
{
    std::string result(pattern);
    std::size_t pos = result.find('N');
    for (std::string_view ch : Characters(value)) {
        if (pos == std::string::npos)
            break;
        if (ch.size() == 1 && separators.find(ch[0]) != std::string_view::npos)
            continue;
        result[pos] = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9' ? ch[0] : '_';
        pos = result.find('N', pos + 1);
    }
    for (char& c : result)
        if (c == 'N')
            c = '_';
    return result;
}

// Empty text is refused too, which lets callers pass an accepted text to std::stoi without it
// throwing for lack of digits.
bool AllDigits(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool EndsWith(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

} // namespace

std::string ApplyInputMask(const rt::Value& value, int kind)
{
    if (kind == mask::Text)
        return value.isNull() ? std::string() : value.toText();
    const MaskKind* k = KindOf(kind);
    if (!k)
        return {};

    std::string text = value.isNull() ? std::string() : value.toText();
    // Without this step a date stored in another layout would have its digits laid out in the
    // wrong order. A text that denotes no date goes on as it is.
    if (kind == mask::Date && !value.isNull()) {
        // A date, or a text that denotes one, in its full form first.
        if (auto date = value.toDate())
            text = date->date().toBr();
    }
    if (rt::Trim(text).empty()) {
        std::string empty(k->pattern);
        for (char& c : empty)
            if (c == 'N')
                c = '_';
        return empty;
    }
    if (kind == mask::PhoneDdd) {
        // A number of eleven digits is a mobile's: nine after the area code.
        std::size_t chars = 0;
        // Separators are left out of the count, so "(11)98765-4321" counts 11 and takes the longer
        // pattern. Under the ten-digit pattern its last digit would be lost.
        for (std::string_view ch : Characters(text))
            if (!(ch.size() == 1 && k->separators.find(ch[0]) != std::string_view::npos))
                ++chars;
        if (chars > 10)
            return Fill("(NN)NNNNN-NNNN", text, k->separators);
    }
    return Fill(k->pattern, text, k->separators);
}

void SetPhoneMask(ui::MaskEdBox& box)
{
    box.setMasks(PhoneMask, MobileMask);
}

int FourDigitYear(int twoDigitYear, int currentYear)
{
    return rt::FourDigitYear(twoDigitYear, currentYear);
}

std::optional<rt::Date> ParseTypedDate(std::string_view text, int currentYear)
{
    const std::size_t slash1 = text.find('/');
    if (slash1 == std::string_view::npos)
        return std::nullopt;
    const std::size_t slash2 = text.find('/', slash1 + 1);
    if (slash2 == std::string_view::npos)
        return std::nullopt;
    const std::string_view d = text.substr(0, slash1);
    const std::string_view m = text.substr(slash1 + 1, slash2 - slash1 - 1);
    const std::string_view y = text.substr(slash2 + 1);
    // The length limits also keep std::stoi within range. A third slash would fall into the year
    // part and fail the digit test.
    if (!AllDigits(d) || !AllDigits(m) || !AllDigits(y) || d.size() > 2 || m.size() > 2)
        return std::nullopt;
    if (y.size() != 2 && y.size() != 4)
        return std::nullopt;
    int year = std::stoi(std::string(y));
    if (y.size() == 2)
        year = FourDigitYear(year, currentYear);
    return rt::Date::make(year, std::stoi(std::string(m)), std::stoi(std::string(d)));
}

// Tries the readings from the most complete to the least, each one only if those before it gave no
// date. With today in March 2024, "05/03/99__" is read with a two-digit year, "05/04/____" gets
// 2024, and "05/__/____" becomes "05/03/2024". Text that fits none of these is parsed as it
// stands, and no date gives nullopt.
std::optional<std::string> CompleteDateText(std::string_view typed, rt::Date today)
{
    const std::string text(typed);
    const int year = today.year();
    std::optional<rt::Date> date;
    if (EndsWith(text, "__") && text.size() >= 8)
        date = ParseTypedDate(text.substr(0, 8), year);
    if (!date && EndsWith(text, "____") && text.size() >= 6)
        date = ParseTypedDate(text.substr(0, 6) + std::to_string(year), year);
    if (!date && EndsWith(text, "__/____") && text.size() >= 3) {
        const std::string monthYear = rt::Right(today.toBr(), 7);   // "mm/yyyy"
        date = ParseTypedDate(text.substr(0, 3) + monthYear, year);
    }
    if (!date)
        date = ParseTypedDate(text, year);
    if (!date)
        return std::nullopt;
    return date->toBr();
}

// The two digits take their century by FourDigitYear, as in every other date
// box ("05/03/99__" is 1999, not 2099).
std::optional<std::string> CompleteTwoDigitYear(std::string_view typed, int currentYear)
{
    if (typed.size() != 10 || typed[2] != '/' || typed[5] != '/')
        return std::nullopt;
    std::string text(typed);
    const std::string year = text.substr(6, 4);
    // Only a year of two digits followed by two blanks is completed. Four digits pass unchanged,
    // and a year such as "199_" is refused rather than guessed.
    if (AllDigits(year.substr(0, 2)) && year.substr(2) == "__")
        text = text.substr(0, 6) + std::to_string(FourDigitYear(std::stoi(year.substr(0, 2)), currentYear));
    else if (!AllDigits(year))
        return std::nullopt;
    const auto date = ParseTypedDate(text, currentYear);
    if (!date)
        return std::nullopt;
    return date->toBr();
}

bool CompleteAndCheckDate(ui::MaskEdBox& box)
{
    // A slipped year ("10/01/0030") reads as a day but is none the shop can
    // mean: refused as an unreadable date, with what was typed kept.
    if (auto full = CompleteDateText(box.text(), rt::today()); full && TypedShopDate(*full)) {
        box.setText(*full);
        return true;
    }
    // ShowMessage takes no arguments, so the style and text are set in the shared variables before
    // the call.
    MessageStyle = 16;
    MessageText = "Data inválida. Digite a data no formato 'dd/mm/aaaa'.";
    Beep();
    ShowMessage();
    return false;
}

} // namespace core
