#pragma once
// A grid of text cells: rows and columns (the first fixedRows rows and
// fixedCols columns are headings), column widths in twips, the current cell
// and the selected row. A click on a cell makes it current and raises Click;
// a click on a heading row raises Click and leaves the current cell. The
// heading rows stay in place while the rows below them scroll: topRow is the
// first of those in sight, moved by the person's wheel and scroll bar
// (Input::scrollGrid) and by the keys, which keep the current row in sight.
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

    // Every row is this high, on every front end; a border of BorderWidth
    // runs round the cells, and a scroll bar is ScrollBarWidth across.
    static constexpr int RowHeight = 240;
    static constexpr int BorderWidth = 30;
    static constexpr int ScrollBarWidth = 210;

    int row() const { return row_; }
    int col() const { return col_; }
    // Set from code, the current cell may lie out of sight, as the grid
    // scrolls only for the person.
    void setRow(int r);
    void setCol(int c);

    // The first scrolling row in sight, below the heading rows.
    int topRow() const { return topRow_; }
    // Kept between the first scrolling row and lastTopRow().
    void setTopRow(int r);
    // How many scrolling rows the grid shows whole below its heading rows
    // (at least one), and the top row that shows the last row at the bottom.
    int visibleRows() const;
    int lastTopRow() const;
    // The current cell's place and size, in twips from the grid's corner,
    // as it shows now: a cell scrolled out of sight lies above or below the
    // grid's area.
    int cellLeft() const;
    int cellTop() const;
    int cellWidth() const { return colWidth(col_); }
    int cellHeight() const { return RowHeight; }
    // Adds a row at the end with the cells given, tab-separated.
    void addItem(const std::string& tabbedCells);
    void removeItem(int row);
    void clear();   // empties every cell, keeps the size

    // Raised when the person's wheel or scroll bar has moved the rows in
    // sight (Input::scrollGrid), after the move: what lies over a cell (an
    // editor) must follow it or end there.
    Event<> Scroll;

protected:
    void actOnKey(int keyCode, int shift) override;

private:
    friend class Input;
    void checkCell(int r, int c) const;
    // The person's moves: the cell becomes current and comes into sight.
    void moveTo(int r, int c);
    void showRow(int r);
    // Top row kept to a row of the grid below the headings.
    void placeTopRow(int r);
    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    std::vector<std::vector<std::string>> cells_;
    std::vector<int> widths_;
    int row_ = 1, col_ = 1;
    int topRow_ = 1;
};

}  // namespace ui
