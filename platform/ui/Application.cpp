/*
 * Keeps the program's windows, their front-to-back order, the timers and the focus passes, and
 * tells the front end, when there is one, of each change. Front-end events come in through
 * input(), and window code runs inside handler(). depth_ counts the handlers of the current event
 * loop and starts again from 0 in a nested one, while totalDepth_ counts across loops. A closed
 * window moves from forms_ to graveyard_, because handlers still on the stack may be using it;
 * input() deletes it later, when totalDepth_ is 0.
 */
#include "platform/ui/Application.h"

#include <algorithm>

#include "platform/runtime/Clock.h"
#include "platform/system/FileSystem.h"
#include "platform/ui/Form.h"
#include "platform/ui/FrontEnd.h"
#include "platform/ui/RunningCommand.h"
#include "platform/ui/ShownBoxes.h"
#include "platform/ui/Timer.h"

namespace ui {

Application& Application::instance() {
    static Application app;
    return app;
}

void Application::setProgram(std::string name, Language lang) {
    programName_ = std::move(name);
    language_ = lang;
}

std::filesystem::path Application::programFolder() const {
    if (!programFolder_.empty()) return programFolder_;
    return sys::programFolder();
}

int Application::screenWidth() const {
    return frontEnd_ ? frontEnd_->screenWidth() : 15360;
}

int Application::screenHeight() const {
    return frontEnd_ ? frontEnd_->screenHeight() : 11520;
}

void Application::setMousePointer(MousePointer p) {
    if (pointer_ == p) return;
    pointer_ = p;
    if (frontEnd_) frontEnd_->mousePointerChanged(p);
}

Form* Application::activeForm() const {
    return zOrder_.empty() ? nullptr : zOrder_.back();
}

Control* Application::activeControl() const {
    Form* f = activeForm();
    return f ? f->activeControl() : nullptr;
}

// The result is a list of its own, so flushFocus() can walk it while handlers open or close
// windows; formUnloaded() keeps a closed window's object in graveyard_.
std::vector<Form*> Application::loadedForms() const {
    std::vector<Form*> out;
    for (auto& e : forms_)
        if (e.form->loaded() || e.form->loading_) out.push_back(e.form.get());
    return out;
}

Application::~Application() {
    // Windows go before the rest, as their timers and controls call back here.
    for (auto& e : forms_) {
        e.form->retired_ = true;
        graveyard_.push_back(std::move(e.form));
    }
    forms_.clear();
    // timers_ is declared after both window lists and would be destroyed before them, so the
    // windows must go here, while removeTimer() still has a list to work on.
    graveyard_.clear();
}

void Application::doEvents() {
    // DoEvents is an event loop of its own: handlers it runs are outermost
    // ones, and the deferred focus moves are among the pending events.
    int saved = depth_;
    // totalDepth_ is left alone, so an input() arriving in this loop still sees the outer handler
    // and deletes no closed window.
    depth_ = 0;
    try {
        // The running handler has not returned yet, so controls it has made so far are handed over
        // before the front end handles events for them.
        announceAdded();
        if (frontEnd_) frontEnd_->processEvents();
        flushFocus();
    } catch (...) {
        depth_ = saved;
        throw;
    }
    depth_ = saved;
}

// A second call still throws, although endQuietly() then has nothing left to do.
void Application::end() {
    endQuietly();
    throw ProgramEnded{};
}

void Application::endQuietly() {
    if (ended_) return;
    // Set before the windows go, so a call coming back here while they are discarded returns at
    // once.
    ended_ = true;
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        Form& f = *it->form;
        f.discard();
        if (frontEnd_) frontEnd_->formUnloaded(f);
    }
    for (auto& e : forms_) {
        e.form->retired_ = true;
        // The objects are kept, as the handler that ended the program may belong to one of these
        // windows.
        graveyard_.push_back(std::move(e.form));
    }
    forms_.clear();
    zOrder_.clear();
    if (frontEnd_) frontEnd_->programEnded();
}

namespace {

std::function<void()>& inputListener() {
    static std::function<void()> listener;
    return listener;
}

}  // namespace

void Application::afterEachInput(std::function<void()> listener) {
    inputListener() = std::move(listener);
}

