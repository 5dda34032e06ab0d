#pragma once
// Table-driven checks of a database file against what the design of a
// subsystem's tables says: the tables that must exist, and each index with its
// exact name, its key columns in order and whether it refuses duplicates.
#include <string>
#include <vector>

namespace testsupport {

struct ExpectedIndex {
    std::string table;
    std::string name;                  // letter case as specified
    std::vector<std::string> columns;  // in key order
    bool unique = false;
    bool partial = false;              // unique only over the rows that meet a condition
};

// GoogleTest failures (not fatal) for every table missing from the file.
void expectTables(const std::string& path, const std::vector<std::string>& tables);
// GoogleTest failures for every index that is missing or differs.
void expectIndexes(const std::string& path, const std::vector<ExpectedIndex>& indexes);

} // namespace testsupport
