#pragma once
// A grid of text cells: rows and columns (the first fixedRows rows and
// fixedCols columns are headings), column widths in twips, the current cell
// and the selected row. A click on a cell makes it current and raises Click.
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class Grid : public Control {
public:
    Grid(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::Grid; }
    bool canHoldFocus() const override { return true; }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void setRows(int n);
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedRows(int n);
    void setFixedCols(int n);

    const std::string& textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, std::string t);
    int colWidth(int col) const;
    void setColWidth(int col, int twips);

    int row() const { return row_; }
    int col() const { return col_; }
    void setRow(int r);
    void setCol(int c);
    // Adds a row at the end with the cells given, tab-separated.
    void addItem(const std::string& tabbedCells);
    void removeItem(int row);
    void clear();   // empties every cell, keeps the size

protected:
    void actOnKey(int keyCode, int shift) override;

private:
    friend class Input;
    void checkCell(int r, int c) const;
    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    std::vector<std::vector<std::string>> cells_;
    std::vector<int> widths_;
    int row_ = 1, col_ = 1;
};

}  // namespace ui
