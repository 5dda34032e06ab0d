#include "core/ReportLogon.h"

#include "core/SystemDatabase.h"
#include "platform/system/Settings.h"

namespace core {

std::string ReportLogon()
{
    try {
        const sys::Settings settings(DatabaseFolder() + SettingsFileName);
        return settings.get("Relatorios", "Logon", DefaultReportLogon);
    } catch (const sys::SettingsError&) {
        // A damaged file says nothing of the logon; its message, which names
        // the file, is not shown either, and the reports still open.
        return DefaultReportLogon;
    }
}

}  // namespace core
