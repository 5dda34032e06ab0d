// The stock-record register: a product handed over, a code typed, the
// product registered on the spot, kits refused, the amounts' boxes, save,
// alteration and deletion of a record; and the stock lookup's lines.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "products/FrmEstoque.h"
#include "products/PesquisaProdutoEstoque.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using products::FrmEstoque;
using products::PesquisaProdutoEstoque;

// Fixture for both suites. A fresh database and driver come with each test, and f is null until
// open() runs, so rows that the screen should find at start, or a handed-over product code, are
// put in place before that call.
class StockRecords : public ::testing::Test {
protected:
    // The supplier and group codes are stored unpadded on purpose, so that the labels can show the
    // screen's own padding: '12' appears as 00012 and '1' as 001. The kit flag goes into the
    // Sistema column.
    void product(const std::string& code, const std::string& name, bool kit = false)
    {
        shop.exec("INSERT INTO Produto (Codigo, Produto, Fornecedor, DescFornecedor, Grupo, DescGrupo, SubGrupo, "
                  "DescSubGrupo, Marca, DescMarca, Embalagem, DescEmbalagem, Sistema) "
                  "VALUES (?, ?, '12', 'Atacadão', '1', 'Tintas', '2', 'Látex', '3', 'Coral', 'GL', 'Galão', ?)",
                  {code, name, kit});
    }
    // The limits are fixed at 2 and 10, so a stored row reads code|name|2|10|atual until a test
    // alters it. No product row is made here: a test that wants one calls product() as well, and
    // the lookup tests leave it out to get a record without a product.
    void stock(const std::string& code, const std::string& name, const std::string& atual)
    {
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Minimo, Maximo, Atual) VALUES (?, ?, 2, 10, ?)",
                  {code, name, atual});
    }
    // One string per record, its columns joined by "|". The order by code is what lets the tests
    // take front() and back() as the record of the lowest and of the highest code.
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT Codigo, Produto, Minimo, Maximo, Atual FROM EstoqueAtual ORDER BY Codigo");
    }
    // The arguments follow the order Gravar, Alterar, Excluir, Limpar. The four states are folded
    // into one result, so a failed check does not tell which button was wrong.
    bool buttons(bool g, bool a, bool e, bool l) const
    {
        return f->CmdGravar.enabled() == g && f->CmdAlterar.enabled() == a && f->CmdExcluir.enabled() == e
               && f->CmdLimpar.enabled() == l;
    }
    void open() { f = &d.start<FrmEstoque>(); }

    // Declared ahead of the driver, because members are destroyed in reverse order: the driver
    // goes first and the database outlives it.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    FrmEstoque* f = nullptr;
};

TEST_F(StockRecords, SetsUpTheRecordOfATypedProduct)
{
    product("00000012", "Tinta Acrílica");
    open();
    EXPECT_EQ(f->caption(), "Montagem de Produtos no Estoque");
    EXPECT_TRUE(buttons(false, false, false, false));
    d.type("00000012\n");
    EXPECT_EQ(f->TxtProduto.text(), "Tinta Acrílica");
    EXPECT_EQ(f->LblFornecedor.caption(), "00012");
    EXPECT_EQ(f->LblGrupo.caption(), "001");
    EXPECT_EQ(f->LblDescMarca.caption(), "Coral");
    // The label carries the package's code from Embalagem, not its description "Galão".
    EXPECT_EQ(f->LblDescEmbalagem3.caption(), "GL");
    EXPECT_TRUE(buttons(true, false, false, true));
    EXPECT_EQ(d.focused(), &f->TxtProduto);
    d.type("\n");
    EXPECT_EQ(d.focused(), &f->TxtMaximo);
    d.type("\n");   // Enter in an empty box puts 0 and stays
    EXPECT_EQ(f->TxtMaximo.text(), "0");
    EXPECT_EQ(d.focused(), &f->TxtMaximo);
    // The 0 just put in is taken out so that the next typing starts from an empty box.
    f->TxtMaximo.setText("");
    // The maximum comes first on the screen but second in the row: 20.5 becomes 20,5 in TxtMaximo,
    // 3 goes to the minimum, and the row reads 3|20,5 with a stock of 0, since a new record starts
    // with no units.
    d.type("20.5\n3\n");
    EXPECT_EQ(f->TxtMaximo.text(), "20,5");
    EXPECT_EQ(d.focused(), &f->CmdGravar);
    d.press(ui::Key::Enter);
    EXPECT_EQ(stored(), std::vector<std::string>{"00000012|Tinta Acrílica|3|20,5|0"});
    EXPECT_TRUE(buttons(false, false, false, false));
    EXPECT_EQ(f->TxtCodigo.text(), "");
}

