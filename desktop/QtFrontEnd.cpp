#include "desktop/QtFrontEnd.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleFactory>
#include <algorithm>
#include <exception>

#include "desktop/ControlBinding.h"
#include "desktop/Dialogs.h"
#include "desktop/FormBinding.h"
#include "desktop/KeyMap.h"
#include "desktop/ReportPainter.h"
#include "desktop/Twips.h"
#include "desktop/WidgetFactory.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Input.h"
#include "platform/ui/Utf8.h"

namespace desktop {

namespace {

ui::Application& app() {
    return ui::Application::instance();
}

// The key code of a character typed through the input method.
int codeOfChar(char32_t c) {
    const char32_t u = ui::utf8::upper(c);
    if (u >= U'A' && u <= U'Z') return static_cast<int>(u);
    if (c >= U'0' && c <= U'9') return static_cast<int>(c);
    return 0;
}

// A point of `from` in the coordinates of `to`: the event's widget may be a
// part of the control's (a list's viewport) or hold it (a window's frame).
QPoint mapBetween(QWidget* from, QWidget* to, QPoint p) {
    if (from == to) return p;
    if (to->isAncestorOf(from)) return from->mapTo(to, p);
    if (from->isAncestorOf(to)) return to->mapFrom(from, p);
    return to->mapFromGlobal(from->mapToGlobal(p));
}

// Sets a flag for the length of a scope.
class Flag {
public:
    explicit Flag(bool& f) : f_(f), was_(f) { f_ = true; }
    ~Flag() { f_ = was_; }
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

private:
    bool& f_;
    bool was_;
};

// A question on the screen for the length of a scope, for the held keys.
class Question {
public:
    explicit Question(HeldKeys& keys) : keys_(keys) { keys_.questionShown(); }
    ~Question() { keys_.questionClosed(); }
    Question(const Question&) = delete;
    Question& operator=(const Question&) = delete;

private:
    HeldKeys& keys_;
};

}  // namespace

QtFrontEnd::QtFrontEnd() : previous_(app().frontEnd()) {
    app().setFrontEnd(this);
    if (!dynamic_cast<ClassicStyle*>(QApplication::style()))
        QApplication::setStyle(new ClassicStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    qApp->installEventFilter(this);
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
        safely([] { ui::Input::timers(); });
        scheduleTimers();
    });
    scheduleTimers();
}

QtFrontEnd::~QtFrontEnd() {
    qApp->removeEventFilter(this);
    std::vector<QWidget*> windows;
    for (auto& [c, b] : bindings_)
        if (auto* fb = dynamic_cast<FormBinding*>(b.data())) windows.push_back(fb->widget());
    for (auto& [c, b] : bindings_)
        if (b) b->detach();
    bindings_.clear();
    byWidget_.clear();
    for (QWidget* w : windows) delete w;
    if (pointerOverridden_) QApplication::restoreOverrideCursor();
    app().setFrontEnd(previous_);
}

int QtFrontEnd::exec() {
    if (app().ended() || app().loadedForms().empty()) return 0;
    running_ = true;
    const int rc = QApplication::exec();
    running_ = false;
    return rc;
}

void QtFrontEnd::safely(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        const bool pt = app().language() == ui::Language::Portuguese;
        QMessageBox::critical(dialogParent(), QString::fromStdString(app().programName()),
                              (pt ? QStringLiteral("Erro inesperado:\n") : QStringLiteral("Unexpected error:\n")) +
                                  QString::fromStdString(e.what()));
    }
}

// --- Bindings ---

ControlBinding* QtFrontEnd::bindingOf(const ui::Component& c) const {
    auto it = bindings_.find(&c);
    return it == bindings_.end() ? nullptr : it->second.data();
}

QWidget* QtFrontEnd::widgetOf(const ui::Component& c) const {
    ControlBinding* b = bindingOf(c);
    return b ? b->widget() : nullptr;
}

FormBinding* QtFrontEnd::formBindingOf(const ui::Form& f) const {
    return static_cast<FormBinding*>(bindingOf(f));
}

QWidget* QtFrontEnd::childAreaFor(const ui::Control& c) const {
    const ui::Component* holder = c.container() ? static_cast<const ui::Component*>(c.container()) : &c.form();
    ControlBinding* b = bindingOf(*holder);
    return b ? b->childArea() : nullptr;
}

