#pragma once
// A listed line called back into a screen's entry row and corrected there
// waits in the row until the clerk puts it back or drops it in answer to the
// screen's question. Every window that calls a row back holds one
// RowCorrection and lets it settle the row before whatever would drop it:
// its clear and close steps, Esc, another line chosen in the list (a click,
// the arrows), the closing, and a new item named in the code or name box.
//
// A key typed into the code or name box asks nothing: it begins naming the
// next item (a reader's scan as much as a typist's code), and the question
// comes when that item is taken (Enter in the box) or the box is left. The
// row's figures stay as the clerk typed them meanwhile, for the answer.
//
// Taken, the correction is the row as typed, worked out and checked as Enter
// through the row would (the window's `take`, most often takeAsEntered); a
// refusal there is said at its box and the correction waits still, its own
// code back in the row.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"

namespace core {

// A key that would change the text of a box: a character typed (Backspace,
// a paste and a cut included) or, going down, Delete. Enter, Tab, Esc, the
// caret keys, select-all and copy change nothing.
bool KeyChangesText(int key, bool down);

class RowCorrection {
public:
    // What taking a correction came to: put into its line on the screen,
    // stored in the file, refused by a check of the row (said, the held line
    // back in the row, the focus at the refused box), or its write failed
    // (said; the row stays as the clerk left it, for the command again).
    enum class Taken { Put, Stored, Refused, Failed };

    struct Row {
        // The code of the listed line the row was filled from; empty when the
        // row holds no listed line.
        std::function<std::string()> heldCode;
        // The row's figures differ from that line's.
        std::function<bool()> corrected;
        // The question, naming the held line.
        std::function<std::string()> question;
        // Puts the held line's code back into the row, works the row out and
        // checks it as Enter through the row would, and puts it into its line.
        std::function<Taken()> take;
        // Gives the row up: the line stays as listed, the row empty.
        std::function<void()> drop;
        // The held line's place in the list (-1: not listed).
        std::function<int()> heldLine;
        // Keeps the row and the held line as they stand; the step it returns
        // gives them back so (settle with a give-back). None: nothing kept.
        std::function<std::function<void()>()> keep = {};
    };

    // The row's boxes, for putting the held line back into it
    // (putHeldBack, takeAsEntered).
    struct EntryRow {
        ui::TextBox* code = nullptr;
        // The list the held line stands in; none where the row holds a
        // stored record of its own (a line of a file shown for correcting).
        ui::ListBox* list = nullptr;
        // Shows the rest of the held line (`line`, as listed; empty over no
        // list) in the row: its name and whatever else the row shows of it
        // beside the figures typed. None where the row keeps them itself.
        std::function<void(const std::string& line)> showHeld = {};
        // The name box's type-ahead switch (core::NameCompletion), held on
        // while the held line goes back.
        std::int16_t* typeAheadOff = nullptr;
    };

    RowCorrection() = default;
    RowCorrection(const RowCorrection&) = delete;
    RowCorrection& operator=(const RowCorrection&) = delete;
    ~RowCorrection();

    // Wires the row; the window of its code box holds this correction from
    // then on (heldBy).
    void wire(Row row, EntryRow entry);
    // The correction the window holds, wired to its entry row; none when
    // the window calls no row back through one.
    static const RowCorrection* heldBy(const ui::Form& window);

    // A correction waits in the row.
    bool pending() const;
    // Before whatever would drop the row: a waiting correction is taken (Yes)
    // or dropped (No) as the clerk answers; false when taking it was refused
    // or failed. True when nothing waits.
    bool settle();
    // Before a command that goes on to store the rows: settles as settle()
    // does, and sets `giveBack` to the step that puts the row and its line
    // back as they stood before the answer. A write that then stores nothing
    // (refused or failed) gives them back, so that the command again asks
    // again as the clerk first met it.
    bool settle(std::function<void()>& giveBack);
    // What follows a settling, as the screen is shown again: after a
    // correction stored in the file, a read that fails is said as one after
    // a stored write (core::ShowAfterStoredWrite), never as the write's.
    void showAfter(const std::function<void()>& rest);

    // The item's code and name boxes: a key that would change one of them
    // while a correction waits asks nothing and marks the row as being
    // replaced.
    void guardItemBoxes(std::initializer_list<ui::TextBox*> boxes);
    // The item named in `box` is about to be taken (Enter in it, or the box
    // left): when the row is being replaced, the waiting correction is
    // settled first and `box` keeps what the clerk typed. False when taking
    // the correction was refused: the item typed is not taken.
    bool settleBeforeReplacing(ui::TextBox& box);
    // Another line of `list` chosen (a click, the arrows) while a correction
    // of another line waits: settled first. False when the window must not
    // go on to call the chosen line back: taking was refused or failed (the
    // list's choice goes back to the held line, so that choosing the other
    // line again asks again), or the list's choice was given back to the
    // line chosen, which calls it back itself.
    bool settleBeforeCalling(ui::ListBox& list, int chosen, const std::string& chosenCode);
    // An item chosen for the row from a lookup list (the product button):
    // the held line's own code keeps the row as typed; another settles a
    // waiting correction first, and gives up a held line not corrected, so
    // that no figure of it goes to the item chosen. False when taking the
    // correction was refused or failed: the item chosen is not taken.
    bool settleBeforeTaking(const std::string& chosenCode);
    // The code or name box emptied by the clerk: true when a correction
    // waits, whose figures the row keeps for its question (the window
    // empties nothing); false when the row may be emptied, a held line not
    // corrected given up first, so that no question follows about a
    // correction never made.
    bool keepsRowEmptied();

    // The held line's own code, name and what else the row shows of it back
    // in the row, whatever the clerk began naming since; the figures stay
    // as typed.
    void putHeldBack();
    // A take step: the held line put back, then `enter`, the row's own Enter
    // as the clerk gives it (true when it put the row into its line, false
    // when a check refused it and said so).
    Taken takeAsEntered(const std::function<bool()>& enter);

private:
    Row row_;
    EntryRow entry_;
    // A key typed into the code or name box began naming another item.
    bool replacing_ = false;
    // What the last settling's taking came to (Put when none).
    Taken taken_ = Taken::Put;
};

} // namespace core