TEST_F(StockRecords, AProductHandedOverWithAStockRecordOffersOnlyItsDeletion)
{
    product("00000012", "Tinta");
    stock("00000012", "Tinta", "7");
    // The hand-over is a global that the screen reads as it starts, so it must be set before
    // open().
    core::SelectedProductCode = "00000012";
    open();
    EXPECT_EQ(f->TxtProduto.text(), "Tinta");
    EXPECT_EQ(f->LblAtual.caption(), "7");
    // Altera stays disabled here, unlike for the same kind of record reached by typing its code,
    // where both Altera and Exclui are enabled.
    EXPECT_TRUE(buttons(false, false, true, true));
    EXPECT_EQ(d.focused(), &f->CmdExcluir);
    d.click(f->TxtCodigo);   // shown again
    EXPECT_EQ(f->TxtProduto.text(), "Tinta");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Elimina o registro atual?");
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(core::SelectedProductCode, "");
}

const char* const Deleted = "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!";

// The deletion decides on the record as shown: one another workstation
// changed since the display (its stock moved, its limits altered) is kept,
// one deleted there is said so, and a change to another record never
// refuses it.
TEST_F(StockRecords, ADeletionDecidesOnTheRecordAsShown)
{
    const char* const changed = "Atenção!!! Este registro foi alterado por outro usuário. Consulte-o novamente.";
    struct Case {
        const char* elsewhere;
        const char* message;
        std::vector<std::string> left;
    };
    // The first case touches the other product's record and the deletion goes through; the next
    // two change the shown record's stock and its maximum, and the last removes it. The rows
    // listed are what must remain, so a refused deletion also has to keep the other workstation's
    // new value.
    const Case cases[] = {
        {"UPDATE EstoqueAtual SET Minimo = 1 WHERE Codigo = '00000013'", "Elimina o registro atual?",
         {"00000013|Verniz|1|10|4"}},
        {"UPDATE EstoqueAtual SET Atual = 5 WHERE Codigo = '00000012'", changed,
         {"00000012|Tinta|2|10|5", "00000013|Verniz|2|10|4"}},
        {"UPDATE EstoqueAtual SET Maximo = 30 WHERE Codigo = '00000012'", changed,
         {"00000012|Tinta|2|30|7", "00000013|Verniz|2|10|4"}},
        {"DELETE FROM EstoqueAtual WHERE Codigo = '00000012'", Deleted, {"00000013|Verniz|2|10|4"}},
    };
    // One window serves all the cases. That works because a deletion, carried out or refused,
    // leaves the code box empty, as the end of the loop checks.
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elsewhere);
        shop.exec("DELETE FROM EstoqueAtual");
        shop.exec("DELETE FROM Produto");
        product("00000012", "Tinta");
        stock("00000012", "Tinta", "7");
        product("00000013", "Verniz");
        stock("00000013", "Verniz", "4");
        d.click(f->TxtCodigo);
        d.type("00000012\n");
        ASSERT_EQ(f->LblAtual.caption(), "7");
        // This has to fall between the display and the click: run earlier, the change would
        // already be part of the record as shown and there would be nothing to refuse.
        testsupport::RunElsewhere(shop.path(), c.elsewhere);
        d.answer(ui::mb::Yes);
        d.click(f->CmdExcluir);
        // In the first case the question itself is the last message, which shows that nothing was
        // said after the deletion. In the others the refusal must be the last thing said.
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(stored(), c.left);
        EXPECT_EQ(f->TxtCodigo.text(), "");
    }
}

TEST_F(StockRecords, AProductHandedOverWithoutRecordIsReadyForOne)
{
    product("00000012", "Tinta");
    core::SelectedProductCode = "00000012";
    open();
    EXPECT_EQ(f->TxtProduto.text(), "Tinta");
    EXPECT_TRUE(buttons(true, false, false, true));
    // The name box is skipped here; after a typed code the focus stops at the name first.
    EXPECT_EQ(d.focused(), &f->TxtMaximo);
    EXPECT_EQ(core::SelectedProductCode, "");
}

