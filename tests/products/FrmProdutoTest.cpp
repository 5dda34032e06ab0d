// The product register: the proposed code and the code rules, a new product
// typed through every row (with and without the opening stock and price),
// the refusals, the alteration carrying the name into the stock,
// last-purchase and price rows, the deletion through the stock window, the
// amount boxes and the classification rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "products/FrmEstoque.h"
#include "products/FrmEstoqueRapido.h"
#include "products/FrmGrupoM.h"
#include "products/FrmProduto.h"
#include "products/PesquisaProduto.h"
#include "products/PesquisaSubGrupoM.h"
#include "support/InjectedFailure.h"
#include "support/MoneyBoxCases.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using products::FrmProduto;

class ProductRegister : public ::testing::Test {
protected:
    ProductRegister()
    {
        shop.exec("INSERT INTO GrupoM (Codigo, Descricao) VALUES ('001', 'Ferragens'), ('003', 'Tintas')");
        shop.exec("INSERT INTO SubGrupoM (CodGrupo, CodSubGrupo, DescSubGrupo) VALUES ('001', '001', 'Parafusos'), "
                  "('003', '002', 'Esmaltes')");
        shop.exec("INSERT INTO Marca (Codigo, Descricao) VALUES ('001', 'Tigre')");
        shop.exec("INSERT INTO Embalagem (Abreviacao, Descricao) VALUES ('UN', 'Unidade')");
        shop.exec("INSERT INTO Fornecedores (codigo, fornecedor, fantasia) VALUES ('00001', 'Casa do Parafuso "
                  "Ltda', 'Casa Do Parafuso')");
    }
    void product(const std::string& code, const std::string& name, bool kit = false)
    {
        shop.exec("INSERT INTO Produto (Codigo, Produto, Fornecedor, DescFornecedor, Grupo, DescGrupo, SubGrupo, "
                  "DescSubGrupo, Marca, DescMarca, Embalagem, DescEmbalagem, Margem, IcmsSaida, Desconto, Comissao, "
                  "Sistema) VALUES (?, ?, '00001', 'Casa Do Parafuso', '001', 'Ferragens', '001', 'Parafusos', "
                  "'001', 'Tigre', 'UN', 'Unidade', 35, 17, 5, 2.5, ?)",
                  {code, name, kit});
    }
    void open() { f = &d.start<FrmProduto>(); }
    bool buttons(bool g, bool a, bool e, bool l) const
    {
        return f->CmdGravar.enabled() == g && f->CmdAlterar.enabled() == a && f->CmdExcluir.enabled() == e
               && f->CmdLimpar.enabled() == l;
    }
    // Types a new product from the code box down to the commission box.
    void typeNewProduct(const std::string& name, const std::string& stock = "", const std::string& price = "")
    {
        d.press(ui::Key::Enter);        // the proposed code
        d.type(name + "\n");
        d.type("1\n1\n1\nun\n1\n");     // group, sub-group, brand, packaging, supplier
        d.type("\n\n");                 // margin and ICMS left at zero
        d.type(stock + "\n");
        d.type(price);
        // An empty price, then the discount, come back once before moving on.
        for (int i = 0; i < 6 && d.focused() != &f->CmdGravar; ++i)
            d.press(ui::Key::Enter);
    }
    std::vector<std::string> rows(const std::string& sql) const { return shop.rows(sql); }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    FrmProduto* f = nullptr;
};

TEST_F(ProductRegister, OpensProposingTheNextCode)
{
    open();
    EXPECT_EQ(f->caption(), "Cadastro de Produtos");
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    EXPECT_EQ(f->TxtCodigo.text(), "00000001");
    EXPECT_EQ(f->TxtCodigo.selLength(), 8);
    EXPECT_TRUE(buttons(false, false, false, false));
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f->TxtProduto);
    EXPECT_TRUE(buttons(true, false, false, true));
    EXPECT_TRUE(f->TxtEstoque.enabled());
    EXPECT_TRUE(f->TxtPVenda.enabled());
}

TEST_F(ProductRegister, ANewProductWithoutStockHasOnlyItsRowWithZeroPercentages)
{
    product("00000041", "Prego");
    open();
    EXPECT_EQ(f->TxtCodigo.text(), "00000042");
    d.answer(ui::mb::No);
    typeNewProduct("parafuso sextavado");
    EXPECT_EQ(d.focused(), &f->CmdGravar);
    EXPECT_EQ(f->TxtDesconto.text(), "0,00");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Você deseja dar entrada deste produto no estoque agora?");
    EXPECT_EQ(d.lastMessage().style, 36);
    EXPECT_EQ(rows("SELECT Codigo, Produto, Fornecedor, DescFornecedor, Grupo, DescGrupo, SubGrupo, DescSubGrupo, "
                   "Marca, DescMarca, Embalagem, DescEmbalagem, Margem, IcmsSaida, Desconto, Comissao, Sistema FROM "
                   "Produto WHERE Codigo = '00000042'"),
              (std::vector<std::string>{"00000042|Parafuso Sextavado|00001|Casa Do Parafuso|001|Ferragens|001|"
                                        "Parafusos|001|Tigre|UN|Unidade|0|0|0|0|Falso"}));
    EXPECT_EQ(core::SelectedProductCode, "00000042");
    EXPECT_TRUE(rows("SELECT * FROM TabelaPreco").empty());
    EXPECT_TRUE(rows("SELECT * FROM EstoqueAtual").empty());
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    EXPECT_EQ(f->TxtCodigo.text(), "00000043");
    EXPECT_EQ(f->TxtProduto.text(), "");
}

