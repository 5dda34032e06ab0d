// The conditional-sale window: assembling, completing, deleting and cancelling
// a conditional sale, and what each does to its rows and to the stock.
#include "ConditionalScreenFixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>

#include "core/Globals.h"
#include "core/MoneyBox.h"
#include "core/Station.h"
#include "core/VisRelatorio.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/Instance.h"
#include "sales/FrmCondicional.h"
#include "sales/FrmMostraPreco.h"
#include "support/FirstReadFailure.h"
#include "support/ReadAfterStore.h"
#include "support/SecondWorkstation.h"

namespace salestest {
namespace {

using Lines = ConditionalScreen::Lines;

// Adds nothing to the base; it only gives the plain tests a suite name apart from the
// parameterised suites, which derive from ConditionalScreen themselves.
class Conditional : public ConditionalScreen {};

// The width is fixed: 8 for the code, 3 for the separator and 40 for the description, 51 in all.
// "123" is padded on the left with five spaces, while "Caneta" is padded on the right to 40.
TEST_F(Conditional, ItemLineHoldsCodeRightAlignedAndDescriptionIn40)
{
    EXPECT_EQ(sales::FrmCondicional::ItemLine("123", "Caneta"),
              "     123 - Caneta                                  ");
    // A description of 45 letters is cut to 40, so the line is still 8 + 3 + 40 = 51 long and the
    // list's columns stay aligned.
    EXPECT_EQ(sales::FrmCondicional::ItemLine("00000001", std::string(45, 'x')).size(), 51u);
}

TEST_F(Conditional, AnEmptyTableProposesTheFirstNumber)
{
    auto& f = open();
    EXPECT_EQ(f.TxtCodigo.text(), "000001");
    EXPECT_EQ(d.focused(), &f.TxtCodigo);
    EXPECT_TRUE(d.messages().empty());
}

// The next number cannot be read (another workstation holds the file):
// said, and none proposed rather than a made-up one; leaving the box once
// the file can be read proposes it.
TEST_F(Conditional, ANextNumberNotReadIsSaidAndNoneProposed)
{
    // Stored as completed, so that opening the window does not bring it back as unfinished work.
    // It also makes 000005 the number to propose once the read succeeds.
    storeConditional("000004", true);
    sales::FrmCondicional* f = nullptr;
    {
        // Reads fail for as long as this object lives, so the inner block marks the time the file
        // is held. The window pointer is declared outside it because the same window is used after
        // the file is released.
        const testsupport::FailingReads held("SerieCodigo");
        f = &open();
        EXPECT_EQ(f->TxtCodigo.text(), "");
        ASSERT_FALSE(d.messages().empty());
        // How many reads the opening tries is left open: at least one message must appear, and
        // each one must be the locked-file text.
        for (const auto& said : d.messages())
            EXPECT_EQ(said.text, core::DatabaseErrorText(db::err::LockedByOtherUser));
        // Cleared so that the count below covers the leave step alone: one failed retry gives
        // exactly one message, and the box stays empty.
        d.clearMessages();
        d.press(ui::Key::Tab);
        EXPECT_EQ(f->TxtCodigo.text(), "");
        EXPECT_EQ(d.messages().size(), 1u);
    }
    // The click puts the focus in the number box wherever the failed attempt left it, so the Tab
    // that follows is a leave of that box.
    d.click(f->TxtCodigo);
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtCodigo.text(), "000005");
}

TEST_F(Conditional, ItemsAreStoredAsTheyAreConfirmedAndCompletingTakesTheGoodsOutOfStock)
{
    // The header is already filled here: date, customer 000012 and seller 007 are on screen, their
    // names have been looked up, and the focus waits in the product box.
    auto& f = openWithHeader();
    EXPECT_EQ(f.TxtData.text(), "02/03/2026");
    EXPECT_EQ(f.TxtDescCliente.text(), "Joao Da Silva");
    EXPECT_EQ(f.LblDescVendedor.caption(), "Marta Souza");
    EXPECT_EQ(d.focused(), &f.TxtProduto);

    // The arguments are the product code, the price and the quantity. Confirming the first item is
    // what stores the header as well, so before this point the table holds no trace of the sale.
    enterItem("1", "10,00", "3");
    EXPECT_EQ(d.lastMessage().text, "Deseja inserir este produto nesta condicional?");
    // The header goes in as not completed (Falso), with its last two fields empty; those are
    // filled only when the sale is completed.
    EXPECT_EQ(headers(), Lines{"000001|000012|007|Falso||"});
    EXPECT_EQ(items(), Lines{"000001|00000001|Caneta|3|10"});
    EXPECT_TRUE(f.ConditionalStarted);
    EXPECT_EQ(d.focused(), &f.TxtProduto);
    EXPECT_EQ(f.TxtProduto.text(), "");

    enterItem("2", "4,00", "1,5");
    EXPECT_EQ(listed(f), Lines({"00000001 - Caneta                                  ",
                                "00000002 - Fita                                    "}));
    // 3 x 10,00 plus 1,5 x 4,00 gives 36,00, which also shows that fractional quantities are
    // accepted.
    EXPECT_EQ(f.LblTotal.caption(), "36,00");

    // The same product again changes its row instead of adding a line.
    enterItem("2", "4,00", "2");
    EXPECT_EQ(d.lastMessage().text, "Deseja alterar a quantidade deste produto nesta condicional?");
    EXPECT_EQ(listed(f).size(), 2u);
    // The new quantity replaces the old one: 30,00 + 2 x 4,00 = 38,00. Adding it to the stored 1,5
    // would have given 44,00.
    EXPECT_EQ(f.LblTotal.caption(), "38,00");
    EXPECT_EQ(stock(), Lines({"00000001|5", "00000002|2"}));   // nothing leaves stock yet

    d.click(f.CmdGravar);
    // Each item's final quantity is taken: 5 - 3 = 2 and 2 - 2 = 0. Taking a product down to
    // exactly zero is allowed.
    EXPECT_EQ(stock(), Lines({"00000001|2", "00000002|0"}));
    EXPECT_EQ(headers(), Lines{"000001|000012|007|Verdadeiro|03|Leva p/ d'Ávila provar"});
    EXPECT_EQ(f.TxtCodigo.text(), "000002");   // cleared, the next number proposed
    EXPECT_TRUE(listed(f).empty());
    EXPECT_EQ(d.focused(), &f.TxtCodigo);
}

// A stored item called back and its quantity typed over (3 over 2), then
// Gravar: the item is never completed at its old quantity without a word.
// Yes stores the new quantity (one write per click: the next Gravar
// completes); No completes it as stored.
class ConditionalCorrection : public ConditionalScreen,
                              public testing::WithParamInterface<std::pair<int, const char*>> {};

// The parameter pairs the button given to the question with the quantity that must be stored in
// the end: Yes keeps the typed 3, No the earlier 2.
TEST_P(ConditionalCorrection, GravarAsksAboutAQuantityTypedOverAndNotPutBack)
{
    const auto& [answer, quantity] = GetParam();
    auto& f = openWithHeader();
    enterItem("1", "10,00", "2");
    // Typing the code of a product already in the sale calls its line back, so the quantity box
    // opens with the stored 2 instead of empty.
    d.type("1\n");
    ASSERT_EQ(f.TxtQuantidade.text(), "2");
    // Selecting everything first makes the 3 replace the 2. No Enter follows, so the change exists
    // only in the box when Gravar is clicked, which is the state under test.
    d.press('A', ui::Mod::Ctrl);
    d.type("3");
    d.clearMessages();
    // The answer is queued before the click, because the question is asked and answered while the
    // click is still running.
    d.answer(answer);
    d.click(f.CmdGravar);
    EXPECT_EQ(texts(), Lines{"Atenção!!! A alteração do produto 00000001 ainda não foi incluída na condicional. "
                             "Deseja incluí-la?"});
    EXPECT_EQ(items(), Lines{std::string("000001|00000001|Caneta|") + quantity + "|10"});
    // After Yes the first click has only stored the change, so the header is still open and the
    // product box is empty. With nothing left pending, the second click completes the sale without
    // a message.
    if (answer == ui::mb::Yes) {
        EXPECT_EQ(headers(), Lines{"000001|000012|007|Falso||"});
        EXPECT_EQ(f.TxtProduto.text(), "");
        d.clearMessages();
        d.click(f.CmdGravar);
        EXPECT_TRUE(texts().empty());
    }
    // Both answers meet here: the sale is completed, and the item's quantity is the one the clerk
    // chose, unchanged by the completion itself.
    EXPECT_EQ(items(), Lines{std::string("000001|00000001|Caneta|") + quantity + "|10"});
    EXPECT_EQ(headers(), Lines{"000001|000012|007|Verdadeiro|03|Leva p/ d'Ávila provar"});
}

// The order within each pair matters, since the test unpacks it as answer first and quantity
// second.
INSTANTIATE_TEST_SUITE_P(Answers, ConditionalCorrection,
                         testing::Values(std::pair{ui::mb::Yes, "3"}, std::pair{ui::mb::No, "2"}));

TEST_F(Conditional, ADialogClosedWithoutFinishingWritesNothing)
{
    auto& f = openWithHeader();
    enterItem("1", "10,00", "3");
    // The closing dialog is replaced by a function that only reports its outcome. The dialog tells
    // the window how it ended through the static Retorno, not through a return value.
    act["FrmFechaCondicional"] = [] { sales::FrmCondicional::Retorno = "Cancelado"; };
    d.click(f.CmdGravar);
    EXPECT_EQ(opened.back(), "FrmFechaCondicional");
    EXPECT_EQ(headers(), Lines{"000001|000012|007|Falso||"});
    EXPECT_EQ(stock(), Lines({"00000001|5", "00000002|2"}));
    EXPECT_EQ(d.focused(), &f.TxtProduto);
    // The outcome is wiped once it has been read. Being static, a "Cancelado" left behind would
    // still be there the next time the dialog is used.
    EXPECT_EQ(sales::FrmCondicional::Retorno, "");
}

TEST_F(Conditional, TheChecksOfCompletingComeInOrder)
{
    auto& f = open();
    // With nothing filled in, several checks could fail; the date must be the one reported, and
    // the focus goes to its box.
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Por favor, preencha o campo referente a data da condicional.");
    EXPECT_EQ(d.focused(), &f.TxtData);
    // The focus is already on the date. An empty Enter accepts today's date, then 12 and 7 fill
    // the customer and the seller, which leaves the missing item as the next thing to complain
    // about.
    d.type("\n12\n7\n");
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Por favor, insira algum produto nesta condicional.");
    EXPECT_EQ(d.focused(), &f.TxtProduto);
    // Other windows may have been opened on the way, so only the last one is checked: the closing
    // dialog must not come up while a check still fails.
    EXPECT_TRUE(opened.empty() || opened.back() != "FrmFechaCondicional");
}

TEST_F(Conditional, AShortageNamesTheFirstItemAndWritesNothing)
{
    storeConditional("000004", false);
    // One unit of each is left against the 3 and 1,5 on the sale, so both items are short. The
    // message must still name only the first, Caneta.
    shop.exec("UPDATE EstoqueAtual SET Atual = 1");
    // Queued before the window opens, because reopening this station's unfinished sale shows its
    // message during the opening.
    d.answer(ui::mb::Ok);
    auto& f = open();   // the unfinished conditional comes back on screen
    EXPECT_EQ(d.lastMessage().text, "Por algum motivo não foi possível efetuar a gravação desta condicional. "
                                     "Por favor, grave-a ou cancele-a.");
    // The number is locked while an unfinished sale is on screen, so its items cannot end up under
    // another number.
    EXPECT_TRUE(f.TxtCodigo.locked());
    EXPECT_EQ(f.TxtCodigo.text(), "000004");
    EXPECT_EQ(f.LblTotal.caption(), "36,00");

    // The shortage is followed by the question whether to cancel the sale. Answering Yes there
    // would delete the rows whose survival is checked below.
    d.answer(ui::mb::No);   // keep it when asked to cancel
    d.click(f.CmdGravar);
    const auto& shown = d.messages();
    ASSERT_GE(shown.size(), 2u);
    // The shortage text is the last message but one, because the question about cancelling comes
    // after it.
    EXPECT_EQ(shown[shown.size() - 2].text,
              "Atenção!!! O produto \"00000001 - Caneta\" não tem estoque suficiente para esta venda condicional.");
    EXPECT_EQ(stock(), Lines({"00000001|1", "00000002|1"}));
    EXPECT_EQ(headers(), Lines{"000004|000012|007|Falso||"});
    EXPECT_EQ(f.TxtCodigo.text(), "000004");
}

TEST_F(Conditional, AFailedCompletionLeavesTheStockAsItWas)
{
    storeConditional("000004", false);
    // The trigger makes the step that marks the header as completed fail. Stock changes belonging
    // to the same completion must then be undone, whichever of the two is written first.
    shop.exec("CREATE TRIGGER refuse BEFORE UPDATE OF Completada ON Condicional "
              "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    d.answer(ui::mb::Ok);
    auto& f = open();
    // This second Ok is for the failure message. The first was used up by the notice shown when
    // the unfinished sale was reopened.
    d.answer(ui::mb::Ok);
    d.clearMessages();
    d.click(f.CmdGravar);
    EXPECT_EQ(stock(), Lines({"00000001|5", "00000002|2"}));
    EXPECT_EQ(headers(), Lines{"000004|000012|007|Falso||"});
    // The failure is said, and nothing follows from it: no question leads
    // the clerk into cancelling the sale, and the screen stands.
    for (const auto& m : d.messages())
        EXPECT_EQ(m.text.find("Deseja cancelar esta venda?"), std::string::npos) << m.text;
    EXPECT_EQ(f.TxtCodigo.text(), "000004");
    EXPECT_EQ(f.LstProduto.listCount(), 2);
    // The items are counted in the table as well as in the list, since a screen that stands proves
    // nothing about the rows behind it.
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM CondicionalItens WHERE Codigo = '000004'"), Lines{"2"});
}

TEST_F(Conditional, AFailedFirstReadOfTheCompletionIsSaidAndKeepsTheScreen)
{
    storeConditional("000004", false);
    d.answer(ui::mb::Ok);
    auto& f = open();
    // Each entry gives a name, the action to run and a condition the screen must meet afterwards:
    // here the sale's number and its two items still shown.
    testsupport::ExpectFirstReadFailuresSaid(
        d, shop,
        {{"conditional completion", [&] { d.click(f.CmdGravar); },
          [&] { return f.TxtCodigo.text() == "000004" && f.LstProduto.listCount() == 2; }}});
    EXPECT_EQ(stock(), Lines({"00000001|5", "00000002|2"}));
}

// The conditional's writes stored, and the read that shows the next screen
// (this station's unfinished conditional looked for, the next number
// proposed) failing as it does while another workstation holds the file:
// the write stands once, the clerk is told the screen could not be read
// again, and a second press stores nothing twice.
class ConditionalAfterStore;
using ConditionalAfterStoreCase = testsupport::AfterStoreCase<ConditionalAfterStore>;

// The using declarations make these members public. The prepare functions of the cases are plain
// lambdas outside the class and could not reach them otherwise.
class ConditionalAfterStore : public ConditionalScreen,
                              public ::testing::WithParamInterface<ConditionalAfterStoreCase> {
public:
    using ConditionalScreen::d;
    using ConditionalScreen::open;
    using ConditionalScreen::shop;
    using ConditionalScreen::storeConditional;
};

TEST_P(ConditionalAfterStore, TheStoredCommandIsNeverToldAsFailed)
{
    const ConditionalAfterStoreCase& c = GetParam();
    // Preparing opens the window and fills it before any read is made to fail, then hands back
    // only the click. The returned function refers to that window, so it can be run again on the
    // same screen.
    const std::function<void()> click = c.prepare(*this);
    testsupport::ExpectStoredButNotShown(d, click);
    // The rows are compared straight after the first press, before the second one, so that a write
    // that was lost is told apart from a write made twice.
    EXPECT_EQ(shop.rows(c.query), c.stored);
    // Pressed again on the screen left: nothing is stored twice.
    d.answer(ui::mb::Yes);
    click();
    EXPECT_EQ(shop.rows(c.query), c.stored);
}

// The queries read raw column values, so they look different from the fixture's lists: completed
// is 1 instead of Verdadeiro, and fractions have a point, not a comma. Each query covers every
// table its command must change.
const ConditionalAfterStoreCase AfterStoreCases[] = {
    {"Completed",
     [](ConditionalAfterStore& t) -> std::function<void()> {
         // An unfinished sale comes back by itself on opening, which takes the Ok. Completing it
         // takes 3 from 5 and 1.5 from 2, leaving 2 and 0.5; a second completion would take them
         // lower still.
         t.storeConditional("000004", false);
         t.d.answer(ui::mb::Ok);
         auto& f = t.open();
         return [&t, &f] { t.d.click(f.CmdGravar); };
     },
     "SELECT 'Condicional ' || Codigo || ' ' || Completada FROM Condicional UNION ALL "
     "SELECT 'Estoque ' || Codigo || ' ' || Atual FROM EstoqueAtual",
     {"Condicional 000004 1", "Estoque 00000001 2", "Estoque 00000002 0.5"}},
    {"Deleted",
     [](ConditionalAfterStore& t) -> std::function<void()> {
         // A completed sale is not reopened by itself, so its number is typed. Deleting it returns
         // the goods: 5 + 3 = 8 and 2 + 1.5 = 3.5, and its header no longer appears in the result.
         t.storeConditional("000004", true);
         auto& f = t.open();
         t.d.type("4\n");
         t.d.answer(ui::mb::Yes);
         return [&t, &f] { t.d.click(f.CmdExcluir); };
     },
     "SELECT 'Condicional ' || Codigo FROM Condicional UNION ALL "
     "SELECT 'Estoque ' || Codigo || ' ' || Atual FROM EstoqueAtual",
     {"Estoque 00000001 8", "Estoque 00000002 3.5"}},
    {"CancelledByLimpar",
     [](ConditionalAfterStore& t) -> std::function<void()> {
         // Two answers in order: Ok for the notice on reopening, then Yes for the question Limpar
         // asks. Cancelling must empty both tables, so the expected result has no rows.
         t.storeConditional("000004", false);
         t.d.answer(ui::mb::Ok);
         auto& f = t.open();
         t.d.answer(ui::mb::Yes);
         return [&t, &f] { t.d.click(f.CmdLimpar); };
     },
     "SELECT Codigo FROM Condicional UNION ALL SELECT Codigo FROM CondicionalItens", {}},
};

INSTANTIATE_TEST_SUITE_P(Commands, ConditionalAfterStore, ::testing::ValuesIn(AfterStoreCases),
                         testsupport::AfterStoreCaseName<ConditionalAfterStore>);

TEST_F(Conditional, DeletingACompletedConditionalBringsItsGoodsBack)
{
    // Storing rows directly does not touch the stock, so it starts at 5 and 2 although both sales
    // are marked completed. The returns below are counted from there.
    storeConditional("000004", true);
    storeConditional("000005", true);
    auto& f = open();
    d.type("4\n");
    // A completed sale can be looked at or deleted but not extended: the product box is disabled,
    // so the focus lands on Limpar.
    EXPECT_EQ(d.focused(), &f.CmdLimpar);
    EXPECT_TRUE(f.ShownCompleted);
    EXPECT_FALSE(f.TxtProduto.enabled());
    EXPECT_TRUE(f.CmdExcluir.enabled());
    EXPECT_FALSE(f.CmdGravar.enabled());   // never completed twice

    // One item: only its quantity returns, the header stays.
    d.chooseItem(f.LstProduto, 1);
    EXPECT_EQ(f.TxtProduto.text(), "00000002");
    // With a line chosen, Excluir acts on that item alone; with none chosen, as further down, it
    // takes the whole sale. The wording of the question is what tells the two apart.
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Deseja excluir este item da condicional?");
    // Only Fita's quantity comes back, 2 + 1,5 = 3,5; Caneta stays at 5.
    EXPECT_EQ(stock(), Lines({"00000001|5", "00000002|3,5"}));
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM CondicionalItens WHERE Codigo = '000004'"), Lines{"1"});
    // The screen is cleared after the deletion, and the next number follows the highest stored
    // one, 000005, not the sale just changed.
    EXPECT_EQ(f.TxtCodigo.text(), "000006");

    // The whole conditional.
    d.type("5\n");
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Deseja excluir esta condicional?");
    // Both items of 000005 return on top of the earlier result: 5 + 3 = 8 and 3,5 + 1,5 = 5.
    EXPECT_EQ(stock(), Lines({"00000001|8", "00000002|5"}));
    // The header of 000004 remains with its single item, so deleting one sale leaves the other
    // alone.
    EXPECT_EQ(headers(), Lines{"000004|000012|007|Verdadeiro||"});
}

// A deletion answered No, or one that fails, removes nothing and returns no
// stock: the conditional stays shown, for the clerk to delete it again.
TEST_F(Conditional, AFailedOrDeclinedDeletionReturnsNoStockAndKeepsTheConditionalShown)
{
    storeConditional("000004", true);
    // The trigger refuses the removal of item rows, so a confirmed deletion fails partway and must
    // leave the header and the stock untouched.
    shop.exec("CREATE TRIGGER refuse BEFORE DELETE ON CondicionalItens "
              "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    auto& f = open();
    d.type("4\n");
    // The first pass answers No. The second confirms with Yes and closes the failure message with
    // Ok. Both run on one window, so the second works only if the first left the sale on screen.
    for (const std::vector<int>& answers : {std::vector<int>{ui::mb::No}, {ui::mb::Yes, ui::mb::Ok}}) {
        SCOPED_TRACE(answers.size());
        for (const int answer : answers)
            d.answer(answer);
        d.click(f.CmdExcluir);
        EXPECT_EQ(stock(), Lines({"00000001|5", "00000002|2"}));
        EXPECT_EQ(headers().size(), 1u);
        EXPECT_EQ(f.TxtCodigo.text(), "000004");
        EXPECT_EQ(f.LstProduto.listCount(), 2);
        // The button has to remain usable, or the clerk could not try the deletion again.
        EXPECT_TRUE(f.CmdExcluir.usable());
    }
}

TEST_F(Conditional, RemovingAnItemOfAnUnfinishedConditionalLeavesStockAlone)
{
    storeConditional("000004", false);
    d.answer(ui::mb::Ok);
    auto& f = open();
    // Yes is for the question raised by double-clicking a line, here the first one, Caneta.
    d.answer(ui::mb::Yes);
    d.doubleClickItem(f.LstProduto, 0);
    EXPECT_EQ(d.lastMessage().text, "Deseja retirar este produto desta condicional?");
    EXPECT_EQ(items(), Lines{"000004|00000002|Fita|1,5|4"});
    EXPECT_EQ(listed(f).size(), 1u);
    EXPECT_EQ(f.LblTotal.caption(), "6,00");
    // The goods of an unfinished sale have not left the stock yet, so removing an item must return
    // nothing; adding 3 back would wrongly show 8.
    EXPECT_EQ(stock(), Lines({"00000001|5", "00000002|2"}));
}

TEST_F(Conditional, LeavingAnUnfinishedConditionalAsksToCancelIt)
{
    auto& f = openWithHeader();
    enterItem("1", "10,00", "3");

    // Answering No must cancel the closing of the window as well as the deletion, so that the sale
    // remains both on screen and stored.
    d.answer(ui::mb::No);
    d.press(ui::Key::Escape);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você iniciou uma condicional e não completou sua gravação. "
                                    "Deseja cancelar esta venda?");
    EXPECT_EQ(d.lastMessage().style, 292);
    EXPECT_TRUE(ui::Instance<sales::FrmCondicional>::loaded());
    EXPECT_EQ(headers().size(), 1u);

    d.answer(ui::mb::Yes);
    // Answering Yes closes the window and removes the header together with its items; no item may
    // remain without its header.
    d.press(ui::Key::Escape);
    EXPECT_FALSE(ui::Instance<sales::FrmCondicional>::loaded());
    EXPECT_TRUE(headers().empty());
    EXPECT_TRUE(items().empty());
    (void)f;
}

// The item's figures are shown beside their fixed captions, which the
// values never replace.
TEST_F(Conditional, ItemFiguresStandBesideTheirCaptions)
{
    auto& f = openWithHeader();
    enterItem("2", "4,00", "1,5");
    // Calling the stored item back fills the figures. The stock reads 2 and not 0,5, because an
    // unfinished sale has taken nothing from it yet.
    d.type("2\n");
    // Each row holds a caption label, its fixed text, the label for the value and the text
    // expected there. The total line is included: 1,5 x 4,00 = 6,00.
    const std::tuple<ui::Label*, const char*, ui::Label*, const char*> rows[] = {
        {&f.Label7, "Estoque Atual.:", &f.LblEstoque, "2"},
        {&f.Label8, "Preço Unitário:", &f.LblPreco, "4,00"},
        {&f.Label9, "Quantidade....:", &f.LblQtde, "1,50"},
        {&f.Label10, "Preço Total...:", &f.LblPrecoTotal, "6,00"},
        {&f.Label11, "Total.........:", &f.LblTotal, "6,00"},
    };
    for (const auto& [captionLabel, caption, value, shown] : rows) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(captionLabel->caption(), caption);
        EXPECT_EQ(value->caption(), shown);
        EXPECT_EQ(captionLabel->top(), value->top());
        // The caption must end at or before the point where the value begins, so the two texts do
        // not overlap; touching edges are accepted.
        EXPECT_LE(captionLabel->left() + captionLabel->width(), value->left());
    }
}

TEST_F(Conditional, QuantitiesAboveTheStockOrNotPositiveAreRefused)
{
    auto& f = openWithHeader();
    // The price window is replaced by one that hands back a price at once, which leaves the focus
    // ready for the quantity.
    act["FrmMostraPreco"] = [] { core::PricePickerResult = "10,00"; };
    d.type("1\n");
    EXPECT_EQ(f.LblEstoque.caption(), "5");
    // 6 is above the 5 in stock. The box is emptied, so the next quantity is typed afresh and not
    // appended to the refused one.
    d.type("6\n");
    EXPECT_EQ(d.lastMessage().text,
              "Você está informando uma quantidade de produto para venda maior que a existente em estoque.");
    EXPECT_EQ(f.TxtQuantidade.text(), "");
    // Zero is within the stock, so it is turned away by the positive check instead; here too the
    // box is emptied and nothing is stored.
    d.type("0\n");
    EXPECT_EQ(f.TxtQuantidade.text(), "");
    EXPECT_TRUE(items().empty());
}

// A line whose total money cannot hold, or the screens cannot show, is
// refused in the quantity box with the money rule's words, and stores
// nothing; a line that fits goes on as before.
TEST_F(Conditional, ALineTooLargeForMoneyIsRefused)
{
    // The stock is as large as the largest quantity tried, so the stock check lets every line
    // through and only the money rule can refuse one.
    addProduct("00000003", "Granito", "9999999", "99999999,99");
    auto& f = openWithHeader();
    act["FrmMostraPreco"] = [] { core::PricePickerResult = "99.999.999,99"; };
    d.type("3\n");
    ASSERT_EQ(d.focused(), &f.TxtQuantidade);
    // At 99.999.999,99 each, 9999999 units come to about 10^15, while 2 units come to
    // 199.999.999,98. Both are refused, the one far beyond the other, and 1 unit is accepted
    // below.
    for (const char* quantity : {"9999999", "2"}) {
        SCOPED_TRACE(quantity);
        d.clearMessages();
        // The overflow has to become a message in the quantity box; an exception escaping from the
        // key press would end the clerk's entry.
        EXPECT_NO_THROW(d.type(std::string(quantity) + "\n"));
        EXPECT_EQ(d.lastMessage().text, core::TooWideText());
        EXPECT_EQ(f.TxtQuantidade.text(), "");
        EXPECT_EQ(d.focused(), &f.TxtQuantidade);
        EXPECT_TRUE(items().empty());
    }
    d.answer(ui::mb::Yes);
    d.type("1\n");
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(listed(f).size(), 1u);
}

TEST_F(Conditional, ProductsWithoutStockOrPriceAreRefused)
{
    addProduct("00000003", "Lápis", "0", "1,00");
    // This product has stock, so only its price can refuse it: 0,004 is less than one cent. Lápis
    // is the reverse, with a sound price and no stock.
    addProduct("00000004", "Borracha", "3", "0,004");
    struct Case {
        const char* code;
        const char* message;
    } cases[] = {
        {"3", "Atenção!!! Não existe estoque para este produto."},
        {"4", "Atenção!!! Não existe preço definido corretamente para este produto."},
        {"9", "Atenção!!! Este produto não está cadastrado."},
    };
    auto& f = openWithHeader();
    for (const Case& c : cases) {
        // All the codes are typed into the same window, which works because each refusal empties
        // the product box and keeps the focus there.
        d.type(std::string(c.code) + "\n");
        EXPECT_EQ(d.lastMessage().text, c.message) << c.code;
        EXPECT_EQ(f.TxtProduto.text(), "") << c.code;
        EXPECT_EQ(d.focused(), &f.TxtProduto) << c.code;
    }
}

TEST_F(Conditional, TheNumberBoxKeepsFreeNumbersBelowTheNextAndReplacesHigherOnes)
{
    storeConditional("000004", true);
    struct Case {
        const char* typed;
        // With 000004 stored the next number is 000005. A typed 9 lies above it and is replaced by
        // 000005; a typed 2 is free and below it, so it is kept and padded to 000002.
        const char* shown;
    } cases[] = {{"9", "000005"}, {"2", "000002"}};
    for (const Case& c : cases) {
        auto& f = open();
        EXPECT_EQ(f.TxtCodigo.text(), "000005");
        d.type(c.typed);
        d.press(ui::Key::Tab);
        EXPECT_EQ(f.TxtCodigo.text(), c.shown) << c.typed;
        // Nothing has been stored under the number, so Escape closes the window without a question
        // and the next pass opens a fresh one.
        d.press(ui::Key::Escape);
    }
}

TEST_F(Conditional, DatesAreWidenedOrRefused)
{
    auto& f = open();
    // The leading Enter passes the number box. Six digits are read as day, month and two-digit
    // year, and the year is widened: 050324 becomes 05/03/2024.
    d.type("\n050324");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f.TxtData.text(), "05/03/2024");
    d.click(f.TxtData);
    // The eight digits have the right form but name 31 February, so the check has to go by the
    // calendar and not only by the layout.
    d.type("31022024");
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato 'dd/mm/aaaa'.");
    EXPECT_EQ(f.TxtData.text(), "31/02/2024");   // kept to be mended
    EXPECT_EQ(d.focused(), &f.TxtData);
}

