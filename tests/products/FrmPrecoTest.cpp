// The price-list screen, its lookup and the quick price list: the review
// queue warning, the modes and where a code is sought, the three price
// decisions with their writes, the new-price row, removing a price, and the
// lines of both lists.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "products/FrmPreco.h"
#include "products/FrmTabPreco.h"
#include "products/PesquisaProdutoPreco.h"
#include "support/MoneyBoxCases.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using products::FrmPreco;
using products::FrmTabPreco;
using products::PesquisaProdutoPreco;

// Google Test builds this fixture afresh for each test, so rows, messages and open windows don't
// carry over from one test to the next. A test first adds what the opening must find, such as
// queued products, then calls open(), then drives the screen through d and checks both the
// controls and the tables in shop.
class PriceList : public ::testing::Test {
protected:
    PriceList()
    {
        // The three products differ in what is known of them: 00000123 has stock, a purchase and a
        // price; 00000124 has stock alone; 00000125 has neither, and its margin is NULL. Adding a
        // row for one of them changes which case several tests exercise.
        shop.exec("INSERT INTO Produto (Codigo, Produto, Margem, Sistema) VALUES ('00000123', 'Parafuso', 35, 0), "
                  "('00000124', 'Prego', 20, 0), ('00000125', 'Arruela', NULL, 0)");
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000123', 'Parafuso', 40), "
                  "('00000124', 'Prego', 7)");
        // InfoProduto holds its amounts as formatted text, while TabelaPreco takes a number. The
        // three amounts of 00000123 differ on purpose (cost 1.000,00, sale 1.500,00, current
        // 1.234,56), so a label or a write that takes the wrong one shows up.
        shop.exec("INSERT INTO InfoProduto (codigo, produto, valorunitario, precocustou, DataEntrada) VALUES "
                  "('00000123', 'Parafuso', '1.500,00', '1.000,00', '2026-02-20')");
        shop.exec("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES ('00000123', 'Parafuso', "
                  "1234.56)");
    }
    // The name is stored as given and need not match the one in Produto; the lookup test relies on
    // this to tell which table its list was read from.
    void queue(const std::string& code, const std::string& name)
    {
        shop.exec("INSERT INTO ProdutoAtualizar (Codigo, Nome) VALUES (?, ?)", {code, name});
    }
    // f is null until this runs, so it comes before show() and before any use of a control. Rows
    // added to the queue after it are too late for the warning given on opening.
    void open() { f = &d.start<FrmPreco>(); }
    // Chooses a mode and types a code into the code box.
    void show(ui::OptionButton FrmPreco::*mode, const std::string& code)
    {
        // The mode has to come first, because the code box is disabled when the screen opens. The
        // newline added to the code is the Enter that makes the screen look it up.
        d.click(f->*mode);
        d.click(f->TxtCodigo);
        d.type(code + "\n");
    }
    // Each row comes back as one string with its columns joined by a bar. Numbers have a decimal
    // comma and no padding, so 1234.56 reads 1234,56 and 2.40 reads 2,4; text columns keep their
    // stored form, as in 1.234,56.
    std::vector<std::string> rows(const std::string& sql) const { return shop.rows(sql); }
    // Whether a box with this text was shown (the queue warning may follow it).
    bool said(const std::string& text) const
    {
        // The whole log is searched because the message sought need not be the last one. Messages
        // stay in it until clearMessages(), so an earlier showing of the same text would count
        // too.
        for (const auto& m : d.messages())
            if (m.text == text)
                return true;
        return false;
    }

    // A window that passes its function keys on, as the screens do.
    class Caller : public ui::Form {
    public:
        Caller() : ui::Form("Caller")
        {
            // With key preview the form sees a key before its focused control does; without it F4
            // would not reach the KeyDown handler below.
            setKeyPreview(true);
            KeyDown = [](int& keyCode, int shift) { core::ForwardShortcutKey(keyCode, shift); };
        }
        ui::CommandButton Nada{this, "Nada"};
    };

    // Members are destroyed in reverse order, so the database declared first is still there while
    // the driver goes.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    FrmPreco* f = nullptr;
};

const char* const QueueWarning = "ATENÇÃO!!! Há produtos que necessitam a atualização de preços.";

