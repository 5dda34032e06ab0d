/*
 * Defines the viewer's shared state and finds its settings folder. ProgramFolder and Vault choose
 * the folder on first use if start-up has not done so.
 */
#include "viewer/Globals.h"

#include <cstdlib>

namespace viewer {

clsConnect AppConnections;
clsMap AppTableMaps;
clsHistory AppHistory;
clsViewer AppViewer;
std::unique_ptr<report::ReportJob> CurrentReport;
int LogonCacheCount = 0;
std::array<std::string, LogonCacheSize + 1> LogonCacheDrivers;
std::array<std::string, LogonCacheSize + 1> LogonCacheServers;
std::array<std::string, LogonCacheSize + 1> LogonCacheDatabases;

namespace {

// Built at the first call, so it can be used even while other globals are being initialised.
std::string& folder()
{
    static std::string f;
    return f;
}

std::unique_ptr<PasswordVault>& vault()
{
    static std::unique_ptr<PasswordVault> v;
    return v;
}

} // namespace

void ChooseProgramFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A variable that is set but empty counts as not set.
    if (config && *config) {
        folder() = std::string(config) + "/rexlo";
    } else {
        const char* home = std::getenv("HOME");
        folder() = std::string(home && *home ? home : ".") + "/.config/rexlo";
    }
    // Replaces the vault, so references got earlier from Vault() end here.
    vault() = std::make_unique<PasswordVault>(folder() + "/rexlo.key");
}

std::string ProgramFolder()
{
    if (folder().empty())
        ChooseProgramFolder();
    return folder();
}

const PasswordVault& Vault()
{
    if (!vault())
        ChooseProgramFolder();
    return *vault();
}

} // namespace viewer
