// The one lookup step every window takes (core::ChooseFromList): what a list
// hands back decides whether the screen changes, and a key is the same key
// however the list pads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LookupList.h"

namespace {

// Leading zeros don't count, so "12" is "00000012" and "0" is "000", but the rest must agree:
// "007" is not "0007A". An empty key equals nothing, not even another empty one, so a list closed
// with no choice is never taken for the key of an empty screen.
TEST(ListedStep, AListsKeyAndTheKeyShownNameTheSameRowPaddingAndCapitalsAside)
{
    struct Case {
        const char* listed;
        const char* shown;
        bool same;
    };
    const std::vector<Case> cases = {
        {"00000012", "00000012", true},  {"12", "00000012", true},    {"  012  ", "12", true},
        {"São Paulo", "SÃO PAULO", true}, {"sao paulo", "SAO PAULO ", true}, {"13", "00000012", false},
        {"", "", false},                 {"", "12", false},           {"0", "000", true},
        {"1234-5", "1234-5", true},      {"A1", "a1", true},          {"007", "0007A", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::SameListedKey(c.listed, c.shown), c.same) << "\"" << c.listed << "\" / \"" << c.shown << "\"";
}

// A list answering `answer`, a screen showing `shown`: what the step runs.
struct StepRun {
    core::Listed listed;
    std::vector<std::string> steps;
    std::string handOverAfter;
};

// The lambdas write into this function's locals by reference, so the whole step runs before the
// record is returned.
StepRun RunStep(const std::string& answer, const std::string& shown, bool empties)
{
    // Starts filled, so that the "list opened on" entry, logged before the answer is stored, shows
    // whether the variable was cleared first.
    std::string handOver = "left over";
    StepRun run{};
    core::ListedStep step{[&] {
                              run.steps.push_back("list opened on \"" + handOver + "\"");
                              handOver = answer;
                          },
                          &handOver, shown};
    // Without `empties` both callbacks stay unset, and the step has to manage without them.
    if (empties) {
        step.empty = [&] { run.steps.push_back("emptied"); };
        step.giveBack = [&] { run.steps.push_back("given back"); };
    }
    step.take = [&](const std::string& key) { run.steps.push_back("took " + key); };
    run.listed = core::ChooseFromList(step);
    // Read once the step is over: "013" has reached `take` by then, yet the variable must be empty
    // again.
    run.handOverAfter = handOver;
    return run;
}

TEST(ListedStep, TheValueShownChosenAgainOrNothingChosenLeavesTheScreenAndAnotherIsTaken)
{
    struct Case {
        const char* answer;
        const char* shown;
        bool empties;
        core::Listed listed;
        // The exact order expected. With the screen emptied first, what it held is given back for
        // Nothing and Shown, while Another runs `take` in its place.
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {"", "012", false, core::Listed::Nothing, {"list opened on \"\""}},
        {"012", "012", false, core::Listed::Shown, {"list opened on \"\""}},
        {"12", "00000012", false, core::Listed::Shown, {"list opened on \"\""}},
        {"013", "012", false, core::Listed::Another, {"list opened on \"\"", "took 013"}},
        {"013", "", false, core::Listed::Another, {"list opened on \"\"", "took 013"}},
        {"", "012", true, core::Listed::Nothing, {"emptied", "list opened on \"\"", "given back"}},
        {"012", "012", true, core::Listed::Shown, {"emptied", "list opened on \"\"", "given back"}},
        {"013", "012", true, core::Listed::Another, {"emptied", "list opened on \"\"", "took 013"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.answer + "\" chosen over \"" + c.shown + "\"");
        const StepRun run = RunStep(c.answer, c.shown, c.empties);
        EXPECT_EQ(run.listed, c.listed);
        EXPECT_EQ(run.steps, c.steps);
        EXPECT_EQ(run.handOverAfter, "") << "the hand-over variable keeps a stale answer";
    }
}

// The list answers "A1" over a shown "A1", which the plain key comparison would report as Shown.
// An `isShown` that says no must win, giving Another and running `take`.
TEST(ListedStep, ARecordNamedByMoreThanItsKeyIsJudgedByItsOwnRule)
{
    std::string handOver;
    bool took = false;
    core::ListedStep step{[&] { handOver = "A1"; }, &handOver, "A1"};
    // The same document under another history is another entry.
    step.isShown = [](const std::string&) { return false; };
    step.take = [&](const std::string&) { took = true; };
    EXPECT_EQ(core::ChooseFromList(step), core::Listed::Another);
    EXPECT_TRUE(took);
}

}  // namespace
