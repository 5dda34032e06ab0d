#include "support/FailSweep.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/WriteFailure.h"
#include "platform/runtime/InstalledClock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"
#include "platform/ui/Input.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RunningCommand.h"
#include "support/DateTable.h"

// How an action is judged (FailSweep.h says what an action and a write
// step are): what runs from a modal window's own loop (the clerk's clicks
// and keys there, its timers) is an action of its own
// (ui::RunningCommand::ClerkWait), so a window's command stored whole is
// never counted as part of the command that opened the window; a test's
// stand-in for a window (core::WindowOverride) makes no write step. An
// action's write is what its own transactions stored, each from the moment
// it held the file's write lock to its COMMIT (and its statements outside
// one): rows another workstation wrote meanwhile are not the action's.

namespace testsupport {

namespace {

using Pair = WriteRecorder::Pair;

std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == FailSweepSeparator)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// One line per row, escaped so that a row is one line.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// The first column of every row `sql` gives on `handle`, read as text.
std::vector<std::string> column(sqlite3* handle, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        throw std::runtime_error(sqlite3_errmsg(handle) + std::string(" [") + sql + "]");
    }
    std::vector<std::string> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        out.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
    }
    sqlite3_finalize(st);
    return out;
}

// A station's passing selections (the cheques or payables it picked): no
// book of the shop's, each station's own, decided on again by the write
// that uses them and dropped by the next clearing; a clearing after a
// stored write that fails is no failure of that write.
constexpr const char* StationWorkTables = "('ChequeSelecionado', 'ContaSelecionada')";

// Every row of every table of the file, "table: 'a',1,NULL", sorted; read
// on the program's own connection, as the program would read it next.
std::multiset<std::string> rowsOf(const std::string& file)
{
    sqlite3* handle = db::Database::open(file).connection()->handle();
    std::multiset<std::string> rows;
    for (const std::string& table : column(handle, "SELECT name FROM main.sqlite_master WHERE type = 'table' AND "
                                                   "name NOT LIKE 'sqlite%' AND name NOT IN "
                                                       + std::string(StationWorkTables))) {
        std::string columns;
        for (const std::string& field : column(handle, "SELECT name FROM pragma_table_info('" + table + "')"))
            columns += (columns.empty() ? "" : " || ',' || ") + std::string("quote(\"") + field + "\")";
        for (const std::string& row : column(handle, "SELECT " + columns + " FROM main.\"" + table + "\""))
            rows.insert(table + ": " + escaped(row));
    }
    return rows;
}

std::string baseName(const std::string& file)
{
    return std::filesystem::path(file).filename().string();
}

class Sweep {
public:
    virtual ~Sweep()
    {
        db::injectWriteFailures({});
        db::injectReadFailures({});
        ui::RunningCommand::watch({});
        ui::Application::afterEachInput({});
    }

    void start()
    {
        db::injectWriteFailures([this](const std::string& file, db::WriteStep step, bool inTransaction) {
            return writeStep(file, step, inTransaction);
        });
        db::injectReadFailures([this](const std::string& file, const char* sql) { return readStep(file, sql); });
        ui::RunningCommand::watch([this](bool begins, std::size_t depth) {
            if (depth != 1)
                return;
            if (begins) {
                actionBegins();
                const auto running = ui::RunningCommand::current();
                // The test's own look at a window is no action of the
                // clerk's and takes no number: the clerk's actions are
                // numbered alike whether the test looks or kept what an
                // earlier test of the program found.
                const bool own = FailSweepFixtureWrites > 0;
                actions_.push_back({0, own ? 0 : ++begun_, {}, {}, running ? running->window : "",
                                    running ? running->command : ""});
                if (!own)
                    actionBegan(actions_.back());
            } else if (!actions_.empty()) {
                const Action action = std::move(actions_.back());
                actions_.pop_back();
                if (action.numbered > 0)
                    actionWithStepsEnded(action.numbered);
                if (action.begun > 0)
                    actionEnded(action.begun);
            }
        });
    }

