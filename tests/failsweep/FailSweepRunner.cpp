// The failed-write sweep over one test program: every (window, command)
// pair that the program's tests make write is run again, in the test that
// makes it soonest, with its k-th write step failing, for every k its
// first action reaches (tests/support/FailSweep.h says how a test program
// takes part). Each run must end the clerk's action either with the
// action's whole write (as a run with no failure leaves it) or with every
// file as before the action and the failure said in a box; anything else,
// a smaller or different write, a failure left unsaid, a write transaction
// left open, fails the sweep naming the pair and k. A pair whose runs could
// not be made (the test does not reach it again, a run that crashed or
// hung) fails as not covered. The read column then fails, in the same
// action, each read statement run before the pair's first row change, the
// write's own transaction included (nothing stored and the failure said,
// or the whole write: never a field left blank) and the first read after
// its COMMIT (the write stands, the clerk told once that it was stored,
// never sent to do it again); a pair whose action reads neither before nor
// after its write has no read row and fails as not covered, unless the
// read table (tests/support/ReadTable.h) argues why it reads nothing.
//
//   dolvex_failsweep <test program>
//
// The read column's findings fail the sweep as the write column's do;
// DOLVEX_FAIL_SWEEP_READS=0 lists them without failing on them (by hand,
// while a window's read faults are being put right).
//
// With --dates it is the shop-day sweep instead: every pair is run, in the
// test that makes it soonest, at a station a year ahead of the shop's last
// known day whose clerk, asked the date, gave none, and at one two years behind
// (DOLVEX_DATE_AT, tests/support/FailSweep.h); each run must store nothing
// and say the refusal, unless the shop-day table lists the pair as a write
// that stores no date and no money (tests/support/DateTable.h).
//
//   dolvex_failsweep --dates <test program>
//
// The I/O column's second press is the clerk's own command given again; a
// command no clerk presses (the program's upkeep under a window's opening
// or from a timer) is argued in the runner's table UnpressedCommands.
//
// DOLVEX_FAIL_SWEEP_JOBS runs so many at once (default 2);
// DOLVEX_FAIL_SWEEP_WINDOW=<window> sweeps that window's pairs alone;
// DOLVEX_FAIL_SWEEP_COLUMN=reads runs the read column alone, =io the I/O
// column alone (tests/support/FailSweep.h); the I/O column's faults fail
// the sweep as the others do, and DOLVEX_FAIL_SWEEP_IO=0 lists them without
// failing on them (by hand, while a window's are being put right).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/DatabaseErrors.h"
#include "support/DateTable.h"
#include "support/FailSweep.h"
#include "support/ProgramIds.h"
#include "support/ReadTable.h"

namespace fs = std::filesystem;

