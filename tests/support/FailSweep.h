#pragma once
// The failed-write sweep's part inside a test program (the runner that
// drives it is tests/failsweep). Unit of judgement: one action of the
// clerk's, the outermost command (ui::RunningCommand at depth 1) with every
// command run inside it. A write step is a BEGIN IMMEDIATE, a statement that
// changes rows or the schema, or a COMMIT on a shared connection
// (db::injectWriteFailures), put down to the innermost command running.
//
// Two modes, chosen by the environment; with neither the program runs as
// always:
// - DOLVEX_FAIL_SURVEY=<file>: each test appends, per writing (window,
//   command) pair it made write (a fixture's own rows left out), a line
//   "test ms window command action steps begun reads after txreads changes"
//   (fields apart by FailSweepSeparator): the
//   ordinal of the first action (among the test's actions with a write
//   step) in which the pair made a write step, how many the pair made
//   there, that action's ordinal among all the test's actions, how many
//   read statements it ran before the pair's first row change (each text
//   once; a read inside the write's own transaction counts), and 1 when it
//   read after the pair's first COMMIT, the read statements it ran inside
//   a write transaction before that COMMIT and the pair's row changes there.
// - DOLVEX_FAIL_AT="window command action k" (likewise) with DOLVEX_FAIL_VERDICT=<file>
//   (run for one test): the k-th write step of the pair within that action
//   fails, busy where a busy file would fail it (the BEGIN, the COMMIT, a
//   write outside a transaction), a full disk inside a transaction; k = 0
//   fails nothing and gives the action's whole write. When the action ends
//   the verdict is written (whether the step was reached, whether a box was
//   shown after the failure, whether a write transaction was left open, and
//   the rows the action changed in each file it wrote) and the program ends
//   at once: the rest of the test has nothing to judge.
//   "window command action k before begun" fails instead the k-th read
//   statement the action begun `begun`-th runs before the pair's first
//   row change, and "window command action 1 after begun" the first read
//   of that action after the pair's first COMMIT (busy, as while another
//   workstation holds the file); the verdict then lists the boxes shown
//   after the failure ("heard").
//   "window command action k ioread begun" fails the k-th read statement
//   the action runs inside a write transaction before the pair's first
//   COMMIT, "... k iowrite begun" the pair's k-th row change there, each
//   with an I/O error the engine meets itself (db::EngineFailure), and
//   once that action has ended the clerk gives its command again (a
//   button, a click, a key in the box holding the focus, a menu entry,
//   the close box, a box left and entered again; the action judged is
//   the one that command begins); the verdict lists what the first press stored ("row"),
//   what the second stored ("again"), and why it could not be made.
#include <string>

#include "support/WriteRecorder.h"

namespace testsupport {

// Starts the sweep for the test about to run, as the environment says;
// ended by FailSweepTestEnded. No-op when neither mode is set.
void FailSweepTestStarted();
// `writes`: the test's writing pairs, as the write survey recorded them.
void FailSweepTestEnded(const std::string& test, long long milliseconds, const WriteRecorder::Writes& writes);
// Every box, dialog or modal window the driver shows (its description).
void FailSweepHeard(const std::string& what);

// While one lives, the writes made are the test's own (a fixture's rows put
// in by a window the test stands in for), never failed or counted, and the
// actions begun are the test's own look at a window, never numbered among
// the clerk's.
inline thread_local int FailSweepFixtureWrites = 0;
struct FailSweepFixtureWrite {
    FailSweepFixtureWrite() { ++FailSweepFixtureWrites; }
    ~FailSweepFixtureWrite() { --FailSweepFixtureWrites; }
    FailSweepFixtureWrite(const FailSweepFixtureWrite&) = delete;
    FailSweepFixtureWrite& operator=(const FailSweepFixtureWrite&) = delete;
};

// The separator of the fields of a survey line and of the target.
constexpr char FailSweepSeparator = '\x1f';

}  // namespace testsupport
