#include "support/FailSweep.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/WriteFailure.h"
#include "platform/ui/RunningCommand.h"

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

// The rows an action changed in one file: "- row" gone, "+ row" come.
std::vector<std::string> changes(const std::string& file, const std::multiset<std::string>& before,
                                 const std::multiset<std::string>& after)
{
    std::vector<std::string> gone, come;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(come));
    std::vector<std::string> out;
    for (const std::string& r : gone)
        out.push_back(baseName(file) + " - " + r);
    for (const std::string& r : come)
        out.push_back(baseName(file) + " + " + r);
    return out;
}

class Sweep {
public:
    virtual ~Sweep()
    {
        db::injectWriteFailures({});
        ui::RunningCommand::watch({});
    }

    void start()
    {
        db::injectWriteFailures([this](const std::string& file, db::WriteStep step, bool inTransaction) {
            return writeStep(file, step, inTransaction);
        });
        ui::RunningCommand::watch([this](bool begins, std::size_t depth) {
            if (!begins && depth == 1)
                actionEnded();
        });
    }

    virtual void heard(const std::string&) {}
    virtual void ended(const std::string&, long long, const WriteRecorder::Writes&) {}

protected:
    // A write step of the innermost command; the code it is to fail with.
    virtual int pairStep(const Pair&, const std::string&, db::WriteStep, bool) { return SQLITE_OK; }
    virtual void actionWithStepsEnded() {}

    int action_ = 0;             // ordinal of the current action among those with a write step
    bool actionHasSteps_ = false;

private:
    int writeStep(const std::string& file, db::WriteStep step, bool inTransaction)
    {
        const auto running = ui::RunningCommand::current();
        if (!running || FailSweepFixtureWrites > 0)
            return SQLITE_OK;   // the test's own fixture
        if (!actionHasSteps_) {
            actionHasSteps_ = true;
            ++action_;
        }
        return pairStep({running->window, running->command}, file, step, inTransaction);
    }

    void actionEnded()
    {
        if (actionHasSteps_)
            actionWithStepsEnded();
        actionHasSteps_ = false;
    }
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
            const auto [action, steps] = it->second;
            const char s = FailSweepSeparator;
            std::fprintf(f, "%s%c%lld%c%s%c%s%c%d%c%d\n", test.c_str(), s, ms, s, pair.first.c_str(), s,
                         pair.second.c_str(), s, action, s, steps);
        }
        std::fclose(f);
    }

protected:
    int pairStep(const Pair& pair, const std::string&, db::WriteStep, bool) override
    {
        auto [it, fresh] = first_.try_emplace(pair, action_, 0);
        if (it->second.first == action_)
            ++it->second.second;
        return SQLITE_OK;
    }

private:
    std::string file_;
    std::map<Pair, std::pair<int, int>> first_;   // pair -> (action, steps in it)
};

class Injection : public Sweep {
public:
    Injection(Pair target, int action, int k, std::string verdict)
        : target_(std::move(target)), action_wanted_(action), k_(k), verdict_(std::move(verdict))
    {
    }

    void heard(const std::string& what) override
    {
        if (failed_ && inTarget() && (what.starts_with("the message box") || what.starts_with("the input box")))
            said_ = true;
    }

    void ended(const std::string&, long long, const WriteRecorder::Writes&) override
    {
        // The test ended without reaching the write step.
        if (std::FILE* f = std::fopen(verdict_.c_str(), "w")) {
            std::fprintf(f, "reached 0\n");
            std::fclose(f);
        }
    }

protected:
    int pairStep(const Pair& pair, const std::string& file, db::WriteStep step, bool inTransaction) override
    {
        if (!inTarget())
            return SQLITE_OK;
        if (!before_.contains(file)) {
            try {
                before_.emplace(file, rowsOf(file));
            } catch (const std::exception&) {
                before_.emplace(file, std::multiset<std::string>{});
            }
        }
        if (pair != target_ || failed_)
            return SQLITE_OK;
        if (++steps_ != k_)
            return SQLITE_OK;
        failed_ = true;
        return step == db::WriteStep::Change && inTransaction ? SQLITE_FULL : SQLITE_BUSY;
    }

    void actionWithStepsEnded() override
    {
        if (!inTarget())
            return;
        std::ostringstream out;
        out << "reached " << (k_ == 0 ? steps_ > 0 : failed_) << "\n";
        out << "said " << said_ << "\n";
        out << "open " << !db::filesBeingWritten().empty() << "\n";
        try {
            for (const auto& [file, rows] : before_)
                for (const std::string& line : changes(file, rows, rowsOf(file)))
                    out << "row " << line << "\n";
        } catch (const std::exception& e) {
            out << "unread " << e.what() << "\n";
        }
        if (std::FILE* f = std::fopen(verdict_.c_str(), "w")) {
            std::fputs(out.str().c_str(), f);
            std::fclose(f);
        }
        // Nothing after the action is judged: end here, without the
        // test's own checks of a run it never meant.
        std::fflush(nullptr);
        std::_Exit(0);
    }

private:
    bool inTarget() const { return actionHasSteps_ && action_ == action_wanted_; }

    Pair target_;
    int action_wanted_;
    int k_;
    std::string verdict_;
    int steps_ = 0;
    bool failed_ = false;
    bool said_ = false;
    std::map<std::string, std::multiset<std::string>> before_;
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
    } else if (const std::string at = environment("DOLVEX_FAIL_AT"); !at.empty()) {
        const std::vector<std::string> f = split(at);
        if (f.size() != 4)
            return;
        current() = std::make_unique<Injection>(Pair{f[0], f[1]}, std::atoi(f[2].c_str()), std::atoi(f[3].c_str()),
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
