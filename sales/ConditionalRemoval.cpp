#include "sales/ConditionalRemoval.h"

#include "core/Globals.h"
#include "platform/db/Database.h"

namespace sales {

bool RemoveConditionalSale(const std::string& number)
{
    db::Transaction transaction(core::AppDatabase);
    const rt::Value completed =
        core::AppDatabase.scalar("SELECT Completada FROM Condicional WHERE Codigo = ? LIMIT 1", {number});
    if (completed.isNull())
        return false;
    if (completed.toBool()) {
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
    return true;
}

} // namespace sales
