#pragma once
// Exports the detail rows of a page document as CSV: one line per detail
// row, one column per distinct left edge of the detail cells, in the order
// of the page. Fields are separated by ";" (the separator the Brazilian
// spreadsheet programs expect, since "," is the decimal comma) and quoted
// when they hold a separator, a quote or a line break.
#include <string>
#include "platform/print/PageDocument.h"

namespace report {

class CsvRenderer {
public:
    static std::string render(const print::PageDocument& document);
};

} // namespace report
