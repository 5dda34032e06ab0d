#pragma once
// The headless front end the tests drive the windows with, as a person would:
//
//   ui::Driver d;                                  // fixed clock, no screen
//   d.onModal<PesquisaCliente>([&](PesquisaCliente& w) {
//       d.press(ui::Key::Down);
//       d.press(ui::Key::Enter);
//   });
//   auto& f = d.start<FrmCliente>();
//   d.type("joão da silva");                       // key by key, into the focus
//   d.press(ui::Key::Enter);
//   d.answer(ui::mb::Yes);                         // the next message box
//   d.click(f.CmdGravar);
//   EXPECT_EQ(d.lastMessage().text, "...");
//   d.advance(3000);                               // timers fire on the way
//
// A window opened modally is handed to the callback registered for its name;
// the callback works it and must leave it closed. A message box takes the
// next queued answer (a box with only OK is answered OK, taking a queued OK
// only when that is next); an
// input box or dialog takes the next queued reply. Anything unexpected (a
// modal window without a callback, a question without an answer, acting on a
// hidden or covered control) throws DriverError, which fails the test.
//
// A box, dialog or modal window shown while this process holds a write
// transaction open is a fault too (every other workstation's save waits on
// the clerk): once the tests' support has installed the write guard, each one
// fails the running test, naming the text and the window, and is then worked
// as usual. A test that shows one there on purpose says so:
//
//   ui::Driver::InsideWriteAllowed allowed(d);
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/FrontEnd.h"
#include "platform/ui/Instance.h"

namespace ui {

class Grid;
class Menu;
class Toolbar;

class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Driver : public FrontEnd {
public:
    // What the driver asks before a box, dialog or modal window. The window
    // model knows nothing of the database: the tests' support installs it.
    struct WriteGuard {
        // The file this process holds a write transaction open on; none when
        // it holds none.
        std::function<std::optional<std::string>()> heldWrite;
        // Fails the running test with the text; without it the driver throws
        // DriverError.
        std::function<void(const std::string&)> fail;
    };
    // For every driver of the process, from now on; an empty guard removes it.
    static void setWriteGuard(WriteGuard guard);

    // While one lives, the driver lets boxes and modal windows be shown
    // inside a write transaction.
    class InsideWriteAllowed {
    public:
        explicit InsideWriteAllowed(Driver& d) : d_(d) { ++d_.insideWriteAllowed_; }
        ~InsideWriteAllowed() { --d_.insideWriteAllowed_; }
        InsideWriteAllowed(const InsideWriteAllowed&) = delete;
        InsideWriteAllowed& operator=(const InsideWriteAllowed&) = delete;

    private:
        Driver& d_;
    };

    struct Message {
        std::string text;
        int style;
        std::string title;
        int answer;
    };
    struct Notice {
        std::string component;   // "FrmX.TxtNome", or "FrmX" for the window
        Prop prop;
    };

    // Installs itself as the front end and a manual clock standing at
    // `start`; the program is Dolvex unless told otherwise.
    explicit Driver(rt::DateTime start = rt::DateTime(rt::Date(2026, 3, 2), 9, 0, 0),
                    std::string program = "Dolvex", Language lang = Language::Portuguese);
    ~Driver() override;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    rt::ManualClock& clock() { return *clock_; }

    // Loads and shows a window without waiting for it (the way a test opens
    // the window under test, even one the program shows modally).
    // Throws DriverError when the program ends while the window loads.
    template <class T>
    T& start() {
        beginStart();
        T* f = nullptr;
        Application::instance().input([&] {
            f = &Instance<T>::get();
            f->show(Modeless);
        });
        if (!f) throw DriverError("the program ended while a window was loading");
        return *f;
    }

    // --- Keyboard ---
    // Types text key by key into the control holding the focus; "\n" is Enter.
    void type(const std::string& text);
    // The same, checking first that `c` holds the focus.
    void type(Control& c, const std::string& text);
    // Presses and releases a key: press(Key::F1), press(Key::Tab, Mod::Shift),
    // press('S', Mod::Ctrl).
    void press(int keyCode, int shift = Mod::None);
    // Holds a key down without releasing it / releases it.
    void keyDown(int keyCode, int shift = Mod::None);
    void keyUp(int keyCode, int shift = Mod::None);

    // --- Mouse ---
    void click(Control& c, int button = Mouse::Left, int x = 0, int y = 0);
    void doubleClick(Control& c, int button = Mouse::Left, int x = 0, int y = 0);
    void mouseDown(Control& c, int button = Mouse::Left, int x = 0, int y = 0);
    void mouseUp(Control& c, int button = Mouse::Left, int x = 0, int y = 0);
    void moveMouse(Control& c, int x = 0, int y = 0);
    // A list, combo or file-list item clicked (with Shift or Ctrl held:
    // chooseItem(list, 2, Mod::Ctrl)) / double-clicked.
    void chooseItem(Control& list, int item, int shift = Mod::None);
    void doubleClickItem(Control& list, int item);
    // The button pressed on line `from` of a list, the pointer dragged over
    // each line to `to` and the button released there, as the desktop
    // reports it.
    void drag(Control& list, int from, int to, int shift = Mod::None);
    // The wheel turned over a list by `lines` (down when positive): its top
    // line moves, nothing is chosen.
    void wheel(Control& list, int lines);
    void clickCell(Grid& g, int row, int col);
    // The wheel turned over a grid: each notch scrolls three rows, down the
    // rows for a positive count, as far as the desktop's grid scrolls.
    void wheel(Grid& g, int notches);
    void choose(Menu& m);
    void clickButton(Toolbar& bar, const std::string& key);
    void closeBox(Form& f);

