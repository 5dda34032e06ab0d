// The customer register: codes, saving a person and a company behind the
// authorisation prompt, the CPF checks, finding, altering and deleting with
// the level rules, and handing the customer back to the window that asked.
#include "CustomerWindowFixture.h"

namespace {

using customerstest::CustomerWindow;

class Register : public CustomerWindow {};

TEST_F(Register, OpensWithTheFirstCodeProposedAndEveryButtonOff)
{
    open();
    EXPECT_EQ(f->caption(), "Cadastro de Clientes");
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    EXPECT_EQ(f->TxtCodigo.text(), "000001");
    EXPECT_TRUE(buttons(false, false, false, false));
    EXPECT_EQ(f->txtCep.text(), "0__.___-___");
    EXPECT_EQ(f->TxtCnpj.text(), "___.___.___-__");
    EXPECT_TRUE(f->OptCpf.value());
}

TEST_F(Register, SavesAPersonWithTheNextCodeAndHandsItBack)
{
    addCustomer("000012", "Bruno Lima");
    open();
    EXPECT_EQ(f->TxtCodigo.text(), "000013");
    d.type("50");   // a code above the next one becomes the next one
    typePerson("maria da silva", "52998224725");
    EXPECT_EQ(f->TxtCodigo.text(), "000013");
    EXPECT_EQ(f->TxtCliente.text(), "Maria Da Silva");
    EXPECT_EQ(f->TxtCadastramento.text(), "02/03/2026");
    EXPECT_EQ(d.focused(), &f->CmdGravar);
    d.click(f->CmdGravar);
    EXPECT_EQ(rows("SELECT codigo, nome, fisica, juridica, cpf, telefone, fax, cep, cnpj, datacadastro, mala, "
                   "responsavel, renda FROM Clientes WHERE codigo = '000013'"),
              (std::vector<std::string>{"000013|Maria Da Silva|Verdadeiro|Falso|529.982.247-25|(__)____-____|____-____|"
                                        "0__.___-___||02/03/2026|Verdadeiro|Ana Souza|"}));
    EXPECT_EQ(core::SelectedCustomerCode, "000013");
    EXPECT_EQ(f->TxtCodigo.text(), "000014");
    EXPECT_EQ(f->TxtCliente.text(), "");
    EXPECT_TRUE(buttons(false, false, false, false));
}

}  // namespace
