/*
 * Keeps a top-level FormWidget and a ui::Form in step, in both directions. Model changes arrive
 * through sync and menuChanged and are written to the widget; the close box, activation, a new
 * size and a chosen menu entry travel back through callbacks and queued calls. The actions_ map
 * ties menu entries to their Qt actions and also tells a queued click whether its entry is still
 * there. The menu bar adds to the window's height, so a menu build ends with syncSize. On detach
 * the callbacks are cut before the base class detaches.
 */
#include "desktop/FormBinding.h"

#include <QMenu>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "desktop/KeyMap.h"
#include "desktop/QtFrontEnd.h"
#include "desktop/Twips.h"
#include "platform/ui/Input.h"

namespace desktop {

FormBinding::FormBinding(QtFrontEnd& fe, ui::Form& f) : ControlBinding(fe, f, new FormWidget) {
    FormWidget* w = formWidget();
    w->setFocusPolicy(Qt::NoFocus);
    w->clientArea()->setMouseTracking(true);
    w->clientArea()->painter = [this](QPainter& p) { paintClient(p); };
    w->closeRequested = [this] {
        if (ui::Form* f = form()) fe_.safely([&] { ui::Input::closeBox(*f); });
    };
    w->activated = [this] {
        if (ui::Form* f = form()) fe_.windowActivated(*f);
    };
    w->clientResized = [this](QSize s) {
        ui::Form* f = form();
        if (!f) return;
        // s covers the client area alone, while the model's width and height include the frame, so
        // the frame is added back.
        const int width = toTwips(s.width()) + ui::Form::FrameWidth;
        const int height = toTwips(s.height()) + ui::Form::FrameHeight;
        // Compared in pixels, not twips: a model size that already rounds to these pixels is left
        // as it is, so a size the model set itself does not come back altered by rounding.
        if (toPixels(f->width() - ui::Form::FrameWidth) == s.width() &&
            toPixels(f->height() - ui::Form::FrameHeight) == s.height())
            return;
        fe_.safely([&] { ui::Input::resizeWindow(*f, width, height); });
    };
}

QWidget* FormBinding::childArea() const {
    return formWidget()->clientArea();
}

// The widget's callbacks and the actions' connections go first, so nothing the widget does from
// here on is reported to the form.
void FormBinding::detach() {
    FormWidget* w = formWidget();
    w->closeRequested = nullptr;
    w->activated = nullptr;
    w->clientResized = nullptr;
    for (auto& [m, a] : actions_)
        if (a) a->disconnect();
    actions_.clear();
    ControlBinding::detach();
}

// Entries whose binding has already been destroyed are dropped along the way.
void FormBinding::removePart(ControlBinding* b) {
    std::erase_if(parts_, [b](const QPointer<ControlBinding>& p) { return p == b || !p; });
}

// Returns a copy holding just the live bindings, so a caller may add or remove parts while walking
// it.
std::vector<ControlBinding*> FormBinding::parts() const {
    std::vector<ControlBinding*> out;
    for (auto& p : parts_)
        if (p) out.push_back(p);
    return out;
}

void FormBinding::sync(ui::Prop p) {
    ui::Form* f = form();
    if (!f) return;
    FormWidget* w = formWidget();
    switch (p) {
    case ui::Prop::Text: w->setWindowTitle(qs(f->caption())); break;
    case ui::Prop::Geometry:
    case ui::Prop::WindowState: syncSize(); break;
    case ui::Prop::Visible: break;   // shown and hidden through formShown / formHidden
    case ui::Prop::Colors:
    case ui::Prop::Picture:
        // The picture is converted once and kept for painting; the back colour is read at each
        // paint, so a repaint is enough for it.
        picture_ = picture(f->picture());
        w->clientArea()->update();
        break;
    case ui::Prop::Font: w->setFont(font(f->font())); break;
    case ui::Prop::Enabled: w->setEnabled(f->enabled()); break;
    default: break;
    }
}

// Needs a live form. The size passed on is that of the client area; FormWidget adds the menu bar's
// height. A hidden window only has its state recorded, since showMaximized and its like would make
// it appear.
void FormBinding::syncSize() {
    ui::Form* f = form();
    FormWidget* w = formWidget();
    const QSize client(std::max(0, toPixels(f->scaleWidth())), std::max(0, toPixels(f->scaleHeight())));
    switch (f->windowState()) {
    case ui::WindowState::Maximized:
        w->setClientSize(client, false);
        if (w->isVisible()) w->showMaximized();
        else w->setWindowState(Qt::WindowMaximized);
        return;
    case ui::WindowState::Minimized:
        w->setClientSize(client, true);
        if (w->isVisible()) w->showMinimized();
        else w->setWindowState(Qt::WindowMinimized);
        return;
    case ui::WindowState::Normal:
        // The maximised or minimised state is left before the fixed size and the place are
        // applied, so that they act on a normal window.
        if (w->windowState() != Qt::WindowNoState) {
            if (w->isVisible()) w->showNormal();
            else w->setWindowState(Qt::WindowNoState);
        }
        w->setClientSize(client, true);
        // Places are counted from the working area's corner (see screenWidth).
        if (QScreen* screen = QGuiApplication::primaryScreen())
            w->move(screen->availableGeometry().topLeft() + QPoint(toPixels(f->left()), toPixels(f->top())));
        else
            w->move(toPixels(f->left()), toPixels(f->top()));
        return;
    }
}

void FormBinding::paintClient(QPainter& p) {
    ui::Form* f = form();
    if (!f) return;
    p.fillRect(formWidget()->clientArea()->rect(), color(f->backColor()));
    if (!picture_.isNull()) p.drawPixmap(0, 0, picture_);
}

MouseRoute FormBinding::mouseRoute(QWidget* target, const QMouseEvent&) const {
    // The menu bar is worked natively; its entries reach the model when chosen.
    for (QWidget* w = target; w && w != widget(); w = w->parentWidget())
        if (qobject_cast<QMenuBar*>(w)) return MouseRoute::Widget;
    return MouseRoute::Model;
}

void FormBinding::showWindow(bool modal, QWidget* owner) {
    FormWidget* w = formWidget();
    const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
    if (w->windowModality() != wanted) {
        // Qt takes a new modality or new flags only while the window is hidden.
        w->hide();
        w->setWindowModality(wanted);
        Qt::WindowFlags flags = modal ? (Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
                                      : (Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        w->setWindowFlags(flags);
    }
    if (modal && owner && owner != w) {
        // Asking for winId makes Qt create the native window; before that windowHandle() may be
        // null and there would be nothing to give an owner to.
        w->winId();
        if (QWindow* h = w->windowHandle()) h->setTransientParent(owner->windowHandle());
    }
    // Size, place and state are set before show, so the window does not first appear somewhere
    // else.
    syncSize();
    if (!w->isVisible()) w->show();
    QtFrontEnd::bringToFront(w);
}

void FormBinding::buildMenus() {
    ui::Form* f = form();
    if (!f) return;
    rebuildPending_ = false;
    // The old actions are forgotten before the new ones are made, so a click still queued for an
    // entry that is no longer built finds nothing in the map.
    actions_.clear();
    std::vector<ui::Menu*> top;
    for (ui::Component* c : f->components())
        if (auto* m = dynamic_cast<ui::Menu*>(c); m && !m->parent()) top.push_back(m);
    FormWidget* w = formWidget();
    if (top.empty()) {
        if (w->hasMenuBar()) w->menuBar()->hide();
        syncSize();
        return;
    }
    QMenuBar* bar = w->menuBar();
    bar->clear();
    for (auto* m : top) addMenu(bar, *m);
    // Shown before syncSize, because a hidden bar counts as no height and the window would come
    // out too short by the bar.
    bar->show();
    syncSize();
}

// Several changes in a row cost one rebuild: the first queues it, the others see the flag, and
// buildMenus lowers it again.
void FormBinding::rebuildMenusLater() {
    if (rebuildPending_) return;
    rebuildPending_ = true;
    QMetaObject::invokeMethod(this, [this] { buildMenus(); }, Qt::QueuedConnection);
}

// Calls itself for the children, so a submenu is filled before its own action is added to the
// container.
void FormBinding::addMenu(QWidget* container, ui::Menu& m) {
    QAction* a = nullptr;
    if (m.separator()) {
        a = new QAction(container);
        a->setSeparator(true);
    } else if (!m.children().empty()) {
        auto* sub = new QMenu(container);
        for (ui::Menu* child : m.children()) addMenu(sub, *child);
        a = sub->menuAction();
    } else {
        a = new QAction(container);
        ui::Menu* entry = &m;
        // The entry's Click runs once the menu has closed.
        QObject::connect(a, &QAction::triggered, this, [this, entry] {
            QMetaObject::invokeMethod(
                this,
                [this, entry] {
                    // The entry may have gone between the click and this call, so its address is
                    // looked up in the map before it is used as an object.
                    if (actions_.count(entry)) fe_.safely([&] { ui::Input::chooseMenu(*entry); });
                },
                Qt::QueuedConnection);
        });
    }
    container->addAction(a);
    // Stored before updateAction, which finds the action through this map.
    actions_[&m] = a;
    updateAction(m);
}

void FormBinding::updateAction(ui::Menu& m) {
    auto it = actions_.find(&m);
    if (it == actions_.end() || !it->second) return;
    QAction* a = it->second;
    if (!m.separator()) {
        // The shortcut is shown, not registered: the model takes the key.
        QString text = qs(m.caption());
        const QString keys = KeyMap::shortcutText(m.shortcutKey(), m.shortcutShift());
        if (!keys.isEmpty()) text += '\t' + keys;
        a->setText(text);
        // Once checkable, an action stays so; unchecking the entry just clears the mark.
        a->setCheckable(m.checked() || a->isCheckable());
        a->setChecked(m.checked());
    }
    a->setEnabled(m.enabled());
    a->setVisible(m.visible());
}

void FormBinding::menuChanged(ui::Menu& m) {
    if (form()) updateAction(m);
}

// Expects a capital letter code from A to Z, and compares it with the capitalised captions of the
// usable top-level entries: 'A' matches "&Arquivo".
bool FormBinding::menuMnemonic(int letter) const {
    ui::Form* f = form();
    if (!f || letter < 'A' || letter > 'Z') return false;
    for (ui::Component* c : f->components())
        if (auto* m = dynamic_cast<ui::Menu*>(c); m && !m->parent() && m->usable()) {
            const QString cap = qs(m->caption()).toUpper();
            for (int i = 0; i + 1 < cap.size(); ++i) {
                if (cap[i] != '&') continue;
                if (cap[i + 1] == QChar(letter)) return true;
                // Skips the character after the '&', so a doubled "&&" is not read as a mnemonic:
                // in "A&&B" the second '&' is passed over and 'B' does not match.
                ++i;
            }
        }
    return false;
}

}  // namespace desktop
