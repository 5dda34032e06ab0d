// A window left open overnight and used the next day (00:05 after a sale or
// a conditional begun at 23:40): a date the window filled in itself as
// "today" is the day it is used on. The sale closes on the new day with no
// manager's question for "another processing date", and a new conditional is
// stored under the day it is stored on. A day a manager consented to, or one
// typed by the clerk, stays.
#include "ConditionalScreenFixture.h"

#include <algorithm>

#include "sales/FrmFechaVenda.h"

namespace salestest {
namespace {

const rt::DateTime Evening(rt::Date(2026, 3, 2), 23, 40);
const rt::DateTime AfterMidnight(rt::Date(2026, 3, 3), 0, 5);

class OvernightSale : public SaleScreen {
protected:
    void SetUp() override
    {
        SaleScreen::SetUp();
        shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1) VALUES ('01', 'À Vista', '1', '0')");
        act["FrmFechaVenda"] = [] { ui::form<sales::FrmFechaVenda>().show(ui::Modal); };
        addProduct("00000001", "Camisa Polo", "10", "50,00");
        d.clock().set(Evening);
        sale = &openWithHeader();
        enterLine("00000001", "50,00", "2");
    }
    void closeInCash()
    {
        d.onModal<sales::FrmFechaVenda>([this](sales::FrmFechaVenda& w) {
            d.type("1\n");
            d.click(w.CmdFinalizar);
        });
        d.click(sale->CmdFecharVenda);
    }
    // The sale's date, its first due date and its card entries' dates.
    std::vector<std::string> storedDays() const
    {
        std::vector<std::string> days = shop.rows("SELECT Data, Vencimento1 FROM Venda");
        for (const std::string& day : shop.rows("SELECT DISTINCT Processamento FROM LancCliente"))
            days.push_back(day);
        return days;
    }

    sales::FrmVenda* sale = nullptr;
};

TEST_F(OvernightSale, TheDayTheWindowFilledIsTheDayItClosesOn)
{
    ASSERT_EQ(sale->TxtData.text(), "02/03/2026");
    d.clock().set(AfterMidnight);
    d.clearMessages();
    closeInCash();
    EXPECT_EQ(texts(), std::vector<std::string>{});
    EXPECT_EQ(storedDays(), (std::vector<std::string>{"03/03/2026|03/03/2026", "03/03/2026"}));
}

TEST_F(OvernightSale, ADayAManagerConsentedToStays)
{
    addUser("Bruno Lima", "b2", "2");
    d.answer(ui::mb::Yes);
    consentBy("Bruno Lima", "b2");
    d.click(sale->TxtData);
    sale->TxtData.setText("");
    d.type("01032026\n");
    ASSERT_EQ(sale->TxtData.text(), "01/03/2026");
    d.clock().set(AfterMidnight);
    d.clearMessages();
    closeInCash();
    EXPECT_EQ(texts(), std::vector<std::string>{});
    EXPECT_EQ(storedDays(), (std::vector<std::string>{"01/03/2026|01/03/2026", "01/03/2026"}));
}

class OvernightConditional : public ConditionalScreen {
protected:
    std::vector<std::string> days() const { return shop.rows("SELECT Codigo, Data FROM Condicional ORDER BY Codigo"); }
};

TEST_F(OvernightConditional, ANewConditionalIsStoredUnderTheDayItIsStoredOn)
{
    d.clock().set(Evening);
    auto& f = openWithHeader();
    ASSERT_EQ(f.TxtData.text(), "02/03/2026");
    d.clock().set(AfterMidnight);
    enterItem("1", "10,00", "3");
    EXPECT_EQ(days(), std::vector<std::string>{"000001|03/03/2026"});
    EXPECT_EQ(f.TxtData.text(), "03/03/2026");
    // Begun, it keeps its day for the items that follow.
    d.clock().set(rt::DateTime(rt::Date(2026, 3, 4), 0, 5));
    enterItem("2", "4,00", "1");
    EXPECT_EQ(days(), std::vector<std::string>{"000001|03/03/2026"});
}

TEST_F(OvernightConditional, ADayTypedByTheClerkStays)
{
    d.clock().set(Evening);
    auto& f = open();
    d.type("\n01032026\n12\n7\n");
    ASSERT_EQ(f.TxtData.text(), "01/03/2026");
    d.clock().set(AfterMidnight);
    enterItem("1", "10,00", "3");
    EXPECT_EQ(days(), std::vector<std::string>{"000001|01/03/2026"});
}

} // namespace
} // namespace salestest
