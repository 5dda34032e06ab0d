// The sale reversal: everything the closing wrote goes away in one
// transaction, stock comes back (kits through their components), a settled
// note forbids it, a failing step leaves nothing changed; and the two
// previews.
#include "support/FirstReadFailure.h"
#include "SaleClosingShop.h"

#include <filesystem>

#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "finance/CashSheet.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "sales/FrmExtornoVenda.h"
#include "sales/PesquisaVenda.h"
#include "sales/SaleClosing.h"
#include "support/FailSweep.h"

namespace {

using sales::FrmExtornoVenda;
using salestest::ItemLine;

// Each test starts from the same sale 000042, stored by the real SaleClosing, so the rows to undo
// are those a closing writes: 150,00 in cash, one note of 100,00 and two lines, the second a kit.
// A test calls open() first and then reverse(), which works on the window kept in f.
class Reversal : public salestest::Shop {
protected:
    void SetUp() override
    {
        Shop::SetUp();
        // Level 1 leaves Extornar usable; the test that sets level 3 before opening the window
        // finds it disabled.
        core::UserLevel = "1";
        // A kit of three A, one B and two caps; its stock lives in them.
        shop.exec("INSERT INTO Produto (Codigo, Produto, Sistema) VALUES ('00000009', 'Kit Verão', 1)");
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000003', 'Boné', 10)");
        shop.exec("INSERT INTO Sistema (Codigo, CodProduto, Quantidade) VALUES ('00000009', '00000001', 3), "
                  "('00000009', '00000002', 1), ('00000009', '00000003', 2)");
        sales::SaleToClose sale;
        sale.code = "000042";
        sale.customer = "000001";
        sale.seller = "001";
        sale.paymentCode = sale.rowsPaymentCode = "03";
        sale.instalmentCount = 2;
        sale.instalments = {{"150,00", "02/03/2026"}, {"100,00", "01/04/2026"}};
        // The first instalment is paid at once, so only the 100,00 becomes a note. That is why the
        // tests count a single Nota row.
        sale.firstInCash = true;
        sale.total = "250,00";
        sale.lines = {ItemLine("00000001", "Camisa Polo Algodão", "50,00", "1,50", "75,00"),
                      ItemLine("00000009", "Kit Verão", "87,50", "2,00", "175,00")};
        // A fatal failure in SetUp keeps gtest from running the test body, so no test works on a
        // sale that was not stored.
        ASSERT_TRUE(sales::SaleClosing(sale).FinalizeSale().finished);
        // A manual entry of the same customer, and the interest the sale's
        // notes were charged.
        shop.exec("INSERT INTO LancCliente (Codigo2, Cliente, Historico, Valor) VALUES ('600001', '000001', '010', 3), "
                  "('600002', '000001', '004', 3)");
        ASSERT_EQ(stock("00000001"), "2,5") << "10 - 1,5 of the line - 2 x 3 of the kit";
        // Two kits take 2 x 1 of the 3 in stock here, and 2 x 2 of the 10 caps below.
        ASSERT_EQ(stock("00000002"), "1");
        ASSERT_EQ(stock("00000003"), "6");
        ASSERT_EQ(stock("00000009"), "-");
    }
    // Sets f, which reverse() uses, so it has to be called first.
    FrmExtornoVenda& open()
    {
        f = &d.start<FrmExtornoVenda>();
        return *f;
    }
    void reverse(const std::string& typed)
    {
        f->TxtCodigo.setFocus();
        d.type(typed);
        // The answer must be ready before the click, because the question comes up while the click
        // is still being handled.
        d.answer(ui::mb::Yes);
        d.click(f->CmdExtornar);
    }
    FrmExtornoVenda* f = nullptr;
};

TEST_F(Reversal, RemovesTheSaleAndGivesTheStockBackKitsThroughTheirComponents)
{
    // The cap's stock row is removed after the sale, so the reversal meets a component it cannot
    // add to: it must update the rows that exist and insert none.
    shop.exec("DELETE FROM EstoqueAtual WHERE Codigo = '00000003'");
    open();
    EXPECT_EQ(f->caption(), "Extorno de Vendas");
    EXPECT_EQ(d.focused(), &f->TxtCodigo) << "the number is typed at once";
    // The sale is stored as 000042; the short form has to be filled up with zeros to find it.
    reverse("42");
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].text, "Atenção!!! O extorno desta venda causará uma atualização em parte do sistema. "
                                    "Deseja continuar a execução deste processo?");
    EXPECT_EQ(d.lastMessage().style, 64);
    // rfind with position 0 can match only at the very start, so this tests the beginning of the
    // text and leaves the rest open.
    EXPECT_EQ(d.lastMessage().text.rfind("A operação de extorno foi realizada com sucesso.", 0), 0u);
    // Counts cannot be negative, so the sum is 0 only when all three tables are empty.
    EXPECT_EQ(count("Venda") + count("VendaItens") + count("Nota"), 0);
    // The manual entry stays; the interest goes with the notes it was charged on.
    EXPECT_EQ(rows("SELECT Codigo2 FROM LancCliente"), std::vector<std::string>{"600001"});
    EXPECT_EQ(stock("00000001"), "10") << "2,5 + 1,5 of the line + 2 x 3 of the kit";
    EXPECT_EQ(stock("00000002"), "3") << "1 + 2 x 1";
    EXPECT_EQ(stock("00000009"), "-") << "a kit has no stock row";
    EXPECT_EQ(stock("00000003"), "-") << "a component whose stock row went since gains none";
    EXPECT_EQ(f->TxtCodigo.text(), "");
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
}

