/*
 * Stores the text and fonts of page runs compactly and writes a document out as plain lines. A
 * run's text lives in a 16-byte value whose last byte tells how to read the rest, while its font
 * is an address in one shared table. Values cut to fit a cell are kept on the page, and the run
 * carries a mark leading back to them, so a run must be read with its own page.
 */
#include "platform/print/PageDocument.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <ostream>

namespace print {

namespace {

std::string mm(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    std::string s = buf;
    // A small negative such as -0.04 rounds to "-0.0"; dropping the sign keeps equal positions
    // equal in the dump.
    return s == "-0.0" ? "0.0" : s;
}

const char* bandTag(Band b)
{
    switch (b) {
    case Band::ReportHeader: return "RH";
    case Band::PageHeader: return "PH";
    case Band::GroupHeader: return "GH";
    case Band::Detail: return "D";
    case Band::GroupFooter: return "GF";
    case Band::PageFooter: return "PF";
    case Band::ReportFooter: return "RF";
    case Band::None: break;
    }
    return "";
}

std::string fontSize(double size)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", size);
    return buf;
}

// Every distinct font ever given to a run, never freed: a run holds the
// address of its entry. The few fonts a program uses are looked up by a walk.
const Font* intern(const Font& font)
{
    static std::mutex lock;
    // A deque leaves its elements in place when it grows at the end, so addresses already handed
    // out stay valid; a vector would move them.
    static std::deque<Font> fonts;
    static const Font* last = nullptr;   // runs come in long stretches of one font
    const std::lock_guard guard(lock);
    if (last && *last == font)
        return last;
    for (const Font& f : fonts)
        if (f == font)
            return last = &f;
    return last = &fonts.emplace_back(font);
}

} // namespace

void Text::clear() noexcept
{
    // All zero bytes read as an in-place text of length 0, so a cleared value is empty and owns no
    // block.
    std::memset(bytes_, 0, sizeof bytes_);
}

void Text::assign(std::string_view text)
{
    clear();
    // At most 15 bytes fit, since the last byte holds the length; that length, 0 to 15, can't be
    // mistaken for the Outside tag 0xFF.
    if (text.size() < sizeof bytes_) {
        std::memcpy(bytes_, text.data(), text.size());
        bytes_[15] = static_cast<char>(text.size());
        return;
    }
    char* block = new char[text.size()];
    std::memcpy(block, text.data(), text.size());
    const auto length = static_cast<std::uint32_t>(text.size());
    // The address and length are copied bytewise because the char array promises no alignment for
    // either.
    std::memcpy(bytes_, &block, sizeof block);
    std::memcpy(bytes_ + sizeof block, &length, sizeof length);
    bytes_[15] = static_cast<char>(Outside);
}

void Text::release() noexcept
{
    if (!outside())
        return;
    char* block = nullptr;
    std::memcpy(&block, bytes_, sizeof block);
    delete[] block;
    clear();
}

Text::Text(Text&& other) noexcept
{
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    // Both objects now hold the same block address; clearing the source leaves one owner, so the
    // block is freed once.
    other.clear();
}

Text& Text::operator=(const Text& other)
{
    if (this != &other) {
        // The copy is made before the old text is released, so a failed allocation leaves this
        // value as it was.
        Text copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Text& Text::operator=(Text&& other) noexcept
{
    // Without this test a self-move would free the block and then clear the text.
    if (this != &other) {
        release();
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.clear();
    }
    return *this;
}

std::string_view Text::view() const
{
    if (!outside())
        return {bytes_, static_cast<std::size_t>(static_cast<unsigned char>(bytes_[15]))};
    const char* block = nullptr;
    std::uint32_t length = 0;
    std::memcpy(&block, bytes_, sizeof block);
    std::memcpy(&length, bytes_ + sizeof block, sizeof length);
    return {block, length};
}

std::ostream& operator<<(std::ostream& out, const Text& text)
{
    return out << text.view();
}

FontRef::FontRef() : font_(intern(Font{})) {}

FontRef::FontRef(const Font& font) : font_(intern(font)) {}

std::string_view Page::value(const TextRun& run) const
{
    // Marks count from 1, so a mark of 3 reads whole[2]; a mark of 0 or one beyond the list falls
    // back to the run's own text.
    return run.whole > 0 && run.whole <= whole.size() ? whole[run.whole - 1].view() : run.text.view();
}

void Page::keepWhole(TextRun& run, std::string_view value)
{
    // A page holds a few hundred runs; should one ever hold more cut values
    // than a mark can count, the rest are exported as drawn.
    if (whole.size() >= std::numeric_limits<std::uint16_t>::max())
        return;
    whole.emplace_back(value);
    // Taken after the append, the size is the new value's 1-based place: the first value kept gets
    // mark 1.
    run.whole = static_cast<std::uint16_t>(whole.size());
}

std::string PageDocument::dump() const
{
    std::string out;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const Page& page = pages[p];
        out += "page " + std::to_string(p + 1) + " " + fontSize(page.width) + "x" + fontSize(page.height) + "\n";
        for (const Item& item : page.items) {
            if (const auto* t = std::get_if<TextRun>(&item)) {
                out += "T " + mm(t->x) + " " + mm(t->y);
                // Alignment has a meaning only inside a given width, so a run of natural width
                // shows neither.
                if (t->width > 0) {
                    out += " w=" + mm(t->width);
                    out += t->align == Align::Right ? " R" : t->align == Align::Center ? " C" : " L";
                }
                out += " \"";
                // The text is written as drawn, so a cut value appears cut here even when its page
                // keeps the whole.
                out += t->text.view();
                out += "\" " + t->font->name + " " + fontSize(t->font->size);
                if (t->font->bold)
                    out += " b";
                if (t->band != Band::None) {
                    out += std::string(" ") + bandTag(t->band);
                    if (t->band == Band::Detail && t->row >= 0)
                        out += "#" + std::to_string(t->row);
                }
                out += "\n";
            } else if (const auto* l = std::get_if<Line>(&item)) {
                out += "L " + mm(l->x1) + " " + mm(l->y1) + " " + mm(l->x2) + " " + mm(l->y2) + "\n";
            } else if (const auto* b = std::get_if<Box>(&item)) {
                out += "B " + mm(b->x) + " " + mm(b->y) + " " + mm(b->width) + " " + mm(b->height) + "\n";
            } else if (const auto* i = std::get_if<Image>(&item)) {
                out += "I " + mm(i->x) + " " + mm(i->y) + " " + mm(i->width) + " " + mm(i->height) + " " + i->path + "\n";
            }
        }
    }
    return out;
}

} // namespace print
