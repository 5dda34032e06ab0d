#pragma once
// The Qt desktop on the offscreen platform over a small generated shop
// (bench/shop), worked through its widgets as a person works it: keys go to
// the widget of the control holding the focus, clicks to a control's widget,
// the close box to the window's own widget (the close event the window
// manager sends for the title bar's button and for Alt+F4), menu entries are
// triggered on the menu bar. The program's clock stands on the shop's day,
// 09:00, until the test moves it; the shop is open as after the login of
// "Gerente", level 1.
//
// A window shown modally runs its own event loop inside the key or click
// that opened it, so what works it is handed over beforehand: onWindow(name,
// work) runs `work` once that window is the active one, and answer() queues
// the button for the next message box. Both are looked at by a step that
// runs on every turn of whichever event loop is running. What nothing
// scripted claims goes to the policies (by default a message box is noted as
// unexpected and closed by its Esc button, a dialog is cancelled, and a
// modal window left alone for three seconds fails the test and is closed).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "bench/shop/GeneratedShop.h"
#include "core/Globals.h"
#include "core/ScratchFolder.h"
#include "core/FirstStart.h"
#include "core/WindowRegistry.h"
#include "desktop/QtFrontEnd.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/print/Printer.h"
#include "platform/report/ReportFiles.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Menu.h"
#include "QtApplication.h"
#include "support/RegisterTestDatabase.h"
#include "WidgetTexts.h"

namespace desktoptest {

class QtShop {
public:
    // A message box as it was shown and answered.
    struct Box {
        std::string text;
        std::string window;   // the active window beneath it
        std::string answer;   // the caption of the button clicked
        bool insideWrite;     // shown while this process held a write transaction open
    };

    // `reportFiles`: the folder of the report files the build ships.
    explicit QtShop(const std::string& reportFiles, const bench::ShopSize& size = {30, 40, 80, 40})
    {
        EnsureQApplication();
        rt::setClock(clock);
        auto& app = ui::Application::instance();
        app.reset();
        app.setProgram("Dolvex", ui::Language::Portuguese);
        bench::FillShop(folder.path(), size);
        core::ResetGlobals();
        core::DatabaseDirectory = folder.path().string();
        {
            // The day's upkeep is done: windows show the shop as it was
            // made. Stored as the shop was made, before the program has
            // the file: a write of the program's would first ask for it.
            db::Database made = core::OpenDatabaseFile(core::DatabaseDirectory);
            made.execute("UPDATE Parametros SET DataAtualizacao = ?", {bench::ShopToday()});
        }
        core::AppDatabase = core::OpenDatabaseFile(core::DatabaseDirectory);
        core::MessageTitle = core::AppDatabase.scalar("SELECT Titulo FROM Parametros").toText();
        report::ReportFiles::installMissing(folder.path().string(), reportFiles);
        core::CurrentUserName = "Gerente";
        core::UserLevel = "1";
        printed = std::make_shared<print::CaptureOutput>();
        print::printer().setOutput(printed);
        fe = std::make_unique<desktop::QtFrontEnd>();
        // The shop plays the X server: its clock is the stamps' own.
        fe->setWindowSystemClock([this] { return serverNow; });
        QTimer::singleShot(0, &anchor_, [this] { step(); });
    }

    ~QtShop()
    {
        stopped_ = true;
        fe.reset();
        ui::Application::instance().reset();
        print::printer().setOutput(nullptr);
        print::printer().killDoc();
        core::ResetGlobals();
        db::Database::closeAll();
        rt::setClock(nullptr);
    }

    QtShop(const QtShop&) = delete;
    QtShop& operator=(const QtShop&) = delete;

    // --- What a person does ---

    // The widget that takes the keys: the focused control's, or the active
    // window's when no control holds the focus.
    QWidget* keyTarget() const
    {
        if (ui::Control* c = ui::Application::instance().activeControl())
            if (QWidget* w = fe->widgetOf(*c))
                return w;
        ui::Form* f = ui::Application::instance().activeForm();
        return f ? fe->widgetOf(*f) : nullptr;
    }

