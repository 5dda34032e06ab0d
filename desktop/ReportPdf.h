#pragma once
// PDF export of any page document (reports and printer-object sheets alike),
// painted by the shared report painter.
#include <QString>
#include "platform/print/PageDocument.h"

namespace desktop {

class ReportPdf {
public:
    // Writes the document as a PDF file, one PDF page per page; false when
    // the file cannot be written.
    static bool write(const print::PageDocument& document, const QString& path);
};

} // namespace desktop
