#include "platform/ui/CommandButton.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/RunningCommand.h"

namespace ui {

namespace {

// Every window names its clear command CmdLimpar and its close command
// CmdFechar or CmdSair, in whatever case.
CommandRole roleByName(const std::string& name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "cmdlimpar") return CommandRole::Clear;
    if (lower == "cmdfechar" || lower == "cmdsair") return CommandRole::Close;
    return CommandRole::Other;
}

}  // namespace

CommandButton::CommandButton(Control* parent, std::string name, int index)
    : CommandButton(parent, name, roleByName(name), index) {}

CommandButton::CommandButton(Control* parent, std::string name, CommandRole role, int index)
    : Control(parent, std::move(name), index), role_(role), causesValidation_(role == CommandRole::Other) {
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

namespace {

// The buttons whose Click is running. A command does not run again inside
// itself: a click or key that reaches the button while its own Click still
// runs (a second Enter let in by the handler's DoEvents, which would save
// the window the first run has just cleared) is dropped.
std::vector<const CommandButton*>& running() {
    static std::vector<const CommandButton*> buttons;
    return buttons;
}

}  // namespace

void CommandButton::press() {
    auto& now = running();
    if (std::find(now.begin(), now.end(), this) != now.end()) return;
    now.push_back(this);
    struct Done {
        const CommandButton* button;
        ~Done() {
            auto& list = running();
            list.erase(std::find(list.begin(), list.end(), button));
        }
    } done{this};
    if (!causesValidation_) form().forgetOwedLeave();
    const RunningCommand command(form(), displayName());
    fire(Click);
}

bool CommandButton::pressAfterLeaving() {
    Form& f = form();
    if (causesValidation_ && !f.leaveActiveControl()) return false;
    if (!f.loaded() || !usable()) return false;
    press();
    return true;
}

void CommandButton::typeChar(int keyAscii) {
    if (keyAscii == Key::Space || keyAscii == Key::Enter) press();
}

}  // namespace ui