    // The widget an X server's key goes to: the focused button of a box of
    // Qt's own when one is up (a question asked), else keyTarget().
    QWidget* keyboardTarget() const
    {
        QWidget* top = QApplication::activeModalWidget();
        const ui::Form* f = ui::Application::instance().activeForm();
        if (top && (!f || top != fe->widgetOf(*f)) && (qobject_cast<QMessageBox*>(top) || qobject_cast<QDialog*>(top)))
            return top->focusWidget() ? top->focusWidget() : top;
        return keyTarget();
    }

    // Presses and releases a key; the release goes to whatever holds the
    // focus by then (the press may have closed the window it went to). Both
    // carry the window system's time stamps, a key a tenth of a second.
    void key(int qtKey, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QPointer<QWidget> w = keyTarget();
        if (!w)
            return;
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        press.setTimestamp(keyClock);
        serverNow = keyClock;
        keyClock += 50;
        QCoreApplication::sendEvent(w, &press);
        w = keyTarget();
        if (!w)
            return;
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
        release.setTimestamp(keyClock);
        serverNow = keyClock;
        keyClock += 50;
        QCoreApplication::sendEvent(w, &release);
    }

    // How the X server repeats a held key: after the delay, a release and a
    // press of the key stamped with the same time, every interval (a
    // keyboard set to 250 ms and 30 a second). Qt marks a pair as a repeat
    // only when the press already waited behind the release: here one pair
    // in three, the first two unmarked.
    static constexpr int RepeatDelayMs = 250;
    static constexpr int RepeatIntervalMs = 33;

    // Holds a key down `ms` milliseconds as an X server reports it: the
    // press, the repeats, the release. Each goes, one per turn of whichever
    // event loop runs, to the widget holding the keyboard focus by then
    // (keyboardTarget): a box or window the press opened takes the rest, as
    // on the desktop. Message boxes and scripted windows wait until the key
    // is let go. Returns when it is; or at once (`wait` false) from a window's
    // scripted work, whose window must go on to take the key.
    void hold(int qtKey, const QString& text, int ms, bool wait = true)
    {
        const unsigned long start = keyClock;
        held_.push_back({QEvent::KeyPress, qtKey, text, false, start});
        int pair = 0;
        for (int at = RepeatDelayMs; at < ms; at += RepeatIntervalMs, ++pair) {
            const bool marked = pair % 3 == 2;
            held_.push_back({QEvent::KeyRelease, qtKey, text, marked, start + at});
            held_.push_back({QEvent::KeyPress, qtKey, text, marked, start + at});
        }
        held_.push_back({QEvent::KeyRelease, qtKey, text, false, start + static_cast<unsigned long>(ms)});
        keyClock = start + static_cast<unsigned long>(ms) + 100;
        if (wait) {
            EXPECT_TRUE(waitUntil([this] { return held_.empty(); }, 20000)) << "the held key was never let go";
        }
    }

