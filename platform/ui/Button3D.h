#pragma once
// The 3-D push button with a picture that most windows use; it behaves as a
// command button.
#include "platform/ui/CommandButton.h"

namespace ui {

class Button3D : public CommandButton {
public:
    using CommandButton::CommandButton;
    Kind kind() const override { return Kind::Button3D; }
};

}  // namespace ui
