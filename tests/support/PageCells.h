#pragma once
// Where the text of a laid-out page does not keep to its place: a run wider
// than its cell, a run past the right margin, two runs of one line that
// overprint or touch, a rule drawn through a text, a text touching the frame
// it stands in. Positions are measured as every output lays text out
// (print::FontMetrics), the visible characters only: blanks at either end of
// a run take no ink.
//
// Header-only: the report and the desktop tests share it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/print/FontMetrics.h"
#include "platform/print/PageDocument.h"

namespace testsupport {

// The part of the page a run's visible characters take, in mm.
struct Ink {
    double left = 0, right = 0, top = 0, bottom = 0;
    bool empty() const { return right <= left; }
};

inline Ink InkOf(const print::TextRun& run)
{
    const std::string_view text = run.text.view();
    const double total = print::FontMetrics::textWidth(text, run.font);
    double start = run.x;
    if (run.width > 0 && run.align == print::Align::Right)
        start = run.x + run.width - total;
    else if (run.width > 0 && run.align == print::Align::Center)
        start = run.x + (run.width - total) / 2;
    const std::size_t first = text.find_first_not_of(' ');
    const double height = run.height > 0 ? run.height : print::FontMetrics::lineHeight(run.font);
    if (first == std::string_view::npos)
        return {start, start, run.y, run.y + height};
    const std::size_t last = text.find_last_not_of(' ');
    const double lead = print::FontMetrics::textWidth(text.substr(0, first), run.font);
    const double visible = print::FontMetrics::textWidth(text.substr(first, last + 1 - first), run.font);
    return {start + lead, start + lead + visible, run.y, run.y + height};
}

// The least blank between two texts of a line, or a text and its frame: 0,4
// of a character of the smaller font, so that two texts never read as one.
inline double LeastGap(const print::Font& a, const print::Font& b)
{
    return std::min(print::FontMetrics::charWidth(a), print::FontMetrics::charWidth(b)) * 0.4;
}

inline std::string Describe(const print::TextRun& run)
{
    char where[64];
    std::snprintf(where, sizeof where, "(%.1f, %.1f", run.x, run.y);
    std::string out = where;
    if (run.width > 0) {
        std::snprintf(where, sizeof where, " w=%.1f", run.width);
        out += where;
    }
    return out + ") \"" + std::string(run.text.view()) + "\"";
}

// Every fault of `page`, described; `rightEdge` is the right margin, in mm
// from the paper's left edge, that a run of natural width must keep within.
inline std::vector<std::string> CellFaults(const print::Page& page, double rightEdge)
{
    constexpr double Slack = 1e-3;
    std::vector<std::string> faults;
    std::vector<const print::TextRun*> runs;
    std::vector<const print::Line*> rules;
    std::vector<const print::Box*> frames;
    for (const print::Item& item : page.items) {
        if (const auto* t = std::get_if<print::TextRun>(&item))
            runs.push_back(t);
        else if (const auto* l = std::get_if<print::Line>(&item))
            rules.push_back(l);
        else if (const auto* b = std::get_if<print::Box>(&item))
            frames.push_back(b);
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const print::TextRun& run = *runs[i];
        const Ink ink = InkOf(run);
        if (ink.empty())
            continue;
        const double width = print::FontMetrics::textWidth(run.text.view(), run.font);
        if (run.width > 0 && width > run.width + Slack)
            faults.push_back("wider than its cell: " + Describe(run));
        if (run.width <= 0 && ink.right > rightEdge + Slack)
            faults.push_back("past the right margin: " + Describe(run));
        for (std::size_t k = i + 1; k < runs.size(); ++k) {
            const print::TextRun& other = *runs[k];
            const Ink o = InkOf(other);
            if (o.empty() || o.top >= ink.bottom - Slack || ink.top >= o.bottom - Slack)
                continue;
            const double gap = std::max(o.left - ink.right, ink.left - o.right);
            if (gap < LeastGap(run.font, other.font) - Slack)
                faults.push_back((gap < 0 ? "overprints: " : "touches: ") + Describe(run) + " and " +
                                 Describe(other));
        }
        // A rule may run along a text's top or foot, never through its letters.
        for (const print::Line* rule : rules) {
            if (std::abs(rule->y1 - rule->y2) > Slack)
                continue;
            const double margin = (ink.bottom - ink.top) * 0.15;
            const double from = std::min(rule->x1, rule->x2), to = std::max(rule->x1, rule->x2);
            if (rule->y1 > ink.top + margin && rule->y1 < ink.bottom - margin && from < ink.right && to > ink.left)
                faults.push_back("a rule runs through: " + Describe(run));
        }
        for (const print::Box* frame : frames) {
            const bool inside = ink.top >= frame->y - Slack && ink.bottom <= frame->y + frame->height + Slack &&
                                ink.left < frame->x + frame->width && ink.right > frame->x;
            const double room = LeastGap(run.font, run.font);
            if (inside && (ink.left - frame->x < room - Slack || frame->x + frame->width - ink.right < room - Slack))
                faults.push_back("touches its frame: " + Describe(run));
        }
    }
    return faults;
}

} // namespace testsupport
