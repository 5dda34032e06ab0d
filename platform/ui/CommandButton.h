#pragma once
// A push button. Click comes from a mouse click, from Space or Enter while it
// has the focus, from Enter anywhere in the window when it is the default
// button, from Esc when it is the cancel button, from a window's own key for
// it (these three once the focused control has been left, see
// pressAfterLeaving), and from press() in code. MouseDown and MouseUp come
// from the mouse, and from the access key, which works the button as a click
// of the mouse does.
#include <string>

#include "platform/ui/Control.h"

namespace ui {

// What a command is to the rest of its window. The clear and close commands
// throw the typing away: no box's refusal holds the clerk from them.
enum class CommandRole { Other, Clear, Close };

class CommandButton : public Control {
public:
    // The role comes from the name, whatever its case: CmdLimpar clears,
    // CmdFechar and CmdSair close; a window sets another command's role
    // where it declares it.
    CommandButton(Control* parent, std::string name, int index = -1);
    CommandButton(Control* parent, std::string name, CommandRole role, int index = -1);
    Kind kind() const override { return Kind::CommandButton; }
    bool canHoldFocus() const override { return true; }

    // "&Gravar": the letter after & is the access key (Alt+G).
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    const std::string& picture() const { return picture_; }
    void setPicture(std::string file);
    bool isDefault() const { return default_; }
    void setDefault(bool on);
    bool isCancel() const { return cancel_; }
    void setCancel(bool on);
    CommandRole role() const { return role_; }
    // False for a command that throws the typing away: the focused box's
    // leave step is not run before it (a click, its access key, Esc when it is
    // the cancel button), so a box refusing its text holds neither it nor a
    // message. The clear and close commands are made so by their role;
    // anything else checks.
    bool causesValidation() const override { return causesValidation_; }
    void setCausesValidation(bool on) { causesValidation_ = on; }

    // Raises Click as the keyboard would (Value = True).
    void press();
    // The button pressed by a command from the keyboard - a window's own key
    // for it (F9 for "Alterar"), as Enter on the default button is: the
    // window's focused control is left first, as a click of the mouse would
    // leave it, and nothing is pressed when that step refuses or closes the
    // window (Form::leaveActiveControl). True when the button was pressed.
    bool pressAfterLeaving();

protected:
    void typeChar(int keyAscii) override;

private:
    std::string caption_;
    std::string picture_;
    bool default_ = false;
    bool cancel_ = false;
    CommandRole role_ = CommandRole::Other;
    bool causesValidation_ = true;
};

}  // namespace ui
