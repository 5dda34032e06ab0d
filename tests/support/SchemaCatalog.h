#pragma once
// What a database file really holds, read straight from SQLite's own
// catalogue through a connection of its own, so that schema tests check the
// file rather than what the data-access layer believes it created.
#include <string>
#include <vector>

struct sqlite3;

namespace testsupport {

struct IndexInfo {
    std::string name;
    std::vector<std::string> columns;   // in key order
    bool unique = false;
    bool partial = false;               // has a WHERE condition
};

class SchemaCatalog {
public:
    explicit SchemaCatalog(const std::string& path);   // opens the file read-only
    ~SchemaCatalog();
    SchemaCatalog(const SchemaCatalog&) = delete;
    SchemaCatalog& operator=(const SchemaCatalog&) = delete;

    std::vector<std::string> tables() const;
    std::vector<std::string> columns(const std::string& table) const;
    // The table's indexes, SQLite's own automatic ones left out.
    std::vector<IndexInfo> indexes(const std::string& table) const;

private:
    sqlite3* db_ = nullptr;
};

} // namespace testsupport