    // Types text as a keyboard-wedge reader (or a typist typing on without
    // looking) does: each key down `downMs` and up `upMs` before the next,
    // by the window system's stamps, delivered as hold() delivers its keys,
    // one per turn of whichever event loop runs, to whatever holds the
    // keyboard focus by then. Digits, small letters and "\n" (Enter).
    // Returns once the last key is let go, or at once (`wait` false). With
    // `doubledMarked`, a key typed twice running comes as the X server gives
    // it from a fast reader: the release and the next press stamped alike,
    // and Qt marking the pair as a repeat.
    void scan(const std::string& text, int downMs, int upMs, bool wait = true, bool doubledMarked = false)
    {
        unsigned long at = keyClock;
        bool pairMarked = false;   // this press comes marked, with the release before
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            int qtKey = 0;
            QString shown = QString(QChar(c));
            if (c == '\n') {
                qtKey = Qt::Key_Return;
                shown = "\r";
            } else if (c >= '0' && c <= '9') {
                qtKey = Qt::Key_0 + (c - '0');
            } else if (c >= 'a' && c <= 'z') {
                qtKey = Qt::Key_A + (c - 'a');
            } else {
                ADD_FAILURE() << "no key scans '" << c << "'";
                continue;
            }
            held_.push_back(HeldKey{QEvent::KeyPress, qtKey, shown, pairMarked, at});
            at += static_cast<unsigned long>(downMs);
            pairMarked = doubledMarked && i + 1 < text.size() && text[i + 1] == c;
            held_.push_back(HeldKey{QEvent::KeyRelease, qtKey, shown, pairMarked, at});
            if (!pairMarked)
                at += static_cast<unsigned long>(upMs);
        }
        keyClock = at + 100;
        if (wait) {
            EXPECT_TRUE(waitUntil([this] { return held_.empty(); }, 20000)) << "the scan never ended";
        }
    }
    bool keysWaiting() const { return !held_.empty(); }

    // Types text key by key: "\n" is Enter, "\t" Tab, "\x1b" Esc; letters,
    // digits, ',' '/' '.' and ' ' as on the keyboard.
    void type(const std::string& text)
    {
        for (char c : text) {
            if (c == '\n')
                key(Qt::Key_Return, "\r");
            else if (c == '\t')
                key(Qt::Key_Tab, "\t");
            else if (c == '\x1b')
                key(Qt::Key_Escape, QString(QChar(27)));
            else if (c >= '0' && c <= '9')
                key(Qt::Key_0 + (c - '0'), QString(QChar(c)));
            else if (c >= 'a' && c <= 'z')
                key(Qt::Key_A + (c - 'a'), QString(QChar(c)));
            else if (c >= 'A' && c <= 'Z')
                key(Qt::Key_A + (c - 'A'), QString(QChar(c)), Qt::ShiftModifier);
            else if (c == ',')
                key(Qt::Key_Comma, ",");
            else if (c == '.')
                key(Qt::Key_Period, ".");
            else if (c == '/')
                key(Qt::Key_Slash, "/");
            else if (c == ' ')
                key(Qt::Key_Space, " ");
            else
                ADD_FAILURE() << "no key types '" << c << "'";
        }
    }

    // A left click in the middle of a control's widget.
    void click(const ui::Control& c)
    {
        QPointer<QWidget> w = fe->widgetOf(c);
        if (!w) {
            ADD_FAILURE() << c.displayName() << " has no widget to click";
            return;
        }
        desktoptest::ClickAt(w, QPointF(w->width() / 2.0, w->height() / 2.0));
    }

    // The window's close box (and Alt+F4): the close event of its widget.
    void closeBox(const ui::Form& f)
    {
        if (QWidget* w = fe->widgetOf(f))
            w->close();
    }

    // What a control's widget shows (a list's choice as the event loop
    // would have applied it by now); nothing when it has no widget.
    std::optional<QString> shownText(const ui::Control& c) const
    {
        desktop::ControlBinding* b = fe->bindingOf(c);
        if (!b || !b->widget())
            return std::nullopt;
        b->flushPending();
        return widgetText(b->widget());
    }

    // The action of a menu-bar entry, found by the captions from the bar down.
    QAction* menuAction(const ui::Form& f, const std::vector<std::string>& path) const
    {
        QWidget* w = fe->widgetOf(f);
        auto* bar = w ? w->findChild<QMenuBar*>() : nullptr;
        if (!bar)
            return nullptr;
        QList<QAction*> level = bar->actions();
        QAction* found = nullptr;
        for (const std::string& caption : path) {
            found = nullptr;
            for (QAction* a : level)
                if (withoutMarks(a->text()).section('\t', 0, 0) == withoutMarks(QString::fromStdString(caption)))
                    found = a;
            if (!found)
                return nullptr;
            level = found->menu() ? found->menu()->actions() : QList<QAction*>{};
        }
        return found;
    }

