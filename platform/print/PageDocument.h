#pragma once
// The page document: what every printed output of the system becomes before
// it reaches a screen, a printer or a file. A document is a list of pages of
// positioned primitives (text runs, lines, boxes, images), all measured in
// millimetres from the top-left corner of the paper. The report engine and the
// printer object both produce it; the preview, printing, PDF, plain text and
// CSV renderers only read it.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace print {

enum class Align : std::uint8_t { Left, Center, Right };

// Which part of a report a primitive came from, so that a renderer can tell
// detail rows apart (CSV export) without knowing the report.
enum class Band : std::uint8_t { None, ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

struct Font {
    std::string name = "Courier New";
    double size = 10;   // points
    bool bold = false;
    bool operator==(const Font&) const = default;
};

// A font as a text run holds it. A long report lays out a million runs in a
// handful of fonts, so each distinct font is kept once for the life of the
// program and a run holds only its address; equal fonts share one address,
// so runs compare their fonts by it. Safe to make from any thread.
class FontRef {
public:
    FontRef();                  // the default Font
    FontRef(const Font& font);  // NOLINT: a Font is taken where a FontRef is asked for
    const Font& operator*() const { return *font_; }
    const Font* operator->() const { return font_; }
    operator const Font&() const { return *font_; }  // NOLINT: reads as the font it names
    bool operator==(const FontRef&) const = default;
    bool operator==(const Font& font) const { return *font_ == font; }

private:
    const Font* font_;
};

// A run of text on one line. (x, y) is the top-left corner of its box; a
// width of 0 means the text's natural width (left-aligned at x). With a
// width, `align` places the text inside [x, x + width].
struct TextRun {
    double x = 0, y = 0, width = 0, height = 0;
    std::string text;
    FontRef font;
    std::int32_t row = -1;   // detail row number within the document, -1 for other bands
    Align align = Align::Left;
    Band band = Band::None;
    bool operator==(const TextRun&) const = default;
};

struct Line {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double thickness = 0.2;
    bool operator==(const Line&) const = default;
};

struct Box {
    double x = 0, y = 0, width = 0, height = 0;
    double thickness = 0.2;
    bool operator==(const Box&) const = default;
};

struct Image {
    double x = 0, y = 0, width = 0, height = 0;
    std::string path;   // a file the renderer loads; a missing file draws nothing
    bool operator==(const Image&) const = default;
};

using Item = std::variant<TextRun, Line, Box, Image>;

struct Page {
    double width = 210, height = 297;   // paper size in mm, orientation applied
    std::vector<Item> items;
};

class PageDocument {
public:
    std::string title;
    std::vector<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    bool empty() const { return pages.empty(); }

    // One line per primitive, in page order, for tests and diagnostics:
    //   page 1 210x297
    //   T 10.0 20.5 w=40.0 R "1.234,56" Courier New 10 b D#3
    //   L 10.0 30.0 200.0 30.0
    //   B 10.0 30.0 190.0 20.0
    //   I 10.0 30.0 40.0 20.0 logo.png
    std::string dump() const;
};

} // namespace print
