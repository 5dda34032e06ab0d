/*
 * Keeps the buttons in one list, in the order they were added. Separators share the list but have
 * no key, so the key lookups pass over them, and each change is reported as Prop::Items for the
 * whole bar.
 */
#include "platform/ui/Toolbar.h"

namespace ui {

Toolbar::Toolbar(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {
    setBackColor(colors::ButtonFace);
    setTabStop(false);
}

// Keys must be unique, because find returns the first match; a duplicate throws before anything is
// added.
void Toolbar::addButton(std::string key, std::string caption, std::string hint, std::string picture) {
    for (auto& b : buttons_)
        if (!b.separator && b.key == key) throw Error(displayName() + ": a button with key " + key + " exists");
    buttons_.push_back(Button{std::move(key), std::move(caption), std::move(hint), std::move(picture)});
    changed(Prop::Items);
}

void Toolbar::addSeparator() {
    Button b;
    b.separator = true;
    buttons_.push_back(b);
    changed(Prop::Items);
}

Toolbar::Button& Toolbar::find(const std::string& key) {
    for (auto& b : buttons_)
        if (!b.separator && b.key == key) return b;
    throw Error(displayName() + ": no button with key " + key);
}

// The cast only lets this share find's search, which changes nothing. The reference holds until
// the next button or separator is added, as the vector may then move its elements.
const Toolbar::Button& Toolbar::button(const std::string& key) const {
    return const_cast<Toolbar*>(this)->find(key);
}

void Toolbar::setButtonEnabled(const std::string& key, bool on) {
    find(key).enabled = on;
    changed(Prop::Items);
}

void Toolbar::setButtonVisible(const std::string& key, bool on) {
    find(key).visible = on;
    changed(Prop::Items);
}

}  // namespace ui
