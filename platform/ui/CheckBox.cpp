/*
 * Space and the mouse both go through setValue(), which checks the range and fires Click only when
 * the value really changes.
 */
#include "platform/ui/CheckBox.h"

namespace ui {

CheckBox::CheckBox(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {
    setBackColor(colors::ButtonFace);
}

void CheckBox::setCaption(std::string c) {
    if (caption_ == c) return;
    caption_ = std::move(c);
    changed(Prop::Text);
}

void CheckBox::setValue(int v) {
    if (v < 0 || v > 2) throw Error(displayName() + ": check box value must be 0, 1 or 2");
    if (value_ == v) return;
    value_ = v;
    changed(Prop::Value);
    fire(Click);
}

void CheckBox::typeChar(int keyAscii) {
    // 0 and 2 become 1, and 1 becomes 0, so a greyed box is ticked first.
    if (keyAscii == Key::Space) setValue(value_ == 1 ? 0 : 1);
}

void CheckBox::clickByMouse(int, int) {
    setValue(value_ == 1 ? 0 : 1);
}

}  // namespace ui
