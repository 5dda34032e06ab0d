/*
 * Works on UTF-8 text by character, while the searching and slicing underneath is done on bytes.
 * charLen decides where each character ends, and byteOffset turns a character count into the byte
 * position at which Left, Right and Mid cut. The case functions and SortKey share one loop,
 * mapChars, which decodes a character, maps it and writes it back through AppendUtf8. No state
 * outlives a call, and each position is found by walking from the start of the text, so the cost
 * grows with its length.
 */
#include "platform/runtime/Text.h"

#include <cstdlib>
#include <vector>

#include "platform/runtime/DecimalText.h"

namespace rt {

namespace {

// Length in bytes of the UTF-8 character that starts at s[i]. A stray or
// truncated byte counts as a character of its own, so broken text never
// makes the helpers loop or read past the end.
std::size_t charLen(std::string_view s, std::size_t i)
{
    auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A
    // continuation byte such as 0xA7 fits no pattern and gets 1.
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // Must come before the loop below, which reads s[i + k] without a check of its own.
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// Byte offset of the character with 0-based index `n` (size() when past the end).
std::size_t byteOffset(std::string_view s, std::size_t n)
{
    std::size_t i = 0;
    while (n > 0 && i < s.size()) {
        i += charLen(s, i);
        --n;
    }
    return i;
}

// Decodes one character; a byte that is not valid UTF-8 comes back as -1.
char32_t decode(std::string_view s, std::size_t i, std::size_t len)
{
    auto b = static_cast<unsigned char>(s[i]);
    // A length of 1 with the high bit set means that charLen refused the sequence.
    if (len == 1) return b < 0x80 ? b : static_cast<char32_t>(-1);
    // Keeps the payload bits of the first byte; each later byte adds six more. "ç" is C3 A7: 0x03
    // shifted by six is 0xC0, and with 0x27 it makes 0xE7.
    char32_t cp = len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Case pairs of ASCII, Latin-1 and Latin Extended-A: the letters Portuguese
// (and the names of immigrant families) are written with.
char32_t upper(char32_t c)
{
    if (c >= 'a' && c <= 'z') return c - 32;
    // 0xF7 is the division sign, which lies among the letters and has no capital. lower leaves out
    // the multiplication sign 0xD7 in the same way.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    // Here a pair has its capital on the even code, so clearing the low bit gives it: 0x101
    // becomes 0x100. In the ranges of the next line the capital is the odd code: 0x13A becomes
    // 0x139.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t(1);
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    return c;
}

// The reverse of upper for the paired letters. 0xDF lies past the end of the Latin-1 range tested
// here and comes back unchanged.
char32_t lower(char32_t c)
{
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    return c;
}

// The base letter of an accented Latin-1 capital (0 when it has none).
char32_t baseLetter(char32_t c)
{
    // Indexed by c - 0xC0, so "Ç" (0xC7) takes slot 7, a 'C'. The codes refused below still hold a
    // slot, which keeps the letters after them in place.
    static constexpr char bases[] = "AAAAAAACEEEEIIIIDNOOOOO\0OUUUUYTS";   // U+00C0 .. U+00DF
    if (c >= 0xC0 && c <= 0xDF && c != 0xD7 && c != 0xDE && c != 0xDF) return static_cast<unsigned char>(bases[c - 0xC0]);
    if (c == 0x178) return 'Y';
    return 0;
}

// Counts the no-break space as a blank, so it starts a new word in ProperCase; the trim functions
// do not remove it.
bool isBlank(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0xA0; }

template <typename Map>
std::string mapChars(std::string_view s, Map map)
{
    // Bytes that do not decode are copied as they are and never reach the map. The map is called
    // in text order, which ProperCase relies on, and the result may differ in byte length from the
    // input.
    std::string out;
    out.reserve(s.size());
    std::size_t index = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t len = charLen(s, i);
        char32_t cp = decode(s, i, len);
        if (cp == static_cast<char32_t>(-1)) out += s[i];
        else AppendUtf8(out, map(cp, index));
        i += len;
        ++index;
    }
    return out;
}

} // namespace

std::size_t Len(std::string_view s)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += charLen(s, i)) ++n;
    return n;
}

std::string Left(std::string_view s, std::size_t n) { return std::string(s.substr(0, byteOffset(s, n))); }

std::string Right(std::string_view s, std::size_t n)
{
    std::size_t len = Len(s);
    // Also keeps len - n below from wrapping round, as both are unsigned.
    if (n >= len) return std::string(s);
    return std::string(s.substr(byteOffset(s, len - n)));
}

std::string Mid(std::string_view s, std::size_t start, std::size_t n)
{
    if (start < 1) start = 1;
    // Mid("João", 3, 1) starts at byte 2 and takes the two bytes of "ã". A start past the end
    // gives byte offset size(), from which substr returns an empty text.
    std::size_t from = byteOffset(s, start - 1);
    std::string_view rest = s.substr(from);
    if (n == std::string::npos) return std::string(rest);
    return std::string(rest.substr(0, byteOffset(rest, n)));
}

