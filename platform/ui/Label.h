/*
 * Declares a text control that only holds display settings: the getters read plain fields, and the
 * setters with a body in Label.cpp store the value and then call changed, so a field written
 * directly would go unreported.
 */
#pragma once
#include <string>

#include "platform/ui/Control.h"

namespace ui {

class Label : public Control {
public:
    Label(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::Label; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    // 0 none, 1 fixed single line.
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int s);
    // false: the window shows through (transparent background).
    bool opaque() const { return opaque_; }
    void setOpaque(bool on);

private:
    std::string caption_;
    Alignment alignment_ = Alignment::Left;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    int borderStyle_ = 0;
    // Starts opaque, so the back colour the constructor sets applies until setOpaque(false).
    bool opaque_ = true;
};

}  // namespace ui
