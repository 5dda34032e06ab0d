// The entry row: the product and its checks, the price picker, the quantity
// against the stock, lines loaded back and removed.
#include "SaleScreenFixture.h"

#include "core/Globals.h"
#include "sales/SaleLine.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;

// Checks the entry row of the sale screen from product code to stored line. Products are written
// to the database and the price picker is replaced by a handler that leaves its answer in a
// global; typed keys then carry the focus on through quantity, surcharge and discount. A refused
// value is judged by its message and by where the focus stays. Refused products and quantities
// each run the same steps over a table of cases.
class Items : public SaleScreen {};

struct Refusal {
    const char* stock;   // nullptr: no stock row; "": a stock row without a number
    const char* price;   // nullptr: no price-list row
    const char* message;
    const char* stockShown;
};

class ProductRefusal : public Items, public testing::WithParamInterface<Refusal> {};

TEST_P(ProductRefusal, AProductWithoutStockOrPriceIsRefused)
{
    const Refusal& c = GetParam();
    addProduct("00000123", "Caneta", c.stock, c.price);
    auto& f = openWithHeader();
    d.type("123\n");
    EXPECT_EQ(texts(), Lines{c.message});
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(f.TxtProduto.text(), "");
    EXPECT_EQ(f.TxtDescProduto.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtProduto);
    // The stock label is hidden again with the refused product, so no figure lingers beside an
    // empty code.
    EXPECT_FALSE(f.LblEstoque.visible());
    EXPECT_EQ(d.beeps(), 1);
    EXPECT_TRUE(opened.empty());   // no price picker
}

// Stock is settled before price. A missing stock row has its own message, while an empty, zero or
// negative stock shares another. The last case has 5 units, so it gets past the stock check and
// fails on the missing price.
INSTANTIATE_TEST_SUITE_P(
    Checks, ProductRefusal,
    testing::Values(Refusal{nullptr, "1,00", "Atenção!!! Não foi dado a entrada deste produto no estoque.", ""},
                    Refusal{"", "1,00", "Atenção!!! Não existe unidades deste produto no estoque.", "0"},
                    Refusal{"0", "1,00", "Atenção!!! Não existe unidades deste produto no estoque.", "0"},
                    Refusal{"-2", "1,00", "Atenção!!! Não existe unidades deste produto no estoque.", "-2"},
                    Refusal{"5", nullptr, "Atenção!!! Não foi definido preço para este produto. Verifique.", "5"}));

TEST_F(Items, CodesArePaddedOrFoundByTheSecondCode)
{
    addProduct("00000123", "Caneta", "2,5", "1,00");
    addProduct("00000200", "Caderno", "3", "9,90", nullptr, "7891234567895");
    auto& f = openWithHeader();
    // A result of "Cancel" is how the picker reports that no price was chosen.
    act["FrmMostraPreco"] = [] { core::PricePickerResult = "Cancel"; };
    d.type("123\n");
    EXPECT_EQ(f.TxtProduto.text(), "00000123");
    EXPECT_EQ(f.TxtDescProduto.text(), "Caneta");
    // Decimals appear when there is a fraction: 2,5 is shown as 2,50, but the 3 of the next
    // product stays 3.
    EXPECT_EQ(f.LblEstoque.caption(), "2,50");
    EXPECT_TRUE(f.LblEstoque2.visible());
    // The picker was left without a price: back to the code, which stays.
    EXPECT_EQ(opened, Lines{"FrmMostraPreco"});
    EXPECT_EQ(d.focused(), &f.TxtProduto);
    EXPECT_EQ(f.TxtProduto.text(), "00000123");

    f.TxtProduto.setText("");
    // Thirteen digits exceed the eight of a product code, so the match comes from the second code,
    // and the box is rewritten with the main one.
    d.type("7891234567895\n");
    EXPECT_EQ(f.TxtProduto.text(), "00000200");
    EXPECT_EQ(f.TxtDescProduto.text(), "Caderno");
    EXPECT_EQ(f.LblEstoque.caption(), "3");

    f.TxtProduto.setText("");
    d.type("abc\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este produto não está cadastrado.");
    EXPECT_EQ(f.TxtProduto.text(), "");
}

