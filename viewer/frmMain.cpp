/*
 * Runs the viewer's main window, a list of reports with a menu and a toolbar that act on the
 * selected row. The display option lives in the application settings; ViewTable reads it and fills
 * the list from the last report, its folder, the history or the instance folder. RunSelected uses
 * the same option to turn the row into a path, adds that to the history and hands it to
 * ReportRunner. Form_Load takes the window's place from AppViewer, and EndProgram writes it back
 * before the program ends.
 */
#include "viewer/frmMain.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/system/FileSystem.h"
#include "platform/system/Process.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"
#include "viewer/CommonFile.h"
#include "viewer/Globals.h"
#include "viewer/MTReg.h"
#include "viewer/ReportRunner.h"
#include "viewer/frmAbout.h"
#include "viewer/frmConnect.h"
#include "viewer/frmInstanceSetting.h"
#include "viewer/frmSettings.h"
#include "viewer/frmTableMap.h"

namespace fs = std::filesystem;

namespace viewer {

namespace {

constexpr int ListTop = 840;
constexpr int ToolbarHeight = 870;
constexpr const char* SupportAddress = "https://www.morvane.com/rexlo/support";

// Where report files are looked for when no last report says otherwise.
std::string reportsFolder()
{
    // An unset HOME and an empty one are treated alike: the program's own folder is used instead.
    const char* home = std::getenv("HOME");
    return home && *home ? home : ProgramFolder();
}

} // namespace

frmMain::frmMain() : ui::Form("frmMain")
{
    setCaption("Rexlo - Report Viewer");
    move(3270, 1470, 7500, 4035);
    tbMain.move(0, 0, 7410, ToolbarHeight);
    fgView.move(0, ListTop, 6375, 1695);

    const struct {
        const char* key;
        const char* hint;
    } buttons[] = {
        {"Open", "Open New Report"},     {"View", "View Report"},
        {"Print", "Print Report"},       {"Export", "Export Report"},
        {"Instance", "Create Instance of existing report"}, {"Exit", "Exit"},
    };
    // The key is what tbMain_ButtonClick compares, and "View", "Print" and "Export" go on from
    // there to RunSelected as the action, so a key cannot be renamed here alone.
    for (const auto& b : buttons)
        tbMain.addButton(b.key, b.key, b.hint);

    struct Entry {
        ui::Menu& menu;
        const char* caption;
    };
    const Entry entries[] = {
        {mnuFile, "&File"},
        {mnuBrowse, "&Open"},
        {mnuFileView, "&View"},
        {mnuPrint, "&Print"},
        {mnuExport, "&Export"},
        {mnuCreateInstance, "&Create Instance"},
        {mnuFilebar2, "-"},
        {mnuSettings, "&Settings"},
        {mnuConnection, "&Connection"},
        {mnuPrinterSettings, "&Output"},
        {mnuTableMapping, "&Table Mapping"},
        {mnuInstanceSettings, "Instance Settings"},
        {mnuBar, "-"},
        {mnuExit, "E&xit"},
        {mnuDisplay, "&Display"},
        {mnuNoDisplay, "&No Display List"},
        {mnuDisplayFile, "&Report"},
        {mnuDisplayFolder, "&Folder"},
        {mnuDisplayHistory, "&History"},
        {mnuDisplayInstances, "&Instances"},
        {mnuDisplayBar, "-"},
        {mnuClearHistory, "&Clear History"},
        {mnuHelp, "&Help"},
        {mnuHelpFile, "Rexlo Help"},
        {mnuKnowledge, "&Knowedgebase"},
        {mnuAbout, "&About Rexlo"},
        {mnuHelpBar, "-"},
        {mnuDiagnostics, "&Diagnostics"},
    };
    for (const Entry& e : entries)
        e.menu.setCaption(e.caption);

    Load = [this] { Form_Load(); };
    // The list is built again when the window becomes active, so a change made in another window,
    // such as a new instance folder, shows on return.
    Activate = [this] { ViewTable(); };
    Resize = [this] { Form_Resize(); };
    // Closing the window by its frame takes the same way out as the Exit entry, so the window's
    // state is saved then too.
    QueryUnload = [this](int&, int) { EndProgram(); };

    tbMain.ButtonClick = [this](const std::string& key) { tbMain_ButtonClick(key); };

    mnuBrowse.Click = [this] { mnuBrowse_Click(); };
    mnuFileView.Click = [this] { RunSelected("View"); };
    mnuPrint.Click = [this] { RunSelected("Print"); };
    mnuExport.Click = [this] { RunSelected("Export"); };
    // The new instance is a file in the folder being listed, so the list is read again afterwards;
    // the other displays do not need that.
    mnuCreateInstance.Click = [this] {
        RunSelected("Instance");
        if (DisplayOption == "Instance")
            ViewTable();
    };
    mnuConnection.Click = [this] { mnuConnection_Click(); };
    mnuPrinterSettings.Click = [] { ui::form<frmSettings>().show(ui::Modeless); };
    mnuTableMapping.Click = [] { ui::form<frmTableMap>().show(ui::Modeless); };
    mnuInstanceSettings.Click = [] { ui::form<frmInstanceSetting>().show(ui::Modeless); };
    mnuExit.Click = [this] { EndProgram(); };

    mnuNoDisplay.Click = [this] { ChooseDisplay("NoDisplay"); };
    mnuDisplayFile.Click = [this] { ChooseDisplay("Report"); };
    mnuDisplayFolder.Click = [this] { ChooseDisplay("Folder"); };
    mnuDisplayHistory.Click = [this] { ChooseDisplay("History"); };
    mnuDisplayInstances.Click = [this] { ChooseDisplay("Instance"); };
    mnuClearHistory.Click = [this] {
        AppHistory.Clear();
        AppHistory.Save(ProgramFolder() + "/" + clsHistory::FileName);
        ViewTable();
    };

    mnuHelpFile.Click = [this] { mnuHelpFile_Click(); };
    mnuKnowledge.Click = [] { ShellOpen(SupportAddress); };
    mnuAbout.Click = [] { ui::form<frmAbout>().show(ui::Modeless); };
    mnuDiagnostics.Click = [] { ui::InputBox("Enter Diagnostics keyword", "Diagnostics"); };

    fgView.DblClick = [this] { RunSelected("View"); };
}

void frmMain::Form_Load()
{
    fgView.setCols(1);
    fgView.setFixedCols(0);
    fgView.setRows(1);
    fgView.setFixedRows(1);
    fgView.setColWidth(0, AppViewer.lCol0);
    // Text other than "Min" or "Max", an empty one included, counts as normal. The stored place
    // and size are applied in that case alone, after the state is set.
    if (AppViewer.sState == "Min") {
        setWindowState(ui::WindowState::Minimized);
    } else if (AppViewer.sState == "Max") {
        setWindowState(ui::WindowState::Maximized);
    } else {
        setWindowState(ui::WindowState::Normal);
        move(AppViewer.lLeft, AppViewer.lTop, AppViewer.lWidth, AppViewer.lHeight);
    }
}

void frmMain::Form_Resize()
{
    // A minimised window has no useful inner size, so the list keeps the one it had.
    if (windowState() == ui::WindowState::Minimized)
        return;
    // The toolbar's height is taken off the inner height, and max keeps a very small window from
    // giving a negative size. An inner height of 4000 makes the list 3130 high, from 840 to 3970.
    fgView.move(0, ListTop, std::max(0, scaleWidth()), std::max(0, scaleHeight() - ToolbarHeight));
}

// Passes a toolbar button on to the code behind the matching menu entry. "Instance" raises the
// menu's own Click instead of calling RunSelected, because that handler also refreshes the list of
// instances.
void frmMain::tbMain_ButtonClick(const std::string& key)
{
    if (key == "Open")
        mnuBrowse_Click();
    else if (key == "View" || key == "Print" || key == "Export")
        RunSelected(key);
    else if (key == "Instance")
        mnuCreateInstance.Click.raise();
    else if (key == "Exit")
        EndProgram();
}

// Rebuilds the list from the settings and overwrites DisplayOption with the stored option,
// "Report" when none is stored. A caller that wants another display has to store it first.
void frmMain::ViewTable()
{
    // The marks are cleared together and the branch taken below sets its own, so two entries
    // cannot be ticked at once.
    for (ui::Menu* m : {&mnuNoDisplay, &mnuDisplayFile, &mnuDisplayFolder, &mnuDisplayHistory, &mnuDisplayInstances})
        m->setChecked(false);
    const std::string lastReport = MTReg::GetAppSetting("System", "Report", "");
    DisplayOption = MTReg::GetAppSetting("Display", "Option", "Report");

    // Cuts the grid back to its heading row; without this the new items would be added below the
    // old ones.
    fgView.setRows(1);
    // A width of 0 would leave the column invisible, so it is taken as not set.
    if (AppViewer.lCol0 == 0)
        AppViewer.lCol0 = 3000;
    fgView.setColWidth(0, AppViewer.lCol0);

    if (DisplayOption == "Report") {
        mnuDisplayFile.setChecked(true);
        fgView.setTextMatrix(0, 0, "Report");
        fgView.addItem(lastReport);
    } else if (DisplayOption == "Folder") {
        mnuDisplayFolder.setChecked(true);
        ListFolder = CommonFile::FolderOf(lastReport);
        sys::DirectoryListing listing;
        try {
            listing = sys::listDirectory(ListFolder.empty() ? "/" : ListFolder, "*.rpt");
        } catch (const std::filesystem::filesystem_error&) {
            // ListFolder changes along with the listing, because RunSelected puts it in front of
            // the file name. If this folder cannot be read either, the list stays empty.
            ListFolder = reportsFolder();
            try {
                listing = sys::listDirectory(ListFolder, "*.rpt");
            } catch (const std::filesystem::filesystem_error&) {
                listing = {};
            }
        }
        fgView.setTextMatrix(0, 0, "Reports: " + ListFolder);
        for (const std::string& file : listing.files)
            fgView.addItem(file);
    } else if (DisplayOption == "History") {
        mnuDisplayHistory.setChecked(true);
        fgView.setTextMatrix(0, 0, "Report History");
        for (int i = 0; i < AppHistory.Count(); ++i)
            fgView.addItem(AppHistory.Entry(i));
    } else if (DisplayOption == "NoDisplay") {
        mnuNoDisplay.setChecked(true);
        fgView.setTextMatrix(0, 0, "No Display");
    } else if (DisplayOption == "Instance") {
        mnuDisplayInstances.setChecked(true);
        fgView.setTextMatrix(0, 0, "Instance Folder (" + AppViewer.InstanceFolder + ")");
        try {
            // Rows hold the full path here, unlike the folder display, whose rows are bare file
            // names. RunSelected depends on that difference.
            for (const std::string& file : sys::listDirectory(AppViewer.InstanceFolder, "*.rpt").files)
                fgView.addItem(AppViewer.InstanceFolder + "/" + file);
        } catch (const std::filesystem::filesystem_error&) {
            // A folder that cannot be read lists nothing.
        }
    }
    if (fgView.rows() > 1)
        fgView.setRow(1);
}

void frmMain::ChooseDisplay(const std::string& option)
{
    DisplayOption = option;
    // Has to be stored before ViewTable runs, since that reads the option back from the settings
    // and would otherwise return to the previous display.
    MTReg::SaveAppSetting("Display", "Option", option);
    ViewTable();
}

void frmMain::RunSelected(const std::string& action)
{
    // One row means that there is just the heading and nothing to run.
    if (fgView.rows() < 2)
        return;
    // If the heading is the current row, the first report is taken.
    const int row = std::max(1, fgView.row());
    const std::string text = fgView.textMatrix(row, 0);
    const bool fullPath = DisplayOption == "History" || DisplayOption == "Report" || DisplayOption == "Instance";
    // In the folder display "sales.rpt" under "/srv/reports" becomes "/srv/reports/sales.rpt". The
    // rows of the history, report and instance displays are used as they are.
    const std::string path = !fullPath && !ListFolder.empty() ? ListFolder + "/" + text : text;
    // The path enters the history, and the history its file, before the report runs, so a report
    // that fails to run is recorded too.
    AppHistory.Add(path);
    AppHistory.Save(ProgramFolder() + "/" + clsHistory::FileName);
    ReportRunner::RunReport(path, action, &CDialog);
}

void frmMain::ProcessFileName(const std::string& sFile)
{
    ReportRunner::ProcessFileName(sFile);
}

void frmMain::mnuBrowse_Click()
{
    std::string path = MTReg::GetAppSetting("System", "Report", "");
    if (!path.empty()) {
        std::error_code ec;
        const bool found = fs::is_regular_file(path, ec);
        // A last report that no longer exists is an ordinary case and passes without a message.
        // Other errors, such as a folder that may not be searched, are shown. In both cases the
        // path is dropped and the dialog opens in the general reports folder.
        if (ec && ec != std::errc::no_such_file_or_directory) {
            ui::MsgBox("Error: " + ec.message() + "\nwith " + path, ui::mb::OkOnly);
            path.clear();
        } else if (!found) {
            path.clear();
        }
    }
    CDialog.setFilter("Report (*.rpt)|*.rpt|");
    CDialog.setInitDir(path.empty() ? reportsFolder() : CommonFile::FolderOf(path));
    CDialog.setFileName("");
    if (!CDialog.showOpen())
        return;
    ProcessFileName(CDialog.fileName());
}

void frmMain::mnuConnection_Click()
{
    // The lock comes before the count, so without the password not even the message about an empty
    // list appears.
    if (!AskConnectionPassword())
        return;
    if (AppConnections.Count() == 0) {
        ui::MsgBox("No Connection information available", ui::mb::OkOnly);
        return;
    }
    ui::form<frmConnect>().show(ui::Modeless);
}

void frmMain::mnuHelpFile_Click()
{
    const fs::path folder = ui::programFolder();
    std::error_code ec;
    // The help page is preferred and the PDF is the fallback; with neither in the program folder
    // the menu entry does nothing.
    if (fs::exists(folder / "Help" / "Rexlo.htm", ec))
        ShellOpen((folder / "Help" / "Rexlo.htm").string());
    else if (fs::exists(folder / "Rexlo.pdf", ec))
        ShellOpen((folder / "Rexlo.pdf").string());
}

// Reads the values from the live window and grid, so it has to run while they still exist;
// EndProgram therefore calls it before ui::End. The column width is saved along with the place,
// which keeps a width the user dragged.
void frmMain::SaveWindowState()
{
    AppViewer.lLeft = left();
    AppViewer.lTop = top();
    AppViewer.lWidth = width();
    AppViewer.lHeight = height();
    AppViewer.lCol0 = fgView.colWidth(0);
    switch (windowState()) {
    case ui::WindowState::Maximized: AppViewer.sState = "Max"; break;
    case ui::WindowState::Minimized: AppViewer.sState = "Min"; break;
    default: AppViewer.sState = "Normal"; break;
    }
    AppViewer.Save(ProgramFolder() + "/" + clsViewer::FileName);
}

void frmMain::EndProgram()
{
    SaveWindowState();
    ui::End();
}

void frmMain::ShellOpen(const std::string& target)
{
    // Detached, so a browser or document viewer that stays open does not
    // hold the viewer; its answer is not looked at.
    try {
        sys::runProgram({"setsid", "-f", "xdg-open", target});
    } catch (const std::exception&) {
    }
}

// Tells whether a logon for this driver, server and database is already in the list; the user
// plays no part in the search. If there is none, it adds one with the given user and returns
// false. The password is not set and the list is not saved here, so both are left to the caller.
bool frmMain::TestServer(const std::string& sDLL, const std::string& sServer, const std::string& sDBName,
                         const std::string& sUser)
{
    if (AppConnections.Find(sDLL, sServer, sDBName))
        return true;
    AppConnections.AddNew();
    AppConnections.SetDLL(sDLL);
    AppConnections.SetServer(sServer);
    AppConnections.SetDatabase(sDBName);
    AppConnections.SetUser(sUser);
    return false;
}

} // namespace viewer
