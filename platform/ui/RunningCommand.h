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
    // end, with the depth it runs at counted from the innermost ClerkWait
    // (1: an action of the clerk's own); an empty watcher stops it. The
    // program never sets one.
    using Watcher = std::function<void(bool begins, std::size_t depth)>;
    static void watch(Watcher watcher);

    // While it lives a modal window waits for the clerk: what runs from its
    // own loop (his clicks and keys there, its timers) is an action of its
    // own, however deep the command that opened the window runs.
    class ClerkWait {
    public:
        ClerkWait();
        ~ClerkWait();
        ClerkWait(const ClerkWait&) = delete;
        ClerkWait& operator=(const ClerkWait&) = delete;
    };

    // While it lives a test's stand-in for a window runs (code of the
    // test's in place of the window and the clerk's work in it): what runs
    // there outside any command of the program's is the test's, not the
    // command's that opened the window.
    class StandIn {
    public:
        StandIn();
        ~StandIn();
        StandIn(const StandIn&) = delete;
        StandIn& operator=(const StandIn&) = delete;
    };
    // Whether the innermost stand-in began inside the innermost command.
    static bool inStandIn();
};

// A key's name as a command names it: "Enter", "Esc", "F5", "Ctrl+E", "a".
std::string KeyName(int keyCode, int shift);

}  // namespace ui