std::size_t InStr(std::string_view s, std::string_view what, std::size_t start)
{
    if (start < 1) start = 1;
    std::size_t from = byteOffset(s, start - 1);
    // A start just after the last character is still accepted, so an empty `what` is found there;
    // anything further gives 0.
    if (start - 1 > Len(s)) return 0;
    if (what.empty()) return start;
    std::size_t at = s.find(what, from);
    if (at == std::string_view::npos) return 0;
    // Turns the byte position back into a character position: in "João" the last "o" is at byte 4,
    // with three characters before it, so the answer is 4.
    return Len(s.substr(0, at)) + 1;
}

std::string UCase(std::string_view s)
{
    return mapChars(s, [](char32_t c, std::size_t) { return upper(c); });
}

std::string LCase(std::string_view s)
{
    return mapChars(s, [](char32_t c, std::size_t) { return lower(c); });
}

std::string ProperCase(std::string_view s)
{
    // Words are separated by blanks: "joão-paulo" stays one word, as people
    // typing names expect from the original.
    bool wordStart = true;
    // The capture is by reference, so each character sees whether the one before it was a blank.
    return mapChars(s, [&](char32_t c, std::size_t) {
        char32_t r = wordStart ? upper(c) : lower(c);
        wordStart = isBlank(c);
        return r;
    });
}

std::string LTrim(std::string_view s)
{
    // The blanks are ASCII, and no byte of a longer UTF-8 character equals one, so a byte search
    // cannot cut a character in two.
    std::size_t i = s.find_first_not_of(" \t\r\n");
    return i == std::string_view::npos ? std::string() : std::string(s.substr(i));
}

std::string RTrim(std::string_view s)
{
    std::size_t i = s.find_last_not_of(" \t\r\n");
    return i == std::string_view::npos ? std::string() : std::string(s.substr(0, i + 1));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string PadRight(std::string_view s, std::size_t width, char fill)
{
    std::size_t len = Len(s);
    if (len >= width) return Left(s, width);
    return std::string(s) + std::string(width - len, fill);
}

std::string PadLeft(std::string_view s, std::size_t width, char fill)
{
    std::size_t len = Len(s);
    // Text that is too long keeps its left end here too: "12345" at width 3 gives "123".
    if (len >= width) return Left(s, width);
    return std::string(width - len, fill) + std::string(s);
}

std::string Replace(std::string_view s, std::string_view from, std::string_view to)
{
    // An empty `from` would be found at the same place forever.
    if (from.empty()) return std::string(s);
    std::string out;
    std::size_t i = 0;
    while (true) {
        std::size_t at = s.find(from, i);
        if (at == std::string_view::npos) break;
        out.append(s.substr(i, at - i));
        out.append(to);
        // Goes on after the match in the source, so inserted text is not searched again: replacing
        // "a" by "aa" in "aa" gives "aaaa".
        i = at + from.size();
    }
    out.append(s.substr(i));
    return out;
}

double Val(std::string_view s)
{
    // Blanks are skipped anywhere, as the original did ("1 234" reads 1234).
    std::string compact;
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
    std::size_t i = 0;
    std::string number;
    if (i < compact.size() && (compact[i] == '-' || compact[i] == '+')) number += compact[i++];
    auto digits = [&] {
        std::size_t n = 0;
        while (i < compact.size() && compact[i] >= '0' && compact[i] <= '9') {
            number += compact[i++];
            ++n;
        }
        return n;
    };
    std::size_t count = digits();
    if (i < compact.size() && compact[i] == '.') {
        number += compact[i++];
        count += digits();
    }
    // A lone sign or point is not a number.
    if (count == 0) return 0;
    if (i < compact.size() && (compact[i] == 'e' || compact[i] == 'E' || compact[i] == 'd' || compact[i] == 'D')) {
        // The exponent counts only when digits follow its mark: "12e" falls back to 12. A "d" mark
        // is rewritten as "e" for strtod, so "-1.5d2" reads -150.
        std::size_t mark = i;
        std::string saved = number;
        number += 'e';
        ++i;
        if (i < compact.size() && (compact[i] == '-' || compact[i] == '+')) number += compact[i++];
        if (digits() == 0) {
            number = saved;
            i = mark;
        }
    }
    return std::strtod(number.c_str(), nullptr);
}

bool IsNumeric(std::string_view s) { return DecimalText::parseShop(s).has_value(); }

std::string SortKey(std::string_view s)
{
    return mapChars(s, [](char32_t c, std::size_t) {
        // Capitals first, because baseLetter knows only capitals: "ç" becomes "Ç", then "C". A
        // letter without a base there keeps its capital form.
        char32_t u = upper(c);
        char32_t base = baseLetter(u);
        return base ? base : u;
    });
}

std::string FoldCase(std::string_view s) { return UCase(s); }

std::string DigitsOnly(std::string_view s)
{
    std::string out;
    // Bytes of accented characters are 0x80 or above, so none can pass for a digit.
    for (char c : s)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // The reverse of decode: 0xE7 gives 0xC0 | 3 and 0x80 | 0x27, the bytes C3 A7.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace rt
