#include "platform/ui/Form.h"

#include <algorithm>

#include "platform/ui/OptionButton.h"

#include "platform/ui/Application.h"
#include "platform/ui/FocusColours.h"
#include "platform/ui/FrontEnd.h"
#include "platform/ui/Label.h"
#include "platform/ui/RunningCommand.h"

namespace ui {

namespace {

std::function<bool(std::exception_ptr)>& loadFailureHandler() {
    static std::function<bool(std::exception_ptr)> handler;
    return handler;
}

}  // namespace

Form::Form(std::string name) : Control(nullptr, std::move(name), -1) {
    form_ = this;
    visible_ = false;
    back_ = colors::ButtonFace;
    width_ = 4800;
    height_ = 3600;
}

Form::~Form() = default;

void Form::setCaption(std::string c) {
    if (caption_ == c) return;
    caption_ = std::move(c);
    changed(Prop::Text);
}

void Form::setWindowState(WindowState s) {
    if (state_ == s) return;
    state_ = s;
    changed(Prop::WindowState);
}

void Form::centreOnScreen(int raise) {
    const Application& app = Application::instance();
    move((app.screenWidth() - width()) / 2, (app.screenHeight() - height()) / 2 - raise);
}

void Form::centreOver(const Form& owner) {
    const Application& app = Application::instance();
    const int left = owner.left() + (owner.width() - width()) / 2;
    const int top = owner.top() + (owner.height() - height()) / 2;
    move(std::clamp(left, 0, std::max(0, app.screenWidth() - width())),
         std::clamp(top, 0, std::max(0, app.screenHeight() - height())));
}

void Form::setPicture(std::string file) {
    if (picture_ == file) return;
    picture_ = std::move(file);
    changed(Prop::Picture);
}

void Form::add(Component* c) {
    components_.push_back(c);
    if (auto* ctl = dynamic_cast<Control*>(c)) {
        ctl->order_ = nextOrder_;
        ctl->tabIndex_ = nextOrder_;
        ++nextOrder_;
    }
    // Its constructor is still running: only the base is built.
    if (loaded_) unannounced_.push_back(c);
}

void Form::announceAdded() {
    while (!unannounced_.empty()) {
        Component* c = unannounced_.front();
        unannounced_.erase(unannounced_.begin());
        if (!loaded_) continue;
        if (auto* fe = Application::instance().frontEnd()) fe->componentAdded(*c);
    }
}

void Form::remove(Component* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it == components_.end()) return;
    auto waiting = std::find(unannounced_.begin(), unannounced_.end(), c);
    if (waiting != unannounced_.end())
        unannounced_.erase(waiting);   // the front end never heard of it
    else if (loaded_)
        if (auto* fe = Application::instance().frontEnd()) fe->componentRemoved(*c);
    if (loaded_) Application::instance().forgetFocusMoves(c);
    components_.erase(it);
    if (focused_ == c) focused_ = nullptr;
    if (left_ == c) left_ = nullptr;
    if (owedLeave_ == c) owedLeave_ = nullptr;
    if (pressed_ == c) pressed_ = nullptr;
    if (pending_ == c) {
        pending_ = nullptr;
        hasPending_ = false;
    }
    if (hintLabel_ == c) hintLabel_ = nullptr;
}

Component* Form::find(const std::string& name, int index) const {
    for (auto* c : components_)
        if (c->name() == name && c->index() == index) return c;
    return nullptr;
}

void Form::load() {
    if (loaded_ || loading_ || retired_) return;
    auto& app = Application::instance();
    loading_ = true;
    shownSinceLoad_ = false;
    app.formLoaded(*this);
    loaded_ = true;
    // Timers enabled before the load run from now on: the front end must
    // hear of them, or a modal window waiting for its timer waits forever.
    app.timerChanged();
    try {
        const RunningCommand running(*this, "Load");
        app.handler([&] { Load.raise(); });
    } catch (...) {
        loading_ = false;
        shutUnloaded();
        const auto& said = loadFailureHandler();
        if (!said || !said(std::current_exception()))
            throw;
        return;
    }
    loading_ = false;
}

void Form::shutUnloaded() {
    if (!loaded_) return;
    hide();
    forgetLoad();
    Application::instance().formUnloaded(*this);
}

void Form::forgetLoad() {
    loaded_ = false;
    focused_ = nullptr;
    left_ = nullptr;
    owedLeave_ = nullptr;
    pressed_ = nullptr;
    pending_ = nullptr;
    hasPending_ = false;
}

