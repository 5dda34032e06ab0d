#pragma once
// A table case's description as a GoogleTest name: its words run together,
// each begun in capitals, with only ASCII letters and digits kept ("bank
// account: the holder here" → "BankAccountTheHolderHere"), so a case keeps
// its name when rows are added before it and a race table row can name it.
#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

inline std::string CaseName(std::string_view text)
{
    std::string out;
    bool start = true;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80 && std::isalnum(c)) {
            out += static_cast<char>(start ? std::toupper(c) : c);
            start = false;
        } else if (c != '\'' && (c < 0x80 || (c & 0xC0) == 0xC0)) {
            // A blank or sign ends a word, an apostrophe does not ("group's"
            // is "Groups"); an accented letter is left out whole (its first
            // byte ends nothing, its others are skipped).
            start = start || c < 0x80;
        }
    }
    return out;
}

}  // namespace testsupport
