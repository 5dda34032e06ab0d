/*
 * Shows the stored logons in a grid and carries the changes back to AppConnections. FillGrid
 * copies the list twice, into the grid with sPasswords beside it and into shown_, which keeps the
 * values as first shown. Typing goes through CellEditor, and CommitEdit moves the text into the
 * grid or into sPasswords. Save then compares the rows with shown_ by position and changes the
 * entries that differ, so the grid, sPasswords and shown_ have to stay in step when a row goes.
 */
#include "viewer/frmConnect.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"
#include "viewer/CommonFile.h"
#include "viewer/Globals.h"

namespace viewer {

namespace {

constexpr int PasswordColumn = 4;
// Columns 0 to 2 identify the logon and are fixed; editing starts at the user in column 3.
constexpr int FirstEditableColumn = 3;

// The entry of AppConnections that holds `shown`'s driver, server,
// database and user, as the list stands now; -1 when none does.
int FindLogon(const std::string& dll, const std::string& server, const std::string& database,
              const std::string& user)
{
    // Locate moves the list's current entry, so a search ends with the match as the current one.
    // Of two entries with the same four values the first is found.
    for (int i = 0; i < AppConnections.Count(); ++i) {
        AppConnections.Locate(i);
        if (AppConnections.DLL() == dll && AppConnections.Server() == server && AppConnections.Database() == database
            && AppConnections.User() == user)
            return i;
    }
    return -1;
}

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
        // A button is 1215 wide and the step 1335, which leaves gaps of 120: the buttons start at
        // 120, 1455, 2790, 4125 and 5460.
        x += 1335;
    }

    Load = [this] {
        editor_.Hide();
        FillGrid();
    };

    // The key is handed to the cell editor, and the zero passed back through the reference leaves
    // nothing for the grid to act on.
    fgConnect.KeyPress = [this](int& keyAscii) {
        StartCellEdit(keyAscii);
        keyAscii = 0;
    };
    fgConnect.DblClick = [this] { StartCellEdit(' '); };
    fgConnect.KeyDown = [this](int& keyCode, int shift) { fgConnect_KeyDown(keyCode, shift); };
    fgConnect.Click = [this] {
        // CommitEdit goes by the row and column kept in the editor, so the text lands in the cell
        // it was typed for even though the click has already moved the current one.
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

    cmdDelete.Click = [this] { DeleteRow(); };
    cmdLock.Click = [this] { cmdLock_Click(); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdSaveAs.Click = [this] { cmdSaveAs_Click(); };
    cmdExit.Click = [this] { unload(); };
}

void frmConnect::FillGrid()
{
    std::vector<Logon> logons;
    for (int i = 0; i < AppConnections.Count(); ++i) {
        AppConnections.Locate(i);
        logons.push_back({AppConnections.DLL(), AppConnections.Server(), AppConnections.Database(),
                          AppConnections.User(), AppConnections.Password()});
    }
    // Grid row r corresponds to shown_[r - 1] from here on.
    shown_ = logons;
    ShowRows(logons);
}

// Redraws the grid and refills sPasswords but leaves shown_ alone. DeleteRow relies on this: the
// edited rows are drawn again and are still compared with their first values.
void frmConnect::ShowRows(const std::vector<Logon>& rows)
{
    const int count = static_cast<int>(rows.size());
    fgConnect.setCols(5);
    fgConnect.setRows(count + 1);
    fgConnect.setFixedRows(1);
    fgConnect.setFixedCols(3);
    const char* headings[] = {"Driver", "Server", "Database", "UserID", "Password"};
    const int widths[] = {0, 2500, 2500, 1500, 1500};
    for (int c = 0; c < 5; ++c) {
        fgConnect.setTextMatrix(0, c, headings[c]);
        // A width of 0 in the table means that the column keeps the width the grid gives it.
        if (widths[c] > 0)
            fgConnect.setColWidth(c, widths[c]);
    }
    // Indexed by grid row, so slot 0 belongs to the headings and stays empty. Three logons make
    // five slots, of which 1 to 3 hold passwords.
    sPasswords.assign(static_cast<std::size_t>(count + 2), std::string());
    for (int i = 0; i < count; ++i) {
        const Logon& logon = rows[static_cast<std::size_t>(i)];
        fgConnect.setTextMatrix(i + 1, 0, logon.dll);
        fgConnect.setTextMatrix(i + 1, 1, logon.server);
        fgConnect.setTextMatrix(i + 1, 2, logon.database);
        fgConnect.setTextMatrix(i + 1, 3, logon.user);
        fgConnect.setTextMatrix(i + 1, PasswordColumn, Mask);
        sPasswords[static_cast<std::size_t>(i + 1)] = logon.password;
    }
    if (fgConnect.rows() > 1)
        fgConnect.setRow(1);
    fgConnect.setCol(FirstEditableColumn);
}

std::vector<frmConnect::Logon> frmConnect::RowsNow() const
{
    std::vector<Logon> rows;
    for (int r = 1; r < fgConnect.rows(); ++r)
        rows.push_back({fgConnect.textMatrix(r, 0), fgConnect.textMatrix(r, 1), fgConnect.textMatrix(r, 2),
                        fgConnect.textMatrix(r, 3), PasswordOfRow(r)});
    return rows;
}

void frmConnect::DeleteRow()
{
    // An open edit is dropped, not stored: it remembers its row by number, and the rows below the
    // deleted one move up.
    editor_.Hide();
    const int row = fgConnect.row();
    std::vector<Logon> rows = RowsNow();
    if (row < 1 || row > static_cast<int>(rows.size()) || row > static_cast<int>(shown_.size()))
        return;
    const auto at = static_cast<std::size_t>(row - 1);
    // The entry leaves the list at once: a Save As or a Lock writes the
    // list without it, and no later report run logs on with it. The other
    // rows keep what the person typed in them, for Save.
    const Logon& gone = shown_[at];
    // The search uses the values as first shown, since a user name edited in the grid is not in
    // the list yet. It has to come before the erase, because gone refers to an element of shown_.
    if (const int i = FindLogon(gone.dll, gone.server, gone.database, gone.user); i >= 0)
        AppConnections.Delete(i);
    shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(at));
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(at));
    ShowRows(rows);
    // The selection stays at the same number where it can. Of three logons, deleting row 2 selects
    // the former row 3, now in its place; deleting row 3 selects row 2, the new last one.
    if (row < fgConnect.rows())
        fgConnect.setRow(row);
    else if (fgConnect.rows() > 1)
        fgConnect.setRow(fgConnect.rows() - 1);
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
    // An edit whose row is gone by now is dropped instead of being written past the end.
    if (row < static_cast<int>(sPasswords.size()) && row < fgConnect.rows()) {
        // The password cell itself keeps the mask; the typed text goes to sPasswords, from where
        // RowsNow takes it.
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
        // Hiding the editor without CommitEdit discards what was typed.
        editor_.Hide();
        break;
    case ui::Key::Enter:
        fgConnect.setFocus();
        break;
    case ui::Key::Down:
    case ui::Key::Up:
        // The grid then moves the current row one itself, into sight when
        // it lay beyond the rows shown.
        fgConnect.setFocus();
        ui::DoEvents();
        break;
    default: break;
    }
}