    virtual void heard(const std::string&) {}
    virtual void ended(const std::string&, long long, const WriteRecorder::Writes&) {}

protected:
    // A clerk's action running: its number among the actions with a write
    // step (0 before its first), its number among all the test's actions,
    // the read statements it has run (a statement counts once, by its
    // text, however many rows it stepped through), those of them run inside
    // a write transaction, and the command that began it (the window and
    // the button, key or click the clerk would press again).
    struct Action {
        int numbered = 0;
        int begun = 0;
        std::set<std::string> reads;
        std::set<std::string> transactionReads;
        std::string window;
        std::string command;
    };

    // A write step of the innermost command, made in `action`; the code it
    // is to fail with.
    virtual int pairStep(const Pair&, const Action&, const std::string&, db::WriteStep, bool) { return SQLITE_OK; }
    // A step of a read statement run in `action`, `first` the first time
    // the action runs that statement, `firstInTransaction` the first time
    // it runs it inside a write transaction; the code it is to fail with.
    virtual int readStepIn(const Action&, const std::string&, bool, bool) { return SQLITE_OK; }
    virtual void actionBegins() {}
    virtual void actionBegan(const Action&) {}
    virtual void actionWithStepsEnded(int) {}
    virtual void actionEnded(int) {}

    // Whether an action of that number is running, innermost or not.
    bool isRunning(int action) const
    {
        return std::any_of(actions_.begin(), actions_.end(), [action](const Action& a) { return a.numbered == action; });
    }
    bool isRunningBegun(int begun) const
    {
        return std::any_of(actions_.begin(), actions_.end(), [begun](const Action& a) { return a.begun == begun; });
    }

private:
    static bool testsOwn() { return FailSweepFixtureWrites > 0 || ui::RunningCommand::inStandIn(); }

    int writeStep(const std::string& file, db::WriteStep step, bool inTransaction)
    {
        const auto running = ui::RunningCommand::current();
        if (!running || actions_.empty() || testsOwn())
            return SQLITE_OK;   // the test's own fixture, or a window the test stands in for
        // Numbered in the order actions make their first write step; a
        // window's own action (the clerk's click in a modal window) has
        // its own number, apart from the command that opened the window.
        if (actions_.back().numbered == 0)
            actions_.back().numbered = ++numbered_;
        return pairStep({running->window, running->command}, actions_.back(), file, step, inTransaction);
    }

    // A pragma that sets (the cache's size put back) reads nothing of the
    // shop's: the program drops its failure by design.
    static bool setsPragma(std::string_view sql)
    {
        return sql.starts_with("PRAGMA ") && sql.find('=') != std::string_view::npos;
    }

    int readStep(const std::string& file, const char* sql)
    {
        if (actions_.empty() || testsOwn() || !ui::RunningCommand::current() || setsPragma(sql))
            return SQLITE_OK;
        Action& action = actions_.back();
        const bool first = action.reads.insert(sql).second;
        const bool firstInTransaction = writing(file) && action.transactionReads.insert(sql).second;
        return readStepIn(action, sql, first, firstInTransaction);
    }

    // Whether the program holds a write transaction open on `file` now.
    bool writing(const std::string& file)
    {
        auto it = handles_.find(file);
        if (it == handles_.end())
            it = handles_.emplace(file, db::Database::open(file).connection()->handle()).first;
        return sqlite3_get_autocommit(it->second) == 0;
    }

    // The clerk's actions running, innermost last.
    std::vector<Action> actions_;
    int numbered_ = 0;
    int begun_ = 0;
    std::map<std::string, sqlite3*> handles_;
};

class Survey : public Sweep {
public:
    explicit Survey(std::string file) : file_(std::move(file)) {}