ControlBinding* QtFrontEnd::bindingAt(QWidget* w) const {
    for (; w; w = w->parentWidget()) {
        auto it = byWidget_.find(w);
        if (it != byWidget_.end()) return it->second;
        if (w->isWindow()) return nullptr;   // a drop-down list, a dialog: Qt's own
    }
    return nullptr;
}

ControlBinding* QtFrontEnd::makeBinding(ui::Component& c, FormBinding& fb) {
    ControlBinding* b = WidgetFactory::make(c, *this, fb.childArea());
    if (!b) return nullptr;
    bindings_[&c] = b;
    byWidget_[b->widget()] = b;
    fb.addPart(b);
    return b;
}

void QtFrontEnd::release(ControlBinding* b) {
    if (!b) return;
    for (auto it = bindings_.begin(); it != bindings_.end();)
        it = it->second == b ? bindings_.erase(it) : std::next(it);
    byWidget_.erase(b->widget());
    b->detach();
}

void QtFrontEnd::orderGraphical(FormBinding& fb) {
    // Labels, images, lines and shapes lie under the other controls, in the
    // order they were made.
    auto parts = fb.parts();
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        if ((*it)->graphical()) (*it)->widget()->lower();
}

// --- Windows ---

void QtFrontEnd::formLoaded(ui::Form& f) {
    auto* fb = new FormBinding(*this, f);
    bindings_[&f] = fb;
    byWidget_[fb->widget()] = fb;
    for (ui::Component* c : f.components()) makeBinding(*c, *fb);
    fb->buildMenus();
    fb->syncAll();
    // Once every control has its widget, so that each finds its container.
    for (ControlBinding* b : fb->parts()) b->syncAll();
    orderGraphical(*fb);
}

void QtFrontEnd::formUnloaded(ui::Form& f) {
    quitModal(&f);
    FormBinding* fb = formBindingOf(f);
    if (!fb) return;
    for (ControlBinding* b : fb->parts()) release(b);
    release(fb);
    QWidget* w = fb->widget();
    w->hide();
    w->deleteLater();
}

void QtFrontEnd::componentAdded(ui::Component& c) {
    FormBinding* fb = formBindingOf(c.form());
    if (!fb) return;
    if (c.kind() == ui::Kind::Menu) {
        fb->rebuildMenusLater();
        return;
    }
    ControlBinding* b = makeBinding(c, *fb);
    if (!b) return;
    b->syncAll();
    // Controls handed over before it and moved into it since (setContainer)
    // go into its area now.
    bool moved = false;
    for (ControlBinding* part : fb->parts())
        if (part != b && part->control() && part->control()->container() == &c) {
            part->sync(ui::Prop::Geometry);
            moved = true;
        }
    if (moved || b->graphical()) orderGraphical(*fb);
    // It may have been given the focus before it was handed over.
    if (b->control() && c.form().activeControl() == b->control()) focusChanged(c.form(), b->control());
}

void QtFrontEnd::componentRemoved(ui::Component& c) {
    // Called while the component is being destroyed: only its address and
    // window may be used.
    FormBinding* fb = formBindingOf(c.form());
    if (!fb) return;
    if (fb->forgetMenu(&c)) {
        fb->rebuildMenusLater();
        return;
    }
    ControlBinding* b = bindingOf(c);
    if (!b) return;
    fb->removePart(b);
    QWidget* w = b->widget();
    // The widgets of the controls it held go with its own: their bindings
    // are let go first, so that none is found again under a new widget.
    for (ControlBinding* part : fb->parts())
        if (w->isAncestorOf(part->widget())) {
            fb->removePart(part);
            release(part);
        }
    release(b);
    w->hide();
    w->deleteLater();
}

void QtFrontEnd::formShown(ui::Form& f, bool modal) {
    FormBinding* fb = formBindingOf(f);
    if (!fb) return;
    if (!answeringActivation_) {
        QWidget* owner = QApplication::activeWindow();
        fb->showWindow(modal, owner);
    }
    focusChanged(f, f.activeControl());
}

void QtFrontEnd::formHidden(ui::Form& f) {
    if (FormBinding* fb = formBindingOf(f)) fb->widget()->hide();
    quitModal(&f);
}

