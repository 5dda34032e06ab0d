// Puts the driver's write guard in every test program: a box, dialog or modal
// window shown while this process holds a write transaction open on a file
// fails the running test. Built into each program as an object of its own
// (tests/CMakeLists.txt), so the linker cannot leave it out as it would an
// unreferenced member of a static library.
#include <gtest/gtest.h>

#include "platform/db/Connection.h"
#include "platform/ui/Driver.h"
#include "platform/ui/BoxWatch.h"
#include "support/FailSweep.h"

namespace {

[[maybe_unused]] const bool installed = [] {
    ui::Driver::setWriteGuard({
        []() -> std::optional<std::string> {
            const auto files = db::filesBeingWritten();
            if (files.empty())
                return std::nullopt;
            return files.front();
        },
        [](const std::string& fault) { ADD_FAILURE() << fault; },
    });
    ui::watchShownBoxes([](const std::string& what) { testsupport::FailSweepHeard(what); });
    return true;
}();

} // namespace