    void ended(const std::string& test, long long ms, const WriteRecorder::Writes& writes) override
    {
        std::FILE* f = std::fopen(file_.c_str(), "a");
        if (!f)
            return;
        for (const auto& [pair, tables] : writes) {
            // A pair whose rows the test put in itself (standing in for a
            // window) made no write of the program's here.
            const auto it = first_.find(pair);
            if (it == first_.end())
                continue;
            const First& first = it->second;
            const char s = FailSweepSeparator;
            std::fprintf(f, "%s%c%lld%c%s%c%s%c%d%c%d%c%d%c%d%c%d%c%d%c%d\n", test.c_str(), s, ms, s,
                         pair.first.c_str(), s, pair.second.c_str(), s, first.action, s, first.steps, s, first.begun, s,
                         first.readsBefore, s, first.readAfter ? 1 : 0, s, first.transactionReads, s, first.changes);
        }
        std::fclose(f);
    }

protected:
    int pairStep(const Pair& pair, const Action& action, const std::string&, db::WriteStep step, bool) override
    {
        auto [it, fresh] = first_.try_emplace(pair);
        First& first = it->second;
        if (fresh) {
            first.action = action.numbered;
            first.begun = action.begun;
            first.transactionReads = static_cast<int>(action.transactionReads.size());
        }
        if (first.action == action.numbered) {
            ++first.steps;
            if (step == db::WriteStep::Change && !first.committed)
                ++first.changes;
            // The reads the write decides on, its own transaction's
            // included, come before its first row change.
            if (!first.changed) {
                first.readsBefore = static_cast<int>(action.reads.size());
                first.changed = step == db::WriteStep::Change;
            }
            if (step == db::WriteStep::Commit && !first.committed)
                first.committed = true;
        }
        return SQLITE_OK;
    }

    int readStepIn(const Action& action, const std::string&, bool, bool) override
    {
        for (auto& [pair, first] : first_) {
            if (first.begun != action.begun)
                continue;
            if (!first.committed)
                first.transactionReads = static_cast<int>(action.transactionReads.size());
            if (first.committed)
                first.readAfter = true;
            // A write refused inside its own transaction changes no row:
            // every read its action makes until a row changes is one the
            // refusal may be decided on.
            else if (!first.changed)
                first.readsBefore = static_cast<int>(action.reads.size());
        }
        return SQLITE_OK;
    }

private:
    // A pair's first action: its number among the actions with a write
    // step and among all, the pair's write steps there, the read
    // statements the action ran before the pair's first row change, and
    // whether it read after the pair's first COMMIT.
    // The read statements its action ran inside a write transaction before
    // the pair's first COMMIT, and the pair's row changes there.
    struct First {
        int action = 0;
        int begun = 0;
        int steps = 0;
        int readsBefore = 0;
        int transactionReads = 0;
        int changes = 0;
        bool changed = false;
        bool committed = false;
        bool readAfter = false;
    };
    std::string file_;
    std::map<Pair, First> first_;
};

// What the action being judged stored itself: each of its write
// transactions from the moment it holds the file's write lock to its
// COMMIT, and each statement it ran outside one. Rows another connection
// (another workstation) wrote meanwhile, and what the actions of the
// windows it opened stored as the clerk's own commands, are not its write.
class Injection : public Sweep {
public:
    // `mode`: "write" fails the k-th write step of the pair in the action
    // numbered `action` among those with a write step; "before" fails the
    // k-th read statement of the action begun `begun`-th, before the pair's
    // first row change; "after" fails the first read of that action after
    // the pair's first COMMIT. "ioread" fails the k-th read statement that
    // action runs inside a write transaction before the pair's first
    // COMMIT, and "iowrite" the pair's k-th row change there, each with a
    // disk's I/O error met by the engine (which rolls the transaction back);
    // when the action has ended the clerk presses its command again
    // (IoPressAgain).
    Injection(Pair target, int action, int k, std::string mode, int begun, std::string verdict)
        : target_(std::move(target)), wanted_(action), k_(k), mode_(std::move(mode)), begun_(begun),
          verdict_(std::move(verdict))
    {
    }
    Injection(Pair target, int action, int k, std::string verdict)
        : Injection(std::move(target), action, k, "write", 0, std::move(verdict))
    {
    }

