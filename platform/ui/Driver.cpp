/*
 * Stands in for the screen: it feeds a test's keys, clicks and timer ticks to the window model
 * through Input, and answers the model's questions from queues the test filled beforehand. Actions
 * first check that their target could be reached by a person. Boxes, dialogs and modal windows
 * come back through the FrontEnd overrides, often while the action that caused them is still
 * running, so their answers must be queued before that action. The write guard and the box watcher
 * are shared by the whole process, while queues and logs belong to one driver.
 */
#include "platform/ui/Driver.h"

#include <algorithm>
#include <typeinfo>

#include "platform/ui/ComboBox.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Input.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/BoxWatch.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Utf8.h"

namespace ui {

namespace {

Application& app() { return Application::instance(); }

// The key code a character's key sends (letters: their capital).
int keyCodeOf(char32_t c) {
    char32_t u = utf8::upper(c);
    if (u >= U'A' && u <= U'Z') return static_cast<int>(u);
    if (c >= U'0' && c <= U'9') return static_cast<int>(c);
    switch (c) {
    case U' ': return Key::Space;
    case U',': return 188;
    case U'-': return 189;
    case U'.': return 190;
    case U';': return 191;
    case U'/': return 193;
    // A character such as "ã" has no code here; type() still sends the character itself along with
    // code 0.
    default: return 0;
    }
}

// The character a key types, as the desktop's keyboard gives it.
char32_t charOf(int keyCode, int shift) {
    // These keys type the control character of the same number. They come before the Alt and Ctrl
    // tests, so a modifier does not silence them.
    switch (keyCode) {
    case Key::Back:
    case Key::Tab:
    case Key::Enter:
    case Key::Escape: return static_cast<char32_t>(keyCode);
    default: break;
    }
    if (shift & Mod::Alt) return 0;
    if (keyCode >= 'A' && keyCode <= 'Z') {
        // Ctrl+S gives 83 - 64 = 19; without Ctrl or Shift the same key gives 83 + 32 = 115, "s".
        if (shift & Mod::Ctrl) return static_cast<char32_t>(keyCode - 64);
        return static_cast<char32_t>((shift & Mod::Shift) ? keyCode : keyCode + 32);
    }
    if (shift & Mod::Ctrl) return 0;
    if (keyCode == Key::Space || (keyCode >= '0' && keyCode <= '9')) return static_cast<char32_t>(keyCode);
    return 0;
}

std::string fullName(const Component& c) {
    if (c.kind() == Kind::Form) return c.name();
    return c.form().name() + "." + c.displayName();
}

std::function<void(const std::string&)>& shownBoxes() {
    // Lives in a function so that it is built on first use, and it outlasts any single driver.
    static std::function<void(const std::string&)> watcher;
    return watcher;
}

Driver::WriteGuard& writeGuard() {
    static Driver::WriteGuard guard;
    return guard;
}

// The window a box is shown over: the one in front.
std::string frontWindow() {
    Form* f = app().activeForm();
    return f ? f->name() : std::string("no window");
}

}  // namespace

Driver::Driver(rt::DateTime start, std::string program, Language lang)
    : clock_(std::make_shared<rt::ManualClock>(start)), previous_(app().frontEnd()) {
    // The application is cleared while the earlier front end is still installed; previous_ was
    // read before the body ran, so the destructor can put that one back.
    app().reset();
    app().setFrontEnd(this);
    app().setKeepClosedWindows(true);
    app().setProgram(std::move(program), lang);
    rt::setClock(clock_);
}

Driver::~Driver() {
    // Clearing comes first, while this driver is still whole and installed; after that the
    // application must not keep a pointer to it.
    app().reset();
    app().setKeepClosedWindows(false);
    app().setFrontEnd(previous_);
    rt::setClock(nullptr);
}

void Driver::setWriteGuard(WriteGuard guard) { writeGuard() = std::move(guard); }

void watchShownBoxes(std::function<void(const std::string&)> watcher) { shownBoxes() = std::move(watcher); }

void Driver::guardWrite(const std::string& what) const {
    const WriteGuard& guard = writeGuard();
    // The watcher hears of every box, even where a write transaction is allowed or no guard is
    // installed.
    if (const auto& watcher = shownBoxes()) watcher(what);
    // A counter rather than a flag, so that nested InsideWriteAllowed scopes work: the check
    // returns when the last one ends.
    if (insideWriteAllowed_ > 0 || !guard.heldWrite) return;
    const auto file = guard.heldWrite();
    if (!file) return;
    const std::string fault = what + " was shown while this process holds a write transaction open on " + *file +
                              ": end the transaction first, then speak";
    if (!guard.fail) throw DriverError(fault);
    // When fail returns, so does this, and the box is then answered as usual.
    guard.fail(fault);
}

void Driver::beginStart() {
    // Lets the same driver open a window again after the program has ended.
    ended_ = false;
}

void Driver::requireReachable(const Control& c, const char* action) const {
    Form& f = c.form();
    if (ended_) throw DriverError(std::string("cannot ") + action + " " + fullName(c) + ": the program has ended");
    if (!f.loaded() || !f.visible()) throw DriverError(std::string("cannot ") + action + " " + fullName(c) + ": its window is not open");
    // Visible is not enough: a window behind another one takes no input from a person either.
    if (app().activeForm() != &f)
        throw DriverError(std::string("cannot ") + action + " " + fullName(c) + ": " +
                          (app().activeForm() ? app().activeForm()->name() : std::string("another window")) +
                          " is in front");
    if (!c.shownOnScreen()) throw DriverError(std::string("cannot ") + action + " " + fullName(c) + ": it is hidden");
}

void Driver::type(const std::string& text) {
    for (char32_t c : utf8::decode(text)) {
        // Tested for each character, since a key in the middle of the text may end the program.
        if (ended_) throw DriverError("cannot type: the program has ended");
        if (c == U'\n') {
            press(Key::Enter);
            continue;
        }
        const int code = keyCodeOf(c);
        // Shift is held for capitals only: "Ab" sends code 65 with Shift, then 66 without. Digits
        // and signs go without it.
        const int shift = (utf8::isLetter(c) && utf8::upper(c) == c) ? Mod::Shift : Mod::None;
        Input::keyDown(code, shift, c);
        Input::keyUp(code, shift);
    }
}

void Driver::type(Control& c, const std::string& text) {
    requireReachable(c, "type into");
    // Reaching the control does not move the focus to it; the test has to do that first, as a
    // person would.
    if (!c.hasFocus())
        throw DriverError("cannot type into " + fullName(c) + ": the focus is on " +
                          (c.form().activeControl() ? fullName(*c.form().activeControl()) : std::string("nothing")));
    type(text);
}

void Driver::press(int keyCode, int shift) {
    keyDown(keyCode, shift);
    keyUp(keyCode, shift);
}

void Driver::keyDown(int keyCode, int shift) {
    if (ended_) throw DriverError("cannot press a key: the program has ended");
    Input::keyDown(keyCode, shift, charOf(keyCode, shift));
}

void Driver::keyUp(int keyCode, int shift) {
    // Silent, unlike keyDown(): the press may itself have ended the program, and press() must not
    // fail for that.
    if (ended_) return;
    Input::keyUp(keyCode, shift);
}

void Driver::click(Control& c, int button, int x, int y) {
    requireReachable(c, "click");
    Input::click(c, button, 0, x, y);
}

void Driver::doubleClick(Control& c, int button, int x, int y) {
    requireReachable(c, "double-click");
    Input::doubleClick(c, button, 0, x, y);
}

void Driver::mouseDown(Control& c, int button, int x, int y) {
    requireReachable(c, "press the mouse on");
    Input::mouseDown(c, button, 0, x, y);
}

void Driver::mouseUp(Control& c, int button, int x, int y) {
    requireReachable(c, "release the mouse on");
    Input::mouseUp(c, button, 0, x, y);
}

void Driver::moveMouse(Control& c, int x, int y) {
    requireReachable(c, "move the pointer over");
    Input::mouseMove(c, 0, 0, x, y);
}

void Driver::chooseItem(Control& list, int item, int shift) {
    requireReachable(list, "choose an item of");
    Input::chooseItem(list, item, shift);
}

void Driver::doubleClickItem(Control& list, int item) {
    requireReachable(list, "double-click an item of");
    // The first click can be refused or change what is on screen, so each later step goes on only
    // if the one before reports true.
    if (!Input::chooseItem(list, item)) return;
    // The second press, as the desktop reports it (a folder list opens the folder).
    if (!Input::mouseDoublePressed(list, Mouse::Left, 0, 0, 0)) return;
    Input::mouseUp(list, Mouse::Left, 0, 0, 0);
}

void Driver::drag(Control& list, int from, int to, int shift) {
    requireReachable(list, "drag over");
    if (!Input::pressItem(list, from, Mouse::Left, shift, 0, 0)) return;
    for (int i = from; i != to;) {
        // Visits each line on the way and not the starting one: from 2 to 5 reports 3, 4, 5, and
        // from 5 to 2 reports 4, 3, 2. With equal ends there is only the press and the release.
        i += to > from ? 1 : -1;
        if (!Input::dragOver(list, i, shift)) return;
    }
    Input::mouseUp(list, Mouse::Left, shift, 0, 0);
}

void Driver::wheel(Control& list, int lines) {
    requireReachable(list, "turn the wheel over");
    int top = 0, count = 0;
    if (auto* l = dynamic_cast<ListBox*>(&list)) {
        top = l->topIndex();
        // The furthest top line, not the number of items: 10 items with 4 rows shown give 6.
        count = l->listCount() - l->visibleRows();
    } else if (auto* cb = dynamic_cast<ComboBox*>(&list)) {
        top = cb->topIndex();
        count = cb->listCount() - cb->visibleRows();
    } else {
        throw DriverError("cannot turn the wheel over " + fullName(list) + ": it is not a list");
    }
    Input::scrollList(list, std::clamp(top + lines, 0, std::max(0, count)));
}

void Driver::clickCell(Grid& g, int row, int col) {
    requireReachable(g, "click a cell of");
    Input::clickCell(g, row, col);
}

void Driver::wheel(Grid& g, int notches) {
    requireReachable(g, "turn the wheel over");
    // Fixed rows do not scroll, so the top row never goes above the first row after them.
    const int top = std::clamp(g.topRow() + 3 * notches, g.fixedRows(), g.lastTopRow());
    Input::scrollGrid(g, top);
}

void Driver::choose(Menu& m) {
    Form& f = m.form();
    if (!f.loaded() || !f.visible() || app().activeForm() != &f)
        throw DriverError("cannot choose " + fullName(m) + ": its window is not in front");
    if (!m.usable()) throw DriverError("cannot choose " + fullName(m) + ": it is disabled or hidden");
    Input::chooseMenu(m);
}

void Driver::clickButton(Toolbar& bar, const std::string& key) {
    requireReachable(bar, "click a button of");
    Input::clickButton(bar, key);
}

void Driver::closeBox(Form& f) {
    // The window must be open but need not be in front, unlike the targets of the mouse actions.
    if (!f.loaded() || !f.visible()) throw DriverError("cannot close " + f.name() + ": it is not open");
    Input::closeBox(f);
}

void Driver::advance(std::int64_t ms) {
    // Fixed once at the start, so time that handlers spend on the clock counts towards ms. From
    // 1000, advance(3000) aims at 4000 even if a timer fires at 2000.
    const std::int64_t target = clock_->ticksMs() + ms;
    while (!ended_) {
        // Asked again on each round, because a handler may start, stop or change timers.
        auto next = app().nextTimerDue();
        if (!next || *next > target) break;
        // The clock stands at the due time before the timer fires, so its handler reads that time.
        // A timer already overdue fires without moving the clock.
        if (*next > clock_->ticksMs()) clock_->advanceMs(*next - clock_->ticksMs());
        // Stops when nothing could be fired; the same timer would otherwise stay due and the loop
        // would not end.
        if (!Input::timers()) break;
    }
    // Covers the stretch after the last timer, and is skipped when a handler has already moved the
    // clock past the target.
    if (target > clock_->ticksMs()) clock_->advanceMs(target - clock_->ticksMs());
}

void Driver::answer(int a) {
    if (a < 1 || a > 7) throw DriverError("a message box answers 1 to 7, not " + std::to_string(a));
    answers_.push_back(a);
}

void Driver::answer(std::initializer_list<int> answers) {
    for (int a : answers) answer(a);
}

const Driver::Message& Driver::lastMessage() const {
    if (messages_.empty()) throw DriverError("no message box was shown");
    return messages_.back();
}

void Driver::answerInput(std::string text) { inputReplies_.emplace_back(std::move(text)); }
// An empty optional is a cancelled box, distinct from a reply of empty text.
void Driver::cancelInput() { inputReplies_.emplace_back(std::nullopt); }
void Driver::answerInputsAlways(std::string promptPart, std::function<std::string()> reply) {
    standingInputReplies_.emplace_back(std::move(promptPart), std::move(reply));
}
void Driver::answerDialog(std::string path, int filterIndex) {
    // The fields after the path are filter index, print to file, first page, last page and copies.
    dialogReplies_.push_back({std::move(path), filterIndex, false, 0, 0, 1});
}
void Driver::answerPrintToFile(std::string path) { dialogReplies_.push_back({std::move(path), 0, true, 0, 0, 1}); }
void Driver::answerPrintRun(std::string printerName, int fromPage, int toPage, int copies) {
    dialogReplies_.push_back({std::move(printerName), 0, false, fromPage, toPage, copies});
}
void Driver::cancelDialog() { dialogReplies_.push_back({std::nullopt, 0, false, 0, 0, 1}); }

void Driver::onModal(const std::string& windowName, std::function<void(Form&)> work) {
    // A second handler for the same name replaces the first.
    modal_[windowName] = std::move(work);
}

std::vector<std::string> Driver::openWindows() const {
    std::vector<std::string> out;
    for (Form* f : app().loadedForms())
        if (f->visible()) out.push_back(f->name());
    return out;
}

bool Driver::isOpen(const std::string& windowName) const {
    for (auto& n : openWindows())
        if (n == windowName) return true;
    return false;
}

Form* Driver::active() const { return app().activeForm(); }
Control* Driver::focused() const { return app().activeControl(); }
MousePointer Driver::pointer() const { return app().mousePointer(); }

void Driver::formLoaded(Form&) {}
void Driver::formUnloaded(Form&) {}
// The desktop reads the whole control here (its kind, then every property):
// reading its kind too, a control handed over before it is whole fails the
// headless tests as it fails the desktop.
void Driver::componentAdded(Component& c) {
    (void)c.kind();
}
void Driver::formShown(Form&, bool) {}
void Driver::formHidden(Form&) {}
void Driver::focusChanged(Form&, Control*) {}

void Driver::runModal(Form& f) {
    // Logged before anything can throw, so the log also names a window that had no handler.
    modalLog_.push_back(f.name());
    guardWrite("the modal window " + f.name());
    // Handlers given by type are stored under "#" and the type's name, and win over one given by
    // window name.
    auto it = modal_.find(std::string("#") + typeid(f).name());
    if (it == modal_.end()) it = modal_.find(f.name());
    // A handler named "*" takes every modal window no other handler names.
    if (it == modal_.end()) it = modal_.find("*");
    if (it == modal_.end())
        throw DriverError(f.name() + " opened modally and the test gave no onModal handler for it");
    // A copy, because the handler may register another for the same name and so replace the stored
    // function while it runs.
    auto work = it->second;
    work(f);
    // A real modal window holds its caller until it closes, so returning with it open would let
    // the caller go on too early. After the program's end there is nothing left to close.
    if (!app().ended() && f.loaded() && f.visible())
        throw DriverError(f.name() + " is still open after its onModal handler");
}

void Driver::propertyChanged(Component& c, Prop p) {
    // The name is kept as text, so a notice can still be read after its component is gone.
    notices_.push_back(Notice{fullName(c), p});
}

int Driver::messageBox(const MessageRequest& r) {
    guardWrite("the message box \"" + r.text + "\" over " + frontWindow());
    MessageStyle style(r.style);
    int a = 0;
    // The low three bits pick the set of buttons; the other style bits do not matter here.
    if ((r.style & 7) == mb::OkOnly) {
        // A box with only OK needs no answer; a queued OK is taken when it is next.
        if (!answers_.empty() && answers_.front() == mb::Ok) answers_.pop_front();
        a = mb::Ok;
    } else if (!answers_.empty()) {
        a = answers_.front();
        answers_.pop_front();
    }
    // Recorded before the checks below, so a box that fails the test still shows in messages();
    // its answer is 0 when none was queued.
    messages_.push_back(Message{r.text, r.style, r.title, a});
    if (a == 0) throw DriverError("message box \"" + r.text + "\" (style " + std::to_string(r.style) + ") had no answer queued");
    if (!style.allows(a))
        throw DriverError("message box \"" + r.text + "\" (style " + std::to_string(r.style) + ") has no button answering " +
                          std::to_string(a));
    return a;
}

std::optional<std::string> Driver::inputBox(const InputRequest& r) {
    guardWrite("the input box \"" + r.prompt + "\" over " + frontWindow());
    inputs_.push_back(r);
    // Standing replies are used only when the queue is empty. The first one registered whose part
    // occurs in the prompt wins, and its function runs anew for each box.
    if (inputReplies_.empty())
        for (const auto& [part, reply] : standingInputReplies_)
            if (r.prompt.find(part) != std::string::npos) return reply();
    if (inputReplies_.empty()) throw DriverError("input box \"" + r.prompt + "\" had no reply queued");
    auto reply = inputReplies_.front();
    inputReplies_.pop_front();
    return reply;
}

DialogResult Driver::dialog(const DialogRequest& r) {
    guardWrite("the dialog \"" + r.title + "\" over " + frontWindow());
    dialogs_.push_back(r);
    if (dialogReplies_.empty()) throw DriverError("dialog \"" + r.title + "\" had no reply queued");
    // Taken by copy, since pop_front() destroys the queued one.
    const DialogReply reply = dialogReplies_.front();
    dialogReplies_.pop_front();
    DialogResult res;
    // Cancelled: the result goes back with its default values.
    if (!reply.path) return res;
    if (reply.printToFile && r.kind != DialogKind::PrinterSetup)
        throw DriverError("dialog \"" + r.title + "\" is no printer set-up to print into a file");
    res.accepted = true;
    res.filterIndex = reply.filterIndex;
    if (r.kind == DialogKind::PrinterSetup) {
        // A first page of 0 leaves the range unset, which stands for all pages.
        if (reply.fromPage > 0) res.pages = {{reply.fromPage, reply.toPage}};
        res.copies = reply.copies;
    }
    // The one text in the reply means a file path, a print file or a printer name, depending on
    // the dialog and on how it was queued.
    if (r.kind != DialogKind::PrinterSetup)
        res.path = *reply.path;
    else if (reply.printToFile)
        res.printFile = *reply.path;
    else
        res.printerName = *reply.path;
    return res;
}

}  // namespace ui
