#pragma once
// UTF-8 to code points and back, for the editing inside the controls.
#include <string>
#include <string_view>

namespace ui::utf8 {

std::u32string decode(std::string_view s);
std::string encode(std::u32string_view s);
std::string encode(char32_t c);
int length(std::string_view s);
// Letter case of a code point (Latin-1 letters included).
char32_t upper(char32_t c);
char32_t lower(char32_t c);
std::string upper(std::string_view s);
bool isLetter(char32_t c);
bool isDigit(char32_t c);

}  // namespace ui::utf8
