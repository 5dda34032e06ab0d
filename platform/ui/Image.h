#pragma once
#include <string>

#include "platform/ui/Control.h"

namespace ui {

// A picture that raises mouse events but never takes the focus.
class Image : public Control {
public:
    Image(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::Image; }

    const std::string& picture() const { return picture_; }
    void setPicture(std::string file);
    bool stretch() const { return stretch_; }
    void setStretch(bool on);

private:
    std::string picture_;
    bool stretch_ = false;
};

}  // namespace ui