    void heard(const std::string& what) override
    {
        const bool box = what.starts_with("the message box") || what.starts_with("the input box");
        const bool running = mode_ == "write" ? isRunning(wanted_) : isRunningBegun(begun_);
        // Once the clerk turned down the retry, a plain box that does not
        // name the disk's failure says what his No left undone (a closing
        // that lets him out), not the failure again.
        const bool leftUndone = declined_ && what.find('?') == std::string::npos &&
                                what.find("Erro de leitura ou gravação") == std::string::npos;
        if (listening() && running && box && heardCounts(what) && !leftUndone) {
            said_ = true;
            heard_.push_back(what);
            // The clerk turns down a retry offered inside the failed
            // press: he presses the command again himself.
            if (io() && what.starts_with("the message box") && what.find('?') != std::string::npos)
                if (ui::Driver* driver = theDriver(); driver && driver->pendingAnswers() == 0) {
                    driver->answer(ui::mb::No);
                    declined_ = true;
                }
        }
        if (pressing_ && isRunningBegun(secondBegun_) && box)
            heardAgain_.push_back(what);
    }

    void ended(const std::string&, long long, const WriteRecorder::Writes&) override
    {
        // The failed press ended the test before a second could be made.
        if (io() && failed_) {
            if (pressAgainMissed_.empty() && secondBegun_ == 0)
                pressAgainMissed_ = "the test ended before the command could be pressed again";
            judge(0);
        }
        // The test ended without reaching the write step.
        if (std::FILE* f = std::fopen(verdict_.c_str(), "w")) {
            std::fprintf(f, "reached 0\n");
            std::fclose(f);
        }
    }

protected:
    // Whether a box shown now tells of the failure: once it was made.
    virtual bool listening() const { return failed_; }
    // Whether the box shown (its description) tells of it.
    virtual bool heardCounts(const std::string&) const { return true; }
    // Called before the first write step of the action judged runs.
    virtual void wantedActionBegins(const std::string&) {}
    // Whether the run reached what it was to judge.
    virtual bool reachedNow() const { return k_ == 0 ? steps_ > 0 : failed_; }

    int pairStep(const Pair& pair, const Action& running, const std::string& file, db::WriteStep step,
                 bool inTransaction) override
    {
        settleStatement();
        const bool again = pressing_ && running.begun == secondBegun_;
        if (!again && (mode_ == "write" ? running.numbered != wanted_ : running.begun != begun_))
            return SQLITE_OK;
        if (!started_) {
            started_ = true;
            wantedActionBegins(file);
        }
        if (step == db::WriteStep::Begin)
            lockHeld_.erase(file);   // a transaction left by a rollback stored nothing
        if (pair == target_) {
            ++steps_;
            if (step == db::WriteStep::Change)
                changed_ = true;
            if (mode_ == "write" && !failed_ && steps_ == k_) {
                failed_ = true;
                return step == db::WriteStep::Change && inTransaction ? SQLITE_FULL : SQLITE_BUSY;
            }
            if (mode_ == "iowrite" && !failed_ && !committed_ && step == db::WriteStep::Change && ++changes_ == k_) {
                failed_ = true;
                noteFailureShown();
                return SQLITE_IOERR_WRITE | db::EngineFailure;
            }
            if (step == db::WriteStep::Commit)
                committed_ = true;
        }
        if (inTransaction) {
            if (!lockHeld_.contains(file))
                lockHeld_.emplace(file, read(file));
            if (step == db::WriteStep::Commit) {
                add(file, lockHeld_[file], read(file));
                lockHeld_.erase(file);
                // The pair's own write as it committed, apart from what the
                // action goes on to write after it.
                if (pair == target_ && !atCommit_)
                    atCommit_ = stored_;
            }
        } else if (step == db::WriteStep::Change) {
            statement_.emplace(file, read(file));
        }
        return SQLITE_OK;
    }

    int readStepIn(const Action& running, const std::string& sql, bool first, bool firstInTransaction) override
    {
        if (mode_ == "write" || mode_ == "iowrite" || running.begun != begun_ || failed_)
            return SQLITE_OK;
        if (mode_ == "ioread") {
            // Counted as the survey counts them: each text once, inside a
            // write transaction, before the pair's first COMMIT.
            if (committed_ || !firstInTransaction || ++reads_ != k_)
                return SQLITE_OK;
            failed_ = true;
            noteFailureShown();
            failedRead_ = sql;
            return SQLITE_IOERR_READ | db::EngineFailure;
        }
        if (mode_ == "before") {
            // Only before the pair's first row change (its own transaction's
            // reads included): those the write decides on.
            if (changed_ || !first || ++reads_ != k_)
                return SQLITE_OK;
        } else if (!committed_) {
            return SQLITE_OK;
        }
        failed_ = true;
        failedRead_ = sql;
        return SQLITE_BUSY;
    }

