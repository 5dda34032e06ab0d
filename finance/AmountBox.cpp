#include "finance/AmountBox.h"

#include "core/Conversions.h"
#include "core/EntryBoxes.h"
#include "core/MoneyBox.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Types.h"

namespace finance {

namespace {
constexpr const char* AmountFormat = "##,###,##0.00";

void Rewrite(ui::TextBox& amount)
{
    amount.setText(rt::Format(core::TextToCurrencyOr(amount.text(), rt::Value(0)), AmountFormat));
}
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
        // Enter judges the amount by the leave step's rule first, so that it
        // refuses in the same words as a click away does.
        if (!amount.text().empty() && core::LeaveMoneyBox(amount, core::ZeroOrMore) == core::MoneyVerdict::Refused)
            return;
        if (amount.text().empty()) {
            amount.setText("0,00");
            return;
        }
        Rewrite(amount);
        if (amount.text() != "0,00")
            next.setFocus();
    };
    // A pasted negative or too wide amount is refused; zero is left to the
    // save, which refuses an entry of 0,00.
    amount.LostFocus = [&amount, paintLeft] {
        paintLeft(amount);
        if (core::LeaveMoneyBox(amount, core::ZeroOrMore) == core::MoneyVerdict::Kept)
            Rewrite(amount);
    };
}

}  // namespace finance
