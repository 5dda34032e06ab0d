// The customer register's boxes: the document checks and the duplicate CPF,
// the person/company layouts, the city and district boxes with their
// completion and CEP, the registration date, and the money boxes.
#include "CustomerWindowFixture.h"
#include "support/MoneyBoxCases.h"

namespace {

using customerstest::CustomerWindow;

class Fields : public CustomerWindow {
protected:
    void addCity(const std::string& name, const std::string& uf, const std::string& cep)
    {
        shop.exec("INSERT INTO Cidade (Municipio, Estado, Cep) VALUES (?, ?, ?)", {name, uf, cep});
    }
    void addDistrict(const std::string& city, const std::string& name, const std::string& cep)
    {
        shop.exec("INSERT INTO Bairro (Cidade, Descricao, Cep) VALUES (?, ?, ?)", {city, name, cep});
    }
    // A new customer's screen with a name typed.
    void named()
    {
        open();
        d.press(ui::Key::Enter);
        d.click(f->TxtCliente);
        d.type("Joao");
    }
};

TEST_F(Fields, DocumentCheckDigits)
{
    struct Case {
        bool company;
        const char* digits;
        int answer;        // 0: no question expected
        const char* kept;  // the box afterwards: a number not passed stays for mending
    };
    const Case cases[] = {
        {false, "52998224725", 0, "529.982.247-25"},
        {false, "", 0, "___.___.___-__"},
        {false, "52998224724", ui::mb::No, "529.982.247-24"},
        {false, "52998224724", ui::mb::Yes, "529.982.247-24"},
        {true, "11222338000104", 0, "11.222.338/0001-04"},
        {true, "11444777000161", 0, "11.444.777/0001-61"},
        {true, "11222338000105", ui::mb::No, "11.222.338/0001-05"},
        {true, "11222338000105", ui::mb::Yes, "11.222.338/0001-05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        named();
        if (c.company)
            d.click(f->OptCnpj);
        d.click(f->TxtCnpj);
        d.type(c.digits);
        const std::size_t before = d.messages().size();
        if (c.answer)
            d.answer(c.answer);
        d.click(f->TxtEndereco);
        EXPECT_EQ(f->TxtCnpj.text(), c.kept);
        if (c.answer) {
            ASSERT_EQ(d.messages().size(), before + 1);
            EXPECT_EQ(d.lastMessage().style, 68);
            EXPECT_EQ(d.lastMessage().text, c.company ? "( CNPJ Informado não está Correto ) Você deseja passar o "
                                                        "CNPJ mesmo assim?"
                                                      : "( Cpf Informado não está Correto ) Você deseja passar o CPF "
                                                        "mesmo assim?");
            EXPECT_EQ(d.focused(), c.answer == ui::mb::No ? static_cast<ui::Control*>(&f->TxtCnpj) : &f->TxtEndereco);
        } else {
            EXPECT_EQ(d.messages().size(), before);
        }
        d.press(ui::Key::Escape);
    }
}

TEST_F(Fields, ACpfAnotherCustomerHoldsShowsThatCustomer)
{
    addCustomer("000001", "Joao Pedro", "529.982.247-25");
    shop.exec("UPDATE Clientes SET cnpj = '11.222.338/0001-04' WHERE codigo = '000001'");
    named();
    d.click(f->TxtEndereco);
    d.type("rua nova");
    d.click(f->TxtCnpj);
    d.type("52998224725");
    d.click(f->TxtInscricao);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Já existe um cliente com este C.P.F. VERIFIQUE!!!");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(f->TxtCodigo.text(), "000001");
    EXPECT_EQ(f->TxtCliente.text(), "Joao Pedro");
    // Nothing typed for the new customer stays on the stored one's screen.
    EXPECT_EQ(f->TxtEndereco.text(), "");
    EXPECT_TRUE(buttons(false, true, true, true));

    // The customer's own CPF on its own record says nothing.
    const std::size_t before = d.messages().size();
    d.click(f->TxtCnpj);
    d.click(f->TxtInscricao);
    EXPECT_EQ(d.messages().size(), before);

    // A company's CNPJ is never checked for duplicates.
    d.press(ui::Key::Escape);
    named();
    d.click(f->OptCnpj);
    d.click(f->TxtCnpj);
    d.type("11222338000104");
    d.click(f->TxtInscricao);
    EXPECT_EQ(d.messages().size(), before);
    EXPECT_EQ(f->TxtCliente.text(), "Joao");
}

TEST_F(Fields, TheCompanyLayoutAndBack)
{
    named();
    d.click(f->TxtProfissao);
    d.type("pedreiro");
    d.click(f->OptCnpj);
    EXPECT_EQ(f->height(), 5700);
    EXPECT_EQ(f->Label4.caption(), "Fantasia:");
    EXPECT_EQ(f->Label29.caption(), "C.N.P.J");
    EXPECT_EQ(f->Label2.caption(), "Inscrição..:");
    EXPECT_EQ(f->Label27.caption(), "Comercial");
    EXPECT_EQ(f->TxtCnpj.mask(), "##.###.###/####-##");
    EXPECT_EQ(f->TxtCnpj.width(), 2175);
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{
             &f->TxtDataNasc, &f->TxtProfissao, &f->TxtPai, &f->TxtMae, &f->TxtTrabalho, &f->TxtEndereco2,
             &f->TxtCidade2, &f->TxtBairro2, &f->TxtCep2, &f->TxtTelefone2, &f->CmdTelefoneT, &f->TxtFax2,
             &f->TxtRenda, &f->TxtLimite, &f->ChkResidencial, &f->ChkComercial})
        EXPECT_FALSE(hidden->visible()) << hidden->name();
    EXPECT_TRUE(f->TxtRazao.visible());
    EXPECT_EQ(f->TxtResponsavel.top(), 4440);
    EXPECT_EQ(f->CmdFechar.top(), 4440);

    d.click(f->OptCpf);
    EXPECT_EQ(f->height(), 8070);
    EXPECT_EQ(f->Label4.caption(), "Nome....:");
    EXPECT_EQ(f->TxtCnpj.mask(), "###.###.###-##");
    EXPECT_TRUE(f->TxtProfissao.visible());
    EXPECT_FALSE(f->TxtRazao.visible());
    EXPECT_EQ(f->TxtProfissao.text(), "Pedreiro");
    EXPECT_EQ(f->TxtResponsavel.top(), 6840);
}

TEST_F(Fields, ACompanyStoresOnlyItsOwnFields)
{
    open();
    d.press(ui::Key::Enter);
    d.click(f->TxtCliente);
    d.type("Padaria Central");
    d.click(f->TxtProfissao);
    d.type("padeiro");   // typed as a person, then the type changes
    d.click(f->OptCnpj);
    d.click(f->TxtCnpj);
    d.type("11222338000104");
    d.click(f->TxtInscricao);
    d.type("ab,12");
    EXPECT_EQ(f->TxtInscricao.text(), "AB.12");
    d.click(f->TxtRazao);
    d.type("central paes ltda");
    d.click(f->TxtCadastramento);
    d.press(ui::Key::Enter);
    d.type("Ana Souza\n");
    d.click(f->CmdGravar);
    EXPECT_EQ(rows("SELECT fisica, juridica, cnpj, inscricao, razao, profissao, cpf, rg FROM Clientes"),
              (std::vector<std::string>{"Falso|Verdadeiro|11.222.338/0001-04|AB.12|Central Paes Ltda|||"}));

    // Shown again: the company layout with its own boxes.
    d.type("1\n");
    EXPECT_TRUE(f->OptCnpj.value());
    EXPECT_EQ(f->TxtCnpj.text(), "11.222.338/0001-04");
    EXPECT_EQ(f->TxtRazao.text(), "Central Paes Ltda");
    EXPECT_EQ(f->height(), 5700);
}

TEST_F(Fields, MoneyAndMailOnInsertAndAlteration)
{
    named();
    d.click(f->TxtRenda);
    d.type("1500\n");
    EXPECT_EQ(f->TxtRenda.text(), "1.500,00");
    EXPECT_EQ(d.focused(), &f->TxtLimite);
    d.type("2000.5");
    EXPECT_EQ(f->TxtLimite.text(), "2000,5");
    d.click(f->ChkComercial);
    EXPECT_EQ(f->ChkResidencial.value(), 0);
    d.click(f->TxtCadastramento);
    d.press(ui::Key::Enter);
    d.type("Ana Souza\n");
    d.click(f->CmdGravar);
    EXPECT_EQ(rows("SELECT renda, limitecredito, mala FROM Clientes"),
              (std::vector<std::string>{"1500|2000,5|Falso"}));

    // Emptying the income box is an income of zero, whatever way out: the
    // box no longer shows the stored income, so it is not kept.
    d.type("1\n");
    EXPECT_EQ(f->TxtRenda.text(), "1.500,00");
    EXPECT_EQ(f->TxtLimite.text(), "2.000,50");
    EXPECT_EQ(f->ChkComercial.value(), 1);
    f->TxtRenda.setText("");
    f->TxtDataNasc1.setText("__/__/____");
    d.click(f->CmdAlterar);
    EXPECT_EQ(rows("SELECT renda FROM Clientes"), (std::vector<std::string>{"0"}));
}

// The income and the limit keep to the money rule, left with the mouse,
// confirmed with Enter, or saved by the shortcut key straight from the box.
TEST_F(Fields, IncomeAndLimitAreHeldToTheMoneyRule)
{
    named();
    const auto stored = [&] { return rows("SELECT codigo, renda, limitecredito FROM Clientes"); };
    testsupport::ExpectMoneyBoxRule(d, f->TxtRenda, f->TxtLimite, [] {}, stored, core::ZeroOrMore);
    testsupport::ExpectMoneyBoxRule(d, f->TxtLimite, f->TxtRenda, [] {}, stored, core::ZeroOrMore);
    for (ui::TextBox* box : {&f->TxtRenda, &f->TxtLimite})
        testsupport::ExpectMoneyBoxRefusals(d, *box, [] {}, stored, core::ZeroOrMore);
    d.click(f->TxtCadastramento);
    d.press(ui::Key::Enter);
    d.click(f->TxtLimite);
    f->TxtLimite.setText("99999999,995");
    d.press('G', ui::Mod::Alt);
    EXPECT_EQ(d.lastMessage().text, core::TooWideText());
    EXPECT_EQ(d.focused(), &f->TxtLimite);
    EXPECT_TRUE(stored().empty());
}

TEST_F(Fields, TheCityBoxCompletesAndFillsCepAndState)
{
    addCity("SAO PAULO", "SP", "010.000-000");
    addCity("SANTOS", "SP", "___.___-___");
    addDistrict("SAO PAULO", "Mooca", "031.000-000");
    named();
    d.click(f->Txtcidade);
    d.type("sa");
    EXPECT_EQ(f->Txtcidade.text(), "Santos");   // the first name in order
    d.type("o");
    EXPECT_EQ(f->Txtcidade.text(), "Sao Paulo");
    EXPECT_EQ(f->Txtcidade.selStart(), 3);
    EXPECT_EQ(f->Txtcidade.selLength(), 6);
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->LblEstado.caption(), "SP");
    EXPECT_EQ(f->txtCep.text(), "010.000-000");
    EXPECT_EQ(d.focused(), &f->TxtBairro);
    d.type("mo\n");
    EXPECT_EQ(f->TxtBairro.text(), "Mooca");
    EXPECT_EQ(f->txtCep.text(), "031.000-000");
    EXPECT_EQ(d.focused(), &f->txtCep);

