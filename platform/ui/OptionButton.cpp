#include "platform/ui/OptionButton.h"

#include "platform/ui/Form.h"

namespace ui {

OptionButton::OptionButton(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {
    setBackColor(colors::ButtonFace);
}

void OptionButton::setCaption(std::string c) {
    if (caption_ == c) return;
    caption_ = std::move(c);
    changed(Prop::Text);
}

void OptionButton::setValue(bool on) {
    if (!on) {
        if (value_) {
            value_ = false;
            changed(Prop::Value);
        }
        return;
    }
    for (auto* c : form().components())
        if (auto* o = dynamic_cast<OptionButton*>(c); o && o != this && o->container() == container() && o->value_) {
            o->value_ = false;
            o->changed(Prop::Value);
        }
    const bool was = value_;
    value_ = true;
    if (!was) changed(Prop::Value);
    // Choosing an option raises Click even when it was already chosen from code.
    fire(Click);
}

void OptionButton::typeChar(int keyAscii) {
    if (keyAscii == Key::Space && !value_) setValue(true);
}

void OptionButton::clickByMouse(int, int) {
    if (value_)
        fire(Click);
    else
        setValue(true);
}

}  // namespace ui
