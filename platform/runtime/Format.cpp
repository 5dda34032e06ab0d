/*
 * Renders a value through a pattern by splitting the pattern at its semicolons, judging from a
 * section's characters whether it describes a number, a date or text, and passing both to the
 * matching formatter. Numbers become DecimalText, so scaling and rounding work on decimal digits.
 * The number and date formatters cut the section into tokens first and then write the tokens out.
 * Patterns are checked while they are being used, by throwing from badPattern(), which is why Null
 * and blank values still send a dummy value through a formatter. Nothing is kept between calls.
 */
#include "platform/runtime/Format.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/runtime/DecimalText.h"
#include "platform/runtime/Text.h"

namespace rt {

namespace {

[[noreturn]] void badPattern(std::string_view pattern)
{
    throw std::invalid_argument(fmt::format("unsupported format pattern \"{}\"", pattern));
}

// Splits the pattern into its sections (positive;negative;zero), leaving
// quoted text and backslash escapes whole.
std::vector<std::string> sections(std::string_view pattern)
{
    // Starts with one section, so secs[0] exists even for an empty pattern; ";;" gives three empty
    // ones.
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '"') {
            std::size_t end = pattern.find('"', i + 1);
            // An unclosed quote runs to the end of the pattern. The quotes themselves are kept
            // because the later steps parse the section again.
            if (end == std::string_view::npos) end = pattern.size() - 1;
            out.back().append(pattern.substr(i, end - i + 1));
            i = end;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            out.back().append(pattern.substr(i, 2));
            ++i;
        } else if (c == ';') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

enum class Kind { General, Number, Date, Text };

bool isDateLetter(char c)
{
    // Setting bit 0x20 folds ASCII capitals to small letters, so "DD/MM" is recognised like
    // "dd/mm".
    switch (c | 0x20) {
    case 'd': case 'm': case 'y': case 'h': case 'n': case 's': return true;
    default: return false;
    }
}

// Quoted and escaped characters do not count. A digit place settles the matter at once, even after
// date letters; otherwise date letters win over text marks. A non-empty section with none of these
// is reported as Number, and Format() then looks for a digit place in it.
Kind kindOf(std::string_view section)
{
    bool date = false, text = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '"') {
            std::size_t end = section.find('"', i + 1);
            i = end == std::string_view::npos ? section.size() : end;
        } else if (c == '\\') {
            ++i;
        } else if (c == '0' || c == '#') {
            return Kind::Number;
        } else if (isDateLetter(c)) {
            date = true;
        } else if (c == '@' || c == '&' || c == '<' || c == '>') {
            text = true;
        }
    }
    if (date) return Kind::Date;
    if (text) return Kind::Text;
    return section.empty() ? Kind::General : Kind::Number;
}

// ---- numbers -------------------------------------------------------------

struct NumTok {
    // text is filled for Literal alone; the other types are marks that say everything by
    // themselves.
    enum Type { Zero, Hash, Point, Comma, Literal } type;
    std::string text;
};

