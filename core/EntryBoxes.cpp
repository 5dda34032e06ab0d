/*
 * Paints and corrects entry boxes through their focus and change events. WireCodeBox asks its
 * ready callback before painting, and AfterFilled supplies one that sends the focus back to an
 * empty box. The handlers keep references, so the boxes and the label must outlive them.
 */
#include "core/EntryBoxes.h"

#include "platform/runtime/Text.h"

namespace core {

void PaintFocused(ui::TextBox& box)
{
    box.setForeColor(ui::colors::White);
    box.setBackColor(ui::colors::DarkBlue);
    box.selectAll();
}

void PaintNormal(ui::TextBox& box)
{
    box.setForeColor(ui::colors::Black);
    box.setBackColor(ui::colors::White);
}

void ProperCaseAtEnd(ui::TextBox& box)
{
    const int length = box.length();
    if (length == 0 || box.selStart() != length)
        return;
    std::string proper = rt::ProperCase(box.text());
    if (proper != box.text())
        box.setText(std::move(proper));   // raises Change again, which finds nothing to do
    box.setSelStart(box.length());
}

void WireCodeBox(ui::TextBox& box, ui::Label& description, std::function<bool()> ready)
{
    box.GotFocus = [&box, ready] {
        if (ready())
            PaintFocused(box);
    };
    box.Change = [&box, &description] {
        // Loops over a copy, because clearing the box changes its text.
        const std::string typed = box.text();
        for (char c : typed) {
            if (c < '0' || c > '9') {
                // One wrong character drops the whole entry: "12a" becomes empty, and the check
                // below then clears the description.
                box.setText("");
                break;
            }
        }
        if (box.text().empty())
            description.setCaption("");
    };
}

std::function<bool()> AfterFilled(ui::TextBox& before)
{
    return [&before] {
        if (!before.text().empty())
            return true;
        before.setFocus();
        return false;
    };
}

} // namespace core
