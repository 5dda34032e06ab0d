#include "core/RowCorrection.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Types.h"

namespace core {

namespace {

constexpr int SelectAll = 1;   // Ctrl+A
constexpr int Copy = 3;        // Ctrl+C

} // namespace

bool KeyChangesText(int key, bool down)
{
    if (down)
        return key == ui::Key::Delete;
    return key != 0 && key != ui::Key::Enter && key != ui::Key::Tab && key != ui::Key::Escape && key != SelectAll &&
           key != Copy && key != 10;
}

bool RowCorrection::pending() const
{
    return row_.heldCode && !row_.heldCode().empty() && row_.corrected();
}

bool RowCorrection::settle()
{
    replacing_ = false;
    taken_ = Taken::Put;
    if (!pending())
        return true;
    if (core::ShowMessage(36, row_.question()) == 6) {
        taken_ = row_.take();
        return taken_ == Taken::Put || taken_ == Taken::Stored;
    }
    // Dropped in the clerk's own words: the line stays as listed.
    row_.drop();
    return true;
}

void RowCorrection::showAfter(const std::function<void()>& rest)
{
    if (taken_ == Taken::Stored) {
        taken_ = Taken::Put;
        core::ShowAfterStoredWrite(rest);
        return;
    }
    rest();
}

void RowCorrection::guardItemBoxes(std::initializer_list<ui::TextBox*> boxes)
{
    for (ui::TextBox* box : boxes) {
        auto mark = [this](int key, bool down) {
            if (KeyChangesText(key, down) && pending())
                replacing_ = true;
        };
        box->KeyDown += [mark](int& KeyCode, int) { mark(KeyCode, true); };
        box->KeyPress += [mark](int& KeyAscii) { mark(KeyAscii, false); };
    }
}

bool RowCorrection::settleBeforeReplacing(ui::TextBox& box)
{
    if (!replacing_)
        return true;
    replacing_ = false;
    if (!pending())
        return true;
    const std::string typed = box.text();
    if (!settle()) {
        // The write failed: the row stays as the clerk left it, the item
        // typed still being named, for the same key again.
        if (taken_ == Taken::Failed && pending()) {
            box.setText(typed);
            box.setSelStart(static_cast<int>(rt::Len(typed)));
            replacing_ = true;
        }
        return false;
    }
    box.setText(typed);
    box.setSelStart(static_cast<int>(rt::Len(typed)));
    return true;
}

bool RowCorrection::settleBeforeCalling(ui::ListBox& list, int chosen, const std::string& chosenCode)
{
    if (chosenCode == row_.heldCode() || !pending())
        return true;
    if (!settle()) {
        const int held = row_.heldLine ? row_.heldLine() : -1;
        if (pending() && held >= 0 && list.listIndex() != held)
            list.setListIndex(held);
        return false;
    }
    if (list.listIndex() != chosen) {
        // Putting the row back or emptying it let the list's choice go: given
        // back, the choice calls the line back itself, as the screen shown
        // again after what was stored.
        showAfter([&list, chosen] { list.setListIndex(chosen); });
        return false;
    }
    taken_ = Taken::Put;
    return true;
}

} // namespace core