std::string groupDigits(const std::string& digits)
{
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // True when the digits still to come are a multiple of three: "1234567" gets a dot before
        // the 2 and before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

// Works in passes: tokenise the section, read its commas and places, scale and round the value,
// then lay the digits over the tokens. withSign is false when the section was picked for negative
// values and draws its own sign. pattern is the whole pattern, wanted for the error message.
std::string formatNumber(DecimalText value, std::string_view section, bool withSign, std::string_view pattern)
{
    std::vector<NumTok> toks;
    bool percent = false, seenPoint = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '"') {
            std::size_t end = section.find('"', i + 1);
            if (end == std::string_view::npos) end = section.size();
            toks.push_back({NumTok::Literal, std::string(section.substr(i + 1, end - i - 1))});
            i = end;
        } else if (c == '\\' && i + 1 < section.size()) {
            toks.push_back({NumTok::Literal, std::string(1, section[++i])});
        } else if (c == '0') {
            toks.push_back({NumTok::Zero, {}});
        } else if (c == '#') {
            toks.push_back({NumTok::Hash, {}});
        } else if (c == '.' && !seenPoint) {
            // The first dot is the decimal point; a later dot, or a comma after the point, falls
            // through to the last branch and prints as it stands.
            seenPoint = true;
            toks.push_back({NumTok::Point, {}});
        } else if (c == ',' && !seenPoint) {
            toks.push_back({NumTok::Comma, {}});
        } else if (c == '%') {
            percent = true;
            toks.push_back({NumTok::Literal, "%"});
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            badPattern(pattern);
        } else {
            toks.push_back({NumTok::Literal, std::string(1, c)});
        }
    }

    // A comma between digit places groups thousands; commas that end the
    // whole part divide by a thousand each.
    bool grouping = false;
    int thousands = 0;
    // Without a point this stays at the token count, so the whole pattern counts as whole part and
    // the loops over the fraction do nothing.
    std::size_t pointAt = toks.size();
    for (std::size_t i = 0; i < toks.size(); ++i)
        if (toks[i].type == NumTok::Point) pointAt = i;
    for (std::size_t i = 0; i < pointAt; ++i) {
        if (toks[i].type != NumTok::Comma) continue;
        bool digitBefore = false, digitAfter = false;
        for (std::size_t k = 0; k < i; ++k) digitBefore |= toks[k].type == NumTok::Zero || toks[k].type == NumTok::Hash;
        for (std::size_t k = i + 1; k < pointAt; ++k) digitAfter |= toks[k].type == NumTok::Zero || toks[k].type == NumTok::Hash;
        // In "#,##0," the first comma groups and the last one divides, so 1234567 becomes 1234.567
        // and prints as "1.235". A comma with no digit place before it has no effect.
        if (digitBefore && digitAfter) grouping = true;
        else if (digitBefore) ++thousands;
    }

    int intPlaces = 0, minInt = 0, fracPlaces = 0, minFrac = 0;
    bool zeroSeen = false;
    for (std::size_t i = 0; i < toks.size(); ++i) {
        bool digit = toks[i].type == NumTok::Zero || toks[i].type == NumTok::Hash;
        if (!digit) continue;
        if (i < pointAt) {
            ++intPlaces;
            zeroSeen |= toks[i].type == NumTok::Zero;
            // Counts from the first 0 onwards, so a # after it is a required digit too: "0##"
            // prints 5 as "005".
            if (zeroSeen) ++minInt;
        } else {
            ++fracPlaces;
            // Places up to the last 0 must print. In "0.0#" minFrac is 1 and fracPlaces is 2, so 2
            // gives "2,0" and 2.25 gives "2,25".
            if (toks[i].type == NumTok::Zero) minFrac = fracPlaces;
        }
    }

    // Scaling has to come before rounding, so that the rounding falls on the digits shown: 0.125
    // under "#0%" becomes 12.5 and then prints as "13%".
    if (percent) value = value.timesPowerOfTen(2);
    if (thousands) value = value.timesPowerOfTen(-3 * thousands);
    value = value.rounded(fracPlaces);
    // Read after rounding, which drops the sign of zero: -0.004 under "0.00" prints "0,00".
    bool negative = value.negative() && withSign;

    std::string intDigits = value.intDigits();
    // Zero has no whole digits, so "#,###" prints it as nothing, while a 0 place pads it to "0".
    if (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
    std::string fracDigits = value.fracDigits(fracPlaces);
    while (static_cast<int>(fracDigits.size()) > minFrac && fracDigits.back() == '0') fracDigits.pop_back();

    // The whole part is laid from the right: each digit place takes one digit
    // and the leftmost one takes whatever is left over.
    std::vector<std::string> intOut(pointAt);
    int firstDigit = -1;
    for (std::size_t i = 0; i < pointAt; ++i)
        if (toks[i].type == NumTok::Zero || toks[i].type == NumTok::Hash) {
            firstDigit = static_cast<int>(i);
            break;
        }
    // With grouping the whole number goes in at the first digit place and the other places stay
    // empty, because the dots follow the number's length and not the pattern: "##,##0" prints
    // 1234567 as "1.234.567".
    if (grouping) {
        bool placed = false;
        for (std::size_t i = 0; i < pointAt; ++i) {
            if (toks[i].type == NumTok::Literal) intOut[i] = toks[i].text;
            else if (!placed && (toks[i].type == NumTok::Zero || toks[i].type == NumTok::Hash)) {
                intOut[i] = groupDigits(intDigits);
                placed = true;
            }
        }
    } else {
        // Literals between places keep their position: 1234 under "000-000" is padded to "001234"
        // and comes out as "001-234".
        std::size_t remaining = intDigits.size();
        for (int i = static_cast<int>(pointAt) - 1; i >= 0; --i) {
            const NumTok& t = toks[i];
            if (t.type == NumTok::Literal) {
                intOut[i] = t.text;
            } else if (t.type == NumTok::Zero || t.type == NumTok::Hash) {
                // Digits beyond the pattern are kept: for 1234 under "00" the right place takes
                // the 4 and this one takes "123".
                if (i == firstDigit) {
                    intOut[i] = intDigits.substr(0, remaining);
                    remaining = 0;
                } else if (remaining > 0) {
                    intOut[i] = intDigits.substr(remaining - 1, 1);
                    --remaining;
                }
            }
        }
    }

    std::string out;
    for (auto& s : intOut) out += s;
    // Optional decimal places that print no digit end the number at its
    // whole part: 6 in "##,##0.###" is "6", not "6,". A literal after them
    // still follows the comma, as the CEP pattern "0##.###-###" shows.
    bool literalAfter = false;
    for (std::size_t i = pointAt; i < toks.size(); ++i) literalAfter |= toks[i].type == NumTok::Literal;
    const bool bareComma = fracDigits.empty() && !literalAfter;
    std::size_t fracIndex = 0;
    for (std::size_t i = pointAt; i < toks.size(); ++i) {
        const NumTok& t = toks[i];
        if (t.type == NumTok::Point) { if (!bareComma) out += ','; }
        else if (t.type == NumTok::Literal) out += t.text;
        else if (t.type == NumTok::Zero || t.type == NumTok::Hash) {
            // Optional places past the last kept digit print nothing.
            if (fracIndex < fracDigits.size()) out += fracDigits[fracIndex];
            ++fracIndex;
        }
    }
    return negative ? "-" + out : out;
}

