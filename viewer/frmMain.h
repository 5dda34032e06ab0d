#pragma once
// The viewer's main window: under a tool bar, a one-column list whose content
// follows the display option (the last report, the report files of its
// folder, the history, the saved instances, or nothing). The current row is
// viewed, printed, exported or saved as an instance; the Settings menu opens
// the mapping, logon, output and instance windows. Closing it ends the
// program.
#include <string>

#include "platform/runtime/Date.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Toolbar.h"

namespace viewer {

class frmMain : public ui::Form {
public:
    frmMain();

    // The tool bar: buttons "Open", "View", "Print", "Export", "Instance"
    // and "Exit", each captioned with its key.
    ui::Toolbar tbMain{this, "tbMain"};
    ui::CommonDialog CDialog{this, "CDialog"};
    ui::Grid fgView{this, "fgView"};

    ui::Menu mnuFile{this, "mnuFile"};
    ui::Menu mnuBrowse{&mnuFile, "mnuBrowse"};
    ui::Menu mnuFileView{&mnuFile, "mnuFileView"};
    ui::Menu mnuPrint{&mnuFile, "mnuPrint"};
    ui::Menu mnuExport{&mnuFile, "mnuExport"};
    ui::Menu mnuCreateInstance{&mnuFile, "mnuCreateInstance"};
    ui::Menu mnuFilebar2{&mnuFile, "mnuFilebar2"};
    ui::Menu mnuSettings{&mnuFile, "mnuSettings"};
    ui::Menu mnuConnection{&mnuSettings, "mnuConnection"};
    ui::Menu mnuPrinterSettings{&mnuSettings, "mnuPrinterSettings"};
    ui::Menu mnuTableMapping{&mnuSettings, "mnuTableMapping"};
    ui::Menu mnuInstanceSettings{&mnuSettings, "mnuInstanceSettings"};
    ui::Menu mnuBar{&mnuFile, "mnuBar"};
    ui::Menu mnuExit{&mnuFile, "mnuExit"};
    ui::Menu mnuDisplay{this, "mnuDisplay"};
    ui::Menu mnuNoDisplay{&mnuDisplay, "mnuNoDisplay"};
    ui::Menu mnuDisplayFile{&mnuDisplay, "mnuDisplayFile"};
    ui::Menu mnuDisplayFolder{&mnuDisplay, "mnuDisplayFolder"};
    ui::Menu mnuDisplayHistory{&mnuDisplay, "mnuDisplayHistory"};
    ui::Menu mnuDisplayInstances{&mnuDisplay, "mnuDisplayInstances"};
    ui::Menu mnuDisplayBar{&mnuDisplay, "mnuDisplayBar"};
    ui::Menu mnuClearHistory{&mnuDisplay, "mnuClearHistory"};
    ui::Menu mnuHelp{this, "mnuHelp"};
    ui::Menu mnuHelpFile{&mnuHelp, "mnuHelpFile"};
    ui::Menu mnuKnowledge{&mnuHelp, "mnuKnowledge"};
    ui::Menu mnuAbout{&mnuHelp, "mnuAbout"};
    ui::Menu mnuHelpBar{&mnuHelp, "mnuHelpBar"};
    ui::Menu mnuDiagnostics{&mnuHelp, "mnuDiagnostics"};

    // The print date chosen in the output settings; nothing reads it.
    rt::Date RunDay;

    // Fills the list for the display option.
    void ViewTable();
    // Stores the window's place, size, state and column width in the viewer
    // settings and saves them.
    void SaveWindowState();
    // Records a report path and views it.
    void ProcessFileName(const std::string& sFile);
    // Opens a file or web address with the desktop's "open".
    static void ShellOpen(const std::string& target);
    // Adds a logon entry (without password, not saved) unless one exists.
    static bool TestServer(const std::string& sDLL, const std::string& sServer, const std::string& sDBName,
                           const std::string& sUser);

    const std::string& displayOption() const { return DisplayOption; }
    const std::string& listFolder() const { return ListFolder; }

private:
    void Form_Load();
    void Form_Resize();
    void RunSelected(const std::string& action);
    void ChooseDisplay(const std::string& option);
    void mnuBrowse_Click();
    void mnuConnection_Click();
    void mnuHelpFile_Click();
    void tbMain_ButtonClick(const std::string& key);
    void EndProgram();

    std::string DisplayOption;
    std::string ListFolder;
};

} // namespace viewer
