// Showing a stored customer (masks, the blinking block mark) and the writes
// that fail: an impossible date on insert, a row another workstation holds.
#include "CustomerWindowFixture.h"

namespace {

class Display : public customerstest::CustomerWindow {};

TEST_F(Display, ABlockedCustomerBlinksUntilAnotherIsShown)
{
    addCustomer("000001", "Joao Pedro");
    addCustomer("000002", "Maria Clara");
    shop.exec("INSERT INTO Bloqueio (Codigo, Nome, Liberado) VALUES ('000001', 'Joao Pedro', 1)");
    open();
    d.type("1\n");
    EXPECT_FALSE(f->LblBloqueio.visible());
    d.advance(500);
    EXPECT_TRUE(f->LblBloqueio.visible());
    d.advance(500);
    EXPECT_FALSE(f->LblBloqueio.visible());
    d.advance(500);
    ASSERT_TRUE(f->LblBloqueio.visible());
    d.click(f->TxtCodigo);
    d.type("2\n");
    EXPECT_FALSE(f->LblBloqueio.visible());
    d.advance(1000);
    EXPECT_FALSE(f->LblBloqueio.visible());
}

TEST_F(Display, StoredMasksAndTheLockedRegistrationDate)
{
    addCustomer("000001", "Joao Pedro");
    shop.exec("UPDATE Clientes SET cep = '', cep2 = '0__.___-___', telefone = '1133334444', cpf = '52998224725', "
              "renda = 1234.5, mala = 0 WHERE codigo = '000001'");
    open();
    d.type("1\n");
    EXPECT_EQ(f->txtCep.text(), "___.___-___");
    EXPECT_EQ(f->TxtCep2.text(), "0__.___-___");
    EXPECT_EQ(f->TxtTelefone.text(), "(11)3333-4444");
    EXPECT_EQ(f->TxtCnpj.text(), "529.982.247-25");
    EXPECT_EQ(f->TxtRenda.text(), "1.234,50");
    EXPECT_EQ(f->ChkResidencial.value(), 0);
    EXPECT_EQ(f->ChkComercial.value(), 1);
    EXPECT_EQ(f->TxtCadastramento.text(), "10/01/2026");
    EXPECT_FALSE(f->TxtCadastramento.enabled());
    EXPECT_FALSE(f->CmdCalendario2.enabled());
    d.click(f->CmdLimpar);
    EXPECT_TRUE(f->TxtCadastramento.enabled());
    EXPECT_EQ(f->txtCep.text(), "0__.___-___");
}

TEST_F(Display, AnImpossibleBirthDateAsksToWriteAgain)
{
    open();
    d.press(ui::Key::Enter);
    d.click(f->TxtCliente);
    d.type("Joao");
    d.click(f->TxtDataNasc);
    d.type("31021990");   // left without Enter: not checked yet
    d.click(f->TxtCadastramento);
    d.press(ui::Key::Enter);
    d.type("Ana Souza\n");
    d.answer({ui::mb::Yes, ui::mb::No});
    d.click(f->CmdGravar);
    ASSERT_GE(d.messages().size(), 2u);
    const auto& asked = d.messages()[d.messages().size() - 1];
    EXPECT_EQ(asked.style, 20);
    EXPECT_EQ(asked.text.rfind("Atenção!!! Ocorreu um erro na gravação deste registro.\r\n'", 0), 0u);
    EXPECT_NE(asked.text.find("31/02/1990"), std::string::npos);
    EXPECT_TRUE(rows("SELECT codigo FROM Clientes").empty());
    EXPECT_EQ(core::SelectedCustomerCode, "");   // nothing stored, nothing handed back
}

TEST_F(Display, AnAlterationUnderAnotherWorkstationsLockChangesNothing)
{
    addCustomer("000001", "Joao Pedro");
    open();
    d.type("1\n");
    d.click(f->TxtEndereco);
    d.type("Rua Nova");
    {
        testsupport::OtherWorkstation other(shop.path());
        d.click(f->CmdAlterar);
    }
    EXPECT_EQ(d.lastMessage().style, 48);
    EXPECT_EQ(rows("SELECT endereco FROM Clientes"), (std::vector<std::string>{""}));
    EXPECT_EQ(core::SelectedCustomerCode, "");
}

}  // namespace

namespace {

TEST_F(Display, TheCalendarFillsTheRegistrationDate)
{
    open();
    d.press(ui::Key::Enter);
    d.click(f->TxtCliente);
    d.type("Joao");
    d.onModal("FrmCalen", [this](ui::Form&) {
        core::SelectedCalendarDate = "05/02/2026";
        d.press(ui::Key::Escape);
    });
    d.click(f->CmdCalendario2);
    EXPECT_EQ(f->TxtCadastramento.text(), "05/02/2026");
    EXPECT_EQ(core::SelectedCalendarDate, "05/02/2026");

    // F2 in the box: the day picked is pasted and the hand-over emptied.
    f->TxtCadastramento.setText("__/__/____");
    d.click(f->TxtCadastramento);
    d.onModal("FrmCalen", [this](ui::Form&) {
        core::SelectedCalendarDate = "07/02/2026";
        d.press(ui::Key::Escape);
    });
    d.press(ui::Key::F2);
    EXPECT_EQ(f->TxtCadastramento.text(), "07/02/2026");
    EXPECT_EQ(core::SelectedCalendarDate, "");
}

}  // namespace
