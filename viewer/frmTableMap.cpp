/*
 * Edits the table mappings on a working copy: the grid is filled from the shared AppTableMaps, and
 * cell edits reach only the grid until Save rebuilds the list from its rows. A cell is edited in a
 * text box through editor_, whose text enters the grid only on a commit. Inserting, deleting and
 * saving therefore commit first, before they change or read the rows.
 */
#include "viewer/frmTableMap.h"

#include <algorithm>

#include "viewer/Globals.h"
#include "viewer/ReportLogon.h"

namespace viewer {

frmTableMap::frmTableMap() : ui::Form("frmTableMap")
{
    setCaption("Table Mapping");
    move(0, 0, 9750, 3330);
    txtEdit.setTabStop(false);

    mnuFile.setCaption("&File");
    mnuFileOpen.setCaption("&Open new report");
    mnuSave.setCaption("&Save");
    mnuFileBar.setCaption("-");
    mnuExit.setCaption("E&xit");
    mnuMap.setCaption("&Map");
    mnuInsertMap.setCaption("&Insert Map");
    mnuDelMap.setCaption("&Delete Map");
    mnuExamine.setCaption("Examine Report");
    mnuHelp.setCaption("&Help");

    Load = [this] {
        txtEdit.setText("");
        editor_.Hide();
        FillGrid();
    };
    Resize = [this] {
        if (windowState() != ui::WindowState::Minimized)
            fgTables.move(0, 0, std::max(0, scaleWidth()), std::max(0, scaleHeight()));
    };

    // Zeroed once the editor has the key, so the grid does not act on it as well.
    fgTables.KeyPress = [this](int& keyAscii) {
        StartCellEdit(keyAscii);
        keyAscii = 0;
    };
    fgTables.DblClick = [this] { StartCellEdit(' '); };
    fgTables.Click = [this] {
        // The grid moved to another cell: the edit of the one left ends.
        CommitEdit();
        // The report column is narrow, so its full identifier is given as the hint; the heading
        // row gives none.
        fgTables.setHint(fgTables.row() >= 1 ? fgTables.textMatrix(fgTables.row(), 0) : std::string());
    };
    fgTables.GotFocus = [this] { CommitEdit(); };

    mnuFileOpen.Click = [this] {
        CDialog.setFilter("Report (*.rpt)|*.rpt|");
        // A cancelled dialog keeps the file chosen before.
        CDialog.setFileName("");
        if (CDialog.showOpen())
            sRptFile = CDialog.fileName();
    };
    mnuSave.Click = [this] { SaveMaps(); };
    mnuExit.Click = [this] { unload(); };
    // The new row goes to the end, wherever the current row is.
    mnuInsertMap.Click = [this] {
        CommitEdit();
        fgTables.setRows(fgTables.rows() + 1);
    };
    mnuDelMap.Click = [this] { DeleteMap(); };
    // An open edit is dropped, not committed, because the grid is rebuilt from AppTableMaps; grid
    // changes not yet saved go with it.
    mnuExamine.Click = [this] {
        editor_.Hide();
        InitGrid();
        ReportLogon::ExamineReportTables(sRptID, sRptFile);
        FillGrid();
    };
}

// Cutting to one row drops all mappings and keeps the heading. No column is fixed, so the report
// identifier can be edited too.
void frmTableMap::InitGrid()
{
    fgTables.setRows(1);
    fgTables.setCols(3);
    fgTables.setFixedRows(1);
    fgTables.setFixedCols(0);
    const struct {
        const char* heading;
        int width;
    } columns[] = {{"Report", 500}, {"Database", 4500}, {"New Database", 4500}};
    for (int c = 0; c < 3; ++c) {
        fgTables.setColWidth(c, columns[c].width);
        fgTables.setTextMatrix(0, c, columns[c].heading);
    }
}

void frmTableMap::FillGrid()
{
    InitGrid();
    // Locate selects the entry that the getters below read, so it must come first. Entry 0 lands
    // in row 1, under the heading.
    for (int i = 0; i < AppTableMaps.Count(); ++i) {
        AppTableMaps.Locate(i);
        fgTables.setRows(fgTables.rows() + 1);
        const int row = fgTables.rows() - 1;
        fgTables.setTextMatrix(row, 0, AppTableMaps.ReportID());
        fgTables.setTextMatrix(row, 1, AppTableMaps.OriginalTable());
        fgTables.setTextMatrix(row, 2, AppTableMaps.NewTable());
    }
    if (fgTables.rows() > 1)
        fgTables.setRow(1);
}

void frmTableMap::StartCellEdit(int keyAscii)
{
    if (fgTables.row() < 1)
        return;
    editor_.Start(keyAscii, fgTables.textMatrix(fgTables.row(), fgTables.col()), 8, false);
}

// Writes to the cell the editor was opened on, not the grid's current one, which has already moved
// when a click ends the edit. The row check covers a grid that has shrunk since.
void frmTableMap::CommitEdit()
{
    if (!editor_.Editing())
        return;
    if (editor_.Row() < fgTables.rows())
        fgTables.setTextMatrix(editor_.Row(), editor_.Col(), editor_.Text());
    editor_.Hide();
}

void frmTableMap::DeleteMap()
{
    if (fgTables.rows() < 2)
        return;
    CommitEdit();
    // Later rows move up by one and the last is cut. With three mappings and row 2 current, row 3
    // is copied over row 2 and the row count falls from 4 to 3. The heading is never removed, as
    // the row is at least 1.
    const int row = std::max(1, fgTables.row());
    for (int r = row; r < fgTables.rows() - 1; ++r)
        for (int c = 0; c < 3; ++c)
            fgTables.setTextMatrix(r, c, fgTables.textMatrix(r + 1, c));
    fgTables.setRows(fgTables.rows() - 1);
}

void frmTableMap::SaveMaps()
{
    CommitEdit();
    AppTableMaps.Clear();
    // Starts below the heading. AddNew comes before the setters, which fill the entry it adds;
    // blank rows are stored as well.
    for (int r = 1; r < fgTables.rows(); ++r) {
        AppTableMaps.AddNew();
        AppTableMaps.SetReportID(fgTables.textMatrix(r, 0));
        AppTableMaps.SetOriginalTable(fgTables.textMatrix(r, 1));
        AppTableMaps.SetNewTable(fgTables.textMatrix(r, 2));
    }
    AppTableMaps.Save();
    unload();
}

} // namespace viewer
