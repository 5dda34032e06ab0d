// Puts every test program's own writes beside the race table: while a test
// runs, each row it makes a window write is put down to the (window,
// command) that wrote it, and at its end a pair with no row in the table
// (tests/support/RaceTable.h) fails it. The menu sweep reaches what a
// clerk's random typing reaches; the test programs reach the rest (the
// payments, reversals and reconciliations behind their passwords and
// selections), so no command that writes escapes the table. With
// DOLVEX_WRITE_SURVEY=<file> the pairs are only listed there, one per line
// with the test that made them, and nothing fails. Linked into each program
// as an object of its own, as the write guard is.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "support/FailSweep.h"
#include "support/RaceTable.h"
#include "support/WriteRecorder.h"

namespace {

// A pair with no row fails its test; with DOLVEX_WRITE_SURVEY it is only
// listed.
constexpr bool MissingRowsFail = true;

class WriteSurvey : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        // The programs' statements stay as they are, so the tests that count
        // their steps count the program's own; a table emptied whole is seen
        // by the menu sweep instead.
        recorder_ = std::make_unique<testsupport::WriteRecorder>(db::WholeTableDeletes::OneStep);
        testsupport::FailSweepTestStarted();
    }

    // End events run in the reverse order of the listeners, so this runs
    // before the printer's and a failure here still counts for the test.
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        if (!recorder_)
            return;
        const testsupport::WriteRecorder::Writes writes = recorder_->writes();
        recorder_.reset();
        testsupport::FailSweepTestEnded(std::string(test.test_suite_name()) + "." + test.name(),
                                        test.result()->elapsed_time(), writes);
        const char* const survey = std::getenv("DOLVEX_WRITE_SURVEY");
        for (const auto& [pair, tables] : writes) {
            if (survey && *survey) {
                if (std::FILE* f = std::fopen(survey, "a")) {
                    std::fprintf(f, "%s | %s | %s | %s.%s\n", pair.first.c_str(), pair.second.c_str(),
                                 testsupport::WriteRecorder::Tables(tables).c_str(), test.test_suite_name(),
                                 test.name());
                    std::fclose(f);
                }
                continue;
            }
            if (MissingRowsFail && !testsupport::FindRaceRow(pair.first, pair.second))
                ADD_FAILURE() << "The window " << pair.first << " wrote by " << pair.second << " ("
                              << testsupport::WriteRecorder::Tables(tables)
                              << ") and the race table has no row for it.";
        }
    }

private:
    std::unique_ptr<testsupport::WriteRecorder> recorder_;
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new WriteSurvey);
    return true;
}();

} // namespace
