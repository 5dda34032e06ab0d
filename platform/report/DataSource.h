#pragma once
// Where the engine gets the rows of a report's tables: the shop's database
// through platform/db, or the snapshot a saved instance carries.
#include <string>
#include <vector>
#include "platform/report/Definition.h"
#include "platform/runtime/Value.h"

namespace report {

struct TableData {
    std::vector<std::string> columns;
    std::vector<std::vector<rt::Value>> rows;
    // Letter case ignored; -1 when absent.
    int column(const std::string& name) const;
};

class DataSource {
public:
    virtual ~DataSource() = default;
    // All rows of `table` from `databaseFile` (an absolute path), logged on
    // with `logon` when the database asks for it. Throws report::Error:
    // 20532 when the database cannot be opened or read, 20533 for a table
    // it does not have.
    virtual TableData read(const TableRef& table, const std::string& databaseFile, const Logon& logon) = 0;
};

} // namespace report
