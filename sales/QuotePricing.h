#pragma once
// How the quote screen judges a line's price and a kit's discount.
#include <string>

#include "platform/runtime/Currency.h"

namespace sales {

// The price level (1 to 6) of a unit price against the product's price-list
// row: the references are ValorUnitario and 2×Preco2, 3×Preco3, 4×Preco4,
// 5×Preco5 and 6×Preco9 (a field that is not a number counts 0). Walking up
// from level 1, a level is taken when its distance to the price is strictly
// smaller than the distance of the level just below it. A product without a
// price-list row is level 1.
int FindPriceLevel(const std::string& product, rt::Currency unitPrice);

// A kit's discount limit in percent: the smallest limit of its components
// rounded to a whole number (a half to the even neighbour); 0 without
// components or without any component limit.
rt::Currency KitMaxDiscount(const std::string& kit);

} // namespace sales
