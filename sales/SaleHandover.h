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

// The window whose LstProduto, TxtProduto and Mensagem the price picker uses.
extern ui::Form* PricePickerCaller;
// The customer's card balance (negative when the customer owes) and credit limit.
extern rt::Currency CreditWindowBalance;
extern rt::Currency CreditWindowLimit;

} // namespace sales
