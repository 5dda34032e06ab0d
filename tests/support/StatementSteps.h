#pragma once
// SQLite's own count of the work each statement of the program's connection
// does while one of these lives: the virtual machine's steps per statement
// text, summed over its runs. Every row a statement visits costs it a few
// steps, so a statement that reads only its own rows takes as many beside a
// large table as beside a small one, and one that walks the table does not.
#include <sqlite3.h>

#include <map>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace testsupport {

class StatementSteps {
public:
    explicit StatementSteps(const db::Database& database) : handle_(database.connection()->handle())
    {
        // What the kept statements counted before this one began is not its.
        for (sqlite3_stmt* st = sqlite3_next_stmt(handle_, nullptr); st != nullptr; st = sqlite3_next_stmt(handle_, st))
            sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 1);
        sqlite3_trace_v2(handle_, SQLITE_TRACE_PROFILE, &StatementSteps::finished, this);
    }
    ~StatementSteps() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    StatementSteps(const StatementSteps&) = delete;
    StatementSteps& operator=(const StatementSteps&) = delete;

    const std::map<std::string, long long>& bySql() const { return steps_; }

private:
    // Called as each run of a statement ends.
    static int finished(unsigned, void* self, void* statement, void*)
    {
        auto* st = static_cast<sqlite3_stmt*>(statement);
        static_cast<StatementSteps*>(self)->steps_[sqlite3_sql(st)] +=
            sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 1);
        return 0;
    }

    sqlite3* handle_;
    std::map<std::string, long long> steps_;
};

}  // namespace testsupport