// The sale's cash instalment was in today's cash closing: the money goes
// back to the customer, so the reversal posts it out of the cash book today
// and the next closing stores the balance without it.
TEST_F(Reversal, CashAClosingCountedGoesBackOutThroughTheCashBook)
{
    {
        // The guard covers the standard histories alone and ends with the block, before the
        // closing and the reversal run.
        const testsupport::FailSweepFixtureWrite fixture;   // the shop as the upkeep left it
        core::EnsureStandardHistories();
    }
    // A single row with a balance of 0,00 gives the closing a known start, so what it stores does
    // not depend on earlier figures.
    shop.exec("DELETE FROM Parametros");
    shop.exec("INSERT INTO Parametros (Titulo, SaldoCaixa) VALUES ('Loja', '0,00')");
    finance::CashSheet sheet{rt::today(), {}, {}, {}};
    // This closing counts the sale's 150,00, which is what makes the reversal post the money out
    // again. Reversing before it would test another case.
    ASSERT_EQ(finance::CashClosing::Close(shop.database(), sheet), finance::CashClosing::Closing::Stored);
    // Read before the reversal, as the figure the next closing is measured against.
    const rt::Currency closed = finance::CashClosing::StoredBalance(shop.database());
    open();
    reverse("42");
    EXPECT_EQ(count("Venda"), 0);
    // Only the cash instalment of 150,00 is posted out; the other 100,00 was a note and brought no
    // cash in.
    EXPECT_EQ(rows("SELECT Historico, printf('%.2f', Valor), Observacoes FROM LancCaixa"),
              std::vector<std::string>{"002|150.00|Extorno da venda 000042."});
    // Dated one day on, since today's closing is already stored. Its own lists are empty, so the
    // balance can move only by the posting: down by exactly 150,00.
    finance::CashSheet next{rt::today().addDays(1), {}, {}, {}};
    ASSERT_EQ(finance::CashClosing::Close(shop.database(), next), finance::CashClosing::Closing::Stored);
    EXPECT_EQ(finance::CashClosing::StoredBalance(shop.database()), closed - rt::Currency::fromUnits(150));
}

TEST_F(Reversal, ASettledNoteForbidsTheReversalUntilItsSettlementIsReversed)
{
    // The sale of SetUp has one note, so front() has a row to return.
    const std::string note = rows("SELECT Codigo FROM Nota").front();
    // A settlement row of 10 against a note of 100,00 is enough for the refusal; the note's own
    // Baixado mark is left as it was.
    shop.exec("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES ('000001', ?, 10)", {note});
    open();
    reverse("42");
    EXPECT_EQ(d.lastMessage().text,
              "Atenção!!! Esta venda não pode ser extornada, pois uma de suas notas de parcelamento foi baixada.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(count("Venda"), 1);
    EXPECT_EQ(count("Nota"), 1);
    EXPECT_EQ(stock("00000001"), "2,5");

    shop.exec("DELETE FROM NotaBaixaItens");
    // The same window is used again, so the earlier refusal must not have left anything behind
    // that blocks a second attempt.
    reverse("42");
    EXPECT_EQ(count("Venda"), 0);
}

TEST_F(Reversal, AFailingStepLeavesEverythingAsItWas)
{
    // Stock is updated after the notes are deleted, so the trigger fails the reversal midway.
    // RAISE(ABORT) undoes only the statement it stops; the notes come back only if the whole
    // transaction is rolled back.
    shop.exec("CREATE TRIGGER RecusaEstoque BEFORE UPDATE ON EstoqueAtual BEGIN SELECT RAISE(ABORT, 'estoque "
              "bloqueado'); END");
    open();
    reverse("42");
    const std::string& text = d.lastMessage().text;
    EXPECT_EQ(d.lastMessage().style, 48);
    EXPECT_EQ(text.rfind("Atenção!!!\r\rOcorreu um erro durante a atualização do estoque.\r\r'"
                         "O registro não atende às regras do banco de dados",
                         0),
              0u);
    EXPECT_EQ(count("Nota"), 1) << "the notes deleted before the failure are back";
    EXPECT_EQ(count("Venda"), 1);
    EXPECT_EQ(count("VendaItens"), 2);
    // The closing's own entries and the two added in SetUp; a reversal that went through would
    // leave one.
    EXPECT_EQ(count("LancCliente"), 4);
}

TEST_F(Reversal, RefusalsOfTheCodeBox)
{
    struct Case {
        const char* label;
        std::function<void()> prepare;
        std::string typed;
        std::string message;
    };
    // The cases share one window and one database and run in this order, so the header 000050
    // stays stored for the rest of the test.
    const Case cases[] = {
        {"nothing typed", [] {}, "", "Por favor, digite um código de venda."},
        {"a header without lines", [this] { shop.exec("INSERT INTO Venda (Codigo) VALUES ('000050')"); }, "50",
         "Atenção!!! Esta venda não foi finalizada corretamente."},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.prepare();
        f->TxtCodigo.setFocus();
        d.type(c.typed);
        d.click(f->CmdExtornar);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 64);
    }
    f->TxtCodigo.setFocus();
    // The box drops the letter and keeps 7. Tab then leaves the box, which looks the sale up,
    // finds none, empties itself and takes the focus back.
    d.type("7a");
    EXPECT_EQ(f->TxtCodigo.text(), "7");
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este código de venda não foi encontrado.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(f->TxtCodigo.text(), "");
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    d.type("42");
    d.answer(ui::mb::No);
    d.click(f->CmdExtornar);
    // Sale 000042 and the bare header 000050: answering No removes neither, yet the box is
    // emptied.
    EXPECT_EQ(count("Venda"), 2);
    EXPECT_EQ(f->TxtCodigo.text(), "");
}