bool Application::input(const std::function<void()>& f) {
    if (ended_) return false;
    // With a handler still running in some loop, a closed window may be in use further up the
    // stack.
    if (totalDepth_ == 0) collectGarbage();
    try {
        f();
    } catch (const ProgramEnded&) {
    }
    // What the input made outside any handler is whole once it is over.
    if (totalDepth_ == 0 && !ended_) announceAdded();
    // Called through a copy, so the listener may replace or remove itself while it runs.
    if (const std::function<void()> listener = inputListener(); listener && !ended_) listener();
    return !ended_;
}

void Application::announceAdded() {
    for (auto& e : forms_)
        if (e.form && !e.form->unannounced_.empty()) e.form->announceAdded();
}

void Application::flushFocus() {
    // A handler run by the pass comes back here when it returns at depth 0. The loop already
    // running picks up the move it asked for.
    if (flushing_) return;
    flushing_ = true;
    focusMoves_.clear();
    try {
        // Ends: a window moves its focus only by a move the pass has not
        // made yet, and there are finitely many.
        bool again = true;
        while (again) {
            again = false;
            // One move anywhere means another round over all windows, since its handlers may have
            // asked for a move in a window already visited.
            for (Form* f : loadedForms())
                if (f->hasPending_ && f->flushFocus()) again = true;
        }
    } catch (...) {
        flushing_ = false;
        focusMoves_.clear();
        throw;
    }
    flushing_ = false;
    focusMoves_.clear();
}

// If handlers send the focus from A to B and back, A to B and B to A are each recorded once, and
// the second A to B is refused, which ends the round.
bool Application::firstFocusMove(const Form& f, const Control* from, const Control* to) {
    for (const FocusMove& m : focusMoves_)
        if (m.form == &f && m.from == from && m.to == to) return false;
    focusMoves_.push_back(FocusMove{&f, from, to});
    return true;
}

void Application::forgetFocusMoves(const Component* c) {
    // c is compared with the window as well, so a window going away drops all its moves.
    std::erase_if(focusMoves_, [c](const FocusMove& m) { return m.form == c || m.from == c || m.to == c; });
}

Form* Application::findForm(std::type_index t) const {
    for (auto& e : forms_)
        if (e.type == t) return e.form.get();
    return nullptr;
}

Form& Application::adopt(std::type_index t, std::unique_ptr<Form> f) {
    // While a handler is still running, a window it opens does not revive an ended program.
    if (ended_ && totalDepth_ == 0) ended_ = false;   // a new run (tests start windows again)
    forms_.push_back(Entry{t, std::move(f)});
    // The reference is to the window itself, not to its Entry, so it stays good when forms_ grows.
    return *forms_.back().form;
}

void Application::formLoaded(Form& f) {
    // Timers count from the moment their window loads.
    for (Timer* t : timers_)
        if (&t->form() == &f) t->due_ = rt::clock().ticksMs() + t->interval();
    if (frontEnd_) frontEnd_->formLoaded(f);
    timerChanged();
}

void Application::formUnloaded(Form& f) {
    for (Timer* t : timers_)
        if (&t->form() == &f) t->due_ = 0;
    if (frontEnd_) frontEnd_->formUnloaded(f);
    auto it = std::find_if(forms_.begin(), forms_.end(), [&](const Entry& e) { return e.form.get() == &f; });
    if (it != forms_.end()) {
        f.retired_ = true;
        // Only the ownership moves; f stays valid for the callers and handlers still using it.
        graveyard_.push_back(std::move(it->form));
        forms_.erase(it);
    }
    timerChanged();
    // Closing the last window ends the program, without the exception that end() throws.
    if (forms_.empty()) endQuietly();
}

void Application::formShown(Form& f) {
    // Read before the order changes, to know which window loses its place in front.
    Form* before = activeForm();
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &f), zOrder_.end());
    zOrder_.push_back(&f);
    announceAdded();
    if (frontEnd_) frontEnd_->formShown(f, f.shownModal());
    // Showing the window that is already in front raises neither event.
    if (before == &f) return;
    if (frontEnd_) frontEnd_->activeFormChanged(&f);
    // The old window hears Deactivate before the new one hears Activate.
    if (before) {
        const RunningCommand running(*before, "Deactivate");
        handler([&] { before->Deactivate.raise(); });
    }
    const RunningCommand running(f, "Activate");
    handler([&] { f.Activate.raise(); });
}