TEST_F(ProductRegister, ANewProductEnteredIntoStockGetsItsOpeningStockAndPrice)
{
    // The quick stock set-up adds the stock row with nothing in stock.
    core::WindowOverride quickStock("FrmEstoqueRapido", [&] {
        auto& reg = ui::form<FrmProduto>();
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Minimo, Maximo, Atual) VALUES (?, ?, 1, 10, 0)",
                  {reg.TxtCodigo.text(), reg.TxtProduto.text()});
    });
    open();
    d.answer(ui::mb::Yes);
    typeNewProduct("cola branca", "12", "1234.5");
    EXPECT_EQ(f->TxtEstoque.text(), "12");
    EXPECT_EQ(f->TxtPVenda.text(), "1234,50");
    d.click(f->CmdGravar);
    EXPECT_EQ(rows("SELECT Codigo, Produto, Atual, DescFornecedor FROM EstoqueAtual"),
              (std::vector<std::string>{"00000001|Cola Branca|12|Casa Do Parafuso"}));
    EXPECT_EQ(rows("SELECT Codigo, Produto, ValorUnitario, ValorAtacado FROM TabelaPreco"),
              (std::vector<std::string>{"00000001|Cola Branca|1234,5|1234,5"}));
}

// The product and its entry into stock are one write: a failure at any of
// its rows stores none of them, is said once, and keeps the typed screen.
TEST_F(ProductRegister, AFailureEnteringANewProductIntoStockStoresNothingAndKeepsTheScreen)
{
    open();
    typeNewProduct("cola branca", "12", "3");
    for (const char* table : {"Produto", "EstoqueAtual", "TabelaPreco"}) {
        SCOPED_TRACE(table);
        shop.exec(std::string("CREATE TRIGGER failing BEFORE INSERT ON ") + table
                  + " BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
        d.answer(ui::mb::Yes);   // into stock now
        d.onModal<products::FrmEstoqueRapido>([&](products::FrmEstoqueRapido&) {
            d.answer(ui::mb::Yes);
            d.type("1\n10\n");
            d.answer(ui::mb::No);   // no second try
        });
        d.clearMessages();
        d.click(f->CmdGravar);
        ASSERT_EQ(d.messages().size(), 3u);   // stock now?, the limits, the failure
        EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!! Ocorreu um erro na gravação deste registro.", 0), 0u);
        for (const char* stored : {"Produto", "EstoqueAtual", "TabelaPreco"})
            EXPECT_EQ(rows(std::string("SELECT COUNT(*) FROM ") + stored), (std::vector<std::string>{"0"}))
                << stored;
        EXPECT_EQ(f->TxtProduto.text(), "Cola Branca");
        EXPECT_EQ(f->TxtEstoque.text(), "12");
        EXPECT_EQ(f->TxtPVenda.text(), "3,00");
        shop.exec("DROP TRIGGER failing");
    }
    // The screen kept is stored whole once the file takes it.
    d.answer(ui::mb::Yes);
    d.onModal<products::FrmEstoqueRapido>([&](products::FrmEstoqueRapido&) {
        d.answer(ui::mb::Yes);
        d.type("1\n10\n");
    });
    d.click(f->CmdGravar);
    EXPECT_EQ(rows("SELECT Codigo, Produto, Atual FROM EstoqueAtual"),
              (std::vector<std::string>{"00000001|Cola Branca|12"}));
    EXPECT_EQ(rows("SELECT Codigo, ValorUnitario FROM TabelaPreco"), (std::vector<std::string>{"00000001|3"}));
}

// The quick stock window that cannot read its table says so and shuts: no
// answer of the clerk's, so the product is not stored without the stock
// typed; the screen stays, its opening stock included, and Gravar stores it
// whole once the file reads.
TEST_F(ProductRegister, AQuickStockWindowThatCannotOpenStoresNothingAndKeepsTheScreen)
{
    open();
    typeNewProduct("cola branca", "12", "3");
    d.answer(ui::mb::Yes);   // into stock now
    d.answer(ui::mb::No);    // not trying the quick stock's table again
    d.clearMessages();
    {
        const testsupport::FailingReads unreadable("EstoqueAtual");
        d.click(f->CmdGravar);
    }
    ASSERT_EQ(d.messages().size(), 2u);   // stock now?, the table not read
    EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!! Não foi possível abrir as tabelas desta janela", 0), 0u);
    for (const char* stored : {"Produto", "EstoqueAtual", "TabelaPreco"})
        EXPECT_EQ(rows(std::string("SELECT COUNT(*) FROM ") + stored), (std::vector<std::string>{"0"})) << stored;
    EXPECT_EQ(f->TxtProduto.text(), "Cola Branca");
    EXPECT_EQ(f->TxtEstoque.text(), "12");
    EXPECT_EQ(f->TxtPVenda.text(), "3,00");
    EXPECT_TRUE(f->CmdGravar.enabled());
    EXPECT_EQ(core::SelectedProductCode, "");

    d.answer(ui::mb::Yes);
    d.onModal<products::FrmEstoqueRapido>([&](products::FrmEstoqueRapido&) {
        d.answer(ui::mb::Yes);
        d.type("1\n10\n");
    });
    d.click(f->CmdGravar);
    EXPECT_EQ(rows("SELECT Codigo, Produto, Atual FROM EstoqueAtual"),
              (std::vector<std::string>{"00000001|Cola Branca|12"}));
    EXPECT_EQ(rows("SELECT Codigo, ValorUnitario FROM TabelaPreco"), (std::vector<std::string>{"00000001|3"}));
}

TEST_F(ProductRegister, StockSetUpClosedWithoutARowLeavesNoStockButThePrice)
{
    core::WindowOverride quickStock("FrmEstoqueRapido", [] {});
    open();
    d.answer(ui::mb::Yes);
    typeNewProduct("cola branca", "5", "3");
    d.click(f->CmdGravar);
    EXPECT_TRUE(rows("SELECT * FROM EstoqueAtual").empty());
    EXPECT_EQ(rows("SELECT Codigo, ValorUnitario FROM TabelaPreco"), (std::vector<std::string>{"00000001|3"}));
}

TEST_F(ProductRegister, SaveRefusesEmptyBoxesInItsOrder)
{
    open();
    d.press(ui::Key::Enter);
    d.type("cola\n1\n1\n1\n");   // no packaging, no supplier
    d.click(f->CmdGravar);
    // The supplier comes before the group rows on save; it is empty first.
    EXPECT_EQ(d.lastMessage().text, "O campo referente ao fornecedor não deve ficar vazio.");
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_TRUE(rows("SELECT * FROM Produto").empty());
    // On alteration the supplier is checked last.
    f->TxtFornecedor.setText("00001");
    f->LblDescFornecedor.setCaption("Casa Do Parafuso");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "O campo referente a embalagem não deve ficar vazio.");
    EXPECT_EQ(d.focused(), &f->TxtEmbalagem);
    EXPECT_EQ(f->TxtEmbalagem.backColor(), ui::colors::Blue);
    EXPECT_TRUE(rows("SELECT * FROM Produto").empty());
}

