#pragma once
// The clock installed now, for a test that wraps it (a station's date set
// wrong); the program itself uses only rt::clock().
#include <memory>

#include "platform/runtime/Clock.h"

namespace rt {

std::shared_ptr<Clock> installedClock();

} // namespace rt
