#pragma once
// What every desktop test does first: the test program's one QApplication,
// on the offscreen platform unless another is asked for; and a window of the
// model loaded and shown modeless through the Qt front end installed, with a
// click sent to a widget as the mouse sends it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QPointer>
#include <QWidget>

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

// A left button pressed and released at `at` in `w` (the press may close
// the widget's window: the release then goes nowhere).
inline void ClickAt(QWidget* widget, QPointF at)
{
    QPointer<QWidget> w = widget;
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    if (!w)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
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
