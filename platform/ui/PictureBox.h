#pragma once
// A picture box: shows a picture file, holds other controls, and keeps what
// the window draws into it (text at the current position, lines) until
// cleared, so a front end can paint it and a test can read it.
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class PictureBox : public Control {
public:
    struct DrawnText {
        int x, y;
        std::string text;
        Font font;
        Color color;
    };
    struct DrawnLine {
        int x1, y1, x2, y2;
        Color color;
    };

    PictureBox(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::PictureBox; }
    bool canHoldFocus() const override { return true; }

    const std::string& picture() const { return picture_; }
    void setPicture(std::string file);
    // Drawn to the box's full size instead of at its own size from the top
    // left corner.
    bool stretch() const { return stretch_; }
    void setStretch(bool on);

    int currentX() const { return currentX_; }
    int currentY() const { return currentY_; }
    void setCurrentX(int x) { currentX_ = x; }
    void setCurrentY(int y) { currentY_ = y; }
    // Writes text at the current position and moves to the start of the next
    // line (the line height follows the font size).
    void print(const std::string& text);
    void drawLine(int x1, int y1, int x2, int y2, Color c);
    // Clears the drawing and goes back to the top left.
    void cls();

    const std::vector<DrawnText>& drawnTexts() const { return texts_; }
    const std::vector<DrawnLine>& drawnLines() const { return lines_; }

private:
    std::string picture_;
    bool stretch_ = false;
    int currentX_ = 0, currentY_ = 0;
    std::vector<DrawnText> texts_;
    std::vector<DrawnLine> lines_;
};

}  // namespace ui