    // A city without a CEP keeps the box's and fills the state.
    d.click(f->Txtcidade);   // a click empties the city
    EXPECT_EQ(f->txtCep.text(), "0__.___-___");
    EXPECT_EQ(f->LblEstado.caption(), "");
    d.type("santos\n");
    EXPECT_EQ(f->txtCep.text(), "0__.___-___");
    EXPECT_EQ(f->LblEstado.caption(), "SP");

    // A district registered only under another city is not registered here.
    d.type("mooca");
    d.answer(ui::mb::No);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este bairro não está cadastro. Deseja cadastrar?");
    EXPECT_EQ(f->TxtBairro.text(), "");
}

TEST_F(Fields, AnUnregisteredCityIsOfferedForRegistration)
{
    named();
    d.click(f->TxtCidade2);
    d.type("curitiba");
    d.answer(ui::mb::No);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta cidade não está cadastra. Deseja cadastrar?");
    EXPECT_EQ(d.lastMessage().style, 36);
    EXPECT_EQ(f->TxtCidade2.text(), "");
    EXPECT_EQ(f->TxtCep2.text(), "0__.___-___");
    EXPECT_EQ(d.focused(), &f->TxtCidade2);

    // A district box cannot be entered while its city is empty.
    d.click(f->TxtBairro2);
    EXPECT_EQ(d.focused(), &f->TxtCidade2);
}

