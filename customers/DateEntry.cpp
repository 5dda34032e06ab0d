/*
 * Hands a date box being left to core::LeaveDateBox with the ShopDays span.
 */
#include "customers/DateEntry.h"

#include "core/DateBox.h"

namespace customers {

bool DateEntry::CheckOnLeaving(ui::MaskEdBox& box)
{
    return core::LeaveDateBox(box, {core::DateSpan::ShopDays});
}

}  // namespace customers
