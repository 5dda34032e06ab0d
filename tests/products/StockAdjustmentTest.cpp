// Stock adjustments: the keyboard path through an exit and an entry, the
// authorisation, the checks of the quantity, and the writes kept whole: all
// of them or none, decided on the stock stored at that moment.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/Password.h"
#include "products/FrmAcertoEstoque.h"
#include "support/MoneyBoxCases.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"

namespace {

using products::FrmAcertoEstoque;

// Fixture for the adjustment screen: one user who can authorise, product 12 with 1250 in stock,
// and product 13 without a stock row. The form is opened by each test, not by the constructor, and
// f stays null until then. The helpers carry an adjustment up to its quantity, prepare the
// password, and read back the stock and the log that the writes must change together.
class StockAdjustments : public ::testing::Test {
protected:
    StockAdjustments()
    {
        // The password is stored hashed, so the tests type abc123 while the table never holds it
        // in plain text.
        shop.exec("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES ('Ana Souza', ?, '3')",
                  {core::HashPassword("abc123")});
        shop.exec("INSERT INTO Produto (Codigo, Produto, Grupo, DescGrupo, Marca, DescMarca, Embalagem, DescEmbalagem) "
                  "VALUES ('00000012', 'Tinta Acrílica', '001', 'Tintas', '7', 'Coral', 'GL', 'Galão')");
        // Registered as a product but given no row in EstoqueAtual, which the screen answers
        // differently from an unknown code.
        shop.exec("INSERT INTO Produto (Codigo, Produto) VALUES ('00000013', 'Sem Estoque')");
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000012', 'Tinta Acrílica', 1250)");
        shop.exec("INSERT INTO InfoProduto (codigo, produto) VALUES ('00000012', 'Tinta Acrílica')");
    }
    // Kept apart from the constructor so that a test can change the stored rows before the form is
    // opened.
    void open() { f = &d.start<FrmAcertoEstoque>(); }
    // Product, today's date and the responsible user, by the keyboard.
    void fillUpTo(const std::string& code, bool entry = false)
    {
        // The form opens set to an exit, so only an entry needs a click.
        if (entry)
            d.click(f->OptEntrada);
        // Enter leaves the direction for the code box. Of the two line ends after the code, the
        // first confirms it and the second accepts today's date. The user's Enter then brings the
        // focus to the quantity.
        d.press(ui::Key::Enter);
        d.type(code + "\n\n");
        d.type("ana souza\n");
    }
    void authorise(const std::string& password)
    {
        // Only registers what to do when the password window opens, so it must be called before
        // the save. The password is captured by value because the handler runs after this method
        // has returned.
        d.onModal("FrmSenhaGeral", [this, password](ui::Form&) { d.type(password + "\n"); });
    }
    // Takes the first row without checking, so it needs the stock row to exist; a test that
    // deletes that row has to query the table itself.
    std::string stock() const { return shop.rows("SELECT Atual FROM EstoqueAtual WHERE Codigo = '00000012'")[0]; }
    std::vector<std::string> log() const
    {
        return shop.rows("SELECT Codigo, Produto, OptSaida, Data, Responsavel, Atual, Baixado FROM AcertoEstoque");
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    FrmAcertoEstoque* f = nullptr;
};

TEST_F(StockAdjustments, AnExitTakesTheQuantityOutAndIsLogged)
{
    open();
    EXPECT_EQ(f->caption(), "Acerto de Estoque");
    // Each quantity under its own heading.
    EXPECT_EQ(f->Label11.caption(), "Estoque Atual");
    EXPECT_EQ(f->Label12.caption(), "Quantidade Acerto");
    // The headings must stand above their own figures, and the first must end before the second
    // begins.
    EXPECT_LT(f->Label11.top(), f->LblQuantidade.top());
    EXPECT_LT(f->Label12.top(), f->TxtQuantidade.top());
    EXPECT_LT(f->Label11.left() + f->Label11.width(), f->Label12.left());
    EXPECT_EQ(d.focused(), &f->OptSaida);
    EXPECT_FALSE(f->CmdBaixar.enabled());
    fillUpTo("12");
    EXPECT_EQ(f->TxtCodigo.text(), "00000012");
    EXPECT_EQ(f->TxtNome.text(), "Tinta Acrílica");
    // The brand is stored as 7 and shown padded to three digits.
    EXPECT_EQ(f->LblMarca.caption(), "007");
    EXPECT_EQ(f->LblQuantidade.caption(), "1.250");
    EXPECT_EQ(f->TxtData.text(), "02/03/2026");
    EXPECT_EQ(f->TxtResponsavel.text(), "Ana Souza");
    EXPECT_EQ(d.focused(), &f->TxtQuantidade);
    // Enter moves on to the save button, which is why a plain Enter can start the save below.
    d.type("250\n");
    EXPECT_EQ(d.focused(), &f->CmdBaixar);
    // The confirmation and the password window both open inside the next key press, so both
    // replies are prepared first.
    d.answer(ui::mb::Yes);
    authorise("abc123");
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Você deseja mesmo dar baixa deste produto no estoque?");
    EXPECT_EQ(stock(), "1000");
    // The log keeps the stock as it was before the exit, 1250, beside the quantity taken, 250;
    // only EstoqueAtual holds the result, 1000.
    EXPECT_EQ(log(), std::vector<std::string>{"00000012|Tinta Acrílica|Verdadeiro|02/03/2026|Ana Souza|1250|250"});
    EXPECT_EQ(shop.rows("SELECT DataSaida FROM EstoqueAtual"), std::vector<std::string>{"02/03/2026"});
    EXPECT_EQ(shop.rows("SELECT datasaida FROM InfoProduto"), std::vector<std::string>{"02/03/2026"});
    // Purchase lines belong to entries; an exit must not write one.
    EXPECT_TRUE(shop.rows("SELECT * FROM Estoque").empty());
    // Cleared for the next adjustment.
    EXPECT_EQ(f->TxtCodigo.text(), "");
    EXPECT_EQ(f->TxtData.text(), "__/__/____");
    EXPECT_EQ(d.focused(), &f->OptSaida);
    EXPECT_FALSE(f->CmdBaixar.enabled());
}

TEST_F(StockAdjustments, AnEntryAddsAndWritesItsPurchaseLine)
{
    open();
    fillUpTo("12", true);
    ASSERT_TRUE(f->OptEntrada.value());
    d.type("5\n");
    d.answer(ui::mb::Yes);
    authorise("abc123");
    d.press(ui::Key::Enter);
    // 1250 + 5 = 1255.
    EXPECT_EQ(stock(), "1255");
    EXPECT_EQ(shop.rows("SELECT codigo, produto, DataEntrada, unidade FROM Estoque"),
              std::vector<std::string>{"00000012|Tinta Acrílica|02/03/2026|5"});
    // An entry leaves the exit date in EstoqueAtual empty, yet InfoProduto gets the day's date in
    // its datasaida for both directions.
    EXPECT_EQ(shop.rows("SELECT DataSaida FROM EstoqueAtual"), std::vector<std::string>{""});
    EXPECT_EQ(shop.rows("SELECT datasaida FROM InfoProduto"), std::vector<std::string>{"02/03/2026"});
}

TEST_F(StockAdjustments, ARefusedPasswordWritesNothing)
{
    open();
    fillUpTo("12");
    d.type("1\n");
    d.answer(ui::mb::Yes);
    authorise("errada");
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Senha incorreta.");
    EXPECT_EQ(stock(), "1250");
    EXPECT_TRUE(log().empty());
    // Only the user is cleared. The product stays on the screen, so another name can be tried
    // without starting again.
    EXPECT_EQ(f->TxtResponsavel.text(), "");
    EXPECT_EQ(f->TxtNome.text(), "Tinta Acrílica");
}

TEST_F(StockAdjustments, CodesWithoutStockAndUnknownUsers)
{
    open();
    d.press(ui::Key::Enter);
    d.type("13\n");
    EXPECT_EQ(d.lastMessage().text, "Este produto não foi dado entrada no estoque");
    // The refused 13 has been cleared from the box; otherwise these digits would be added to it.
    d.type("99\n");
    EXPECT_EQ(d.lastMessage().text, "Este código de produto não está cadastrado.");
    EXPECT_EQ(f->TxtCodigo.text(), "");
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    d.type("12\n\nZé\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Usuário não cadastrado.");
    EXPECT_EQ(f->TxtResponsavel.text(), "");
    // One beep for each of the three refusals: no stock row, unknown code, unknown user.
    EXPECT_EQ(d.beeps(), 3);
}

TEST_F(StockAdjustments, QuantityChecks)
{
    open();
    fillUpTo("12");
    d.type("1x");   // a letter empties the whole box
    EXPECT_EQ(f->TxtQuantidade.text(), "");
    // 2000 is more than the 1250 in stock and is refused on Enter, before any save is tried.
    d.type("2000\n");
    EXPECT_EQ(d.lastMessage().text, "Quantidade maior que a do estoque.");
    EXPECT_EQ(f->TxtQuantidade.text(), "");
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "Você tem de informar a quantidade a ser baixada.");
    // Setting the text directly passes by the check made on Enter, so the save itself has to
    // refuse 1300 against 1250.
    f->TxtQuantidade.setText("1300");
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "A quantidade informada para baixa é maior que a existente em estoque.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_TRUE(log().empty());
}

// Typed with a sign after Home, pasted with one, zero, a fraction or too
// wide: in either direction, confirmed with Enter or saved at once with the
// mouse, the quantity is refused aloud and neither the stock, the log nor a
// purchase line moves.
TEST_F(StockAdjustments, AQuantityIsAWholeNumberAboveZeroThatFitsItsColumn)
{
    open();
    // Six digits, so 999.999 is the widest quantity that fits.
    const core::QuantityBoxRule rule{6};
    // Puts the log, the stock and the purchase lines in one list, so that a single comparison
    // notices a change in any of the three.
    const auto stored = [&] {
        std::vector<std::string> all = log();
        all.push_back(stock());
        for (const std::string& line : shop.rows("SELECT unidade FROM Estoque"))
            all.push_back(line);
        return all;
    };
    const auto enter = [&](const testsupport::MoneyBoxCase&) { d.press(ui::Key::Enter); };
    const auto gravar = [&](const testsupport::MoneyBoxCase&) { d.click(f->CmdBaixar); };
    const auto save = [&] { d.click(f->CmdBaixar); };
    for (bool entry : {true, false}) {
        SCOPED_TRACE(entry ? "entry" : "exit");
        // Each case starts from a cleared and refilled screen, so a quantity left by one case
        // cannot affect the next.
        const auto ready = [&] {
            d.click(f->CmdLimpar);
            fillUpTo("12", entry);
        };
        // An exit of 999.999 is more than the stock: only the entry takes the table's widest.
        const auto cases = testsupport::QuantityBoxCases(rule);
        // The exit is given only the refused quantities, and the second call below repeats those
        // with a click on save in place of Enter.
        testsupport::ExpectBoxCases(d, f->TxtQuantidade, entry ? cases : testsupport::Refusals(cases), enter, ready,
                                    stored, save);
        testsupport::ExpectBoxCases(d, f->TxtQuantidade, testsupport::Refusals(cases), gravar, ready, stored);
    }
    // Checked after both directions, so the quantities that the entry accepted must not have been
    // booked either.
    EXPECT_EQ(stock(), "1250");
    EXPECT_TRUE(log().empty());
}

TEST_F(StockAdjustments, AnExitIsDecidedOnTheStockStoredAtTheMomentOfWriting)
{
    open();
    fillUpTo("12");
    d.type("1000\n");
    // Another workstation sells most of it meanwhile.
    shop.exec("UPDATE EstoqueAtual SET Atual = 300");
    d.answer(ui::mb::Yes);
    authorise("abc123");
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este lançamento foi alterado por outro usuário. Consulte-o novamente.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(d.beeps(), 1);
    EXPECT_EQ(stock(), "300");
    EXPECT_TRUE(log().empty());
    // Shown again as stored: the same exit is now more than there is.
    EXPECT_EQ(f->LblQuantidade.caption(), "300");
    d.answer(ui::mb::Yes);
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "A quantidade informada para baixa é maior que a existente em estoque.");
    EXPECT_EQ(stock(), "300");
    EXPECT_TRUE(log().empty());
}

