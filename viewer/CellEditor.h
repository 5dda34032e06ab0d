#pragma once
// The in-place editor of the viewer's grid windows: a borderless cyan text
// box laid over the grid's current cell. Typing a character on a cell starts
// it with that character alone (replacing the value); Space, Enter, other
// control keys and a double-click start it with the cell's text and the
// caret at its end. The window decides where the edited text goes when the
// edit ends (leaving the cell, the grid taking the focus back, Save).
// The wheel or the scroll bar moving the grid under an open edit ends it:
// the grid takes the focus back, so the text goes to the row the edit was
// opened on and never stays in a box lying over another row.
#include <string>

#include "platform/ui/Grid.h"
#include "platform/ui/TextBox.h"

namespace viewer {

class CellEditor {
public:
    static constexpr ui::Color Cyan = 0x00FFFF;

    CellEditor(ui::Grid& grid, ui::TextBox& editor);

    // Starts editing the grid's current cell. `shrink` is taken off the
    // cell's width and height; `masked` shows every character as "*".
    void Start(int keyAscii, const std::string& cellText, int shrink, bool masked);
    bool Editing() const { return editor_.visible(); }
    // The cell being edited.
    int Row() const { return row_; }
    int Col() const { return col_; }
    std::string Text() const { return editor_.text(); }
    void Hide();

private:
    ui::Grid& grid_;
    ui::TextBox& editor_;
    int row_ = 0, col_ = 0;
};

} // namespace viewer