TEST_F(Conditional, TheCustomerNameCompletesAndAnUnknownSellerIsRefused)
{
    // Both names begin with "BE", so two letters cannot settle which is meant: the first in order
    // is offered, and a third letter moves on to the other.
    addCustomer("000020", "BELA VISTA LOJA");
    addCustomer("000021", "BETA COMERCIO");
    auto& f = open();
    d.type("\n\n\n");   // number, today's date, empty code: on to the name
    EXPECT_EQ(d.focused(), &f.TxtDescCliente);
    d.type("be");
    EXPECT_EQ(f.TxtDescCliente.text(), "Bela Vista Loja");
    // The cursor's start stays behind the two typed letters, so the next letter continues what the
    // clerk typed instead of following the completed name.
    EXPECT_EQ(f.TxtDescCliente.selStart(), 2);
    d.type("t");
    EXPECT_EQ(f.TxtDescCliente.text(), "Beta Comercio");
    d.press(ui::Key::Enter);
    // Accepting the completed name fills in the customer's code, so the sale is tied to the
    // customer and not just to a text.
    EXPECT_EQ(f.TxtCliente.text(), "000021");
    EXPECT_EQ(d.focused(), &f.TxtVendedor);
    d.type("9\n");
    EXPECT_EQ(d.lastMessage().text, "Código do vendedor inválido. Verifique!!!");
    EXPECT_EQ(f.TxtVendedor.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtVendedor);
}