    // --- Time ---
    // Moves the clock on, firing every timer that falls due on the way, in order.
    void advance(std::int64_t ms);

    // --- Boxes and dialogs ---
    void answer(int a);
    void answer(std::initializer_list<int> answers);
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }
    // Drops the answers queued that no box has asked for.
    void dropAnswers() { answers_.clear(); }
    // Queues an answer ahead of those already queued: the next box takes it.
    void answerFirst(int a) { answers_.push_front(a); }
    const std::vector<Message>& messages() const { return messages_; }
    const Message& lastMessage() const;
    void clearMessages() { messages_.clear(); }

    void answerInput(std::string text);
    void cancelInput();
    // The answer the people at the station always give an input box whose
    // prompt holds `promptPart`, when no reply is queued for it (a clerk who
    // types today's date whenever it is asked).
    void answerInputsAlways(std::string promptPart, std::function<std::string()> reply);
    const std::vector<InputRequest>& inputs() const { return inputs_; }

    // The next dialog (printer set-up, open, save, folder) is accepted with
    // this path (the printer name for the printer set-up) or cancelled; a
    // file type (from 1) chooses that type of the dialog's filter.
    void answerDialog(std::string path, int filterIndex = 0);
    // The next printer set-up is accepted on printing into this file.
    void answerPrintToFile(std::string path);
    // The next printer set-up is accepted on this printer, asking for the
    // pages fromPage to toPage (from 1; 0 to 0: all) and this many copies.
    void answerPrintRun(std::string printerName, int fromPage, int toPage, int copies);
    void cancelDialog();
    const std::vector<DialogRequest>& dialogs() const { return dialogs_; }

    // --- Modal windows ---
    void onModal(const std::string& windowName, std::function<void(Form&)> work);
    template <class T>
    void onModal(std::function<void(T&)> work);
    // Names of the windows opened modally, in order.
    const std::vector<std::string>& modalLog() const { return modalLog_; }

    // --- What is on screen ---
    // Loaded and visible windows, oldest first.
    std::vector<std::string> openWindows() const;
    bool isOpen(const std::string& windowName) const;
    Form* active() const;
    Control* focused() const;
    bool ended() const { return ended_; }
    int beeps() const { return beeps_; }
    MousePointer pointer() const;
    // Every property change the model reported, in order.
    const std::vector<Notice>& notices() const { return notices_; }
    void clearNotices() { notices_.clear(); }

    // FrontEnd
    void formLoaded(Form& f) override;
    void formUnloaded(Form& f) override;
    void componentAdded(Component& c) override;
    void formShown(Form& f, bool modal) override;
    void formHidden(Form& f) override;
    void runModal(Form& f) override;
    void propertyChanged(Component& c, Prop p) override;
    void focusChanged(Form& f, Control* c) override;
    int messageBox(const MessageRequest& r) override;
    std::optional<std::string> inputBox(const InputRequest& r) override;
    DialogResult dialog(const DialogRequest& r) override;
    void beep() override { ++beeps_; }
    void programEnded() override { ended_ = true; }

private:
    void beginStart();
    void requireReachable(const Control& c, const char* action) const;
    // Reports `what` was shown when a write transaction is open.
    void guardWrite(const std::string& what) const;

    std::shared_ptr<rt::ManualClock> clock_;
    FrontEnd* previous_;
    std::deque<int> answers_;
    std::vector<Message> messages_;
    std::deque<std::optional<std::string>> inputReplies_;
    std::vector<std::pair<std::string, std::function<std::string()>>> standingInputReplies_;
    std::vector<InputRequest> inputs_;
    struct DialogReply {
        std::optional<std::string> path;   // none: cancelled
        int filterIndex = 0;
        bool printToFile = false;
        int fromPage = 0, toPage = 0, copies = 1;
    };
    std::deque<DialogReply> dialogReplies_;
    std::vector<DialogRequest> dialogs_;
    std::map<std::string, std::function<void(Form&)>> modal_;
    std::vector<std::string> modalLog_;
    std::vector<Notice> notices_;
    bool ended_ = false;
    int beeps_ = 0;
    int insideWriteAllowed_ = 0;
};

template <class T>
void Driver::onModal(std::function<void(T&)> work) {
    // The window's name is known once an instance exists; match by type.
    onModal(std::string("#") + typeid(T).name(), [work](Form& f) { work(dynamic_cast<T&>(f)); });
}

}  // namespace ui
