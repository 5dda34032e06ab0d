// Stock transfers: a transfer typed and saved whole with its stock effect,
// the item lines and their checks, the renumbering of a number taken
// meanwhile, an exit checked against the stock stored when it is saved, and
// deletion with its stock effect undone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "StockTransferFixture.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/VisRelatorio.h"
#include "platform/report/ReportFiles.h"
#include "products/FrmTransferencia.h"
#include "support/MoneyBoxCases.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"

namespace {

using products::FrmTransferencia;

// The empty class gives these tests a suite of their own, apart from CorrectionOverAFailedSave,
// which adds a parameter to the same fixture. The fixture is built anew for each test, so each
// starts from stocks of 10, 3 and 0 and no transfers, and a test may count on number 000001 being
// free. f is null until open() runs, so rows may be seeded before it but no control touched.
class StockTransfers : public products_test::StockTransferFixture {};

// The plain path from first key to stored rows: header, two items, password, save. The tests after
// this one vary one step of it at a time.
TEST_F(StockTransfers, AnExitIsSavedWholeWithItsStock)
{
    open();
    EXPECT_EQ(f->caption(), "Transferência de Produtos");
    // No transfer is stored yet, so the first number is proposed; header() accepts it with a bare
    // Enter.
    EXPECT_EQ(f->TxtControle.text(), "000001");
    EXPECT_EQ(f->LblDataHora.caption(), "02/03/2026 09:00");
    header();
    EXPECT_EQ(f->LblDescEmpresaDe.caption(), "Matriz");
    EXPECT_EQ(f->LblDescEmpresaPara.caption(), "Filial");
    // item() types into whatever has the focus, so it depends on the header's last Enter ending in
    // this box.
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    item("12", "4");
    item("7", "3");
    // Asserted rather than expected, because the lines below read rows 0 and 1.
    ASSERT_EQ(f->LstProdutos.listCount(), 2);
    // In code order, whatever the order they were added in.
    EXPECT_EQ(f->LstProdutos.list(0),
              "00000007 - Cola                                           3                   3");
    // Row 1 is product 12, since 00000007 sorts before 00000012. Both readers are static and take
    // the figures back out of the line's text.
    EXPECT_EQ(FrmTransferencia::lineQuantity(f->LstProdutos.list(1)), "4");
    EXPECT_EQ(FrmTransferencia::lineStock(f->LstProdutos.list(1)), "10");
    // save() registers the password window's steps and queues its answers before it clicks,
    // because the whole dialogue runs inside that click.
    save();
    EXPECT_EQ(shop.rows("SELECT Codigo, De, DescDe, Para, DescPara, Data, Responsavel, OptSaida FROM Transferencia"),
              std::vector<std::string>{"000001|001|Matriz|002|Filial|02/03/2026 09:00:00|Ana Souza|Verdadeiro"});
    // Atual on an item is the stock before the transfer, 10 and 3, not what is left after it.
    EXPECT_EQ(shop.rows("SELECT Codigo, Produto, DescProduto, Atual, Transferido FROM TransferenciaItens "
                        "ORDER BY Produto"),
              (std::vector<std::string>{"000001|00000007|Cola|3|3", "000001|00000012|Tinta Acrílica|10|4"}));
    // 10 less 4 leaves 6. Product 7 gives up all of its 3, so an exit equal to the stock is
    // allowed and ends at 0.
    EXPECT_EQ(stock("00000012"), "6");
    EXPECT_EQ(stock("00000007"), "0");
    EXPECT_EQ(shop.rows("SELECT DataSaida FROM EstoqueAtual WHERE Codigo = '00000012'"),
              std::vector<std::string>{"02/03/2026"});
    // Cleared, with the next number proposed.
    EXPECT_EQ(f->LstProdutos.listCount(), 0);
    EXPECT_EQ(f->TxtControle.text(), "000002");
}

// One screen goes through the refusals in turn. Each step types into the box the refusal before it
// left focused, so the order of the steps matters.
TEST_F(StockTransfers, ItemChecks)
{
    open();
    header();
    d.type("30\n");   // no stock for an exit
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Não existe estoque para este produto.");
    // The refused code has to be gone, or the 99 typed next would be added to it.
    EXPECT_EQ(f->TxtCodigo.text(), "");
    // Product 99 is in neither the product table nor the stock table.
    d.type("99\n");
    EXPECT_EQ(d.lastMessage().text, "Este produto não está cadastrado ou foi dado sua entrada no estoque.");
    // Product 7 has a stock of 3, so 4 is one too many.
    d.type("7\n4\n");
    EXPECT_EQ(d.lastMessage().text, "Por favor, digite uma quantidade menor ou igual a do estoque atual.");
    // This also shows that the refused 4 was cleared: left in the box it would make 40 and bring
    // the stock message again instead of this one.
    d.type("0\n");
    EXPECT_EQ(d.lastMessage().text, "Por favor, digite um valor diferente de vazio e maior que zero.");
    // An answer is queued here because 2 is the first quantity that passes and so raises a
    // question.
    d.answer(ui::mb::Yes);
    d.type("2\n");
    d.answer(ui::mb::Yes);
    // 3 takes the place of 2. Added together they would make 5, more than the stock of 3.
    d.type("7\n3\n");   // the same product again: its quantity is replaced
    EXPECT_EQ(d.lastMessage().text, "Deseja alterar a quantidade deste produto nesta transferência?");
    ASSERT_EQ(f->LstProdutos.listCount(), 1);
    EXPECT_EQ(FrmTransferencia::lineQuantity(f->LstProdutos.list(0)), "3");
}

// Seven digits are over the column's limit and also over the stock of 10. The message expected is
// the one about width, so that check has to come before the one against the stock.
TEST_F(StockTransfers, AQuantityWiderThanItsColumnIsRefused)
{
    open();
    header();
    d.type("12\n1234567\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Quantidade muito grande. Digite uma quantidade de no máximo 999.999.");
    EXPECT_EQ(f->TxtQuantidade.text(), "");
    EXPECT_EQ(f->LstProdutos.listCount(), 0);
    d.answer(ui::mb::Yes);
    // Just the quantity is typed: the refusal cleared that box and left the product in the row.
    d.type("4\n");
    ASSERT_EQ(f->LstProdutos.listCount(), 1);
    EXPECT_EQ(FrmTransferencia::lineQuantity(f->LstProdutos.list(0)), "4");
}

// The quantity's keys take digits only; a pasted sign, zero, a fraction or
// a width beyond the item line's is refused on Enter and makes no line.
TEST_F(StockTransfers, AQuantityIsAWholeNumberAboveZeroThatFitsItsColumn)
{
    shop.exec("INSERT INTO Produto (Codigo, Produto) VALUES ('00000040', 'Prego')");
    // A stock of two million lies above the largest quantity the column takes, 999.999, so a
    // refusal for width cannot be mistaken for one for lack of stock.
    shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000040', 'Prego', 2000000)");
    open();
    header();
    d.type("40\n");
    ASSERT_EQ(d.focused(), &f->TxtQuantidade);
    // Listed lines and stored items are gathered together, so a quantity that slipped into either
    // place would show as an extra entry.
    const auto lines = [&] {
        std::vector<std::string> all;
        for (int i = 0; i < f->LstProdutos.listCount(); ++i)
            all.push_back(f->LstProdutos.list(i));
        for (const std::string& row : shop.rows("SELECT Produto, Transferido FROM TransferenciaItens"))
            all.push_back(row);
        return all;
    };
    // A quantity that stands is offered for the list; the offer is declined.
    const auto enter = [&](const testsupport::MoneyBoxCase& c) {
        // An answer is queued just for the cases that raise the question. One queued for a refusal
        // would be left over for a later case, and a Yes here would add a line that the later
        // cases would then find.
        if (c.message.empty() && !c.emptied)
            d.answer(ui::mb::No);
        d.press(ui::Key::Enter);
    };
    const core::QuantityBoxRule rule{6, false, "Por favor, digite um valor diferente de vazio e maior que zero."};
    testsupport::ExpectBoxCases(d, f->TxtQuantidade, testsupport::QuantityBoxCases(rule, true), enter, [] {}, lines);
    // The cases ran over one screen with no save, so the stock has to be what was seeded.
    EXPECT_EQ(stock("00000040"), "2000000");
}

// A stock of a million or more is carried whole on its line (its last seven
// characters would read 1.250.000 as 250.000): stored with the item, shown
// when the line is picked and when the transfer is shown again, and a
// correction well below it is taken.
TEST_F(StockTransfers, AStockPastAMillionIsStoredShownAndCorrectedWhole)
{
    shop.exec("UPDATE EstoqueAtual SET Atual = 1250000 WHERE Codigo = '00000012'");
    open();
    header();
    item("12", "5");
    ASSERT_EQ(f->LstProdutos.listCount(), 1);
    EXPECT_EQ(FrmTransferencia::lineStock(f->LstProdutos.list(0)), "1.250.000");

    d.chooseItem(f->LstProdutos, 0);
    EXPECT_EQ(f->LblQuantidade.caption(), "1.250.000");
    EXPECT_EQ(f->TxtQuantidade.text(), "5");
    // The focus is moved first, so that the quantity typed below lands in this box.
    d.click(f->TxtQuantidade);
    // The 5 called back from the line has to go, or the new digits would join it.
    f->TxtQuantidade.setText("");
    d.answer(ui::mb::Yes);
    // 300000 is chosen to lie between 250.000 and 1.250.000: a stock cut to its last seven
    // characters would refuse it, while the whole stock allows it. It also fits the six digits of
    // the column.
    d.type("300000\n");
    EXPECT_EQ(d.lastMessage().text, "Deseja alterar a quantidade deste produto nesta transferência?");
    ASSERT_EQ(f->LstProdutos.listCount(), 1);
    EXPECT_EQ(FrmTransferencia::lineQuantity(f->LstProdutos.list(0)), "300.000");
    EXPECT_EQ(FrmTransferencia::lineStock(f->LstProdutos.list(0)), "1.250.000");

    save();
    // The thousands points belong to the screen; the rows hold plain numbers.
    EXPECT_EQ(shop.rows("SELECT Codigo, Produto, Atual, Transferido FROM TransferenciaItens"),
              std::vector<std::string>{"000001|00000012|1250000|300000"});
    // 1250000 less 300000.
    EXPECT_EQ(stock("00000012"), "950000");

    // Clearing puts the screen back to a new transfer; the number typed and left with Tab then
    // calls up the stored one.
    d.click(f->CmdLimpar);
    d.type("1");
    d.press(ui::Key::Tab);
    ASSERT_EQ(f->LstProdutos.listCount(), 1);
    d.chooseItem(f->LstProdutos, 0);
    // The stock kept with the item is shown, 1.250.000, and not the 950.000 the product has now.
    EXPECT_EQ(f->LblQuantidade.caption(), "1.250.000");
    EXPECT_EQ(f->TxtQuantidade.text(), "300.000");
}

// The screen took its number when it was opened, so the save has to look again at which numbers
// are used.
TEST_F(StockTransfers, ANumberTakenMeanwhileIsReplacedByTheNext)
{
    open();
    header();
    item("12", "1");
    // The row goes in after the header has accepted 000001 and before the save, which is what
    // makes the two collide.
    shop.exec("INSERT INTO Transferencia (Codigo, De, Para) VALUES ('000001', '001', '002')");
    save();
    // The notice is the last message but one, because the question about printing follows it.
    EXPECT_EQ(d.messages()[d.messages().size() - 2].text,
              "Essa transferência foi gravada com outro código, pois já existia uma com este.\rNovo código: 000002.");
    // The items have to carry the new number too, or they would hang on the other transfer.
    EXPECT_EQ(shop.rows("SELECT Codigo FROM TransferenciaItens"), std::vector<std::string>{"000002"});
}

// A transfer's number is issued once. A screen still showing a transfer
// deleted elsewhere prints nothing, even of a transfer another writer put
// under its number; the next transfer is not given the deleted number,
// proposed or typed.
TEST_F(StockTransfers, ADeletedTransfersNumberIsNeverIssuedAgain)
{
    open();
    header();
    item("12", "4");
    save();
    d.type("1\n");
    d.press(ui::Key::Tab);   // transfer 000001 shown
    // Without this a disabled button would also print nothing, and the check below would prove
    // nothing.
    ASSERT_TRUE(f->CmdImprimir.enabled());
    // In one commit the other workstation gives the 4 back to product 12 (6 to 10), deletes the
    // transfer and stores an entry of product 7 under the same number. It leaves product 7's stock
    // at 3, on which the last check counts.
    testsupport::RunElsewhere(shop.path(),
                              "UPDATE EstoqueAtual SET Atual = Atual + 4 WHERE Codigo = '00000012';"
                              "DELETE FROM TransferenciaItens; DELETE FROM Transferencia;"
                              "INSERT INTO Transferencia (Codigo, De, Para, OptSaida, OptEntrada) "
                              "VALUES ('000001', '002', '001', 0, 1);"
                              "INSERT INTO TransferenciaItens (Codigo, Produto, Transferido) "
                              "VALUES ('000001', '00000007', 2)");
    // The count below has to hold just what the print button said.
    d.clearMessages();
    d.click(f->CmdImprimir);   // a report window would find no callback and fail the test
    EXPECT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, core::EntryChangedElsewhereText);

