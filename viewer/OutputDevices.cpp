/*
 * Routes finished page documents to a printer or a PDF file through three functions kept in one
 * program-wide set. Install fills the set and Reset empties it; an empty function means that the
 * ability is absent. The dialog form of Print first cuts the document to the chosen pages and
 * copies, then hands it to Pdf or to the plain Print.
 */
#include "viewer/OutputDevices.h"

#include "platform/print/PrintRun.h"
#include "platform/print/Printer.h"
#include "platform/report/Error.h"

namespace viewer {

namespace {

struct Devices {
    OutputDevices::PrinterList printers;
    OutputDevices::PrintDocument print;
    OutputDevices::WritePdf pdf;
};

Devices& devices()
{
    static Devices d;
    return d;
}

} // namespace

void OutputDevices::Install(PrinterList printers, PrintDocument print, WritePdf pdf)
{
    // All three are replaced together, so an empty argument also removes the function installed
    // before.
    devices() = Devices{std::move(printers), std::move(print), std::move(pdf)};
}

void OutputDevices::Reset()
{
    devices() = Devices{};
}

std::vector<std::string> OutputDevices::Printers()
{
    return devices().printers ? devices().printers() : std::vector<std::string>{};
}

void OutputDevices::Print(const print::PageDocument& document, const std::string& printerName)
{
    if (devices().print) {
        devices().print(document, printerName);
        return;
    }
    // Without an installed print function the printer name is not used.
    print::PrintOutput* output = print::printer().output();
    if (!output)
        throw print::PrinterError("No printer is installed.");
    output->submit(document);
}

void OutputDevices::Print(const print::PageDocument& document, const ui::CommonDialog& choice)
{
    const print::PageDocument run = print::PrintRun(document, choice.pages(), choice.copies());
    // Asking for page 5 of a 3-page document gives an empty run and the text "no page 5; it has
    // 3". A document that was empty from the start raises no error here.
    if (run.empty() && !document.empty())
        throw print::PrinterError("The report has no page " + std::to_string(choice.pages().front().first) +
                                  "; it has " + std::to_string(document.pageCount()) + ".");
    if (!choice.printFile().empty())
        Pdf(run, choice.printFile());
    else
        Print(run, choice.printerName());
}

bool OutputDevices::CanWritePdf()
{
    return static_cast<bool>(devices().pdf);
}

void OutputDevices::Pdf(const print::PageDocument& document, const std::string& path)
{
    // Tested first, since calling an empty std::function would throw std::bad_function_call
    // instead of the report error.
    if (!devices().pdf)
        throw report::Error(report::err::CannotWrite, "PDF export is not available in this program.");
    if (!devices().pdf(document, path))
        throw report::Error(report::err::CannotWrite, "Cannot write the file " + path + ".");
}

} // namespace viewer
