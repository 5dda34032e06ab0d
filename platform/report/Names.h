#pragma once
// Names of tables, fields, formulas and report files match without regard to
// letter case, accented capitals included.
#include <string>
#include <string_view>

namespace report {

class Names {
public:
    // Lower case for ASCII and the Latin-1 letters (UTF-8 "Ç" -> "ç").
    static std::string fold(std::string_view name);
    static bool equal(std::string_view a, std::string_view b) { return fold(a) == fold(b); }
};

} // namespace report