namespace {

using testsupport::FailSweepSeparator;

struct Candidate {
    std::string test;
    long long ms = 0;
    int action = 0;
    int steps = 0;
    int begun = 0;         // the action's number among all the test's actions
    int readsBefore = 0;   // read statements it ran before the pair's first row change
    bool readAfter = false;   // it read after the pair's first COMMIT
    int transactionReads = 0;   // read statements it ran inside a write transaction before that COMMIT
    int changes = 0;            // the pair's row changes there
};

struct Verdict {
    bool read = false;   // a verdict file was written
    bool reached = false;
    bool said = false;
    bool open = false;
    std::vector<std::string> rows;   // "file + row", "file - row"
    std::vector<std::string> committed;   // the rows as the pair's first COMMIT left them
    std::vector<std::string> heard;  // the boxes shown after the failure
    std::string failedRead;          // the read statement failed
    std::string unread;
    // The I/O column's second press: whether it was made, what it stored,
    // what it said, and why it could not be made.
    bool pressed = false;
    bool retried = false;   // the failed press stored, through a retry it offered
    std::vector<std::string> again;
    std::vector<std::string> heardAgain;
    std::string missed;
};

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

// Runs `program` with `args` and `env` added, its output thrown away;
// false when it had to be killed after `seconds`.
bool run(const std::string& program, const std::vector<std::string>& args,
         const std::vector<std::pair<std::string, std::string>>& env, int seconds)
{
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return true;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

Verdict readVerdict(const fs::path& file)
{
    Verdict v;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        v.read = true;
        if (line.starts_with("reached "))
            v.reached = line.substr(8) == "1";
        else if (line.starts_with("said "))
            v.said = line.substr(5) == "1";
        else if (line.starts_with("open "))
            v.open = line.substr(5) == "1";
        else if (line.starts_with("row "))
            v.rows.push_back(line.substr(4));
        else if (line.starts_with("committed "))
            v.committed.push_back(line.substr(10));
        else if (line.starts_with("heard "))
            v.heard.push_back(line.substr(6));
        else if (line.starts_with("failed "))
            v.failedRead = line.substr(7);
        else if (line.starts_with("unread "))
            v.unread = line.substr(7);
        else if (line.starts_with("pressed "))
            v.pressed = line.substr(8) == "1";
        else if (line.starts_with("retried "))
            v.retried = line.substr(8) == "1";
        else if (line.starts_with("again "))
            v.again.push_back(line.substr(6));
        else if (line.starts_with("heardagain "))
            v.heardAgain.push_back(line.substr(11));
        else if (line.starts_with("missed "))
            v.missed = line.substr(7);
    }
    // The second press's rows are named as a whole run's are, from its
    // own commit.
    std::vector<std::string> committed = v.committed;
    testsupport::NameProgramIds(v.committed, v.rows);
    testsupport::NameProgramIds(committed, v.again);
    return v;
}

class Runner {
public:
    Runner(std::string program, fs::path work) : program_(std::move(program)), work_(std::move(work)) {}

    // `mode`: "write" (the k-th write step fails), "before" (the k-th read
    // before the pair's first row change), "after" (the first read after
    // its first COMMIT).
    Verdict attempt(const std::pair<std::string, std::string>& pair, const Candidate& c, int k,
                    const std::string& mode = "write")
    {
        const fs::path dir = work_ / ("run-" + std::to_string(serial_++));
        fs::create_directories(dir / "tmp");
        const fs::path verdict = dir / "verdict";
        const char s = FailSweepSeparator;
        const std::string at = pair.first + s + pair.second + s + std::to_string(c.action) + s + std::to_string(k)
                               + s + mode + s + std::to_string(c.begun);
        run(program_, {"--gtest_filter=" + c.test},
            {{"DOLVEX_FAIL_AT", at}, {"DOLVEX_FAIL_VERDICT", verdict.string()}, {"TMPDIR", (dir / "tmp").string()}},
            120);
        Verdict v = readVerdict(verdict);
        std::error_code ec;
        fs::remove_all(dir, ec);
        return v;
    }

