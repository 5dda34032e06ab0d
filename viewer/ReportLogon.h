#pragma once
// Before a report runs, every table of it and of its subreports gets its
// location rewritten by the table mappings (AppTableMaps) and is logged on
// with the logon stored for its driver, server and database
// (AppConnections). A driver, server and database met for the first time is
// added to the logon list without a password, so that the person can
// complete it in the logon editor. Within one walk each triple is logged on
// once (the logon cache of Globals.h).
//
// Mappings apply by report identifier: an empty one to every run, "0" to
// previews only (print, export and instance runs pass an empty identifier,
// previews "0").
#include <string>

#include "platform/report/Definition.h"
#include "platform/report/ReportJob.h"
#include "viewer/ReportTable.h"

namespace viewer {

class ReportLogon {
public:
    // Replaces, for each mapping that applies, the first occurrence of its
    // original table in the location (letter case counting) by its new
    // table; later mappings work on what earlier ones left.
    static void ApplyTableMap(ReportTable& table, const std::string& reportId);
    // Maps and logs on the tables of the job's report (opening it; throws
    // report::Error when it cannot be read) and of its subreports. The job
    // runs the subreports from the mapped copies this leaves in its
    // definition, with their tables' logons.
    static void LogOnReportTables(report::ReportJob& job, const std::string& reportId);
    // Maps and logs on the tables of one definition: the job's report, or
    // the subreport of that file name.
    static void LogOnDefinitionTables(report::Definition& definition, report::ReportJob* job,
                                      const std::string& reportId, const std::string& subreport = {});
    // Logs one table on; false when it is not logged on.
    static bool LogOnTable(ReportTable& table, const std::string& driver, const std::string& server,
                           const std::string& database, const std::string& user);
    // Adds one mapping (the location to itself) per table of a report, for
    // the table-mapping editor. Nothing for a missing or unreadable file.
    static void ExamineReportTables(const std::string& reportId, const std::string& path);
};

} // namespace viewer