TEST_F(Items, ProductByNameOrFromTheLookup)
{
    addProduct("00000123", "CANETA AZUL", "4", "1,00");
    auto& f = openWithHeader();
    act["FrmMostraPreco"] = [] { core::PricePickerResult = "3,5"; };
    d.type("\n");   // empty code: on to the name
    EXPECT_EQ(d.focused(), &f.TxtDescProduto);
    // The start of the name in lower case is enough: "can" finds CANETA AZUL and fills in its
    // code, then the picker's 3,5 is shown as 3,50.
    d.type("can\n");
    EXPECT_EQ(f.TxtProduto.text(), "00000123");
    EXPECT_EQ(f.TxtDescProduto.text(), "Caneta Azul");
    EXPECT_EQ(f.TxtValorUnitario.text(), "3,50");
    EXPECT_EQ(d.focused(), &f.TxtQuantidade);

    d.click(f.TxtProduto);   // a click starts a new line
    EXPECT_EQ(f.TxtProduto.text(), "");
    EXPECT_EQ(f.TxtValorUnitario.text(), "");
    act["PesquisaProduto"] = [] { core::SelectedProductCode = "00000123"; };
    // The first Enter goes from the empty code to the name, the second, on an empty name, opens
    // the lookup. The picker handler is still in place, so the chosen product gets its price and
    // the focus reaches the quantity.
    d.type("\n\n");
    EXPECT_EQ(f.TxtProduto.text(), "00000123");
    EXPECT_EQ(d.focused(), &f.TxtQuantidade);
    EXPECT_TRUE(core::SelectedProductCode.empty());
}

TEST_F(Items, TheCodeBoxWaitsForASeller)
{
    addCustomer("000012", "Joao");
    auto& f = open();
    d.type("12\n");
    d.click(f.TxtProduto);
    // A customer is there but no seller, so the code box does not keep the focus; the name box
    // takes it all the same.
    EXPECT_NE(d.focused(), &f.TxtProduto);
    d.click(f.TxtDescProduto);
    EXPECT_EQ(d.focused(), &f.TxtDescProduto);
}

// When message is set the box must come out empty, so shown counts just for accepted quantities.
struct QuantityCase {
    const char* typed;
    const char* shown;
    const char* message;   // "" none
};

class Quantity : public Items, public testing::WithParamInterface<QuantityCase> {};

TEST_P(Quantity, IsRoundedAndCheckedAgainstTheStock)
{
    const QuantityCase& c = GetParam();
    addProduct("00000123", "Caneta", "3", "1,00");
    auto& f = openWithHeader();
    act["FrmMostraPreco"] = [] { core::PricePickerResult = "1,00"; };
    d.type("123\n");
    d.type(std::string(c.typed) + "\n");
    if (*c.message) {
        EXPECT_EQ(texts(), Lines{c.message});
        EXPECT_EQ(d.lastMessage().style, 64);
        EXPECT_EQ(f.TxtQuantidade.text(), "");
        EXPECT_EQ(d.focused(), &f.TxtQuantidade);
    } else {
        EXPECT_TRUE(d.messages().empty());
        EXPECT_EQ(f.TxtQuantidade.text(), c.shown);
        EXPECT_EQ(d.focused(), &f.TxtAcrescimo);
    }
}

// The stock is 3 and the bound is inclusive: 3 passes, 3,01 does not. Accepted values are cut to
// two decimals, 1,234 becoming 1,23, whole numbers lose theirs, and a typed dot serves as the
// decimal comma, so 2.5 becomes 2,50.
INSTANTIATE_TEST_SUITE_P(
    Cases, Quantity,
    testing::Values(QuantityCase{"1,234", "1,23", ""}, QuantityCase{"3,00", "3", ""}, QuantityCase{"3", "3", ""},
                    QuantityCase{"2.5", "2,50", ""},
                    QuantityCase{"3,01", "", "A quantidade que você informou é maior que a existente em estoque."},
                    QuantityCase{"0", "", "Você deve informar uma quantidade maior que zero."}));

