/*
 * Measures a due date against a limit one year before a reference date and, at the entry box,
 * turns a failure into a message and a cleared box.
 */
#include "core/DueDates.h"

#include "core/Conversions.h"
#include "core/Globals.h"
#include "platform/ui/MaskEdBox.h"

namespace core {

bool DueLongBefore(const rt::Date& due, const rt::Date& processing)
{
    // Strict comparison: for 10/05/2024 the limit is 10/05/2023, which passes, while 09/05/2023 is
    // refused.
    return due < processing.addYears(-1);
}

std::string DueLongBeforeText(const rt::Date& processing, std::string_view reference)
{
    return "Data inválida. O vencimento não pode ser mais de um ano anterior à " + std::string(reference) + " ("
           + processing.toBr() + ").";
}

bool RefuseDueLongBefore(ui::MaskEdBox& due, const std::optional<rt::Date>& processing, std::string_view reference)
{
    const auto date = TypedShopDate(due.text());
    // False also means that nothing could be compared, not that the due date is valid.
    if (!date || !processing || !DueLongBefore(*date, *processing))
        return false;
    Beep();
    ShowMessage(16, DueLongBeforeText(*processing, reference));
    due.setText("__/__/____");
    due.setFocus();
    return true;
}

} // namespace core