// Currency goes in by its raw integer at scale 4, so it never passes through a double. A date
// counts as its numeric form and a bool as 1 or 0. Text that parseShop() cannot read gives
// nothing, and callers then fall back on toText().
std::optional<DecimalText> numberOf(const Value& value)
{
    const auto& v = value.storage();
    if (auto i = std::get_if<std::int64_t>(&v)) return DecimalText::fromInt(*i);
    if (auto d = std::get_if<double>(&v)) return DecimalText::fromDouble(*d);
    if (auto c = std::get_if<Currency>(&v)) return DecimalText::fromScaled(c->raw(), 4);
    if (auto b = std::get_if<bool>(&v)) return DecimalText::fromInt(*b ? 1 : 0);
    if (value.isDate()) return DecimalText::fromDouble(value.toDouble());
    if (auto s = std::get_if<std::string>(&v)) return DecimalText::parseShop(*s);
    return std::nullopt;
}

std::string formatNumberValue(const Value& value, const std::vector<std::string>& secs, std::string_view pattern)
{
    auto number = numberOf(value);
    if (!number) return value.toText();   // text that is no number stays as it is
    const std::string* section = &secs[0];
    bool withSign = true;
    // The choice looks at the value before rounding, so -0.001 under "0.00;(0.00)" prints
    // "(0,00)". When the section for negatives is absent or empty, the first one serves and the
    // minus is written in front.
    if (number->negative() && secs.size() > 1 && !secs[1].empty()) {
        section = &secs[1];
        withSign = false;
    } else if (number->isZero() && secs.size() > 2 && !secs[2].empty()) {
        section = &secs[2];
    }
    // Happens with a pattern such as ";(0)", whose first section is empty: 5.5 then prints as
    // "5,5".
    if (section->empty()) return number->plain(',');
    return formatNumber(*number, *section, withSign, pattern);
}

