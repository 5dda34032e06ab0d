#include "core/SettlementCash.h"

#include <algorithm>
#include <optional>

#include "core/Conversions.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace core {

namespace {

rt::Currency AmountOrZero(const rt::Value& value)
{
    return StoredCurrency(value).value_or(rt::Currency{});
}

}  // namespace

SettlementCash CountedSettlementCash(const db::Recordset& settlement)
{
    SettlementCash counted{AmountOrZero(settlement.field("Dinheiro")).rounded(2),
                           AmountOrZero(settlement.field("Cheque")).rounded(2),
                           AmountOrZero(settlement.field("Cartao")).rounded(2),
                           AmountOrZero(settlement.field("Outros")).rounded(2)};
    if (const auto value = StoredCurrency(settlement.field("Valor"))) {
        const rt::Currency change =
            (counted.total() + AmountOrZero(settlement.field("Desconto")) - *value).rounded(2);
        if (change > rt::Currency{})
            counted.cash -= change;
    }
    return counted;
}

rt::Currency NoteReversalCash(const db::Database& database, const std::string& note)
{
    rt::Currency back;
    db::Recordset paid = database.openQuery(
        "SELECT Codigo, SUM(Valor) AS Pago FROM NotaBaixaItens WHERE Nota = ? GROUP BY Codigo", {note});
    for (; !paid.eof(); paid.moveNext()) {
        const rt::Value code = paid.field("Codigo");
        const rt::Currency mine = AmountOrZero(paid.field("Pago"));
        db::Recordset settlement = database.openQuery("SELECT * FROM NotaBaixa WHERE Codigo = ?", {code});
        if (settlement.eof())
            continue;
        const rt::Currency discount = AmountOrZero(settlement.field("Desconto"));
        const rt::Currency counted = std::max(CountedSettlementCash(settlement).total(), rt::Currency{});
        settlement.close();
        const rt::Currency remaining =
            AmountOrZero(database.scalar("SELECT SUM(Valor) FROM NotaBaixaItens WHERE Codigo = ?", {code}));
        const auto stillToGiveBack = [&](rt::Currency items) {
            return std::clamp((items - discount).rounded(2), rt::Currency{}, counted);
        };
        back += stillToGiveBack(remaining) - stillToGiveBack(remaining - mine);
    }
    return back;
}

}  // namespace core
