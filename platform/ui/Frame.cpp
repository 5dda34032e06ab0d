/*
 * Gives the frame a button-face background and reports a caption change only when the text
 * differs.
 */
#include "platform/ui/Frame.h"

namespace ui {

Frame::Frame(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {
    setBackColor(colors::ButtonFace);
}

void Frame::setCaption(std::string c) {
    if (caption_ == c) return;
    caption_ = std::move(c);
    changed(Prop::Text);
}

}  // namespace ui
