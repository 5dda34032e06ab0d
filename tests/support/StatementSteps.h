#pragma once
// SQLite's own count of the work each statement of the program's connection
// does while one of these lives: the virtual machine's steps per statement
// text, summed over its runs. Every row a statement visits costs it a few
// steps, so a statement that reads only its own rows takes as many beside a
// large table as beside a small one, and one that walks the table does not.
// Its full-scan steps tell a statement that read a table or index whole.
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace testsupport {

class StatementSteps {
public:
    explicit StatementSteps(const db::Database& database) : handle_(database.connection()->handle())
    {
        // What the kept statements counted before this one began is not its.
        for (sqlite3_stmt* st = sqlite3_next_stmt(handle_, nullptr); st != nullptr; st = sqlite3_next_stmt(handle_, st)) {
            sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 1);
            sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        }
        sqlite3_trace_v2(handle_, SQLITE_TRACE_PROFILE, &StatementSteps::finished, this);
    }
    ~StatementSteps() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    StatementSteps(const StatementSteps&) = delete;
    StatementSteps& operator=(const StatementSteps&) = delete;

    const std::map<std::string, long long>& bySql() const { return steps_; }
    long long total() const
    {
        long long sum = 0;
        for (const auto& [sql, steps] : steps_)
            sum += steps;
        return sum;
    }
    // "steps: statement" of each run that scanned a table or index whole.
    const std::vector<std::string>& scans() const { return scans_; }

private:
    // Called as each run of a statement ends.
    static int finished(unsigned, void* self, void* statement, void*)
    {
        auto* st = static_cast<sqlite3_stmt*>(statement);
        auto* steps = static_cast<StatementSteps*>(self);
        steps->steps_[sqlite3_sql(st)] += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 1);
        if (const int scanned = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1); scanned > 0)
            steps->scans_.push_back(std::to_string(scanned) + ": " + sqlite3_sql(st));
        return 0;
    }

    sqlite3* handle_;
    std::map<std::string, long long> steps_;
    std::vector<std::string> scans_;
};

}  // namespace testsupport
