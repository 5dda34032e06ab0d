/*
 * Stores the panel's look and reports changes for repainting: a caption only when it differs,
 * alignment and bevels on every call. Bevel numbers are kept as given, so callers must stay within
 * 0 to 2.
 */
#include "platform/ui/Panel3D.h"

namespace ui {

Panel3D::Panel3D(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {
    setBackColor(colors::ButtonFace);
}

void Panel3D::setCaption(std::string c) {
    if (caption_ == c) return;
    caption_ = std::move(c);
    changed(Prop::Text);
}

void Panel3D::setAlignment(Alignment a) {
    alignment_ = a;
    changed(Prop::Style);
}

void Panel3D::setBevelOuter(int b) {
    bevelOuter_ = b;
    changed(Prop::Style);
}

void Panel3D::setBevelInner(int b) {
    bevelInner_ = b;
    changed(Prop::Style);
}

void Panel3D::setBevelWidth(int w) {
    bevelWidth_ = w;
    changed(Prop::Style);
}

}  // namespace ui
