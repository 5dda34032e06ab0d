#pragma once
#include <string>

#include "platform/ui/Control.h"

namespace ui {

enum class ShapeType { Rectangle = 0, Square = 1, Oval = 2, Circle = 3, RoundedRectangle = 4, RoundedSquare = 5 };

// A drawn shape. Its border colour is the fore colour; it is filled with the
// back colour when filled() is true.
class Shape : public Control {
public:
    Shape(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::Shape; }

    ShapeType shape() const { return shape_; }
    void setShape(ShapeType s);
    bool filled() const { return filled_; }
    void setFilled(bool on);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int w);

private:
    ShapeType shape_ = ShapeType::Rectangle;
    bool filled_ = false;
    int borderWidth_ = 1;
};

}  // namespace ui
