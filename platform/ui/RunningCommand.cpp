#include "platform/ui/RunningCommand.h"

#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/Types.h"

namespace ui {

namespace {

std::vector<CommandInProgress>& stack() {
    static std::vector<CommandInProgress> running;
    return running;
}

RunningCommand::Watcher& watcher() {
    static RunningCommand::Watcher w;
    return w;
}

// The depths at which modal windows wait for the clerk, innermost last.
std::vector<std::size_t>& waits() {
    static std::vector<std::size_t> depths;
    return depths;
}

// The depths at which the tests' stand-ins run, innermost last.
std::vector<std::size_t>& standIns() {
    static std::vector<std::size_t> depths;
    return depths;
}

// Counts only the commands above the innermost wait's mark: with 3 running and a wait begun at 2,
// the result is 1. The subtraction is unsigned, so it relies on a wait ending before the commands
// it began under.
std::size_t fromClerk() { return stack().size() - (waits().empty() ? 0 : waits().back()); }

void begun() {
    if (const auto& w = watcher()) w(true, fromClerk());
}

}  // namespace

RunningCommand::RunningCommand(const Form& window, std::string command) {
    stack().push_back({window.name(), std::move(command)});
    begun();
}

RunningCommand::RunningCommand(std::string window, std::string command) {
    stack().push_back({std::move(window), std::move(command)});
    begun();
}

RunningCommand::~RunningCommand() {
    // Told before the pop, so the ending command still counts itself and is reported at the depth
    // it began with.
    if (const auto& w = watcher()) w(false, fromClerk());
    stack().pop_back();
}

RunningCommand::ClerkWait::ClerkWait() { waits().push_back(stack().size()); }

RunningCommand::ClerkWait::~ClerkWait() { waits().pop_back(); }

RunningCommand::StandIn::StandIn() { standIns().push_back(stack().size()); }

RunningCommand::StandIn::~StandIn() { standIns().pop_back(); }

bool RunningCommand::inStandIn() { return !standIns().empty() && standIns().back() == stack().size(); }

std::optional<CommandInProgress> RunningCommand::current() {
    if (stack().empty()) return std::nullopt;
    return stack().back();
}

std::size_t RunningCommand::depth() { return stack().size(); }

void RunningCommand::watch(Watcher w) { watcher() = std::move(w); }

std::string KeyName(int keyCode, int shift) {
    std::string name;
    if (shift & Mod::Ctrl) name += "Ctrl+";
    if (shift & Mod::Alt) name += "Alt+";
    if (shift & Mod::Shift) name += "Shift+";
    switch (keyCode) {
    case Key::Enter: return name + "Enter";
    case Key::Escape: return name + "Esc";
    case Key::Tab: return name + "Tab";
    case Key::Back: return name + "Backspace";
    case Key::Delete: return name + "Del";
    case Key::Insert: return name + "Ins";
    case Key::Space: return name + "Space";
    case Key::Up: return name + "Up";
    case Key::Down: return name + "Down";
    case Key::Left: return name + "Left";
    case Key::Right: return name + "Right";
    case Key::PageUp: return name + "PageUp";
    case Key::PageDown: return name + "PageDown";
    case Key::Home: return name + "Home";
    case Key::End: return name + "End";
    default: break;
    }
    // The function keys have consecutive codes: 116 gives 116 - 112 + 1, so "F5".
    if (keyCode >= Key::F1 && keyCode <= Key::F12) return name + "F" + std::to_string(keyCode - Key::F1 + 1);
    if ((keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z'))
        return name + static_cast<char>(keyCode);
    return name + "key " + std::to_string(keyCode);
}

}  // namespace ui
