#pragma once
// Where a finished page document goes when a printout ends: the desktop's
// printer (installed by the front end), a preview, or a capture in tests.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include "platform/print/PageDocument.h"

namespace print {

// A printer that is missing or refuses the job. The number tells which, so
// that a window can word its message by it; the description is for the clerk.
class PrinterError : public std::runtime_error {
public:
    // No printer, one that cannot be reached, or one that cannot take the
    // page's size: the printer information the job needs is not there.
    static constexpr int Unavailable = 484;
    // The printer (or its queue) refused or failed the job.
    static constexpr int Refused = 482;
    // The person cancelled a choice the printout needed (the file to print
    // into): nothing was printed, as they asked, and it is no failure to
    // report.
    static constexpr int Cancelled = 32755;

    explicit PrinterError(const std::string& description, int number = Refused)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }
    bool cancelled() const { return number_ == Cancelled; }

private:
    int number_;
};

class PrintOutput {
public:
    virtual ~PrintOutput() = default;
    // Prints the whole document; throws PrinterError when it cannot.
    virtual void submit(const PageDocument& document) = 0;
    // The paper the printer's queue loads by default, width and height in mm
    // as it lies upright; nothing when the output cannot tell.
    virtual std::optional<std::pair<double, double>> defaultPaper() const { return std::nullopt; }
};

// Keeps every submitted document in memory. It is the output of a machine
// without a printer front end (the headless driver, the tests), so a printout
// there is never lost silently: it can be read back and shown.
class CaptureOutput : public PrintOutput {
public:
    void submit(const PageDocument& document) override { documents.push_back(document); }
    std::vector<PageDocument> documents;
};

} // namespace print
