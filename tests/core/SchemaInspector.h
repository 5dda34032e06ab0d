#pragma once
// Reads a database file's own catalogue with SQLite directly, so that schema
// tests check what is really in the file rather than what the program
// believes it declared.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

class SchemaInspector {
public:
    explicit SchemaInspector(const std::filesystem::path& file);
    ~SchemaInspector();
    SchemaInspector(const SchemaInspector&) = delete;
    SchemaInspector& operator=(const SchemaInspector&) = delete;

    struct Index {
        std::string table;
        std::vector<std::string> columns;
        bool unique = false;
        bool partial = false;
    };

    // Names compare exactly, letter case included.
    bool hasTable(const std::string& name) const;
    std::vector<std::string> columns(const std::string& table) const;
    std::optional<Index> index(const std::string& name) const;
    long long count(const std::string& sql) const;

private:
    std::vector<std::vector<std::string>> rows(const std::string& sql, const std::vector<std::string>& args) const;
    sqlite3* db_ = nullptr;
};