void setLoadFailureHandler(std::function<bool(std::exception_ptr)> handler) {
    loadFailureHandler() = std::move(handler);
}

void Form::show(ShowMode mode) {
    auto& app = Application::instance();
    if (!loaded_) load();
    if (!loaded_) return;   // unloaded itself while loading
    if (mode == Modal && visible_ && modal_)
        throw Error(name() + " is already shown modally");
    if (!focused_ && !hasPending_) {
        if (Control* first = nextInTabOrder(nullptr)) {
            pending_ = first;
            hasPending_ = true;
        }
    }
    if (mode == Modal) modal_ = true;
    if (!visible_) {
        visible_ = true;
        changed(Prop::Visible);
    }
    if (!shownSinceLoad_) {
        shownSinceLoad_ = true;
        fire(Resize);
        if (!loaded_) return;   // unloaded itself in its Resize
    }
    app.formShown(*this);
    if (mode == Modal) {
        app.runModal(*this);
        modal_ = false;
        if (app.ended()) throw ProgramEnded{};
    } else if (!app.insideHandler()) {
        app.flushFocus();
    }
}

void Form::hide() {
    if (!visible_) return;
    visible_ = false;
    changed(Prop::Visible);
    Application::instance().formHidden(*this);
}

bool Form::close(int mode) {
    if (!loaded_ || closing_) return !loaded_;
    auto& app = Application::instance();
    closing_ = true;
    int cancel = 0;
    try {
        const RunningCommand running(*this, "Unload");
        app.handler([&] { QueryUnload.raise(cancel, mode); });
        if (!cancel) app.handler([&] { Unload.raise(cancel); });
    } catch (...) {
        closing_ = false;
        throw;
    }
    if (cancel) {
        closing_ = false;
        return false;
    }
    shutUnloaded();
    closing_ = false;
    return true;
}

void Form::discard() {
    if (!loaded_) return;
    auto& app = Application::instance();
    if (visible_) {
        visible_ = false;
        app.formHidden(*this);
    }
    forgetLoad();
}

void Form::requestFocus(Control& c) {
    if (&c.form() != this) throw Error(c.displayName() + " is not a control of " + name());
    if (!c.canHoldFocus()) throw Error(name() + "." + c.displayName() + " cannot take the focus");
    if (!c.usable())
        throw Error("Invalid procedure call: " + name() + "." + c.displayName() + " is hidden or disabled");
    pending_ = &c;
    hasPending_ = true;
    auto& app = Application::instance();
    if (!app.insideHandler()) app.flushFocus();
}

void Form::pressFocus(Control& c) {
    pressed_ = &c;
    requestFocus(c);
    if (!Application::instance().insideHandler()) pressed_ = nullptr;
}

void Form::nextField(bool backwards) {
    Control* base = hasPending_ ? pending_ : focused_;
    Control* to = nextInTabOrder(base, backwards);
    if (!to) return;
    pending_ = to;
    hasPending_ = true;
    auto& app = Application::instance();
    if (!app.insideHandler()) app.flushFocus();
}

std::vector<Control*> Form::tabOrder() const {
    std::vector<Control*> order;
    for (auto* c : components_) {
        auto* ctl = dynamic_cast<Control*>(c);
        if (ctl && ctl->canHoldFocus()) order.push_back(ctl);
    }
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->tabIndex_ != b->tabIndex_ ? a->tabIndex_ < b->tabIndex_ : a->order_ < b->order_;
    });
    return order;
}