    void actionBegins() override { settleStatement(); }

    void actionBegan(const Action& action) override
    {
        if (action.begun == begun_) {
            command_ = {action.window, action.command};
            if (const ui::Driver* driver = theDriver())
                messagesBefore_ = driver->messages().size();
        }
        // The press given again is the same command's: a click that comes
        // before it (the list's own click of a double click, a box left on
        // the way) is an action of its own, not the one judged.
        if (pressing_ && secondBegun_ == 0 && action.window == command_.first
            && sameCommand(action.command, command_.second))
            secondBegun_ = action.begun;
    }

    // An access key is one command from whichever box the focus is in when
    // it is given ("TxtLimiteT Alt+A" again from the button it moved to).
    static bool sameCommand(const std::string& a, const std::string& b)
    {
        if (a == b)
            return true;
        const auto key = [](const std::string& command) {
            const std::size_t space = command.rfind(' ');
            const std::string last = space == std::string::npos ? command : command.substr(space + 1);
            return last.size() == 5 && last.starts_with("Alt+") && last[4] >= 'A' && last[4] <= 'Z' ? last
                                                                                                    : std::string();
        };
        return !key(a).empty() && key(a) == key(b);
    }

    void actionWithStepsEnded(int action) override
    {
        if (mode_ == "write")
            judge(action);
    }

    void actionEnded(int begun) override
    {
        if (pressing_ && begun == secondBegun_)
            judge(0);
        else if (mode_ != "write" && begun == begun_) {
            if (io() && failed_)
                firstPressEnded();
            else
                judge(0);
        }
    }

protected:
    static ui::Driver* theDriver()
    {
        return dynamic_cast<ui::Driver*>(ui::Application::instance().frontEnd());
    }

private:
    bool io() const { return mode_ == "ioread" || mode_ == "iowrite"; }

    void noteFailureShown()
    {
        if (const ui::Driver* driver = theDriver())
            messagesAtFailure_ = driver->messages().size();
    }

    // The failed press is over: what it stored is kept apart, and the
    // clerk presses the same command again once the input that ran it has
    // returned (a transaction left open ends the run here).
    void firstPressEnded()
    {
        settleStatement();
        firstPress_ = stored_;
        stored_.clear();
        openAfterFirst_ = !db::filesBeingWritten().empty() || !db::filesWithTransactionScope().empty();
        // A press that stored (a retry it offered taken with an answer the
        // test had queued) is judged on what it stored: no second press.
        if (openAfterFirst_ || storedAnything(*firstPress_))
            judge(0);
        ui::Application::afterEachInput([this] { pressAgain(); });
    }

    // The second press: the window's command as the clerk gave it, with the
    // answers he gave the questions the first press asked before it
    // failed. Judged when its action ends (judge ends the program).
    void pressAgain()
    {
        if (isRunningBegun(begun_))
            return;
        ui::Application::afterEachInput({});
        pressing_ = true;
        ui::Form* form = ui::Application::instance().activeForm();
        if (form == nullptr || form->name() != command_.first) {
            pressAgainMissed_ = "the window " + command_.first + " is not in front";
            judge(0);
            return;
        }
        if (ui::Driver* driver = theDriver()) {
            // The answers go ahead of those the test queued for the
            // questions the failed press never reached, as the clerk meets
            // the same questions first.
            const auto& shown = driver->messages();
            std::vector<int> again;
            for (std::size_t i = messagesBefore_; i < messagesAtFailure_ && i < shown.size(); ++i)
                if ((shown[i].style & 7) != ui::mb::OkOnly)
                    again.push_back(shown[i].answer);
            for (auto a = again.rbegin(); a != again.rend(); ++a)
                driver->answerFirst(*a);
        }
        if (press(*form, command_.second))
            pressAgainMissed_ = "pressed again, " + command_.second + " ran no command";
        judge(0);
    }

