#pragma once
// What every desktop test does first: the test program's one QApplication,
// on the offscreen platform unless another is asked for; and a window of the
// model loaded and shown modeless through the Qt front end installed, with a
// click sent to a widget as the mouse sends it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointF>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QWidget>

#include <functional>
#include <memory>

#include "desktop/QtFrontEnd.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Instance.h"

namespace desktoptest {

inline void EnsureQApplication()
{
    if (qApp)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_desktop";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    QApplication::setStyle("Fusion");
    QApplication::setQuitOnLastWindowClosed(false);
}

// Loads and shows a window modeless, as the program's start shows the menu.
template <class T>
T& ShowModeless()
{
    T* f = nullptr;
    ui::Application::instance().input([&] {
        f = &ui::form<T>();
        f->show();
    });
    QCoreApplication::processEvents();
    return *f;
}

// A left button pressed and released at `at` in `w`, delivered as the
// window system delivers it: to the top-level window under the pointer, so
// that a window a modal one blocks takes no click, a press that brings up a
// modal box keeps its release from the widget pressed, and Qt's own mouse
// handling (the widget under the pointer, popups, the focus a press gives)
// runs. The press may close the window: the release then goes nowhere.
inline void ClickAt(QWidget* widget, QPointF at)
{
    QWidget* top = widget->window();
    top->winId();
    QPointer<QWindow> window = top->windowHandle();
    if (!window) {
        ADD_FAILURE() << "the widget clicked has no window";
        return;
    }
    const QPoint inWindow = widget->mapTo(top, at.toPoint());
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow);
    if (!window || !window->isVisible())
        return;
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow);
}

// Runs `work` from the event loop until it says it is done: what a click
// brings up shows only at its release, after the events the press let
// through, so a step that works a window a click opens waits for it.
inline std::unique_ptr<QTimer> WhenDone(std::function<bool()> work)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(0);
    QTimer* t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, work = std::move(work)] {
        if (work())
            t->stop();
    });
    t->start();
    return timer;
}

// A test on the Qt front end over the window model, each case from a model
// with no window.
class FrontEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQApplication(); }
    void SetUp() override {
        ui::Application::instance().reset();
        fe = std::make_unique<desktop::QtFrontEnd>();
    }
    void TearDown() override {
        fe.reset();
        ui::Application::instance().reset();
    }

    std::unique_ptr<desktop::QtFrontEnd> fe;
};

}  // namespace desktoptest
