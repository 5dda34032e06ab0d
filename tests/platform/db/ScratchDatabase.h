#pragma once
// A database file in a fresh temporary folder, created with the tables a test
// declares; the folder goes, and every cached connection is dropped, when the
// test ends.
#include <stdlib.h>

#include <filesystem>
#include <ostream>
#include <string>
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

class ScratchDatabase {
public:
    ScratchDatabase()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "dolvex-db-XXXXXX").string();
        folder_ = ::mkdtemp(tmpl.data());
        path_ = (folder_ / "ArqTS.db").string();
    }
    ~ScratchDatabase()
    {
        db::Database::closeAll();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const std::string& path() const { return path_; }
    db::Database open() const { return db::Database::open(path_, true); }
    db::Database create(const db::Schema& schema) const
    {
        db::Database d = open();
        db::ensureSchema(d, schema);
        return d;
    }

private:
    std::filesystem::path folder_;
    std::string path_;
};

namespace rt {
// Shows a value readably in test failures: its text and its kind.
inline void PrintTo(const Value& v, std::ostream* os)
{
    static const char* const kinds[] = {"Null", "text", "integer", "double", "currency", "date", "bool"};
    *os << '"' << v.toText() << "\" (" << kinds[v.storage().index()] << ")";
}
} // namespace rt
