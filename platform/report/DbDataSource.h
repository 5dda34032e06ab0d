#pragma once
#include <optional>
#include "platform/db/Database.h"
#include "platform/report/DataSource.h"

namespace report {

// Reads through platform/db: the same SQLite file and shared connection as
// the rest of the program.
class DbDataSource : public DataSource {
public:
    DbDataSource() = default;
    ~DbDataSource() override;
    DbDataSource(const DbDataSource&) = delete;
    DbDataSource& operator=(const DbDataSource&) = delete;
    TableData read(const TableRef& table, const std::string& databaseFile, const Logon& logon) override;
    std::optional<TableShape> shape(const TableRef& table, const std::string& databaseFile, const Logon& logon) override;
    void stream(const std::string& databaseFile, const SqlQuery& query,
                const std::function<void(std::vector<rt::Value>&)>& row) override;
    void fetch(const std::string& databaseFile, const SqlQuery& query,
               const std::function<void(std::vector<rt::Value>&)>& row) override;
    void holdReads(bool hold) override;

private:
    static constexpr long long ReportCacheKib = 16384;

    bool holding_ = false;   // this source began the read transaction
    bool wantHold_ = false;  // reads are held (from the first fetch on)
    std::optional<db::Database> fetchDatabase_;
    std::optional<db::LargerCache> fetchCache_;   // on fetchDatabase_, so declared after it
    std::string fetchFile_;
};

} // namespace report
