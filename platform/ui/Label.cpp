/*
 * Stores how a label looks and reports each setting through changed: the caption as Prop::Text,
 * the rest as Prop::Style.
 */
#include "platform/ui/Label.h"

namespace ui {

Label::Label(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {
    setBackColor(colors::ButtonFace);
}

void Label::setCaption(std::string c) {
    // An equal caption reports nothing; the style setters below report even when the value stays
    // the same.
    if (caption_ == c) return;
    caption_ = std::move(c);
    changed(Prop::Text);
}

void Label::setAlignment(Alignment a) {
    alignment_ = a;
    changed(Prop::Style);
}

void Label::setAutoSize(bool on) {
    autoSize_ = on;
    changed(Prop::Style);
}

void Label::setWordWrap(bool on) {
    wordWrap_ = on;
    changed(Prop::Style);
}

void Label::setBorderStyle(int s) {
    borderStyle_ = s;
    changed(Prop::Style);
}

void Label::setOpaque(bool on) {
    opaque_ = on;
    changed(Prop::Style);
}

}  // namespace ui
