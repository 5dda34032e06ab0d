#pragma once
// Paints the page document, the one routine shared by the report preview,
// printing and PDF export: whatever shows a report on screen or paper reads
// the same primitives the same way. Positions are millimetres on the paper;
// faces the system names that Linux lacks are drawn with their installed
// stand-ins of the same metrics (Courier New with Liberation Mono). Each text
// is drawn to the width the layout measured it at, whatever the device's
// resolution makes of the face, so that one that fits its cell shows whole
// on every device; only a text the layout found too long is cut at its cell.
#include <QRectF>
#include <QString>
#include "platform/print/PageDocument.h"
#include "platform/print/PrintOutput.h"

class QPageLayout;
class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace report {
class ReportView;
}

namespace desktop {

class ReportPainter {
public:
    // Paints `page` so that the paper fills `target` (device coordinates).
    static void paintPage(QPainter& painter, const print::Page& page, const QRectF& target);

    // Paints a report preview control as it stands: its current page at its
    // zoom and scroll offsets, on a grey desk when the page is smaller than
    // the control. `pixelsPerTwip` is the screen's scale (1/15 at 96 dpi).
    static void paintView(QPainter& painter, const report::ReportView& view, double pixelsPerTwip);

    // Paints every page onto a paged device (printer or PDF writer), each page
    // with its own paper size and orientation, the paper's corner at the
    // device's origin. Returns false when the device refuses to start; throws
    // print::PrinterError (Unavailable) when it does not take a page's paper
    // size, before anything is drawn.
    static bool paintDocument(QPagedPaintDevice& device, const print::PageDocument& document);

    // Whether a device whose layout became `taken` took the paper of
    // `wanted`: the same width and height, to half a millimetre.
    static bool tookPageSize(const QPageLayout& wanted, const QPageLayout& taken);

    // Prints the document on the printer named (the system's default when
    // empty); throws print::PrinterError when it cannot.
    static void print(const print::PageDocument& document, const QString& printerName);

private:
    static bool takePageSize(QPagedPaintDevice& device, const print::Page& page);
};

// The desktop's printer as the output of print::printer() and of the report
// preview's print button: the printer chosen in the printer set-up, or the
// files it chose to print into, and the copies it asked for, kept for the
// session. Printing into files, the set-up's file takes the next printout
// as a PDF; each printout after it asks for its own file (a save dialog
// proposing a free name beside the last, asking before it replaces one), so
// no printout silently writes over another. A cancelled dialog prints
// nothing (print::PrinterError, Cancelled). A document made to be printed
// once (PageDocument::singleCopy) takes no copies.
class ReportPrintOutput : public print::PrintOutput {
public:
    void setPrinterName(QString name);
    const QString& printerName() const { return printerName_; }
    void setPrintFile(QString path);
    // The file the last printout went to (or the next will, before any).
    const QString& printFile() const { return printFile_; }
    void setCopies(int copies);
    int copies() const { return copies_; }
    void submit(const print::PageDocument& document) override;
    // The paper that printer's queue loads by default.
    std::optional<std::pair<double, double>> defaultPaper() const override;

private:
    // The file dialog's flag that asks before replacing a file.
    static constexpr int OverwritePromptFlag = 0x2;
    QString askForFile() const;
    QString printerName_;
    QString printFile_;
    bool fileWritten_ = false;
    int copies_ = 1;
};

} // namespace desktop
