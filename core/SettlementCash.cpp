/*
 * Works out how much cash, cheque, card and other money a settlement brought in, and how much of
 * each goes back when notes it paid are reversed. The money given back is a difference, what the
 * settlement holds for its items before less what it holds after, which is then shared among the
 * forms. NoteReversals only reads, and needs the note's rows still in NotaBaixaItens;
 * RecordReversals adds the result to NotaBaixa, and needs those rows gone to mark a settlement
 * wholly reversed. The last two functions fill the same columns for settlements whose reversals
 * were not recorded, or were recorded as cash alone.
 */
#include "core/SettlementCash.h"

#include <algorithm>
#include <array>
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

// Change is what the parts and the discount come to above Valor, and it leaves the cash part:
// 100,00 in cash for a Valor of 95,00 with 5,00 discount makes 10,00 change and leaves 90,00. Had
// that been a cheque, cash would come out at -10,00, which CountedForms settles. Without a Valor,
// or with too little paid, the parts stand as stored.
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
    // The discount falls on the last items reversed. With items of 100,00, discount 10,00 and
    // 90,00 counted, reversing 30,00 gives back 90,00 - 60,00 = 30,00; the other 70,00 then gives
    // back 60,00. `counted` must not be below nothing, or the bounds of clamp would cross;
    // CountedForms ensures it.
    return std::clamp((items - discount).rounded(2), rt::Currency{}, counted);
}

using Forms = std::array<rt::Currency, 4>;   // cash, cheque, card, other

// The parts the sheet counted, with change paid out of the drawer (a cash
// part below nothing) taken off the other forms in their order.
Forms CountedForms(const db::Recordset& settlement)
{
    const SettlementCash counted = CountedSettlementCash(settlement);
    Forms forms{counted.cash, counted.cheque, counted.card, counted.other};
    rt::Currency owed = -std::min(forms[0], rt::Currency{});
    forms[0] = std::max(forms[0], rt::Currency{});
    // A cheque of 100,00 with cash at -10,00 becomes cash 0,00 and cheque 90,00.
    for (std::size_t f = 1; f < forms.size(); ++f) {
        forms[f] = std::max(forms[f], rt::Currency{});
        const rt::Currency taken = std::min(forms[f], owed);
        forms[f] -= taken;
        owed -= taken;
    }
    return forms;
}

// What the earlier reversals gave back in each form.
Forms GivenBack(const db::Recordset& settlement)
{
    return {AmountOrZero(settlement.field("DinheiroExtornado")), AmountOrZero(settlement.field("ChequeExtornado")),
            AmountOrZero(settlement.field("CartaoExtornado")), AmountOrZero(settlement.field("OutrosExtornado"))};
}

rt::Currency Sum(const Forms& forms)
{
    rt::Currency total;
    for (const rt::Currency& f : forms)
        total += f;
    return total;
}

// `money` (to the cent) shared among the forms in proportion to `held`:
// the running totals are rounded (halves away from zero), so each piece
// lies between nothing and its form's holding and the pieces add up to
// `money`. What `money` exceeds the holdings by (a file whose figures do not
// agree) goes back as cash, as it always did.
Forms Split(rt::Currency money, Forms held)
{
    Forms pieces{};
    // A form that gave back more than it brought in holds nothing; left negative, it would pull
    // the running total down and make a piece negative.
    for (rt::Currency& h : held)
        h = std::max(h, rt::Currency{});
    const rt::Currency holding = Sum(held);
    if (money <= rt::Currency{})
        return pieces;
    if (money >= holding) {
        pieces = held;
        pieces[0] += money - holding;
        return pieces;
    }
    // raw() counts ten-thousandths, so dividing by 100 gives whole cents.
    const std::int64_t cents = money.rounded(2).raw() / 100;
    const std::int64_t total = holding.rounded(2).raw() / 100;
    std::int64_t running = 0, before = 0;
    for (std::size_t f = 0; f < held.size(); ++f) {
        running += held[f].rounded(2).raw() / 100;
        // The product of two amounts in cents can exceed 64 bits.
        const __int128 numerator = static_cast<__int128>(cents) * running;
        // Adding half the divisor rounds to the nearest cent. 1,00 over holdings of 10,00, 10,00
        // and 10,00 runs to 33, 67 and 100 cents, so the pieces are 0,33, 0,34 and 0,33.
        const std::int64_t upTo = static_cast<std::int64_t>((2 * numerator + total) / (2 * total));
        pieces[f] = rt::Currency::fromRaw((upTo - before) * 100);
        before = upTo;
    }
    return pieces;
}

}  // namespace

// A form can come out below nothing, since Split may give back more cash than was counted.
SettlementCash HeldSettlementForms(const db::Recordset& settlement)
{
    const Forms counted = CountedForms(settlement);
    const Forms given = GivenBack(settlement);
    return {counted[0] - given[0].rounded(2), counted[1] - given[1].rounded(2), counted[2] - given[2].rounded(2),
            counted[3] - given[3].rounded(2)};
}

