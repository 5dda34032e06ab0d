#include "finance/CashBookEntry.h"

#include <stdexcept>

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
    return CashPosting::Posted;
}

std::string NextCashEntryCode(const db::Database& database, long whenEmpty)
{
    const rt::Value last = database.scalar("SELECT Codigo FROM LancCaixa ORDER BY Codigo DESC LIMIT 1");
    const std::string text = last.isNull() ? std::string() : rt::Trim(last.toText());
    const long long next = rt::IsNumeric(text) ? rt::Value(text).toInt() + 1 : whenEmpty;
    return rt::PadCode(rt::Value(next), 6);
}

void RefuseClosedDay()
{
    core::Beep();
    core::ShowMessage(16, ClosedDayText);
}

}  // namespace finance