TEST_F(StockRecords, KitsAndUnknownCodes)
{
    product("00000099", "Kit Pintura", true);
    open();
    d.type("00000099\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este código pertence a um sistema.");
    EXPECT_EQ(f->TxtCodigo.text(), "");
    EXPECT_TRUE(buttons(false, false, false, false));

    // A code is taken as typed, not padded: 12 is no product.
    product("00000012", "Tinta");
    // The answer is queued before the typing because the question comes up while Enter is still
    // being handled. The product 00000012 already exists at this point, so padding the typed 12
    // would find it and no question would appear.
    d.answer(ui::mb::No);
    d.type("12\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Produto não cadastrado. Deseja cadastrar?");
    EXPECT_EQ(d.lastMessage().style, 36);
    EXPECT_EQ(f->TxtCodigo.text(), "");
}

TEST_F(StockRecords, AProductRegisteredOnTheSpotWithItsRecordIsNotDoubled)
{
    // The product register stores the product and, through its quick set-up,
    // the stock record, then hands the code back.
    core::WindowOverride productRegister("FrmProduto", [this] {
        product("00000020", "Verniz");
        stock("00000020", "Verniz", "4");
        core::SelectedProductCode = "00000020";
    });
    open();
    d.answer(ui::mb::Yes);
    // The typed 5 differs from the code handed back, so the box showing 00000020 proves that the
    // screen took over the register's code.
    d.type("5\n");
    EXPECT_EQ(f->TxtCodigo.text(), "00000020");
    EXPECT_EQ(f->LblAtual.caption(), "4");
    // Altera enabled and Grava disabled mean that the screen found the record made meanwhile. Had
    // it gone on to set one up, Grava would be enabled and saving could add a second row.
    EXPECT_TRUE(buttons(false, true, true, true));
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(StockRecords, AltersTheAmountsButNotTheName)
{
    product("00000012", "Tinta");
    stock("00000012", "Tinta", "7");
    open();
    d.type("00000012\n");
    EXPECT_TRUE(buttons(false, true, true, true));
    // Setting the text directly gets round the box's refusal of typing, so this checks that the
    // alteration itself leaves the stored name alone.
    f->TxtProduto.setText("Outro Nome");
    f->TxtMaximo.setText("50");
    f->TxtMinimo.setText("");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, "O campo referente a qtd. minima em estoque não deve ficar vazio.");
    f->TxtMinimo.setText("5");
    d.click(f->CmdAlterar);
    EXPECT_EQ(stored(), std::vector<std::string>{"00000012|Tinta|5|50|7"});
}

// A stored record's name is its product's: on a shown record the name box
// takes no typing, since Altera writes the limits only and a typed name
// would be dropped unseen; a record being set up takes the name as typed.
TEST_F(StockRecords, TheNameOfAShownRecordTakesNoTyping)
{
    product("00000012", "Tinta");
    stock("00000012", "Tinta", "7");
    product("00000013", "Verniz");
    open();
    d.type("00000012\n");
    ASSERT_EQ(d.focused(), &f->TxtProduto);
    d.press('A', ui::Mod::Ctrl);
    d.type("Outro Nome\n");
    EXPECT_EQ(f->TxtProduto.text(), "Tinta");
    ASSERT_EQ(d.focused(), &f->TxtMaximo);
    d.press('A', ui::Mod::Ctrl);
    d.type("50\n");
    d.click(f->CmdAlterar);
    EXPECT_EQ(stored(), std::vector<std::string>{"00000012|Tinta|2|50|7"});

    // No click is needed: after the alteration the typing lands in the code box again.
    d.type("00000013\n");
    ASSERT_EQ(d.focused(), &f->TxtProduto);
    d.press('A', ui::Mod::Ctrl);
    d.type("Verniz Fosco\n10\n1\n");
    d.click(f->CmdGravar);
    EXPECT_EQ(stored(), (std::vector<std::string>{"00000012|Tinta|2|50|7", "00000013|Verniz Fosco|1|10|0"}));
}

