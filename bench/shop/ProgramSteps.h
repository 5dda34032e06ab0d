#pragma once
// SQLite's own count of the program's work while one lives: the virtual
// machine's steps of every statement run on the program's connection. Each
// row a statement visits costs a few, so the count stays the same at both
// sizes for work that reads only its own rows, whatever the machine's load
// does to the times.
#include <sqlite3.h>

#include "core/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace bench {

class ProgramSteps {
public:
    ProgramSteps() : handle_(core::AppDatabase.connection()->handle())
    {
        for (sqlite3_stmt* st = sqlite3_next_stmt(handle_, nullptr); st != nullptr; st = sqlite3_next_stmt(handle_, st))
            sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 1);
        sqlite3_trace_v2(handle_, SQLITE_TRACE_PROFILE, &ProgramSteps::finished, this);
    }
    ~ProgramSteps() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    ProgramSteps(const ProgramSteps&) = delete;
    ProgramSteps& operator=(const ProgramSteps&) = delete;
    long long steps() const { return steps_; }

private:
    static int finished(unsigned, void* self, void* statement, void*)
    {
        static_cast<ProgramSteps*>(self)->steps_ +=
            sqlite3_stmt_status(static_cast<sqlite3_stmt*>(statement), SQLITE_STMTSTATUS_VM_STEP, 1);
        return 0;
    }

    sqlite3* handle_;
    long long steps_ = 0;
};

} // namespace bench
