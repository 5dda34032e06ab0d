#pragma once
// A menu entry of a window's menu bar. Entries made with the window as parent
// are the bar's titles; entries made with another entry as parent form its
// submenu, in the order they are created. A caption of "-" is a separator.
// A leaf entry raises Click when chosen, or when its shortcut is pressed
// anywhere in its window (the key then reaches no control).
#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Event.h"

namespace ui {

class Menu : public Component {
public:
    Menu(Form* form, std::string name, int index = -1);
    Menu(Menu* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::Menu; }

    Menu* parent() const { return parent_; }
    const std::vector<Menu*>& children() const { return children_; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    bool separator() const { return caption_ == "-"; }
    bool visible() const { return visible_; }
    void setVisible(bool on);
    bool checked() const { return checked_; }
    void setChecked(bool on);
    // Key code and Mod mask (Ctrl+S: Key::A + 18, Mod::Ctrl); 0: none.
    int shortcutKey() const { return shortcutKey_; }
    int shortcutShift() const { return shortcutShift_; }
    void setShortcut(int keyCode, int shift);
    // Enabled and visible along the whole path from the bar.
    bool usable() const;

    Event<> Click;

private:
    Menu* parent_ = nullptr;
    std::vector<Menu*> children_;
    std::string caption_;
    bool visible_ = true;
    bool checked_ = false;
    int shortcutKey_ = 0;
    int shortcutShift_ = 0;
};

}  // namespace ui