// A limit typed over the record shown, or over a product being set up, is
// kept by every way through the code box (a click, the Tab round, Enter on
// the code as it stands); a key that changes the code drops it.
TEST_F(StockRecords, ALimitTypedIsKeptThroughTheCodeBox)
{
    product("00000012", "Tinta");
    stock("00000012", "Tinta", "7");
    product("00000013", "Verniz");
    open();
    enum class Through { Click, TabRound, Enter };
    for (const Through way : {Through::Click, Through::TabRound, Through::Enter}) {
        SCOPED_TRACE(static_cast<int>(way));
        const auto through = [&] {
            if (way == Through::Click) {
                d.click(f->TxtCodigo);
            } else {
                // The bound makes a Tab order that never reaches the code box fail in the checks
                // below instead of looping for good.
                for (int i = 0; i < 12 && d.focused() != &f->TxtCodigo; ++i)
                    d.press(ui::Key::Tab);
                if (way == Through::Enter)
                    d.press(ui::Key::Enter);
            }
        };
        // The previous pass saved a record for this product. Without the deletion the second pass
        // would show that record rather than set up a new one.
        shop.exec("DELETE FROM EstoqueAtual WHERE Codigo = '00000013'");
        d.click(f->TxtCodigo);
        d.press('A', ui::Mod::Ctrl);
        d.type("00000012\n");
        d.click(f->TxtMaximo);
        d.press('A', ui::Mod::Ctrl);
        d.type("60");
        through();
        EXPECT_EQ(f->TxtCodigo.text(), "00000012");
        EXPECT_EQ(f->TxtMaximo.text(), "60");
        EXPECT_TRUE(buttons(false, true, true, true));
        d.click(f->CmdAlterar);
        EXPECT_EQ(stored().front(), "00000012|Tinta|2|60|7");

        // A product being set up.
        d.click(f->TxtCodigo);
        d.press('A', ui::Mod::Ctrl);
        d.type("00000013\n");
        d.click(f->TxtMaximo);
        d.type("20");
        d.click(f->TxtMinimo);
        d.press('A', ui::Mod::Ctrl);
        d.type("4");
        through();
        EXPECT_EQ(f->TxtMaximo.text(), "20");
        EXPECT_EQ(f->TxtMinimo.text(), "4");
        EXPECT_TRUE(f->CmdGravar.enabled());
        d.click(f->CmdGravar);
        EXPECT_EQ(stored().back(), "00000013|Verniz|4|20|0");
        // Puts the maximum back from 60 to 10, so that the next pass starts from the same record
        // and the last check below can expect 2|10|7.
        shop.exec("UPDATE EstoqueAtual SET Maximo = 10 WHERE Codigo = '00000012'");
    }

    // A key that changes the code drops the record and its typing.
    d.click(f->TxtCodigo);
    d.press('A', ui::Mod::Ctrl);
    d.type("00000012\n");
    d.click(f->TxtMaximo);
    d.press('A', ui::Mod::Ctrl);
    d.type("70");
    d.click(f->TxtCodigo);
    d.type("9");
    EXPECT_EQ(f->TxtMaximo.text(), "");
    EXPECT_EQ(f->TxtProduto.text(), "");
    EXPECT_TRUE(buttons(false, false, false, false));
    // The typed 70 was dropped from the screen without reaching the table.
    EXPECT_EQ(stored().front(), "00000012|Tinta|2|10|7");
}

// The record shown, deleted elsewhere before Altera: said so, not set up
// again, the screen cleared.
TEST_F(StockRecords, AnAlterationOfARecordDeletedElsewhereSaysSo)
{
    product("00000012", "Tinta");
    stock("00000012", "Tinta", "7");
    open();
    d.type("00000012\n");
    f->TxtMaximo.setText("50");
    // Deleted after the display, so the screen still holds a record whose row is gone when Altera
    // is clicked.
    testsupport::RunElsewhere(shop.path(), "DELETE FROM EstoqueAtual WHERE Codigo = '00000012'");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, Deleted);
    EXPECT_EQ(stored(), std::vector<std::string>{});
    EXPECT_EQ(f->TxtCodigo.text(), "");
}

TEST_F(StockRecords, EmptyBoxesAreRefusedOnSave)
{
    product("00000012", "Tinta");
    open();
    d.type("00000012\n");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "O campo referente a qtd. máxima não deve ficar vazio.");
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_EQ(d.focused(), &f->TxtMaximo);
    EXPECT_TRUE(stored().empty());
}

