/*
 * Stores a shape's type, fill and border width; each setter reports Prop::Style, even when the
 * value stays the same.
 */
#include "platform/ui/Shape.h"

namespace ui {

Shape::Shape(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {}

void Shape::setShape(ShapeType s) {
    shape_ = s;
    changed(Prop::Style);
}

void Shape::setFilled(bool on) {
    filled_ = on;
    changed(Prop::Style);
}

void Shape::setBorderWidth(int w) {
    borderWidth_ = w;
    changed(Prop::Style);
}

}  // namespace ui