void QtFrontEnd::runModal(ui::Form& f) {
    QEventLoop loop;
    modal_.push_back(Modal{&f, &loop});
    if (f.loaded() && f.visible() && !app().ended()) loop.exec(QEventLoop::DialogExec);
    modal_.erase(std::find_if(modal_.begin(), modal_.end(), [&](const Modal& m) { return m.loop == &loop; }));
}

void QtFrontEnd::quitModal(const ui::Form* f) {
    for (auto& m : modal_)
        if (!f || m.form == f) m.loop->quit();
}

void QtFrontEnd::propertyChanged(ui::Component& c, ui::Prop p) {
    if (c.kind() == ui::Kind::Menu) {
        if (FormBinding* fb = formBindingOf(c.form())) fb->menuChanged(static_cast<ui::Menu&>(c));
        return;
    }
    if (ControlBinding* b = bindingOf(c)) b->sync(p);
}

void QtFrontEnd::focusChanged(ui::Form& f, ui::Control* c) {
    QWidget* w = c ? widgetOf(*c) : nullptr;
    if (!w)
        if (FormBinding* fb = formBindingOf(f)) w = fb->widget();
    if (w) w->setFocus(Qt::OtherFocusReason);
}

void QtFrontEnd::activeFormChanged(ui::Form* f) {
    if (!f || answeringActivation_) return;
    if (FormBinding* fb = formBindingOf(*f); fb && fb->widget()->isVisible()) bringToFront(fb->widget());
}

namespace {
int activationCount = 0;
}

int QtFrontEnd::activationRequests() {
    return activationCount;
}

void QtFrontEnd::windowActivated(ui::Form& f) {
    answeringActivation_ = true;
    safely([&] { ui::Input::activate(f); });
    answeringActivation_ = false;
}

void QtFrontEnd::bringToFront(QWidget* window) {
    ++activationCount;
    // The offscreen platform of the tests stacks nothing.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) window->raise();
    window->activateWindow();
}

void QtFrontEnd::mousePointerChanged(ui::MousePointer p) {
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (p) {
    case ui::MousePointer::Default:
        if (pointerOverridden_) QApplication::restoreOverrideCursor();
        pointerOverridden_ = false;
        return;
    case ui::MousePointer::Arrow: shape = Qt::ArrowCursor; break;
    case ui::MousePointer::Hourglass: shape = Qt::WaitCursor; break;
    case ui::MousePointer::ArrowHourglass: shape = Qt::BusyCursor; break;
    }
    if (pointerOverridden_)
        QApplication::changeOverrideCursor(QCursor(shape));
    else
        QApplication::setOverrideCursor(QCursor(shape));
    pointerOverridden_ = true;
}

// --- Boxes and dialogs ---

QWidget* QtFrontEnd::dialogParent() const {
    if (ui::Form* f = app().activeForm())
        if (FormBinding* fb = formBindingOf(*f); fb && fb->widget()->isVisible()) return fb->widget();
    return nullptr;
}

// A box shows over the window as the handler has made it so far: the
// controls it made before asking are on the screen behind the box.
int QtFrontEnd::messageBox(const ui::MessageRequest& r) {
    app().announceAdded();
    const Question asked(keys_);
    return Dialogs::messageBox(r, app().language(), dialogParent());
}

// An input box takes what is typed on into it, as any box does: only a
// question's answer waits for the clerk's look.
std::optional<std::string> QtFrontEnd::inputBox(const ui::InputRequest& r) {
    app().announceAdded();
    return Dialogs::inputBox(r, app().language(), dialogParent());
}

void QtFrontEnd::setWindowSystemClock(std::function<unsigned long()> now) {
    keys_.setWindowSystemClock(std::move(now));
}

ui::DialogResult QtFrontEnd::dialog(const ui::DialogRequest& r) {
    app().announceAdded();
    ui::DialogResult res = Dialogs::dialog(r, app().language(), dialogParent());
    // The printer chosen in the printer set-up, or the file it prints into,
    // takes the printouts of the rest of the session.
    if (r.kind == ui::DialogKind::PrinterSetup && res.accepted)
        if (auto* out = dynamic_cast<ReportPrintOutput*>(print::printer().output())) {
            // A set-up's copies are every later printout's; a dialog
            // printing one document makes that document's copies itself.
            out->setCopies((r.flags & ui::PrintSetupFlag) ? res.copies : 1);
            if (!res.printFile.empty())
                out->setPrintFile(QString::fromStdString(res.printFile));
            else if (!res.printerName.empty())
                out->setPrinterName(QString::fromStdString(res.printerName));
        }
    return res;
}