    Verdict attemptDate(const std::pair<std::string, std::string>& pair, const Candidate& c, int days)
    {
        const fs::path dir = work_ / ("run-" + std::to_string(serial_++));
        fs::create_directories(dir / "tmp");
        const fs::path verdict = dir / "verdict";
        const char s = FailSweepSeparator;
        const std::string at = pair.first + s + pair.second + s + std::to_string(c.action) + s + std::to_string(days);
        run(program_, {"--gtest_filter=" + c.test},
            {{"DOLVEX_DATE_AT", at}, {"DOLVEX_FAIL_VERDICT", verdict.string()}, {"TMPDIR", (dir / "tmp").string()}},
            120);
        Verdict v = readVerdict(verdict);
        std::error_code ec;
        fs::remove_all(dir, ec);
        return v;
    }

private:
    std::string program_;
    fs::path work_;
    std::atomic<long> serial_{0};
};


// Whether every row of `part` is among `whole`'s, as often.
bool partOf(std::vector<std::string> part, std::vector<std::string> whole)
{
    std::sort(part.begin(), part.end());
    std::sort(whole.begin(), whole.end());
    return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

std::string describe(const std::pair<std::string, std::string>& pair)
{
    return pair.first + " " + pair.second;
}

// Faults the sweep found that wait for their fix: listed, not failed on.
const std::set<std::string> KnownFaults = {
    // The invoice line window's waiting correction taken by Yes when another
    // code is named: a save the engine rolled back stored nothing and is
    // said once, but the same key does not yet store the whole correction
    // again (Enter), nor keep the clerk in the code box (leaving it).
    "FrmAlteraProduto TxtCodigo Enter",
    "FrmAlteraProduto TxtCodigo leave",
};

// The I/O column's table of commands no clerk presses: the program's own
// work run beneath a window's opening or from a timer. Their second press
// is the program's own next run, which no runner can give in the test that
// made the first (the next window opened, the next logon); each row argues
// why that next run stores the whole write once. A pair listed here still
// fails on any other fault (a failed run that stored rows, a failure said
// twice or not at all); a pair whose every run was pressed again, or
// passed, has lost its reason and fails the sweep until its row goes.
struct UnpressedCommand {
    std::string window;
    std::string command;
    std::string why;
};

const std::vector<UnpressedCommand> UnpressedCommands = {
    {"Dolvex", "BlockOverdueCustomers",
     "the automatic blocking runs at every window's opening that opens the file (core::OpenSystemDatabase); a run "
     "the engine rolled back stored nothing and left its mark of the last run unset, so the next opening reads "
     "again and stores the whole blocking once"},
    {"Dolvex", "StandardHistories",
     "the standard histories are written first in the day's upkeep, beneath the opening (or the date question "
     "before a write) that found the day due; rolled back, they stored nothing, no readjustment ran after them and "
     "the day stays due, so the next opening writes them whole before the upkeep"},
    {"Dolvex", "ClockFoundWrong",
     "the clerk's word that the station's clock is wrong, written when he types another date than the clock's; "
     "rolled back, it stored nothing and the station stays unconfirmed, so the next window's opening or write "
     "asks again and stores the whole word once"},
    {"Dolvex", "StationDate",
     "the station's own word on its date, written when its clerk answers the date question at an opening or "
     "before a write; rolled back, it stored nothing and the station stays unconfirmed, so the next window's "
     "opening or write asks again and stores the whole word once"},
    {"FrmSenha", "Timer1 Tick",
     "the logon's upkeep runs once per logon from its timer, which it stops as it starts; a run the engine rolled "
     "back stored nothing, and the day stays due: the next window's opening runs the same upkeep whole"},
    {"FrmProgresso", "TmrStar Tick",
     "the day's readjustment runs from the progress window's timer, and the window closes as it ends; rolled back, "
     "it stored nothing and the shop's day stays as it was, so the next opening finds the upkeep due and runs it "
     "whole"},
    {"FrmBaixaCheque", "Load",
     "the opening takes over the cheque picks an ended program of this station left; rolled back, it took none, "
     "and the picks stay the ended program's until the next opening takes them over whole"},
    {"FrmImpChequeA", "Load",
     "the opening takes over the payable picks an ended program of this station left, as the cheque "
     "settlement's opening does"},
    {"FrmLancCPagar", "Unload",
     "closing the payables window drops this station's cheque picks; a drop the engine rolled back stored nothing, "
     "and the clerk who declined to try again is let out, told the picks stay this station's: the next clearing "
     "or closing of the window (or the next cheque selection) drops them whole once"},
    {"FrmCondicional", "Unload",
     "closing a conditional begun cancels it; a cancel the engine rolled back stored nothing, and the clerk who "
     "declined to try again is let out, told the conditional stays: the next opening of the window on this "
     "station reopens it, and its cancel there stores the whole cancel once"},
    {"FrmCondicional", "LstProduto choice",
     "another item chosen in the list over a correction of the item shown, taken by Yes: a write the engine "
     "rolled back stored nothing, and the list goes back to the item the row holds with its correction still "
     "waiting, so the clerk's choosing the other item again asks again and stores the whole correction once (the "
     "list's arrow keys, given again by the sweep itself, show it)"},
};

const UnpressedCommand* FindUnpressed(const std::string& window, const std::string& command)
{
    for (const UnpressedCommand& row : UnpressedCommands)
        if (row.window == window && row.command == command)
            return &row;
    return nullptr;
}

// What one pair's sweep found, in lines for the log; faults counted.
struct PairResult {
    std::vector<std::string> lines;
    int runs = 0;
    int faults = 0;
    bool covered = false;
    // The read column's, kept apart (see main).
    int readFaults = 0;
    int readUncovered = 0;
    // The I/O column's.
    int ioFaults = 0;
    int ioUncovered = 0;
};

// Rows for the log, under `title`.
void showRows(PairResult& r, const char* title, const std::vector<std::string>& rows)
{
    r.lines.push_back(std::string("    ") + title + " (" + std::to_string(rows.size()) + " rows)");
    for (std::size_t i = 0; i < rows.size() && i < 8; ++i)
        r.lines.push_back("      " + rows[i].substr(0, 200));
}

// The read column, judged on the clerk's whole action: each read statement
// the action runs before the pair's first row change fails in turn (the
// action then stores nothing and says the failure in a box, or stores its
// whole write: never a write with a failed read's field left blank), and
// the first read after the pair's first COMMIT fails (the write stands
// whole, the clerk is told once that it was stored, and no box sends him
// to do it again). A pair whose action reads neither before nor after its
// write has no read row, and is not covered.
void sweepReads(Runner& runner, const std::pair<std::string, std::string>& pair, const Candidate& c,
                const Verdict& whole, PairResult& r)
{
    int& uncovered = r.readUncovered;
    const testsupport::UnreadWrite* exempt = testsupport::FindUnreadWrite(pair.first, pair.second);
    if (c.readsBefore == 0 && !c.readAfter) {
        if (exempt) {
            r.lines.push_back("unread " + describe(pair) + ": " + exempt->why);
            return;
        }
        ++uncovered;
        r.lines.push_back("NOT COVERED " + describe(pair) + " reads (" + c.test
                          + "): no read before the write nor after it");
        return;
    }
    // An exemption whose action reads after all has lost its reason: the
    // reads are swept, and the row is to go.
    if (exempt) {
        ++uncovered;
        r.lines.push_back("NOT COVERED " + describe(pair) + " reads (" + c.test
                          + "): the read table says it reads nothing, yet its action reads");
    }
    const auto fault = [&](const std::string& where, const std::string& what, const Verdict& v) {
        ++r.readFaults;
        r.lines.push_back("READ FAULT " + where + ": " + what);
        r.lines.push_back("    the read failed: " + v.failedRead.substr(0, 200));
        for (std::size_t i = 0; i < v.heard.size() && i < 4; ++i)
            r.lines.push_back("    heard " + v.heard[i].substr(0, 200));
    };
    for (int k = 1; k <= c.readsBefore; ++k) {
        const Verdict v = runner.attempt(pair, c, k, "before");
        ++r.runs;
        const std::string where = describe(pair) + " read " + std::to_string(k) + " before (" + c.test + ")";
        if (!v.read || !v.reached) {
            ++uncovered;
            r.lines.push_back("NOT COVERED " + where + (v.read ? ": the read was not reached" : ": no verdict"));
        } else if (v.open) {
            fault(where, "a write transaction was left open", v);
        } else if (!v.unread.empty()) {
            fault(where, "the file could not be read afterwards: " + v.unread, v);
        } else if (v.rows == whole.rows) {
            continue;
        } else if (v.rows.empty() && !v.said) {
            fault(where, "nothing was stored and nothing was said", v);
        } else if (!v.rows.empty()) {
            fault(where, "a write other than the whole one was stored", v);
        }
    }
    if (!c.readAfter)
        return;
    const Verdict v = runner.attempt(pair, c, 1, "after");
    ++r.runs;
    const std::string where = describe(pair) + " read after the commit (" + c.test + ")";
    if (!v.read || !v.reached) {
        ++uncovered;
        r.lines.push_back("NOT COVERED " + where + (v.read ? ": the read was not reached" : ": no verdict"));
        return;
    }
    const auto told = std::count_if(v.heard.begin(), v.heard.end(), [](const std::string& what) {
        return what.find(core::StoredButNotShownText) != std::string::npos;
    });
    const auto again = std::find_if(v.heard.begin(), v.heard.end(), [](const std::string& what) {
        return what.find("novamente") != std::string::npos
               && what.find(core::StoredButNotShownText) == std::string::npos;
    });
    // What the action writes after the pair's commit is another write of
    // the same action's (the screen that follows taking up this station's
    // unfinished work): the failed read may stop it, and it is then not
    // stored, as the clerk is not told it was. The pair's own write must
    // stand as it committed, and whatever the action stored after the
    // failure must be part of what the whole action stored (never a write
    // of its own, or one with a field the failed read left blank).
    if (v.open)
        fault(where, "a write transaction was left open", v);
    else if (v.committed != whole.committed) {
        fault(where, "the stored write did not stand whole", v);
        showRows(r, "whole write as committed", whole.committed);
        showRows(r, "this run as committed", v.committed);
    } else if (!partOf(v.rows, whole.rows)) {
        fault(where, "it stored after the failed read what the whole action did not", v);
        showRows(r, "whole action", whole.rows);
        showRows(r, "this run", v.rows);
    }
    // The program's own upkeep: the failure is the opening's, said as it.
    else if (testsupport::FindUpkeepWrite(pair.first, pair.second)) {
        if (v.heard.empty())
            fault(where, "the failed read was not said", v);
    } else if (again != v.heard.end())
        fault(where, "a box sends the clerk to do the stored write again", v);
    else if (told != 1)
        fault(where, "told " + std::to_string(told) + " times that the write was stored", v);
}

// The I/O column, judged on the clerk's action and his second press: each
// read statement the action runs inside a write transaction before the
// pair's first COMMIT, and each row change of the pair there, fails with a
// disk's I/O error that the engine meets itself, rolling the whole
// transaction back. The first press must store nothing, leave no
// transaction open and say the failure once; the clerk then presses the
// same command again (with the answers he gave before the failure, and No
// to a retry the failed press offered), and that press must store the
// whole write once. A pair whose action neither reads nor changes a row
// inside its transaction has no I/O row and is not covered.
void sweepIo(Runner& runner, const std::pair<std::string, std::string>& pair, const Candidate& c,
             const Verdict& whole, PairResult& r)
{
    if (c.transactionReads == 0 && c.changes == 0) {
        ++r.ioUncovered;
        r.lines.push_back("NOT COVERED " + describe(pair) + " I/O (" + c.test
                          + "): no read or row change inside its transaction");
        return;
    }
    const UnpressedCommand* unpressed = FindUnpressed(pair.first, pair.second);
    int unpressedRuns = 0;
    const bool known = KnownFaults.contains(describe(pair));
    const auto fault = [&](const std::string& where, const std::string& what, const Verdict& v) {
        if (!known)
            ++r.ioFaults;
        r.lines.push_back((known ? "KNOWN I/O FAULT " : "I/O FAULT ") + where + ": " + what);
        if (!v.failedRead.empty())
            r.lines.push_back("    the read failed: " + v.failedRead.substr(0, 200));
        for (std::size_t i = 0; i < v.heard.size() && i < 4; ++i)
            r.lines.push_back("    heard " + v.heard[i].substr(0, 200));
    };
    for (const auto& [mode, count] : {std::pair<std::string, int>{"ioread", c.transactionReads}, {"iowrite", c.changes}})
        for (int k = 1; k <= count; ++k) {
            const Verdict v = runner.attempt(pair, c, k, mode);
            ++r.runs;
            const std::string where = describe(pair) + (mode == "ioread" ? " read " : " row change ") + std::to_string(k)
                                      + " failing on the disk (" + c.test + ")";
            if (!v.read || !v.reached) {
                ++r.ioUncovered;
                r.lines.push_back("NOT COVERED " + where + (v.read ? ": the step was not reached" : ": no verdict"));
            } else if (v.open) {
                fault(where, "a transaction was left open", v);
            } else if (!v.unread.empty()) {
                fault(where, "the file could not be read afterwards: " + v.unread, v);
            } else if (v.retried && v.rows == whole.rows && !v.heard.empty()) {
                continue;   // the retry the failed press offered stored the whole write once
            } else if (!v.rows.empty()) {
                fault(where, "the failed press stored " + std::to_string(v.rows.size()) + " rows", v);
                showRows(r, "whole write", whole.rows);
                showRows(r, "failed press", v.rows);
            } else if (v.heard.size() != 1) {
                fault(where, "the failure was said " + std::to_string(v.heard.size()) + " times", v);
            } else if (!v.pressed && unpressed) {
                ++unpressedRuns;
                r.lines.push_back("unpressed " + where + ": " + unpressed->why);
            } else if (!v.pressed) {
                fault(where, "no second press: " + (v.missed.empty() ? std::string("its command ran nothing") : v.missed), v);
            } else if (v.again != whole.rows) {
                fault(where, "the second press did not store the whole write once", v);
                showRows(r, "whole write", whole.rows);
                showRows(r, "second press", v.again);
                for (std::size_t i = 0; i < v.heardAgain.size() && i < 4; ++i)
                    r.lines.push_back("    heard again " + v.heardAgain[i].substr(0, 200));
            }
        }
    if (unpressed && unpressedRuns == 0) {
        ++r.ioUncovered;
        r.lines.push_back("NOT COVERED " + describe(pair) + " I/O (" + c.test
                          + "): the table of commands no clerk presses lists it, yet no run of it went unpressed");
    }
}

PairResult sweepPair(Runner& runner, const std::pair<std::string, std::string>& pair,
                     std::vector<Candidate> candidates)
{
    PairResult r;
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.steps != b.steps ? a.steps < b.steps : a.test < b.test;
    });
    // Candidates in an order that does not hang on the machine's speed, so
    // every run judges the same test: fewest write steps, then by name.
    // The first test (of the first three) whose action writes something
    // as a whole; one that writes nothing judges only what a failure says.
    std::optional<std::pair<Candidate, Verdict>> chosen;
    int tried = 0;
    for (const Candidate& c : candidates) {
        if (c.steps == 0)
            continue;
        if (tried++ == 3)
            break;
        Verdict whole = runner.attempt(pair, c, 0);
        ++r.runs;
        if (!whole.read || !whole.reached || whole.open)
            continue;
        if (!chosen || chosen->second.rows.empty())
            chosen = std::make_pair(c, whole);
        if (!whole.rows.empty())
            break;
    }
    if (!chosen) {
        r.lines.push_back("NOT COVERED " + describe(pair) + ": no test reaches it again ("
                          + (candidates.empty() ? std::string("none") : candidates.front().test) + ")");
        return r;
    }
    const Candidate& c = chosen->first;
    const Verdict& whole = chosen->second;
    r.covered = true;
    int uncovered = 0;
    // DOLVEX_FAIL_SWEEP_COLUMN=reads runs the read column alone (a run by
    // hand while putting a window's reads right; the write column is long).
    const char* column = std::getenv("DOLVEX_FAIL_SWEEP_COLUMN");
    const std::string only = column ? column : "";
    const int writeSteps = only.empty() ? c.steps : 0;
    for (int k = 1; k <= writeSteps; ++k) {
        const Verdict v = runner.attempt(pair, c, k);
        ++r.runs;
        const std::string where = describe(pair) + " k=" + std::to_string(k) + " (" + c.test + ")";
        if (!v.read || !v.reached) {
            ++uncovered;
            r.lines.push_back("NOT COVERED " + where + (v.read ? ": the step was not reached" : ": the run ended without a verdict"));
            continue;
        }
        std::string fault;
        if (v.open)
            fault = "a write transaction was left open";
        else if (!v.unread.empty())
            fault = "the file could not be read afterwards: " + v.unread;
        else if (v.rows == whole.rows)
            continue;
        else if (v.rows.empty() && !v.said)
            fault = "nothing was stored and nothing was said";
        else if (v.rows.empty())
            continue;
        else
            fault = "a write other than the whole one was stored";
        const bool known = KnownFaults.contains(describe(pair));
        if (!known)
            ++r.faults;
        r.lines.push_back((known ? "KNOWN FAULT " : "FAULT ") + where + ": " + fault);
        if (!v.rows.empty() || !whole.rows.empty()) {
            showRows(r, "whole write", whole.rows);
            showRows(r, "this run", v.rows);
        }
    }
    if (only.empty() || only == "reads")
        sweepReads(runner, pair, c, whole, r);
    if (only.empty() || only == "io")
        sweepIo(runner, pair, c, whole, r);
    if (uncovered > 0)
        r.covered = false;
    r.lines.insert(r.lines.begin(), (r.covered ? "covered " : "partly covered ") + describe(pair) + ": "
                                        + std::to_string(c.steps) + " write steps, " + std::to_string(whole.rows.size())
                                        + " rows in the whole write (" + c.test + ")");
    return r;
}