TEST_F(ProductRegister, ANameAnotherProductHoldsIsRefusedInAnyCase)
{
    product("00000001", "Cola Branca");
    open();
    d.press(ui::Key::Enter);
    f->TxtProduto.setText("COLA BRANCA");   // pasted in capitals: Enter would show the stored one
    d.click(f->TxTGrupo);
    d.type("1\n1\n1\nun\n1\n");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "OPERAÇÃO ILEGAL!!! Você está tentando gravar um nome de um produto já "
                                    "cadastrado no sistema com outro código, VERIFIQUE.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(rows("SELECT Codigo FROM Produto"), (std::vector<std::string>{"00000001"}));
    EXPECT_EQ(f->TxtProduto.text(), "");
    EXPECT_TRUE(buttons(false, false, false, false));
}

TEST_F(ProductRegister, CodeBoxRules)
{
    for (int i = 1; i <= 5; ++i)
        product("0000000" + std::to_string(i), "Produto " + std::to_string(i));
    shop.exec("DELETE FROM Produto WHERE Codigo = '00000003'");
    product("00000042", "Produto Quarenta E Dois");
    open();
    ASSERT_EQ(f->TxtCodigo.text(), "00000043");
    struct Case {
        const char* typed;
        const char* code;
        const char* name;
        bool stored;
    };
    const Case cases[] = {
        {"42", "00000042", "Produto Quarenta E Dois", true},
        {"99999999", "00000043", "", false},   // above the proposed code: the proposed code
        {"abc", "00000043", "", false},        // not a number compares above every code
        {"3", "00000003", "", false},          // a free code below the proposed one stays
        {"", "00000043", "", false},
    };
    for (const Case& c : cases) {
        d.click(f->TxtCodigo);
        d.type(c.typed);
        d.press(ui::Key::Tab);
        EXPECT_EQ(f->TxtCodigo.text(), c.code) << c.typed;
        EXPECT_EQ(f->TxtProduto.text(), c.name) << c.typed;
        EXPECT_TRUE(c.stored ? buttons(false, true, true, true) : buttons(true, false, false, true)) << c.typed;
        EXPECT_EQ(f->TxtEstoque.enabled(), !c.stored) << c.typed;
    }
}

