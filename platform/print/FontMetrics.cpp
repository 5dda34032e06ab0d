/*
 * Estimates text sizes from a font's name and point size alone, without loading a face. Names are
 * matched without regard to ASCII case, and a character's width depends on the name's class and
 * the size, so bold text measures the same as regular.
 */
#include "platform/print/FontMetrics.h"

#include <algorithm>
#include <cctype>

namespace print {

namespace {

std::string lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::size_t characters(std::string_view text)
{
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "é" counts
    // once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

std::string FontMetrics::installedFamily(std::string_view name)
{
    const std::string n = lower(name);
    if (n == "courier new" || n == "courier")
        return "Liberation Mono";
    if (n == "times new roman" || n == "times")
        return "Liberation Serif";
    if (n == "arial" || n == "helvetica" || n == "ms sans serif")
        return "Liberation Sans";
    return std::string(name);
}

bool FontMetrics::isMonospace(std::string_view name)
{
    const std::string n = lower(name);
    return n == "courier new" || n == "courier" || n == "liberation mono" || n == "dejavu sans mono" ||
           n == "monospace";
}

double FontMetrics::charWidth(const Font& font)
{
    const double em = font.size * MmPerPoint;
    // At 10 points an em is about 3.53 mm, giving 2.12 mm monospaced and 1.76 mm otherwise.
    return isMonospace(font.name) ? 0.6 * em : 0.5 * em;
}

double FontMetrics::textWidth(std::string_view text, const Font& font)
{
    return static_cast<double>(characters(text)) * charWidth(font);
}

double FontMetrics::lineHeight(const Font& font)
{
    return font.size * 1.15 * MmPerPoint;
}

} // namespace print
