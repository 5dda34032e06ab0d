/*
 * Builds the About window in the constructor and fills in its title, notice and version when the
 * form loads. The system information button leads to StartSysInfo, which gets a program's path
 * from findOnPath and starts it, and shows a message if either step fails.
 */
#include "viewer/frmAbout.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/system/Process.h"
#include "platform/ui/MessageBox.h"

namespace viewer {

namespace {

// The first of the programs found on the PATH, or empty.
std::string findOnPath(std::initializer_list<const char*> programs)
{
    const char* path = std::getenv("PATH");
    if (!path)
        return {};
    // The order of the programs outranks that of the folders: the second name is tried after the
    // first was missing from the whole PATH.
    for (const char* program : programs) {
        std::stringstream folders(path);
        std::string folder;
        while (std::getline(folders, folder, ':')) {
            // An empty part of the PATH, as in "/usr/bin::/bin", stands for the current folder.
            const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
            if (::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
    }
    return {};
}

} // namespace

frmAbout::frmAbout() : ui::Form("frmAbout")
{
    move(0, 0, 5730, 3555);
    picIcon.move(240, 240, 540, 540);
    lblTitle.move(1050, 240, 3885, 480);
    lblVersion.move(1050, 780, 3885, 225);
    lblDescription.setCaption("Rexlo - Report viewer");
    lblDescription.move(1050, 1125, 3885, 1170);
    lblDisclaimer.move(255, 2625, 3870, 825);
    Line1.setForeColor(0x808080);
    Line1.setEnds(0, 2445, 5654, 2445);
    Line2.setForeColor(ui::colors::White);
    Line2.setBorderWidth(2);
    // Drawn 15 units below the grey line, so that the two look like one engraved rule.
    Line2.setEnds(0, 2460, 5654, 2460);
    cmdOK.setCaption("OK");
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);
    cmdOK.move(4245, 2625, 1260, 345);
    cmdSysInfo.setCaption("&System Info...");
    cmdSysInfo.move(4260, 3075, 1245, 345);

    Load = [this] {
        setCaption(std::string("About ") + AppTitle);
        lblDisclaimer.setCaption("This program is protected by copyright law. Unauthorised copying or distribution "
                                 "of it, or of any part of it, is forbidden.");
        lblVersion.setCaption("Version " + std::to_string(Major) + "." + std::to_string(Minor) + "." +
                              std::to_string(Revision));
        lblTitle.setCaption(AppTitle);
    };
    cmdOK.Click = [this] { unload(); };
    cmdSysInfo.Click = [] { StartSysInfo(); };
}

void frmAbout::StartSysInfo()
{
    const std::string program = findOnPath({"hardinfo2", "hardinfo", "kinfocenter"});
    if (!program.empty()) {
        try {
            // With -f, setsid forks and returns without waiting, so the viewer is not held while
            // the program stays open. Zero therefore says that the launch went through, not how
            // the program ended.
            if (sys::runProgram({"setsid", "-f", program}) == 0)
                return;
        } catch (const std::exception&) {
        }
    }
    ui::MsgBox("System Information Is Unavailable At This Time", ui::mb::OkOnly, AppTitle);
}

} // namespace viewer