TEST_F(Conditional, AnApostropheInTheNameCompletesLikeAnyLetter)
{
    // An apostrophe also ends a text literal in SQL, so a lookup that pasted the typed letters
    // into its statement would break on this name.
    addCustomer("000030", "D'AVILA MODAS");
    auto& f = open();
    d.type("\n\n\n");
    d.type("d'");
    // Names are shown with a capital only at the start of each word, and the apostrophe does not
    // start a new one: "D'avila", not "D'Avila".
    EXPECT_EQ(f.TxtDescCliente.text(), "D'avila Modas");
}

TEST_F(Conditional, PrintingPreviewsTheConditionalOnScreen)
{
    // The report definitions are put in the folder of the test's own database before printing is
    // tried.
    report::ReportFiles::installMissing(std::filesystem::path(shop.path()).parent_path().string(),
                                        DOLVEX_SOURCE_DIR "/reportfiles");
    // Two sales are stored so that the selection is really tested: without the filter, 000124
    // would be printed too.
    storeConditional("000123", true);
    storeConditional("000124", true);
    shop.exec("UPDATE Condicional SET FormaPagamento = '03', Observacao = 'Devolve sexta' WHERE Codigo = '000123'");
    auto& f = open();
    // Only now: with a parameters row, opening the window would run the daily upkeep.
    shop.exec("INSERT INTO Parametros (Titulo) VALUES ('Loja Modelo')");
    d.type("123\n");
    std::string title;
    std::string selection;
    std::vector<std::string> page;
    // The handler is set up before the click, because the preview is modal and the click returns
    // only once it is closed. What it shows is copied out here and checked afterwards.
    d.onModal<core::VisRelatorio>([&](core::VisRelatorio& host) {
        d.advance(1);
        title = host.Title;
        selection = host.SelectionFormula;
        // The page is read and Escape pressed only if the preview is still open; otherwise the
        // page stays empty and the checks below fail with its content printed.
        if (host.loaded()) {
            page = host.CR.pageText();
            d.press(ui::Key::Escape);
        }
    });
    d.click(f.CmdImprimir);
    EXPECT_EQ(title, "Condicional N.º 000123.");
    EXPECT_EQ(selection, "{Condicional.Codigo} = '000123'");
    // Looks for the text anywhere within any line of the page, so the checks do not depend on the
    // report's layout.
    const auto shows = [&](const std::string& text) {
        return std::any_of(page.begin(), page.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(shows("Condicional N.º 000123")) << testing::PrintToString(page);
    EXPECT_FALSE(shows("000124"));
    EXPECT_TRUE(shows("Caneta"));
    EXPECT_TRUE(shows("36,00"));
    // The sale stores only the code 03; the report has to add the name that belongs to it.
    EXPECT_TRUE(shows("03 - Cheque"));
    EXPECT_TRUE(shows("Devolve sexta"));
}

TEST_F(Conditional, TwoWorkstationsOfferedOneNumberStoreTwoConditionals)
{
    auto& f = openWithHeader();
    ASSERT_EQ(f.TxtCodigo.text(), "000001");
    // Another workstation confirms its first item under the same number.
    storeConditional("000001", false, "caixa2-0001");
    d.clearMessages();
    enterItem("1", "10,00", "3");
    // The order matters: the clerk first confirms the item, and only the attempt to store it finds
    // the number taken and announces the new one.
    EXPECT_EQ(texts(), Lines({"Deseja inserir este produto nesta condicional?",
                              "Atenção!!! Já existe uma condicional de número '000001'.\rEsta condicional será gravada "
                              "com o número '000002'."}));
    EXPECT_EQ(f.TxtCodigo.text(), "000002");
    // The comparison yields 1 for rows of this station and 0 for others, so the result shows that
    // 000001 still belongs to the other workstation.
    EXPECT_EQ(shop.rows("SELECT Codigo, Estacao = ? FROM Condicional ORDER BY Codigo", {core::StationId()}),
              Lines({"000001|0", "000002|1"}));
    // The other sale keeps its own two items and gains none, while this station's Caneta goes
    // under 000002.
    EXPECT_EQ(shop.rows("SELECT Codigo, Produto, Quantidade FROM CondicionalItens ORDER BY Codigo, Produto"),
              Lines({"000001|00000001|3", "000001|00000002|1,5", "000002|00000001|3"}));
    // The second item must follow the first to the new number, not go back to the one first
    // offered.
    enterItem("2", "4,00", "1");
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM CondicionalItens WHERE Codigo = '000002'"), Lines{"2"});
}

TEST_F(Conditional, AnotherWorkstationsUnfinishedConditionalIsNotReopened)
{
    storeConditional("000004", false, "caixa2-0001");
    auto& f = open();
    // No answer is queued, and no notice may appear: the unfinished sale belongs to another
    // station. Its number still counts as used, so 000005 is proposed.
    EXPECT_TRUE(d.messages().empty());
    EXPECT_FALSE(f.TxtCodigo.locked());
    EXPECT_EQ(f.TxtCodigo.text(), "000005");
    EXPECT_TRUE(listed(f).empty());
}

// Another workstation's conditional still being entered, named here by its
// number or picked in the lookup, is refused before it is shown: no way out
// of the window asks to cancel it, and Gravar has nothing to complete.
TEST_F(Conditional, AnotherWorkstationsUnfinishedConditionalIsRefusedHere)
{
    // Two ways of naming the sale and four ways of going on give eight passes, each with a window
    // of its own.
    enum class Named { Typed, Lookup };
    enum class Then { Limpar, Esc, CloseBox, Gravar };
    const char* const Elsewhere = "Atenção!!! Esta condicional está sendo digitada em outra estação.";
    const char* const NoDate = "Por favor, preencha o campo referente a data da condicional.";
    storeConditional("000004", false, "caixa2-0001");
    // The rows are recorded before any pass, so that each one can be compared with the same
    // starting state; a change made in one pass would show at once.
    const Lines stored = headers();
    const Lines storedItems = items();
    const Lines shelf = stock();
    // The lookup window is replaced by one that picks the other station's sale, handing its number
    // over through the shared variable.
    act["PesquisaCondicional"] = [] { core::SelectedConditionalCode = "000004"; };
    d.start<FrmBase>();
    for (const Named named : {Named::Typed, Named::Lookup}) {
        // Every pass expects the refusal first. Only Gravar adds a second message, and it is the
        // missing date: the refused sale left the screen empty, so there is nothing to complete.
        for (const auto& [then, messages] : {std::pair{Then::Limpar, Lines{Elsewhere}}, {Then::Esc, Lines{Elsewhere}},
                                              {Then::CloseBox, Lines{Elsewhere}},
                                              {Then::Gravar, Lines{Elsewhere, NoDate}}}) {
            SCOPED_TRACE(testing::Message() << (named == Named::Typed ? "typed" : "lookup") << " then "
                                            << static_cast<int>(then));
            auto& f = d.start<sales::FrmCondicional>();
            d.clearMessages();
            if (named == Named::Typed)
                d.type("4\n");
            else
                d.click(f.CmdCodigo);
            EXPECT_EQ(f.TxtCodigo.text(), "000005");
            EXPECT_EQ(d.focused(), &f.TxtCodigo);
            EXPECT_TRUE(listed(f).empty());
            // A question would find no answer queued and fail the test.
            switch (then) {
            case Then::Limpar:
                d.click(f.CmdLimpar);
                break;
            case Then::Esc:
                d.press(ui::Key::Escape);
                break;
            case Then::CloseBox:
                d.closeBox(f);
                break;
            case Then::Gravar:
                d.click(f.CmdGravar);
                break;
            }
            EXPECT_EQ(texts(), messages);
            EXPECT_EQ(headers(), stored);
            EXPECT_EQ(items(), storedItems);
            EXPECT_EQ(stock(), shelf);
            // Some of the ways out close the window and others leave it open, so it is unloaded
            // only if still loaded; the next pass then starts from a new window.
            if (f.loaded())
                f.unload();
        }
    }
}

TEST_F(Conditional, ACompletionMadeElsewhereMeanwhileIsNotAppliedTwice)
{
    storeConditional("000004", false);
    d.answer(ui::mb::Ok);
    auto& f = open();
    ASSERT_EQ(f.TxtCodigo.text(), "000004");
    // Completed by another workstation: its goods already left stock there.
    shop.exec("UPDATE Condicional SET Completada = 1");
    // 5 - 3 = 2, as the other station's completion would leave it. The window here still shows the
    // sale as unfinished, so Gravar must check the stored state and not trust its screen.
    shop.exec("UPDATE EstoqueAtual SET Atual = 2 WHERE Codigo = '00000001'");
    d.clearMessages();
    d.click(f.CmdGravar);
    // Exactly one message: the refusal must not lead on to the question about cancelling, which
    // would delete a sale that is already completed.
    EXPECT_EQ(texts(), Lines{"Atenção!!! Esta condicional já foi completada ou excluída em outra estação."});
    EXPECT_EQ(stock(), Lines({"00000001|2", "00000002|2"}));
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM CondicionalItens"), Lines{"2"}) << "not cancelled either";
}

} // namespace
} // namespace salestest

