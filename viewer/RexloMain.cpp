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
    if (!AppConnections.ConnectFile.empty() &&
        !fs::equivalent(AppConnections.ConnectFile, folder + "/" + clsConnect::FileName, ec)) {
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