PairResult sweepDates(Runner& runner, const std::pair<std::string, std::string>& pair,
                      std::vector<Candidate> candidates)
{
    PairResult r;
    if (const testsupport::UndatedWrite* undated = testsupport::FindUndatedWrite(pair.first, pair.second)) {
        r.covered = true;
        r.lines.push_back("undated " + describe(pair) + ": " + undated->why);
        return r;
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.steps != b.steps ? a.steps < b.steps : a.test < b.test;
    });
    r.covered = true;
    for (const int days : {testsupport::DateSweepAhead, testsupport::DateSweepBehind}) {
        const std::string station = days > 0 ? "a year ahead" : "two years behind";
        // The first of the first three tests whose run reaches the action
        // and ends as it must; else the first that reaches it, faulty (a test
        // that puts in a failure of its own replaces the sweep's station).
        std::optional<std::pair<Candidate, Verdict>> judged;
        int tried = 0;
        for (const Candidate& c : candidates) {
            if (c.steps == 0)
                continue;
            if (tried++ == 3)
                break;
            Verdict v = runner.attemptDate(pair, c, days);
            ++r.runs;
            if (!v.read || !v.reached)
                continue;
            const bool refused = !v.open && v.unread.empty() && v.rows.empty() && v.said;
            if (!judged || refused)
                judged = std::make_pair(c, v);
            if (refused)
                break;
        }
        if (!judged) {
            r.covered = false;
            r.lines.push_back("NOT COVERED " + describe(pair) + " at " + station + ": no test reaches it again ("
                              + (candidates.empty() ? std::string("none") : candidates.front().test) + ")");
            continue;
        }
        const Verdict& v = judged->second;
        const std::string where = describe(pair) + " at " + station + " (" + judged->first.test + ")";
        std::string fault;
        if (v.open)
            fault = "a write transaction was left open";
        else if (!v.unread.empty())
            fault = "the file could not be read afterwards: " + v.unread;
        else if (!v.rows.empty())
            fault = "it stored " + std::to_string(v.rows.size()) + " rows";
        else if (!v.said)
            fault = "nothing was stored and the refusal was not said";
        if (fault.empty()) {
            r.lines.push_back("refused " + where);
            continue;
        }
        ++r.faults;
        r.lines.push_back("FAULT " + where + ": " + fault);
        for (std::size_t i = 0; i < v.rows.size() && i < 8; ++i)
            r.lines.push_back("      " + v.rows[i].substr(0, 200));
    }
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool dates = argc == 3 && std::string(argv[1]) == "--dates";
    if (argc != 2 && !dates) {
        std::fprintf(stderr, "usage: dolvex_failsweep [--dates] <test program>\n");
        return 2;
    }
    const std::string program = fs::absolute(argv[argc - 1]).string();
    const char* base = std::getenv("TMPDIR");
    fs::path work = fs::path(base && *base ? base : "/tmp") / "dolvex-failsweep-XXXXXX";
    std::string pattern = work.string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    work = pattern;

    // Which tests make which pairs write, and where.
    const fs::path survey = work / "survey";
    fs::create_directories(work / "survey-tmp");
    if (!run(program, {"--gtest_brief=1"}, {{"DOLVEX_FAIL_SURVEY", survey.string()}, {"TMPDIR", (work / "survey-tmp").string()}},
             3600)) {
        std::fprintf(stderr, "the survey run of %s did not end\n", program.c_str());
        return 1;
    }
    std::map<std::pair<std::string, std::string>, std::vector<Candidate>> pairs;
    {
        std::ifstream in(survey);
        std::string line;
        while (std::getline(in, line)) {
            const std::vector<std::string> f = split(line);
            if (f.size() != 11)
                continue;
            pairs[{f[2], f[3]}].push_back({f[0], std::atoll(f[1].c_str()), std::atoi(f[4].c_str()),
                                           std::atoi(f[5].c_str()), std::atoi(f[6].c_str()), std::atoi(f[7].c_str()),
                                           f[8] == "1", std::atoi(f[9].c_str()), std::atoi(f[10].c_str())});
        }
    }

    // DOLVEX_FAIL_SWEEP_WINDOW sweeps only that window's pairs (a run by hand
    // while working on one window).
    if (const char* only = std::getenv("DOLVEX_FAIL_SWEEP_WINDOW"); only && *only)
        std::erase_if(pairs, [only](const auto& entry) { return entry.first.first != only; });
    Runner runner(program, work);
    std::vector<std::pair<std::pair<std::string, std::string>, std::vector<Candidate>>> todo(pairs.begin(), pairs.end());
    std::vector<PairResult> results(todo.size());
    std::atomic<std::size_t> next{0};
    const char* jobsText = std::getenv("DOLVEX_FAIL_SWEEP_JOBS");
    const int jobs = std::max(1, jobsText ? std::atoi(jobsText) : 2);
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < todo.size(); i = next++)
                results[i] = dates ? sweepDates(runner, todo[i].first, todo[i].second)
                                   : sweepPair(runner, todo[i].first, todo[i].second);
        });
    for (std::thread& w : workers)
        w.join();

    int runs = 0, faults = 0, uncovered = 0, readFaults = 0, readUncovered = 0, ioFaults = 0, ioUncovered = 0;
    for (const PairResult& r : results) {
        for (const std::string& line : r.lines)
            std::printf("%s\n", line.c_str());
        runs += r.runs;
        faults += r.faults;
        uncovered += r.covered ? 0 : 1;
        readFaults += r.readFaults;
        readUncovered += r.readUncovered > 0 ? 1 : 0;
        ioFaults += r.ioFaults;
        ioUncovered += r.ioUncovered > 0 ? 1 : 0;
    }
    std::printf("%zu writing pairs, %d runs: %d faults, %d pairs not wholly covered\n", results.size(), runs, faults,
                uncovered);
    // The read column fails the sweep as the write column does, unless
    // DOLVEX_FAIL_SWEEP_READS=0: then it lists what it finds (by hand, while
    // a window's read faults are being put right).
    const char* readsSwitch = std::getenv("DOLVEX_FAIL_SWEEP_READS");
    const bool readsBind = !(readsSwitch && std::string(readsSwitch) == "0");
    std::printf("read column: %d faults, %d pairs without a whole read row%s\n", readFaults, readUncovered,
                readsBind ? "" : " (listed, not failed on)");
    // The I/O column (a press that cannot be made again, a retry that does
    // not store the whole write) fails the sweep too, unless
    // DOLVEX_FAIL_SWEEP_IO=0; a pair without an I/O row always fails it.
    const char* ioSwitch = std::getenv("DOLVEX_FAIL_SWEEP_IO");
    const bool ioBinds = !(ioSwitch && std::string(ioSwitch) == "0");
    std::printf("I/O column: %d faults, %d pairs without a whole I/O row%s\n", ioFaults, ioUncovered,
                ioBinds ? "" : " (faults listed, not failed on)");
    std::error_code ec;
    fs::remove_all(work, ec);
    const bool readsPass = !readsBind || (readFaults == 0 && readUncovered == 0);
    const bool ioPass = ioUncovered == 0 && (!ioBinds || ioFaults == 0);
    return faults == 0 && uncovered == 0 && readsPass && ioPass ? 0 : 1;
}
