#pragma once
// A captioned frame that groups controls (and option buttons into a group).
#include <string>

#include "platform/ui/Control.h"

namespace ui {

class Frame : public Control {
public:
    Frame(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::Frame; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);

private:
    std::string caption_;
};

}  // namespace ui