    // The transfer table is now empty, so a number worked out from the stored rows alone would be
    // 000001 again.
    testsupport::RunElsewhere(shop.path(), "DELETE FROM TransferenciaItens; DELETE FROM Transferencia");
    d.click(f->CmdLimpar);
    EXPECT_EQ(f->TxtControle.text(), "000002");
    // header() would accept the number proposed, so the keys are typed out here with 1 in front.
    d.type("1\n1\n2\nAna Souza\n\n");   // the deleted number typed
    item("7", "1");
    save();
    EXPECT_EQ(d.messages()[d.messages().size() - 2].text,
              "Essa transferência foi gravada com outro código, pois já existia uma com este.\rNovo código: 000002.");
    EXPECT_EQ(shop.rows("SELECT Codigo FROM Transferencia"), std::vector<std::string>{"000002"});
    EXPECT_EQ(shop.rows("SELECT Codigo, Produto FROM TransferenciaItens"),
              std::vector<std::string>{"000002|00000007"});
    // Product 12 keeps the 4 given back elsewhere; product 7 loses just the 1 of this transfer, 3
    // to 2.
    EXPECT_EQ(stock("00000012"), "10");
    EXPECT_EQ(stock("00000007"), "2");
}

TEST_F(StockTransfers, AnExitIsCheckedAgainstTheStockStoredWhenSaved)
{
    open();
    header();
    item("12", "5");
    // The line was accepted at 5 against a stock of 10; now 3 are left.
    shop.exec("UPDATE EstoqueAtual SET Atual = 3 WHERE Codigo = '00000012'");
    // save() is not used, because it also queues an answer about printing, and a refused save does
    // not get that far.
    d.onModal("FrmSenha4", [this](ui::Form&) { d.type("abc123\n"); });
    d.answer(ui::mb::Yes);
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Não existe estoque para este produto.\r\n00000012 - Tinta Acrílica");
    // Header and items are both absent: the refusal leaves no part of the transfer behind.
    EXPECT_TRUE(shop.rows("SELECT * FROM Transferencia").empty());
    EXPECT_TRUE(shop.rows("SELECT * FROM TransferenciaItens").empty());
    EXPECT_EQ(stock("00000012"), "3");
    EXPECT_EQ(f->LstProdutos.listCount(), 1);   // kept for another try
}

