// Two workstations on one conditional sale: between this workstation's
// display and its save (or while its question or closing dialog is shown)
// another workstation completes, cancels, deletes or sells from the same rows
// on a connection of its own. Each case ends in the action's normal result or
// its refusal; afterwards every product's stock plus what completed
// conditionals hold out of it is what it was at the start (less what was sold
// meanwhile), no item is left without its header or stored twice, and no box
// was shown while a write was open.
#include "ConditionalScreenFixture.h"

#include <ostream>
#include <string>

#include "core/DatabaseErrors.h"
#include "platform/ui/MessageBox.h"
#include "support/SecondWorkstation.h"

namespace salestest {
namespace {

using Lines = ConditionalScreen::Lines;

class ConditionalRaces;

struct Race {
    const char* name;
    // Conditional 000004 (3 Caneta, 1,5 Fita) as stored at the start.
    bool completed;
    // This workstation's action on the conditional on screen.
    void (ConditionalRaces::*action)(sales::FrmCondicional&);
    // The other workstation acts while a message box beginning with this
    // text, or the closing dialog of this name, is shown.
    std::string during;
    std::string elsewhere;
    // The texts shown from the action on.
    Lines messages;
    Lines headers;
    Lines items;
    Lines stock;
    // Each product's stock plus its quantity out on completed conditionals.
    Lines whole;
};

void PrintTo(const Race& race, std::ostream* out)
{
    *out << race.name;
}

class ConditionalRaces : public ConditionalScreen, public ::testing::WithParamInterface<Race> {
public:
    // A new quantity for the Caneta already held.
    void changeQuantity(sales::FrmCondicional& f)
    {
        d.click(f.TxtProduto);
        enterItem("1", "10,00", "2");
    }
    void cancel(sales::FrmCondicional& f)
    {
        d.answer(ui::mb::Yes);
        d.click(f.CmdLimpar);
    }
    void removeFirstItem(sales::FrmCondicional& f)
    {
        d.answer(ui::mb::Yes);
        d.doubleClickItem(f.LstProduto, 0);
    }
    // The same by Enter on the item chosen in the list.
    void removeFirstItemByEnter(sales::FrmCondicional& f)
    {
        d.chooseItem(f.LstProduto, 0);
        d.answer(ui::mb::Yes);
        d.type(f.LstProduto, "\n");
    }
    // Finished in the closing dialog; kept when a shortage asks to cancel it.
    void complete(sales::FrmCondicional& f)
    {
        d.answer(ui::mb::No);
        d.click(f.CmdGravar);
    }
    // Finished in the closing dialog, with no question expected afterwards.
    void completeOnly(sales::FrmCondicional& f) { d.click(f.CmdGravar); }
    void deleteSecondItem(sales::FrmCondicional& f)
    {
        d.chooseItem(f.LstProduto, 1);
        d.answer(ui::mb::Yes);
        d.click(f.CmdExcluir);
    }
    void deleteWhole(sales::FrmCondicional& f)
    {
        d.answer(ui::mb::Yes);
        d.click(f.CmdExcluir);
    }

protected:
    Lines whole() const
    {
        return shop.rows("SELECT Codigo, Atual + IFNULL((SELECT SUM(Quantidade) FROM CondicionalItens "
                         "JOIN Condicional ON Condicional.Codigo = CondicionalItens.Codigo "
                         "WHERE Condicional.Completada <> 0 AND CondicionalItens.Produto = EstoqueAtual.Codigo), 0) "
                         "FROM EstoqueAtual ORDER BY 1");
    }
};

TEST_P(ConditionalRaces, BetweenDisplayAndSave)
{
    const Race& race = GetParam();
    storeConditional("000004", race.completed);
    if (race.completed)
        shop.exec("UPDATE EstoqueAtual SET Atual = Atual - (SELECT Quantidade FROM CondicionalItens "
                  "WHERE Produto = EstoqueAtual.Codigo)");
    ASSERT_EQ(whole(), Lines({"00000001|5", "00000002|2"}));

    auto& f = open();
    if (race.completed)
        d.type("4\n");   // shown through the number box
    // An unfinished one of this workstation's comes back on screen by itself.
    ASSERT_EQ(f.TxtCodigo.text(), "000004");
    ASSERT_EQ(f.ShownCompleted, race.completed);
    d.clearMessages();

    const auto elsewhere = [&] { testsupport::RunElsewhere(shop.path(), race.elsewhere); };
    if (auto dialog = act.find(race.during); dialog != act.end()) {
        dialog->second = [finish = dialog->second, elsewhere] {
            elsewhere();
            finish();
        };
    } else {
        d.whileAsking(race.during, elsewhere);
    }
    d.writing = [this] { return shop.database().inTransaction(); };
    (this->*race.action)(f);

    EXPECT_EQ(texts(), race.messages);
    EXPECT_EQ(d.pendingAnswers(), 0);
    EXPECT_EQ(headers(), race.headers);
    EXPECT_EQ(items(), race.items);
    EXPECT_EQ(stock(), race.stock);
    EXPECT_EQ(whole(), race.whole);
    for (const char* wrong :
         {"SELECT Codigo FROM CondicionalItens WHERE Codigo NOT IN (SELECT Codigo FROM Condicional)",
          "SELECT Codigo, Produto FROM CondicionalItens GROUP BY Codigo, Produto HAVING COUNT(*) > 1",
          "SELECT Codigo FROM Condicional GROUP BY Codigo HAVING COUNT(*) > 1"})
        EXPECT_EQ(shop.rows(wrong), Lines{}) << wrong;
    // The screen never goes on holding as unfinished what is no longer stored so.
    if (f.loaded() && f.ConditionalStarted && !f.ShownCompleted) {
        EXPECT_EQ(shop.rows("SELECT Completada FROM Condicional WHERE Codigo = ?", {f.TxtCodigo.text()}),
                  Lines{"Falso"});
    }
    EXPECT_FALSE(shop.database().inTransaction());
    EXPECT_EQ(d.boxesWhileWriting, Lines{});
}

const char* const Gone = "Atenção!!! Esta condicional já foi completada ou excluída em outra estação.";
const char* const Changed = sales::ConditionalChangedElsewhereText;
// This workstation's unfinished conditional, brought back by the number box.
const char* const Reopened =
    "Por algum motivo não foi possível efetuar a gravação desta condicional. Por favor, grave-a ou cancele-a.";
const char* const CancelQuestion =
    "Atenção!!! Você iniciou uma condicional e não completou sua gravação. Deseja cancelar esta venda?";
// Conditional 000004 completed elsewhere, its goods taken out of stock there.
const char* const CompletedElsewhere =
    "UPDATE Condicional SET Completada = 1 WHERE Codigo = '000004';"
    "UPDATE EstoqueAtual SET Atual = Atual - 3 WHERE Codigo = '00000001';"
    "UPDATE EstoqueAtual SET Atual = Atual - 1.5 WHERE Codigo = '00000002'";
// Conditional 000004 taken over into a sale elsewhere, its goods back in
// stock, and its number then given to another workstation's new one.
const char* const NumberReusedElsewhere =
    "UPDATE EstoqueAtual SET Atual = Atual + 3 WHERE Codigo = '00000001';"
    "UPDATE EstoqueAtual SET Atual = Atual + 1.5 WHERE Codigo = '00000002';"
    "DELETE FROM CondicionalItens; DELETE FROM Condicional;"
    "INSERT INTO Condicional (Codigo, Cliente, Vendedor, Completada, Estacao) "
    "VALUES ('000004', '000012', '007', 0, 'caixa2-0001');"
    "INSERT INTO CondicionalItens (Codigo, Produto, DescProduto, Quantidade, ValorUnitario) "
    "VALUES ('000004', '00000002', 'Fita', 1.5, 4)";
const Lines BothItems{"000004|00000001|Caneta|3|10", "000004|00000002|Fita|1,5|4"};
const Lines Unfinished{"000004|000012|007|Falso||"};
const Lines Completed{"000004|000012|007|Verdadeiro||"};
const Lines AtStart{"00000001|5", "00000002|2"};
const Lines OutOnCompleted{"00000001|2", "00000002|0,5"};

const Race Races[] = {
    {"ItemChangedOnAConditionalCompletedElsewhereIsRefused", false, &ConditionalRaces::changeQuantity,
     "Deseja alterar", CompletedElsewhere,
     {"Deseja alterar a quantidade deste produto nesta condicional?", Gone}, Completed, BothItems, OutOnCompleted,
     AtStart},
    {"ItemChangedOnAConditionalCancelledElsewhereLeavesNoItemBehind", false, &ConditionalRaces::changeQuantity,
     "Deseja alterar", "DELETE FROM CondicionalItens; DELETE FROM Condicional",
     {"Deseja alterar a quantidade deste produto nesta condicional?", Gone}, {}, {}, AtStart, AtStart},
    {"CancelOfAConditionalCompletedElsewhereKeepsIt", false, &ConditionalRaces::cancel, CancelQuestion,
     CompletedElsewhere, {CancelQuestion, Gone}, Completed, BothItems, OutOnCompleted, AtStart},
    {"ItemRemovedFromAConditionalCompletedElsewhereStays", false, &ConditionalRaces::removeFirstItem,
     "Deseja retirar", CompletedElsewhere, {"Deseja retirar este produto desta condicional?", Gone}, Completed,
     BothItems, OutOnCompleted, AtStart},
    {"CompletionAfterStockSoldElsewhereIsRefused", false, &ConditionalRaces::complete, "FrmFechaCondicional",
     "UPDATE EstoqueAtual SET Atual = 1 WHERE Codigo = '00000001'",
     {"Atenção!!! O produto \"00000001 - Caneta\" não tem estoque suficiente para esta venda condicional.",
      CancelQuestion},
     Unfinished, BothItems, {"00000001|1", "00000002|2"}, {"00000001|1", "00000002|2"}},
    {"CompletionWithAFormDeletedElsewhereIsRefused", false, &ConditionalRaces::complete, "FrmFechaCondicional",
     "DELETE FROM Pagamento WHERE Codigo = '03'",
     {"Atenção!!! Esta forma de pagamento não está cadastrada.", CancelQuestion}, Unfinished, BothItems, AtStart,
     AtStart},
    {"ItemDeletedElsewhereIsNotBroughtBackTwice", true, &ConditionalRaces::deleteSecondItem,
     "Atenção!!! Deseja excluir este item",
     "UPDATE EstoqueAtual SET Atual = Atual + 1.5 WHERE Codigo = '00000002';"
     "DELETE FROM CondicionalItens WHERE Produto = '00000002'",
     {"Atenção!!! Deseja excluir este item da condicional?", Changed}, Completed, {"000004|00000001|Caneta|3|10"},
     {"00000001|2", "00000002|2"}, AtStart},
    {"ConditionalDeletedElsewhereIsNotBroughtBackTwice", true, &ConditionalRaces::deleteWhole,
     "Atenção!!! Deseja excluir esta condicional",
     "UPDATE EstoqueAtual SET Atual = Atual + 3 WHERE Codigo = '00000001';"
     "UPDATE EstoqueAtual SET Atual = Atual + 1.5 WHERE Codigo = '00000002';"
     "DELETE FROM CondicionalItens; DELETE FROM Condicional",
     {"Atenção!!! Deseja excluir esta condicional?", Gone}, {}, {}, AtStart, AtStart},
    {"ConditionalWithAnItemBroughtBackElsewhereIsNotDeleted", true, &ConditionalRaces::deleteWhole,
     "Atenção!!! Deseja excluir esta condicional",
     "UPDATE EstoqueAtual SET Atual = Atual + 1.5 WHERE Codigo = '00000002';"
     "DELETE FROM CondicionalItens WHERE Produto = '00000002'",
     {"Atenção!!! Deseja excluir esta condicional?", Changed}, Completed, {"000004|00000001|Caneta|3|10"},
     {"00000001|2", "00000002|2"}, AtStart},
    {"ConditionalGivenAnotherCustomerElsewhereIsNotDeleted", true, &ConditionalRaces::deleteWhole,
     "Atenção!!! Deseja excluir esta condicional", "UPDATE Condicional SET Cliente = '000013'",
     {"Atenção!!! Deseja excluir esta condicional?", Changed}, {"000004|000013|007|Verdadeiro||"}, BothItems,
     OutOnCompleted, AtStart},
    {"ItemChangedOnAConditionalChangedElsewhereIsRefused", false, &ConditionalRaces::changeQuantity,
     "Deseja alterar", "UPDATE CondicionalItens SET Quantidade = 1 WHERE Produto = '00000002'",
     {"Deseja alterar a quantidade deste produto nesta condicional?", Changed, Reopened}, Unfinished,
     {"000004|00000001|Caneta|3|10", "000004|00000002|Fita|1|4"}, AtStart, AtStart},
    {"CancelOfAConditionalGivenAnotherCustomerElsewhereKeepsIt", false, &ConditionalRaces::cancel, CancelQuestion,
     "UPDATE Condicional SET Cliente = '000013'", {CancelQuestion, Changed, Reopened}, {"000004|000013|007|Falso||"},
     BothItems, AtStart, AtStart},
    {"ItemRemovedFromAConditionalChangedElsewhereStays", false, &ConditionalRaces::removeFirstItem,
     "Deseja retirar", "UPDATE Condicional SET Vendedor = '008'",
     {"Deseja retirar este produto desta condicional?", Changed, Reopened}, {"000004|000012|008|Falso||"}, BothItems,
     AtStart, AtStart},
    {"ItemRemovedByEnterFromAConditionalCompletedElsewhereStays", false, &ConditionalRaces::removeFirstItemByEnter,
     "Deseja retirar", CompletedElsewhere, {"Deseja retirar este produto desta condicional?", Gone}, Completed,
     BothItems, OutOnCompleted, AtStart},
    {"ItemRemovedByEnterFromAConditionalChangedElsewhereStays", false, &ConditionalRaces::removeFirstItemByEnter,
     "Deseja retirar", "UPDATE Condicional SET Vendedor = '008'",
     {"Deseja retirar este produto desta condicional?", Changed, Reopened}, {"000004|000012|008|Falso||"}, BothItems,
     AtStart, AtStart},
    {"CompletionOfANumberGivenToAnotherClerkTouchesNothingOfTheirs", false, &ConditionalRaces::completeOnly,
     "FrmFechaCondicional",
     "DELETE FROM CondicionalItens; DELETE FROM Condicional;"
     "INSERT INTO Condicional (Codigo, Cliente, Vendedor, Completada, Estacao) "
     "VALUES ('000004', '000013', '007', 0, 'caixa2-0001');"
     "INSERT INTO CondicionalItens (Codigo, Produto, DescProduto, Quantidade, ValorUnitario) "
     "VALUES ('000004', '00000002', 'Fita', 1.5, 4)",
     {Changed}, {"000004|000013|007|Falso||"}, {"000004|00000002|Fita|1,5|4"}, AtStart, AtStart},
    {"CompletionOfAConditionalChangedElsewhereIsRefused", false, &ConditionalRaces::completeOnly,
     "FrmFechaCondicional", "DELETE FROM CondicionalItens WHERE Produto = '00000002'", {Changed, Reopened},
     Unfinished,
     {"000004|00000001|Caneta|3|10"}, AtStart, AtStart},
    {"ItemOfANumberReusedElsewhereIsNotBroughtBack", true, &ConditionalRaces::deleteSecondItem,
     "Atenção!!! Deseja excluir este item", NumberReusedElsewhere,
     {"Atenção!!! Deseja excluir este item da condicional?", Gone}, Unfinished, {"000004|00000002|Fita|1,5|4"},
     AtStart, AtStart},
    {"ConditionalOfANumberReusedElsewhereIsNotDeleted", true, &ConditionalRaces::deleteWhole,
     "Atenção!!! Deseja excluir esta condicional", NumberReusedElsewhere,
     {"Atenção!!! Deseja excluir esta condicional?", Gone}, Unfinished, {"000004|00000002|Fita|1,5|4"}, AtStart,
     AtStart},
};

// A conditional's number is issued once: deleted elsewhere, it is neither
// proposed again nor stored again when typed.
TEST_F(ConditionalScreen, ANumberIsNeverIssuedTwice)
{
    auto& f = openWithHeader();
    enterItem("1", "10,00", "1");
    ASSERT_EQ(headers(), Lines{"000001|000012|007|Falso||"});
    testsupport::RunElsewhere(shop.path(), "DELETE FROM CondicionalItens; DELETE FROM Condicional");
    d.answer(ui::mb::Yes);
    d.click(f.CmdLimpar);
    EXPECT_EQ(f.TxtCodigo.text(), "000002");

    d.clearMessages();
    d.type("1\n\n12\n7\n");
    enterItem("1", "10,00", "1");
    EXPECT_EQ(texts(), Lines({"Deseja inserir este produto nesta condicional?",
                              "Atenção!!! O número de condicional '000001' já foi usado por uma condicional "
                              "excluída.\rEsta condicional será gravada com o número '000002'."}));
    EXPECT_EQ(headers(), Lines{"000002|000012|007|Falso||"});
    EXPECT_EQ(f.TxtCodigo.text(), "000002");
}

// Past a million the series goes on in seven digits: the number is proposed
// and stored, and once its conditional is cancelled it is never issued again,
// typed or proposed.
TEST_F(ConditionalScreen, NumbersGoOnPastAMillion)
{
    shop.exec("INSERT INTO SerieCodigo (Serie, Ultimo) VALUES ('Condicional', 999999)");
    auto& f = openWithHeader();
    enterItem("1", "10,00", "1");
    ASSERT_EQ(headers(), Lines{"1000000|000012|007|Falso||"});
    d.answer(ui::mb::Yes);   // the unfinished conditional is cancelled
    d.click(f.CmdLimpar);
    EXPECT_TRUE(headers().empty());
    EXPECT_EQ(f.TxtCodigo.text(), "1000001");

    d.clearMessages();
    d.type("1000000\n\n12\n7\n");
    enterItem("1", "10,00", "1");
    EXPECT_EQ(texts(), Lines({"Deseja inserir este produto nesta condicional?",
                              "Atenção!!! O número de condicional '1000000' já foi usado por uma condicional "
                              "excluída.\rEsta condicional será gravada com o número '1000001'."}));
    EXPECT_EQ(headers(), Lines{"1000001|000012|007|Falso||"});
}

// The number box of a conditional being entered here, emptied by the clerk
// (Backspace or Del over the selected number) and the cancel answered Yes:
// the conditional goes only as it was shown; one completed elsewhere
// meanwhile is kept, its goods out of stock where that workstation took
// them. A letter typed over the number cancels nothing.
TEST_F(ConditionalScreen, EmptyingTheNumberBoxCancelsOnlyTheConditionalAsShown)
{
    const char* const CancelQuestion =
        "Atenção!!! Você iniciou uma condicional e não completou sua gravação. Deseja cancelar esta venda?";
    const struct {
        const char* name;
        int key;
        const char* elsewhere;   // "" for none
        Lines said;
        bool kept;   // the conditional stays, completed
    } cases[] = {
        {"Backspace, as shown", ui::Key::Back, "", {CancelQuestion}, false},
        {"Del, completed elsewhere", ui::Key::Delete,
         "UPDATE Condicional SET Completada = 1; UPDATE EstoqueAtual SET Atual = Atual - 1 WHERE Codigo = '00000001'",
         {CancelQuestion, Gone}, true},
    };
    auto& f = openWithHeader();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enterItem("1", "10,00", "1");
        const std::string number = f.TxtCodigo.text();
        ASSERT_EQ(headers().size(), 1u);
        d.click(f.TxtCodigo);
        d.clearMessages();
        d.type("a");   // no question: the number comes back
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        EXPECT_EQ(f.TxtCodigo.text(), number);
        ASSERT_EQ(headers().size(), 1u);

        if (*c.elsewhere)
            testsupport::RunElsewhere(shop.path(), c.elsewhere);
        d.click(f.TxtCodigo);
        d.answer(ui::mb::Yes);
        d.press(c.key);
        EXPECT_EQ(texts(), c.said);
        EXPECT_EQ(headers(), c.kept ? Lines{number + "|000012|007|Verdadeiro||"} : Lines{});
        for (const char* sql : {"DELETE FROM CondicionalItens", "DELETE FROM Condicional",
                                "UPDATE EstoqueAtual SET Atual = 5 WHERE Codigo = '00000001'"})
            shop.exec(sql);
        d.click(f.CmdLimpar);
        d.type("\n\n12\n7\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Races, ConditionalRaces, ::testing::ValuesIn(Races),
                         [](const ::testing::TestParamInfo<Race>& info) { return std::string(info.param.name); });

} // namespace
} // namespace salestest
