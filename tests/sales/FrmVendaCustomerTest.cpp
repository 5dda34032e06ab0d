// The customer of a sale: by code, by name with completion, by lookup or
// registered on the spot; incomplete records, blocks and the credit window.
#include "SaleScreenFixture.h"

#include "core/Globals.h"
#include "sales/SaleHandover.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;

// Drives the sale screen key by key and checks which customer is accepted, what messages appear
// and where the focus lands. SetUp stores two customers whose names both start with JOAO D and
// replaces the credit window with a handler that counts its openings and copies the two global
// figures. Tests script the other windows through act and queue an answer before the keystroke
// that raises its question. The count in creditWindows tells an accepted customer from one stopped
// at an earlier check.
class Customer : public SaleScreen {
protected:
    int creditWindows = 0;
    rt::Currency shownBalance, shownLimit;

    void SetUp() override
    {
        SaleScreen::SetUp();
        addCustomer("000012", "JOAO DA SILVA");
        addCustomer("000020", "JOAO DE SOUZA");
        act["FrmLimiteDisponivel"] = [this] {
            ++creditWindows;
            shownBalance = sales::CreditWindowBalance;
            shownLimit = sales::CreditWindowLimit;
        };
    }
};

TEST_F(Customer, TypedCodeIsPaddedAndTheCustomerShownWithTheCreditWindow)
{
    shop.exec("UPDATE Clientes SET LimiteCredito = 800 WHERE Codigo = '000012'");
    shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('002', 'Venda', 'D')");
    // The D entry of 150 counts against the customer: with no other entry the balance handed to
    // the credit window is -150, while the limit of 800 is passed on unreduced.
    shop.exec("INSERT INTO LancCliente (Codigo2, Cliente, Valor, Historico) VALUES ('500001', '000012', 150, '002')");
    auto& f = open();
    d.type("1a2\n");   // the letter is dropped
    EXPECT_EQ(f.TxtCliente.text(), "000012");
    EXPECT_EQ(f.TxtDescCliente.text(), "Joao Da Silva");
    EXPECT_EQ(d.focused(), &f.TxtVendedor);
    EXPECT_EQ(creditWindows, 1);
    EXPECT_EQ(shownLimit, rt::Currency::fromUnits(800));
    EXPECT_EQ(shownBalance, rt::Currency::fromUnits(-150));
    EXPECT_TRUE(d.messages().empty());

    // Back in the box and out again with the same customer: no second check.
    d.click(f.TxtCliente);
    // Tab leaves the box with 000012 still in it. The count staying at 1 shows that an unchanged
    // customer does not go through the checks again.
    d.press(ui::Key::Tab);
    EXPECT_EQ(creditWindows, 1);
}

TEST_F(Customer, AnUnknownCodeOffersTheRegisterAndTakesTheNewCustomer)
{
    act["FrmCliente"] = [this] {
        addCustomer("000031", "Rita Alves");
        // The register hands back the code unpadded: 31 has to come out as 000031 in the box, as a
        // typed code does.
        core::SelectedCustomerCode = "31";
    };
    auto& f = open();
    d.answer(ui::mb::Yes);
    d.type("99\n");
    EXPECT_EQ(texts(), Lines{"Atenção!!! Este cliente não está cadastrado. Deseja cadastrar?"});
    EXPECT_EQ(opened, Lines{"FrmCliente"});
    EXPECT_EQ(f.TxtCliente.text(), "000031");
    EXPECT_EQ(f.TxtDescCliente.text(), "Rita Alves");
    EXPECT_EQ(d.focused(), &f.TxtCliente);
    EXPECT_TRUE(core::SelectedCustomerCode.empty());
}

TEST_F(Customer, LeavingTheCodeBoxWithAnUnknownCodeRefusesIt)
{
    auto& f = open();
    d.type("55");
    // Leaving by Tab refuses at once, whereas Enter on an unknown code asks whether to register
    // the customer.
    d.press(ui::Key::Tab);
    EXPECT_EQ(texts(), Lines{"Atenção!!! Este cliente não está cadastrado"});
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(f.TxtCliente.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtCliente);
}

TEST_F(Customer, TheNameIsCompletedWhileTypedAndBackspaceDropsTheProposal)
{
    auto& f = open();
    d.press(ui::Key::Enter);   // empty code: on to the name
    EXPECT_EQ(d.focused(), &f.TxtDescCliente);
    d.type("jo");
    EXPECT_EQ(f.TxtDescCliente.text(), "Joao Da Silva");
    // Two letters were typed and the proposal has 13 characters, so the selection covers the other
    // 11 and Backspace removes just those.
    EXPECT_EQ(f.TxtDescCliente.selStart(), 2);
    EXPECT_EQ(f.TxtDescCliente.selLength(), 11);
    d.press(ui::Key::Back);
    EXPECT_EQ(f.TxtDescCliente.text(), "Jo");
    // Up to "Joao D" both customers still match; the final e rules out Joao Da Silva and the
    // proposal switches to the second one.
    d.type("ao de");
    EXPECT_EQ(f.TxtDescCliente.text(), "Joao De Souza");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtCliente.text(), "000020");
    EXPECT_EQ(d.focused(), &f.TxtVendedor);
    EXPECT_EQ(f.TxtCliente.tag(), "000020");
    EXPECT_EQ(creditWindows, 1);
}

