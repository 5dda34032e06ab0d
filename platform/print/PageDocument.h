#pragma once
// The page document: what every printed output of the system becomes before
// it reaches a screen, a printer or a file. A document is a list of pages of
// positioned primitives (text runs, lines, boxes, images), all measured in
// millimetres from the top-left corner of the paper. The report engine and the
// printer object both produce it; the preview, printing, PDF, plain text and
// CSV renderers only read it.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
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

// The text of a run, in 16 bytes: up to 15 bytes are held in place (most
// printed values: numbers, dates, captions), longer texts in one block of
// exactly their length. A std::string would take 32 bytes in place and a
// larger block, for each of a long report's million runs.
class Text {
public:
    Text() noexcept { clear(); }
    Text(std::string_view text) { assign(text); }   // NOLINT: made from any text
    Text(const std::string& text) { assign(text); }   // NOLINT
    Text(const char* text) { assign(text); }   // NOLINT
    Text(const Text& other) { assign(other.view()); }
    Text(Text&& other) noexcept;
    Text& operator=(const Text& other);
    Text& operator=(Text&& other) noexcept;
    ~Text() { release(); }

    std::string_view view() const;
    operator std::string_view() const { return view(); }   // NOLINT: reads as its text
    std::string str() const { return std::string(view()); }
    std::size_t size() const { return view().size(); }
    bool empty() const { return size() == 0; }

    friend bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }
    friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const Text& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const Text& a, const char* b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const Text& text);

private:
    static constexpr unsigned char Outside = 0xFF;   // tag of a text held in its own block
    void clear() noexcept;
    void assign(std::string_view text);
    void release() noexcept;
    bool outside() const { return static_cast<unsigned char>(bytes_[15]) == Outside; }

    // In place: the bytes, then the length in the last byte. Outside: the
    // block's address, its length, and the tag in the last byte.
    char bytes_[16];
};

// A run of text on one line. (x, y) is the top-left corner of its box; a
// width of 0 means the text's natural width (left-aligned at x). With a
// width, `align` places the text inside [x, x + width].
struct TextRun {
    double x = 0, y = 0, width = 0, height = 0;
    Text text;
    FontRef font;
    std::int32_t row = -1;   // detail row number within the document, -1 for other bands
    Align align = Align::Left;
    Band band = Band::None;
    // Where `text` is a value cut to its cell: 1 + the place of the whole
    // value in its page's `whole` list; 0 where `text` is all of it.
    std::uint16_t whole = 0;
    bool operator==(const TextRun&) const = default;
};
// A long report lays out a million runs: a run stays within 64 bytes.
static_assert(sizeof(TextRun) <= 64);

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
    // The values its runs were cut from to fit their cells. Every drawing of
    // the page keeps to the cut text; an export of the report's data (CSV)
    // carries the value whole. Few runs are cut, so the values are kept here
    // rather than in every run.
    std::vector<Text> whole;

    // What `run`, a run of this page, stands for: the value it was cut
    // from, or its text.
    std::string_view value(const TextRun& run) const;
    // Marks `run`, to be placed on this page, as cut from `value`.
    void keepWhole(TextRun& run, std::string_view value);
};

class PageDocument {
public:
    std::string title;
    std::vector<Page> pages;
    // A paper that must exist once (a cheque, a voucher): the copies the
    // printer set-up gives every printout do not apply to it.
    bool singleCopy = false;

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