class StockLookup : public StockRecords {
protected:
    // A modal window needs an opener. The click on Abrir runs the lookup until it closes, so the
    // steps inside it go into an onModal handler registered before the click.
    class Caller : public ui::Form {
    public:
        Caller() : ui::Form("Caller") { Abrir.Click = [] { ui::form<PesquisaProdutoEstoque>().show(ui::Modal); }; }
        ui::CommandButton Abrir{this, "Abrir"};
    };
};

TEST_F(StockLookup, ListsWhatIsInStockInEitherOrder)
{
    // The two equal names are stored with the higher code first, so the list by name must break
    // the tie by code and not by the order of insertion.
    product("00000200", "Tinta Azul");
    product("00000123", "Tinta Azul");
    product("00001000", "Cola");
    // A negative and a fractional stock are both listed while the record with 0 is left out: what
    // counts is a stock other than zero, not one above it.
    stock("00000200", "Tinta Azul", "-2");
    stock("00000123", "Tinta Azul", "0,5");
    stock("00001000", "Cola", "3");
    // Without a product row the brand and package columns stay blank. The name has 44 characters
    // and is cut to the column's 40, ending in "Comp".
    stock("00000300", "Sem Produto Cadastrado Com Nome Bem Comprido", "1");
    stock("00000400", "Zerado", "0");
    std::vector<std::string> byName, byCode;
    d.onModal<PesquisaProdutoEstoque>([&](PesquisaProdutoEstoque& w) {
        for (int i = 0; i < w.CmbProduto.listCount(); ++i)
            byName.push_back(w.CmbProduto.list(i));
        d.click(w.Optcodigo);
        for (int i = 0; i < w.CmbProduto.listCount(); ++i)
            byCode.push_back(w.CmbProduto.list(i));
        // The first line in code order is 00000123, whereas by name it would be Cola. The choice
        // sets the global at once, before the window closes.
        d.chooseItem(w.CmbProduto, 0);
        EXPECT_EQ(core::SelectedProductCode, "00000123");
        d.press(ui::Key::Escape);
    });
    d.click(d.start<Caller>().Abrir);
    const std::string none(15, ' ');
    EXPECT_EQ(byName, (std::vector<std::string>{
                          "Cola                                     | 00001000 | Coral           | GL             ",
                          "Sem Produto Cadastrado Com Nome Bem Comp | 00000300 | " + none + " | " + none,
                          "Tinta Azul                               | 00000123 | Coral           | GL             ",
                          "Tinta Azul                               | 00000200 | Coral           | GL             "}));
    // Stops the test if the count is wrong, since the lines below index the list directly.
    ASSERT_EQ(byCode.size(), 4u);
    EXPECT_EQ(byCode[0].substr(0, 8), "00000123");
    EXPECT_EQ(byCode[1].substr(0, 8), "00000200");
    EXPECT_EQ(byCode[3].substr(0, 8), "00001000");
}

}  // namespace

namespace {

TEST_F(StockLookup, F5OpensTheStockListOverTheListAndShiftF5Nothing)
{
    stock("00001000", "Cola", "3");
    int stockLists = 0;
    // The stock list is closed as soon as it opens, which returns control to the line after the F5
    // key press with the lookup still loaded.
    d.onModal("FrmTabEstoque", [&](ui::Form& list) {
        ++stockLists;
        d.closeBox(list);
    });
    d.onModal<PesquisaProdutoEstoque>([&](PesquisaProdutoEstoque& w) {
        d.press(ui::Key::F5);
        EXPECT_EQ(stockLists, 1);
        EXPECT_TRUE(w.loaded());
        EXPECT_EQ(w.CmbProduto.listCount(), 1);
        d.press(ui::Key::F5, ui::Mod::Shift);
        EXPECT_EQ(stockLists, 1);
        d.press(ui::Key::Escape, ui::Mod::Shift);
    });
    d.click(d.start<Caller>().Abrir);
    EXPECT_EQ(stockLists, 1);
    // Leaving with Shift+Esc and no line chosen hands no code back.
    EXPECT_EQ(core::SelectedProductCode, "");
}

}  // namespace
