#pragma once
#include "platform/report/DataSource.h"

namespace report {

// Serves the tables of a saved instance, by alias.
class SnapshotDataSource : public DataSource {
public:
    explicit SnapshotDataSource(const Snapshot& snapshot) : snapshot_(snapshot) {}
    TableData read(const TableRef& table, const std::string& databaseFile, const Logon& logon) override;

private:
    const Snapshot& snapshot_;
};

} // namespace report