TEST_F(Reversal, OtherLevelsOnlyPreviewTodaysSales)
{
    core::UserLevel = "3";
    // The report files are put beside the shop's database file, taken from the source tree, so
    // that the preview has a layout to load.
    report::ReportFiles::installMissing(std::filesystem::path(shop.path()).parent_path().string(),
                                        DOLVEX_SOURCE_DIR "/reportfiles");
    std::vector<std::string> page;
    std::string selection;
    // Set before the click, because the preview is modal and runs inside it. The values are copied
    // to locals since the window may be gone once the click returns.
    d.onModal<core::VisRelatorio>([&](core::VisRelatorio& vis) {
        d.advance(1);
        selection = vis.SelectionFormula;
        if (vis.loaded()) {
            page = vis.CR.pageText();
            d.press(ui::Key::Escape);
        }
    });
    open();
    EXPECT_FALSE(f->CmdImprimir.enabled());
    EXPECT_FALSE(f->CmdExtornar.enabled());
    d.click(f->CmdRelVenda);
    // Today is 02/03/2026 in the test, the day SetUp closed the sale, so 000042 must be on the
    // page.
    EXPECT_EQ(selection, "{Venda.Data} = Date(2026, 03, 02)");
    bool listed = false;
    for (const auto& line : page)
        listed = listed || line.find("000042") != std::string::npos;
    EXPECT_TRUE(listed);
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(Reversal, TheVoucherOfTheTypedSaleIsPreviewed)
{
    report::ReportFiles::installMissing(std::filesystem::path(shop.path()).parent_path().string(),
                                        DOLVEX_SOURCE_DIR "/reportfiles");
    std::string title, selection;
    d.onModal<core::VisRelatorio>([&](core::VisRelatorio& vis) {
        d.advance(1);
        title = vis.Title;
        selection = vis.SelectionFormula;
        if (vis.loaded())
            d.press(ui::Key::Escape);
    });
    // Each handler belongs to a window type, so the search window, set up second, can still open
    // first.
    d.onModal<sales::PesquisaVenda>([this](sales::PesquisaVenda&) {
        d.press(ui::Key::Down);
        d.press(ui::Key::Enter);
    });
    open();
    d.click(f->CmdCodigo);
    EXPECT_EQ(f->TxtCodigo.text(), "000042");
    EXPECT_EQ(d.focused(), &f->CmdImprimir);
    d.click(f->CmdImprimir);
    EXPECT_EQ(title, "Visualização da Venda N.º 000042.");
    EXPECT_EQ(selection, "{VendaItens.Codigo} = '000042'");
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
}

// The reversal's first read fails: said in the database's words, nothing
// reversed, the code kept on the screen; so does the code box's look at the
// sale when Extornar is clicked straight from it.
TEST_F(Reversal, AFailedFirstReadIsSaidAndReversesNothing)
{
    open();
    f->TxtCodigo.setFocus();
    d.type("42");
    // Leaving the box by Tab has the sale looked up now, so that in the first case below the
    // failing read is the reversal's own.
    d.press(ui::Key::Tab);
    // The second case goes back into the box first. Clicking Extornar then makes the box lose the
    // focus, so its look at the sale is the first read, and on failure the focus must stay in the
    // box.
    testsupport::ExpectFirstReadFailuresSaid(
        d, shop,
        {{"sale reversal", [&] { d.click(f->CmdExtornar); }, [&] { return f->TxtCodigo.text() == "000042"; }},
         {"code box left by the click",
          [&] {
              d.click(f->TxtCodigo);
              d.type("42");
              d.click(f->CmdExtornar);
          },
          [&] { return f->TxtCodigo.text() == "000042" && f->TxtCodigo.hasFocus(); }}});
}

} // namespace
