#pragma once
// A table of a report definition opened by a report job. Its location is
// rewritten in the job's definition, so the run reads the mapped table, and
// its logon goes to the job for the run only (never into a file).
//
// The driver is the one data layer reports are read through, so every table
// names the same driver, "SQLite".
#include "platform/report/Definition.h"
#include "platform/report/ReportJob.h"
#include "viewer/ReportTable.h"

namespace viewer {

class JobTable : public ReportTable {
public:
    static constexpr const char* Driver = "SQLite";

    // A table of the job's report, or, named by its file, of one of its
    // subreports (whose definition the job runs with). Without a job the
    // logon goes nowhere.
    JobTable(report::Definition& definition, int index, report::ReportJob* job, std::string subreport = {})
        : table_(definition.tables.at(static_cast<std::size_t>(index))), index_(index), job_(job),
          subreport_(std::move(subreport))
    {
    }

    std::string Location() const override { return table_.location; }
    void SetLocation(const std::string& location) override { table_.location = location; }
    std::string DriverName() const override { return Driver; }
    std::string LogOnServerName() const override { return table_.logon.server; }
    std::string LogOnDatabaseName() const override { return table_.logon.database; }
    std::string LogOnUserName() const override { return table_.logon.user; }
    bool SetLogOnInfo(const std::string& server, const std::string& database, const std::string& user,
                      const std::string& password) override;

private:
    report::TableRef& table_;
    int index_;
    report::ReportJob* job_;
    std::string subreport_;
};

} // namespace viewer