TEST_F(PriceList, OpensCompactAndWarnsWhileTheQueueHoldsProducts)
{
    queue("00000124", "Prego");
    open();
    EXPECT_EQ(f->caption(), "Montagem da Tabela de Preços");
    EXPECT_EQ(f->height(), FrmPreco::CompactHeight);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, QueueWarning);
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_EQ(d.focused(), &f->OptAtualizar);
    EXPECT_FALSE(f->TxtCodigo.enabled());
    EXPECT_FALSE(f->TxtPreco.visible());
    // After a decision the warning comes again while the queue is not empty.
    show(&FrmPreco::OptAtualizar, "124");
    // This decision takes the product off the queue without giving it a price. It was the one
    // product waiting, so the count below stays at the single warning from the opening.
    d.click(f->CmdNaoAtualizar);
    EXPECT_TRUE(rows("SELECT * FROM ProdutoAtualizar").empty());
    EXPECT_EQ(d.messages().size(), 1u);
}

TEST_F(PriceList, TheModeDecidesWhereACodeIsSought)
{
    queue("00000124", "Prego");
    open();
    // The opening warning must be cleared, or it would be the front message checked below. The
    // front is read, not the last, because the queue warning may follow the refusal.
    d.clearMessages();
    show(&FrmPreco::OptAtualizar, "123");   // in stock, but not waiting for a review
    EXPECT_EQ(d.messages().front().text, "Código do produto não encontrado.");
    EXPECT_EQ(f->TxtCodigo.text(), "");
    // While products wait for a review, entering the general mode warns, and
    // the warning takes the click that would have chosen it.
    d.click(f->OptGeral);
    EXPECT_FALSE(f->OptGeral.value());
    EXPECT_EQ(d.focused(), &f->OptAtualizar);
    // With the queue emptied behind the screen's back, the next click on the general mode is no
    // longer taken by the warning.
    shop.exec("DELETE FROM ProdutoAtualizar");
    show(&FrmPreco::OptGeral, "123");
    // The typed 123 is padded with zeros to the eight digits under which codes are stored.
    EXPECT_EQ(f->TxtCodigo.text(), "00000123");
    EXPECT_EQ(f->TxtNome.text(), "Parafuso");
    EXPECT_EQ(f->LblQuantidade.caption(), "40");
    EXPECT_EQ(f->LblDataCompra.caption(), "20/02/2026");
    EXPECT_EQ(f->LblMargem.caption(), "35,00 %");
    EXPECT_EQ(f->LblValorAtacadoCusto.caption(), "1.000,00");
    EXPECT_EQ(f->LblValorAtacado.caption(), "1.500,00");
    EXPECT_EQ(f->LblValorAtacadoAtual.caption(), "1.234,56");
    EXPECT_TRUE(f->CmdGravaAtual.enabled());
    EXPECT_TRUE(f->CmdExcluir.enabled());
    // This command is for queued products, and 00000123 is not in the queue here.
    EXPECT_FALSE(f->CmdNaoAtualizar.enabled());
    // The letter is a probe: had the focus stayed in the code box, it would have changed the code.
    d.type("x");
    EXPECT_EQ(f->TxtCodigo.text(), "00000123");   // the focus went on to the name box
}

TEST_F(PriceList, KeepingTheCurrentPriceWritesItEverywhereAndLeavesTheQueue)
{
    queue("00000123", "Parafuso");
    open();
    show(&FrmPreco::OptAtualizar, "123");
    // Keeping the current price also overwrites the sale price of the last purchase: 1.500,00 in
    // InfoProduto becomes 1.234,56. Both tables then agree, the product leaves the queue and the
    // screen is emptied.
    d.click(f->CmdGravaAtual);
    EXPECT_EQ(rows("SELECT Codigo, Produto, ValorUnitario FROM TabelaPreco"),
              (std::vector<std::string>{"00000123|Parafuso|1234,56"}));
    EXPECT_EQ(rows("SELECT valorunitario FROM InfoProduto"), (std::vector<std::string>{"1.234,56"}));
    EXPECT_TRUE(rows("SELECT * FROM ProdutoAtualizar").empty());
    EXPECT_EQ(f->TxtCodigo.text(), "");
    EXPECT_EQ(f->LblValorAtacadoAtual.caption(), "");
}

