#pragma once
#include <string>

#include "platform/ui/Control.h"

namespace ui {

// A drawn line from (x1, y1) to (x2, y2), in twips of its container. Its
// geometry is the bounding box of the two ends.
class Line : public Control {
public:
    Line(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::Line; }

    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }
    void setEnds(int x1, int y1, int x2, int y2);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int w);
    // The line's colour is its fore colour.

private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int borderWidth_ = 1;
};

}  // namespace ui
