/*
 * Converts between UTF-8 and code points and handles case for ASCII and Latin-1 letters. Decoding
 * does not fail on broken input: a byte that fits no sequence becomes a character of its own
 * value.
 */
#include "platform/ui/Utf8.h"

#include "platform/runtime/Text.h"

namespace ui::utf8 {

std::u32string decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        char32_t c;
        int extra;
        // The high bits of the lead byte tell how many continuation bytes follow; its low bits are
        // the top of the code point.
        if (b < 0x80) {
            c = b;
            extra = 0;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        } else {
            // A stray byte: keep it as the Latin-1 character it would be.
            out.push_back(b);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 0x03, then 0x03 << 6 | 0x29
            // gives 0xE9.
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!ok) {
            out.push_back(b);
            // Only the lead byte is used up; the bytes after it are read afresh, so an ordinary
            // character behind a cut-off sequence is not lost.
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

std::string encode(char32_t c) {
    std::string out;
    rt::AppendUtf8(out, c);
    return out;
}

std::string encode(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) out += encode(c);
    return out;
}

int length(std::string_view s) {
    return static_cast<int>(decode(s).size());
}

char32_t upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // Latin-1 small letters lie 32 above their capitals. 0xF7 is the division sign, and 0xFF falls
    // outside the range because its capital is not in Latin-1.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    return c;
}

char32_t lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

std::string upper(std::string_view s) {
    auto u = decode(s);
    for (auto& c : u) c = upper(c);
    return encode(u);
}

bool isLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

}  // namespace ui::utf8