// ---- dates ---------------------------------------------------------------

constexpr const char* MonthNames[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                      "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
constexpr const char* MonthAbbr[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
// Starts on Sunday because weekday() counts Sunday as 1 and the day tables are read at weekday() -
// 1.
constexpr const char* DayNames[] = {"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                                    "quinta-feira", "sexta-feira", "sábado"};
constexpr const char* DayAbbr[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};

// One run of a repeated letter with its length, or one piece of literal text.
struct DateTok {
    char letter = 0;   // lower-case token letter, 0 for literal text
    int count = 0;
    std::string text;
};

// Cuts the section into letter runs and literals, settles which m runs mean minutes, then writes
// each token. The length of a run picks the form: 7 March is "7/3" under "d/m" and "07/mar" under
// "dd/mmm".
std::string formatDate(const DateTime& t, std::string_view section, std::string_view pattern)
{
    std::vector<DateTok> toks;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '"') {
            std::size_t end = section.find('"', i + 1);
            if (end == std::string_view::npos) end = section.size();
            toks.push_back({0, 0, std::string(section.substr(i + 1, end - i - 1))});
            i = end;
        } else if (c == '\\' && i + 1 < section.size()) {
            toks.push_back({0, 0, std::string(1, section[++i])});
        } else if (isDateLetter(c)) {
            char letter = static_cast<char>(c | 0x20);
            int count = 1;
            while (i + 1 < section.size() && (section[i + 1] | 0x20) == letter) {
                ++i;
                ++count;
            }
            toks.push_back({letter, count, {}});
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            badPattern(pattern);
        } else {
            toks.push_back({0, 0, std::string(1, c)});
        }
    }

    // "m" right after an hour or right before seconds means minutes.
    for (std::size_t i = 0; i < toks.size(); ++i) {
        // Runs longer than two stay with the month branch below, which writes a name or throws.
        if (toks[i].letter != 'm' || toks[i].count > 2) continue;
        bool minute = false;
        // Looks at the nearest letter token on either side, stepping over literals. In "dd/mm/yyyy
        // hh:mm" the first mm has d and y beside it and stays the month, while the second follows
        // hh and becomes minutes. "mm:ss" is settled by the search to the right.
        for (int k = static_cast<int>(i) - 1; k >= 0; --k)
            if (toks[k].letter) {
                minute = toks[k].letter == 'h';
                break;
            }
        for (std::size_t k = i + 1; !minute && k < toks.size(); ++k)
            if (toks[k].letter) {
                minute = toks[k].letter == 's';
                break;
            }
        // n is the pattern's own letter for minutes, so both spellings meet in one branch below.
        if (minute) toks[i].letter = 'n';
    }

    Date d = t.date();
    std::string out;
    // One letter prints the bare number and two pad it: 5 comes out as "5" or "05".
    auto num = [&](int v, int count) { out += count >= 2 ? fmt::format("{:02}", v) : std::to_string(v); };
    for (const DateTok& tok : toks) {
        switch (tok.letter) {
        case 0: out += tok.text; break;
        case 'd':
            if (tok.count <= 2) num(d.day(), tok.count);
            else if (tok.count == 3) out += DayAbbr[d.weekday() - 1];
            else if (tok.count == 4) out += DayNames[d.weekday() - 1];
            else badPattern(pattern);
            break;
        case 'm':
            if (tok.count <= 2) num(d.month(), tok.count);
            else if (tok.count == 3) out += MonthAbbr[d.month() - 1];
            else if (tok.count == 4) out += MonthNames[d.month() - 1];
            else badPattern(pattern);
            break;
        // Years take two or four letters, so 2007 gives "07" or "2007"; other lengths throw.
        case 'y':
            if (tok.count == 2) out += fmt::format("{:02}", d.year() % 100);
            else if (tok.count == 4) out += fmt::format("{:04}", d.year());
            else badPattern(pattern);
            break;
        case 'h':
            if (tok.count > 2) badPattern(pattern);
            num(t.hour(), tok.count);
            break;
        case 'n':
            if (tok.count > 2) badPattern(pattern);
            num(t.minute(), tok.count);
            break;
        case 's':
            if (tok.count > 2) badPattern(pattern);
            num(t.second(), tok.count);
            break;
        }
    }
    return out;
}

// Text must parse as a date to be formatted and is otherwise handed back unchanged; other values
// go through toDate(), with toText() as the fallback.
std::string formatDateValue(const Value& value, const std::string& section, std::string_view pattern)
{
    std::optional<DateTime> t;
    if (value.isText()) {
        t = DateTime::parse(value.toText());
        if (!t) return value.toText();   // text that is no date stays as it is
    } else {
        t = value.toDate();
        if (!t) return value.toText();
    }
    return formatDate(*t, section, pattern);
}

// ---- text ----------------------------------------------------------------

std::string formatText(const Value& value, const std::string& section, std::string_view pattern)
{
    // The marks act on the whole text wherever they stand in the section, and each @ adds one to
    // the minimum width. Characters other than these four throw, blanks and quotes included.
    std::string text = value.toText();
    std::size_t spaces = 0;
    for (char c : section) {
        if (c == '>') text = UCase(text);
        else if (c == '<') text = LCase(text);
        else if (c == '@') ++spaces;
        else if (c != '&') badPattern(pattern);
    }
    // The width is at least the text's own length: "@@@" asks for 3 with "ab" but for 5 with
    // "abcde".
    return PadLeft(text, std::max(spaces, Len(text)));
}

} // namespace

