#pragma once
// A 3-D panel: a raised or sunken area with an optional caption that can hold
// other controls; also used as a floating hint balloon.
#include <string>

#include "platform/ui/Control.h"

namespace ui {

class Panel3D : public Control {
public:
    Panel3D(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::Panel3D; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);
    // 0 none, 1 inset (sunken), 2 raised.
    int bevelOuter() const { return bevelOuter_; }
    void setBevelOuter(int b);
    int bevelInner() const { return bevelInner_; }
    void setBevelInner(int b);
    int bevelWidth() const { return bevelWidth_; }
    void setBevelWidth(int w);

private:
    std::string caption_;
    Alignment alignment_ = Alignment::Center;
    int bevelOuter_ = 2;
    int bevelInner_ = 0;
    int bevelWidth_ = 1;
};

}  // namespace ui
