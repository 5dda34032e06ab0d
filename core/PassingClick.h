#pragma once
// A box that a mouse click empties so that its value can be chosen anew (the
// address block's city, the bank, branch and account boxes), together with
// the boxes and labels that hang on it. A clerk also clicks such a box only
// to pass through it; left as the click emptied it - nothing typed into it
// since - it gets back what it and they showed before the click, so that a
// record shown and then altered never stores an emptied value nobody chose.
// A box into which anything was typed (a name, Enter for its list, a
// deletion) keeps what the clerk made of it.
//
// The owner calls the three steps from the box's handlers: clicked() first
// in Click, before emptying; typed() from KeyPress; left() first in
// LostFocus, before any check of the box.
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace core {

class PassingClick {
public:
    PassingClick(ui::TextBox& box, std::vector<ui::TextBox*> boxes, std::vector<ui::Label*> labels);

    void clicked();
    void typed() { pending_ = false; }
    void left();

private:
    ui::TextBox& box_;
    std::vector<ui::TextBox*> boxes_;
    std::vector<ui::Label*> labels_;
    std::vector<std::string> boxTexts_;
    std::vector<std::string> labelCaptions_;
    std::string boxText_;
    bool pending_ = false;
};

}  // namespace core
