/*
 * Attaches one shared guard to both key events of each box, so that a text-changing key first
 * settles a waiting correction.
 */
#include "sales/RowCorrection.h"

#include "platform/ui/Types.h"

namespace sales {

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

void GuardItemBoxes(std::initializer_list<ui::TextBox*> boxes, std::function<bool()> pending,
                    std::function<bool()> settle)
{
    for (ui::TextBox* box : boxes) {
        // Captured by value because the handlers outlive this call; each box must outlive its
        // handlers.
        auto guard = [box, pending, settle](int& key, bool down) {
            if (!KeyChangesText(key, down) || !pending())
                return;
            if (!settle()) {
                // The key is a reference into the event, so zeroing it cancels the keystroke.
                key = 0;
                return;
            }
            box->setFocus();
        };
        box->KeyDown += [guard](int& KeyCode, int) { guard(KeyCode, true); };
        box->KeyPress += [guard](int& KeyAscii) { guard(KeyAscii, false); };
    }
}

} // namespace sales
