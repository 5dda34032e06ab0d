#pragma once
// A tool bar: a row of buttons, each known by a key, with a caption, a hint
// and a picture; a click on an enabled button raises ButtonClick(key).
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class Toolbar : public Control {
public:
    struct Button {
        std::string key;
        std::string caption;
        std::string hint;
        std::string picture;
        bool enabled = true;
        bool visible = true;
        bool separator = false;
    };

    Toolbar(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::Toolbar; }

    void addButton(std::string key, std::string caption = {}, std::string hint = {}, std::string picture = {});
    void addSeparator();
    const std::vector<Button>& buttons() const { return buttons_; }
    // Throws ui::Error for an unknown key.
    const Button& button(const std::string& key) const;
    void setButtonEnabled(const std::string& key, bool on);
    void setButtonVisible(const std::string& key, bool on);

    Event<const std::string&> ButtonClick;

private:
    friend class Input;
    Button& find(const std::string& key);
    std::vector<Button> buttons_;
};

}  // namespace ui
