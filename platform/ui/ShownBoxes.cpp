/*
 * Keeps two program-wide totals that only grow; a box that only tells something counts in both.
 */
#include "platform/ui/ShownBoxes.h"

namespace ui {

namespace {
std::uint64_t shown = 0;
std::uint64_t tellings = 0;
}  // namespace

std::uint64_t ShownBoxes::count() { return shown; }

std::uint64_t ShownBoxes::told() { return tellings; }

void ShownBoxes::add(bool onlyTells) {
    ++shown;
    if (onlyTells) ++tellings;
}

}  // namespace ui