namespace {

bool sameOptionGroup(const Control* a, const Control* b) {
    return a && b && a->kind() == Kind::OptionButton && b->kind() == Kind::OptionButton &&
           a->container() == b->container();
}

// The button of an option group that Tab stops at: the chosen one, or the
// first in tab order when none is chosen (or the chosen one cannot be reached).
const Control* groupEntry(const Control* member, const std::vector<Control*>& order) {
    const Control* first = nullptr;
    for (const Control* c : order) {
        if (!sameOptionGroup(c, member) || !c->usable() || !c->tabStop()) continue;
        if (static_cast<const OptionButton*>(c)->value()) return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace

Control* Form::nextInTabOrder(const Control* from, bool backwards) const {
    const std::vector<Control*> order = tabOrder();
    const int n = static_cast<int>(order.size());
    if (n == 0) return nullptr;
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (order[i] == from) start = i;
    if (start < 0) start = backwards ? 0 : n - 1;   // so that the first step lands on an end
    for (int k = 1; k <= n; ++k) {
        int i = backwards ? ((start - k) % n + n) % n : (start + k) % n;
        Control* c = order[i];
        if (!c->usable() || !c->tabStop()) continue;
        // An option group is one stop: entered at its chosen button, left
        // whole by the next step; the arrow keys move inside it.
        if (c->kind() == Kind::OptionButton && (sameOptionGroup(c, from) || groupEntry(c, order) != c)) continue;
        return c;
    }
    return nullptr;
}

bool Form::flushFocus() {
    auto& app = Application::instance();
    bool moved = false;
    while (hasPending_) {
        Control* to = pending_;
        pending_ = nullptr;
        hasPending_ = false;
        // A control left by a keyboard command is entered again when the
        // focus comes back to it.
        if (!loaded_ || !to || (to == focused_ && to != left_) || !to->usable()) continue;
        // The same move asked again within one pass closes a round of
        // handlers sending the focus to each other: the focus stays where
        // the round came back.
        if (!app.firstFocusMove(*this, focused_, to)) continue;
        moveFocusNow(to);
        moved = true;
    }
    return moved;
}

void Form::moveFocusNow(Control* to) {
    auto& app = Application::instance();
    Control* from = focused_;
    // Its leave step has run already when a keyboard command left it.
    const bool alreadyLeft = from && from == left_;
    left_ = nullptr;
    leaveRefused_ = false;
    focused_ = to;
    if (from != to)
        if (auto* fe = app.frontEnd()) fe->focusChanged(*this, to);
    const bool pressed = to && to == pressed_;
    pressed_ = nullptr;
    if (from && !alreadyLeft && pressed && !to->causesValidation()) {
        // A command that drops the typing: the box keeps its text unchecked
        // and says nothing; its step is owed until the command runs.
        if (from->causesValidation()) owedLeave_ = from;
        focus_colours::afterLeave(*from);
    } else if (from && !alreadyLeft) {
        Control* const owed = from->causesValidation() ? nullptr : owedLeave_;
        owedLeave_ = nullptr;
        const RunningCommand running(*this, from->displayName() + " leave");
        app.handler([&] { from->LostFocus.raise(); });
        focus_colours::afterLeave(*from);
        // The focus goes on from such a command without it having run (its
        // press let go elsewhere): the box it was pressed from is left now.
        if (owed && loaded_ && focused_ == to && owed->usable()) {
            const RunningCommand owedRun(*this, owed->displayName() + " leave");
            app.handler([&] { owed->LostFocus.raise(); });
        }
    }
    // A LostFocus handler may have closed the window or moved the focus on.
    if (!loaded_ || focused_ != to) return;
    // The leave step locked or hid the box the focus was going to (a record
    // shown by it locks its boxes): the focus goes on to the next stop that
    // can take it, as Tab from that box would, never resting where no key
    // can reach. That box was never entered, so it has no leave step.
    if (!to->usable()) {
        to = nextInTabOrder(to);
        focused_ = to;
        if (auto* fe = app.frontEnd()) fe->focusChanged(*this, to);
        if (!to) return;
    }
    focus_colours::beforeEntry(*to);
    const RunningCommand running(*this, to->displayName() + " entry");
    app.handler([&] { to->GotFocus.raise(); });
    focus_colours::afterEntry(*to);
}

bool Form::leaveActiveControl() {
    if (!loaded_) return false;
    Control* c = focused_;
    if (!c) return true;
    if (c == left_) return !leaveRefused_;
    // On a command that drops the typing, the step owed is the box's.
    Control* const step = !c->causesValidation() && owedLeave_ ? owedLeave_ : c;
    owedLeave_ = nullptr;
    auto& app = Application::instance();
    Control* const asked = pending_;
    const bool hadAsked = hasPending_;
    bool refused = false;
    const RunningCommand running(*this, c->displayName() + " leave");
    app.handler([&] {
        // What the step asks for is told apart from a move asked before it.
        pending_ = nullptr;
        hasPending_ = false;
        left_ = c;
        leaveRefused_ = false;
        step->LostFocus.raise();
        if (!loaded_) {
            refused = true;
            return;
        }
        focus_colours::afterLeave(*step);
        refused = hasPending_ && pending_ == step;
        leaveRefused_ = refused;
        // Nothing asked: the move asked before goes ahead, or the control is
        // entered again once the command is over.
        if (!hasPending_) {
            pending_ = hadAsked ? asked : c;
            hasPending_ = true;
        }
    });
    return !refused && loaded_;
}

}  // namespace ui