void QtFrontEnd::beep() {
    QApplication::beep();
}

void QtFrontEnd::processEvents() {
    QCoreApplication::processEvents();
}

// --- Time and the end ---

void QtFrontEnd::timersChanged() {
    scheduleTimers();
}

void QtFrontEnd::scheduleTimers() {
    const auto next = app().nextTimerDue();
    if (!next) {
        timer_.stop();
        return;
    }
    const std::int64_t wait = std::clamp<std::int64_t>(*next - rt::clock().ticksMs(), 0, 3'600'000);
    timer_.start(static_cast<int>(wait));
}

void QtFrontEnd::programEnded() {
    timer_.stop();
    quitModal(nullptr);
    if (pointerOverridden_) QApplication::restoreOverrideCursor();
    pointerOverridden_ = false;
    if (running_) QCoreApplication::exit(0);
}

// The model keeps a chosen line in sight by the lines the list shows in its
// font, as drawn here.
int QtFrontEnd::linesShown(const ui::Control& c) const {
    ControlBinding* b = bindingOf(c);
    return b ? b->linesShown() : 0;
}

// The screen the windows see is the desktop's working area, without its
// panels and docks: a window sized or placed by the screen (the report
// preview takes all of it) then keeps its title bar on screen.
int QtFrontEnd::screenWidth() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? toTwips(s->availableGeometry().width()) : ui::FrontEnd::screenWidth();
}

int QtFrontEnd::screenHeight() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? toTwips(s->availableGeometry().height()) : ui::FrontEnd::screenHeight();
}

std::string QtFrontEnd::clipboardText() const {
    const QClipboard* board = QGuiApplication::clipboard();
    return board ? board->text().toStdString() : ui::FrontEnd::clipboardText();
}

void QtFrontEnd::setClipboardText(const std::string& text) {
    if (QClipboard* board = QGuiApplication::clipboard())
        board->setText(QString::fromStdString(text));
    else
        ui::FrontEnd::setClipboardText(text);
}

// --- A person's input ---

namespace {
// A control that acts on a key pressed while it holds the focus.
bool isCommand(const ui::Control& c) {
    return c.kind() == ui::Kind::CommandButton || c.kind() == ui::Kind::Button3D;
}
}  // namespace

bool QtFrontEnd::eventFilter(QObject* o, QEvent* e) {
    if (delivering_ || !o->isWidgetType()) return false;
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu: break;
    default: return false;
    }
    auto* target = static_cast<QWidget*>(o);
    if (e->type() != QEvent::InputMethod) keys_.heard(*static_cast<QInputEvent*>(e));
    // Every window's keys are judged, Qt's own boxes included: a question
    // shown by a key's press takes no answer from that key's repeats, nor
    // from the keys typed on before it could be read.
    bool releaseOwed = false;
    if (e->type() == QEvent::KeyPress) {
        if (const HeldKeys::Press p = keys_.press(o, *static_cast<QKeyEvent*>(e), target->window());
            p == HeldKeys::Press::Dropped || p == HeldKeys::Press::Ahead) {
            e->accept();
            return true;
        }
    } else if (e->type() == QEvent::KeyRelease) {
        releaseOwed = keys_.release(o, *static_cast<QKeyEvent*>(e), target->window());
    }
    ControlBinding* b = bindingAt(target);
    if (!b || !b->control()) return false;
    switch (e->type()) {
    case QEvent::Wheel: return !b->wheelScrolls();
    case QEvent::ContextMenu: return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return mouseEvent(b, target, static_cast<QMouseEvent*>(e));
    default: return keyEvent(b, e, releaseOwed);
    }
}