// A click into the shown product's code keeps it on the screen: only the
// first key typed there starts another code and empties the screen.
TEST_F(ProductRegister, EnterOnAStoredCodeShowsItAndTheFirstKeyTypedInTheCodeEmptiesTheScreen)
{
    product("00000042", "Parafuso");
    open();
    d.type("42\n");
    EXPECT_EQ(f->TxtProduto.text(), "Parafuso");
    EXPECT_EQ(f->TxTGrupo.text(), "001");
    EXPECT_EQ(f->LblDescFornecedor.caption(), "Casa Do Parafuso");
    EXPECT_EQ(f->TxtMargem.text(), "35,00");
    EXPECT_EQ(f->TxtComissao.text(), "2,50");
    EXPECT_TRUE(buttons(false, true, true, true));
    EXPECT_FALSE(f->TxtPVenda.enabled());
    d.click(f->TxtCodigo);
    EXPECT_EQ(f->TxtCodigo.text(), "00000042");
    EXPECT_EQ(f->TxtProduto.text(), "Parafuso");
    EXPECT_EQ(f->LblDescFornecedor.caption(), "Casa Do Parafuso");
    EXPECT_TRUE(buttons(false, true, true, true));
    d.press('A', ui::Mod::Ctrl);
    d.type("7");
    EXPECT_EQ(f->TxtCodigo.text(), "7");
    EXPECT_EQ(f->TxtProduto.text(), "");
    EXPECT_EQ(f->LblDescGrupo.caption(), "");
    EXPECT_EQ(f->LblDescFornecedor.caption(), "");
    EXPECT_TRUE(buttons(false, false, false, false));
}

// A stored code typed, then a click into the opening stock, which showing
// the product locks with the sale price: the focus goes on to the discount,
// and Enter there moves on as in any shown product.
TEST_F(ProductRegister, AClickIntoTheOpeningStockOfAStoredCodeGoesOnToTheDiscount)
{
    product("00000042", "Parafuso");
    open();
    d.type("42");
    d.click(f->TxtEstoque);
    ASSERT_EQ(f->TxtProduto.text(), "Parafuso");
    ASSERT_FALSE(f->TxtEstoque.enabled());
    EXPECT_EQ(d.focused(), &f->TxtDesconto);
    EXPECT_NO_THROW(d.press(ui::Key::Enter));
    EXPECT_EQ(d.focused(), &f->TxtComissao);
    EXPECT_EQ(f->TxtEstoque.text(), "");
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
}

TEST_F(ProductRegister, AKitIsRefused)
{
    product("00000007", "Kit Banheiro", true);
    open();
    d.type("7\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este código pertence a um sistema.");
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    EXPECT_EQ(f->TxtProduto.text(), "");
    EXPECT_FALSE(f->CmdAlterar.enabled());
}

TEST_F(ProductRegister, EnterOnAStoredNameShowsThatProduct)
{
    product("00000042", "Parafuso Sextavado");
    open();
    d.press(ui::Key::Enter);
    d.type("PARAFUSO SEXTAVADO\n");
    EXPECT_EQ(f->TxtCodigo.text(), "00000042");
    EXPECT_TRUE(buttons(false, true, true, true));
    EXPECT_EQ(d.focused(), &f->TxTGrupo);
}

TEST_F(ProductRegister, TheSearchButtonShowsThePickedProductAndCancellingProposesTheNextCode)
{
    product("00000042", "Parafuso");
    open();
    d.onModal<products::PesquisaProduto>([&](products::PesquisaProduto&) { d.press(ui::Key::Escape); });
    d.click(f->CmdProduto);
    EXPECT_EQ(f->TxtCodigo.text(), "00000043");
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    d.onModal<products::PesquisaProduto>([&](products::PesquisaProduto& w) {
        d.doubleClickItem(w.CmbProduto, 0);
    });
    d.click(f->CmdProduto);
    EXPECT_EQ(f->TxtCodigo.text(), "00000042");
    EXPECT_EQ(f->TxtProduto.text(), "Parafuso");
    EXPECT_TRUE(buttons(false, true, true, true));
    EXPECT_EQ(d.focused(), &f->TxtProduto);
}

TEST_F(ProductRegister, AlterationCarriesTheNameIntoStockLastPurchaseAndPrice)
{
    product("00000042", "Parafuso");
    product("00000043", "Prego");
    shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual, DescFornecedor) VALUES ('00000042', 'Parafuso', 3, "
              "'Antigo')");
    shop.exec("INSERT INTO InfoProduto (codigo, produto) VALUES ('00000042', 'Parafuso')");
    shop.exec("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES ('00000042', 'Parafuso', 2)");
    shop.exec("INSERT INTO ProdutoAtualizar (Codigo, Nome) VALUES ('00000042', 'Parafuso')");
    open();
    d.type("42\n");
    f->TxtProduto.setText("");
    d.type(f->TxtProduto, "parafuso zincado");
    f->TxtComissao.setText("");   // an emptied percentage is written empty
    d.click(f->CmdAlterar);
    EXPECT_EQ(rows("SELECT Produto, Comissao FROM Produto WHERE Codigo = '00000042'"),
              (std::vector<std::string>{"Parafuso Zincado|"}));
    // The supplier was not changed here: its copy is left as it stands.
    EXPECT_EQ(rows("SELECT Produto, DescFornecedor FROM EstoqueAtual"),
              (std::vector<std::string>{"Parafuso Zincado|Antigo"}));
    EXPECT_EQ(rows("SELECT produto FROM InfoProduto"), (std::vector<std::string>{"Parafuso Zincado"}));
    EXPECT_EQ(rows("SELECT Produto FROM TabelaPreco"), (std::vector<std::string>{"Parafuso Zincado"}));
    EXPECT_EQ(rows("SELECT Nome FROM ProdutoAtualizar"), (std::vector<std::string>{"Parafuso"}));
    EXPECT_EQ(core::SelectedProductCode, "00000042");
    EXPECT_TRUE(buttons(false, false, false, false));

    // Another product's name is refused.
    d.type("42\n");
    f->TxtProduto.setText("Prego");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você esta tentando gravar um produto já cadastrado no sistema com "
                                    "outro código. VERIFIQUE!!!");
    EXPECT_EQ(rows("SELECT Produto FROM Produto ORDER BY Codigo"),
              (std::vector<std::string>{"Parafuso Zincado", "Prego"}));
}

