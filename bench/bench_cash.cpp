// The day's cash sheet (what the cash closing window shows on opening and
// what the closing stores) over a generated shop at two sizes, the last
// closing yesterday. The shop's copy gets the cash history a shop of its
// size keeps besides its sales: a settlement for every settled note, dated
// on its due day, and one cash-book entry for every ten sales, spread over
// the two years, codes growing with the days as the program issues them.
// After yesterday's closing come a few movements: entries and a settlement
// dated yesterday, made after it, and today's own.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include "bench/shop/BenchShop.h"
#include "core/CodeSeries.h"
#include "core/FirstStart.h"
#include "core/Globals.h"
#include "finance/CashBookEntry.h"
#include "finance/CashSheet.h"
#include "platform/db/Database.h"

namespace {

using bench::ShopSize;

void AddCashHistory(const db::Database& database, const ShopSize& size)
{
    const rt::Date yesterday = bench::ShopToday().addDays(-1);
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
    database.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                     "INSERT INTO LancCaixa (Codigo, Valor, Processamento, Responsavel, DescResponsavel, Historico, "
                     "DescHistorico, Observacoes) "
                     "SELECT printf('%06d', i), 10 + i % 97, date(?2, '-' || (730 - (i * 729) / ?1) || ' days'), "
                     "'001', 'Gerente', CASE WHEN i % 3 = 0 THEN '104' ELSE '101' END, "
                     "CASE WHEN i % 3 = 0 THEN 'Retirada do Caixa' ELSE 'Suprimento de Caixa' END, 'Movimento' "
                     "FROM n",
                     {rt::Value(entries), rt::Value(yesterday.toIso())});
    for (const char* series : {"NotaBaixa", "LancCaixa"})
        core::MarkCodeIssued(database, series, core::HighestCode(database, series, series, "Codigo"));
    // The closing before yesterday's: its day and balance, no marks.
    database.execute("UPDATE Parametros SET DataCaixa = ?, SaldoCaixa = '1.000,00'",
                     {rt::Value(yesterday.addDays(-1).toIso())});
    transaction.commit();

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
    entry(bench::ShopToday(), "101", "Suprimento de Caixa");
    const std::string settlement = core::NextCode(database, "NotaBaixa", "NotaBaixa", "Codigo", 6);
    database.execute("INSERT INTO NotaBaixa (Codigo, Cliente, Responsavel, Valor, Processamento, Desconto, Dinheiro) "
                     "VALUES (?, '000001', '001', 40, ?, 0, 40)",
                     {settlement, rt::Value(yesterday.toIso())});
    core::MarkCodeIssued(database, "NotaBaixa", settlement);
    after.commit();
}

// The copy is made and filled once per size; building the sheet only reads.
void PrepareShop(const ShopSize& size)
{
    static std::string prepared;
    if (prepared == size.name())
        return;
    bench::UseShopCopy(size, "cash");
    // Opened again as the program opens a file, so that it has the indexes
    // this build declares.
    core::AppDatabase = core::OpenDatabaseFile(core::DatabaseDirectory);
    AddCashHistory(core::AppDatabase, size);
    prepared = size.name();
}

void CashSheetOfTheDay(benchmark::State& state, const ShopSize& size)
{
    PrepareShop(size);
    finance::CashSheet sheet;
    for (auto _ : state)
        sheet = finance::CashClosing::Build(core::AppDatabase, bench::ShopToday());
    // The figures, to compare runs of different builds.
    state.counters["opening"] = sheet.openingBalance.toDouble();
    state.counters["closing"] = sheet.closingBalance.toDouble();
    state.counters["movements"] = core::AppDatabase
                                      .scalar("SELECT (SELECT count(*) FROM Venda) + (SELECT count(*) FROM NotaBaixa) "
                                              "+ (SELECT count(*) FROM LancCaixa)")
                                      .toDouble();
}

} // namespace

int main(int argc, char** argv)
{
    return bench::RunPerSize(argc, argv, {{"CashSheetOfTheDay", CashSheetOfTheDay}});
}