    // The control of `form` shown as `name`.
    static ui::Control* control(ui::Form& form, const std::string& name)
    {
        for (ui::Component* c : form.components())
            if (c->displayName() == name)
                return dynamic_cast<ui::Control*>(c);
        return nullptr;
    }

    // Gives `command` again as the clerk gave it: a button or a click on a
    // control, a double click, a box entered, a key in the box that holds
    // the focus. False, with the reason kept, when it cannot be given so (a
    // window's own event: its opening, a timer; the runner's table says
    // what gives those again).
    bool press(ui::Form& form, const std::string& command)
    {
        if (ui::Control* button = control(form, command))
            return ui::Input::click(*button), true;
        for (ui::Component* c : form.components())
            if (auto* entry = dynamic_cast<ui::Menu*>(c); entry && c->displayName() == command)
                return ui::Input::chooseMenu(*entry), true;
        // The clerk closes the window again.
        if (command == "Unload")
            return ui::Input::closeBox(form), true;
        const std::size_t space = command.rfind(' ');
        const std::string target = space == std::string::npos ? std::string() : command.substr(0, space);
        const std::string last = space == std::string::npos ? command : command.substr(space + 1);
        // A box's entry given again: the clerk leaves the box and comes
        // back into it.
        if (last == "entry") {
            ui::Control* c = control(form, target);
            if (c == nullptr || !c->usable()) {
                pressAgainMissed_ = "no box " + target + " to enter again";
                return false;
            }
            if (form.activeControl() == c) {
                ui::Control* other = form.nextInTabOrder(c);
                if (other == nullptr || other == c) {
                    pressAgainMissed_ = "nowhere to leave " + target + " for";
                    return false;
                }
                ui::Input::focus(*other);
            }
            return ui::Input::focus(*c), true;
        }
        if (last == "click" || last == "double-click") {
            ui::Control* c = control(form, target);
            if (c == nullptr) {
                pressAgainMissed_ = "no control " + target + " to press again";
                return false;
            }
            return last == "click" ? ui::Input::click(*c) : ui::Input::doubleClick(*c), true;
        }
        for (const int shift : {ui::Mod::None, ui::Mod::Shift, ui::Mod::Ctrl, ui::Mod::Alt, ui::Mod::Ctrl | ui::Mod::Shift})
            for (int key = 1; key < 256; ++key) {
                if (ui::KeyName(key, shift) != last)
                    continue;
                // An access key works its button wherever the focus is, and
                // moves the focus there as its click does: given again from
                // the button it names the same command.
                const bool accessKey = shift == ui::Mod::Alt && key >= 'A' && key <= 'Z';
                const ui::Control* focused = form.activeControl();
                if (!accessKey && (focused ? focused->displayName() : std::string()) != target) {
                    pressAgainMissed_ = "the focus is no longer in " + target;
                    return false;
                }
                const bool typed = key == ui::Key::Back || key == ui::Key::Tab || key == ui::Key::Enter
                                   || key == ui::Key::Escape;
                ui::Input::keyDown(key, shift, typed ? static_cast<char32_t>(key) : 0);
                ui::Input::keyUp(key, shift);
                return true;
            }
        pressAgainMissed_ = command + " is a window's own event, no command the clerk presses";
        return false;
    }

