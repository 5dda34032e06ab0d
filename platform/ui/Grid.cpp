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
    fixedRows_ = std::min(fixedRows_, n);
    row_ = std::clamp(row_, 0, std::max(0, n - 1));
    changed(Prop::Items);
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

void Grid::addItem(const std::string& tabbedCells) {
    setRows(rows_ + 1);
    std::size_t start = 0;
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
    row_ = std::clamp(row_, 0, std::max(0, rows_ - 1));
    changed(Prop::Items);
}

void Grid::clear() {
    for (auto& r : cells_)
        for (auto& c : r) c.clear();
    changed(Prop::Items);
}

void Grid::actOnKey(int keyCode, int) {
    int r = row_, c = col_;
    if (keyCode == Key::Up) r = std::max(fixedRows_, r - 1);
    if (keyCode == Key::Down) r = std::min(rows_ - 1, r + 1);
    if (keyCode == Key::Left) c = std::max(fixedCols_, c - 1);
    if (keyCode == Key::Right) c = std::min(cols_ - 1, c + 1);
    if (r != row_ || c != col_) {
        row_ = r;
        col_ = c;
        changed(Prop::ListIndex);
        fire(Click);
    }
}

}  // namespace ui
