#include "sales/ConditionalRemoval.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/Station.h"
#include "platform/db/Database.h"

namespace sales {

void ReadConditional(core::ShownState& shown, const std::string& number)
{
    shown.read(core::AppDatabase,
               "SELECT Condicional.Codigo AS Codigo, Data, Cliente, DescCliente, Vendedor, DescVendedor, Completada, "
               "FormaPagamento, Observacao, Estacao, Produto, DescProduto, Quantidade, ValorUnitario "
               "FROM Condicional LEFT JOIN CondicionalItens ON CondicionalItens.Codigo = Condicional.Codigo "
               "WHERE Condicional.Codigo = ? ORDER BY CondicionalItens.rowid",
               {number});
}

std::string ShownConditionalNumber(const core::ShownState& shown)
{
    return shown.empty() ? std::string() : shown.value("Codigo").toText();
}

bool EnteredElsewhere(const core::ShownState& shown)
{
    if (shown.empty() || shown.value("Completada").toBool())
        return false;
    const rt::Value station = shown.value("Estacao");
    return !station.isNull() && !station.toText().empty() && !core::OwnedHere(station.toText());
}

bool TakeOverConditional(const core::ShownState& shown)
{
    const std::string station = shown.empty() ? std::string() : shown.value("Estacao").toText();
    if (shown.empty() || shown.value("Completada").toBool() || station.empty() || station == core::StationId())
        return true;
    // Only the program that left it: another that took it over first keeps it.
    db::Transaction transaction(core::AppDatabase);
    const bool taken = core::AppDatabase.execute("UPDATE Condicional SET Estacao = ? WHERE Codigo = ? AND Estacao = ? "
                                                 "AND Completada = 0",
                                                 {core::StationId(), ShownConditionalNumber(shown), station})
                       > 0;
    transaction.commit();
    return taken;
}

bool ClaimShownConditional(core::ShownState& shown)
{
    if (shown.empty())
        return true;
    const std::string left = shown.value("Estacao").toText();
    if (EnteredElsewhere(shown) || !TakeOverConditional(shown))
        return false;
    // Claimed: the screen's later writes compare with the row as it now stands.
    // The claim is stored: a read of it that fails is said as such, and the
    // conditional, now this station's, comes back at the next look.
    if (!shown.value("Completada").toBool() && !left.empty() && left != core::StationId()) {
        const std::string number = ShownConditionalNumber(shown);
        shown.clear();
        core::ShowAfterStoredWrite([&] { ReadConditional(shown, number); });
    }
    return true;
}

ConditionalNow ConditionalAsShown(const core::ShownState& shown)
{
    if (shown.empty())
        return ConditionalNow::Gone;
    switch (shown.compare(core::AppDatabase)) {
    case core::ShownState::Now::Same:
        return ConditionalNow::AsShown;
    case core::ShownState::Now::Gone:
        return ConditionalNow::Gone;
    case core::ShownState::Now::Changed:
        break;
    }
    // Completed or reopened since it was shown, its goods are not where the
    // screen took them to be.
    const rt::Value completed = core::AppDatabase.scalar(
        "SELECT Completada FROM Condicional WHERE Codigo = ? LIMIT 1", {ShownConditionalNumber(shown)});
    if (completed.isNull() || completed.toBool() != shown.value("Completada").toBool())
        return ConditionalNow::Gone;
    return ConditionalNow::Changed;
}

ConditionalNow RemoveConditionalSale(const core::ShownState& shown)
{
    db::Transaction transaction(core::AppDatabase);
    const ConditionalNow now = ConditionalAsShown(shown);
    if (now != ConditionalNow::AsShown)
        return now;
    const std::string number = ShownConditionalNumber(shown);
    if (shown.value("Completada").toBool()) {
        // A stock figure that holds no number counts as none left.
        core::AppDatabase.execute(
            "UPDATE EstoqueAtual SET Atual = COALESCE(Atual, 0) + "
            "(SELECT SUM(COALESCE(Quantidade, 0)) FROM CondicionalItens WHERE CondicionalItens.Codigo = ? "
            "AND CondicionalItens.Produto = EstoqueAtual.Codigo) "
            "WHERE Codigo IN (SELECT Produto FROM CondicionalItens WHERE Codigo = ?)",
            {number, number});
    }
    core::AppDatabase.execute("DELETE FROM Condicional WHERE Codigo = ?", {number});
    core::AppDatabase.execute("DELETE FROM CondicionalItens WHERE Codigo = ?", {number});
    transaction.commit();
    return ConditionalNow::AsShown;
}

} // namespace sales
