#include "sales/SaleHandover.h"

namespace sales {

ui::Form* PricePickerCaller = nullptr;
rt::Currency CreditWindowBalance;
rt::Currency CreditWindowLimit;

} // namespace sales
