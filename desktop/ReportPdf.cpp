/*
 * Renders a page document into a PDF file through the shared painter, deleting the file again when
 * painting fails.
 */
#include "desktop/ReportPdf.h"

#include <QFile>
#include <QPdfWriter>
#include "desktop/ReportPainter.h"

namespace desktop {

bool ReportPdf::write(const print::PageDocument& document, const QString& path)
{
    bool ok = false;
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        writer.setTitle(QString::fromStdString(document.title));
        writer.setCreator("Dolvex");
        print::PageDocument blank;
        blank.pages.emplace_back();
        // A document without pages still makes a valid file of one blank page.
        try {
            ok = ReportPainter::paintDocument(writer, document.empty() ? blank : document);
        } catch (const print::PrinterError&) {
            ok = false;
        }
    }
    // The writer's scope has closed by here, so the file is no longer held open when it is removed
    // or looked for.
    if (!ok)
        QFile::remove(path);
    return ok && QFile::exists(path);
}

} // namespace desktop
