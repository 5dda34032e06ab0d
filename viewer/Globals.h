#pragma once
// The viewer's program-wide state: the four settings lists, the report of
// the last print, export or instance run, the logon cache of one walk of a
// report's tables, and the folder the settings files live in.
#include <array>
#include <memory>
#include <string>

#include "platform/report/ReportJob.h"
#include "viewer/PasswordVault.h"
#include "viewer/clsConnect.h"
#include "viewer/clsHistory.h"
#include "viewer/clsMap.h"
#include "viewer/clsViewer.h"

namespace viewer {

extern clsConnect AppConnections;
extern clsMap AppTableMaps;
extern clsHistory AppHistory;
extern clsViewer AppViewer;

// The report opened by the last print, export or instance run.
extern std::unique_ptr<report::ReportJob> CurrentReport;

// The (driver, server, database) triples logged on during the current walk
// of a report; positions 1 to LogonCacheSize, the first LogonCacheCount in use.
inline constexpr int LogonCacheSize = 100;
extern int LogonCacheCount;
extern std::array<std::string, LogonCacheSize + 1> LogonCacheDrivers;
extern std::array<std::string, LogonCacheSize + 1> LogonCacheServers;
extern std::array<std::string, LogonCacheSize + 1> LogonCacheDatabases;

// The viewer's settings folder, where its settings files, its key file and
// (by default) its instance folder are: $XDG_CONFIG_HOME/rexlo, else
// ~/.config/rexlo. A program folder is no place for them on Linux, where it
// cannot be written. Fixed when start-up runs.
std::string ProgramFolder();
// Finds the folder again from the environment (start-up; tests).
void ChooseProgramFolder();

// Seals and opens the stored logon passwords with the key file
// "rexlo.key" of the settings folder.
const PasswordVault& Vault();

} // namespace viewer
