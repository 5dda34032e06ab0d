#pragma once
// UTF-8 text helpers. Lengths and positions count characters, not bytes, and
// positions are 1-based like the original's Mid/InStr.
#include <string>
#include <string_view>

namespace rt {

std::size_t Len(std::string_view s);
std::string Left(std::string_view s, std::size_t n);
std::string Right(std::string_view s, std::size_t n);
std::string Mid(std::string_view s, std::size_t start, std::size_t n = std::string::npos);
// 1-based position of `what` in `s` from `start`, 0 when absent.
std::size_t InStr(std::string_view s, std::string_view what, std::size_t start = 1);
std::string UCase(std::string_view s);        // accented letters included (ç -> Ç)
std::string LCase(std::string_view s);
std::string ProperCase(std::string_view s);   // "joÃO da silva" -> "João Da Silva"
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string PadRight(std::string_view s, std::size_t width, char fill = ' ');   // cuts when longer
std::string PadLeft(std::string_view s, std::size_t width, char fill = ' ');
std::string Replace(std::string_view s, std::string_view from, std::string_view to);
// The original's Val(): the leading number of the text ("12,5abc" reads the
// digits up to the first character that is not part of a number); "." is the
// decimal point there, as in the original. Empty or no number gives 0.
double Val(std::string_view s);
// True when the text reads whole as a number in the shop's format ("1.234,56", "12", "-3,5").
bool IsNumeric(std::string_view s);
// Letter-case and accent folding used by the database's text comparisons:
// upper case with accents kept ("joão" -> "JOÃO").
std::string FoldCase(std::string_view s);
// Capitals with the accents taken off ("Área" -> "AREA", "ç" -> "C"): a key
// for putting names in the order people expect (Área before Banco).
std::string SortKey(std::string_view s);
// Only the decimal digits of the text ("123.456.789-09" -> "12345678909").
std::string DigitsOnly(std::string_view s);
// Appends the UTF-8 bytes of one code point (up to U+10FFFF; the caller
// keeps out the surrogate block, which UTF-8 cannot hold).
void AppendUtf8(std::string& out, char32_t cp);

} // namespace rt