TEST_F(StockAdjustments, AFailedWriteLeavesNoPartOfTheAdjustment)
{
    open();
    fillUpTo("12");
    d.type("10\n");
    // Yes confirms the exit; No turns down the offer to try again, without which the save would be
    // repeated.
    d.answer({ui::mb::Yes, ui::mb::No});
    authorise("abc123");
    {
        // The block limits the other station to this one key press, so that the checks below read
        // the database after it has gone.
        testsupport::OtherWorkstation busy(shop.path());
        d.press(ui::Key::Enter);
    }
    EXPECT_EQ(d.lastMessage().style, 20);
    EXPECT_NE(d.lastMessage().text.find("Deseja tentar a gravação novamento?"), std::string::npos);
    EXPECT_EQ(stock(), "1250");
    EXPECT_TRUE(log().empty());
}

// Another workstation removes the product's stock row between the screen's
// display and its save: an exit and an entry alike are refused, after the
// write is given up, and leave no part of the adjustment.
class StockRowRemovedElsewhere : public StockAdjustments, public ::testing::WithParamInterface<bool> {};

TEST_P(StockRowRemovedElsewhere, IsNotAdjusted)
{
    open();
    fillUpTo("12", GetParam());
    d.type("10\n");
    // Done after the screen has loaded the product, so the loss can only be noticed while saving.
    testsupport::RunElsewhere(shop.path(), "DELETE FROM EstoqueAtual WHERE Codigo = '00000012'");
    d.clearMessages();
    d.answer(ui::mb::Yes);
    authorise("abc123");
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este lançamento foi alterado por outro usuário. Consulte-o novamente.");
    EXPECT_TRUE(log().empty());
    EXPECT_TRUE(shop.rows("SELECT * FROM EstoqueAtual").empty());
    EXPECT_EQ(f->TxtCodigo.text(), "");   // nothing left to adjust
    EXPECT_TRUE(shop.rows("SELECT * FROM Estoque").empty());
    // IFNULL turns a missing date into an empty text, so the comparison shows that no date was
    // left behind.
    EXPECT_EQ(shop.rows("SELECT IFNULL(datasaida, '') FROM InfoProduto"), std::vector<std::string>{""});
    // A refusal halfway through the writes must also end the transaction; left open, it would take
    // later statements into it.
    EXPECT_FALSE(shop.database().inTransaction());
}

// Bool() runs the test with false and then true; the parameter goes to fillUpTo as its entry flag,
// hence the names.
INSTANTIATE_TEST_SUITE_P(ExitAndEntry, StockRowRemovedElsewhere, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Entry" : "Exit"; });

TEST_F(StockAdjustments, NoStockNoExit)
{
    // Set before the form opens, so the product is loaded with a stock of 0.
    shop.exec("UPDATE EstoqueAtual SET Atual = 0");
    open();
    fillUpTo("12");
    EXPECT_FALSE(f->CmdBaixar.enabled());
    d.type("\n");   // Enter on an empty quantity: 0, and on to Limpar
    EXPECT_EQ(f->TxtQuantidade.text(), "0");
    // The save button is disabled, so Enter passes over it to the next control instead of stopping
    // there as it does when there is stock.
    EXPECT_EQ(d.focused(), &f->CmdLimpar);
}

}  // namespace
