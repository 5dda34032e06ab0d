#pragma once
// The logon editor: the stored logons of AppConnections in a grid (driver,
// server and database fixed; user and password edited in place), deleting
// entries, locking the editor with a password, and saving the list to the
// connection file or to another one. A deletion takes the logon out of the
// list at once; edits wait for Save, which writes them over the list as it
// stands then. Passwords are never shown: their cells
// read "****" and the editor masks what is typed; the real passwords are
// kept beside the grid, one per row.
#include <string>
#include <vector>

#include "platform/ui/CommandButton.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/TextBox.h"
#include "viewer/CellEditor.h"

namespace viewer {

// True when the logon settings are not locked, or when the person gives the
// lock password asked for ("Enter password for connection settings").
bool AskConnectionPassword();

class frmConnect : public ui::Form {
public:
    static constexpr const char* Mask = "****";

    frmConnect();

    ui::Grid fgConnect{this, "fgConnect"};
    ui::TextBox txtEdit{this, "txtEdit"};
    ui::CommandButton cmdLock{this, "cmdLock"};
    ui::CommandButton cmdDelete{this, "cmdDelete"};
    ui::CommandButton cmdSaveAs{this, "cmdSaveAs"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdExit{this, "cmdExit"};
    ui::CommonDialog CDialog{this, "CDialog"};

    // Shows the logons of AppConnections as they stand; what the editor
    // changes is measured against them.
    void FillGrid();
    // The password of grid row r (from 1).
    std::string PasswordOfRow(int row) const;

private:
    struct Logon {
        std::string dll, server, database, user, password;
    };
    void ShowRows(const std::vector<Logon>& rows);
    // The grid's rows as they stand, passwords included.
    std::vector<Logon> RowsNow() const;
    void DeleteRow();
    void StartCellEdit(int keyAscii);
    void CommitEdit();
    void cmdLock_Click();
    void cmdSave_Click();
    void cmdSaveAs_Click();
    void fgConnect_KeyDown(int& keyCode, int shift);

    std::vector<std::string> sPasswords;
    // Each grid row's logon as the editor showed it: Save applies only the
    // differences to the logons as they stand then, so a logon a report run
    // added meanwhile stays.
    std::vector<Logon> shown_;
    CellEditor editor_{fgConnect, txtEdit};
};

} // namespace viewer