bool QtFrontEnd::keyEvent(ControlBinding* b, QEvent* e, bool releaseOwed) {
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        // Every key is the model's, Qt's own shortcuts (button mnemonics)
        // included, but for Alt+letter opening a menu of the menu bar.
        auto* ke = static_cast<QKeyEvent*>(e);
        if ((ke->modifiers() & Qt::AltModifier) && !(ke->modifiers() & Qt::ControlModifier))
            if (FormBinding* fb = formBindingOf(b->control()->form()); fb && fb->menuMnemonic(ke->key())) return false;
        e->accept();
        return true;
    }
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        const KeyMap::Key k = KeyMap::fromEvent(*ke);
        keys_.reachedWindows(ke->key());
        const ui::Control* before = app().activeControl();
        QPointer<ControlBinding> guard(b);
        safely([&] { ui::Input::keyDown(k.code, k.shift, k.ch); });
        if (guard && guard->control()) guard->afterKey(k.code, k.shift);
        if (const ui::Control* after = app().activeControl(); after != before && after && isCommand(*after))
            keys_.owesNoRelease(ke->key());
        return true;
    }
    case QEvent::KeyRelease: {
        if (!releaseOwed) return true;
        const KeyMap::Key k = KeyMap::fromEvent(*static_cast<QKeyEvent*>(e));
        safely([&] { ui::Input::keyUp(k.code, k.shift); });
        return true;
    }
    case QEvent::InputMethod: {
        // Characters composed by the input method (dead keys: "~" then "a").
        for (char32_t c : static_cast<QInputMethodEvent*>(e)->commitString().toStdU32String()) {
            const int code = codeOfChar(c);
            safely([&] { ui::Input::keyDown(code, 0, c); });
            if (code != 0) safely([&] { ui::Input::keyUp(code, 0); });
        }
        return true;
    }
    default: return false;
    }
}

void QtFrontEnd::deliverToWidget(QWidget* target, QEvent* e) {
    Flag on(delivering_);
    QCoreApplication::sendEvent(target, e);
}

bool QtFrontEnd::mouseEvent(ControlBinding* b, QWidget* target, QMouseEvent* e) {
    b->flushPending();   // item positions as the model has them
    const MouseRoute route = b->mouseRoute(target, *e);
    if (route == MouseRoute::Widget) return false;
    ui::Control& c = *b->control();
    QWidget* origin = b->mouseOrigin();
    const QPoint p = mapBetween(target, origin, e->position().toPoint());
    const int x = toTwips(p.x()), y = toTwips(p.y());
    const int shift = KeyMap::shiftOf(e->modifiers());
    const int button = KeyMap::buttonOf(e->button());
    QPointer<ControlBinding> guard(b);
    auto alive = [&] { return guard && guard->control(); };

    const bool native = route == MouseRoute::ModelAndWidget && (e->type() != QEvent::MouseMove || e->buttons() != Qt::NoButton);
    if (native) {
        deliverToWidget(target, e);
        if (!alive()) return true;
        b->beforeModelMouse();
    }
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        pressed_ = b;
        doubleClick_ = false;
        // A list takes the line pressed on, as desktop lists do.
        if (const std::optional<int> item = b->itemAt(p))
            safely([&] { ui::Input::pressItem(c, *item, button, shift, x, y); });
        else
            safely([&] { ui::Input::mouseDown(c, button, shift, x, y); });
        break;
    case QEvent::MouseButtonDblClick:
        pressed_ = b;
        doubleClick_ = true;
        safely([&] { ui::Input::mouseDoublePressed(c, button, shift, x, y); });
        break;
    case QEvent::MouseButtonRelease: {
        // A release over the control the button went down in is a click.
        const bool clicked = pressed_ == b && !doubleClick_ && origin->rect().contains(p);
        pressed_ = nullptr;
        doubleClick_ = false;
        safely([&] { ui::Input::mouseUp(c, button, shift, x, y); });
        if (clicked && alive()) safely([&] { b->click(p, button, shift); });
        break;
    }
    default:
        safely([&] { ui::Input::mouseMove(c, KeyMap::buttonsOf(e->buttons()), shift, x, y); });
        // A drag from a press in a list goes over its lines.
        if ((e->buttons() & Qt::LeftButton) && pressed_ == b && !doubleClick_ && alive())
            if (const std::optional<int> item = b->itemAt(p))
                safely([&] { ui::Input::dragOver(c, *item, shift); });
        break;
    }
    if (native && alive()) b->afterModelMouse();
    return true;
}

}  // namespace desktop
