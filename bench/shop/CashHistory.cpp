/*
 * Gives a shop a past in cash. One transaction writes settlements and cash-book entries dated up
 * to yesterday, then yesterday's cash is closed, and a second transaction adds a few movements.
 * The steps must keep this order, because the last movements stand for ones made once the closing
 * was stored. Rows inserted by plain SQL carry codes made here, so the code series is told of them
 * before the next code is asked for.
 */
#include "bench/shop/CashHistory.h"

#include <stdexcept>
#include <string>
#include "core/CodeSeries.h"
#include "finance/CashBookEntry.h"
#include "finance/CashSheet.h"
#include "platform/db/Database.h"

namespace bench {

void AddCashHistory(const db::Database& database, const ShopSize& size)
{
    const rt::Date yesterday = ShopToday().addDays(-1);
    db::Transaction transaction(database);
    // The generated cash sales name no amount: their first instalment is their total.
    database.execute("UPDATE Venda SET Valor1 = Total WHERE Dinheiro1 = 1");
    // Half the settlements in cash, the others by cheque.
    database.execute("INSERT INTO NotaBaixa (Codigo, Cliente, Responsavel, Valor, Processamento, Desconto, Dinheiro, "
                     "Cheque, CodigoL1) "
                     "SELECT printf('%06d', n), Cliente, '001', Valor, Dia, 0, CASE WHEN n % 2 = 0 THEN Valor END, "
                     "CASE WHEN n % 2 = 1 THEN Valor END, Codigo FROM ("
                     "SELECT ROW_NUMBER() OVER (ORDER BY min(Vencimento, ?1), rowid) AS n, Codigo, Cliente, Valor, "
                     "min(Vencimento, ?1) AS Dia FROM Nota WHERE Baixado = 'S')",
                     {rt::Value(yesterday.toIso())});
    const int entries = size.sales / 10;
    // Integer division spreads the entries from oldest to newest: with 5000 entries, i = 1 gives
    // 730 - 0 days before yesterday and i = 5000 gives 730 - 729, the day before yesterday.
    // Amounts run from 10 to 106, and every third entry is a withdrawal.
    database.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                     "INSERT INTO LancCaixa (Codigo, Valor, Processamento, Responsavel, DescResponsavel, Historico, "
                     "DescHistorico, Observacoes) "
                     "SELECT printf('%06d', i), 10 + i % 97, date(?2, '-' || (730 - (i * 729) / ?1) || ' days'), "
                     "'001', 'Gerente', CASE WHEN i % 3 = 0 THEN '104' ELSE '101' END, "
                     "CASE WHEN i % 3 = 0 THEN 'Retirada do Caixa' ELSE 'Suprimento de Caixa' END, 'Movimento' "
                     "FROM n",
                     {rt::Value(entries), rt::Value(yesterday.toIso())});
    // Both inserts numbered their rows themselves; unless the series learns the highest code, a
    // later entry could be given one already in use.
    for (const char* series : {"NotaBaixa", "LancCaixa"})
        core::MarkCodeIssued(database, series, core::HighestCode(database, series, series, "Codigo"));
    // The closing before yesterday's: its day and balance, no marks.
    database.execute("UPDATE Parametros SET DataCaixa = ?, SaldoCaixa = '1.000,00'",
                     {rt::Value(yesterday.addDays(-1).toIso())});
    transaction.commit();

    // Any outcome but Stored throws, while the history committed above stays in the database.
    finance::CashSheet closed{yesterday, {}, {}, {}};
    if (finance::CashClosing::Close(database, closed) != finance::CashClosing::Closing::Stored)
        throw std::runtime_error("yesterday's cash closing was not stored");

    db::Transaction after(database);
    auto entry = [&database](rt::Date day, const char* history, const char* name) {
        finance::PostCashEntry(database, {core::NextCashBookCode(database), rt::Currency::fromUnits(25), day, "001",
                                          "Gerente", history, name, "Depois do fechamento"});
    };
    entry(yesterday, "101", "Suprimento de Caixa");
    entry(yesterday, "104", "Retirada do Caixa");
    entry(ShopToday(), "101", "Suprimento de Caixa");
    const std::string settlement = core::NextCode(database, "NotaBaixa", "NotaBaixa", "Codigo", 6);
    // Wholly in cash and without CodigoL1, so unlike the settlements made from Nota it names no
    // note.
    database.execute("INSERT INTO NotaBaixa (Codigo, Cliente, Responsavel, Valor, Processamento, Desconto, Dinheiro) "
                     "VALUES (?, '000001', '001', 40, ?, 0, 40)",
                     {settlement, rt::Value(yesterday.toIso())});
    core::MarkCodeIssued(database, "NotaBaixa", settlement);
    after.commit();
}

} // namespace bench
