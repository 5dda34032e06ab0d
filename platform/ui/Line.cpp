/*
 * Keeps a line's two ends as given and derives the control's rectangle from them.
 */
#include "platform/ui/Line.h"

#include <algorithm>
#include <cstdlib>

namespace ui {

Line::Line(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {
    setTabStop(false);
}

void Line::setEnds(int x1, int y1, int x2, int y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    // The rectangle loses the slant, which only the ends keep: (300, 100) to (100, 400) gives left
    // 100, top 100, width 200, height 300.
    move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    changed(Prop::Geometry);
}

void Line::setBorderWidth(int w) {
    borderWidth_ = w;
    changed(Prop::Style);
}

}  // namespace ui
