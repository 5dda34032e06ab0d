#pragma once
// What a print dialog asked for of a document: ranges of its pages and a
// number of copies, made into the document that goes to the printer or file.
#include <utility>
#include <vector>

#include "platform/print/PageDocument.h"

namespace print {

// The pages of `document` in `ranges` (first and last, counted from 1; a
// last of 0 for the document's end), in the order asked for, or every page
// when there is no range; the whole run `copies` times, each copy whole
// before the next. Pages past the document's end are none.
PageDocument PrintRun(const PageDocument& document, const std::vector<std::pair<int, int>>& ranges, int copies);

} // namespace print
