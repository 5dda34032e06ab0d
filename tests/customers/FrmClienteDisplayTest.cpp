// Showing a stored customer (masks, the blinking block mark), the birth date
// left by every way out, and a write that fails: a row another workstation
// holds.
#include "CustomerWindowFixture.h"
#include "platform/runtime/Clock.h"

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

// The birth date is completed, checked and kept whatever way the box is left:
// a two-digit year takes the last century that makes it a day already come,
// an impossible day or one still to come
// is refused in words with what was typed kept in the box and the focus back
// in it, so the save the click was going to does not run; Enter adds only the
// move to the profession box.
TEST_F(Display, TheBirthDateIsLeftTheSameWayWhateverTheWayOut)
{
    const std::string invalid = "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>";
    const std::string future = "Data inválida. Esta data não pode ser posterior a hoje (" + rt::today().toBr() + ").";
    const struct {
        const char* typed;
        const char* stored;    // nullptr: refused
        std::string words;
    } cases[] = {
        {"160885", "16/08/1985", ""},
        {"16081985", "16/08/1985", ""},
        {"31021990", nullptr, invalid},
        {"100130", "10/01/1930", ""},
        {"10012030", nullptr, future},
    };
    enum Way { Enter, Click, Tab, Save };
    for (const auto& c : cases)
        for (Way way : {Enter, Click, Tab, Save}) {
            SCOPED_TRACE(std::string(c.typed) + " left by way " + std::to_string(way));
            shop.exec("DELETE FROM Clientes");
            addCustomer("000001", "Joao Pedro");
            open();
            d.type("1\n");
            d.click(f->TxtEndereco);
            d.type("Rua Nova");
            d.click(f->TxtDataNasc);
            d.type(c.typed);
            d.clearMessages();
            switch (way) {
            case Enter:
                d.press(ui::Key::Enter);
                break;
            case Click:
                d.click(f->TxtProfissao);
                break;
            case Tab:
                d.press(ui::Key::Tab);
                break;
            case Save:
                break;
            }
            if (way != Save && c.stored) {
                EXPECT_EQ(f->TxtDataNasc.text(), c.stored);
                EXPECT_EQ(d.focused(), &f->TxtProfissao);
            }
            d.click(f->CmdAlterar);
            if (c.stored) {
                EXPECT_TRUE(d.messages().empty() || d.lastMessage().text.find("inválida") == std::string::npos)
                    << d.lastMessage().text;
                EXPECT_EQ(rows("SELECT datanasc, endereco FROM Clientes"),
                          (std::vector<std::string>{std::string(c.stored) + "|Rua Nova"}));
            } else {
                ASSERT_FALSE(d.messages().empty());
                EXPECT_EQ(d.lastMessage().text, c.words);
                EXPECT_EQ(d.lastMessage().style, 16);
                EXPECT_EQ(d.focused(), &f->TxtDataNasc);
                EXPECT_NE(f->TxtDataNasc.text(), "__/__/____") << "what was typed is kept to be mended";
                EXPECT_EQ(f->TxtEndereco.text(), "Rua Nova");
                EXPECT_EQ(rows("SELECT datanasc, endereco FROM Clientes"), (std::vector<std::string>{"|"}));
            }
            if (f->loaded())
                f->unload();
        }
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
