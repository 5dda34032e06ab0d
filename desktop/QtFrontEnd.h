#pragma once
// The Qt desktop: one more ui::FrontEnd, showing every window of the model
// with real widgets and no code of its own per window. WidgetFactory makes a
// binding (and widget) per control when a window loads; the model's change
// notices keep the widgets in step; and one event filter on the application
// turns a person's keys, clicks, pointer moves and focus changes on those
// widgets into ui::Input calls, so the model raises its events in its own
// order (KeyDown, KeyPress, the edit and Change, KeyUp; the focus move, then
// MouseDown, MouseUp, Click) and the widgets follow what it did.
//
// A modal window runs a nested QEventLoop; timers run from one QTimer set to
// the model's next due time on rt::clock(). Needs a QApplication.
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <unordered_map>
#include <vector>

#include "desktop/ControlBinding.h"
#include "desktop/HeldKeys.h"
#include "platform/ui/FrontEnd.h"

namespace desktop {

class FormBinding;

class QtFrontEnd : public QObject, public ui::FrontEnd {
public:
    // Installs itself as the model's front end (the one before comes back
    // when it goes).
    QtFrontEnd();
    ~QtFrontEnd() override;
    QtFrontEnd(const QtFrontEnd&) = delete;
    QtFrontEnd& operator=(const QtFrontEnd&) = delete;

    // Runs the program's event loop until the program ends.
    int exec();

    // The widget showing a component, its window's widget for a form; null
    // when it has none (timers, menus) or its window is not loaded.
    QWidget* widgetOf(const ui::Component& c) const;
    ControlBinding* bindingOf(const ui::Component& c) const;
    // Where the controls of c's container go (the window's client area, or a
    // frame's, panel's or picture box's widget).
    QWidget* childAreaFor(const ui::Control& c) const;

    // Runs a call into the model from a Qt event: a fault in a window's code
    // (an exception) is shown to the person instead of ending the program.
    void safely(const std::function<void()>& f);
    // The window system's clock, in its key stamps' milliseconds, for a
    // program that makes the events itself (a test playing the X server);
    // otherwise it is judged from the stamps of the events heard.
    void setWindowSystemClock(std::function<unsigned long()> now);
    // Raises and activates a top-level window.
    static void bringToFront(QWidget* window);
    // How many times a window has been raised and activated so far.
    static int activationRequests();
    // Tells the model that the window system activated `f`. The model's answer
    // is not turned into another activation: only the model's own changes
    // move windows, so two windows never hand the activation back and forth.
    void windowActivated(ui::Form& f);

    // ui::FrontEnd
    void formLoaded(ui::Form& f) override;
    void formUnloaded(ui::Form& f) override;
    void componentAdded(ui::Component& c) override;
    void componentRemoved(ui::Component& c) override;
    void formShown(ui::Form& f, bool modal) override;
    void formHidden(ui::Form& f) override;
    void runModal(ui::Form& f) override;
    void propertyChanged(ui::Component& c, ui::Prop p) override;
    void focusChanged(ui::Form& f, ui::Control* c) override;
    void activeFormChanged(ui::Form* f) override;
    void mousePointerChanged(ui::MousePointer p) override;
    int messageBox(const ui::MessageRequest& r) override;
    std::optional<std::string> inputBox(const ui::InputRequest& r) override;
    ui::DialogResult dialog(const ui::DialogRequest& r) override;
    void beep() override;
    void processEvents() override;
    void timersChanged() override;
    void programEnded() override;
    int linesShown(const ui::Control& c) const override;
    int screenWidth() const override;
    int screenHeight() const override;
    // The desktop's own clipboard, shared with every other program.
    std::string clipboardText() const override;
    void setClipboardText(const std::string& text) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool answeringActivation_ = false;
    ControlBinding* bindingAt(QWidget* w) const;
    FormBinding* formBindingOf(const ui::Form& f) const;
    ControlBinding* makeBinding(ui::Component& c, FormBinding& fb);
    void release(ControlBinding* b);
    void orderGraphical(FormBinding& fb);
    QWidget* dialogParent() const;
    void scheduleTimers();
    void quitModal(const ui::Form* f);
    bool keyEvent(ControlBinding* b, QEvent* e, bool releaseOwed);
    bool mouseEvent(ControlBinding* b, QWidget* target, QMouseEvent* e);
    void deliverToWidget(QWidget* target, QEvent* e);

    ui::FrontEnd* previous_;
    std::unordered_map<const ui::Component*, QPointer<ControlBinding>> bindings_;
    std::unordered_map<const QWidget*, ControlBinding*> byWidget_;
    struct Modal {
        const ui::Form* form;
        QEventLoop* loop;
    };
    std::vector<Modal> modal_;
    QTimer timer_;
    QPointer<ControlBinding> pressed_;   // where the mouse button went down
    bool doubleClick_ = false;           // the press was the second of a double click
    bool delivering_ = false;            // an event passed on to a widget by the filter
    // One key does one thing: a held key's repeats are told from new
    // presses, and each press's release is owed to one window.
    HeldKeys keys_;
    bool pointerOverridden_ = false;
    bool running_ = false;
    bool ended_ = false;
};

}  // namespace desktop
