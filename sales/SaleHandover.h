#pragma once
// What the sale screen hands to the windows of its neighbours that it opens
// by name (core::OpenWindow) rather than by type, set just before each
// opening: the caller of the price picker, and the customer's card balance
// and credit limit for the credit window.
#include "platform/runtime/Currency.h"

namespace ui {
class Form;
}

namespace sales {

// Names the window whose LstProduto, TxtProduto and Mensagem the price
// picker uses, just before the picker is shown; null names none.
void NamePricePickerCaller(ui::Form* screen);
// The window named last while it is still loaded; null when none was named
// or it has closed since. Only the window's type and address are kept, and
// the window is handed back only as the application still holds it, so the
// picker opened after its screen went never reaches a window that is gone.
ui::Form* PricePickerCaller();
// The customer's card balance (negative when the customer owes) and credit limit.
extern rt::Currency CreditWindowBalance;
extern rt::Currency CreditWindowLimit;

} // namespace sales