TEST_F(ProductRegister, DeletingAProductWithoutStockLeavesItsPriceRow)
{
    product("00000042", "Parafuso");
    shop.exec("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES ('00000042', 'Parafuso', 2)");
    open();
    d.type("42\n");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Elimina o registro atual?");
    EXPECT_TRUE(rows("SELECT * FROM Produto").empty());
    EXPECT_EQ(rows("SELECT Codigo FROM TabelaPreco"), (std::vector<std::string>{"00000042"}));
}

TEST_F(ProductRegister, DeletingAProductWithStockGoesThroughTheStockWindow)
{
    product("00000042", "Parafuso");
    shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000042', 'Parafuso', 3)");
    shop.exec("INSERT INTO InfoProduto (codigo, produto) VALUES ('00000042', 'Parafuso')");
    shop.exec("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES ('00000042', 'Parafuso', 2)");
    bool deleteStock = false;
    std::string handed;
    core::WindowOverride stock("FrmEstoque", [&] {
        handed = core::SelectedProductCode;
        if (deleteStock)
            shop.exec("DELETE FROM EstoqueAtual");
    });
    open();
    // The stock window closed without deleting: nothing is deleted.
    d.type("42\n");
    d.answer({ui::mb::Yes, ui::mb::Yes});
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().style, 20);
    EXPECT_EQ(handed, "00000042");
    EXPECT_EQ(rows("SELECT Codigo FROM Produto"), (std::vector<std::string>{"00000042"}));
    // Nothing deleted, the product stays shown for the next press. Deleted
    // in the stock window: every row of the product goes.
    EXPECT_EQ(f->TxtCodigo.text(), "00000042");
    deleteStock = true;
    d.answer({ui::mb::Yes, ui::mb::Yes});
    d.click(f->CmdExcluir);
    for (const char* table : {"Produto", "EstoqueAtual", "InfoProduto", "TabelaPreco"})
        EXPECT_TRUE(rows(std::string("SELECT * FROM ") + table).empty()) << table;
}

TEST_F(ProductRegister, AmountBoxes)
{
    open();
    d.press(ui::Key::Enter);
    d.type("cola\n1\n1\n1\nun\n1\n");
    ASSERT_EQ(d.focused(), &f->TxtMargem);
    d.type("12.5");
    EXPECT_EQ(f->TxtMargem.text(), "12,5");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->TxtMargem.text(), "12,50");
    d.type("1x");   // a letter empties the box
    EXPECT_EQ(f->TxtIcms.text(), "");
    d.type("7,456");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtIcms.text(), "7,46");
    d.type("13\n");
    EXPECT_EQ(f->TxtEstoque.text(), "13");
    EXPECT_EQ(d.focused(), &f->TxtPVenda);
    // The discount box cannot be entered while the sale price is empty.
    d.click(f->TxtDesconto);
    EXPECT_EQ(d.focused(), &f->TxtPVenda);
    d.type("5\n");
    EXPECT_EQ(d.focused(), &f->TxtDesconto);
    d.press(ui::Key::Enter);   // the commission box sends the empty discount back
    EXPECT_EQ(f->TxtDesconto.text(), "0,00");
    EXPECT_EQ(d.focused(), &f->TxtDesconto);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f->TxtComissao);
}

// The opening stock keeps to the quantity rule (none is taken as 0) and the
// sale price to the money rule; a refused paste that reaches the save
// unjudged adds no stock and lists no price.
TEST_F(ProductRegister, TheOpeningStockIsAWholeQuantityAndThePriceAnAmount)
{
    core::WindowOverride quickStock("FrmEstoqueRapido", [&] {
        auto& reg = ui::form<FrmProduto>();
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES (?, ?, 7)",
                  {reg.TxtCodigo.text(), reg.TxtProduto.text()});
    });
    open();
    d.press(ui::Key::Enter);
    d.type("cola\n1\n1\n1\nun\n1\n\n\n");
    ASSERT_EQ(d.focused(), &f->TxtEstoque);
    const auto stored = [&] {
        std::vector<std::string> all = rows("SELECT Codigo, Atual FROM EstoqueAtual");
        for (const std::string& row : rows("SELECT Codigo, ValorUnitario FROM TabelaPreco"))
            all.push_back(row);
        return all;
    };
    const auto enter = [&](const testsupport::MoneyBoxCase&) { d.press(ui::Key::Enter); };
    testsupport::ExpectBoxCases(d, f->TxtEstoque, testsupport::QuantityBoxCases({6, true}), enter, [] {}, stored);
    testsupport::ExpectMoneyBoxRule(d, f->TxtPVenda, f->TxtMargem, [] {}, stored, core::ZeroOrMore);
    f->TxtEstoque.setText("-5");
    f->TxtPVenda.setText("-80");
    d.answer(ui::mb::Yes);
    d.click(f->CmdGravar);
    EXPECT_EQ(rows("SELECT Codigo, Atual FROM EstoqueAtual"), std::vector<std::string>{"00000001|7"});
    EXPECT_TRUE(rows("SELECT * FROM TabelaPreco").empty());
}

