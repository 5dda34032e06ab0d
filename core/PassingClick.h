#pragma once
// A box that a mouse click empties so that its value can be chosen anew (the
// address block's city, the bank, branch and account boxes), together with
// the boxes and labels that hang on it. A clerk also clicks such a box only
// to pass through it; left as the click emptied it - nothing typed into it
// since - it gets back what it and they showed before the click, so that a
// record shown and then altered never stores an emptied value nobody chose.
// A box into which anything was typed (a name, a deletion) keeps what the
// clerk made of it. Enter is no choice: it opens the box's list or moves on,
// and a list closed with nothing chosen, or Enter alone, leaves the box as
// the click emptied it, which gives it back on leaving like any pass.
//
// The owner calls the steps from the box's handlers: clicked() first in
// Click, before emptying; typed() first in KeyPress, with the key as it came;
// left() first in LostFocus, before any check of the box. A box given back
// shows what it showed before the click, hanging boxes included: what the
// check on leave fills into an emptied box (a city's CEP) must not go over
// them, so left() says whether it gave back. An owner whose hanging boxes
// hold data of their own (an account under its branch) calls hold() at the
// end of Click: they show what they held until a key goes into the box,
// which empties them as the click would have; what the owner empties when
// the box is empty (Enter opening its list) leaves them alone while
// holding() says they are held.
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace core {

class PassingClick {
public:
    // `ownLabels` describe the box itself: emptied with it, given back with
    // it, never held.
    PassingClick(ui::TextBox& box, std::vector<ui::TextBox*> boxes, std::vector<ui::Label*> labels,
                 std::vector<ui::Label*> ownLabels = {});

    void clicked();
    void hold();
    void typed(int keyAscii);
    // True when the box was given back what it showed before the click.
    bool left();
    // The click's emptying is pending and the hanging boxes show what they
    // held.
    bool holding() const { return pending_ && held_; }

private:
    // What hangs on the box goes as the click emptied it.
    void release();

    ui::TextBox& box_;
    std::vector<ui::TextBox*> boxes_;
    std::vector<ui::Label*> labels_;
    std::vector<ui::Label*> ownLabels_;
    // What they showed before the click.
    std::vector<std::string> boxTexts_;
    std::vector<std::string> labelCaptions_;
    std::vector<std::string> ownCaptions_;
    std::string boxText_;
    // What the click made of the held boxes and labels.
    std::vector<std::string> emptiedTexts_;
    std::vector<std::string> emptiedCaptions_;
    bool pending_ = false;
    bool held_ = false;
};

}  // namespace core
