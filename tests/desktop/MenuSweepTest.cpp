// Every window the two main menus open, worked through the Qt front end on
// the offscreen platform, over a small generated shop: opened from its menu
// entry, its button or its function key; its boxes filled as a clerk fills
// them, a run of probing keys typed into whatever has the focus (digits, a
// letter, a comma, Enter, Tab, Shift+Tab, Down), its buttons clicked, then
// closed by Esc or by its close box with a box still being typed in; every
// message box answered and every window opened on the way worked the same and
// closed. The desktop is where a window's controls become widgets, where
// controls made in an open window reach the screen, where lists fill and
// modal windows run their own loops: what only the headless driver walks
// never shows what only the desktop does.
//
// After each action the active window is looked at: every control the model
// shows has its widget, shown, in its container's widget, with the model's
// caption or text. A fault of a window's code that reaches the desktop
// ("Erro inesperado"), a message box or window shown while a write
// transaction is open, a window that neither Esc nor its close box closes,
// and the program ending (but where a window ends it by design) fail the
// sweep; a window that never hands control back stops the test at once,
// naming what it did last.
//
// Every row the sweep's actions write is put down to the (window, command)
// that wrote it; a pair that writes and has no row in the two-workstation
// race table (tests/support/RaceTable.h) fails the sweep, so a command that
// starts writing is reviewed against another workstation before it lands.
// DOLVEX_SWEEP_WRITES=<file> appends the writing pairs, with their tables,
// to that file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "QtShop.h"
#include "WidgetTexts.h"
#include "core/FrmMenu.h"
#include "core/FrmMenu2.h"
#include "core/MenuWindow.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "desktop/FormWidget.h"
#include "platform/runtime/Format.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/MaskEdBox.h"
#include "support/RaceTable.h"
#include "support/WriteRecorder.h"

