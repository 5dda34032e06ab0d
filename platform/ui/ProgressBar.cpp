/*
 * Keeps the value between the limits: a limit moved past the value pulls it along, while setValue
 * throws. To show 150 on a bar ending at 100, raise the maximum first.
 */
#include "platform/ui/ProgressBar.h"

#include <string>

namespace ui {

ProgressBar::ProgressBar(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {}

void ProgressBar::setMin(int v) {
    min_ = v;
    if (value_ < min_) value_ = min_;
    changed(Prop::Value);
}

void ProgressBar::setMax(int v) {
    max_ = v;
    if (value_ > max_) value_ = max_;
    changed(Prop::Value);
}

void ProgressBar::setValue(int v) {
    if (v < min_ || v > max_) throw Error("Invalid property value: " + displayName() + ".Value " + std::to_string(v));
    if (value_ == v) return;
    value_ = v;
    changed(Prop::Value);
}

}  // namespace ui
