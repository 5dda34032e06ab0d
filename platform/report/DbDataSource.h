#pragma once
#include "platform/report/DataSource.h"

namespace report {

// Reads through platform/db: the same SQLite file and shared connection as
// the rest of the program.
class DbDataSource : public DataSource {
public:
    TableData read(const TableRef& table, const std::string& databaseFile, const Logon& logon) override;
    std::optional<TableShape> shape(const TableRef& table, const std::string& databaseFile, const Logon& logon) override;
    void stream(const std::string& databaseFile, const SqlQuery& query,
                const std::function<void(std::vector<rt::Value>&)>& row) override;
};

} // namespace report