    // Chooses a menu entry as a click on it does: the entry runs once the
    // menu has closed, when the event loop turns.
    bool chooseMenu(const ui::Form& f, const std::vector<std::string>& path)
    {
        QAction* a = menuAction(f, path);
        if (!a)
            return false;
        a->trigger();
        QCoreApplication::processEvents();
        return true;
    }

    // Lets the event loop turn until `done` holds or `ms` have passed.
    bool waitUntil(const std::function<bool()>& done, int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }

    // Loads and shows a window modeless, as the program's start shows the menu.
    template <class T>
    T& show()
    {
        return desktoptest::ShowModeless<T>();
    }

    // Opens the window `name` as the menus do, from the registry; `work`
    // runs once it is the active one. A window the registry did not open is
    // not worked if it opens later. False once the program has ended.
    bool openRegistered(const std::string& name, std::function<void(ui::Form&)> work)
    {
        onWindow(name, std::move(work));
        ui::Application::instance().input([&] { core::OpenWindow(name); });
        QCoreApplication::processEvents();
        if (pendingWindow(name))
            onWindow(name, [](ui::Form&) {});
        return !ui::Application::instance().ended();
    }

    // --- What is handed over for the event loops to come ---

    // `work` runs once, when the window of that name is the active one.
    void onWindow(const std::string& name, std::function<void(ui::Form&)> work)
    {
        windows_[name] = std::move(work);
    }
    template <class T>
    void onWindow(const std::string& name, std::function<void(T&)> work)
    {
        onWindow(name, [work = std::move(work)](ui::Form& f) { work(static_cast<T&>(f)); });
    }
    bool pendingWindow(const std::string& name) const { return windows_.count(name) != 0; }

    // The next message box must begin with `textStart` and is answered with
    // the button of that caption.
    void answer(std::string textStart, std::string button)
    {
        answers_.push_back({std::move(textStart), std::move(button)});
    }
    int pendingAnswers() const { return static_cast<int>(answers_.size()); }

    // What answers a message box nothing scripted: the caption of the button
    // to click (empty: its Esc button, or its only one).
    std::function<std::string(const QMessageBox&)> boxPolicy;
    // Called on a step when no box, dialog or scripted window is waiting
    // (the sweep works the active window from here).
    std::function<void()> idle;
    // Whether message boxes nothing scripted count as faults.
    bool unexpectedBoxesFail = true;

    std::vector<Box> boxes;
    int dialogsCancelled = 0;
    // Works a dialog of the desktop's own (a printer set-up) as the person
    // would; true when it took it, else the dialog is cancelled.
    std::function<bool(QDialog&)> onDialog;

    // --- The shop ---
    std::vector<std::string> rows(const std::string& sql, const db::Params& params = {}) const
    {
        return testsupport::QueryRows(core::AppDatabase, sql, params);
    }

    // The window system's clock of the key stamps, in milliseconds: the
    // stamp the next key typed takes, and the time now as the server tells
    // it (the stamp of the last key it sent; a test may move it on, as the
    // time a busy handler takes).
    unsigned long keyClock = 1000;
    unsigned long serverNow = 1000;

    std::shared_ptr<rt::ManualClock> clock =
        std::make_shared<rt::ManualClock>(rt::DateTime(bench::ShopToday(), 9));
    ScratchFolder folder;
    std::shared_ptr<print::CaptureOutput> printed;
    std::unique_ptr<desktop::QtFrontEnd> fe;

private:
    struct Answer {
        std::string textStart;
        std::string button;
    };

    static QAbstractButton* buttonCaptioned(QMessageBox& box, const std::string& caption)
    {
        for (QAbstractButton* b : box.buttons())
            if (withoutMarks(b->text()).toStdString() == caption)
                return b;
        return nullptr;
    }

