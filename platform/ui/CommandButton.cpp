#include "platform/ui/CommandButton.h"

#include "platform/ui/Form.h"

namespace ui {

CommandButton::CommandButton(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {
    setBackColor(colors::ButtonFace);
}

void CommandButton::setCaption(std::string c) {
    if (caption_ == c) return;
    caption_ = std::move(c);
    changed(Prop::Text);
}

void CommandButton::setPicture(std::string file) {
    picture_ = std::move(file);
    changed(Prop::Picture);
}

void CommandButton::setDefault(bool on) {
    if (on)
        for (auto* c : form().components())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this) b->default_ = false;
    default_ = on;
    changed(Prop::Style);
}

void CommandButton::setCancel(bool on) {
    if (on)
        for (auto* c : form().components())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this) b->cancel_ = false;
    cancel_ = on;
    changed(Prop::Style);
}

void CommandButton::press() {
    fire(Click);
}

bool CommandButton::pressAfterLeaving() {
    Form& f = form();
    if (!f.leaveActiveControl() || !f.loaded() || !usable()) return false;
    press();
    return true;
}

void CommandButton::typeChar(int keyAscii) {
    if (keyAscii == Key::Space || keyAscii == Key::Enter) fire(Click);
}

}  // namespace ui
