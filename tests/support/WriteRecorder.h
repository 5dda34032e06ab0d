#pragma once
// Which (window, command) pairs write to the shop's file: every row written
// on the program's shared connections is put down to the command running
// when it was written (ui::RunningCommand), with its table and what was done.
// Temporary tables are left out (no other workstation sees them), and so are
// writes made with no command running (a test's own fixture statements).
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/db/Database.h"
#include "platform/ui/RunningCommand.h"

namespace testsupport {

class WriteRecorder {
public:
    using Pair = std::pair<std::string, std::string>;   // window, command
    // Per pair, its tables with what it did to them ("Nota: insert update").
    using Writes = std::map<Pair, std::map<std::string, std::set<std::string>>>;

    explicit WriteRecorder(db::WholeTableDeletes wholeTables = db::WholeTableDeletes::RowByRow)
    {
        db::observeWrites([this](std::string_view database, std::string_view table, db::RowWrite kind) {
            if (database != "main")
                return;
            const auto running = ui::RunningCommand::current();
            if (!running)
                return;
            writes_[{running->window, running->command}][std::string(table)].insert(
                kind == db::RowWrite::Insert ? "insert" : kind == db::RowWrite::Update ? "update" : "delete");
        }, wholeTables);
    }
    ~WriteRecorder() { db::observeWrites({}); }
    WriteRecorder(const WriteRecorder&) = delete;
    WriteRecorder& operator=(const WriteRecorder&) = delete;

    const Writes& writes() const { return writes_; }

    // "Nota (insert, update), Cliente (update)".
    static std::string Tables(const std::map<std::string, std::set<std::string>>& tables)
    {
        std::string out;
        for (const auto& [table, kinds] : tables) {
            out += (out.empty() ? "" : ", ") + table + " (";
            std::string sep;
            for (const std::string& k : kinds) {
                out += sep + k;
                sep = ", ";
            }
            out += ")";
        }
        return out;
    }

private:
    Writes writes_;
};

}  // namespace testsupport