    // Writes the verdict of the action that has just ended and ends the
    // program, when it is the wanted one.
    void judge(int action)
    {
        settleStatement();
        if (mode_ == "write" && action != wanted_)
            return;
        std::ostringstream out;
        out << "reached " << reachedNow() << "\n";
        out << "said " << said_ << "\n";
        for (const std::string& what : heard_)
            out << "heard " << escaped(what) << "\n";
        if (!failedRead_.empty())
            out << "failed " << escaped(failedRead_) << "\n";
        out << "open " << (openAfterFirst_ || !db::filesBeingWritten().empty() || !db::filesWithTransactionScope().empty())
            << "\n";
        const auto list = [&out](const char* title, const Stored& stored) {
            for (const auto& [file, rows] : stored) {
                for (const auto& [row, count] : rows)
                    for (int i = count; i < 0; ++i)
                        out << title << " " << baseName(file) << " - " << row << "\n";
                for (const auto& [row, count] : rows)
                    for (int i = 0; i < count; ++i)
                        out << title << " " << baseName(file) << " + " << row << "\n";
            }
        };
        if (io() && failed_) {
            list("row", firstPress_ ? *firstPress_ : stored_);
            out << "pressed " << (firstPress_ && secondBegun_ != 0) << "\n";
            out << "retried " << (firstPress_ && storedAnything(*firstPress_)) << "\n";
            if (firstPress_)
                list("again", stored_);
            for (const std::string& what : heardAgain_)
                out << "heardagain " << escaped(what) << "\n";
            if (!pressAgainMissed_.empty())
                out << "missed " << escaped(pressAgainMissed_) << "\n";
        } else {
            list("row", stored_);
        }
        if (atCommit_)
            list("committed", *atCommit_);
        if (!unread_.empty())
            out << "unread " << unread_ << "\n";
        if (std::FILE* f = std::fopen(verdict_.c_str(), "w")) {
            std::fputs(out.str().c_str(), f);
            std::fclose(f);
        }
        // Nothing after the action is judged: end here, without the
        // test's own checks of a run it never meant.
        std::fflush(nullptr);
        std::_Exit(0);
    }

    using Stored = std::map<std::string, std::map<std::string, int>>;
    // Whether any row was stored or removed (a file written and rolled
    // back keeps its entry, empty).
    static bool storedAnything(const Stored& stored)
    {
        return std::any_of(stored.begin(), stored.end(), [](const auto& file) { return !file.second.empty(); });
    }

    std::multiset<std::string> read(const std::string& file)
    {
        try {
            return rowsOf(file);
        } catch (const std::exception& e) {
            unread_ = e.what();
            return {};
        }
    }

    // Counts what went from `before` to `after` as the action's.
    void add(const std::string& file, const std::multiset<std::string>& before, const std::multiset<std::string>& after)
    {
        std::vector<std::string> gone, come;
        std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(come));
        auto& rows = stored_[file];
        for (const std::string& r : gone)
            --rows[r];
        for (const std::string& r : come)
            ++rows[r];
        std::erase_if(rows, [](const auto& row) { return row.second == 0; });
    }

    // A statement the action ran outside a transaction has run by the next
    // step or action.
    void settleStatement()
    {
        if (!statement_)
            return;
        const auto [file, before] = std::move(*statement_);
        statement_.reset();
        add(file, before, read(file));
    }

    Pair target_;
    int wanted_;
    int k_;
    std::string mode_;
    int begun_;
    std::string verdict_;
    int steps_ = 0;
    int reads_ = 0;
    int changes_ = 0;
    // The I/O columns' second press: the command the judged action began
    // with, what the first press stored, the boxes the driver had shown
    // when it began and when it failed, and the action the second press
    // began.
    std::pair<std::string, std::string> command_;
    std::size_t messagesBefore_ = 0;
    std::size_t messagesAtFailure_ = 0;
    bool openAfterFirst_ = false;
    bool pressing_ = false;
    int secondBegun_ = 0;
    std::vector<std::string> heardAgain_;
    std::string pressAgainMissed_;
    bool changed_ = false;
    bool committed_ = false;
    bool started_ = false;
    bool failed_ = false;
    bool said_ = false;
    bool declined_ = false;   // the clerk turned down the retry the failed press offered
    std::vector<std::string> heard_;
    std::string failedRead_;
    std::string unread_;
    // Per file, the rows as the action's open transaction found them once
    // it held the write lock.
    std::map<std::string, std::multiset<std::string>> lockHeld_;
    std::optional<std::pair<std::string, std::multiset<std::string>>> statement_;
    // Per file, each row the action stored (+n) or removed (-n).
    Stored stored_;
    std::optional<Stored> firstPress_;
    // stored_ as the pair's first COMMIT left it.
    std::optional<Stored> atCommit_;
};

