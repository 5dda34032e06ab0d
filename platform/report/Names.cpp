/*
 * Folds names to lower case byte by byte, without asking the C locale, so that two spellings can
 * be compared as plain strings.
 */
#include "platform/report/Names.h"

namespace report {

std::string Names::fold(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < name.size()) {
            // Both bytes of the pair are handled here: Ç is C3 87 and becomes C3 A7, since 87 + 20
            // = A7 in hex. A C3 that ends the name has no second byte and is copied as it is.
            unsigned char next = static_cast<unsigned char>(name[i + 1]);
            // U+00C0..U+00DE (but not U+00D7, the multiplication sign) are the
            // capitals of U+00E0..U+00FE.
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                next = static_cast<unsigned char>(next + 0x20);
            out += static_cast<char>(c);
            out += static_cast<char>(next);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace report
