#pragma once
// What the viewer needs of the desktop beyond windows: the installed
// printers, printing a page document on a named printer, and writing one as
// a PDF file. The front end installs these (the Qt desktop with its print
// support and its PDF writer); without it there are no printers, printing
// goes to the program's printer output (a capture on a headless run) and
// PDF export is not available.
#include <functional>
#include <string>
#include <vector>

#include "platform/print/PageDocument.h"
#include "platform/ui/CommonDialog.h"

namespace viewer {

class OutputDevices {
public:
    using PrinterList = std::function<std::vector<std::string>()>;
    // Throws print::PrinterError when the printer refuses the document.
    using PrintDocument = std::function<void(const print::PageDocument&, const std::string& printerName)>;
    // False when the file cannot be written.
    using WritePdf = std::function<bool(const print::PageDocument&, const std::string& path)>;

    static void Install(PrinterList printers, PrintDocument print, WritePdf pdf);
    // Back to no desktop (tests).
    static void Reset();

    // The device names of the installed printers, in the system's order.
    static std::vector<std::string> Printers();
    // Prints on the named printer (the default one when empty).
    static void Print(const print::PageDocument& document, const std::string& printerName);
    // Prints where a printer set-up sent it: into the file it chose to print
    // to, as a PDF (report::Error 20516 when it cannot be written), or on
    // its printer; the pages and copies it asked for (print::PrinterError
    // when its range holds no page of the document).
    static void Print(const print::PageDocument& document, const ui::CommonDialog& choice);
    static bool CanWritePdf();
    // Throws report::Error 20516 when the file cannot be written or no PDF
    // writer is installed.
    static void Pdf(const print::PageDocument& document, const std::string& path);
};

} // namespace viewer