TEST_F(ProductRegister, TheMarginCannotBeEnteredBeforeTheSupplierWhoseGateWalksBack)
{
    open();
    d.press(ui::Key::Enter);
    d.type("cola\n1\n");
    d.click(f->TxtIcms);   // supplier, packaging, brand... back to the sub-group, the first empty one
    EXPECT_EQ(d.focused(), &f->TxtSubGrupo);
}

TEST_F(ProductRegister, ClassificationRows)
{
    open();
    d.press(ui::Key::Enter);
    d.type("cola\n");
    d.type("1");
    EXPECT_EQ(f->TxTGrupo.text(), "1");
    d.type("a");   // a letter wipes the box
    EXPECT_EQ(f->TxTGrupo.text(), "");
    d.type("3\n");
    EXPECT_EQ(f->TxTGrupo.text(), "003");
    EXPECT_EQ(f->LblDescGrupo.caption(), "Tintas");
    EXPECT_EQ(core::SelectedGroupCode, "003");
    // A sub-group of another group is not registered in this one.
    d.answer(ui::mb::No);
    d.type("1\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este sub-grupo não está cadastro neste grupo. Deseja cadastrar?");
    EXPECT_EQ(d.lastMessage().style, 36);
    EXPECT_EQ(f->TxtSubGrupo.text(), "");
    EXPECT_EQ(d.focused(), &f->TxtSubGrupo);
    // The sub-group lookup lists only the group's sub-groups.
    d.onModal<products::PesquisaSubGrupoM>([&](products::PesquisaSubGrupoM& w) {
        EXPECT_EQ(w.CmbSubGrupo.listCount(), 1);
        d.doubleClickItem(w.CmbSubGrupo, 0);
    });
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->TxtSubGrupo.text(), "002");
    EXPECT_EQ(f->LblDescSubGrupo.caption(), "Esmaltes");
    EXPECT_EQ(d.focused(), &f->TxtMarca);
    // Emptying the group empties the sub-group row.
    f->TxTGrupo.setText("");
    EXPECT_EQ(f->TxtSubGrupo.text(), "");
    EXPECT_EQ(f->LblDescSubGrupo.caption(), "");
    // The packaging is typed in capitals and sought as typed.
    f->TxTGrupo.setText("001");
    f->TxtSubGrupo.setText("001");
    d.click(f->TxtEmbalagem);
    d.type("un\n");
    EXPECT_EQ(f->TxtEmbalagem.text(), "UN");
    EXPECT_EQ(f->LblDescEmbalagem.caption(), "Unidade");
    EXPECT_EQ(d.focused(), &f->TxtFornecedor);
}

// A sub-group stands only with the group it was taken under: a new group
// left by any way (Enter, Tab, a click, the save's click or its access key)
// empties it, so that Alterar asks for a sub-group in words and never
// stores one of another group.
TEST_F(ProductRegister, ANewGroupLeavesNoSubGroupOfTheOldOneWhateverTheWayOut)
{
    product("00000042", "Parafuso");
    const std::string stored = "001|001|Parafusos";
    const auto row = [&] { return rows("SELECT Grupo || '|' || SubGrupo || '|' || DescSubGrupo FROM Produto"); };
    open();
    enum class Way { Enter, Tab, Click, SaveClick, AccessKey };
    for (const Way way : {Way::Enter, Way::Tab, Way::Click, Way::SaveClick, Way::AccessKey}) {
        SCOPED_TRACE(static_cast<int>(way));
        d.click(f->TxtCodigo);
        d.press('A', ui::Mod::Ctrl);
        d.type("42\n");
        ASSERT_EQ(f->TxtSubGrupo.text(), "001");
        d.click(f->TxTGrupo);
        d.press('A', ui::Mod::Ctrl);
        d.type("3");
        d.clearMessages();
        switch (way) {
        case Way::Enter: d.press(ui::Key::Enter); break;
        case Way::Tab: d.press(ui::Key::Tab); break;
        case Way::Click: d.click(f->TxtProduto); break;
        case Way::SaveClick: break;
        case Way::AccessKey: break;
        }
        if (way != Way::SaveClick && way != Way::AccessKey) {
            EXPECT_EQ(f->TxTGrupo.text(), "003");
            EXPECT_EQ(f->TxtSubGrupo.text(), "");
            EXPECT_EQ(f->LblDescSubGrupo.caption(), "");
        }
        if (way == Way::AccessKey)
            d.press('A', ui::Mod::Alt);
        else
            d.click(f->CmdAlterar);
        bool refused = false;
        for (const auto& m : d.messages())
            refused = refused || m.text == "O campo referente ao sub-grupo não deve ficar vazio.";
        EXPECT_TRUE(refused) << (d.messages().empty() ? std::string("nothing said") : d.lastMessage().text);
        EXPECT_EQ(row(), std::vector<std::string>{stored});
        // The clerk picks a sub-group of the new group: stored with it.
        if (way == Way::Enter) {
            d.click(f->TxtSubGrupo);
            d.type("2\n");
            d.click(f->CmdAlterar);
            EXPECT_EQ(row(), std::vector<std::string>{"003|002|Esmaltes"});
            shop.exec("UPDATE Produto SET Grupo = '001', DescGrupo = 'Ferragens', SubGrupo = '001', "
                      "DescSubGrupo = 'Parafusos'");
        }
    }
}