namespace {

using desktoptest::QtShop;

// A key as the keyboard sends it.
struct Stroke {
    int qtKey;
    const char* text;
    Qt::KeyboardModifiers mods;
    const char* name;
};

const QString Esc = QString(QChar(27));

// A box that speaks of an unexpected error anywhere in its text: the
// desktop's own box for a fault a handler let through ("Erro inesperado:"),
// and any window's message that owns up to one ("Ocorreu um erro
// inesperado..."), in either program's language.
bool SpeaksOfAFault(const std::string& text)
{
    const QString t = QString::fromStdString(text);
    return t.contains(QStringLiteral("erro inesperado"), Qt::CaseInsensitive) ||
           t.contains(QStringLiteral("unexpected error"), Qt::CaseInsensitive);
}

// A window the menu opened is worked in this order:
// first its boxes are filled as a clerk fills them: a date in a date box
// (almost two years back in the first, the shop's day after), "1" in an
// empty box (a code of the shop), a list's first line, each followed by
// Enter; Enter alone elsewhere, and Tab from a box that keeps the focus.
constexpr int FillSteps = 20;
// Then these keys are typed, whatever has the focus; a window opened from
// another takes the first few only (and is neither filled nor clicked).
const Stroke Typing[] = {
    {Qt::Key_1, "1", Qt::NoModifier, "1"},
    {Qt::Key_Return, "\r", Qt::NoModifier, "Enter"},
    {Qt::Key_2, "2", Qt::NoModifier, "2"},
    {Qt::Key_Tab, "\t", Qt::NoModifier, "Tab"},
    {Qt::Key_A, "a", Qt::NoModifier, "a"},
    {Qt::Key_Return, "\r", Qt::NoModifier, "Enter"},
    {Qt::Key_Backtab, "", Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_0, "0", Qt::NoModifier, "0"},
    {Qt::Key_Comma, ",", Qt::NoModifier, ","},
    {Qt::Key_5, "5", Qt::NoModifier, "5"},
    {Qt::Key_Tab, "\t", Qt::NoModifier, "Tab"},
    {Qt::Key_Down, "", Qt::NoModifier, "Down"},
    {Qt::Key_Return, "\r", Qt::NoModifier, "Enter"},
    {Qt::Key_Tab, "\t", Qt::NoModifier, "Tab"},
    {Qt::Key_Return, "\r", Qt::NoModifier, "Enter"},
};
constexpr int TypingCount = static_cast<int>(std::size(Typing));
constexpr int InnerTypingCount = 8;
// Then up to this many of its buttons are clicked, answering No; then each
// of its buttons in turn is clicked answering Yes (the clerk confirms: a
// deletion, a payment, a closing), so the commands that write behind a
// question write: a button not usable yet first gets "1" typed over the
// window's first box with Enter (a stored record called up), then up to
// RefillSteps more fill steps (Enter is never pressed on a button then).
// Then it is closed.
constexpr int ButtonClicks = 10;
constexpr int RefillSteps = 8;

// Buttons that only close their window: the close requests do that.
bool Closes(const ui::CommandButton& b)
{
    const QString caption = desktoptest::withoutMarks(QString::fromStdString(b.caption())).trimmed().toLower();
    for (const char* word : {"sai", "fecha", "volta", "cancela", "retorna", "encerra"})
        if (caption.startsWith(QString::fromUtf8(word)))
            return true;
    return caption.isEmpty();
}

// Then, before the close requests below, a window the menu opened is put
// into a state a clerk leaves a window in, by a click into one of its boxes
// (picked by a fixed seed) and what is typed there, not left: a slipped
// date (into a date box: the first state of a window with one), a number too
// wide for any box, the box emptied, a total of nothing. From there it is
// left by its way back (its command captioned to leave), or by its close box
// where it has none: the questions on the way answered No, then, when one
// was asked and the window stayed, Yes. It must leave: a window that stays
// after both answers, or after a request that asked nothing, holds the
// clerk. The close box is tried too, from another state, when the way back
// failed.
const char* const ClerkStates[] = {"a slipped date", "a too-wide number", "an emptied box", "a total of nothing"};
constexpr int ClerkStateCount = static_cast<int>(std::size(ClerkStates));

// Windows known to hold the clerk in some state, being mended elsewhere: a
// hold there is reported apart and fails nothing here.
const std::map<std::string, std::string> KnownHolds = {};

// Past this many actions in one opening, windows are only closed.
constexpr int ActionsPerOpening = 160;
// Close requests (Esc and close box in turn, answering No, then Yes) before
// a window counts as one that cannot be closed.
constexpr int CloseAttempts = 8;
// No step for this long: the program froze.
constexpr auto FrozenAfter = std::chrono::seconds(40);

// Stops the test program when the event loop has not turned for too long,
// naming the last actions: a window caught in a loop never returns to the
// test to fail it.
class Watchdog {
public:
    Watchdog() : thread_([this] { watch(); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void alive(const std::string& doing)
    {
        std::lock_guard lock(mutex_);
        last_ = std::chrono::steady_clock::now();
        trail_.push_back(doing);
        if (trail_.size() > 12)
            trail_.pop_front();
    }

private:
    void watch()
    {
        std::unique_lock lock(mutex_);
        while (!done_) {
            wake_.wait_for(lock, std::chrono::seconds(1));
            if (done_ || std::chrono::steady_clock::now() - last_ < FrozenAfter)
                continue;
            std::fprintf(stderr, "The program froze: no event for %lld s. Last actions:\n",
                         static_cast<long long>(FrozenAfter.count()));
            for (const std::string& s : trail_)
                std::fprintf(stderr, "  %s\n", s.c_str());
            std::fflush(stderr);
            std::_Exit(3);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    std::deque<std::string> trail_;
    std::thread thread_;
};

// Works whatever window is active, one action per step of the event loop.
class Robot {
public:
    explicit Robot(QtShop& shop) : shop_(shop)
    {
        shop_.unexpectedBoxesFail = false;
        shop_.boxPolicy = [this](const QMessageBox& box) { return answer(box); };
        shop_.idle = [this] { act(); };
    }
    ~Robot()
    {
        shop_.idle = nullptr;
        shop_.boxPolicy = nullptr;
    }
    Robot(const Robot&) = delete;
    Robot& operator=(const Robot&) = delete;

    // The menu beneath: never worked, the openings start from it.
    void setBase(ui::Form& menu) { base_ = &menu; }

    // `counted`: an opening of the menu's, not its own start.
    void begin(const std::string& opening, bool counted = true)
    {
        if (counting_ && !openedSome_)
            silent_.push_back(opening_);
        openedSome_ = false;
        counting_ = counted;
        lastFirst_.clear();
        opening_ = opening;
        openingActions_ = 0;
        started_ = std::chrono::steady_clock::now();
        openings_ += counted ? 1 : 0;
        note("open " + opening);
    }

    // Only the menu is shown, no box or window is up.
    bool settled() const
    {
        auto& app = ui::Application::instance();
        return app.ended() || (QApplication::activeModalWidget() == nullptr && app.activeForm() == base_);
    }

    // Closes what an opening left loaded behind the menu (hidden windows).
    void clearBehind()
    {
        auto& app = ui::Application::instance();
        for (ui::Form* f : app.loadedForms())
            if (f != base_ && !app.ended()) {
                left_.insert(f->name());
                app.input([f] { f->unload(); });
            }
        plans_.clear();
    }

    void fault(const std::string& window, const std::string& what)
    {
        const std::string line = window + ": " + what;
        if (faults_.insert(line).second)
            order_.push_back(line + " (opening " + opening_ + ")");
    }

    const std::vector<std::string>& faults() const { return order_; }
    std::string summary() const
    {
        std::ostringstream out;
        out << openings_ << " openings, " << firstWindows_.size() << " windows opened by them, "
            << allWindows_.size() << " windows in all (" << windowsWorked_ << " times), " << actions_
            << " actions (" << keys_ << " keys, " << clicks_ << " clicks, " << closes_ << " close requests, " << boxes_
            << " message boxes answered), " << shop_.dialogsCancelled << " dialogs cancelled";
        return out.str();
    }
    const std::set<std::string>& firstWindows() const { return firstWindows_; }
    const std::set<std::string>& allWindows() const { return allWindows_; }
    // The last window an opening showed first.
    const std::string& lastFirstWindow() const { return lastFirst_; }
    const std::set<std::string>& leftLoaded() const { return left_; }
    // The openings that showed no window (call after the last one).
    std::vector<std::string> silent()
    {
        begin("", false);
        return silent_;
    }

private:
    struct Plan {
        QPointer<QWidget> widget;   // tells a window apart from a later one at the same address
        int depth = 0;              // 0: opened by the menu
        int typed = 0;
        int filled = 0;
        int dates = 0;
        int stayed = 0;   // fill steps in a row that left the focus where it was
        int clicks = 0;
        int confirmed = 0;
        int refills = 0;   // fill steps given to the button to confirm next
        int closing = 0;
        int leaving = 0;          // the strict requests made: way back, close box
        bool leavingYes = false;  // the request now made again, answering Yes
        bool closeBoxFirst = false;
        std::set<std::string> clicked;
        std::set<std::string> confirmedClicks;
    };

    // The next button of the window to click: shown, enabled, not one that
    // closes it, not clicked yet.
    // `unusable`: a button disabled for now counts too.
    static ui::CommandButton* nextButton(ui::Form& f, const std::set<std::string>& clicked, bool unusable = false)
    {
        for (ui::Component* comp : f.components()) {
            auto* b = dynamic_cast<ui::CommandButton*>(comp);
            if (b && (unusable || b->usable()) && desktoptest::shownByModel(*b) && !Closes(*b) &&
                !clicked.count(b->displayName()))
                return b;
        }
        return nullptr;
    }

    void note(const std::string& what)
    {
        dog_.alive(opening_ + ": " + what);
        // DOLVEX_SWEEP_TRAIL=1 prints every action, to follow a part by hand.
        static const bool trail = !qEnvironmentVariableIsEmpty("DOLVEX_SWEEP_TRAIL");
        if (trail)
            std::cout << opening_ << ": " << what << std::endl;
    }

    // Yes while filling the boxes (the clerk goes on where the window asks);
    // negative answers (No, Cancelar, or a box's only button) while probing,
    // clicking and on the first close requests, Yes on the later ones.
    std::string answer(const QMessageBox& box)
    {
        ++actions_;
        ++boxes_;
        const std::string text = box.text().toStdString();
        const std::string window = ui::Application::instance().activeForm()
                                       ? ui::Application::instance().activeForm()->name()
                                       : std::string("(none)");
        note("box \"" + text.substr(0, 60) + "\"");
        if (SpeaksOfAFault(text))
            fault(window, "a fault reached the desktop: " + text);
        if (!db::filesBeingWritten().empty())
            fault(window, "message box shown inside a write transaction: " + text);
        if (text == core::WindowNotAvailableText)
            fault(window, "not available in this version");
        if (box.buttons().size() > 1)
            ++questions_;
        return affirmative_ ? (box.buttons().size() > 1 ? "Sim" : "OK") : "";
    }

    Plan& planFor(ui::Form& f, QWidget* widget)
    {
        auto& app = ui::Application::instance();
        auto it = plans_.find(&f);
        if (it == plans_.end() || it->second.widget != widget) {
            // Forget the windows gone since.
            const std::vector<ui::Form*> loaded = app.loadedForms();
            for (auto p = plans_.begin(); p != plans_.end();)
                p = std::find(loaded.begin(), loaded.end(), p->first) != loaded.end() ? std::next(p) : plans_.erase(p);
            Plan plan;
            plan.widget = widget;
            plan.closeBoxFirst = windowsWorked_ % 2 == 1;
            // The windows shown above the menu, this one among them.
            for (ui::Form* other : loaded)
                if (other != base_ && other != &f && other->visible())
                    ++plan.depth;
            if (!db::filesBeingWritten().empty())
                fault(f.name(), "opened inside a write transaction");
            plans_[&f] = plan;
            ++windowsWorked_;
            allWindows_.insert(f.name());
            if (plan.depth == 0) {
                firstWindows_.insert(f.name());
                lastFirst_ = f.name();
            }
            openedSome_ = true;
            it = plans_.find(&f);
        }
        return it->second;
    }

    // Every control the model shows has a widget that is shown, lies in its
    // container's widget and shows the model's caption or text.
    void look(ui::Form& f, QWidget* window)
    {
        if (!window->isVisible())
            fault(f.name(), "the window's widget is not shown");
        for (ui::Component* comp : f.components()) {
            auto* c = dynamic_cast<ui::Control*>(comp);
            if (!c || !desktoptest::shownByModel(*c))
                continue;
            QWidget* w = shop_.fe->widgetOf(*c);
            // Lists take their rows and choice when the event loop turns.
            if (desktop::ControlBinding* b = shop_.fe->bindingOf(*c))
                b->flushPending();
            if (!w) {
                fault(f.name(), c->displayName() + " has no widget");
                continue;
            }
            if (!w->isVisible())
                fault(f.name(), c->displayName() + "'s widget is hidden");
            if (w->parentWidget() != shop_.fe->childAreaFor(*c))
                fault(f.name(), c->displayName() + "'s widget lies outside its container's");
            const auto expected = desktoptest::modelText(*c);
            const auto shown = desktoptest::widgetText(w);
            if (expected && !expected->isEmpty() && (!shown || *shown != *expected))
                fault(f.name(), c->displayName() + " shows \"" + (shown ? shown->toStdString() : "") +
                                    "\" for \"" + expected->toStdString() + "\"");
        }
    }

    void act()
    {
        auto& app = ui::Application::instance();
        if (!base_)
            return;
        // The program's clock runs on with the actions: timers fall due.
        shop_.clock->advanceMs(20);
        ui::Input::timers();
        if (app.ended())
            return;
        // A window's code that lets the event loop turn (DoEvents) is still
        // at work on the last action: a person's next key would wait for it,
        // unless the action opened a loop of its own (a box, a modal window).
        if (!busy_.empty() && busy_.back() >= QThread::currentThread()->loopLevel())
            return;
        if (QWidget* modal = QApplication::activeModalWidget(); modal && !dynamic_cast<desktop::FormWidget*>(modal))
            return;
        ui::Form* f = app.activeForm();
        if (!f || f == base_ || !f->loaded() || !f->visible())
            return;
        QWidget* window = shop_.fe->widgetOf(*f);
        if (!window) {
            fault(f->name(), "has no window");
            return;
        }
        Plan& plan = planFor(*f, window);
        look(*f, window);
        const int typing = plan.depth == 0 ? TypingCount : InnerTypingCount;
        const bool late = std::chrono::steady_clock::now() - started_ > std::chrono::seconds(20);
        ++actions_;
        ++openingActions_;
        if (plan.depth == 0 && plan.filled < FillSteps && openingActions_ < ActionsPerOpening && !late) {
            ++plan.filled;
            Busy busy(busy_);
            fill(*f, plan);
            return;
        }
        if (plan.typed < typing && openingActions_ < ActionsPerOpening && !late) {
            const Stroke& s = Typing[plan.typed++];
            ++keys_;
            note(f->name() + " key " + s.name);
            const bool saved = affirmative_;
            affirmative_ = false;
            Busy busy(busy_);
            shop_.key(s.qtKey, QString::fromUtf8(s.text), s.mods);
            affirmative_ = saved;
            return;
        }
        if (plan.depth == 0 && plan.clicks < ButtonClicks && openingActions_ < ActionsPerOpening && !late) {
            if (ui::CommandButton* b = nextButton(*f, plan.clicked)) {
                ++plan.clicks;
                ++clicks_;
                plan.clicked.insert(b->displayName());
                note(f->name() + " click " + b->displayName());
                const bool saved = affirmative_;
                affirmative_ = false;
                Busy busy(busy_);
                shop_.click(*b);
                affirmative_ = saved;
                return;
            }
            plan.clicks = ButtonClicks;
        }
        if (plan.depth == 0 && plan.confirmed < ButtonClicks && openingActions_ < ActionsPerOpening && !late) {
            if (ui::CommandButton* b = nextButton(*f, plan.confirmedClicks, true)) {
                if (!b->usable()) {
                    if (plan.refills++ == 0) {
                        Busy busy(busy_);
                        lookUpFirst(*f);
                    } else if (plan.refills <= RefillSteps) {
                        Busy busy(busy_);
                        fill(*f, plan, false);
                    } else {
                        plan.confirmedClicks.insert(b->displayName());
                        plan.refills = 0;
                    }
                    return;
                }
                ++plan.confirmed;
                ++clicks_;
                plan.refills = 0;
                plan.confirmedClicks.insert(b->displayName());
                note(f->name() + " click " + b->displayName() + " answering Yes");
                const bool saved = affirmative_;
                affirmative_ = true;
                Busy busy(busy_);
                shop_.click(*b);
                affirmative_ = saved;
                return;
            }
            plan.confirmed = ButtonClicks;
        }
        if (plan.depth == 0 && plan.leaving < 2) {
            Busy busy(busy_);
            leave(*f, plan);
            return;
        }
        if (plan.closing >= CloseAttempts) {
            fault(f->name(), "neither Esc nor its close box closes it");
            note("giving up on " + f->name());
            // Ends the program: every window's loop returns to the test.
            app.input([] { ui::Application::instance().end(); });
            return;
        }
        const int attempt = plan.closing++;
        ++closes_;
        const bool saved = affirmative_;
        affirmative_ = attempt >= CloseAttempts / 2;
        Busy busy(busy_);
        // The first request finds a box still being typed in, as a clerk's
        // Esc or close box does.
        if (attempt == 0 && dynamic_cast<ui::TextBox*>(app.activeControl())) {
            note(f->name() + " key 7 into " + app.activeControl()->displayName());
            shop_.key(Qt::Key_7, "7");
            ++keys_;
            if (app.ended() || app.activeForm() != f) {
                affirmative_ = saved;
                return;
            }
        }
        if ((attempt + (plan.closeBoxFirst ? 1 : 0)) % 2 == 0) {
            note(f->name() + " Esc");
            shop_.key(Qt::Key_Escape, Esc);
        } else {
            note(f->name() + " close box");
            shop_.closeBox(*f);
        }
        affirmative_ = saved;
    }

    // The window's way back: its shown, usable command captioned to leave
    // ("Fechar", "Fecha", "Sair", "Voltar", "Retornar"), whatever its role.
    static ui::CommandButton* wayBack(ui::Form& f)
    {
        for (ui::Component* comp : f.components())
            if (auto* b = dynamic_cast<ui::CommandButton*>(comp); b && b->usable() && desktoptest::shownByModel(*b)) {
                const QString caption =
                    desktoptest::withoutMarks(QString::fromStdString(b->caption())).trimmed().toLower();
                for (const char* word : {"fechar", "fecha", "sair", "voltar", "volta", "retornar", "retorna"})
                    if (caption == QLatin1String(word))
                        return b;
            }
        return nullptr;
    }

    static bool isDateBox(const ui::TextBox& box)
    {
        const auto* masked = dynamic_cast<const ui::MaskEdBox*>(&box);
        return masked && masked->mask() == "##/##/####";
    }

    static bool hasDateBox(ui::Form& f)
    {
        for (ui::Control* c : f.tabOrder())
            if (auto* box = dynamic_cast<ui::TextBox*>(c); box && box->usable() && isDateBox(*box))
                return true;
        return false;
    }

    // A clerk's state put into one of the window's boxes, the focus left
    // there as the clerk turns to leave: a slipped date goes into a date
    // box, the others into any other box, where the window has one of the
    // kind.
    void putInState(ui::Form& f, int state)
    {
        std::vector<ui::TextBox*> boxes, dates;
        for (ui::Control* c : f.tabOrder())
            if (auto* box = dynamic_cast<ui::TextBox*>(c); box && box->usable() && box->tabStop() && !box->locked())
                (isDateBox(*box) ? dates : boxes).push_back(box);
        if (state == 0 ? dates.empty() && boxes.empty() : boxes.empty() && dates.empty())
            return;
        const std::vector<ui::TextBox*>& from = (state == 0 && !dates.empty()) || boxes.empty() ? dates : boxes;
        std::seed_seq seed(f.name().begin(), f.name().end());
        std::mt19937 random(seed);
        ui::TextBox* box = from[(random() + static_cast<unsigned>(state)) % from.size()];
        const bool date = isDateBox(*box);
        std::string text;
        switch (state) {
        case 0: text = date ? "31022026" : "3102"; break;
        case 1: text = "99999999999999"; break;
        case 2: break;
        default: text = "0"; break;
        }
        note(f.name() + " " + ClerkStates[state] + " into " + box->displayName());
        shop_.click(*box);
        auto& app = ui::Application::instance();
        // A box that takes the focus only over a record (a card's dates
        // over an employee): the clerk calls one up first.
        if (app.activeControl() != box && app.activeForm() == &f && box->usable()) {
            lookUpFirst(f);
            if (app.activeForm() == &f && box->usable())
                shop_.click(*box);
        }
        if (app.activeControl() != box)
            return;
        shop_.key(Qt::Key_Home, {});
        shop_.key(Qt::Key_End, {}, Qt::ShiftModifier);
        shop_.key(Qt::Key_Backspace, {});
        keys_ += 4;
        for (char ch : text)
            if (app.activeControl() == box) {
                shop_.type(std::string(1, ch));
                ++keys_;
            }
    }

    // One strict request to leave the window, from a clerk's state.
    void leave(ui::Form& f, Plan& plan)
    {
        auto& app = ui::Application::instance();
        // The way back first, where the window has one.
        const bool first = plan.leaving == 0;
        const bool closeBox = plan.leaving > 0 || !wayBack(f);
        ui::CommandButton* back = closeBox ? nullptr : wayBack(f);
        if (closeBox && plan.leaving == 0)
            plan.leaving = 1;
        const std::string way = closeBox ? std::string("its close box") : "its way back (" + back->displayName() + ")";
        const bool saved = affirmative_;
        affirmative_ = false;
        // A window with a date box gets a slipped date first; the others
        // each state in turn, window by window.
        if (!plan.leavingYes)
            putInState(f, hasDateBox(f) && first ? 0 : (windowsWorked_ + plan.leaving) % ClerkStateCount);
        if (app.ended() || !f.loaded() || !f.visible() || app.activeForm() != &f) {
            affirmative_ = saved;
            return;
        }
        back = closeBox ? nullptr : wayBack(f);
        const std::string before = app.activeControl() ? app.activeControl()->displayName() : std::string();
        const auto* box = dynamic_cast<ui::TextBox*>(app.activeControl());
        const std::string typed = box ? box->text() : std::string();
        const int asked = questions_;
        affirmative_ = plan.leavingYes;
        ++closes_;
        note(f.name() + " " + way + (plan.leavingYes ? " answering Yes" : ""));
        if (closeBox)
            shop_.closeBox(f);
        else if (back)
            shop_.click(*back);
        affirmative_ = saved;
        if (app.ended() || !f.loaded() || !f.visible() || app.activeForm() != &f)
            return;
        if (!plan.leavingYes && questions_ > asked) {
            plan.leavingYes = true;
            return;
        }
        const std::string hold = way + " holds the clerk (the focus in " + before + ", \"" + typed + "\")";
        if (const auto known = KnownHolds.find(f.name()); known != KnownHolds.end())
            std::cout << "known hold, " << known->second << ": " << f.name() << ": " << hold << std::endl;
        else
            fault(f.name(), hold);
        plan.leavingYes = false;
        ++plan.leaving;
    }

    // One step of filling: the focused box gets a value, then Enter.
    // The clerk calls up a stored record: "1" typed over the window's first
    // box (its code, as a rule), then Enter.
    void lookUpFirst(ui::Form& f)
    {
        auto* box = dynamic_cast<ui::TextBox*>(f.nextInTabOrder(nullptr));
        if (!box || !box->usable() || dynamic_cast<ui::MaskEdBox*>(box))
            return;
        note(f.name() + " look up 1 in " + box->displayName());
        const bool saved = affirmative_;
        affirmative_ = true;
        shop_.click(*box);
        if (ui::Application::instance().activeControl() == box) {
            shop_.key(Qt::Key_Home, {});
            shop_.key(Qt::Key_End, {}, Qt::ShiftModifier);
            shop_.type("1");
            keys_ += 3;
            if (ui::Application::instance().activeControl() == box) {
                shop_.key(Qt::Key_Return, "\r");
                ++keys_;
            }
        }
        ++clicks_;
        affirmative_ = saved;
    }

    // `pressButtons`: Enter on a focused button presses it; otherwise Tab
    // passes it by.
    void fill(ui::Form& f, Plan& plan, bool pressButtons = true)
    {
        ui::Control* c = ui::Application::instance().activeControl();
        auto* box = dynamic_cast<ui::TextBox*>(c);
        auto* masked = dynamic_cast<ui::MaskEdBox*>(c);
        std::string value;
        if (masked && masked->mask() == "##/##/####") {
            const rt::Date day = plan.dates++ == 0 ? bench::ShopToday().addDays(-700) : bench::ShopToday();
            value = rt::Format(rt::Value(day), "ddmmyyyy");
        } else if (box && !masked && box->text().empty() && box->usable()) {
            value = "1";
        }
        const bool saved = affirmative_;
        affirmative_ = true;   // the clerk goes on where the window asks
        // A box that kept the focus after its last two Enters is left by Tab.
        const std::string here = c ? c->displayName() : std::string();
        if (plan.stayed >= 2 || (!pressButtons && dynamic_cast<ui::CommandButton*>(c))) {
            note(f.name() + " fill Tab from " + here);
            shop_.key(Qt::Key_Tab, "\t");
            ++keys_;
            plan.stayed = 0;
            affirmative_ = saved;
            return;
        }
        if (!value.empty()) {
            note(f.name() + " fill " + c->displayName() + " with " + value);
            // The box's text chosen whole, as the clerk selects it to type over it.
            shop_.key(Qt::Key_Home, {});
            shop_.key(Qt::Key_End, {}, Qt::ShiftModifier);
            keys_ += 2;
            for (char ch : value)
                if (ui::Application::instance().activeControl() == c) {
                    shop_.type(std::string(1, ch));
                    ++keys_;
                }
        } else if (c && (c->kind() == ui::Kind::ListBox || c->kind() == ui::Kind::ComboBox ||
                         c->kind() == ui::Kind::FileList)) {
            // A list's first line is chosen before Enter.
            note(f.name() + " fill Down, Enter on " + c->displayName());
            shop_.key(Qt::Key_Down, {});
            ++keys_;
        } else {
            note(f.name() + " fill Enter on " + (c ? c->displayName() : std::string("the window")));
        }
        if (!ui::Application::instance().ended() && ui::Application::instance().activeForm() == &f &&
            ui::Application::instance().activeControl() == c) {
            shop_.key(Qt::Key_Return, "\r");
            ++keys_;
        }
        plan.stayed = activeName() == here ? plan.stayed + 1 : 0;
        affirmative_ = saved;
    }

    static std::string activeName()
    {
        ui::Control* c = ui::Application::instance().activeControl();
        return c ? c->displayName() : std::string();
    }

    // Notes the event loop's level while an action is under way.
    class Busy {
    public:
        explicit Busy(std::vector<int>& levels) : levels_(levels)
        {
            levels_.push_back(QThread::currentThread()->loopLevel());
        }
        ~Busy() { levels_.pop_back(); }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        std::vector<int>& levels_;
    };

    QtShop& shop_;
    Watchdog dog_;
    std::vector<int> busy_;
    ui::Form* base_ = nullptr;
    std::map<ui::Form*, Plan> plans_;
    std::string opening_;
    std::chrono::steady_clock::time_point started_;
    bool affirmative_ = false;
    int openings_ = 0;
    int openingActions_ = 0;
    int windowsWorked_ = 0;
    int actions_ = 0;
    int keys_ = 0;
    int clicks_ = 0;
    int closes_ = 0;
    int boxes_ = 0;
    int questions_ = 0;
    std::set<std::string> firstWindows_;
    std::string lastFirst_;
    std::set<std::string> allWindows_;
    std::set<std::string> left_;
    std::vector<std::string> silent_;
    bool openedSome_ = false;
    bool counting_ = false;
    std::set<std::string> faults_;
    std::vector<std::string> order_;
};

// One opening: its name and how the menu does it.
struct Opening {
    std::string name;
    std::function<void(QtShop&, core::MenuWindow&)> open;
};

// The captions from the menu bar down to an entry.
std::vector<std::string> CaptionPath(const std::vector<core::MenuEntry>& rows, const core::MenuEntry& e)
{
    std::vector<std::string> path{e.caption};
    for (std::string parent = e.parent; !parent.empty();)
        for (const core::MenuEntry& r : rows)
            if (r.name == parent) {
                path.insert(path.begin(), r.caption);
                parent = r.parent;
                break;
            }
    return path;
}

// A part of the sweep: one menu's entries under some titles of its bar, its
// buttons or its function keys. Parts run as tests of their own, side by side.
struct Part {
    std::string name;
    int level;                        // 1: FrmMenu, 2: FrmMenu2
    std::vector<std::string> titles;  // entries under these (a title, or a sub-menu's name)
    std::vector<std::string> except;  // but those under these
    bool buttons = false;
    bool keys = false;
};

void PrintTo(const Part& p, std::ostream* os)
{
    *os << p.name;
}

// Whether an entry lies under one of the named menus.
bool Under(const std::vector<core::MenuEntry>& rows, const core::MenuEntry& e, const std::vector<std::string>& titles)
{
    for (std::string parent = e.parent; !parent.empty();) {
        for (const std::string& t : titles)
            if (t == parent)
                return true;
        std::string up;
        for (const core::MenuEntry& r : rows)
            if (r.name == parent)
                up = r.parent;
        parent = up;
    }
    return false;
}

std::vector<Opening> OpeningsOf(core::MenuWindow& menu, const Part& part)
{
    std::vector<Opening> out;
    const auto& rows = menu.entries();
    for (const core::MenuEntry& e : rows) {
        if (e.kind != core::MenuEntryKind::Open || !Under(rows, e, part.titles) || Under(rows, e, part.except))
            continue;
        const std::vector<std::string> path = CaptionPath(rows, e);
        std::string name;
        for (const std::string& c : path)
            name += (name.empty() ? "" : " > ") + desktoptest::withoutMarks(QString::fromStdString(c)).toStdString();
        out.push_back({name, [path, name](QtShop& shop, core::MenuWindow& m) {
                           EXPECT_TRUE(shop.chooseMenu(m, path)) << "no menu entry " << name;
                       }});
    }
    if (part.buttons)
        for (std::size_t i = 0; i < menu.buttons().size(); ++i)
            if (!menu.buttons()[i].window.empty())
                out.push_back({"button " + menu.buttons()[i].caption,
                               [i](QtShop& shop, core::MenuWindow& m) { shop.click(*m.buttons()[i].button); }});
    if (part.keys)
        for (const core::ShortcutKey& k : core::ShortcutKeys()) {
            // The printer set-up is the desktop's own dialog, not a window.
            if (k.keyCode < ui::Key::F1 || k.keyCode > ui::Key::F9)
                continue;
            const int n = k.keyCode - ui::Key::F1;
            out.push_back({"F" + std::to_string(n + 1), [n](QtShop& shop, core::MenuWindow&) {
                               shop.key(Qt::Key_F1 + n);
                           }});
        }
    return out;
}

// The windows whose work ends the program when it is done.
const std::set<std::string> EndsTheProgram = {"FrmBackUp", "FrmBackUp2"};

class MenuSweep : public ::testing::TestWithParam<Part> {};

TEST_P(MenuSweep, EveryWindowOpensTakesKeysAndClosesOnTheDesktop)
{
    const Part& part = GetParam();
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    const testsupport::WriteRecorder recorder;
    Robot robot(shop);
    auto& app = ui::Application::instance();
    core::UserLevel = std::to_string(part.level);
    core::MenuWindow* menu = nullptr;
    // As after the login; again after a window that ends the program.
    auto start = [&] {
        if (app.ended()) {
            app.reset();
            app.setProgram("Dolvex", ui::Language::Portuguese);
        }
        // A restored backup is another file: it is opened as at the start.
        core::AppDatabase = core::OpenDatabaseFile(core::DatabaseDirectory);
        if (part.level == 1)
            menu = &shop.show<core::FrmMenu>();
        else
            menu = &shop.show<core::FrmMenu2>();
        robot.setBase(*menu);
        // The reduced menu previews the overdue notes as it opens.
        robot.begin("the menu's start", false);
        shop.waitUntil([&] { return robot.settled(); }, 200);
        return shop.waitUntil([&] { return robot.settled(); }, 30000);
    };
    ASSERT_TRUE(start());

    const std::vector<Opening> openings = OpeningsOf(*menu, part);
    ASSERT_FALSE(openings.empty());
    for (const Opening& o : openings) {
        robot.begin(o.name);
        o.open(shop, *menu);
        const bool settled = shop.waitUntil([&] { return robot.settled(); }, 30000);
        if (app.ended()) {
            // A backup and its restoring end the program once done.
            if (!EndsTheProgram.count(robot.lastFirstWindow()))
                robot.fault(robot.lastFirstWindow(), "the program ended");
            ASSERT_TRUE(start());
            continue;
        }
        ASSERT_TRUE(settled) << o.name << " left a window up";
        robot.clearBehind();
    }
    std::cout << part.name << ": " << robot.summary() << "\n  windows:";
    for (const std::string& w : robot.firstWindows())
        std::cout << " " << w;
    std::cout << "\n  and on the way:";
    for (const std::string& w : robot.allWindows())
        if (!robot.firstWindows().count(w))
            std::cout << " " << w;
    if (const auto silent = robot.silent(); !silent.empty()) {
        std::cout << "\n  openings that showed no window:";
        for (const std::string& o : silent)
            std::cout << " [" << o << "]";
    }
    if (!robot.leftLoaded().empty()) {
        std::cout << "\n  left loaded behind the menu:";
        for (const std::string& w : robot.leftLoaded())
            std::cout << " " << w;
    }
    std::cout << "\n  writing commands:";
    const char* const file = std::getenv("DOLVEX_SWEEP_WRITES");
    std::ofstream list;
    if (file)
        list.open(file, std::ios::app);
    std::string missing;
    for (const auto& [pair, tables] : recorder.writes()) {
        const std::string line =
            pair.first + " | " + pair.second + " | " + testsupport::WriteRecorder::Tables(tables);
        std::cout << "\n    " << line;
        if (list.is_open())
            list << part.name << " | " << line << "\n";
        if (!testsupport::FindRaceRow(pair.first, pair.second))
            missing += "\n  " + line;
    }
    std::cout << std::endl;
    for (const std::string& f : robot.faults())
        ADD_FAILURE() << f;
    EXPECT_TRUE(missing.empty()) << "commands that write and have no row in the race table:" << missing;
}

const std::vector<std::string> GoodsReports = {"MnuRelCP", "MnuRelEntrada", "MnuEstoque", "MnuRelMargem", "MnuRelTab"};
const std::vector<std::string> SalesReports = {"MnuRelVenda", "MnuRelCR"};

const Part Parts[] = {
    {"MainRegisters", 1, {"MnuCad"}, {}},
    {"MainGoods", 1, {"MnuMov"}, {}},
    {"MainFinance", 1, {"MnuMovFinan"}, {}},
    {"MainDocumentsAndListings", 1, {"MnuDoc", "MnuListagem"}, {}},
    {"MainReportsPayablesAndGoods", 1, GoodsReports, {}},
    {"MainReportsSalesAndReceivables", 1, SalesReports, {}},
    {"MainOtherReportsUtilitiesAndManagement", 1, {"Mnurel", "MnuUlt", "MnuGer"},
     [] {
         std::vector<std::string> v = GoodsReports;
         v.insert(v.end(), SalesReports.begin(), SalesReports.end());
         return v;
     }()},
    {"MainButtonsAndKeys", 1, {}, {}, true, true},
    {"ReducedMenu", 2, {"MnuCad", "MnuMov", "MnuMovFinan", "MnuDoc", "MnuListagem", "MnuRel", "MnuUlt"}, {}, true},
};

INSTANTIATE_TEST_SUITE_P(Desktop, MenuSweep, ::testing::ValuesIn(Parts),
                         [](const ::testing::TestParamInfo<Part>& info) { return info.param.name; });

}  // namespace
