/*
 * Keeps a bar's range and position as three plain integers, starting at 0 in a range of 0 to 100;
 * reads are inline, while changes go through the setters.
 */
#pragma once
#include <string>

#include "platform/ui/Control.h"

namespace ui {

class ProgressBar : public Control {
public:
    ProgressBar(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::ProgressBar; }

    int min() const { return min_; }
    int max() const { return max_; }
    int value() const { return value_; }
    void setMin(int v);
    void setMax(int v);
    // Throws ui::Error outside min..max.
    void setValue(int v);

private:
    int min_ = 0, max_ = 100, value_ = 0;
};

}  // namespace ui
