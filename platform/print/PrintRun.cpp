/*
 * Builds the page sequence of a print job by copying the chosen pages in range order, once per
 * copy; overlapping ranges repeat pages.
 */
#include "platform/print/PrintRun.h"

#include <algorithm>

namespace print {

PageDocument PrintRun(const PageDocument& document, const std::vector<std::pair<int, int>>& ranges, int copies)
{
    std::vector<int> chosen;
    if (ranges.empty())
        for (int p = 1; p <= document.pageCount(); ++p)
            chosen.push_back(p);
    for (const auto& [from, to] : ranges) {
        // An end of 0 or less means the last page: of 5 pages, (2, 0) gives 2 to 5 and (4, 9)
        // gives 4 and 5.
        const int last = to > 0 ? std::min(to, document.pageCount()) : document.pageCount();
        for (int p = std::max(from, 1); p <= last; ++p)
            chosen.push_back(p);
    }
    PageDocument run;
    run.title = document.title;
    // Copies come out collated: pages 1 and 2 twice give 1, 2, 1, 2. A count below 1 still gives
    // one.
    for (int copy = 0; copy < std::max(copies, 1); ++copy)
        for (int p : chosen)
            run.pages.push_back(document.pages[static_cast<std::size_t>(p - 1)]);
    return run;
}

} // namespace print