TEST_F(ProductRegister, AMissingGroupIsRegisteredOnTheSpot)
{
    open();
    d.press(ui::Key::Enter);
    d.type("cola\n");
    d.answer(ui::mb::Yes);
    d.onModal<products::FrmGrupoM>([&](products::FrmGrupoM&) {
        shop.exec("INSERT INTO GrupoM (Codigo, Descricao) VALUES ('009', 'Colas')");
        core::SelectedGroupCode = "009";
        d.press(ui::Key::Escape);
    });
    d.type("9\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este grupo não está cadastro. Deseja cadastrar?");
    EXPECT_EQ(f->TxTGrupo.text(), "009");
    EXPECT_EQ(f->LblDescGrupo.caption(), "Colas");
    EXPECT_EQ(d.focused(), &f->TxtSubGrupo);
}

TEST_F(ProductRegister, ACodeStoredMeanwhileByAnotherWorkstationTakesTheNextOne)
{
    open();
    typeNewProduct("cola");
    product("00000001", "Prego");   // the other workstation was quicker
    d.answer(ui::mb::No);
    d.clearMessages();
    d.click(f->CmdGravar);
    EXPECT_EQ(rows("SELECT Codigo, Produto FROM Produto ORDER BY Codigo"),
              (std::vector<std::string>{"00000001|Prego", "00000002|Cola"}));
    EXPECT_EQ(core::SelectedProductCode, "00000002");
    // The clerk, whose labels would carry the code shown, is told the code stored.
    const std::string said = "Atenção!!! Já existe um produto de código '00000001'.\rEste produto será gravado com o "
                             "código '00000002'.";
    EXPECT_TRUE(std::any_of(d.messages().begin(), d.messages().end(),
                            [&](const auto& m) { return m.text == said; }));
}

TEST_F(ProductRegister, FechaClosesOnlyUnderTheMouse)
{
    open();
    f->CmdFechar.setFocus();
    d.press(ui::Key::Space);
    EXPECT_EQ(f->Mensagem.caption(), "Por favor clique com o mouse ou Pressione <Esc>.");
    EXPECT_TRUE(d.isOpen("FrmProduto"));
    d.press(ui::Key::Escape);
    EXPECT_FALSE(d.isOpen("FrmProduto"));
}

}  // namespace

namespace {

TEST_F(ProductRegister, AnAlterationRefusedByALockIsReportedAndNothingIsHandedBack)
{
    product("00000042", "Parafuso");
    shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto) VALUES ('00000042', 'Parafuso')");
    open();
    d.type("42\n");
    f->TxtProduto.setText("Parafuso Zincado");
    {
        testsupport::OtherWorkstation other(shop.path());
        d.click(f->CmdAlterar);
    }
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().style, 48);
    EXPECT_EQ(rows("SELECT Produto FROM Produto"), (std::vector<std::string>{"Parafuso"}));
    EXPECT_EQ(rows("SELECT Produto FROM EstoqueAtual"), (std::vector<std::string>{"Parafuso"}));
    EXPECT_EQ(core::SelectedProductCode, "");
}

TEST_F(ProductRegister, ANameCopyRefusedLeavesTheProductAndEveryCopyAsTheyWere)
{
    product("00000042", "Parafuso");
    shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto) VALUES ('00000042', 'Parafuso')");
    shop.exec("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES ('00000042', 'Parafuso', 2)");
    // The price row is the last copy written: its refusal must undo the rest.
    shop.exec("CREATE TRIGGER RecusaPreco BEFORE UPDATE ON TabelaPreco BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    open();
    d.type("42\n");
    f->TxtProduto.setText("Parafuso Zincado");
    d.click(f->CmdAlterar);
    ASSERT_EQ(d.messages().size(), 1u);
    for (const char* table : {"Produto", "EstoqueAtual", "TabelaPreco"})
        EXPECT_EQ(rows(std::string("SELECT Produto FROM ") + table), (std::vector<std::string>{"Parafuso"})) << table;
    EXPECT_EQ(core::SelectedProductCode, "");
}