// An item called back and its quantity typed over, then Gravar refused by
// the stock stored meanwhile: whatever the clerk answered about the
// correction, it waits again as before the press, and Gravar again asks
// again and stores what that answer gives.
struct CorrectionAnswer {
    // The same answer is given to the correction question at both presses of the button.
    int answer;
    const char* stored;   // the item's quantity stored by Gravar again
};

// googletest finds this by the argument's type and names the case in a failure instead of printing
// its bytes.
void PrintTo(const CorrectionAnswer& c, std::ostream* os)
{
    *os << (c.answer == ui::mb::Yes ? "taken" : "dropped");
}

// The fixture is already a testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class CorrectionOverAFailedSave : public products_test::StockTransferFixture,
                                  public testing::WithParamInterface<CorrectionAnswer> {};

TEST_P(CorrectionOverAFailedSave, WaitsAgainAsBeforeThePress)
{
    const auto [answer, stored] = GetParam();
    // The text is compared whole when the questions are counted below.
    const std::string question =
        "Atenção!!! A alteração do produto 00000012 ainda não foi incluída na transferência. Deseja incluí-la?";
    open();
    header();
    item("12", "5");
    item("7", "1");
    // Product 12 is row 1, after product 7. No Enter follows, so the line still says 5 while the
    // box says 6.
    correct(1, "6");
    // 3 is below both 5 and 6, so the save is refused whichever answer is given.
    shop.exec("UPDATE EstoqueAtual SET Atual = 3 WHERE Codigo = '00000012'");
    d.onModal("FrmSenha4", [this](ui::Form&) { d.type("abc123\n"); });
    // The correction is asked about first, then the save itself.
    d.answer({answer, ui::mb::Yes});
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Não existe estoque para este produto.\r\n00000012 - Tinta Acrílica");
    EXPECT_TRUE(shop.rows("SELECT * FROM Transferencia").empty());
    // Even after a Yes, which takes the 6 for the save, the line has to be back at 5 and the
    // correction back in the boxes.
    EXPECT_EQ(FrmTransferencia::lineQuantity(f->LstProdutos.list(1)), "5");
    EXPECT_EQ(f->TxtCodigo.text(), "00000012");
    EXPECT_EQ(f->TxtQuantidade.text(), "6");

    shop.exec("UPDATE EstoqueAtual SET Atual = 10 WHERE Codigo = '00000012'");
    // With 10 in stock the save goes through, so a third answer is needed for the question about
    // printing.
    d.answer({answer, ui::mb::Yes, ui::mb::No});
    d.click(f->CmdBaixar);
    // The messages were not cleared in between, so two means once at each press.
    EXPECT_EQ(std::count_if(d.messages().begin(), d.messages().end(),
                            [&](const ui::Driver::Message& m) { return m.text == question; }),
              2);
    // An answer left over would mean that one of the expected questions was not asked.
    EXPECT_EQ(d.pendingAnswers(), 0);
    EXPECT_EQ(shop.rows("SELECT Transferido FROM TransferenciaItens WHERE Produto = '00000012'"),
              std::vector<std::string>{stored});
}

