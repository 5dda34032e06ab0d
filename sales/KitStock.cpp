/*
 * Works out how many kits can be sold by reading the kit's component list and then each
 * component's stock row. StockFigure turns both the per-kit quantity and the shelf figure into
 * numbers, and the scarcest component sets the answer.
 */
#include "sales/KitStock.h"

#include <algorithm>
#include <limits>

#include "core/Conversions.h"
#include "core/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Text.h"

namespace sales {

std::optional<rt::Currency> StockFigure(const rt::Value& value)
{
    if (value.isNumeric())
        return value.toCurrency();
    if (value.isText()) {
        const rt::Value converted = core::TextToCurrencyOr(rt::Trim(value.toText()), rt::Value());
        if (!converted.isNull())
            return converted.toCurrency();
    }
    return std::nullopt;
}

bool IsKit(const std::string& product)
{
    const rt::Value kit =
        core::AppDatabase.scalar("SELECT Sistema FROM Produto WHERE Codigo = ? LIMIT 1", {product});
    return !kit.isNull() && kit.toBool();
}

std::vector<KitComponent> KitComponents(const std::string& kit)
{
    std::vector<KitComponent> components;
    db::Recordset rows =
        core::AppDatabase.openQuery("SELECT CodProduto, Quantidade FROM Sistema WHERE Codigo = ? ORDER BY rowid", {kit});
    for (; !rows.eof(); rows.moveNext())
        components.push_back({rt::Trim(rows.field("CodProduto").toText()), StockFigure(rows.field("Quantidade"))});
    return components;
}

long long KitAvailableQuantity(const std::string& kit, const StockBeside& beside)
{
    const std::vector<KitComponent> components = KitComponents(kit);
    if (components.empty())
        return 0;
    // The highest possible start lets the first component set the limit; an empty list has already
    // returned.
    long long kits = std::numeric_limits<long long>::max();
    for (const KitComponent& c : components) {
        // This also keeps a zero divisor out of the division below.
        if (!c.perKit || *c.perKit <= rt::Currency())
            return 0;
        db::Recordset row =
            core::AppDatabase.openQuery("SELECT Atual FROM EstoqueAtual WHERE Codigo = ? LIMIT 1", {c.product});
        if (row.eof())
            return 0;
        // An unreadable shelf figure becomes zero before beside is added, so goods from there can
        // still supply the kit.
        rt::Currency stock = StockFigure(row.field("Atual")).value_or(rt::Currency());
        if (beside)
            stock += beside(c.product);
        if (stock <= rt::Currency())
            return 0;
        // Both raw figures have the same scale, so it cancels, and integer division drops part
        // kits: stock 7 at 2 per kit gives 3.
        kits = std::min<long long>(kits, stock.raw() / c.perKit->raw());
    }
    return kits;
}

} // namespace sales
