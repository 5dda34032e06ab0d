/*
 * Filters keys, cleans up typed text and formats amounts for number boxes, and ties these steps
 * together for a surcharge or discount box. In WireAdjustmentBox a key passes the filter, Change
 * drops text that does not read as a number, and LostFocus runs LeaveRowAmount before the line is
 * recomputed. The swallow flag carries a Ctrl+Enter from KeyDown to the KeyPress that follows.
 */
#include "sales/NumberEntry.h"

#include "core/EntryBoxes.h"
#include "core/MoneyBox.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Types.h"

namespace sales {

void FilterNumberKey(const ui::TextBox& box, int& KeyAscii)
{
    if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == ui::Key::Back)
        return;
    if (KeyAscii == '.' || KeyAscii == ',') {
        // A comma inside the selection is about to be overwritten, so it does not block the new
        // one: with all of 12,5 selected, a comma is accepted.
        const bool commaOutsideSelection = box.text().find(',') != std::string::npos
                                           && box.selText().find(',') == std::string::npos;
        KeyAscii = commaOutsideSelection ? 0 : ',';
        return;
    }
    KeyAscii = 0;
}

bool ReadsAsNumber(std::string_view text)
{
    return !text.empty() && rt::IsNumeric(text);
}

void DropNonNumber(ui::TextBox& box)
{
    const std::string& t = box.text();
    if (!t.empty() && t != "," && !ReadsAsNumber(t))
        box.setText("");
}

std::string MoneyText(rt::Currency amount)
{
    return rt::Format(rt::Value(amount), "##,##0.00");
}

std::string MoneyTextOf(std::string_view text)
{
    if (!ReadsAsNumber(text))
        return "";
    return rt::Format(rt::Value(std::string(text)), "##,##0.00");
}

std::string TodayText()
{
    return rt::Format(rt::Value(rt::today()), "dd/mm/yyyy");
}

std::string QuantityText(rt::Currency amount)
{
    // Rounding comes first, so 2,996 becomes 3,00 and shows as 3.
    const rt::Currency shown = amount.rounded(2);
    if (shown.raw() % rt::Currency::Scale == 0)
        return rt::Format(rt::Value(shown), "##,##0");
    return rt::Format(rt::Value(shown), "##,##0.00");
}

void WireAdjustmentBox(const AdjustmentBox& b, bool& swallowEnter, std::function<void()> recompute)
{
    // The handlers run after this call has returned, so they capture the controls' addresses and
    // not b, which may be a temporary; the controls must outlive the handlers.
    ui::TextBox* box = &b.box;
    ui::Label* kind = &b.kind;
    ui::TextBox* before = &b.before;
    ui::TextBox* next = &b.next;
    bool* swallow = &swallowEnter;
    box->GotFocus = [box, before] {
        if (before->text().empty()) {
            before->setFocus();
            return;
        }
        core::PaintFocused(*box);
    };
    box->KeyDown = [kind, swallow](int& KeyCode, int Shift) {
        if (KeyCode == ui::Key::Enter && Shift == ui::Mod::Ctrl) {
            kind->setCaption(kind->caption() == "%" ? "$" : "%");
            *swallow = true;
        }
    };
    box->KeyPress = [box, next, swallow](int& KeyAscii) {
        // Whichever character comes next clears the flag, so it cannot eat a later Enter; a digit
        // still goes on to the filter. Ctrl+Enter can arrive as a line feed, 10.
        if (*swallow) {
            *swallow = false;
            if (KeyAscii == ui::Key::Enter || KeyAscii == 10) {
                KeyAscii = 0;
                return;
            }
        }
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            if (box->text().empty())
                box->setText("0,00");
            next->setFocus();
            return;
        }
        FilterNumberKey(*box, KeyAscii);
    };
    box->Change = [box] { DropNonNumber(*box); };
    box->LostFocus = [box, recompute = std::move(recompute)] {
        core::PaintNormal(*box);
        // The line is recomputed only from an amount that was kept, after its text has been
        // reformatted.
        if (LeaveRowAmount(*box) == core::MoneyVerdict::Kept)
            recompute();
    };
}

core::MoneyVerdict LeaveRowAmount(ui::TextBox& box)
{
    const core::MoneyVerdict verdict = core::LeaveMoneyBox(box, core::ZeroOrMore);
    if (verdict == core::MoneyVerdict::Kept)
        box.setText(MoneyTextOf(box.text()));
    return verdict;
}

bool LeaveRowAmounts(std::initializer_list<ui::TextBox*> boxes)
{
    for (ui::TextBox* box : boxes)
        if (LeaveRowAmount(*box) == core::MoneyVerdict::Refused)
            return false;
    return true;
}

} // namespace sales