INSTANTIATE_TEST_SUITE_P(Answers, CorrectionOverAFailedSave,
                         testing::Values(CorrectionAnswer{ui::mb::Yes, "6"}, CorrectionAnswer{ui::mb::No, "5"}),
                         [](const testing::TestParamInfo<CorrectionAnswer>& info) {
                             // The text becomes part of the test's name, which may hold no spaces
                             // or punctuation.
                             return std::string(info.param.answer == ui::mb::Yes ? "Taken" : "Dropped");
                         });

TEST_F(StockTransfers, AWrongPasswordSavesNothing)
{
    open();
    header();
    item("12", "1");
    // As with a refusal for stock, no question about printing is expected, so one answer is queued
    // instead of save()'s two.
    d.onModal("FrmSenha4", [this](ui::Form&) { d.type("errado\n"); });
    d.answer(ui::mb::Yes);
    d.click(f->CmdBaixar);
    EXPECT_TRUE(shop.rows("SELECT * FROM Transferencia").empty());
    // The user has to be given again, but the typed items are not lost.
    EXPECT_EQ(f->TxtResponsavel.text(), "");
    EXPECT_EQ(f->LstProdutos.listCount(), 1);
}

TEST_F(StockTransfers, DeletingUndoesTheStock)
{
    open();
    header();
    item("12", "4");
    save();
    // Checked first, so that the 10 at the end proves the 4 were given back and not that they were
    // never taken.
    ASSERT_EQ(stock("00000012"), "6");
    d.type("1\n");
    d.press(ui::Key::Tab);   // leaving the code box shows the stored transfer
    // A stored transfer may be deleted but not saved a second time.
    EXPECT_FALSE(f->CmdBaixar.enabled());
    EXPECT_TRUE(f->CmdExcluir.enabled());
    EXPECT_EQ(f->TxtDe.text(), "001");
    ASSERT_EQ(f->LstProdutos.listCount(), 1);
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(stock("00000012"), "10");
    EXPECT_TRUE(shop.rows("SELECT * FROM Transferencia").empty());
    EXPECT_TRUE(shop.rows("SELECT * FROM TransferenciaItens").empty());
}

