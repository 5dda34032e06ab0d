/*
 * Turns the check of the box's text into a leave result, putting only an invalid number to the
 * caller's question.
 */
#include "core/TaxIdBox.h"

#include "core/CpfCnpj.h"

namespace core {

TaxIdLeave LeaveTaxIdBox(ui::TextBox& box, const std::function<bool()>& passAnyway)
{
    switch (CheckTaxIdBox(box.text())) {
    case TaxIdEntry::Untouched: return TaxIdLeave::Untouched;
    case TaxIdEntry::Valid: return TaxIdLeave::Valid;
    case TaxIdEntry::Invalid: break;
    }
    if (passAnyway())
        return TaxIdLeave::Passed;
    box.setFocus();
    return TaxIdLeave::Kept;
}

}  // namespace core
