#include "finance/CashBookEntry.h"

#include <stdexcept>

#include "core/CodeSeries.h"
#include "core/Globals.h"
#include "finance/CashSheet.h"
#include "platform/db/Database.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/Value.h"

namespace finance {

CashPosting PostCashEntry(const db::Database& database, const CashBookEntry& entry)
{
    if (!database.inTransaction())
        throw std::logic_error("a cash-book entry is posted only inside a transaction");
    if (CashClosing::IsDayClosed(database, entry.day))
        return CashPosting::DayClosed;
    database.execute("INSERT INTO LancCaixa (Codigo, Valor, Processamento, Responsavel, DescResponsavel, Historico, "
                     "DescHistorico, Observacoes) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {entry.code, entry.amount, entry.day, entry.authoriser, entry.authoriserName, entry.history,
                      entry.historyName, entry.remark});
    core::MarkCodeIssued(database, "LancCaixa", entry.code);
    return CashPosting::Posted;
}

void RefuseClosedDay()
{
    core::Beep();
    core::ShowMessage(16, ClosedDayText);
}

}  // namespace finance
