#pragma once
// One database table of an opened report, as the viewer's table mapping and
// logon see it: a location to rewrite, the driver, server, database and user
// it names, and a way to give it logon information for the run.
#include <string>

namespace viewer {

class ReportTable {
public:
    virtual ~ReportTable() = default;
    virtual std::string Location() const = 0;
    virtual void SetLocation(const std::string& location) = 0;
    virtual std::string DriverName() const = 0;
    virtual std::string LogOnServerName() const = 0;
    virtual std::string LogOnDatabaseName() const = 0;
    virtual std::string LogOnUserName() const = 0;
    // False when the database refuses the logon.
    virtual bool SetLogOnInfo(const std::string& server, const std::string& database, const std::string& user,
                              const std::string& password) = 0;
};

} // namespace viewer