TEST_F(PriceList, AQueuedProductWithoutAPriceRow)
{
    queue("00000124", "Prego");
    // The purchase row gives a sale price of 2,40 but no row exists in TabelaPreco. The current
    // price therefore shows as 0,00, which is why there is nothing to remove and why keeping it is
    // refused.
    shop.exec("INSERT INTO InfoProduto (codigo, produto, valorunitario) VALUES ('00000124', 'Prego', '2,40')");
    open();
    show(&FrmPreco::OptAtualizar, "124");
    EXPECT_EQ(f->LblValorAtacadoAtual.caption(), "0,00");
    EXPECT_TRUE(f->CmdNaoAtualizar.enabled());
    EXPECT_FALSE(f->CmdExcluir.enabled());
    d.click(f->CmdGravaAtual);
    EXPECT_EQ(d.lastMessage().text, "Os campos referente ao Preço Atual não devem ser igual a zero - '0,00' - pois "
                                     "este valor vai para a Tabela de Preço.");
    EXPECT_EQ(d.lastMessage().style, 16);
    // The refusal leaves the product on the screen, so the next decision can be taken without
    // typing the code again.
    EXPECT_EQ(f->TxtCodigo.text(), "00000124");
    // Taking the sale price needs no existing price row: one is inserted with the 2,40 of the
    // purchase.
    d.click(f->CmdGravaVenda);
    EXPECT_EQ(rows("SELECT Codigo, Produto, ValorUnitario FROM TabelaPreco WHERE Codigo = '00000124'"),
              (std::vector<std::string>{"00000124|Prego|2,4"}));
    EXPECT_TRUE(rows("SELECT * FROM ProdutoAtualizar").empty());
}

TEST_F(PriceList, ANeverBoughtProductGetsATypedPriceOnly)
{
    open();
    // Product 00000124 has stock but no purchase and no price, so both commands that would store
    // an existing price are off and a typed price is the one way left.
    show(&FrmPreco::OptGeral, "124");
    EXPECT_EQ(f->LblValorAtacado.caption(), "");
    EXPECT_FALSE(f->CmdGravaVenda.enabled());
    EXPECT_FALSE(f->CmdGravaAtual.enabled());
    d.click(f->CmdAlteraPreco);
    EXPECT_EQ(f->height(), FrmPreco::ExpandedHeight);
    ASSERT_TRUE(f->TxtPreco.visible());
    EXPECT_EQ(d.focused(), &f->TxtPreco);
    EXPECT_FALSE(f->CmdAlteraPreco.enabled());
    // Zero passes the box itself, which formats it as 0,00 on Enter; it is the save that refuses
    // it.
    d.type("0\n");
    EXPECT_EQ(f->TxtPreco.text(), "0,00");
    d.click(f->CmdGravarNovo);
    EXPECT_EQ(d.lastMessage().text, "O referente ao Preço de varejo não deve ficar vazio ou ser igual a zero - "
                                     "'0,00' - pois este valor vai para a Tabela de Preço.");
    EXPECT_EQ(d.focused(), &f->TxtPreco);
    // The typed text replaces the refused 0,00, and the point becomes a decimal comma at once. The
    // second decimal is added when Enter confirms the box.
    d.type("12.5");
    EXPECT_EQ(f->TxtPreco.text(), "12,5");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->TxtPreco.text(), "12,50");
    d.click(f->CmdGravarNovo);
    EXPECT_EQ(rows("SELECT Produto, ValorUnitario FROM TabelaPreco WHERE Codigo = '00000124'"),
              (std::vector<std::string>{"Prego|12,5"}));
    // A typed price does not create a purchase row for a product that has none.
    EXPECT_TRUE(rows("SELECT * FROM InfoProduto WHERE codigo = '00000124'").empty());
    EXPECT_EQ(f->height(), FrmPreco::CompactHeight);
    EXPECT_FALSE(f->TxtPreco.visible());
}

