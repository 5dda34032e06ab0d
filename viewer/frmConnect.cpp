#include "viewer/frmConnect.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"
#include "viewer/CommonFile.h"
#include "viewer/Globals.h"

namespace viewer {

namespace {

constexpr int PasswordColumn = 4;
constexpr int FirstEditableColumn = 3;

} // namespace

bool AskConnectionPassword()
{
    if (AppConnections.ConnectPass.empty())
        return true;
    const std::string answer = ui::InputBox("Enter password for connection settings", "Connection Password", "", '*');
    return AppConnections.CheckLockPassword(answer);
}

frmConnect::frmConnect() : ui::Form("frmConnect")
{
    setCaption("Database Connection Information");
    move(0, 0, 9795, 3195);
    fgConnect.move(0, 0, 9615, 2535);
    txtEdit.setTabStop(false);
    const struct {
        ui::CommandButton& button;
        const char* caption;
    } buttons[] = {{cmdLock, "&Lock"},
                   {cmdDelete, "&Delete"},
                   {cmdSaveAs, "Save As"},
                   {cmdSave, "&Save"},
                   {cmdExit, "E&xit"}};
    int x = 120;
    for (const auto& b : buttons) {
        b.button.setCaption(b.caption);
        b.button.move(x, 2640, 1215, 375);
        x += 1335;
    }

    Load = [this] {
        editor_.Hide();
        FillGrid();
    };

    fgConnect.KeyPress = [this](int& keyAscii) {
        StartCellEdit(keyAscii);
        keyAscii = 0;
    };
    fgConnect.DblClick = [this] { StartCellEdit(' '); };
    fgConnect.KeyDown = [this](int& keyCode, int shift) { fgConnect_KeyDown(keyCode, shift); };
    fgConnect.Click = [this] {
        CommitEdit();
        // The driver, server and database are never the current cell.
        if (fgConnect.col() < FirstEditableColumn)
            fgConnect.setCol(FirstEditableColumn);
    };
    fgConnect.GotFocus = [this] { CommitEdit(); };
    txtEdit.KeyPress = [](int& keyAscii) {
        if (keyAscii == ui::Key::Enter)
            keyAscii = 0;
    };

    cmdDelete.Click = [this] {
        editor_.Hide();
        AppConnections.Delete(fgConnect.row() - 1);
        FillGrid();
    };
    cmdLock.Click = [this] { cmdLock_Click(); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdSaveAs.Click = [this] { cmdSaveAs_Click(); };
    cmdExit.Click = [this] { unload(); };
}

void frmConnect::FillGrid()
{
    fgConnect.setCols(5);
    fgConnect.setRows(AppConnections.Count() + 1);
    fgConnect.setFixedRows(1);
    fgConnect.setFixedCols(3);
    const char* headings[] = {"Driver", "Server", "Database", "UserID", "Password"};
    const int widths[] = {0, 2500, 2500, 1500, 1500};
    for (int c = 0; c < 5; ++c) {
        fgConnect.setTextMatrix(0, c, headings[c]);
        if (widths[c] > 0)
            fgConnect.setColWidth(c, widths[c]);
    }
    sPasswords.assign(static_cast<std::size_t>(AppConnections.Count() + 2), std::string());
    for (int i = 0; i < AppConnections.Count(); ++i) {
        AppConnections.Locate(i);
        fgConnect.setTextMatrix(i + 1, 0, AppConnections.DLL());
        fgConnect.setTextMatrix(i + 1, 1, AppConnections.Server());
        fgConnect.setTextMatrix(i + 1, 2, AppConnections.Database());
        fgConnect.setTextMatrix(i + 1, 3, AppConnections.User());
        fgConnect.setTextMatrix(i + 1, PasswordColumn, Mask);
        sPasswords[static_cast<std::size_t>(i + 1)] = AppConnections.Password();
    }
    if (fgConnect.rows() > 1)
        fgConnect.setRow(1);
    fgConnect.setCol(FirstEditableColumn);
}

std::string frmConnect::PasswordOfRow(int row) const
{
    return row >= 0 && row < static_cast<int>(sPasswords.size()) ? sPasswords[static_cast<std::size_t>(row)]
                                                                  : std::string();
}

void frmConnect::StartCellEdit(int keyAscii)
{
    const int row = fgConnect.row();
    const int col = fgConnect.col();
    if (row < 1 || col < FirstEditableColumn)
        return;
    // A password cell opens on the password itself, masked: the four
    // stars shown in the grid never become part of it.
    const bool password = col == PasswordColumn;
    editor_.Start(keyAscii, password ? PasswordOfRow(row) : fgConnect.textMatrix(row, col), 0, password);
}

void frmConnect::CommitEdit()
{
    if (!editor_.Editing())
        return;
    const int row = editor_.Row();
    if (row < static_cast<int>(sPasswords.size()) && row < fgConnect.rows()) {
        if (editor_.Col() == PasswordColumn)
            sPasswords[static_cast<std::size_t>(row)] = editor_.Text();
        else
            fgConnect.setTextMatrix(row, editor_.Col(), editor_.Text());
    }
    editor_.Hide();
}

void frmConnect::fgConnect_KeyDown(int& keyCode, int)
{
    switch (keyCode) {
    case ui::Key::Escape:
        editor_.Hide();
        break;
    case ui::Key::Enter:
        fgConnect.setFocus();
        break;
    case ui::Key::Down:
        fgConnect.setFocus();
        ui::DoEvents();
        if (fgConnect.row() < fgConnect.rows() - 1)
            fgConnect.setRow(fgConnect.row() + 1);
        keyCode = 0;
        break;
    case ui::Key::Up:
        fgConnect.setFocus();
        ui::DoEvents();
        if (fgConnect.row() > 1)
            fgConnect.setRow(fgConnect.row() - 1);
        keyCode = 0;
        break;
    default: break;
    }
}

void frmConnect::cmdLock_Click()
{
    const std::string answer = ui::InputBox("Enter Password to lock this option", "", "", '*');
    if (answer.empty()) {
        ui::MsgBox("Can't set a blank password", ui::mb::OkOnly);
        return;
    }
    AppConnections.SetLockPassword(answer);
    AppConnections.Save();
}

void frmConnect::cmdSave_Click()
{
    CommitEdit();
    AppConnections.Clear();
    for (int r = 1; r < fgConnect.rows(); ++r) {
        AppConnections.AddNew();
        AppConnections.SetDLL(fgConnect.textMatrix(r, 0));
        AppConnections.SetServer(fgConnect.textMatrix(r, 1));
        AppConnections.SetDatabase(fgConnect.textMatrix(r, 2));
        AppConnections.SetUser(fgConnect.textMatrix(r, 3));
        AppConnections.SetPassword(PasswordOfRow(r));
    }
    AppConnections.Save();
    unload();
}

void frmConnect::cmdSaveAs_Click()
{
    CDialog.setFilter("Rexlo Connection File|Connect.xml");
    CDialog.setInitDir(AppConnections.ConnectFile.empty() ? ProgramFolder()
                                                         : CommonFile::FolderOf(AppConnections.ConnectFile));
    CDialog.setFileName("Connect.XML");
    if (!CDialog.showSave())
        return;
    AppConnections.ConnectFile = CDialog.fileName();
    AppConnections.Save();
}

} // namespace viewer