void Application::formHidden(Form& f) {
    bool wasActive = activeForm() == &f;
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &f), zOrder_.end());
    if (frontEnd_) frontEnd_->formHidden(f);
    // Hiding a window behind the front one changes no activation.
    if (!wasActive) return;
    Form* now = activeForm();
    if (frontEnd_) frontEnd_->activeFormChanged(now);
    // now is the next window behind, or null when none is shown.
    if (now && !ended_) {
        const RunningCommand running(*now, "Activate");
        handler([&] { now->Activate.raise(); });
    }
}

void Application::runModal(Form& f) {
    // A modal window runs its own event loop: handlers inside it are
    // outermost handlers of that loop.
    int savedDepth = depth_;
    // A window opened from a focus handler finds flushing_ true. Left so, flushFocus() would
    // return at once for as long as the window is open.
    bool savedFlushing = flushing_;
    // The pass this window was opened from goes on once it closes.
    std::vector<FocusMove> savedMoves = std::move(focusMoves_);
    focusMoves_.clear();
    depth_ = 0;
    flushing_ = false;
    try {
        announceAdded();
        flushFocus();
        // Checked only now, as handlers run by the focus pass above may have closed or hidden the
        // window or ended the program.
        if (frontEnd_ && f.loaded() && f.visible() && !ended_) {
            ShownBoxes::add();
            const RunningCommand::ClerkWait waiting;
            frontEnd_->runModal(f);
        }
    } catch (...) {
        depth_ = savedDepth;
        flushing_ = savedFlushing;
        focusMoves_ = std::move(savedMoves);
        throw;
    }
    depth_ = savedDepth;
    flushing_ = savedFlushing;
    focusMoves_ = std::move(savedMoves);
}

void Application::addTimer(Timer* t) {
    timers_.push_back(t);
}

void Application::removeTimer(Timer* t) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
    timerChanged();
}

void Application::timerChanged() {
    if (frontEnd_) frontEnd_->timersChanged();
}

std::optional<std::int64_t> Application::nextTimerDue() const {
    std::optional<std::int64_t> next;
    for (Timer* t : timers_)
        if (t->running() && (!next || t->due_ < *next)) next = t->due_;
    return next;
}

void Application::runDueTimers() {
    const std::int64_t now = rt::clock().ticksMs();
    // Fire in due order; a handler may stop, start or destroy timers, so the
    // list is searched again after each tick.
    for (;;) {
        Timer* due = nullptr;
        for (Timer* t : timers_)
            if (t->running() && t->due_ <= now && (!due || t->due_ < due->due_)) due = t;
        if (!due) break;
        // Set before the tick, since the handler may destroy the timer. Counting from now drops
        // missed ticks: due at 700 with interval 200 and now 1000, it ticks once and is next due
        // at 1200. As now stays fixed, the loop does not find it due again.
        due->due_ = now + due->interval();
        timerChanged();
        const RunningCommand running(due->form(), due->displayName() + " Tick");
        handler([&] { due->Tick.raise(); });
        // The handler may have closed the last window, which ends the program without an
        // exception.
        if (ended_) break;
    }
}

void Application::collectGarbage() {
    if (!keepClosedWindows_) graveyard_.clear();
}

void Application::reset() {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) it->form->discard();
    for (auto& e : forms_) {
        e.form->retired_ = true;
        graveyard_.push_back(std::move(e.form));
    }
    forms_.clear();
    zOrder_.clear();
    // Deleted at once, whatever keepClosedWindows_ says. That setting, the front end and the input
    // listener stay as they were.
    graveyard_.clear();
    ended_ = false;
    depth_ = 0;
    totalDepth_ = 0;
    flushing_ = false;
    focusMoves_.clear();
    pointer_ = MousePointer::Default;
    programName_ = "Dolvex";
    language_ = Language::Portuguese;
    programFolder_.clear();
}

}  // namespace ui