// The new price keeps to the money rule, confirmed with Enter or saved with
// the mouse straight from the box: nothing refused reaches the price list,
// and what does is in cents.
TEST_F(PriceList, ANewPriceIsHeldToTheMoneyRule)
{
    open();
    show(&FrmPreco::OptGeral, "124");
    d.click(f->CmdAlteraPreco);
    ASSERT_EQ(d.focused(), &f->TxtPreco);
    const auto stored = [&] { return rows("SELECT Codigo, ValorUnitario FROM TabelaPreco"); };
    // Only the refused cases are kept, built for this box's own maximum length and for amounts of
    // zero or more.
    const auto refusals = testsupport::Refusals(testsupport::MoneyBoxCases(f->TxtPreco.maxLength(), core::ZeroOrMore));
    const auto enter = [&](const testsupport::MoneyBoxCase&) { d.press(ui::Key::Enter); };
    testsupport::ExpectBoxCases(d, f->TxtPreco, refusals, enter, [] {}, stored);
    // The same texts again, now set directly and followed by a click on the save, with no Enter to
    // have them judged first. Each must still bring its message and leave the box empty.
    for (const testsupport::MoneyBoxCase& c : refusals) {
        SCOPED_TRACE(c.pasted);
        d.click(f->TxtPreco);
        f->TxtPreco.setText(c.pasted);
        d.clearMessages();
        EXPECT_NO_THROW(d.click(f->CmdGravarNovo));
        EXPECT_TRUE(said(c.message));
        EXPECT_EQ(f->TxtPreco.text(), "");
    }
    EXPECT_EQ(stored(), (std::vector<std::string>{"00000123|1234,56"}));
    // A tenth of a cent is rounded away in the box and never stored.
    d.click(f->TxtPreco);
    // 9,995 rounds to 10,00 and is stored as 10; a save that read the raw text would leave 9,995
    // in the table.
    f->TxtPreco.setText("9,995");
    d.clearMessages();
    d.click(f->CmdGravarNovo);
    EXPECT_EQ(stored(), (std::vector<std::string>{"00000123|1234,56", "00000124|10"}))
        << ::testing::PrintToString(d.messages().size());
}

// Enter in the code or name box of the product shown does not show it again
// over the new price typed: "Gravar novo" stores the price typed.
TEST_F(PriceList, EnterOnTheProductShownKeepsTheNewPriceTyped)
{
    d.start<Caller>();   // so that closing the price list ends nothing
    for (ui::TextBox FrmPreco::*box : {&FrmPreco::TxtCodigo, &FrmPreco::TxtNome}) {
        SCOPED_TRACE(box == &FrmPreco::TxtCodigo ? "code box" : "name box");
        // Each round ends by storing 99,9 and taking the product off the queue, so both are put
        // back before the next box is tried.
        shop.exec("UPDATE TabelaPreco SET ValorUnitario = 1234.56");
        queue("00000123", "Parafuso");
        open();
        show(&FrmPreco::OptAtualizar, "123");
        d.click(f->CmdAlteraPreco);
        ASSERT_EQ(d.focused(), &f->TxtPreco);
        d.type("99.9");
        d.click(f->*box);
        d.press(ui::Key::Enter);
        // Only the first four characters are compared, so both 99,9 and the formatted 99,90 pass.
        EXPECT_EQ(f->TxtPreco.text().substr(0, 4), "99,9");
        d.click(f->CmdGravarNovo);
        EXPECT_EQ(rows("SELECT ValorUnitario FROM TabelaPreco WHERE Codigo = '00000123'"),
                  (std::vector<std::string>{"99,9"}));
        EXPECT_TRUE(rows("SELECT * FROM ProdutoAtualizar").empty());
        // The window is closed so that open() starts a new one for the second box.
        f->unload();
    }
}

