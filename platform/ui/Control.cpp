/*
 * Keeps the state that controls share and reports changes to the front end through changed().
 * Apart from setContainer, the setters return early on an equal value, so setting the same thing
 * twice sends nothing. Visibility and enabling are worked out along the container chain, while
 * focus requests go to the window.
 */
#include "platform/ui/Control.h"

#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"

namespace ui {

Control::Control(Control* parent, std::string name, int index)
    : Component(parent ? &parent->form() : nullptr, std::move(name), index) {
    // container_ stays null for a control placed directly on the window. That ends the walks in
    // shownOnScreen and usable, so the window's own flags do not count in such a control's answer.
    if (parent && parent->kind() != Kind::Form) container_ = parent;
}

void Control::move(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    changed(Prop::Geometry);
    // The new geometry is stored first, so a Resize handler reads it, and a move() there to the
    // same values ends at the test above.
    if (kind() == Kind::Form && static_cast<Form*>(this)->loaded())
        fire(static_cast<Form*>(this)->Resize);
}

void Control::setVisible(bool on) {
    if (visible_ == on) return;
    visible_ = on;
    changed(Prop::Visible);
}

bool Control::shownOnScreen() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->visible_) return false;
    return true;
}

bool Control::usable() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->enabled()) return false;
    return shownOnScreen();
}

void Control::setForeColor(Color c) {
    if (fore_ == c) return;
    fore_ = c;
    changed(Prop::Colors);
}

void Control::setBackColor(Color c) {
    if (back_ == c) return;
    back_ = c;
    changed(Prop::Colors);
}

void Control::setFont(const Font& f) {
    if (font_ == f) return;
    font_ = f;
    changed(Prop::Font);
}

void Control::setFontName(const std::string& n) {
    Font f = font_;
    f.name = n;
    setFont(f);
}

void Control::setFontSize(double s) {
    Font f = font_;
    f.size = s;
    setFont(f);
}

void Control::setFontBold(bool b) {
    Font f = font_;
    f.bold = b;
    setFont(f);
}

void Control::setHint(std::string h) {
    if (hint_ == h) return;
    hint_ = std::move(h);
    changed(Prop::Hint);
}

void Control::setTabIndex(int i) {
    if (tabIndex_ == i) return;
    tabIndex_ = i;
    changed(Prop::TabOrder);
}

void Control::setTabStop(bool on) {
    if (tabStop_ == on) return;
    tabStop_ = on;
    changed(Prop::TabOrder);
}

void Control::setContainer(Control* c) {
    // A control inside itself would make the container walks endless. Null is accepted and puts
    // the control directly on the window.
    if (c == this || (c && &c->form() != &form())) throw Error(displayName() + ": container of another window");
    container_ = (c && c->kind() == Kind::Form) ? nullptr : c;
    changed(Prop::Geometry);
}

void Control::setFocus() {
    form().requestFocus(*this);
}

bool Control::hasFocus() const {
    return form().activeControl() == this;
}

void Control::typeChar(int) {}
void Control::actOnKey(int, int) {}

void Control::clickByMouse(int, int) {
    // A button's click goes the way of its every press (CommandButton::press).
    if (auto* button = dynamic_cast<CommandButton*>(this)) {
        // press() drops a click that comes while this button's own Click still runs; a bare
        // fire(Click) would let it through.
        button->press();
        return;
    }
    fire(Click);
}

}  // namespace ui
