/*
 * Prints a report line by line, checking the position before each line, so that a full page closes
 * with the continuation text and the header callback opens the next. PrintSafely wraps a whole job
 * and turns a database or printer exception into a discarded document, a restored pointer and
 * false. FittingFontSize finds its size by measuring on the printer itself.
 */
#include "core/PagedPrintout.h"

#include <string>

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "platform/db/Error.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/Printer.h"
#include "platform/ui/Services.h"

namespace core {

PagedPrintout::PagedPrintout(print::Printer& printer, std::function<void()> header, std::string continuation)
    : printer_(printer), header_(std::move(header)), continuation_(std::move(continuation))
{
}

void PagedPrintout::begin()
{
    if (header_)
        header_();
}

void PagedPrintout::CheckPageBreak()
{
    // With a height of 1000 and text 20 high the limit is 960: a line starting at 960 still
    // prints, one at 961 goes to a new page.
    if (printer_.currentY() <= printer_.scaleHeight() - 2 * printer_.textHeight("0"))
        return;
    printer_.print(continuation_);
    printer_.newPage();
    if (header_)
        header_();
}

void PagedPrintout::line(std::string_view text)
{
    CheckPageBreak();
    printer_.print(text);
}

bool PrintSafely(print::Printer& printer, const std::function<void()>& body, const std::string& failureText)
{
    ui::setMousePointer(ui::MousePointer::Hourglass);
    try {
        body();
    } catch (const db::Error& error) {
        printer.killDoc();
        ui::setMousePointer(ui::MousePointer::Default);
        ReportDatabaseFailure(error);
        return false;
    } catch (const print::PrinterError& error) {
        printer.killDoc();
        ui::setMousePointer(ui::MousePointer::Default);
        // A cancel is the person's own answer: nothing more to say.
        if (error.cancelled())
            return false;
        Beep();
        ShowMessage(16, failureText + "\r\n" + error.what());
        return false;
    }
    ui::setMousePointer(ui::MousePointer::Default);
    return true;
}

double FittingFontSize(print::Printer& printer, int columns, double points)
{
    const std::string probe(static_cast<std::size_t>(columns), '0');
    double size = points;
    // Steps of 0.25 are exact in binary, so no rounding builds up. The printer keeps the last size
    // tried; 4 is the floor, returned without being measured.
    for (; size > 4; size -= 0.25) {
        printer.setFontSize(size);
        if (printer.textWidth(probe) <= printer.scaleWidth())
            break;
    }
    return size;
}

}  // namespace core
