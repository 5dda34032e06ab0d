#pragma once
// Writes a report's outputs to files: plain text, CSV of the detail rows, and
// the instance copy (the definition as it ran plus its data snapshot, which
// renders again without a database). Each file is written whole or not at
// all: a failure leaves no half-written file and is Error 20516.
#include <string>
#include "platform/print/PageDocument.h"
#include "platform/report/Definition.h"

namespace report {

class Exporter {
public:
    static void writeText(const print::PageDocument& document, const std::string& path);
    static void writeCsv(const print::PageDocument& document, const std::string& path);
    static void writeInstance(const Definition& instance, const std::string& path);
};

} // namespace report
