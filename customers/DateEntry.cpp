#include "customers/DateEntry.h"

#include "core/Conversions.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace customers {

bool DateEntry::CheckOnLeaving(ui::MaskEdBox& box)
{
    if (box.text() == Empty)
        return true;
    // Completed by the shop's one date rule.
    if (const auto full = core::CompleteTwoDigitYear(box.text(), rt::today().year()))
        box.setText(*full);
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