// Takes the kind from the first section, or from the first non-empty one when that is empty, and
// hands over to one formatter. Number patterns can use three sections; date and text patterns are
// formatted with the first.
std::string Format(const Value& value, std::string_view pattern)
{
    std::vector<std::string> secs = sections(pattern);
    Kind kind = kindOf(secs[0]);
    if (kind == Kind::General)
        for (const auto& s : secs)
            if (!s.empty()) {
                kind = kindOf(s);
                break;
            }
    // kindOf() also answers Number for characters it does not know, so a first section without a
    // digit place is refused here: "abc" throws.
    if (kind == Kind::Number && !secs[0].empty() && secs[0].find_first_of("0#") == std::string::npos) badPattern(pattern);
    // Blank text is let through under a text pattern, since "@" may still have to pad it.
    if (value.isNull() || (value.isText() && Trim(value.toText()).empty() && kind != Kind::Text)) {
        // Nothing to show, but the pattern is still checked so that a typo
        // fails in the tests even when they only pass empty fields.
        if (kind == Kind::Number) formatNumberValue(Value(0), secs, pattern);
        // The result is dropped; the call is made for the exception a bad pattern raises.
        if (kind == Kind::Date) formatDate(DateTime(), secs[0], pattern);
        if (kind == Kind::Text) formatText(Value(), secs[0], pattern);
        return value.toText();
    }
    switch (kind) {
    // Text and dates print as they are, while other values that read as numbers print ungrouped:
    // 0.1 + 0.2 gives "0,3" and true gives "1".
    case Kind::General: {
        if (value.isText() || value.isDate()) return value.toText();
        auto n = numberOf(value);
        return n ? n->plain(',') : value.toText();
    }
    case Kind::Number: return formatNumberValue(value, secs, pattern);
    case Kind::Date: return formatDateValue(value, secs[0], pattern);
    case Kind::Text: return formatText(value, secs[0], pattern);
    }
    return {};
}

// Builds a pattern of zeros, so the rules of Format() apply: at width 3, 7 gives "007", 12345
// stays whole because the leftmost place takes the extra digits, and 7.5 rounds to "008". A width
// below 1 counts as 1, since an empty pattern would mean the general form.
std::string PadCode(const Value& value, int width)
{
    return Format(value, std::string(static_cast<std::size_t>(std::max(width, 1)), '0'));
}

} // namespace rt
