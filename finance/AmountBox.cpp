#include "finance/AmountBox.h"

#include "core/EntryBoxes.h"
#include "core/MoneyBox.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Types.h"

namespace finance {

namespace {
constexpr const char* AmountFormat = "##,###,##0.00";
}  // namespace

void WireAmountBox(ui::TextBox& amount, ui::TextBox& history, ui::Control& next, void (*paintLeft)(ui::TextBox&))
{
    amount.GotFocus = [&amount, &history] {
        if (history.text().empty()) {
            history.setFocus();
            return;
        }
        core::PaintFocused(amount);
    };
    amount.Change = [&amount] {
        if (!amount.text().empty() && !rt::IsNumeric(amount.text()))
            amount.setText("");
    };
    amount.KeyPress = [&amount, &next](int& key) {
        if (key == '.')
            key = ',';
        if (key != ui::Key::Enter)
            return;
        key = 0;
        // Enter runs the leave step first, so that it refuses in the same
        // words and writes the same amount as a click away does.
        if (core::LeaveAmountBox(amount, AmountFormat, core::ZeroOrMore) == core::MoneyVerdict::Refused)
            return;
        if (amount.text().empty()) {
            amount.setText("0,00");
            return;
        }
        if (amount.text() != "0,00")
            next.setFocus();
    };
    // A pasted negative or too wide amount is refused; zero is left to the
    // save, which refuses an entry of 0,00.
    amount.LostFocus = [&amount, paintLeft] {
        paintLeft(amount);
        core::LeaveAmountBox(amount, AmountFormat, core::ZeroOrMore);
    };
}

std::string AmountBoxText(const rt::Value& stored)
{
    return stored.isNull() ? std::string() : rt::Format(stored, AmountFormat);
}

}  // namespace finance
