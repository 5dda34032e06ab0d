#include "desktop/ReportPainter.h"

#include <algorithm>
#include <cmath>
#include <QFileInfo>
#include <string>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>
#include "desktop/ReportPdf.h"
#include "platform/print/FontMetrics.h"
#include "platform/print/PrintRun.h"
#include "platform/report/ReportView.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrontEnd.h"
#include "platform/ui/ShownBoxes.h"

namespace desktop {

namespace {

// The printer's messages speak the program's language: Rexlo's English,
// Dolvex's Portuguese.
std::string say(const std::string& portuguese, const std::string& english)
{
    return ui::Application::instance().language() == ui::Language::English ? english : portuguese;
}

QPageLayout layoutOf(const print::Page& page)
{
    const bool landscape = page.width > page.height;
    const QSizeF portrait(landscape ? page.height : page.width, landscape ? page.width : page.height);
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Draws `text` in `cell`, as wide as the layout measured it (`measured`)
// and placed in the cell as `align` says. The face a device draws at its
// resolution advances a little more or less than the layout's measure
// (whole pixels, hinting, a stand-in face), so the text is narrowed to the
// measure when it is wider, ink and advance alike, instead of losing its last
// letters to its cell's side; a monospaced text is also widened to it, so
// that its letters keep the columns they were laid out in.
void drawFitted(QPainter& painter, const QFont& font, const QString& text, const QRectF& cell, double measured,
                print::Align align, bool monospace)
{
    if (text.isEmpty())
        return;
    painter.setFont(font);
    const QFontMetricsF drawn(font, painter.device());
    const QRectF ink = drawn.boundingRect(text);
    const double from = std::min(0.0, ink.left());
    const double to = std::max(drawn.horizontalAdvance(text), ink.right());
    double stretch = 1;
    if (to > from && measured > 0 && (monospace || to - from > measured))
        stretch = measured / (to - from);
    double origin = cell.left() - from * stretch;
    if (align == print::Align::Right)
        origin = cell.right() - to * stretch;
    else if (align == print::Align::Center)
        origin = cell.center().x() - (from + to) / 2 * stretch;
    painter.translate(origin, cell.top() + drawn.ascent());
    painter.scale(stretch, 1);
    painter.drawText(QPointF(0, 0), text);
}

} // namespace

void ReportPainter::paintPage(QPainter& painter, const print::Page& page, const QRectF& target)
{
    const double scale = target.width() / page.width;   // device units per mm
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    auto at = [&](double x, double y) { return QPointF(target.left() + x * scale, target.top() + y * scale); };

    painter.save();
    painter.fillRect(target, Qt::white);
    painter.setPen(Qt::black);
    for (const print::Item& item : page.items) {
        if (const auto* t = std::get_if<print::TextRun>(&item)) {
            QFont font(QString::fromStdString(print::FontMetrics::installedFamily(t->font->name)));
            if (print::FontMetrics::isMonospace(t->font->name))
                font.setStyleHint(QFont::Monospace);
            // The size in points on paper becomes device units, then the
            // points the device's resolution asks for.
            const double pixels = t->font->size * print::FontMetrics::MmPerPoint * scale;
            font.setPointSizeF(std::max(0.5, pixels * 72.0 / dpi));
            font.setBold(t->font->bold);
            const double natural = print::FontMetrics::textWidth(t->text, t->font);
            const double height = t->height > 0 ? t->height : print::FontMetrics::lineHeight(t->font);
            // The text never leaves its cell sideways (one of its measured
            // width when the layout gave it none): one the layout found too
            // long for it is cut at the cell's sides. Above and below,
            // accents and descenders keep their room.
            const double right = t->x + (t->width > 0 ? t->width : natural);
            painter.save();
            painter.setClipRect(QRectF(at(t->x, t->y - height), at(right, t->y + 2 * height)), Qt::IntersectClip);
            drawFitted(painter, font, QString::fromUtf8(t->text.view().data(), static_cast<qsizetype>(t->text.size())),
                       QRectF(at(t->x, t->y), at(right, t->y + height)), natural * scale,
                       t->width > 0 ? t->align : print::Align::Left, print::FontMetrics::isMonospace(t->font->name));
            painter.restore();
        } else if (const auto* l = std::get_if<print::Line>(&item)) {
            painter.setPen(QPen(Qt::black, std::max(1.0, l->thickness * scale)));
            painter.drawLine(at(l->x1, l->y1), at(l->x2, l->y2));
        } else if (const auto* b = std::get_if<print::Box>(&item)) {
            painter.setPen(QPen(Qt::black, std::max(1.0, b->thickness * scale)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(at(b->x, b->y), QSizeF(b->width * scale, b->height * scale)));
        } else if (const auto* i = std::get_if<print::Image>(&item)) {
            const QImage image(QString::fromStdString(i->path));
            if (!image.isNull())
                painter.drawImage(QRectF(at(i->x, i->y), QSizeF(i->width * scale, i->height * scale)), image);
        }
    }
    painter.restore();
}

void ReportPainter::paintView(QPainter& painter, const report::ReportView& view, double pixelsPerTwip)
{
    const QRectF area(0, 0, view.width() * pixelsPerTwip, view.height() * pixelsPerTwip);
    painter.fillRect(area, QColor(128, 128, 128));
    if (view.document().empty())
        return;
    const print::Page& page = view.document().pages[static_cast<std::size_t>(view.page())];
    const QRectF paper(-view.scrollX() * pixelsPerTwip, -view.scrollY() * pixelsPerTwip,
                       view.pageWidth() * pixelsPerTwip, view.pageHeight() * pixelsPerTwip);
    painter.save();
    painter.setClipRect(area);
    paintPage(painter, page, paper);
    painter.restore();
}

bool ReportPainter::tookPageSize(const QPageLayout& wanted, const QPageLayout& taken)
{
    const QRectF a = wanted.fullRect(QPageLayout::Millimeter);
    const QRectF b = taken.fullRect(QPageLayout::Millimeter);
    return std::abs(a.width() - b.width()) < 0.5 && std::abs(a.height() - b.height()) < 0.5;
}

bool ReportPainter::takePageSize(QPagedPaintDevice& device, const print::Page& page)
{
    QPageLayout wanted = layoutOf(page);
    if (!device.setPageLayout(wanted)) {
        // A printer that cannot print to the paper's edge refuses a layout
        // without margins; the paper is still drawn from its corner.
        const QMarginsF least = device.pageLayout().minimumMargins();
        wanted.setMinimumMargins(least);
        wanted.setMargins(least);
        wanted.setMode(QPageLayout::FullPageMode);
        device.setPageLayout(wanted);
    }
    return tookPageSize(wanted, device.pageLayout());
}

bool ReportPainter::paintDocument(QPagedPaintDevice& device, const print::PageDocument& document)
{
    if (document.empty())
        return true;
    // A printer that keeps another paper would print the page cut or moved.
    // Every page's paper is tried before anything is drawn, so that the job
    // is refused whole and nothing half printed leaves.
    for (const print::Page& page : document.pages)
        if (!takePageSize(device, page))
        {
            const std::string size =
                std::to_string(std::lround(page.width)) + " x " + std::to_string(std::lround(page.height)) + " mm.";
            throw print::PrinterError(say("A impressora não aceita o papel de " + size,
                                          "The printer does not take paper of " + size),
                                      print::PrinterError::Unavailable);
        }
    takePageSize(device, document.pages.front());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const print::Page& page = document.pages[p];
        if (p > 0) {
            takePageSize(device, page);
            device.newPage();
        }
        const QRect paper = device.pageLayout().fullRectPixels(device.logicalDpiX());
        paintPage(painter, page, QRectF(0, 0, paper.width(), paper.height()));
    }
    return painter.end();
}

void ReportPainter::print(const print::PageDocument& document, const QString& printerName)
{
    QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        throw print::PrinterError(say("Nenhuma impressora está instalada.", "No printer is installed."),
                                  print::PrinterError::Unavailable);
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(QString::fromStdString(document.title));
    if (!paintDocument(printer, document)) {
        const std::string name = info.printerName().toStdString();
        throw print::PrinterError(say("A impressora " + name + " recusou o documento.",
                                      "The printer " + name + " refused the document."));
    }
}

void ReportPrintOutput::setPrinterName(QString name)
{
    printerName_ = std::move(name);
    printFile_.clear();
    fileWritten_ = false;
}

void ReportPrintOutput::setPrintFile(QString path)
{
    printFile_ = std::move(path);
    printerName_.clear();
    fileWritten_ = false;
}

void ReportPrintOutput::setCopies(int copies)
{
    copies_ = std::max(copies, 1);
}

namespace {

// The first name beside `file` that names no file yet: "Vendas-2.pdf",
// "Vendas-3.pdf"...
QString FreeNameBeside(const QString& file)
{
    const QFileInfo info(file);
    const QString stem = info.path() + "/" + info.completeBaseName() + "-";
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral(".pdf") : "." + info.suffix();
    for (int n = 2;; ++n)
        if (!QFileInfo::exists(stem + QString::number(n) + suffix))
            return stem + QString::number(n) + suffix;
}

} // namespace

QString ReportPrintOutput::askForFile() const
{
    auto* fe = ui::Application::instance().frontEnd();
    if (!fe)
        return {};
    ui::DialogRequest r;
    r.kind = ui::DialogKind::FileSave;
    r.title = say("Imprimir em arquivo", "Print to File");
    r.filter = "PDF (*.pdf)|*.pdf";
    const QFileInfo proposed(FreeNameBeside(printFile_));
    r.initialDir = proposed.path().toStdString();
    r.fileName = proposed.filePath().toStdString();
    r.flags = OverwritePromptFlag;
    ui::ShownBoxes::add();
    const ui::DialogResult res = fe->dialog(r);
    return res.accepted ? QString::fromStdString(res.path) : QString();
}

void ReportPrintOutput::submit(const print::PageDocument& document)
{
    // A cheque or a voucher is one paper whatever copies the reports take.
    const print::PageDocument run = print::PrintRun(document, {}, document.singleCopy ? 1 : copies_);
    if (printFile_.isEmpty()) {
        ReportPainter::print(run, printerName_);
        return;
    }
    // The file named in the set-up takes the first printout; each later one
    // asks for its own, so none is written over without the person saying so.
    if (fileWritten_) {
        const QString chosen = askForFile();
        if (chosen.isEmpty())
            throw print::PrinterError(say("Nada foi impresso: nenhum arquivo foi escolhido.",
                                          "Nothing was printed: no file was chosen."),
                                      print::PrinterError::Cancelled);
        printFile_ = chosen;
    }
    if (!ReportPdf::write(run, printFile_)) {
        const std::string file = printFile_.toStdString();
        throw print::PrinterError(say("O arquivo " + file + " não pôde ser gravado.", "Cannot write the file " + file + "."));
    }
    fileWritten_ = true;
}

std::optional<std::pair<double, double>> ReportPrintOutput::defaultPaper() const
{
    // A file takes the paper of each page as it comes.
    if (!printFile_.isEmpty())
        return std::nullopt;
    const QPrinterInfo info =
        printerName_.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName_);
    if (info.isNull() || !info.defaultPageSize().isValid())
        return std::nullopt;
    const QSizeF size = info.defaultPageSize().size(QPageSize::Millimeter);
    return std::make_pair(size.width(), size.height());
}

} // namespace desktop
