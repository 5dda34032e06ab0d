#include "customers/DateEntry.h"

#include "core/Conversions.h"
#include "core/Globals.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace customers {

bool DateEntry::CheckOnLeaving(ui::MaskEdBox& box)
{
    if (box.text() == Empty)
        return true;
    // A year typed with two digits is taken in this century.
    if (rt::Right(box.text(), 2) == "__") {
        const std::string shortDate = rt::Left(box.text(), 8);
        if (rt::IsNumeric(rt::Right(shortDate, 2))) {
            const rt::Value date = core::TextToDateOrNull(rt::Left(shortDate, 6) + "20" + rt::Right(shortDate, 2));
            if (!date.isNull())
                box.setText(rt::Format(date, "dd/mm/yyyy"));
        }
    }
    const rt::Value date = core::TextToDateOrNull(box.text());
    if (date.isNull()) {
        core::Beep();
        core::ShowMessage(16, "Data inválida. Digite a data no formato 'dd/mm/aaaa'.");
        box.setText(Empty);
        box.setFocus();
        return false;
    }
    box.setText(rt::Format(date, "dd/mm/yyyy"));
    return true;
}

}  // namespace customers
