#include "viewer/frmInstanceSetting.h"

#include "viewer/CommonFile.h"
#include "viewer/Globals.h"

namespace viewer {

frmInstanceSetting::frmInstanceSetting() : ui::Form("frmInstanceSetting")
{
    setCaption("Instances");
    move(0, 0, 6450, 1020);
    Label1.setCaption("Instance Folder");
    Label1.move(60, 120, 1200, 255);
    txtInstance.move(1260, 90, 4200, 285);
    cmdBrowse.setCaption("...");
    cmdBrowse.setFontSize(12);
    cmdBrowse.move(5520, 60, 435, 345);
    cmdSave.setCaption("&Save");
    cmdSave.move(4200, 480, 900, 375);
    cmdExit.setCaption("E&xit");
    cmdExit.move(5220, 480, 900, 375);

    Load = [this] { txtInstance.setText(AppViewer.InstanceFolder); };
    cmdBrowse.Click = [this] { cmdBrowse_Click(); };
    cmdSave.Click = [this] {
        // The folder typed into the box is kept as the one browsed to is;
        // an emptied box leaves the folder as it was, since there is always
        // one where instances go.
        if (!txtInstance.text().empty())
            AppViewer.InstanceFolder = txtInstance.text();
        AppViewer.Save(ProgramFolder() + "/" + clsViewer::FileName);
        unload();
    };
    cmdExit.Click = [this] { unload(); };
}

void frmInstanceSetting::cmdBrowse_Click()
{
    CDialog.setFilter("All Files (*.*)|*.*");
    CDialog.setInitDir(AppViewer.InstanceFolder.empty() ? ProgramFolder() : AppViewer.InstanceFolder);
    CDialog.setFileName("Instance.rpt");
    if (!CDialog.showSave())
        return;
    AppViewer.InstanceFolder = CommonFile::FolderOf(CDialog.fileName());
    txtInstance.setText(AppViewer.InstanceFolder);
}

} // namespace viewer
