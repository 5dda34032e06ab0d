#include "sales/NumberEntry.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Types.h"

namespace sales {

void FilterNumberKey(const ui::TextBox& box, int& KeyAscii)
{
    if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == ui::Key::Back)
        return;
    if (KeyAscii == '.' || KeyAscii == ',') {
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

} // namespace sales
