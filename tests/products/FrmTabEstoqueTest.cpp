// The stock list (F5) and the quick stock set-up of the product register.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "products/FrmEstoqueRapido.h"
#include "products/FrmProduto.h"
#include "products/FrmTabEstoque.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using products::FrmEstoqueRapido;
using products::FrmProduto;
using products::FrmTabEstoque;

// Writes product, stock and price rows straight into a test database, opens the stock windows
// through a driver and checks what they list or store. The list test reads rows the helper
// inserted; the set-up tests go the other way, typing limits into a modal window and then reading
// EstoqueAtual back. A modal window runs its handler before show returns, so handlers and message
// answers are queued ahead of the key or call that needs them. The database member is declared
// before the driver, so it is built first and destroyed last.
class StockList : public ::testing::Test {
protected:
    // A null price writes no TabelaPreco row, which is different from a price of zero.
    void stock(const std::string& code, const std::string& name, const std::string& atual, const char* price)
    {
        shop.exec("INSERT INTO Produto (Codigo, Produto) VALUES (?, ?)", {code, name});
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES (?, ?, ?)", {code, name, atual});
        if (price)
            shop.exec("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES (?, ?, ?)",
                      {code, name, std::string(price)});
    }
    static std::vector<std::string> lines(const ui::ComboBox& list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list.listCount(); ++i)
            out.push_back(list.list(i));
        return out;
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(StockList, ListsWhatIsInStockWithPriceAndQuantity)
{
    // Verniz goes in before Tinta, yet Tinta is expected first, so the order comes from the name.
    // A quantity of -3 is listed and 0 is not; the price 1234,5 gains its second decimal, and the
    // null price leaves that column blank.
    stock("00000002", "Verniz", "-3", "1234,5");
    stock("00000001", "Tinta", "2,5", nullptr);
    stock("00000003", "Zerada", "0", "10");
    auto& f = d.start<FrmTabEstoque>();
    EXPECT_EQ(f.caption(), "Listagem de Estoque");
    EXPECT_EQ(lines(f.CmbPreco),
              (std::vector<std::string>{
                  FrmTabEstoque::line(false, "Tinta", "00000001", "", "2,5"),
                  "Verniz                                             | 00000002      |   1234,50 |        -3"}));
    d.chooseItem(f.CmbPreco, 1);
    EXPECT_EQ(f.LblProduto.caption(), f.CmbPreco.list(1));
    d.click(f.OptCodigo);
    EXPECT_EQ(lines(f.CmbPreco).front().substr(0, 16), "00000001      | ");
    EXPECT_EQ(f.OptCodigo.left(), 180);
    EXPECT_EQ(f.LblProduto.caption(), "");
}

TEST_F(StockList, FunctionKeysOpenNothingHere)
{
    auto& f = d.start<FrmTabEstoque>();
    d.press(ui::Key::F5);
    EXPECT_TRUE(d.modalLog().empty());
    d.press(ui::Key::Escape);
    EXPECT_FALSE(f.loaded());
}

TEST_F(StockList, QuickSetUpStoresTheRecordOfTheNewProduct)
{
    // No code is typed into the set-up window: the row read back carries 00000050 and the name
    // from this product window, which must be open and filled first.
    auto& product = d.start<FrmProduto>();
    product.TxtCodigo.setText("00000050");
    product.TxtProduto.setText("Verniz Marítimo");
    d.onModal<FrmEstoqueRapido>([&](FrmEstoqueRapido& w) {
        EXPECT_EQ(w.caption(), "Montagem do Estoque");
        d.type("\n");   // Enter on an empty minimum: 0, and it stays
        EXPECT_EQ(w.TxtMinimo.text(), "0");
        d.answer(ui::mb::Yes);
        d.type("\n12.5\n");
    });
    ui::form<FrmEstoqueRapido>().show(ui::Modal);
    EXPECT_EQ(d.lastMessage().text, "Confirma a gravação?");
    EXPECT_EQ(shop.rows("SELECT Codigo, Produto, Minimo, Maximo, Atual FROM EstoqueAtual"),
              std::vector<std::string>{"00000050|Verniz Marítimo|0|12,5|0"});
}

// A quick set-up whose write fails on the file (another workstation holding
// it), the retry turned down: nothing stored, the window stays with the
// limits typed, and the next Enter stores the record once.
TEST_F(StockList, AFailedQuickSetUpKeepsTheLimitsForTheNextEnter)
{
    auto& product = d.start<FrmProduto>();
    d.press(ui::Key::Enter);   // the proposed code
    d.type("verniz marítimo");
    ASSERT_EQ(product.TxtProduto.text(), "Verniz Marítimo");
    d.onModal<FrmEstoqueRapido>([&](FrmEstoqueRapido& w) {
        d.type("\n");
        {
            // The file is held until this block ends, so the Enter pressed after it can write.
            testsupport::OtherWorkstation busy(shop.path());
            d.answer({ui::mb::Yes, ui::mb::No});   // confirmed; no second try
            d.type("\n12.5\n");
        }
        EXPECT_EQ(d.lastMessage().style, 20);
        EXPECT_TRUE(shop.rows("SELECT Codigo FROM EstoqueAtual").empty());
        // Stops the handler here if the window has closed, since the lines below use w.
        ASSERT_TRUE(w.loaded());
        EXPECT_EQ(w.TxtMaximo.text(), "12,5");
        d.answer(ui::mb::Yes);
        d.press(ui::Key::Enter);
    });
    ui::form<FrmEstoqueRapido>().show(ui::Modal);
    EXPECT_EQ(shop.rows("SELECT Codigo, Produto, Minimo, Maximo FROM EstoqueAtual"),
              std::vector<std::string>{product.TxtCodigo.text() + "|Verniz Marítimo|0|12,5"});
}

}  // namespace
