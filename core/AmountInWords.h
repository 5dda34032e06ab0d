#pragma once
// An amount of money written out in Brazilian Portuguese words, as printed on
// trade bills, cheques and receipts: 1.234,56 gives "Um mil, duzentos e trinta
// e quatro reais e cinqüenta e seis centavos".
#include <string>
#include "platform/runtime/Value.h"

namespace core {

// `amount` is a number or a text in the shop's format ("1.234,56"). It is
// taken to the nearest cent. Gives an empty text when the amount is not a
// number, comes to no cent, or is above 9.999.999,99 (judged before the
// rounding, so 9.999.999,991 has no words).
// With `currencyWords` false the words "real"/"reais" are left out (the cents
// keep their word "centavo(s)").
std::string AmountInWords(const rt::Value& amount, bool currencyWords);

} // namespace core
