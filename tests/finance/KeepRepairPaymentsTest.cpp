// A manager's kept day moves the payables' payments a till ahead made on
// the days the shop has not lived, with their cash-book entries, their
// supplier-ledger rows and the payable's payment day, and none the till on
// time made, also one it dated ahead on purpose.
#include <gtest/gtest.h>

#include "PayablesFixture.h"
#include "core/Station.h"
#include "finance/CashSheet.h"
#include "finance/Payables.h"

namespace {

class KeptPayments : public payablestest::PayablesShop, public ::testing::Test {
protected:
    // The payable's payment rows, each as "date|station" per table.
    std::vector<std::string> paymentRows(const char* payable)
    {
        return shop.rows("SELECT 'baixa', Data, EstacaoOrigem FROM ContaPagarBaixa WHERE Controle = ?1 UNION ALL "
                         "SELECT 'pagamento', DataPagamento, '' FROM ContaPagar WHERE Controle = ?1 UNION ALL "
                         "SELECT 'fornecedor', Processamento, EstacaoOrigem FROM LancFornecedor "
                         "WHERE CodigoVenda = ?1 AND Historico <> '020' UNION ALL "
                         "SELECT 'caixa', c.Processamento, c.EstacaoOrigem FROM LancCaixa c "
                         "WHERE c.Processamento = (SELECT Data FROM ContaPagarBaixa WHERE Controle = ?1) "
                         "AND c.EstacaoOrigem = (SELECT EstacaoOrigem FROM ContaPagarBaixa WHERE Controle = ?1) "
                         "ORDER BY 1",
                         {rt::Value(std::string(payable))});
    }
    void pay(const char* payable, const rt::Value& date)
    {
        auto p = payment(payable, date);
        p.cash = amount("100,00");
        ASSERT_FALSE(finance::SettlePayable(shop.database(), p).empty());
    }
};

TEST_F(KeptPayments, OnlyTheTillAheadsPaymentsOfTheDaysNotLivedMove)
{
    savePayable("00001");
    savePayable("00002");
    // The till on time pays 00002 on the 20th, ahead on purpose; the till
    // ahead, on 08/03, its day, pays 00001.
    pay("00002", payablestest::day(20, 3));
    core::SetStationId("CAIXA-B#1");
    pay("00001", payablestest::day(8, 3));
    core::SetStationId("CAIXA-A");
    ASSERT_EQ(paymentRows("00001"), (std::vector<std::string>{"baixa|08/03/2026|CAIXA-B", "caixa|08/03/2026|CAIXA-B",
                                                              "fornecedor|08/03/2026|CAIXA-B", "pagamento|08/03/2026|"}));
    const std::vector<std::string> onTime = paymentRows("00002");
    ASSERT_EQ(onTime, (std::vector<std::string>{"baixa|20/03/2026|CAIXA-A", "caixa|20/03/2026|CAIXA-A",
                                                "fornecedor|20/03/2026|CAIXA-A", "pagamento|20/03/2026|"}));

    // A manager keeps 03/03 against the till ahead, whose day was the 25th.
    {
        db::Transaction keep(shop.database());
        finance::CashClosing::UndoDaysNotLived(shop.database(), rt::Date(2026, 3, 3),
                                               {{"CAIXA-B", rt::Date(2026, 3, 25)}});
        keep.commit();
    }
    EXPECT_EQ(paymentRows("00001"), (std::vector<std::string>{"baixa|03/03/2026|CAIXA-B", "caixa|03/03/2026|CAIXA-B",
                                                              "fornecedor|03/03/2026|CAIXA-B", "pagamento|03/03/2026|"}));
    EXPECT_EQ(paymentRows("00002"), onTime);
}

} // namespace