    void answerBox(QMessageBox& box)
    {
        Box seen{box.text().toStdString(), {}, {}, !db::filesBeingWritten().empty()};
        if (ui::Form* f = ui::Application::instance().activeForm())
            seen.window = f->name();
        std::string caption;
        if (!answers_.empty()) {
            const Answer a = answers_.front();
            answers_.pop_front();
            EXPECT_EQ(seen.text.rfind(a.textStart, 0), 0u)
                << "expected \"" << a.textStart << "\", shown \"" << seen.text << "\"";
            caption = a.button;
        } else if (boxPolicy) {
            caption = boxPolicy(box);
        } else if (unexpectedBoxesFail) {
            ADD_FAILURE() << "unexpected message box over " << seen.window << ": " << seen.text;
        }
        QAbstractButton* b = caption.empty() ? nullptr : buttonCaptioned(box, caption);
        if (!b)
            b = box.escapeButton() ? box.escapeButton() : (box.buttons().size() == 1 ? box.buttons().front() : nullptr);
        if (!b && !box.buttons().empty())
            b = box.buttons().back();
        seen.answer = b ? withoutMarks(b->text()).toStdString() : std::string();
        boxes.push_back(seen);
        if (b)
            b->click();
        else
            box.reject();
    }

    void step()
    {
        if (stopped_)
            return;
        // Set before acting: what this step does may run an event loop of
        // its own, which the next step must reach.
        const bool busy = QApplication::activeModalWidget() != nullptr || !windows_.empty() || idle || !held_.empty();
        QTimer::singleShot(busy ? 0 : 2, &anchor_, [this] { step(); });
        if (!held_.empty()) {
            const HeldKey k = held_.front();
            held_.pop_front();
            QKeyEvent e(k.type, k.key, Qt::NoModifier, k.text, k.repeat);
            e.setTimestamp(k.stamp);
            serverNow = std::max(serverNow, k.stamp);
            if (QPointer<QWidget> w = keyboardTarget())
                QCoreApplication::sendEvent(w, &e);
            return;
        }
        QWidget* top = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
            if (box->isVisible())
                answerBox(*box);
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(top)) {
            if (dialog->isVisible() && !(onDialog && onDialog(*dialog))) {
                ++dialogsCancelled;
                dialog->reject();
            }
            return;
        }
        ui::Form* f = ui::Application::instance().activeForm();
        if (f && f->loaded() && f->visible()) {
            auto it = windows_.find(f->name());
            if (it != windows_.end()) {
                auto work = std::move(it->second);
                windows_.erase(it);
                worked_.push_back(fe->widgetOf(*f));
                work(*f);
                return;
            }
        }
        if (idle) {
            idle();
            return;
        }
        if (f && f->loaded() && f->visible() && f->shownModal())
            closeUnworked(*f);
    }

    // A modal window nothing scripted works would wait for ever: after a
    // while it fails the test, and is closed.
    void closeUnworked(ui::Form& f)
    {
        QWidget* w = fe->widgetOf(f);
        std::erase_if(worked_, [](const QPointer<QWidget>& p) { return p.isNull(); });
        for (const QPointer<QWidget>& p : worked_)
            if (p == w)
                return;
        if (unworked_ != w) {
            unworked_ = w;
            unworkedSince_.start();
            return;
        }
        if (unworkedSince_.elapsed() < 3000)
            return;
        ADD_FAILURE() << f.name() << " opened and nothing worked it";
        unworkedSince_.start();
        closeBox(f);
    }

    // A key event of a held key, waiting for its turn.
    struct HeldKey {
        QEvent::Type type;
        int key;
        QString text;
        bool repeat;
        unsigned long stamp;
    };

    QObject anchor_;
    std::deque<HeldKey> held_;
    bool stopped_ = false;
    std::map<std::string, std::function<void(ui::Form&)>> windows_;
    std::deque<Answer> answers_;
    std::vector<QPointer<QWidget>> worked_;   // the windows scripted work ran on
    QPointer<QWidget> unworked_;
    QElapsedTimer unworkedSince_;
};

}  // namespace desktoptest
