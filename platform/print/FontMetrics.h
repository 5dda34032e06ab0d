#pragma once
// Text measures shared by the engine, the printer object and the plain-text
// renderer, so that every output lays text out the same way without asking a
// window system. Monospaced faces (Courier New and its stand-ins) advance 0.6
// em per character, which is exact for Courier New and Liberation Mono; other
// faces are estimated at 0.5 em, enough for wrapping and right alignment.
#include <string>
#include <string_view>
#include "platform/print/PageDocument.h"

namespace print {

class FontMetrics {
public:
    static constexpr double MmPerPoint = 25.4 / 72.0;
    static constexpr double MmPerTwip = 25.4 / 1440.0;

    // The installed face that stands in for a face named by the system:
    // Courier New -> Liberation Mono (same advance widths), Times New Roman ->
    // Liberation Serif, Arial -> Liberation Sans; any other name is kept.
    static std::string installedFamily(std::string_view name);
    static bool isMonospace(std::string_view name);

    // Advance of one character, in mm.
    static double charWidth(const Font& font);
    // Width of `text` (UTF-8, counted in characters), in mm.
    static double textWidth(std::string_view text, const Font& font);
    // Distance from one line of text to the next, in mm.
    static double lineHeight(const Font& font);
};

} // namespace print
