#pragma once
// The shop's database for window tests: a new file (ArqTS.Mdb in a folder of
// its own) with every table the program declares, opened as the program's
// AppDatabase, the shared variables back at their start-up values. A second
// workstation can hold the file's write lock (OtherWorkstation), so that a
// window's write fails as it would on a busy network share.
//
// Header-only: it uses the core's shared variables, which the support
// library does not link.
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "support/FailSweep.h"
#include "core/Globals.h"
#include "core/Tables.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

namespace testsupport {

// Every row of a query as text, columns joined by "|", a Null as nothing.
inline std::vector<std::string> QueryRows(const db::Database& database, const std::string& sql,
                                          const db::Params& params = {})
{
    std::vector<std::string> out;
    db::Recordset rs = database.openQuery(sql, params);
    const auto names = rs.fieldNames();
    for (; !rs.eof(); rs.moveNext()) {
        std::string line;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const rt::Value v = rs.field(names[i]);
            line += (i ? "|" : "") + (v.isNull() ? std::string() : v.toText());
        }
        out.push_back(line);
    }
    return out;
}

class RegisterTestDatabase {
public:
    RegisterTestDatabase()
    {
        static std::atomic<int> serial{0};
        namespace fs = std::filesystem;
        // The core's tables register from an object that only this name pulls in.
        volatile int linked = core::TablesLinked;
        (void)linked;
        const fs::path folder = fs::temp_directory_path()
                                / ("dolvex-windows-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        fs::remove_all(folder);
        fs::create_directories(folder);
        folder_ = folder.string();
        path_ = (folder / "ArqTS.Mdb").string();
        core::ResetGlobals();
        core::DatabaseDirectory = folder_;
        db_ = db::Database::open(path_, true);
        db::ensureSchema(db_, db::programSchema());
        db_.setLockTimeoutMs(50);
        core::AppDatabase = db_;
        core::MessageTitle = "Dolvex";
    }
    ~RegisterTestDatabase()
    {
        core::ResetGlobals();
        db_ = db::Database();
        db::Database::closeAll();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    RegisterTestDatabase(const RegisterTestDatabase&) = delete;
    RegisterTestDatabase& operator=(const RegisterTestDatabase&) = delete;

    const std::string& path() const { return path_; }
    const db::Database& database() const { return db_; }

    void exec(const std::string& sql, const db::Params& params = {}) const
    {
        const FailSweepFixtureWrite fixture;   // the test's, not the program's
        db_.execute(sql, params);
    }

    // Every row of a query as text, columns joined by "|".
    std::vector<std::string> rows(const std::string& sql, const db::Params& params = {}) const
    {
        return QueryRows(db_, sql, params);
    }

private:
    std::string folder_;
    std::string path_;
    db::Database db_;
};

// Another workstation on the same file, on a connection of its own, in the
// middle of a write while it lives: others may read, no one else may write.
class OtherWorkstation {
public:
    explicit OtherWorkstation(const std::string& path)
    {
        if (sqlite3_open_v2(path.c_str(), &handle_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("second connection");
        if (sqlite3_exec(handle_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("second connection could not take the lock");
    }
    ~OtherWorkstation()
    {
        sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(handle_);
    }
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

private:
    sqlite3* handle_ = nullptr;
};

}  // namespace testsupport
