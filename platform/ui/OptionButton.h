#pragma once
// An option button. Options sharing a container (the window, a frame, a
// panel) form a group: choosing one clears the others. Choosing raises Click
// (from the mouse, the Space key, or setValue(true) in code). Tab stops once
// at a group, on its chosen button; the arrow keys move and choose within it.
#include <string>

#include "platform/ui/Control.h"

namespace ui {

class OptionButton : public Control {
public:
    OptionButton(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::OptionButton; }
    bool canHoldFocus() const override { return true; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    bool value() const { return value_; }
    void setValue(bool on);

protected:
    void typeChar(int keyAscii) override;
    void actOnKey(int keyCode, int shift) override;
    void clickByMouse(int x, int y) override;

private:
    std::string caption_;
    bool value_ = false;
};

}  // namespace ui
