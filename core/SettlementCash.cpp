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

namespace {

// G(items): the money a settlement still holds for items totalling `items`.
rt::Currency HeldFor(rt::Currency items, rt::Currency discount, rt::Currency counted)
{
    return std::clamp((items - discount).rounded(2), rt::Currency{}, counted);
}

}  // namespace

std::vector<SettlementReversal> NoteReversals(const db::Database& database, const std::string& note)
{
    std::vector<SettlementReversal> out;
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
        const rt::Currency cash = HeldFor(remaining, discount, counted) - HeldFor(remaining - mine, discount, counted);
        out.push_back({code.toText(), mine, cash, mine - cash});
    }
    return out;
}

rt::Currency NoteReversalCash(const db::Database& database, const std::string& note)
{
    rt::Currency back;
    for (const SettlementReversal& r : NoteReversals(database, note))
        back += r.cash;
    return back;
}

void RecordReversals(const db::Database& database, const std::vector<SettlementReversal>& reversals)
{
    for (const SettlementReversal& r : reversals)
        database.execute(
            "UPDATE NotaBaixa SET ValorExtornado = COALESCE(ValorExtornado, 0) + ?, "
            "DinheiroExtornado = COALESCE(DinheiroExtornado, 0) + ?, "
            "DescontoExtornado = COALESCE(DescontoExtornado, 0) + ?, "
            "Extornada = NOT EXISTS (SELECT 1 FROM NotaBaixaItens i WHERE i.Codigo = NotaBaixa.Codigo) "
            "WHERE Codigo = ?",
            {r.value, r.cash, r.discount, r.settlement});
}

void RecordEarlierReversals(const db::Database& database)
{
    std::vector<SettlementReversal> reversals;
    db::Recordset settlement = database.openQuery(
        "SELECT b.*, (SELECT SUM(i.Valor) FROM NotaBaixaItens i WHERE i.Codigo = b.Codigo) AS Itens, "
        "(SELECT COUNT(*) FROM LancCliente l WHERE l.Codigo2 = b.CodigoL5 AND l.Codigo2 <> '') AS Creditos, "
        "(SELECT SUM(l.Valor) FROM LancCliente l WHERE l.Codigo2 = b.CodigoL5 AND l.Codigo2 <> '') AS Credito FROM NotaBaixa b");
    for (; !settlement.eof(); settlement.moveNext()) {
        const auto value = StoredCurrency(settlement.field("Valor"));
        if (!value)
            continue;
        const std::string credit = settlement.field("CodigoL5").toText();
        if (!credit.empty() && settlement.field("Creditos").toInt() == 0)
            continue;
        const rt::Currency items = (*value - AmountOrZero(settlement.field("Credito"))).rounded(2);
        const rt::Currency remaining = AmountOrZero(settlement.field("Itens"));
        if (remaining >= items)
            continue;
        const rt::Currency discount = AmountOrZero(settlement.field("Desconto"));
        const rt::Currency counted = std::max(CountedSettlementCash(settlement).total(), rt::Currency{});
        const rt::Currency cash = HeldFor(items, discount, counted) - HeldFor(remaining, discount, counted);
        reversals.push_back({settlement.field("Codigo").toText(), items - remaining, cash, items - remaining - cash});
    }
    settlement.close();
    RecordReversals(database, reversals);
}

}  // namespace core