// A decision reaches only the product shown: once the code box holds another
// code (another product's, or an unpadded one) the commands stay off until a
// product is shown again.
TEST_F(PriceList, DecisionsGoOnlyToTheProductShown)
{
    // The one price row there is at the start. It is compared after every case, so a write to
    // either product's price would show.
    const std::string before = "00000123|Parafuso|1234,56";
    struct Case {
        const char* label;
        bool expand; // the new-price row opened first
        const char* typed;
    };
    const Case cases[] = {
        {"another product's code", false, "00000124"},
        {"an unpadded code", false, "124"},
        {"new-price row open", true, "00000124"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        show(&FrmPreco::OptGeral, "123");
        ASSERT_TRUE(f->CmdGravaVenda.enabled());
        if (c.expand) {
            d.click(f->CmdAlteraPreco);
            // A valid price is typed so that the save command is on before the code changes; its
            // going off afterwards then proves something.
            d.type("9\n");
            ASSERT_TRUE(f->CmdGravarNovo.enabled());
        }
        // The code is replaced without Enter, so nothing has been looked up yet: the screen still
        // belongs to 00000123 while the box names another code.
        f->TxtCodigo.setFocus();
        f->TxtCodigo.setText("");
        d.type(c.typed);
        for (ui::CommandButton* b : {&f->CmdGravaAtual, &f->CmdGravaVenda, &f->CmdGravarNovo, &f->CmdAlteraPreco,
                                     &f->CmdExcluir})
            EXPECT_FALSE(b->enabled()) << b->name();
        EXPECT_EQ(rows("SELECT Codigo, Produto, ValorUnitario FROM TabelaPreco"), std::vector<std::string>{before});
        // Shown again, the product takes decisions once more.
        d.press(ui::Key::Enter);
        // Enter shows 00000124, which has neither purchase nor price. The commands that need one
        // of them stay off for it, so the price change is the one to check.
        EXPECT_TRUE(f->CmdAlteraPreco.enabled());
        d.click(f->CmdLimpar);
    }
    show(&FrmPreco::OptGeral, "124");
    d.click(f->CmdAlteraPreco);
    d.type("3\n");
    d.click(f->CmdGravarNovo);
    EXPECT_EQ(rows("SELECT Codigo, Produto, ValorUnitario FROM TabelaPreco ORDER BY Codigo"),
              (std::vector<std::string>{before, "00000124|Prego|3"}));
}

TEST_F(PriceList, RemovingAProductFromThePriceList)
{
    queue("00000123", "Parafuso");
    open();
    show(&FrmPreco::OptPreco, "123");
    // The answer is queued before the click because the question is asked, and answered, while the
    // click runs.
    d.answer(ui::mb::No);
    d.click(f->CmdExcluir);
    EXPECT_TRUE(said("ATENÇÃO!!! Você está preste a retirar este produto da tabela de preço. Deseja continuar?"));
    EXPECT_EQ(rows("SELECT Codigo FROM TabelaPreco"), (std::vector<std::string>{"00000123"}));
    // Answering No also empties the screen, which is why the product is shown again before the
    // second try.
    EXPECT_EQ(f->TxtCodigo.text(), "");
    show(&FrmPreco::OptPreco, "123");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_TRUE(rows("SELECT * FROM TabelaPreco").empty());
    // Removing the price does not touch the queue: the product still waits there, once.
    EXPECT_EQ(rows("SELECT Codigo FROM ProdutoAtualizar"), (std::vector<std::string>{"00000123"}));
}

TEST_F(PriceList, AProductShownAfterAnotherKeepsNothingOfIt)
{
    open();
    // The order matters: the first product fills the purchase and price labels, and the second has
    // nothing to put there. Anything not cleared would still read 1.500,00, 20/02/2026 or
    // 1.234,56.
    show(&FrmPreco::OptGeral, "123");
    show(&FrmPreco::OptGeral, "124");
    EXPECT_EQ(f->TxtNome.text(), "Prego");
    EXPECT_EQ(f->LblValorAtacado.caption(), "");
    EXPECT_EQ(f->LblDataCompra.caption(), "");
    EXPECT_EQ(f->LblValorAtacadoAtual.caption(), "0,00");
}

TEST_F(PriceList, TheLookupListsTheModesTableAndHandsTheCodeBack)
{
    // Prego Novo is not the name in Produto, so finding it in the list shows that the queue was
    // read. The rows go in with Prego first and are listed by name, with Arruela first.
    queue("00000124", "Prego Novo");
    queue("00000125", "Arruela");
    open();
    d.click(f->OptAtualizar);
    // The handler is registered first because the click below opens the lookup as a modal window,
    // and the handler runs inside that click.
    d.onModal<PesquisaProdutoPreco>([&](PesquisaProdutoPreco& w) {
        ASSERT_EQ(w.CmbProduto.listCount(), 2);
        EXPECT_EQ(w.CmbProduto.list(0), "Arruela                                  | 00000125");
        EXPECT_EQ(w.CmbProduto.list(1), "Prego Novo                               | 00000124");
        d.chooseItem(w.CmbProduto, 0);
        d.press(ui::Key::Escape);
    });
    d.click(f->CmdPesquisa2);
    // A queued product without a stock record is shown all the same.
    EXPECT_EQ(f->TxtCodigo.text(), "00000125");
    EXPECT_EQ(f->TxtNome.text(), "Arruela");
    // The shared code is empty again once the product is on the screen.
    EXPECT_EQ(core::SelectedProductCode, "");
    EXPECT_EQ(d.focused(), &f->TxtNome);
    EXPECT_TRUE(f->CmdLimpar.enabled());

    // An empty table is refused before the lookup opens.
    d.click(f->CmdLimpar);
    d.click(f->OptPreco);
    shop.exec("DELETE FROM TabelaPreco");
    d.click(f->CmdPesquisa2);
    EXPECT_TRUE(said("Não há nenhum produto cadastrado na Tabela de Preços."));
}

TEST_F(PriceList, QuickPriceListLines)
{
    // The long name is cut at 50 characters, accented letters counting as one each, which drops
    // its final "s M8". Shorter names are padded to the same width, amounts are right-aligned, and
    // a NULL price is listed as 0,00.
    shop.exec("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES ('00000124', 'prego', 5), "
              "('00000125', 'Arruela De Pressão Em Aço Inoxidável Para Parafusos M8', 100000), "
              "('00000126', 'Bucha', NULL)");
    d.onModal<FrmTabPreco>([&](FrmTabPreco& w) {
        std::vector<std::string> lines;
        for (int i = 0; i < w.CmbPreco.listCount(); ++i)
            lines.push_back(w.CmbPreco.list(i));
        EXPECT_EQ(lines, (std::vector<std::string>{
                             "Arruela De Pressão Em Aço Inoxidável Para Parafuso | 100.000,0",
                             "Bucha                                              |      0,00",
                             "Parafuso                                           |  1.234,56",
                             "prego                                              |      5,00"}));
        d.chooseItem(w.CmbPreco, 3);
        EXPECT_EQ(w.LblProduto.caption(), lines[3]);
        // Typing in the box drops the chosen line, so the label that repeated it is emptied.
        d.type("B");
        EXPECT_EQ(w.LblProduto.caption(), "");
        d.press(ui::Key::F4);   // no function key here
        EXPECT_TRUE(w.loaded());
        d.press(ui::Key::Escape);
    });
    auto& caller = d.start<Caller>();
    // The checks registered above run during this key press. The log holding a single FrmTabPreco
    // afterwards also shows that the F4 pressed inside the list opened no second one.
    d.press(ui::Key::F4);
    EXPECT_EQ(d.modalLog(), (std::vector<std::string>{"FrmTabPreco"}));
    EXPECT_TRUE(caller.loaded());
}

}  // namespace

namespace {

TEST_F(PriceList, APriceDecisionRefusedByALockWritesNothingAndKeepsTheProduct)
{
    queue("00000123", "Parafuso");
    open();
    show(&FrmPreco::OptAtualizar, "123");
    d.clearMessages();
    {
        // The other workstation holds its lock for this block only; it is released at the closing
        // brace, so the second click below can write.
        testsupport::OtherWorkstation other(shop.path());
        d.click(f->CmdGravaVenda);
    }
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().style, 48);
    EXPECT_EQ(rows("SELECT ValorUnitario FROM TabelaPreco"), (std::vector<std::string>{"1234,56"}));
    EXPECT_EQ(rows("SELECT Codigo FROM ProdutoAtualizar"), (std::vector<std::string>{"00000123"}));
    EXPECT_EQ(f->TxtCodigo.text(), "00000123");
    // The same click on the screen left standing now goes through, storing the 1.500,00 of the
    // purchase as 1500 and emptying the queue.
    d.click(f->CmdGravaVenda);
    EXPECT_EQ(rows("SELECT ValorUnitario FROM TabelaPreco"), (std::vector<std::string>{"1500"}));
    EXPECT_TRUE(rows("SELECT * FROM ProdutoAtualizar").empty());
}

}  // namespace