TEST_F(Items, DeleteInThePriceBoxEmptiesItAndEnterReopensThePicker)
{
    addProduct("00000123", "Caneta", "3", "1,00");
    auto& f = openWithHeader();
    act["FrmMostraPreco"] = [] { core::PricePickerResult = "1,00"; };
    d.type("123\n");
    d.click(f.TxtValorUnitario);
    d.press(ui::Key::Delete);
    EXPECT_EQ(f.TxtValorUnitario.text(), "");
    // A different price tells the second visit to the picker from the first.
    act["FrmMostraPreco"] = [] { core::PricePickerResult = "2,00"; };
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtValorUnitario.text(), "2,00");
    EXPECT_EQ(opened, Lines({"FrmMostraPreco", "FrmMostraPreco"}));
}

TEST_F(Items, RemovingALine)
{
    addProduct("00000123", "Caneta", "5", "1,00");
    addProduct("00000124", "Lapis", "5", "2,00");
    auto& f = openWithHeader();
    d.click(f.CmdExcluir);
    EXPECT_EQ(texts(), Lines{"Nenhum item foi incluído nesta venda."});
    EXPECT_EQ(d.focused(), &f.TxtProduto);

    enterLine("123", "1,00", "1");
    enterLine("124", "2,00", "2");
    d.clearMessages();
    // There are two lines now but none is chosen, so the focus goes to the list instead of the
    // code box.
    d.click(f.CmdExcluir);
    EXPECT_EQ(texts(), Lines{"Para excluir, você deve primeiramente selecionar um item na listagem acima."});
    EXPECT_EQ(d.focused(), &f.LstProduto);

    d.chooseItem(f.LstProduto, 1);   // loads the line into the row
    EXPECT_EQ(f.TxtProduto.text(), "00000124");
    EXPECT_EQ(f.TxtQuantidade.text(), "2");
    d.answer(ui::mb::No);
    d.click(f.CmdExcluir);
    EXPECT_EQ(lines(f).size(), 2u);
    EXPECT_EQ(d.focused(), &f.TxtProduto);

    d.chooseItem(f.LstProduto, 1);
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Deseja excluir o produto selecionado?");
    ASSERT_EQ(lines(f).size(), 1u);
    EXPECT_EQ(sales::SaleLine(lines(f)[0]).code(), "00000123");
    EXPECT_EQ(f.TxtProduto.text(), "");
    EXPECT_EQ(f.TxtQuantidade.text(), "");
    // The total was 1,00 + 2 x 2,00 = 5,00 and must drop to what the remaining line is worth.
    EXPECT_EQ(f.TxtTotal.text(), "1,00");
}

// 99.999,99 or 12.345,00 fits its own box but not the eight places of the
// surcharge or discount column: the line is not written, and the refusal
// names the value and the widest its column keeps.
TEST_F(Items, AValueWiderThanItsColumnIsNotWritten)
{
    addProduct("00000123", "Caneta", "5", "1,00");
    auto& f = openWithHeader();
    d.clearMessages();
    // Written with its thousands point, 99999,99 becomes 99.999,99: nine characters, one more than
    // the widest value allowed, 9.999,99.
    enterLine("123", "1,00", "1", "99999,99");
    EXPECT_TRUE(lines(f).empty());
    EXPECT_EQ(d.focused(), &f.TxtAcrescimo);
    EXPECT_EQ(d.beeps(), 1);
    EXPECT_EQ(texts(), Lines{"Atenção!!! Acréscimo muito grande. Digite um valor de no máximo 9.999,99."});
    EXPECT_EQ(d.lastMessage().style, 64);
    d.clearMessages();
}

TEST_F(Items, ADiscountWiderThanItsColumnIsNamed)
{
    // The limit of 100% and the price of 200.000,00 keep the other discount checks out of the way:
    // 12.345,00 is about 6% of the line, so the column width is the reason left to refuse it.
    addProduct("00000124", "Piso", "5", "200000,00", "100");
    auto& f = openWithHeader();
    d.clearMessages();
    enterLine("124", "200.000,00", "1", "0", false, "12345");
    EXPECT_TRUE(lines(f).empty());
    EXPECT_EQ(d.focused(), &f.TxtDesconto);
    EXPECT_EQ(texts(), Lines{"Atenção!!! Desconto muito grande. Digite um valor de no máximo 9.999,99."});
    d.clearMessages();
}

} // namespace
} // namespace salestest