void frmConnect::cmdLock_Click()
{
    const std::string answer = ui::InputBox("Enter Password to lock this option", "", "", '*');
    // AskConnectionPassword takes an empty lock password to mean unlocked, so a blank one could
    // not lock anything.
    if (answer.empty()) {
        ui::MsgBox("Can't set a blank password", ui::mb::OkOnly);
        return;
    }
    AppConnections.SetLockPassword(answer);
    // Writes the list as it stands; edits in the grid that were not saved are not part of it.
    AppConnections.Save();
}

void frmConnect::cmdSave_Click()
{
    // Must come before RowsNow, or the text in a cell still being edited would be missing from the
    // comparison.
    CommitEdit();
    // The logons as they stand now: a report run may have added some while
    // the editor stood open. Each of the editor's changes is made on the
    // logon it showed, found by driver, server, database and user.
    auto find = [](const Logon& shown) { return FindLogon(shown.dll, shown.server, shown.database, shown.user); };
    const std::vector<Logon> rows = RowsNow();
    for (std::size_t r = 0; r < rows.size() && r < shown_.size(); ++r) {
        const Logon& now = rows[r];
        const Logon& was = shown_[r];
        if (now.user == was.user && now.password == was.password)
            continue;
        // Looks for the old values: if the user was changed from "sales" to "stock", the list
        // still holds "sales".
        const int i = find(was);
        if (i >= 0) {
            AppConnections.Locate(i);
        } else {
            // Deleted elsewhere meanwhile: the clerk's edit brings it back.
            AppConnections.AddNew();
            AppConnections.SetDLL(now.dll);
            AppConnections.SetServer(now.server);
            AppConnections.SetDatabase(now.database);
        }
        // The user and the password are set separately, so changing the user alone does not
        // overwrite a password that was changed in the list meanwhile.
        if (i < 0 || now.user != was.user)
            AppConnections.SetUser(now.user);
        if (i < 0 || now.password != was.password)
            AppConnections.SetPassword(now.password);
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
    // This switches AppConnections to the chosen file, so later saves go there as well, not just
    // this one.
    AppConnections.ConnectFile = CDialog.fileName();
    AppConnections.Save();
}

} // namespace viewer