TEST_F(Fields, AStoredCityIsShownAsStored)
{
    addCity("SANTOS DUMONT", "MG", "___.___-___");
    addCustomer("000001", "Joao Pedro");
    shop.exec("UPDATE Clientes SET cidade = 'Santos' WHERE codigo = '000001'");
    open();
    d.type("1\n");
    EXPECT_EQ(f->Txtcidade.text(), "Santos");
}

TEST_F(Fields, RegistrationDateCompletion)
{
    struct Case {
        const char* typed;
        const char* shown;
        bool message;
    };
    const Case cases[] = {
        {"050312", "05/03/2012", false},
        // A year partly typed is no date, in this box as in every other:
        // refused in words and kept to be mended.
        {"0503201", "05/03/201_", true},
        {"31022012", "31/02/2012", true},
        {"", "02/03/2026", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        named();
        d.click(f->TxtCadastramento);
        d.type(c.typed);
        const std::size_t before = d.messages().size();
        d.press(ui::Key::Enter);
        EXPECT_EQ(f->TxtCadastramento.text(), c.shown);
        EXPECT_EQ(d.messages().size(), before + (c.message ? 1 : 0));
        EXPECT_EQ(d.focused(), c.message ? static_cast<ui::Control*>(&f->TxtCadastramento) : &f->TxtResponsavel);
        if (c.message) {
            d.press(ui::Key::End);
            for (int i = 0; i < 10; ++i)
                d.press(ui::Key::Back);
        }
        d.press(ui::Key::Escape);
    }
}

TEST_F(Fields, BoxesWaitForTheName)
{
    open();
    d.click(f->TxtInscricao);
    EXPECT_EQ(d.focused(), &f->TxtCliente);
    d.click(f->CmdReferencias);
    EXPECT_TRUE(d.modalLog().empty());
    EXPECT_EQ(d.focused(), &f->TxtCliente);
    d.type(" maria da silva");
    EXPECT_EQ(f->TxtCliente.text(), "Maria Da Silva");
    f->TxtCliente.setText("");   // erasing the name clears the screen, code included
    EXPECT_EQ(f->TxtCodigo.text(), "");
}

TEST_F(Fields, ResponsibleUserMustBeRegistered)
{
    named();
    d.click(f->TxtResponsavel);
    d.type("Nobody\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Usuário não cadastrado.");
    EXPECT_EQ(f->TxtResponsavel.text(), "");
    d.type("ana souza\n");
    EXPECT_EQ(f->TxtResponsavel.text(), "Ana Souza");
    EXPECT_EQ(d.focused(), &f->CmdGravar);
    // Refused as it is left, a name gives way to the one the box showed as
    // it was entered, the clerk kept in the box.
    d.click(f->TxtResponsavel);
    d.press('A', ui::Mod::Ctrl);
    d.type("Nobody");
    d.click(f->TxtEmail);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Usuário não cadastrado.");
    EXPECT_EQ(f->TxtResponsavel.text(), "Ana Souza");
    EXPECT_EQ(d.focused(), &f->TxtResponsavel);
}

}  // namespace
