/*
 * Keeps entries in a tree of plain parent and child pointers; each setter stores its value and
 * reports the kind of change through changed(), which setShortcut does even for an unchanged key.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/Form.h"

namespace ui {

Menu::Menu(Form* form, std::string name, int index) : Component(form, std::move(name), index) {}

Menu::Menu(Menu* parent, std::string name, int index)
    : Component(&parent->form(), std::move(name), index), parent_(parent) {
    parent->children_.push_back(this);
}

void Menu::setCaption(std::string c) {
    if (caption_ == c) return;
    caption_ = std::move(c);
    changed(Prop::Text);
}

void Menu::setVisible(bool on) {
    if (visible_ == on) return;
    visible_ = on;
    changed(Prop::Visible);
}

void Menu::setChecked(bool on) {
    if (checked_ == on) return;
    checked_ = on;
    changed(Prop::Checked);
}

void Menu::setShortcut(int keyCode, int shift) {
    shortcutKey_ = keyCode;
    shortcutShift_ = shift;
    changed(Prop::Style);
}

// Walks from this entry up to its title, so one hidden or disabled ancestor is enough to refuse
// it.
bool Menu::usable() const {
    for (const Menu* m = this; m; m = m->parent_)
        if (!m->enabled() || !m->visible_) return false;
    return !separator();
}

}  // namespace ui
