// The commands that write the customer's interest again read, under their
// write lock, only the rows they change: with 20 000 other customers'
// interest entries, 20 000 card entries of other sales and 20 000 notes of
// other customers and sales added by another workstation, each statement of
// the interest rerun and of the sale reversal takes as many of SQLite's steps
// as it took before them.
#include "SaleClosingShop.h"

#include <map>
#include <string>

#include "core/Readjustment.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "sales/FrmExtornoVenda.h"
#include "sales/SaleClosing.h"
#include "support/StatementSteps.h"

namespace {

using salestest::ItemLine;
using Steps = std::map<std::string, long long>;

// A statement reading only its own rows may take a few steps more or fewer
// on a second run (one note fewer, one entry more); one that walks the other
// rows takes tens of thousands more.
constexpr long long Slack = 40;

class OwnRows : public salestest::Shop {
protected:
    void SetUp() override
    {
        Shop::SetUp();
        core::UserLevel = "1";
        shop.exec("DELETE FROM Parametros");
        shop.exec("INSERT INTO Parametros (Titulo, Juros, DiasJuros, DataAtualizacao) VALUES ('Loja', '3', 0, ?)",
                  {rt::today()});
        // Two credit sales of the customer, each with a note two months overdue.
        for (const char* code : {"000042", "000043"}) {
            sales::SaleToClose sale;
            sale.code = code;
            sale.customer = "000001";
            sale.seller = "001";
            sale.paymentCode = sale.rowsPaymentCode = "03";
            sale.instalmentCount = 2;
            sale.instalments = {{"20,00", "02/01/2026"}, {"10,00", "01/04/2026"}};
            sale.firstInCash = false;
            sale.total = "30,00";
            sale.lines = {ItemLine("00000001", "Camisa Polo Algodão", "30,00", "1,00", "30,00")};
            ASSERT_TRUE(sales::SaleClosing(sale).FinalizeSale().finished);
        }
    }

    // Committed by another workstation: other customers' interest entries,
    // other sales' card entries and other customers' open notes, overdue,
    // each of a sale and of a manual entry.
    void othersAdded()
    {
        testsupport::RunElsewhere(
            shop.path(),
            "BEGIN IMMEDIATE;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO LancCliente (Codigo2, Cliente, Valor, Processamento, Historico, CodigoVenda) "
            "SELECT printf('%06d', 700000 + i), printf('%06d', 100 + i % 5000), 1, '2026-03-02', '004', NULL FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO LancCliente (Codigo2, Cliente, Valor, Processamento, Historico, CodigoVenda) "
            "SELECT printf('%06d', 800000 + i), printf('%06d', 100 + i % 5000), 30, '2026-01-02', '002', "
            "printf('%06d', 1000 + i) FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, CodigoVenda, NParcela, QParcela, "
            "Baixado, CodigoL) SELECT printf('%06d', 100000 + i), printf('%06d', 100 + i % 5000), 30, '2025-12-02', "
            "'2026-01-02', printf('%06d', 1000 + i), 1, 1, 'N', printf('%06d', 5000 + i) FROM n;"
            "COMMIT;");
        ASSERT_EQ(rows("SELECT COUNT(*) FROM LancCliente WHERE Cliente <> '000001'"), std::vector<std::string>{"40000"});
    }

    Steps rerunSteps()
    {
        const testsupport::StatementSteps steps(shop.database());
        // Rolled back: each run starts from the same rows.
        db::Transaction transaction(shop.database());
        core::ReadjustCustomerInterest("000001", "João da Silva");
        return steps.bySql();
    }

    Steps reversalSteps(const std::string& typed)
    {
        if (!ui::Instance<sales::FrmExtornoVenda>::loaded())
            d.start<sales::FrmExtornoVenda>();
        auto& f = ui::form<sales::FrmExtornoVenda>();
        f.TxtCodigo.setFocus();
        d.type(typed);
        d.answer(ui::mb::Yes);
        const testsupport::StatementSteps steps(shop.database());
        d.click(f.CmdExtornar);
        return steps.bySql();
    }
};

void ExpectNoGrowth(const char* command, const Steps& before, const Steps& after)
{
    for (const auto& [sql, steps] : after) {
        const auto earlier = before.find(sql);
        const long long was = earlier == before.end() ? 0 : earlier->second;
        EXPECT_LE(steps, was + Slack) << command << ": " << sql << "\ntook " << steps << " steps, " << was
                                      << " before the other rows";
    }
}

TEST_F(OwnRows, TheRerunAndTheSaleReversalTakeNoMoreStepsBesideOtherCustomersRows)
{
    const Steps rerunBefore = rerunSteps();
    ASSERT_FALSE(rerunBefore.empty());
    const Steps reversalBefore = reversalSteps("42");
    ASSERT_EQ(rows("SELECT Codigo FROM Venda"), std::vector<std::string>{"000043"});

    othersAdded();

    ExpectNoGrowth("rerun", rerunBefore, rerunSteps());
    ExpectNoGrowth("reversal", reversalBefore, reversalSteps("43"));
    EXPECT_TRUE(rows("SELECT Codigo FROM Venda").empty());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM LancCliente WHERE Cliente = '000001' AND Historico <> '004'"),
              std::vector<std::string>{"0"})
        << "both sales' card entries went with them";
}

} // namespace
