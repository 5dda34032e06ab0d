#include "platform/print/PrintRun.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A print dialog's run of a four-page document (each page as wide as its
// number): (ranges, copies) → the pages printed, in order.
TEST(PrintRun, TakesTheRangeAndRepeatsItWholePerCopy)
{
    print::PageDocument document;
    document.title = "Clientes";
    for (int p = 1; p <= 4; ++p) {
        document.pages.emplace_back();
        document.pages.back().width = p;
    }
    const struct {
        std::vector<std::pair<int, int>> ranges;
        int copies;
        std::vector<int> printed;
    } cases[] = {
        {{}, 1, {1, 2, 3, 4}},             // the dialog's "all pages"
        {{{2, 2}}, 1, {2}},
        {{{2, 3}}, 2, {2, 3, 2, 3}},       // each copy whole before the next
        {{{1, 1}, {3, 4}}, 1, {1, 3, 4}},  // "1,3-4"
        {{{3, 0}}, 1, {3, 4}},             // to the end
        {{{3, 9}}, 1, {3, 4}},             // a range past the end stops there
        {{{5, 6}}, 1, {}},                 // no page of the document
        {{}, 0, {1, 2, 3, 4}},             // no copies asked: one
    };
    for (const auto& c : cases) {
        const print::PageDocument run = print::PrintRun(document, c.ranges, c.copies);
        std::vector<int> printed;
        for (const print::Page& page : run.pages)
            printed.push_back(static_cast<int>(page.width));
        EXPECT_EQ(printed, c.printed) << c.ranges.size() << " ranges, x" << c.copies;
        EXPECT_EQ(run.title, "Clientes");
    }
}

}  // namespace
