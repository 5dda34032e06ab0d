/*
 * Mouse, Space and arrow keys choose an option through setValue(true), which clears the rest of
 * the group, sets this option and then raises Click. No group is stored: it is found anew each
 * time by comparing containers across the form.
 */
#include "platform/ui/OptionButton.h"

#include "platform/ui/Form.h"

#include <algorithm>
#include <vector>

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
    // The others are cleared before this one is set, so while their changes are reported the group
    // may have no chosen option, but not two.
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

void OptionButton::actOnKey(int keyCode, int) {
    const bool forward = keyCode == Key::Down || keyCode == Key::Right;
    if (!forward && keyCode != Key::Up && keyCode != Key::Left) return;
    std::vector<OptionButton*> group;
    // This option is taken even when it is not usable, because its own place is where the move
    // starts.
    for (Control* c : form().tabOrder())
        if (auto* o = dynamic_cast<OptionButton*>(c); o && o->container() == container() && (o == this || o->usable()))
            group.push_back(o);
    const auto n = static_cast<int>(group.size());
    if (n < 2) return;
    const int at = static_cast<int>(std::find(group.begin(), group.end(), this) - group.begin());
    // Wraps at both ends: with three options, Up from index 0 gives (-1 % 3 + 3) % 3 = 2. Adding n
    // is needed because % keeps the minus sign.
    OptionButton* to = group[static_cast<std::size_t>(((forward ? at + 1 : at - 1) % n + n) % n)];
    // The arrow moves the focus and chooses, as the platform's groups do.
    to->setFocus();
    to->setValue(true);
}

void OptionButton::clickByMouse(int, int) {
    if (value_)
        fire(Click);
    else
        setValue(true);
}

}  // namespace ui