TEST_F(StockTransfers, AnEntryWhoseGoodsAreGoneCannotBeDeleted)
{
    // An entry brought goods in, so deleting it takes them out again: 5 from a stock of 3 would
    // leave -2. The rows are written directly and do not move the stock.
    shop.exec("INSERT INTO Transferencia (Codigo, De, Para, OptSaida, OptEntrada) VALUES ('000001', '002', '001', 0, 1)");
    shop.exec("INSERT INTO TransferenciaItens (Codigo, Produto, Transferido) VALUES ('000001', '00000007', 5)");
    open();
    d.type("1\n");
    d.press(ui::Key::Tab);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Não é possível excluir esta TRANSFERÊNCIA, pois existe algum produto "
                                    "com estoque insuficiente para este processo.");
    EXPECT_EQ(stock("00000007"), "3");
    EXPECT_EQ(shop.rows("SELECT Codigo FROM Transferencia"), std::vector<std::string>{"000001"});
}

}  // namespace

namespace {

TEST_F(StockTransfers, PrintsTheStoredTransfer)
{
    // The report files come from the source tree and go into the folder of the test's database;
    // they have to be there before the report is opened.
    report::ReportFiles::installMissing(std::filesystem::path(shop.path()).parent_path().string(),
                                        DOLVEX_SOURCE_DIR "/reportfiles");
    shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao) VALUES ('Loja Modelo', '2026-03-02')");
    // An afternoon hour other than the clock's usual one shows that the time is taken from the
    // clock and kept in 24-hour form.
    d.clock().set(rt::DateTime(rt::Date(2026, 3, 2), 14, 15, 0));
    open();
    header();
    item("12", "4");
    std::string title, selection, page;
    std::vector<std::string> pageLines;
    // This runs inside the click on the save button, while the report window is up. What the
    // checks need is copied into the locals above, to be read after the click has returned.
    d.onModal<core::VisRelatorio>([&](core::VisRelatorio& vis) {
        d.advance(1);
        title = vis.Title;
        selection = vis.SelectionFormula;
        // If the report did not load, the page stays empty and the checks below fail on it.
        if (vis.loaded()) {
            pageLines = vis.CR.pageText();
            for (const std::string& l : pageLines)
                page += l + "\n";
            d.press(ui::Key::Escape);
        }
    });
    d.onModal("FrmSenha4", [this](ui::Form&) { d.type("abc123\n"); });
    d.answer({ui::mb::Yes, ui::mb::Yes});   // save it, and print it now
    d.click(f->CmdBaixar);
    EXPECT_EQ(title, "Impresso da Transferência de Produtos N.º 000001.");
    EXPECT_EQ(selection, "{Transferencia.Codigo} = '000001'");
    EXPECT_NE(page.find("Tinta Acrílica"), std::string::npos) << page;
    EXPECT_NE(page.find("Matriz"), std::string::npos) << page;
    // The transfer's time as stored, and its headings whole.
    EXPECT_EQ(shop.rows("SELECT Data FROM Transferencia"), std::vector<std::string>{"02/03/2026 14:15:00"});
    // rfind with position 0 can match just at the start of the line, so a line with the word
    // further in is passed over.
    const auto dated = std::find_if(pageLines.begin(), pageLines.end(),
                                    [](const std::string& l) { return l.rfind("Data:", 0) == 0; });
    // The iterator is dereferenced next, so the test has to stop here if no line was found.
    ASSERT_NE(dated, pageLines.end()) << page;
    EXPECT_NE(dated->find("02/03/2026 14:15"), std::string::npos) << *dated;
    EXPECT_NE(page.find("Estoque Anterior"), std::string::npos) << page;
}

}  // namespace
