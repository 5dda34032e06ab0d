#pragma once
// A paged line printout on the desktop printer: each line is printed after a
// check of the page's end, and a page that is full closes with a
// continuation rule and goes on under the printout's header on a new page.
// PrintSafely runs a whole printout so that a read or printer failure never
// leaves half a document behind: the document is discarded and the clerk
// told why.
#include <functional>
#include <string>
#include <string_view>

namespace print {
class Printer;
}

namespace core {

class PagedPrintout {
public:
    // `header` prints a page's header; `continuation` closes a full page.
    PagedPrintout(print::Printer& printer, std::function<void()> header, std::string continuation);

    // Starts the first page with its header.
    void begin();
    // A new page when the next line would come too low: the current position
    // lies below the printable height less two lines of "0" (equal is not
    // below).
    void CheckPageBreak();
    // Checks the page's end, then prints the line.
    void line(std::string_view text);

private:
    print::Printer& printer_;
    std::function<void()> header_;
    std::string continuation_;
};

// Runs `body`, which prints and ends its document, with the hourglass shown.
// A database failure discards the document and is reported; a printer
// failure discards it, beeps and shows `failureText` with the reason on a
// second line (style 16). True when the document went to the printer.
bool PrintSafely(print::Printer& printer, const std::function<void()>& body,
                 const std::string& failureText = "Atenção!!! Não foi possível imprimir o relatório.");

// The largest font size up to `points` at which `columns` characters of the
// printer's current fixed-pitch font fit the printable width.
double FittingFontSize(print::Printer& printer, int columns, double points);

}  // namespace core
