#pragma once
// What the clerk's last action is running: the window and the command (a
// button's Click, a menu entry, a key, a click on a list, or one of the
// window's own events: Load, Unload, Activate, a timer's Tick, a box's
// leave step). Each of those marks itself here while its handlers run, the
// innermost on top, so something watching the program from outside (the
// tests' record of which commands write to the file) can name who did it.
// Nothing in the program decides on it.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace ui {

class Form;

struct CommandInProgress {
    std::string window;    // the window's name ("FrmLancCPagar")
    std::string command;   // "CmdBaixar", "MnuSair", "Load", "key F5"...
};

class RunningCommand {
public:
    RunningCommand(const Form& window, std::string command);
    // Work of the program's own that runs beneath whatever the clerk did
    // (the blocking run at a window's opening), named apart from it.
    RunningCommand(std::string window, std::string command);
    ~RunningCommand();
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

    // The innermost command running now, if any.
    static std::optional<CommandInProgress> current();
    // How many commands run inside one another now (0: the clerk's next
    // action is awaited).
    static std::size_t depth();

    // Lets someone outside the program (a test that judges what a whole
    // action of the clerk's left in the file) hear each command begin and
    // end, with the depth it runs at (1: the outermost); an empty watcher
    // stops it. The program never sets one.
    using Watcher = std::function<void(bool begins, std::size_t depth)>;
    static void watch(Watcher watcher);
};

// A key's name as a command names it: "Enter", "Esc", "F5", "Ctrl+E", "a".
std::string KeyName(int keyCode, int shift);

}  // namespace ui
