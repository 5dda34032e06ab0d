/*
 * Lays the text of a page document out as rows of character cells. The constructor goes through
 * all pages once to find the commonest font and the leftmost and topmost text, so that every page
 * shares one grid. pageLines places the runs of one page on that grid, and render joins the pages.
 * The document is held by reference and must outlive the renderer.
 */
#include "platform/report/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include "platform/print/FontMetrics.h"

namespace report {

namespace {

// Splits UTF-8 by the lead byte so that a code point of several bytes takes one cell. A sequence
// cut short at the end of the text yields just the bytes that are left, as substr stops there.
std::vector<std::string> characters(const std::string& s)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace

TextRenderer::TextRenderer(const print::PageDocument& document) : doc_(document)
{
    std::map<std::pair<std::string, double>, long> uses;
    bool any = false;
    double left = 0, top = 0;
    for (const print::Page& page : doc_.pages)
        for (const print::Item& item : page.items)
            if (const auto* t = std::get_if<print::TextRun>(&item)) {
                ++uses[{t->font->name, t->font->size}];
                double x = t->x;
                // Text wider than its box spills out on the left, and the margin must reach that
                // far: at x 10 with width 20, a text 26 wide gives 4.
                if (t->width > 0 && t->align != print::Align::Left)
                    x = std::min(x, t->x + t->width - print::FontMetrics::textWidth(t->text, t->font));
                left = any ? std::min(left, x) : x;
                top = any ? std::min(top, t->y) : t->y;
                any = true;
            }
    // With no text the header's default cell size and origin stay, so pageLines still divides by
    // something other than zero.
    if (!any)
        return;
    const auto main = std::max_element(uses.begin(), uses.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const print::Font font{main->first.first, main->first.second, false};
    charWidth_ = print::FontMetrics::charWidth(font);
    lineHeight_ = print::FontMetrics::lineHeight(font);
    left_ = left;
    top_ = top;
}

std::vector<std::string> TextRenderer::pageLines(int pageIndex) const
{
    // Ordered by row number, which the gap filling below relies on.
    std::map<long, std::vector<const print::TextRun*>> rows;
    const print::Page& page = doc_.pages.at(static_cast<std::size_t>(pageIndex));
    for (const print::Item& item : page.items)
        if (const auto* t = std::get_if<print::TextRun>(&item))
            rows[std::lround((t->y - top_) / lineHeight_)].push_back(t);
    std::vector<std::string> lines;
    long next = 0;
    for (auto& [row, runs] : rows) {
        for (; next < row; ++next)
            lines.emplace_back();
        std::stable_sort(runs.begin(), runs.end(), [](const auto* a, const auto* b) { return a->x < b->x; });
        std::vector<std::string> cells;
        for (const print::TextRun* t : runs) {
            const std::vector<std::string> chars = characters(t->text.str());
            double x = t->x;
            if (t->width > 0) {
                // The width is counted in grid cells rather than in the run's own font, so
                // right-aligned runs end in the same column.
                const double w = static_cast<double>(chars.size()) * charWidth_;
                if (t->align == print::Align::Right)
                    x = t->x + t->width - w;
                else if (t->align == print::Align::Center)
                    x = t->x + (t->width - w) / 2;
            }
            std::size_t col = static_cast<std::size_t>(std::max(0L, std::lround((x - left_) / charWidth_)));
            // A run that would overlap the one before it is pushed right, so no character is
            // overwritten.
            col = std::max(col, cells.size());
            cells.resize(col, " ");
            cells.insert(cells.end(), chars.begin(), chars.end());
        }
        while (!cells.empty() && cells.back() == " ")
            cells.pop_back();
        std::string line;
        for (const std::string& c : cells)
            line += c;
        lines.push_back(std::move(line));
        next = row + 1;
    }
    return lines;
}

std::string TextRenderer::render() const
{
    std::string out;
    for (int p = 0; p < doc_.pageCount(); ++p) {
        if (p > 0)
            out += "\f";
        for (const std::string& line : pageLines(p))
            out += line + "\n";
    }
    return out;
}

} // namespace report
