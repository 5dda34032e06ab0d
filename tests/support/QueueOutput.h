#pragma once
// A print queue that loads a paper of its own, and the two papers a shop's
// queue holds, for the tests that check a printout keeps to its paper.
//
// Header-only: the customer and the desktop tests share it.
#include <optional>
#include <utility>

#include "platform/print/PrintOutput.h"

namespace testsupport {

class QueueOutput : public print::CaptureOutput {
public:
    explicit QueueOutput(std::pair<double, double> paper) : paper_(paper) {}
    std::optional<std::pair<double, double>> defaultPaper() const override { return paper_; }

private:
    std::pair<double, double> paper_;
};

struct QueuePaper {
    const char* name;
    double width, height;   // mm
};

inline constexpr QueuePaper QueuePapers[] = {{"A4", 210, 297}, {"Letter", 215.9, 279.4}};

}  // namespace testsupport
