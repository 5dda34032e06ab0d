// A sale number is given once: the sale screen proposes the next of the sale
// series, a reversed sale's number never comes back, and a file an earlier
// build wrote, whose series is behind its sales, is brought level when the
// program opens it.
#include "SaleClosingShop.h"
#include "ShopScreenFixture.h"

#include "core/CodeSeries.h"
#include "core/FirstStart.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "sales/FrmExtornoVenda.h"
#include "sales/FrmVenda.h"
#include "sales/SaleClosing.h"

namespace {

using salestest::ItemLine;

class SaleNumbers : public salestest::Shop {
protected:
    void SetUp() override
    {
        Shop::SetUp();
        core::UserLevel = "1";
        d.start<salestest::FrmBase>();   // closing the windows below does not end the program
    }
    // What the sale screen proposes when it opens now.
    std::string proposed()
    {
        auto& screen = d.start<sales::FrmVenda>();
        const std::string code = screen.LblCodigo.caption();
        screen.unload();
        return code;
    }
    // A cash sale of one shirt closed under `code`; the number it was stored under.
    std::string close(const std::string& code)
    {
        sales::SaleToClose sale;
        sale.code = code;
        sale.customer = "000001";
        sale.seller = "001";
        sale.paymentCode = sale.rowsPaymentCode = "01";
        sale.instalmentCount = 1;
        sale.instalments = {{"50,00", "02/03/2026"}};
        sale.total = "50,00";
        sale.lines = {ItemLine("00000001", "Camisa Polo Algodão", "50,00", "1,00", "50,00")};
        const sales::ClosingOutcome outcome = sales::SaleClosing(sale).FinalizeSale();
        EXPECT_TRUE(outcome.finished);
        return outcome.code;
    }
    // Through the reversal window, as the clerk does it.
    void reverse(const std::string& code)
    {
        auto& window = d.start<sales::FrmExtornoVenda>();
        window.TxtCodigo.setFocus();
        d.type(code);
        d.answer(ui::mb::Yes);
        d.click(window.CmdExtornar);
        EXPECT_EQ(d.lastMessage().text.rfind("A operação de extorno foi realizada com sucesso.", 0), 0u) << code;
        window.unload();
    }
    std::vector<std::string> sales() const { return rows("SELECT Codigo FROM Venda ORDER BY Codigo"); }
};

TEST_F(SaleNumbers, AReversedSalesNumberIsNeverProposedNorStoredAgain)
{
    EXPECT_EQ(proposed(), "000001");
    EXPECT_EQ(close(proposed()), "000001");
    EXPECT_EQ(close(proposed()), "000002");

    reverse("000002");   // the last sale
    EXPECT_EQ(proposed(), "000003");
    EXPECT_EQ(close(proposed()), "000003");
    EXPECT_EQ(sales(), (std::vector<std::string>{"000001", "000003"}));

    reverse("000003");
    reverse("000001");   // no sale left at all
    EXPECT_EQ(proposed(), "000004");
    d.clearMessages();
    EXPECT_EQ(close(proposed()), "000004");
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(sales(), std::vector<std::string>{"000004"});
}

// The screen was opened before the last sale was reversed on another
// workstation: the number it shows is taken again at the closing, and the
// sale goes under the next one.
TEST_F(SaleNumbers, TheNumberOfASaleReversedWhileTheScreenWasOpenIsNotStored)
{
    close(proposed());
    auto& screen = d.start<sales::FrmVenda>();
    ASSERT_EQ(screen.LblCodigo.caption(), "000002");
    close("000002");
    reverse("000002");
    d.clearMessages();
    EXPECT_EQ(close(screen.LblCodigo.caption()), "000003");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! O número de venda '000002' já foi usado por uma venda extornada.\r"
                                    "Esta venda será finalizada com o número '000003'.");
}

// Sales an earlier build stored above the series' mark: opening the file
// raises the mark, so reversing the highest of them leaves its number issued.
TEST_F(SaleNumbers, AnOlderFileIsBroughtLevelAtItsStart)
{
    for (const char* code : {"000008", "000009", "000010"}) {
        storedSale(code, "2026-03-01", "000001", 50);
        shop.exec("INSERT INTO VendaItens (Codigo, Item, Quantidade, ValorTotal) VALUES (?, '00000002', 1, 50)",
                  {std::string(code)});
    }
    core::MarkCodeIssued(shop.database(), "Venda", 5);

    core::OpenDatabaseFile(core::DatabaseDirectory);
    EXPECT_EQ(core::IssuedMark(shop.database(), "Venda"), 10);
    reverse("000010");
    EXPECT_EQ(proposed(), "000011");
    EXPECT_EQ(close(proposed()), "000011");
}

} // namespace
