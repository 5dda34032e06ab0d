#include "viewer/CellEditor.h"

#include <algorithm>

#include "platform/ui/Utf8.h"

namespace viewer {

CellEditor::CellEditor(ui::Grid& grid, ui::TextBox& editor) : grid_(grid), editor_(editor)
{
    editor_.setBackColor(Cyan);
    editor_.setText("");
    editor_.setVisible(false);
    grid_.Scroll += [this] {
        if (Editing())
            grid_.setFocus();
    };
}

void CellEditor::Start(int keyAscii, const std::string& cellText, int shrink, bool masked)
{
    row_ = grid_.row();
    col_ = grid_.col();
    // A current cell the wheel scrolled out of sight comes back into it
    // first: the editor always lies over its cell, inside the grid.
    if (row_ < grid_.topRow())
        grid_.setTopRow(row_);
    else if (row_ >= grid_.topRow() + grid_.visibleRows())
        grid_.setTopRow(row_ - grid_.visibleRows() + 1);
    editor_.setFont(grid_.font());
    if (keyAscii >= 0 && keyAscii <= 32) {
        editor_.setText(cellText);
        editor_.setSelStart(editor_.length());
    } else {
        editor_.setText(ui::utf8::encode(static_cast<char32_t>(keyAscii)));
        editor_.setSelStart(1);
    }
    // Where the cell shows now, the grid scrolled as the clerk left it.
    editor_.move(grid_.left() + grid_.cellLeft(), grid_.top() + grid_.cellTop(),
                 std::max(0, grid_.cellWidth() - shrink), std::max(0, grid_.cellHeight() - shrink));
    editor_.setPasswordChar(masked ? U'*' : 0);
    editor_.setVisible(true);
    editor_.setFocus();
}

void CellEditor::Hide()
{
    editor_.setVisible(false);
}

} // namespace viewer
