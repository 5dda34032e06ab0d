#pragma once
// A caption-less label lying behind a masked box, a little larger than it:
// the mouse over its margin writes the box's hint, and the box itself, which
// writes none, leaves it standing.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"

namespace testsupport {

inline void ExpectHintBehind(ui::Driver& d, const ui::Label& hintLine, ui::Control& area, ui::Control& box,
                             const std::string& hint)
{
    SCOPED_TRACE(area.name());
    EXPECT_LE(area.left(), box.left());
    EXPECT_LE(area.top(), box.top());
    EXPECT_GT(area.top() + area.height(), box.top() + box.height());
    d.moveMouse(area);
    EXPECT_EQ(hintLine.caption(), hint);
    d.moveMouse(box);
    EXPECT_EQ(hintLine.caption(), hint);
}

}  // namespace testsupport