// A clock `days` from the one it wraps: the station's date set wrong.
class ShiftedClock : public rt::Clock {
public:
    ShiftedClock(std::shared_ptr<rt::Clock> base, int days) : base_(std::move(base)), days_(days) {}
    rt::DateTime now() const override
    {
        const rt::DateTime real = base_->now();
        return rt::DateTime(real.date().addDays(days_), real.hour(), real.minute(), real.second());
    }
    std::int64_t ticksMs() const override { return base_->ticksMs(); }

private:
    std::shared_ptr<rt::Clock> base_;
    int days_;
};

// The shop-day sweep's run: the action judged runs at a station whose date
// is `days` off the shop's last known day, which is the real date (stored
// before the action's first write step, as the other workstations' upkeep
// of the day left it), and which nobody confirmed (asked for today's date,
// the clerk gives none). The action must store nothing and say the refusal.
class DateRun : public Injection {
public:
    DateRun(Pair target, int action, int days, std::string verdict)
        : Injection(std::move(target), action, 0, std::move(verdict)), days_(days)
    {
    }

protected:
    bool listening() const override { return shifted_; }
    bool heardCounts(const std::string& what) const override
    {
        return what.find(ShopDayRefusalWords) != std::string::npos;
    }
    bool reachedNow() const override { return shifted_; }

    void wantedActionBegins(const std::string& file) override
    {
        // Written on the program's own connection past its write steps:
        // the day is the shop's as the action finds it, not the action's.
        sqlite3* handle = db::Database::open(file).connection()->handle();
        const std::string day = "'" + rt::today().toIso() + "'";
        if (sqlite3_exec(handle, ("UPDATE Parametros SET DataAtualizacao = " + day).c_str(), nullptr, nullptr,
                         nullptr) == SQLITE_OK
            && sqlite3_changes(handle) == 0)
            sqlite3_exec(handle, ("INSERT INTO Parametros (DataAtualizacao) VALUES (" + day + ")").c_str(), nullptr,
                         nullptr, nullptr);
        rt::setClock(std::make_shared<ShiftedClock>(rt::installedClock(), days_));
        shifted_ = true;
        // Asked for today's date before the write, the clerk gives none.
        if (ui::Driver* driver = theDriver())
            driver->cancelInput();
    }

private:
    int days_;
    bool shifted_ = false;
};

std::unique_ptr<Sweep>& current()
{
    static std::unique_ptr<Sweep> sweep;
    return sweep;
}

std::string environment(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

void FailSweepTestStarted()
{
    current().reset();
    if (const std::string survey = environment("DOLVEX_FAIL_SURVEY"); !survey.empty()) {
        current() = std::make_unique<Survey>(survey);
    } else if (const std::string date = environment("DOLVEX_DATE_AT"); !date.empty()) {
        const std::vector<std::string> f = split(date);
        if (f.size() != 4)
            return;
        current() = std::make_unique<DateRun>(Pair{f[0], f[1]}, std::atoi(f[2].c_str()), std::atoi(f[3].c_str()),
                                              environment("DOLVEX_FAIL_VERDICT"));
    } else if (const std::string at = environment("DOLVEX_FAIL_AT"); !at.empty()) {
        const std::vector<std::string> f = split(at);
        if (f.size() != 4 && f.size() != 6)
            return;
        current() = std::make_unique<Injection>(Pair{f[0], f[1]}, std::atoi(f[2].c_str()), std::atoi(f[3].c_str()),
                                                f.size() == 6 ? f[4] : "write",
                                                f.size() == 6 ? std::atoi(f[5].c_str()) : 0,
                                                environment("DOLVEX_FAIL_VERDICT"));
    } else {
        return;
    }
    current()->start();
}

void FailSweepTestEnded(const std::string& test, long long milliseconds, const WriteRecorder::Writes& writes)
{
    if (!current())
        return;
    current()->ended(test, milliseconds, writes);
    current().reset();
}

void FailSweepHeard(const std::string& what)
{
    if (current())
        current()->heard(what);
}

}  // namespace testsupport
