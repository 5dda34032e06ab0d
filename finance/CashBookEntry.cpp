/*
 * Posts entries to the cash book and turns the reversal of a counted cash sale into one.
 * PostSaleReversal only decides whether an entry is needed and fills it in; the write goes through
 * PostCashEntry, which checks the last closing first. Both work in the caller's transaction, and
 * RefuseClosedDay is for after it.
 */
#include "finance/CashBookEntry.h"

#include <stdexcept>

#include "core/CodeSeries.h"
#include "core/Globals.h"
#include "finance/CashSheet.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/Value.h"

namespace finance {

CashPosting PostCashEntry(const db::Database& database, const CashBookEntry& entry)
{
    database.requireTransaction("a cash-book entry's posting");
    // Must come before the check: without marks IsCounted takes every code up to the closing's day
    // as counted. With a mark of 120 on that day, code 121 passes.
    CashClosing::MarkUnmarkedClosing(database);
    if (CashClosing::IsCounted(database, "LancCaixa", entry.day, entry.code))
        return CashPosting::DayClosed;
    database.execute("INSERT INTO LancCaixa (Codigo, Valor, Processamento, Responsavel, DescResponsavel, Historico, "
                     "DescHistorico, Observacoes) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {entry.code, entry.amount, entry.day, entry.authoriser, entry.authoriserName, entry.history,
                      entry.historyName, entry.remark});
    core::MarkCodeIssued(database, "LancCaixa", entry.code);
    return CashPosting::Posted;
}

CashPosting PostSaleReversal(const db::Database& database, const std::string& saleCode, rt::Date today)
{
    db::Recordset sale =
        database.openQuery("SELECT Codigo, Data, Dinheiro1, Valor1 FROM Venda WHERE Codigo = ?", {saleCode});
    // Posted also stands for "nothing to post": here, and for a sale not in cash, without a
    // positive first instalment or without a date.
    if (sale.eof())
        return CashPosting::Posted;
    const rt::Value inCash = sale.field("Dinheiro1");
    const rt::Value first = sale.field("Valor1");
    const auto day = sale.field("Data").toDate();
    const std::string code = rt::Value(sale.field("Codigo")).toText();
    sale.close();
    if (inCash.isNull() || !inCash.toBool() || !first.isNumeric() || first.toCurrency() <= rt::Currency{} || !day)
        return CashPosting::Posted;
    // Tested with the sale's own day and code, while the entry below is dated today.
    if (!CashClosing::IsCounted(database, "Venda", day->date(), code))
        return CashPosting::Posted;
    // PostCashEntry checks again for the new entry, so DayClosed can come back from here too.
    return PostCashEntry(database, {core::NextCashBookCode(database), first.toCurrency(), today, "", "Sistema::Admin",
                                    SaleReversalHistory, "Extorno de Venda", "Extorno da venda " + code + "."});
}

void RefuseClosedDay()
{
    core::Beep();
    core::ShowMessage(16, ClosedDayText);
}

}  // namespace finance
