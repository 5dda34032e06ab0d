/*
 * Stores the picture's file string and stretch flag, reporting each assignment even when the value
 * is unchanged.
 */
#include "platform/ui/Image.h"

namespace ui {

Image::Image(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {}

void Image::setPicture(std::string file) {
    picture_ = std::move(file);
    changed(Prop::Picture);
}

void Image::setStretch(bool on) {
    stretch_ = on;
    changed(Prop::Style);
}

}  // namespace ui
