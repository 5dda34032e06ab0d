#include "platform/db/NoCase.h"

namespace db {

char32_t NoCase::fold(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs capitals and small letters side by side; the
        // run from U+0139 to U+0148 and from U+0179 puts the capital on the
        // odd code point, the rest on the even one.
        if (c == 0x178)
            return 0xFF;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c % 2 == 1) ? c + 1 : c;
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F)
            return c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    return c;
}

char32_t NoCase::next(std::string_view s, std::size_t& pos)
{
    const auto b0 = static_cast<unsigned char>(s[pos]);
    auto cont = [&](std::size_t i) -> int {
        if (pos + i >= s.size())
            return -1;
        const auto b = static_cast<unsigned char>(s[pos + i]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int len = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        c = b0 & 0x07;
    }
    for (int i = 1; i < len; ++i) {
        const int k = cont(static_cast<std::size_t>(i));
        if (k < 0) {
            len = 0;
            break;
        }
        c = (c << 6) | static_cast<char32_t>(k);
    }
    if (len == 0) {
        // A stray byte: above every real code point, still ordered by value.
        ++pos;
        return 0x110000 + b0;
    }
    pos += static_cast<std::size_t>(len);
    return c;
}

char32_t NoCase::base(char32_t c)
{
    // The letter under the accent of each small letter, '.' where there is none.
    static constexpr char latin1[] = "aaaaaa.ceeeeiiiidnooooo.ouuuuy.y";   // U+00E0 .. U+00FF
    static constexpr char extendedA[] =                                      // U+0100 .. U+017F
        "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii..jjkk.llllllllllnnnnnn...oooooo..rrrrrrssssssss"
        "ttttttuuuuuuuuuuuuwwyyyzzzzzz.";
    c = fold(c);
    char b = '.';
    if (c >= 0xE0 && c <= 0xFF)
        b = latin1[c - 0xE0];
    else if (c >= 0x100 && c <= 0x17F)
        b = extendedA[c - 0x100];
    return b == '.' ? c : static_cast<char32_t>(b);
}

namespace {

int compareFolded(std::string_view a, std::string_view b, bool accents)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        if (ca < 0x80 && cb < 0x80) {
            // Fast path for the common ASCII case.
            const int fa = (ca >= 'A' && ca <= 'Z') ? ca + 32 : ca;
            const int fb = (cb >= 'A' && cb <= 'Z') ? cb + 32 : cb;
            if (fa != fb)
                return fa < fb ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        const char32_t na = NoCase::next(a, i);
        const char32_t nb = NoCase::next(b, j);
        const char32_t fa = accents ? NoCase::fold(na) : NoCase::base(na);
        const char32_t fb = accents ? NoCase::fold(nb) : NoCase::base(nb);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

} // namespace

int NoCase::compare(std::string_view a, std::string_view b)
{
    // The letters without their accents decide ("Água" before "Arroz"); the
    // accents only break a tie, so "Jose" and "José" stay two names.
    if (const int byLetters = compareFolded(a, b, false))
        return byLetters;
    return compareFolded(a, b, true);
}

bool NoCase::like(std::string_view pattern, std::string_view text, char32_t escape)
{
    std::size_t p = 0, t = 0;
    std::size_t starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            std::size_t q = p;
            char32_t pc = next(pattern, q);
            bool literal = false;
            if (escape != 0 && pc == escape) {
                if (q >= pattern.size())
                    return false;   // an escape with nothing after it matches nothing
                pc = next(pattern, q);
                literal = true;
            }
            if (!literal && pc == U'%') {
                starP = q;
                starT = t;
                p = q;
                continue;
            }
            std::size_t u = t;
            const char32_t tc = next(text, u);
            if ((!literal && pc == U'_') || fold(pc) == fold(tc)) {
                p = q;
                t = u;
                continue;
            }
        }
        if (starP == std::string_view::npos)
            return false;
        next(text, starT);   // let the last % take one more character
        t = starT;
        p = starP;
    }
    while (p < pattern.size()) {
        std::size_t q = p;
        const char32_t pc = next(pattern, q);
        if (pc != U'%' || (escape != 0 && pc == escape))
            return false;
        p = q;
    }
    return true;
}

} // namespace db
