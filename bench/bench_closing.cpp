// Closing a 20-line sale on credit over a generated shop at two sizes (the
// header, the lines and their stock, the card entry and three notes, in one
// transaction), beside one committed single-row write on the same file: the
// disk's flush is the floor under any closing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>
#include "bench/shop/BenchShop.h"
#include "core/Globals.h"
#include "platform/db/Database.h"
#include "platform/runtime/Text.h"
#include "sales/SaleClosing.h"

namespace {

using bench::ShopSize;

std::string ItemLine(const std::string& code, const std::string& name)
{
    return rt::PadRight(code, 8) + " " + rt::PadRight(rt::Left(name, 40), 40) + " " + rt::PadLeft("10,00", 10) + " " +
           rt::PadLeft("1,00", 10) + " " + rt::PadLeft("", 8) + "$" + " " + rt::PadLeft("", 8) + "%" + " " +
           rt::PadLeft("10,00", 13);
}

// Twenty products with stock enough for every round of the benchmark.
std::vector<std::string> Lines()
{
    std::vector<std::string> lines;
    db::Recordset rows = core::AppDatabase.openQuery(
        "SELECT e.Codigo, p.Produto FROM EstoqueAtual e JOIN Produto p ON p.Codigo = e.Codigo "
        "WHERE e.Atual >= 250 AND p.Sistema = 0 LIMIT 20");
    for (; !rows.eof(); rows.moveNext())
        lines.push_back(ItemLine(rows.field("Codigo").toText(), rows.field("Produto").toText()));
    return lines;
}

void CloseSale(benchmark::State& state, const ShopSize& size)
{
    bench::UseShopCopy(size);
    core::CurrentUserName = "Gerente";
    const std::vector<std::string> lines = Lines();
    int failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sales::SaleToClose sale;
        sale.code = sales::SaleClosing::NextSaleCode();
        sale.customer = "000001";
        sale.seller = "001";
        sale.paymentCode = sale.rowsPaymentCode = "03";
        sale.paymentDescription = "Entrada + 2 Vezes";
        sale.instalmentCount = 3;
        sale.instalments = {{"66,67", "02/03/2026"}, {"66,67", "01/04/2026"}, {"66,66", "01/05/2026"}};
        sale.firstInCash = false;
        sale.subTotal = sale.total = "200,00";
        sale.discounts = "0,00";
        sale.lines = lines;
        sale.user = "Gerente";
        bench::Front().clearMessages();
        state.ResumeTiming();
        if (!sales::SaleClosing(std::move(sale)).FinalizeSale().finished)
            ++failed;
    }
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["failed"] = failed;
}

void CommittedSingleRowWrite(benchmark::State& state, const ShopSize& size)
{
    bench::UseShopCopy(size);
    for (auto _ : state)
        core::AppDatabase.execute("UPDATE Parametros SET Titulo = Titulo");
}

} // namespace

int main(int argc, char** argv)
{
    return bench::RunPerSize(argc, argv,
                             {
                                 {"CloseSale20Lines", CloseSale},
                                 {"CommittedSingleRowWrite", CommittedSingleRowWrite},
                             });
}
