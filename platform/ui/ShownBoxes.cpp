#include "platform/ui/ShownBoxes.h"

namespace ui {

namespace {
std::uint64_t shown = 0;
}  // namespace

std::uint64_t ShownBoxes::count() { return shown; }

void ShownBoxes::add() { ++shown; }

}  // namespace ui
