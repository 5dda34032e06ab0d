#pragma once
// A kit (a product whose `Sistema` field is true) is sold from its
// components: it has no stock row of its own, and the table `Sistema` says
// which products one kit takes and how many of each. The sale screen, the
// closing run and the quote screen read a kit's stock only through here.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"

namespace sales {

// A stock figure (or a per-kit quantity) as a number: a number, or a numeric
// text kept in the field; nothing for Null or any other text.
std::optional<rt::Currency> StockFigure(const rt::Value& value);

struct KitComponent {
    std::string product;                // the component's code
    std::optional<rt::Currency> perKit; // units one kit takes; nothing when not a number
};

// Whether the product of this code is a kit.
bool IsKit(const std::string& product);

// The components of a kit, in the order stored.
std::vector<KitComponent> KitComponents(const std::string& kit);

// What stands to be sold of a product besides its shelf figure (the goods a
// taken-over conditional brought back); none when not given.
using StockBeside = std::function<rt::Currency(const std::string& product)>;

// The whole kits the components' stock allows, each component counting its
// shelf plus what `beside` gives of it. A component whose per-kit quantity is
// 0 or not a number, or that has no stock row, gives 0 kits, as does a kit
// without components; a shelf figure that is not a number counts as none.
long long KitAvailableQuantity(const std::string& kit, const StockBeside& beside = {});

} // namespace sales
