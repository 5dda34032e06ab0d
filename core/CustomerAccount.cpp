/*
 * Reads a customer's credit limit and card balance from the database, passing both through one
 * conversion that turns whatever is not a number into zero.
 */
#include "core/CustomerAccount.h"

#include "core/Globals.h"
#include "platform/runtime/Text.h"

namespace core {

namespace {

rt::Currency AmountOrZero(const rt::Value& value)
{
    if (value.isNumeric())
        return value.toCurrency();
    if (value.isText() && rt::IsNumeric(rt::Trim(value.toText())))
        return value.toCurrency();
    return {};
}

} // namespace

rt::Currency CustomerCreditLimit(const std::string& customerCode)
{
    db::Recordset rows = AppDatabase.openQuery("SELECT LimiteCredito FROM Clientes WHERE Codigo = ?", {customerCode});
    rt::Currency limit;
    if (!rows.eof())
        limit = AmountOrZero(rows.field("LimiteCredito"));
    rows.close();
    return limit;
}

rt::Currency CustomerBalance(const std::string& customerCode)
{
    // The LEFT JOIN keeps entries whose history code is missing; their Tipo is Null, so IIF takes
    // the -1 branch: a credit of 100 and an unmatched 30 give 70.
    db::Recordset rows = AppDatabase.openQuery(
        "SELECT SUM(IIF(Historico.Tipo = 'C', 1, -1) * CCur(LancCliente.Valor)) AS Saldo "
        "FROM LancCliente LEFT JOIN Historico ON LancCliente.Historico = Historico.Codigo "
        "WHERE LancCliente.Cliente = ?",
        {customerCode});
    rt::Currency balance;
    // SUM without GROUP BY gives one row even with no entries; its Null becomes zero in
    // AmountOrZero.
    if (!rows.eof())
        balance = AmountOrZero(rows.field("Saldo"));
    rows.close();
    return balance;
}

} // namespace core