namespace salestest {
namespace {

// Completing a conditional sale while another workstation, on a connection
// of its own, acts on the same one between the reopening and the save: the
// goods leave stock once, whoever completes it.
TEST_F(Conditional, ACompletionAgainstAnotherWorkstation)
{
    // The elsewhere text is SQL run by the other workstation. The first case changes a table the
    // completion does not depend on, which shows that mere activity elsewhere does not block it: 5
    // - 3 = 2 and 2 - 1,5 = 0,5.
    const struct {
        const char* name;
        const char* elsewhere;
        Lines messages;
        Lines headers;
        Lines stock;
    } cases[] = {
        {"as shown", "UPDATE Clientes SET Cidade = 'Sumaré'", {},
         {"000004|000012|007|Verdadeiro|03|Leva p/ d'Ávila provar"}, {"00000001|2", "00000002|0,5"}},
        {"completed elsewhere",
         "UPDATE Condicional SET Completada = 1; UPDATE EstoqueAtual SET Atual = Atual - 3 WHERE Codigo = '00000001';"
         "UPDATE EstoqueAtual SET Atual = Atual - 1.5 WHERE Codigo = '00000002'",
         {"Atenção!!! Esta condicional já foi completada ou excluída em outra estação."},
         {"000004|000012|007|Verdadeiro||"}, {"00000001|2", "00000002|0,5"}},
        {"deleted elsewhere", "DELETE FROM CondicionalItens; DELETE FROM Condicional",
         {"Atenção!!! Esta condicional já foi completada ou excluída em outra estação."}, {},
         {"00000001|5", "00000002|2"}},
    };
    d.start<FrmBase>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same state, since the one before has completed or deleted the
        // sale and changed the stock. Items go before their headers.
        shop.exec("DELETE FROM CondicionalItens");
        shop.exec("DELETE FROM Condicional");
        shop.exec("UPDATE EstoqueAtual SET Atual = CASE Codigo WHEN '00000001' THEN 5 ELSE 2 END");
        storeConditional("000004", false);
        d.answer(ui::mb::Ok);
        auto& f = d.start<sales::FrmCondicional>();
        ASSERT_EQ(f.TxtCodigo.text(), "000004");
        d.clearMessages();
        // Run after the window has read the sale and before Gravar, so the screen is out of date
        // at the moment of saving.
        testsupport::RunElsewhere(shop.path(), c.elsewhere);
        d.click(f.CmdGravar);
        Lines shown;
        for (const auto& m : d.messages())
            shown.push_back(m.text);
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(headers(), c.headers);
        EXPECT_EQ(stock(), c.stock);
        // No item may be left without a header, which could happen if the save wrote part of a
        // sale deleted in between.
        EXPECT_EQ(shop.rows("SELECT Codigo FROM CondicionalItens WHERE Codigo NOT IN (SELECT Codigo FROM Condicional)"),
                  Lines{});
        // A refused completion must also end its transaction; one left open would keep the file
        // locked for the other workstations.
        EXPECT_FALSE(shop.database().inTransaction());
        if (f.loaded())
            f.unload();
    }
}

// One item is removed, from the file and the screen alike: the line shown
// chosen. A click on a line takes it at the press, though the product box's
// leave step opened the price window, which took the button's release; the
// keyboard reaches the list with its chosen line, whatever the product box
// was given since.
struct RemovalCase {
    const char* name;
    // Chooses how the list is reached after the product box was given another code: by clicking
    // Fita's line, or by the Tab key.
    bool byMouse;
    const char* left;   // the item left, as stored
    Lines listedAfter;
    const char* total;
    Lines stockAfter;
};

// GoogleTest calls this to print a parameter; without it a failure would show the bytes of the
// struct instead of the case's name.
void PrintTo(const RemovalCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConditionalRemoval : public ConditionalScreen, public testing::WithParamInterface<RemovalCase> {};

TEST_P(ConditionalRemoval, TheItemRemovedIsTheLineShownChosen)
{
    const RemovalCase& c = GetParam();
    auto& f = openWithHeader();
    enterItem("1", "10,00", "2");
    enterItem("2", "4,00", "1");
    // The product box's leave step opens the real price window.
    core::WindowOverride price("FrmMostraPreco", [] { ui::form<sales::FrmMostraPreco>().show(ui::Modal); });
    // Clicks are aimed at the middle of a line: half a row down is the first line, and one and a
    // half rows down the second.
    const int row = f.LstProduto.rowHeight();
    d.click(f.LstProduto, ui::Mouse::Left, 0, row / 2);   // Caneta's line
    ASSERT_EQ(f.TxtProduto.text(), "00000001");
    d.click(f.TxtProduto);
    // End and then Shift+Home select the whole code, so the 2 replaces it. The product box now
    // says Fita while the list still has Caneta chosen, the disagreement this test is about.
    d.press(ui::Key::End);
    d.press(ui::Key::Home, ui::Mod::Shift);
    d.type("2");
    // Set up before the focus moves, because leaving the product box is what opens the price
    // window; Enter accepts its price.
    d.onModal<sales::FrmMostraPreco>([&](sales::FrmMostraPreco&) { d.press(ui::Key::Enter); });
    if (c.byMouse) {
        d.click(f.LstProduto, ui::Mouse::Left, 0, row + row / 2);   // Fita's line
    } else {
        // Three Tabs lead from the product box to the list. No line is clicked on the way, so the
        // list keeps its earlier choice, Caneta.
        for (int i = 0; i < 3; ++i)
            d.press(ui::Key::Tab);
    }
    // The price window must open just once: the click or the Tabs must not run the leave step a
    // second time.
    EXPECT_EQ(std::count(d.modalLog().begin(), d.modalLog().end(), "FrmMostraPreco"), 1);
    ASSERT_EQ(d.focused(), &f.LstProduto);
    // The chosen line decides, not the code in the product box: index 1 is Fita after the click,
    // index 0 is still Caneta after the Tabs.
    EXPECT_EQ(f.LstProduto.listIndex(), c.byMouse ? 1 : 0);
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Deseja retirar este produto desta condicional?");
    EXPECT_EQ(items(), Lines{c.left});
    EXPECT_EQ(listed(f), c.listedAfter);
    EXPECT_EQ(f.LblTotal.caption(), c.total);
    // Completing the sale shows that the stock follows the rows left. With Caneta left it is 5 - 2
    // = 3 and Fita stays at 2; with Fita left it is 2 - 1 = 1 and Caneta stays at 5.
    d.click(f.CmdGravar);
    EXPECT_EQ(stock(), c.stockAfter);
}

// The last argument names each test after its case, so a failure can be told from its name instead
// of an index.
INSTANTIATE_TEST_SUITE_P(
    Conditional, ConditionalRemoval,
    testing::Values(RemovalCase{"FitasLineClicked", true, "000001|00000001|Caneta|2|10",
                                {sales::FrmCondicional::ItemLine("00000001", "Caneta")}, "20,00",
                                {"00000001|3", "00000002|2"}},
                    RemovalCase{"TheListReachedByTab", false, "000001|00000002|Fita|1|4",
                                {sales::FrmCondicional::ItemLine("00000002", "Fita")}, "4,00",
                                {"00000001|5", "00000002|1"}}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

// Back in the number box after the first item is stored, and out again by
// any way: the box shows the conditional's own number, and the next item
// is stored under it.
struct NumberLeave {
    const char* name;
    // Performs one way out of the number box. It gets both the driver and the window, though the
    // key presses need only the driver.
    std::function<void(ui::Driver&, sales::FrmCondicional&)> leave;
};

void PrintTo(const NumberLeave& l, std::ostream* os)
{
    *os << l.name;
}

class ConditionalNumber : public ConditionalScreen, public testing::WithParamInterface<NumberLeave> {};

TEST_P(ConditionalNumber, TheNumberBoxKeepsItsOwnConditionalsNumber)
{
    auto& f = openWithHeader();
    enterItem("1", "10,00", "2");
    // By now 000001 is stored, so treating the box as for a new sale would find the number taken
    // and replace it with 000002.
    d.click(f.TxtCodigo);
    EXPECT_EQ(f.TxtCodigo.text(), "000001");
    GetParam().leave(d, f);
    EXPECT_EQ(f.TxtCodigo.text(), "000001");
    d.click(f.TxtProduto);
    enterItem("2", "4,00", "1");
    // A single header and both items under one number show that going through the number box did
    // not split the sale in two.
    EXPECT_EQ(headers(), Lines{"000001|000012|007|Falso||"});
    EXPECT_EQ(items(), Lines({"000001|00000001|Caneta|2|10", "000001|00000002|Fita|1|4"}));
    EXPECT_EQ(f.TxtCodigo.text(), "000001");
}

// The click differs from the keys in that it names its target, the product box, instead of
// following the order of the boxes.
INSTANTIATE_TEST_SUITE_P(
    Conditional, ConditionalNumber,
    testing::Values(NumberLeave{"Tab", [](ui::Driver& d, sales::FrmCondicional&) { d.press(ui::Key::Tab); }},
                    NumberLeave{"Enter", [](ui::Driver& d, sales::FrmCondicional&) { d.press(ui::Key::Enter); }},
                    NumberLeave{"ClickOnTheProductBox",
                                [](ui::Driver& d, sales::FrmCondicional& f) { d.click(f.TxtProduto); }}),
    [](const testing::TestParamInfo<NumberLeave>& info) { return std::string(info.param.name); });

} // namespace
} // namespace salestest
