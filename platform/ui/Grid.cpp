/*
 * Holds a table of strings with its column widths, current cell and scroll position, and reports
 * changes through changed(). Resizing keeps cells_ and widths_ in step with rows_ and cols_, which
 * the index checks rely on. Setting the current cell from code neither scrolls nor raises Click,
 * while keys run from actOnKey through moveTo, which does both.
 */
#include "platform/ui/Grid.h"

#include <algorithm>
#include <string>

namespace ui {

Grid::Grid(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {
    cells_.assign(static_cast<std::size_t>(rows_), std::vector<std::string>(static_cast<std::size_t>(cols_)));
    widths_.assign(static_cast<std::size_t>(cols_), 960);
}

void Grid::setRows(int n) {
    if (n < 0) throw Error("Invalid property value: " + displayName() + ".Rows");
    rows_ = n;
    cells_.resize(static_cast<std::size_t>(n), std::vector<std::string>(static_cast<std::size_t>(cols_)));
    // Headings and current row are cut to the new size first, since placeTopRow derives its limits
    // from fixedRows_ and rows_. With n = 0 the current row becomes 0, which names no cell.
    fixedRows_ = std::min(fixedRows_, n);
    row_ = std::clamp(row_, 0, std::max(0, n - 1));
    changed(Prop::Items);
    placeTopRow(topRow_);
}

void Grid::setCols(int n) {
    if (n < 0) throw Error("Invalid property value: " + displayName() + ".Cols");
    cols_ = n;
    for (auto& r : cells_) r.resize(static_cast<std::size_t>(n));
    widths_.resize(static_cast<std::size_t>(n), 960);
    fixedCols_ = std::min(fixedCols_, n);
    col_ = std::clamp(col_, 0, std::max(0, n - 1));
    changed(Prop::Items);
}

void Grid::setFixedRows(int n) {
    fixedRows_ = std::clamp(n, 0, rows_);
    changed(Prop::Items);
    // More headings can push the first scrolling row down: going from 1 to 3 moves a top row of 1
    // to 3.
    placeTopRow(topRow_);
}

void Grid::setFixedCols(int n) {
    fixedCols_ = std::clamp(n, 0, cols_);
    changed(Prop::Items);
}

void Grid::checkCell(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_)
        throw Error("Subscript out of range: " + displayName() + " cell " + std::to_string(r) + "," + std::to_string(c));
}

const std::string& Grid::textMatrix(int r, int c) const {
    checkCell(r, c);
    return cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

void Grid::setTextMatrix(int r, int c, std::string t) {
    checkCell(r, c);
    cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = std::move(t);
    changed(Prop::Items);
}

int Grid::colWidth(int c) const {
    checkCell(0, c);
    return widths_[static_cast<std::size_t>(c)];
}

void Grid::setColWidth(int c, int twips) {
    // Checks the column alone, so widths can be set while the grid has no rows.
    if (c < 0 || c >= cols_) throw Error("Subscript out of range: " + displayName() + " column " + std::to_string(c));
    widths_[static_cast<std::size_t>(c)] = twips;
    changed(Prop::Style);
}

void Grid::setRow(int r) {
    if (r < 0 || r >= rows_) throw Error("Invalid row value: " + displayName() + " " + std::to_string(r));
    if (r == row_) return;
    row_ = r;
    changed(Prop::ListIndex);
}

void Grid::setCol(int c) {
    if (c < 0 || c >= cols_) throw Error("Invalid column value: " + displayName() + " " + std::to_string(c));
    if (c == col_) return;
    col_ = c;
    changed(Prop::ListIndex);
}

void Grid::setTopRow(int r) {
    placeTopRow(std::min(r, lastTopRow()));
}

void Grid::placeTopRow(int r) {
    // The upper bound is never below fixedRows_, as clamp needs ordered bounds even when every row
    // is a heading.
    r = std::clamp(r, fixedRows_, std::max(fixedRows_, rows_ - 1));
    if (r == topRow_) return;
    topRow_ = r;
    changed(Prop::TopIndex);
}

int Grid::visibleRows() const {
    // A horizontal scroll bar, there when the columns are wider than the
    // grid beside its vertical one, takes its width off the rows' height.
    int inside = height() - 2 * BorderWidth;
    int widths = 0;
    for (int w : widths_) widths += w;
    if (widths > width() - 2 * BorderWidth - ScrollBarWidth) inside -= ScrollBarWidth;
    // A height of 2460 leaves 2400 inside, so 10 rows, 9 of them below one heading; a horizontal
    // scroll bar leaves 2190 and 8.
    return std::max(1, inside / RowHeight - fixedRows_);
}

int Grid::lastTopRow() const {
    return std::max(fixedRows_, rows_ - visibleRows());
}

int Grid::cellLeft() const {
    int left = BorderWidth;
    for (int c = 0; c < col_ && c < cols_; ++c) left += widths_[static_cast<std::size_t>(c)];
    return left;
}

int Grid::cellTop() const {
    // Heading rows ignore scrolling. With one heading and top row 5, row 7 is shown fourth, at 30
    // + 3 * 240 = 750, and row 3 gives -210.
    const int shownAt = row_ < fixedRows_ ? row_ : fixedRows_ + row_ - topRow_;
    return BorderWidth + shownAt * RowHeight;
}

void Grid::addItem(const std::string& tabbedCells) {
    setRows(rows_ + 1);
    std::size_t start = 0;
    // An empty piece still fills its cell, so "a", two tabs and "b" give "a", "" and "b". Pieces
    // beyond the last column are dropped, and missing ones leave their cells empty.
    for (int c = 0; c < cols_ && start <= tabbedCells.size(); ++c) {
        std::size_t end = tabbedCells.find('\t', start);
        if (end == std::string::npos) end = tabbedCells.size();
        cells_[static_cast<std::size_t>(rows_ - 1)][static_cast<std::size_t>(c)] = tabbedCells.substr(start, end - start);
        start = end + 1;
    }
    changed(Prop::Items);
}

void Grid::removeItem(int r) {
    if (r < 0 || r >= rows_) throw Error("Subscript out of range: " + displayName() + " row " + std::to_string(r));
    cells_.erase(cells_.begin() + r);
    --rows_;
    // The current row keeps its number, so removing it selects the row that followed, or the new
    // last row.
    row_ = std::clamp(row_, 0, std::max(0, rows_ - 1));
    changed(Prop::Items);
    placeTopRow(topRow_);
}

void Grid::clear() {
    for (auto& r : cells_)
        for (auto& c : r) c.clear();
    changed(Prop::Items);
}

void Grid::actOnKey(int keyCode, int shift) {
    // Without a cell outside the headings, the limits below would have nothing valid to land on.
    if (rows_ <= fixedRows_ || cols_ <= fixedCols_) return;
    const bool ctrl = (shift & Mod::Ctrl) != 0;
    const int page = visibleRows();
    int r = row_, c = col_;
    switch (keyCode) {
    case Key::Up: r = std::max(fixedRows_, r - 1); break;
    case Key::Down: r = std::min(rows_ - 1, r + 1); break;
    case Key::Left: c = std::max(fixedCols_, c - 1); break;
    case Key::Right: c = std::min(cols_ - 1, c + 1); break;
    // A page turns the rows in sight with the current one, which keeps its
    // place on the screen where the grid can scroll that far.
    case Key::PageUp:
        r = std::max(fixedRows_, r - page);
        // Scrolling by the same page keeps the row's place: with page 9, row 24 under top row 20
        // becomes row 15 under 11.
        placeTopRow(topRow_ - page);
        break;
    case Key::PageDown:
        r = std::min(rows_ - 1, r + page);
        placeTopRow(std::min(topRow_ + page, lastTopRow()));
        break;
    case Key::Home:
        c = fixedCols_;
        if (ctrl) r = fixedRows_;
        break;
    case Key::End:
        c = cols_ - 1;
        if (ctrl) r = rows_ - 1;
        break;
    default: return;
    }
    moveTo(r, c);
}

void Grid::moveTo(int r, int c) {
    // Scrolls even when the cell stays the same, so a key at the grid's edge still brings the
    // current row back into sight.
    showRow(r);
    if (r == row_ && c == col_) return;
    row_ = r;
    col_ = c;
    changed(Prop::ListIndex);
    // Click comes last, so its handlers read the new cell.
    fire(Click);
}

// Scrolls no further than needed: with 9 visible rows, reaching row 30 from above makes 22 the top
// row.
void Grid::showRow(int r) {
    if (r < fixedRows_) return;
    if (r < topRow_)
        placeTopRow(r);
    else if (r >= topRow_ + visibleRows())
        placeTopRow(r - visibleRows() + 1);
}

}  // namespace ui
