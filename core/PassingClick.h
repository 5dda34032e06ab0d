#pragma once
// A box that a mouse click or its lookup button empties so that its value
// can be chosen anew (the address block's city and district, the bank,
// branch and account boxes, a position's code), together with the boxes and
// labels that hang on it. A clerk also clicks such a box only to pass
// through it, and opens its list only to look; left as the click emptied it
// - nothing typed into it since - or the list closed with nothing chosen, it
// gets back what it and they showed before, so that a record shown and then
// altered never stores an emptied value nobody chose. A box into which
// anything was typed (a name, a deletion) keeps what the clerk made of it.
// Enter is no choice: it opens the box's list or moves on, and a list closed
// with nothing chosen, or Enter alone, leaves the box as the click emptied
// it, which gives it back on leaving like any pass. A list that hands back
// the value the box held (chosen again) is no choice either: the box and
// what hangs on it show what they showed before. A value the box refuses
// as it is left (not registered) gives way to what the box showed when the
// focus entered it, never to an empty box the next save would store.
//
// The owner calls the steps from the box's handlers: clicked() first in
// Click, before emptying (and a lookup button before it empties the box,
// then left() once its list has closed, which gives back when nothing was
// chosen); typed() first in KeyPress, with the key as it came; left() first
// in LostFocus, before any check of the box; entered() in GotFocus and
// refused() where a refusal would empty the box. A box given back
// shows what it showed before the click, hanging boxes included: what the
// check on leave fills into an emptied box (a city's CEP) must not go over
// them, so left() says whether it gave back. An owner whose hanging boxes
// hold data of their own (an account under its branch) calls hold() at the
// end of Click: they show what they held until a key goes into the box,
// which empties them as the click would have; what the owner empties when
// the box is empty (Enter opening its list) leaves them alone while
// holding() says they are held.
#include <functional>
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
    // True when the box was given back what it showed before the click
    // (left empty, or holding again the value it held).
    bool left();
    // The box, emptied by a click or a lookup button, holds again the value
    // it held before (a list handing back the line the record holds).
    bool unchanged() const;
    // A value handed to the box and refused (a name typed into a list's edit
    // line, not registered, not to be registered): the box and what hangs
    // on it show what they showed before the click or the button.
    void giveBack();
    // What the box and the boxes hanging on it show as the focus enters it.
    void entered();
    // A value refused: the box and the boxes hanging on it show again what
    // they showed when the focus entered the box (nothing, for a box entered
    // empty).
    void refused();
    // The click's emptying is pending and the hanging boxes show what they
    // held.
    bool holding() const { return pending_ && held_; }

    // The value in the box as it is left, or as Enter is pressed in it: true
    // when it stands - nothing, a value `found` registered (which may write
    // what hangs on the box), or `held`, the value the record shown holds,
    // though its register row was deleted since. Any other value is put to
    // `refuse`: words that say so (false), or the question whether to
    // register it (true when the box then holds a registered value).
    // Refused, the box and what hangs on it show again what they showed as
    // the focus entered it, never an empty box the next save would store,
    // and the focus stays in the box: false.
    bool settle(const std::function<bool()>& found, const std::function<bool()>& held,
                const std::function<bool()>& refuse);
    // The value box's half of the one lookup step every window takes
    // (core::ChooseFromList): what the box's list handed back after
    // clicked() (a line chosen, or a
    // name typed into the list's edit line), checked as a value typed into
    // the box: true when a new value stands, for the owner to take (what
    // hangs on it, the focus on). Nothing chosen, the value held chosen
    // again or a value refused (`stands` false and `offer` not registering
    // it), the box and what hangs on it show what they showed before the
    // click and the focus is in the box: false.
    bool settleListed(const std::function<bool()>& stands, const std::function<bool()>& offer);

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
    // What they showed as the focus entered the box.
    std::string entryText_;
    std::vector<std::string> entryTexts_;
    std::vector<std::string> entryCaptions_;
    std::vector<std::string> entryOwnCaptions_;
    bool entered_ = false;
    // What the click made of the held boxes and labels.
    std::vector<std::string> emptiedTexts_;
    std::vector<std::string> emptiedCaptions_;
    bool pending_ = false;
    bool held_ = false;
};

}  // namespace core
