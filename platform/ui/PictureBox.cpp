/*
 * Records drawing in two lists, texts and lines, which grow until cls empties them; print and
 * drawLine also move the current position.
 */
#include "platform/ui/PictureBox.h"

namespace ui {

PictureBox::PictureBox(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {
    setBackColor(colors::ButtonFace);
}

void PictureBox::setPicture(std::string file) {
    picture_ = std::move(file);
    changed(Prop::Picture);
}

void PictureBox::setStretch(bool on) {
    stretch_ = on;
    changed(Prop::Style);
}

// The entry takes its own font and colour, so later changes leave earlier texts alone. A 10-point
// font moves down 10 * 20 * 1.2 = 240 twips.
void PictureBox::print(const std::string& text) {
    texts_.push_back(DrawnText{currentX_, currentY_, text, font(), foreColor()});
    currentX_ = 0;
    // One line of text: the font's size in points, 20 twips a point, with leading.
    currentY_ += static_cast<int>(font().size * 20 * 1.2 + 0.5);
    changed(Prop::Drawing);
}

void PictureBox::drawLine(int x1, int y1, int x2, int y2, Color c) {
    lines_.push_back(DrawnLine{x1, y1, x2, y2, c});
    currentX_ = x2;
    currentY_ = y2;
    changed(Prop::Drawing);
}

void PictureBox::cls() {
    texts_.clear();
    lines_.clear();
    currentX_ = currentY_ = 0;
    changed(Prop::Drawing);
}

}  // namespace ui
