#pragma once
// A check box: value 0 unticked, 1 ticked, 2 greyed. A change of the value,
// from the mouse, the Space key or code, raises Click.
#include <string>

#include "platform/ui/Control.h"

namespace ui {

class CheckBox : public Control {
public:
    CheckBox(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::CheckBox; }
    bool canHoldFocus() const override { return true; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    int value() const { return value_; }
    void setValue(int v);
    bool checked() const { return value_ == 1; }

protected:
    void typeChar(int keyAscii) override;
    void clickByMouse(int x, int y) override;

private:
    std::string caption_;
    int value_ = 0;
};

}  // namespace ui
