#pragma once
// Renders a page document as plain text: every text run goes onto a grid of
// character cells of the document's main font (the one most runs use), lines
// and boxes are left out. This is the plain-text export and the way the
// headless driver and the tests read pages.
#include <string>
#include <vector>
#include "platform/print/PageDocument.h"

namespace report {

class TextRenderer {
public:
    explicit TextRenderer(const print::PageDocument& document);

    // The lines of page i (from 0), trailing blanks removed.
    std::vector<std::string> pageLines(int page) const;
    // All pages, lines ended by "\n", pages separated by a form feed.
    std::string render() const;

private:
    const print::PageDocument& doc_;
    double charWidth_ = 2.0;
    double lineHeight_ = 4.0;
    double left_ = 0;
    double top_ = 0;
};

} // namespace report
