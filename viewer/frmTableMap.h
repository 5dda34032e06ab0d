#pragma once
// The table-mapping editor: the mappings of AppTableMaps in a grid (report
// identifier, the table to replace, the table to use instead), edited in
// place; Save replaces the whole list by the grid's rows and writes it.
// Examine Report adds one mapping per table of the report in sRptFile.
#include <string>

#include "platform/ui/CommonDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TextBox.h"
#include "viewer/CellEditor.h"

namespace viewer {

class frmTableMap : public ui::Form {
public:
    frmTableMap();

    ui::Grid fgTables{this, "fgTables"};
    ui::TextBox txtEdit{this, "txtEdit"};
    ui::CommonDialog CDialog{this, "CDialog"};

    ui::Menu mnuFile{this, "mnuFile"};
    ui::Menu mnuFileOpen{&mnuFile, "mnuFileOpen"};
    ui::Menu mnuSave{&mnuFile, "mnuSave"};
    ui::Menu mnuFileBar{&mnuFile, "mnuFileBar"};
    ui::Menu mnuExit{&mnuFile, "mnuExit"};
    ui::Menu mnuMap{this, "mnuMap"};
    ui::Menu mnuInsertMap{&mnuMap, "mnuInsertMap"};
    ui::Menu mnuDelMap{&mnuMap, "mnuDelMap"};
    ui::Menu mnuExamine{&mnuMap, "mnuExamine"};
    ui::Menu mnuHelp{this, "mnuHelp"};

    // The report whose tables Examine Report collects, and the identifier it
    // gives their mappings. "&Open new report" chooses the file.
    std::string sRptFile;
    std::string sRptID;

    void InitGrid();
    void FillGrid();

private:
    void StartCellEdit(int keyAscii);
    // The editor's text into the cell it was opened on.
    void CommitEdit();
    void DeleteMap();
    void SaveMaps();

    CellEditor editor_{fgTables, txtEdit};
};

} // namespace viewer
