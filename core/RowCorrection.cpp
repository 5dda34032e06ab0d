#include "core/RowCorrection.h"

#include <map>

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

namespace {

std::map<const ui::Form*, const RowCorrection*>& Held()
{
    static std::map<const ui::Form*, const RowCorrection*> held;
    return held;
}

} // namespace

RowCorrection::~RowCorrection()
{
    std::erase_if(Held(), [this](const auto& entry) { return entry.second == this; });
}

void RowCorrection::wire(Row row, EntryRow entry)
{
    row_ = std::move(row);
    entry_ = std::move(entry);
    if (entry_.code)
        Held()[&entry_.code->form()] = this;
}

const RowCorrection* RowCorrection::heldBy(const ui::Form& window)
{
    const auto at = Held().find(&window);
    return at == Held().end() ? nullptr : at->second;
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

bool RowCorrection::settle(std::function<void()>& giveBack)
{
    giveBack = [] {};
    // The next item being named goes back with the row.
    if (pending() && row_.keep)
        giveBack = [this, keep = row_.keep(), replacing = replacing_] {
            keep();
            replacing_ = replacing;
        };
    return settle();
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
        // The clerk stays in the box, so the same key tries again.
        if (taken_ == Taken::Failed && pending()) {
            box.setText(typed);
            box.setSelStart(static_cast<int>(rt::Len(typed)));
            replacing_ = true;
            if (box.usable())
                box.setFocus();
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

bool RowCorrection::settleBeforeTaking(const std::string& chosenCode)
{
    const std::string held = row_.heldCode ? row_.heldCode() : std::string();
    if (held.empty() || chosenCode == held)
        return true;
    if (pending())
        return settle();
    replacing_ = false;
    row_.drop();
    return true;
}

bool RowCorrection::keepsRowEmptied()
{
    if (pending())
        return true;
    if (row_.heldCode && !row_.heldCode().empty())
        row_.drop();
    return false;
}

void RowCorrection::putHeldBack()
{
    const std::string held = row_.heldCode();
    const int at = row_.heldLine ? row_.heldLine() : -1;
    // Read before the code box changes, which some rows answer by emptying
    // what they show.
    const std::string line = at >= 0 && entry_.list ? entry_.list->list(at) : std::string();
    const std::int16_t off = entry_.typeAheadOff ? *entry_.typeAheadOff : 0;
    if (entry_.typeAheadOff)
        *entry_.typeAheadOff = 1;
    if (entry_.code && entry_.code->text() != held)
        entry_.code->setText(held);
    // A row over no list holds the record it shows itself.
    if (entry_.showHeld && (at >= 0 || !entry_.list))
        entry_.showHeld(line);
    if (entry_.typeAheadOff)
        *entry_.typeAheadOff = off;
}

RowCorrection::Taken RowCorrection::takeAsEntered(const std::function<bool()>& enter)
{
    putHeldBack();
    return enter() ? Taken::Put : Taken::Refused;
}

} // namespace core
