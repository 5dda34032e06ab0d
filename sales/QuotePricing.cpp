/*
 * Places a unit price on one of six levels of a TabelaPreco row and derives a kit's discount limit
 * from Sistema. Both lookups only read, take stored figures through StockFigure and count a
 * missing one as zero.
 */
#include "sales/QuotePricing.h"

#include <array>
#include <cstdint>

#include "core/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "sales/KitStock.h"

namespace sales {

namespace {

rt::Currency Distance(rt::Currency a, rt::Currency b)
{
    return a > b ? a - b : b - a;
}

// Whole units, a half going to the even neighbour.
rt::Currency RoundHalfEven(rt::Currency value)
{
    const std::int64_t scale = rt::Currency::Scale;
    std::int64_t whole = value.raw() / scale;
    std::int64_t rest = value.raw() % scale;
    // Division truncates toward zero, so a negative remainder is shifted: -2.5 becomes -3 plus a
    // half, and odd -3 then rounds to -2.
    if (rest < 0) {
        rest += scale;
        --whole;
    }
    if (rest * 2 > scale || (rest * 2 == scale && whole % 2 != 0))
        ++whole;
    return rt::Currency::fromUnits(whole);
}

} // namespace

int FindPriceLevel(const std::string& product, rt::Currency unitPrice)
{
    const db::Recordset row = core::AppDatabase.openQuery(
        "SELECT ValorUnitario, Preco2, Preco3, Preco4, Preco5, Preco9 FROM TabelaPreco WHERE Codigo = ? LIMIT 1",
        {product});
    if (row.eof())
        return 1;
    // Position sets the multiplier: Preco9, at index 5, is multiplied by 6.
    const std::array<const char*, 6> fields{"ValorUnitario", "Preco2", "Preco3", "Preco4", "Preco5", "Preco9"};
    std::array<rt::Currency, 6> distance{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const rt::Currency price = StockFigure(row.field(fields[i])).value_or(rt::Currency());
        distance[i] = Distance(unitPrice, price * static_cast<std::int64_t>(i + 1));
    }
    int level = 1;
    // The last drop wins, not the smallest distance: 4, 2, 7, 6, 8, 9 gives level 4.
    for (std::size_t i = 1; i < distance.size(); ++i)
        if (distance[i] < distance[i - 1])
            level = static_cast<int>(i) + 1;
    return level;
}

rt::Currency KitMaxDiscount(const std::string& kit)
{
    const db::Recordset row =
        core::AppDatabase.openQuery("SELECT MIN(Desconto) AS Desconto2 FROM Sistema WHERE Codigo = ?", {kit});
    // MIN without GROUP BY returns a row even when nothing matches, so a kit without components
    // passes this check.
    if (row.eof())
        return {};
    const std::optional<rt::Currency> limit = StockFigure(row.field("Desconto2"));
    return limit ? RoundHalfEven(*limit) : rt::Currency();
}

} // namespace sales