namespace {

// What the money does not cover of the items' value is recorded as discount, so both together make
// up `value`.
SettlementReversal Reversal(const std::string& settlement, rt::Currency value, const Forms& money,
                            rt::Currency total)
{
    return {settlement, value, money[0], money[1], money[2], money[3], value - total};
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
        const Forms counted = CountedForms(settlement);
        const Forms given = GivenBack(settlement);
        settlement.close();
        Forms held{};
        for (std::size_t f = 0; f < held.size(); ++f)
            held[f] = counted[f] - given[f];
        // Still includes this note's own items, which is why `mine` is subtracted below for the
        // state after the reversal.
        const rt::Currency remaining =
            AmountOrZero(database.scalar("SELECT SUM(Valor) FROM NotaBaixaItens WHERE Codigo = ?", {code}));
        const rt::Currency money =
            HeldFor(remaining, discount, Sum(counted)) - HeldFor(remaining - mine, discount, Sum(counted));
        out.push_back(Reversal(code.toText(), mine, Split(money, held), money));
    }
    return out;
}

rt::Currency NoteReversalCash(const db::Database& database, const std::string& note)
{
    rt::Currency back;
    for (const SettlementReversal& r : NoteReversals(database, note))
        back += r.money();
    return back;
}

void RecordReversals(const db::Database& database, const std::vector<SettlementReversal>& reversals)
{
    // Each sum rounded as every stored amount is: two reversals adding up to
    // a form's whole (37,47 + 36,74) must read back as that whole (74,21),
    // not a hair above what the form brought in.
    for (const SettlementReversal& r : reversals)
        database.execute(
            "UPDATE NotaBaixa SET ValorExtornado = ROUND(COALESCE(ValorExtornado, 0) + ?, 4), "
            "DinheiroExtornado = ROUND(COALESCE(DinheiroExtornado, 0) + ?, 4), "
            "ChequeExtornado = ROUND(COALESCE(ChequeExtornado, 0) + ?, 4), "
            "CartaoExtornado = ROUND(COALESCE(CartaoExtornado, 0) + ?, 4), "
            "OutrosExtornado = ROUND(COALESCE(OutrosExtornado, 0) + ?, 4), "
            "DescontoExtornado = ROUND(COALESCE(DescontoExtornado, 0) + ?, 4), "
            "Extornada = NOT EXISTS (SELECT 1 FROM NotaBaixaItens i WHERE i.Codigo = NotaBaixa.Codigo) "
            "WHERE Codigo = ?",
            {r.value, r.cash, r.cheque, r.card, r.other, r.discount, r.settlement});
}

// For a file where no reversal is recorded yet: the money is split over the full counted forms,
// and RecordReversals adds to the columns, so a second run would count the same reversals twice.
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
        // The settlement names a credit that LancCliente no longer holds, so its items' original
        // total cannot be worked out.
        if (!credit.empty() && settlement.field("Creditos").toInt() == 0)
            continue;
        // A Valor of 100,00 with a credit of 20,00 paid items of 80,00; if 50,00 of them remain,
        // 30,00 was reversed.
        const rt::Currency items = (*value - AmountOrZero(settlement.field("Credito"))).rounded(2);
        const rt::Currency remaining = AmountOrZero(settlement.field("Itens"));
        if (remaining >= items)
            continue;
        const rt::Currency discount = AmountOrZero(settlement.field("Desconto"));
        const Forms counted = CountedForms(settlement);
        const rt::Currency money =
            HeldFor(items, discount, Sum(counted)) - HeldFor(remaining, discount, Sum(counted));
        reversals.push_back(
            Reversal(settlement.field("Codigo").toText(), items - remaining, Split(money, counted), money));
    }
    settlement.close();
    RecordReversals(database, reversals);
}

// Shares out reversals recorded wholly as cash among the forms the settlement was paid in. The
// update fills the other three columns, so a row is not picked up again.
void SplitEarlierReversals(const db::Database& database)
{
    struct Row {
        std::string code;
        Forms money;
    };
    // Collected first and written once the query is closed, because the updates change the very
    // columns it selects by.
    std::vector<Row> rows;
    db::Recordset settlement = database.openQuery(
        "SELECT * FROM NotaBaixa WHERE DinheiroExtornado IS NOT NULL AND ChequeExtornado IS NULL "
        "AND CartaoExtornado IS NULL AND OutrosExtornado IS NULL");
    for (; !settlement.eof(); settlement.moveNext())
        rows.push_back({settlement.field("Codigo").toText(),
                        Split(AmountOrZero(settlement.field("DinheiroExtornado")), CountedForms(settlement))});
    settlement.close();
    for (const Row& r : rows)
        database.execute("UPDATE NotaBaixa SET DinheiroExtornado = ?, ChequeExtornado = ?, CartaoExtornado = ?, "
                         "OutrosExtornado = ? WHERE Codigo = ?",
                         {r.money[0], r.money[1], r.money[2], r.money[3], r.code});
}

}  // namespace core
