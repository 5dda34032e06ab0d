/*
 * Prepares the tables of a report and of its subreports for a run: each location is mapped first,
 * then the table is logged on if it names a user. LogOnReportTables walks the main definition and
 * then the subreports band by band, passing each definition to LogOnDefinitionTables, which wraps
 * every table in a JobTable for the mapping and the logon. The mapping list, the connection list
 * and the logon cache are shared program-wide. The cache count is not cleared here, so the caller
 * must set it to 0 before another job, or that job's tables would count as logged on already.
 */
#include "viewer/ReportLogon.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>

#include "platform/report/DefinitionReader.h"
#include "platform/report/Error.h"
#include "platform/report/Names.h"
#include "platform/report/ReportFiles.h"
#include "viewer/Globals.h"
#include "viewer/JobTable.h"
#include "viewer/RexloMain.h"

namespace fs = std::filesystem;

namespace viewer {

namespace {

// The bands of a report in the order they are laid out.
std::vector<const report::Band*> bandsInOrder(const report::Definition& d)
{
    // Group footers close in the reverse order of their headers: groups A and B give header A,
    // header B, detail, footer B, footer A. The pointers refer into the definition, which must
    // outlive the list.
    std::vector<const report::Band*> bands = {&d.reportHeader, &d.pageHeader};
    for (const report::Group& g : d.groups)
        bands.push_back(&g.header);
    bands.push_back(&d.detail);
    for (auto g = d.groups.rbegin(); g != d.groups.rend(); ++g)
        bands.push_back(&g->footer);
    bands.push_back(&d.pageFooter);
    bands.push_back(&d.reportFooter);
    return bands;
}

} // namespace

void ReportLogon::ApplyTableMap(ReportTable& table, const std::string& reportId)
{
    for (int i = 0; i < AppTableMaps.Count(); ++i) {
        // Locate moves the shared list to entry i, and the reads below refer to that entry. The
        // list is left on the last entry visited.
        AppTableMaps.Locate(i);
        const std::string id = AppTableMaps.ReportID();
        // An empty run identifier matches only mappings whose own identifier is empty.
        if (id != reportId && !id.empty())
            continue;
        // Read again on every pass, so mappings chain. With Orders to Sales, "dbo.Orders" is cut
        // at 4 and becomes "dbo.Sales"; a later mapping of Sales to Archive then gives
        // "dbo.Archive". The order of the list therefore matters.
        const std::string location = table.Location();
        const std::string original = AppTableMaps.OriginalTable();
        const std::size_t at = location.find(original);
        if (at != std::string::npos)
            table.SetLocation(location.substr(0, at) + AppTableMaps.NewTable() + location.substr(at + original.size()));
    }
}

void ReportLogon::LogOnDefinitionTables(report::Definition& definition, report::ReportJob* job,
                                        const std::string& reportId, const std::string& subreport)
{
    for (int i = 0; i < static_cast<int>(definition.tables.size()); ++i) {
        JobTable table(definition, i, job, subreport);
        ApplyTableMap(table, reportId);
        // A table that names no user is mapped but neither logged on nor added to the connection
        // list.
        if (table.LogOnUserName().empty())
            continue;
        // The result is dropped, so a table that cannot be logged on does not stop the ones after
        // it.
        LogOnTable(table, table.DriverName(), table.LogOnServerName(), table.LogOnDatabaseName(),
                   table.LogOnUserName());
    }
}

void ReportLogon::LogOnReportTables(report::ReportJob& job, const std::string& reportId)
{
    report::Definition& definition = job.open();
    LogOnDefinitionTables(definition, &job, reportId);

    const fs::path folder = fs::path(job.fileName()).parent_path();
    // Keyed by the definition's address. The definitions are held by shared pointers, so the
    // addresses stay the same when the subreport list grows.
    std::set<const report::Definition*> walked;
    for (const report::Band* band : bandsInOrder(definition)) {
        for (const report::SubreportRef& sub : band->subreports) {
            // A saved instance carries its subreports; others are read from
            // their files beside the report. Each is walked once, however
            // often the report places it.
            const auto named = [&](const auto& s) { return report::Names::equal(s.first, sub.file); };
            auto given = std::find_if(definition.subreports.begin(), definition.subreports.end(), named);
            if (given == definition.subreports.end()) {
                // A relative name is taken from the report's folder, not from the program's
                // working directory.
                const fs::path file = fs::path(sub.file).is_absolute() ? fs::path(sub.file) : folder / sub.file;
                const auto found = report::ReportFiles::find(file.string());
                if (!found)
                    continue;
                try {
                    definition.subreports.emplace_back(
                        sub.file, std::make_shared<report::Definition>(report::DefinitionReader::load(*found)));
                } catch (const report::Error&) {
                    continue;   // the run reports a subreport it cannot read
                }
                // Adding an entry may move the list's storage and makes the old end iterator
                // invalid, so the new entry is looked up again.
                given = std::prev(definition.subreports.end());
            }
            // The insert succeeds only the first time a definition is met; an entry without a
            // definition is skipped.
            if (given->second && walked.insert(given->second.get()).second)
                LogOnDefinitionTables(*given->second, &job, reportId, sub.file);
        }
    }
}

bool ReportLogon::LogOnTable(ReportTable& table, const std::string& driver, const std::string& server,
                             const std::string& database, const std::string& user)
{
    // The cache arrays are used from 1 to LogonCacheCount; slot 0 is not used.
    for (int i = 1; i <= LogonCacheCount; ++i)
        if (LogonCacheDrivers[static_cast<std::size_t>(i)] == driver &&
            LogonCacheServers[static_cast<std::size_t>(i)] == server &&
            LogonCacheDatabases[static_cast<std::size_t>(i)] == database)
            return true;

    if (AppConnections.Find(driver, server, database)) {
        // The stored user replaces the one named by the table. A refused logon is not cached, so
        // the next table with the same driver, server and database tries again.
        if (!table.SetLogOnInfo(server, database, AppConnections.User(), AppConnections.Password())) {
            LogMessage("Cannot log into server: " + server + " ;Driver=" + driver + " ;Database=" + database);
            return false;
        }
        // A walk that meets more triples than the cache holds logs the rest
        // on again at each table; nothing is lost.
        if (LogonCacheCount < LogonCacheSize) {
            ++LogonCacheCount;
            LogonCacheDrivers[static_cast<std::size_t>(LogonCacheCount)] = driver;
            LogonCacheServers[static_cast<std::size_t>(LogonCacheCount)] = server;
            LogonCacheDatabases[static_cast<std::size_t>(LogonCacheCount)] = database;
        }
        return true;
    }

    // Reached only when no stored connection matches. The new entry is saved at once, but the
    // table itself is not logged on.
    AppConnections.AddNew();
    AppConnections.SetDLL(driver);
    AppConnections.SetServer(server);
    AppConnections.SetDatabase(database);
    AppConnections.SetUser(user);
    AppConnections.Save();
    return false;
}

void ReportLogon::ExamineReportTables(const std::string& reportId, const std::string& path)
{
    if (path.empty() || !report::ReportFiles::find(path))
        return;
    // Uses the shared current job, so a job held there before is discarded.
    CurrentReport = std::make_unique<report::ReportJob>();
    CurrentReport->setFileName(path);
    try {
        const report::Definition& definition = CurrentReport->open();
        for (const report::TableRef& t : definition.tables) {
            AppTableMaps.AddNew();
            AppTableMaps.SetReportID(reportId);
            AppTableMaps.SetOriginalTable(t.location);
            // Old and new are the same, so the mapping changes nothing until it is edited.
            AppTableMaps.SetNewTable(t.location);
        }
    } catch (const report::Error&) {
        // A report that cannot be read adds no mapping.
    }
    // Released only after the loop, because the definition belongs to the job; a failed open gets
    // here too.
    CurrentReport.reset();
}

} // namespace viewer