TEST_F(ProductRegister, ASaveRefusedByALockAsksToTryAgainAndOnNoKeepsTheScreen)
{
    open();
    typeNewProduct("cola");
    {
        testsupport::OtherWorkstation other(shop.path());
        d.answer(ui::mb::No);   // not into stock now
        d.answer(ui::mb::No);   // no second try
        d.click(f->CmdGravar);
    }
    // The stock question comes before anything is stored: the product and
    // its entry into stock are one write.
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages().front().text, "Você deseja dar entrada deste produto no estoque agora?");
    EXPECT_EQ(d.lastMessage().style, 20);
    EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!! Ocorreu um erro na gravação deste registro.\r\n'", 0), 0u);
    EXPECT_NE(d.lastMessage().text.find("'\r\nDeseja tentar a gravação novamento?"), std::string::npos);
    EXPECT_TRUE(rows("SELECT * FROM Produto").empty());
    EXPECT_EQ(core::SelectedProductCode, "");
    EXPECT_EQ(f->TxtProduto.text(), "Cola");
    EXPECT_TRUE(f->CmdGravar.enabled());
    // The lock gone, the same screen saves.
    d.answer(ui::mb::No);
    d.click(f->CmdGravar);
    EXPECT_EQ(rows("SELECT Codigo, Produto FROM Produto"), (std::vector<std::string>{"00000001|Cola"}));
}

}  // namespace

namespace {

TEST_F(ProductRegister, DeletesThroughTheRealStockWindow)
{
    product("00000042", "Parafuso");
    shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000042', 'Parafuso', 3)");
    shop.exec("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES ('00000042', 'Parafuso', 2)");
    open();
    d.onModal<products::FrmEstoque>([&](products::FrmEstoque& w) {
        EXPECT_EQ(w.TxtCodigo.text(), "00000042");
        d.answer(ui::mb::Yes);
        d.click(w.CmdExcluir);
        d.press(ui::Key::Escape);
    });
    d.type("42\n");
    d.answer({ui::mb::Yes, ui::mb::Yes});
    d.click(f->CmdExcluir);
    for (const char* table : {"Produto", "EstoqueAtual", "TabelaPreco"})
        EXPECT_TRUE(rows(std::string("SELECT * FROM ") + table).empty()) << table;
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
}

// The clerk's one Excluir deletes the stock record and the product together:
// a failure at any write step leaves both, with every row of the product,
// says the failure and keeps the product on the screen; past the last step
// everything goes.
TEST_F(ProductRegister, AFailedDeletionThroughTheStockWindowLeavesTheProductAndItsStock)
{
    const char* const everyRow = "SELECT 'Produto ' || Codigo FROM Produto UNION ALL SELECT 'EstoqueAtual ' || "
                                 "Codigo || ' ' || Atual FROM EstoqueAtual UNION ALL SELECT 'InfoProduto ' || codigo "
                                 "FROM InfoProduto UNION ALL SELECT 'TabelaPreco ' || Codigo FROM TabelaPreco";
    bool reached = true;
    int k = 1;
    for (; reached && k < 20; ++k) {
        SCOPED_TRACE("write step " + std::to_string(k));
        for (const char* table : {"Produto", "EstoqueAtual", "InfoProduto", "TabelaPreco"})
            shop.exec(std::string("DELETE FROM ") + table);
        product("00000042", "Parafuso");
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000042', 'Parafuso', 3)");
        shop.exec("INSERT INTO InfoProduto (codigo, produto) VALUES ('00000042', 'Parafuso')");
        shop.exec("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES ('00000042', 'Parafuso', 2)");
        const std::vector<std::string> before = rows(everyRow);
        ui::Driver screen;
        auto& w = screen.start<FrmProduto>();
        screen.type("42\n");
        screen.onModal<products::FrmEstoque>([&](products::FrmEstoque& stock) {
            screen.answer(ui::mb::Yes);
            screen.click(stock.CmdExcluir);
            screen.press(ui::Key::Escape);
        });
        std::size_t said = 0;
        {
            testsupport::FailingWriteStep failing(k);
            screen.answer({ui::mb::Yes, ui::mb::Yes});
            screen.click(w.CmdExcluir);
            reached = failing.reached();
            said = screen.messages().size();
        }
        if (!reached) {
            EXPECT_EQ(rows(everyRow), std::vector<std::string>{});
            EXPECT_EQ(said, 3u);   // the three questions, nothing else
            break;
        }
        EXPECT_EQ(rows(everyRow), before);
        // The failure said once, after the questions (the first write step
        // comes before the stock question).
        EXPECT_EQ(said, k == 1 ? 2u : 4u);
        const std::string failure = screen.lastMessage().text;
        EXPECT_TRUE(failure == core::DatabaseErrorText(db::err::LockedByOtherUser)
                    || failure.starts_with("Atenção!!! Erro no banco de dados: Não há espaço em disco"))
            << failure;
        EXPECT_EQ(w.TxtCodigo.text(), "00000042");
        EXPECT_EQ(w.TxtProduto.text(), "Parafuso");
    }
    // The stock window's deletion and the product's are one write: the first
    // transaction (begun to look for the stock record) and the second.
    EXPECT_GT(k, 4);
}

}  // namespace
