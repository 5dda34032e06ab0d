#include "viewer/RexloMain.h"

#include <filesystem>

#include "platform/ui/Application.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"
#include "viewer/Globals.h"
#include "viewer/OutputDevices.h"
#include "viewer/ReportRunner.h"
#include "viewer/frmMain.h"

namespace fs = std::filesystem;

namespace viewer {

void LogMessage(const std::string&) {}

std::string RexloMain::CommandLine(int argc, char** argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}

void RexloMain::Main(const std::string& commandLine)
{
    if (OutputDevices::Printers().empty())
        ui::MsgBox("Warning - No printers configured", ui::mb::OkOnly + ui::mb::Exclamation, "Printer Setup");

    ChooseProgramFolder();
    const std::string folder = ProgramFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);

    AppConnections = clsConnect();
    AppTableMaps = clsMap();
    AppHistory = clsHistory();
    AppViewer = clsViewer();
    CurrentReport.reset();

    AppConnections.Load(folder + "/" + clsConnect::FileName);
    AppTableMaps.Load(folder + "/" + clsMap::FileName);
    AppHistory.Load(folder + "/" + clsHistory::FileName);
    AppViewer.Initialise();
    AppViewer.Load(folder + "/" + clsViewer::FileName);
    const std::string defaultFile = folder + "/" + clsConnect::FileName;
    if (!AppViewer.ConnectionFile.empty()) {
        // The file chosen with Save As holds the whole list as it was last
        // saved: it replaces Connect.xml's, so a changed password or a deleted
        // logon stays as saved. Gone missing, Connect.xml's list is used and
        // the next save writes the chosen file again.
        const std::string chosen = AppViewer.ConnectionFile;
        if (fs::is_regular_file(chosen, ec) && !fs::equivalent(chosen, defaultFile, ec)) {
            AppConnections = clsConnect();
            AppConnections.Load(chosen);
        }
        AppConnections.ConnectFile = chosen;
    } else if (!AppConnections.ConnectFile.empty() && !fs::equivalent(AppConnections.ConnectFile, defaultFile, ec)) {
        // A further file named inside Connect.xml adds its logons.
        AppConnections.Load(AppConnections.ConnectFile);
        AppConnections.RemoveDuplicates();
    }

    // A folder that cannot be made shows when an instance is saved there.
    if (!AppViewer.InstanceFolder.empty() && !fs::exists(AppViewer.InstanceFolder, ec))
        fs::create_directory(AppViewer.InstanceFolder, ec);

    LogonCacheCount = 0;

    if (!commandLine.empty()) {
        ReportRunner::ProcessFileName(commandLine);
        if (ui::Application::instance().loadedForms().empty())
            ui::End();
        return;
    }
    ui::form<frmMain>().show(ui::Modeless);
}

} // namespace viewer