TEST_F(Customer, AQuoteInTheNameIsJustACharacter)
{
    auto& f = open();
    d.press(ui::Key::Enter);
    // An apostrophe ends a text literal in SQL, so a name pasted into a query would break it in
    // mid-typing.
    d.type("d'a");
    EXPECT_EQ(f.TxtDescCliente.text(), "D'a");
    EXPECT_TRUE(d.messages().empty());
    d.press(ui::Key::Tab);
    EXPECT_EQ(texts(), Lines{"Atenção!!! Não existe cliente cadastrado com este nome."});
    EXPECT_EQ(f.TxtDescCliente.text(), "");
}

TEST_F(Customer, TheLookupButtonTakesTheChosenCustomerThroughTheChecks)
{
    act["PesquisaCliente"] = [] { core::SelectedCustomerCode = "000012"; };
    auto& f = open();
    d.click(f.CmdCliente);
    EXPECT_EQ(f.TxtCliente.text(), "000012");
    EXPECT_EQ(d.focused(), &f.TxtVendedor);
    EXPECT_EQ(creditWindows, 1);
    EXPECT_TRUE(core::SelectedCustomerCode.empty());
}

TEST_F(Customer, AnIncompleteRecordIsCompletedOrRefused)
{
    // The third argument is the city; a lone dot counts as not filled in.
    addCustomer("000040", "Paulo Reis", ".");
    auto& f = open();
    d.answer(ui::mb::No);
    d.type("40\n");
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().style, 36);
    EXPECT_EQ(d.lastMessage().text,
              "Atenção!!!\r\rO cadastro deste cliente está incompleto. Atualize-o e preencha no mínimo os campos "
              "referente ao endereço e a cidade.\r\rDeseja atualizar os dados deste cliente agora?");
    EXPECT_EQ(f.TxtCliente.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtCliente);
    EXPECT_EQ(creditWindows, 0);

    // Yes: the register is opened, the clerk fills the city, the check passes.
    act["FrmCliente"] = [this] { shop.exec("UPDATE Clientes SET Cidade = 'Lapa' WHERE Codigo = '000040'"); };
    d.answer(ui::mb::Yes);
    d.type("40\n");
    EXPECT_EQ(f.TxtCliente.text(), "000040");
    EXPECT_EQ(d.focused(), &f.TxtVendedor);
    EXPECT_EQ(creditWindows, 1);
}

TEST_F(Customer, ARecordWithoutRegistrationDateOrCityCountsAsIncomplete)
{
    addCustomer("000041", "Ana Dias", "Curitiba", false);
    // This row has a date but no city, the reverse of 000041, so each condition is tested alone.
    shop.exec("INSERT INTO Clientes (Codigo, Nome, DataCadastro) VALUES ('000042', 'Bia Dias', ?)",
              {rt::Date(2025, 1, 1)});
    auto& f = open();
    for (const char* code : {"41\n", "42\n"}) {
        d.answer(ui::mb::No);
        d.type(code);
        EXPECT_EQ(f.TxtCliente.text(), "") << code;
    }
    EXPECT_EQ(d.messages().size(), 2u);
}

TEST_F(Customer, ABlockInForceRefusesTheCustomerUnlessReleasedThere)
{
    block("000012", false);
    auto& f = open();
    d.type("12\n");
    EXPECT_EQ(texts(), Lines{"Atenção!!! Exite restrições de venda para este cliente."});
    EXPECT_EQ(opened, Lines{"FrmMostraBloqueio"});
    EXPECT_EQ(f.TxtCliente.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtCliente);

    // Released in the block window with an amount: the sale is capped, silently.
    act["FrmMostraBloqueio"] = [this] {
        shop.exec("UPDATE Bloqueio SET Liberado = 1, Valor = '500,00' WHERE Codigo = '000012'");
    };
    d.clearMessages();
    d.type("12\n");
    EXPECT_EQ(f.TxtCliente.text(), "000012");
    // The release is picked up after the block window closes. One made before the sale announces
    // its ceiling, but here the restriction text stays the sole message.
    EXPECT_EQ(texts(), Lines{"Atenção!!! Exite restrições de venda para este cliente."});
    EXPECT_EQ(creditWindows, 1);
}

TEST_F(Customer, ABlockLiftedWhileItsWindowIsOpenLetsTheCustomerThrough)
{
    block("000012", false);
    // Another workstation unblocks the customer while the block is shown here.
    act["FrmMostraBloqueio"] = [this] { shop.exec("DELETE FROM Bloqueio WHERE Codigo = '000012'"); };
    auto& f = open();
    d.type("12\n");
    EXPECT_EQ(f.TxtCliente.text(), "000012");
    EXPECT_EQ(d.focused(), &f.TxtVendedor);
    EXPECT_EQ(creditWindows, 1);
}

TEST_F(Customer, AReleaseMadeBeforeShowsTheCeiling)
{
    block("000012", true, "500");
    block("000020", true, "");
    auto& f = open();
    d.type("12\n");
    EXPECT_EQ(texts(), Lines{"Atenção!!! Devido a bloqueio na ficha do cliente o valor limite de venda para este "
                             "cliente é de R$ 500,00."});
    EXPECT_EQ(f.TxtCliente.text(), "000012");
    d.clearMessages();
    // A release without an amount sets no cap and says nothing.
    d.click(f.TxtCliente);
    f.TxtCliente.setText("");
    d.type("20\n");
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(creditWindows, 2);
}

TEST_F(Customer, EmptyingTheNameEmptiesTheCode)
{
    auto& f = open();
    d.type("12\n");
    // Setting the text is enough, without a key or a change of focus. Code and tag go together, so
    // no customer stays attached to a sale that shows no name.
    f.TxtDescCliente.setText("");
    EXPECT_EQ(f.TxtCliente.text(), "");
    EXPECT_EQ(f.TxtCliente.tag(), "");
}

} // namespace
} // namespace salestest
