#pragma once
// The program-wide side of the window model: the front end in use, the loaded
// windows and their one instance per class, the active window, timers, the
// mouse pointer, the program's name and language, and ending the program.
// Single-threaded: everything runs on the user-interface thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/ui/Types.h"

namespace ui {

class Component;
class Control;
class Form;
class FrontEnd;
class Timer;

// Thrown by End() to stop the running handler at once; the model's input
// entry points catch it. Not a std::exception, so a window's catch of
// std::exception does not stop the program from ending.
struct ProgramEnded {};

enum class Language { Portuguese, English };

class Application {
public:
    static Application& instance();

    // The front end in use; the headless driver installs itself, the Qt
    // desktop likewise. Null means a silent front end (nothing shown, message
    // boxes answer their default button).
    void setFrontEnd(FrontEnd* fe) { frontEnd_ = fe; }
    FrontEnd* frontEnd() const { return frontEnd_; }

    // "Dolvex" (Portuguese) or "Rexlo" (English): the default message-box
    // title and the language of the boxes' buttons.
    void setProgram(std::string name, Language lang);
    const std::string& programName() const { return programName_; }
    Language language() const { return language_; }
    // The program's folder (the executable's folder unless set).
    std::filesystem::path programFolder() const;
    void setProgramFolder(std::filesystem::path p) { programFolder_ = std::move(p); }

    int screenWidth() const;
    int screenHeight() const;
    MousePointer mousePointer() const { return pointer_; }
    void setMousePointer(MousePointer p);

    Form* activeForm() const;
    Control* activeControl() const;
    // Loaded windows, oldest first.
    std::vector<Form*> loadedForms() const;

    void doEvents();
    // Ends the program at once: every window goes away without its unload
    // handlers, and the running handler stops (ProgramEnded is thrown).
    [[noreturn]] void end();
    bool ended() const { return ended_; }

    // Timers run from rt::clock().ticksMs(). nextTimerDue is the earliest due
    // time of an enabled timer; runDueTimers fires the ones due now.
    std::optional<std::int64_t> nextTimerDue() const;
    void runDueTimers();

    // Unloads every window without running handlers and forgets all state
    // (tests start each case from here).
    void reset();
    // A closed window's object is deleted at the next input once no handler
    // runs; the driver keeps them until reset, so a test may still read a
    // window it has closed.
    void setKeepClosedWindows(bool on) { keepClosedWindows_ = on; }

    // --- Model internals used by Form, controls and Input. ---
    // Runs window code (an event handler). Focus moves requested inside take
    // effect when the outermost handler returns.
    template <class F>
    void handler(F&& f) {
        ++depth_;
        ++totalDepth_;
        try {
            f();
        } catch (...) {
            --depth_;
            --totalDepth_;
            throw;
        }
        --depth_;
        --totalDepth_;
        if (depth_ == 0) {
            announceAdded();
            flushFocus();
        }
    }
    // Runs an input from the front end; false when the program has ended.
    bool input(const std::function<void()>& f);
    // Lets someone outside the program (a test that has the clerk press a
    // failed command again) hear the end of each input, once every handler
    // it ran has returned; an empty listener stops it. The program never
    // sets one.
    static void afterEachInput(std::function<void()> listener);
    bool insideHandler() const { return depth_ > 0; }
    // Applies the focus moves the handlers asked for, and those their
    // LostFocus and GotFocus ask for in turn, until none is asked. A move
    // this pass has made already is not made again: handlers that keep
    // sending the focus round (an entry that sends it on, a leave that takes
    // it back) stop where the round came back, and the program never spins.
    void flushFocus();
    // Records a move of the running pass; false when the pass made it already.
    bool firstFocusMove(const Form& f, const Control* from, const Control* to);
    // A control going away takes its moves with it (its address may be reused).
    void forgetFocusMoves(const Component* c);
    // Hands every window's newly made controls to the front end
    // (Form::announceAdded).
    void announceAdded();

    Form* findForm(std::type_index t) const;
    Form& adopt(std::type_index t, std::unique_ptr<Form> f);
    void formLoaded(Form& f);
    void formUnloaded(Form& f);   // discards the object later
    void formShown(Form& f);
    void formHidden(Form& f);
    void runModal(Form& f);
    void timerChanged();
    void addTimer(Timer* t);
    void removeTimer(Timer* t);

private:
    Application() = default;
    ~Application();
    void collectGarbage();
    void endQuietly();

    FrontEnd* frontEnd_ = nullptr;
    std::string programName_ = "Dolvex";
    Language language_ = Language::Portuguese;
    std::filesystem::path programFolder_;
    MousePointer pointer_ = MousePointer::Default;
    bool ended_ = false;
    int depth_ = 0;        // handlers running in the current event loop
    int totalDepth_ = 0;   // handlers running in any loop
    bool flushing_ = false;
    bool keepClosedWindows_ = false;
    struct FocusMove {
        const Form* form;
        const Control* from;
        const Control* to;
    };
    std::vector<FocusMove> focusMoves_;   // made by the running pass

    struct Entry {
        std::type_index type;
        std::unique_ptr<Form> form;
    };
    std::vector<Entry> forms_;            // loaded or loading, oldest first
    std::vector<Form*> zOrder_;           // shown windows, front last
    std::vector<std::unique_ptr<Form>> graveyard_;
    std::vector<Timer*> timers_;
};

}  // namespace ui
