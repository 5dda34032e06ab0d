// What a box does when the clerk only passes through it or leaves it by the
// mouse: a click into a box whose rule empties it for a new choice gives the
// shown value back when nothing was chosen; a city or position box checks on
// every leave what it checks on Enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RegisterShop.h"
#include "customers/FrmCliente.h"
#include "finance/FrmAutorizadores.h"
#include "platform/ui/MessageBox.h"
#include "registries/AddressBlock.h"
#include "registries/FrmAgencia.h"
#include "registries/FrmBairro.h"
#include "registries/FrmEmpresa.h"
#include "staff/FrmFuncionario.h"

namespace {

class BoxLeave : public testsupport::RegisterShop, public ::testing::Test {
public:
    BoxLeave()
    {
        shop.exec("UPDATE Empresa SET cidade = 'Goiânia', uf = 'GO', cep = '074.000-000', banco = '341', "
                  "descbanco = 'ITAU', agencia = '0001', descagencia = 'Centro', conta = '1234-5', "
                  "descconta = 'Loja Centro Ltda' WHERE codigo = '001'");
        shop.exec("UPDATE Funcionarios SET banco = '341', agencia = '0001', conta = '9876-0', "
                  "correntista = 'Rita Lopes' WHERE codigo = '001'");
    }

    std::vector<std::string> company() const
    {
        return shop.rows("SELECT cidade || '|' || uf || '|' || cep || '|' || banco || '|' || agencia || '|' || conta "
                         "FROM Empresa WHERE codigo = '001'");
    }
};

// A click into the city or a bank box on the way elsewhere, then Alterar
// after a real change: the boxes clicked through store what they showed.
TEST_F(BoxLeave, AClickThroughACityOrBankBoxGivesItsValueBack)
{
    auto& f = show<registries::FrmEmpresa>("1\n");
    for (ui::TextBox* passed : {&f.Txtcidade, &f.TxtBanco, &f.TxtAgencia, &f.TxtConta}) {
        d.click(*passed);
        EXPECT_EQ(passed->text(), "") << passed->name() << ": the click empties it for a new choice";
        d.click(f.TxtEndereco);
    }
    EXPECT_EQ(f.Txtcidade.text(), "Goiânia");
    EXPECT_EQ(f.txtCep.text(), "074.000-000");
    EXPECT_EQ(f.LblEstado.caption(), "GO");
    EXPECT_EQ(f.LblDescConta.caption(), "Loja Centro Ltda");
    typeOver(f.TxtEndereco, "Rua Nova 5");
    d.click(f.CmdAlterar);
    EXPECT_EQ(company(), std::vector<std::string>{"Goiânia|GO|074.000-000|341|0001|1234-5"});
    EXPECT_EQ(shop.rows("SELECT endereco FROM Empresa"), std::vector<std::string>{"Rua Nova 5"});
}

// What the clerk typed after the click, a deletion included, is a choice.
TEST_F(BoxLeave, AClickedBoxTypedIntoKeepsWhatWasTyped)
{
    shop.exec("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES "
              "('Anápolis', 'GO', 'Goiás', '075.000-000')");
    auto& f = show<registries::FrmEmpresa>("1\n");
    d.click(f.Txtcidade);
    d.type("Anápolis");
    d.click(f.TxtEndereco);
    EXPECT_EQ(f.txtCep.text(), "075.000-000");
    d.click(f.TxtConta);
    d.type("x");
    d.press(ui::Key::Back);
    d.click(f.TxtEndereco);
    EXPECT_EQ(f.TxtConta.text(), "");
    d.click(f.CmdAlterar);
    EXPECT_EQ(company(), std::vector<std::string>{"Anápolis|GO|075.000-000|341|0001|"});
}

// The employee's bank boxes hang the free-text account and holder on the
// branch, and the account's click empties the holder: a click through any
// of them leaves what hangs below as shown and gives the box back; a key
// typed into the bank is a new choice and empties what hangs on it.
TEST_F(BoxLeave, TheEmployeesAccountComesBackWithTheBank)
{
    auto& f = show<staff::FrmFuncionario>("1\n");
    typeOver(f.Txtcorrentista, "Rita Lopes Silva");
    d.click(f.TxtBanco);
    EXPECT_EQ(f.TxtBanco.text(), "");
    EXPECT_EQ(f.TxtConta.text(), "9876-0") << "shown until a key goes into the bank";
    d.click(f.TxtConta);
    EXPECT_EQ(f.TxtConta.text(), "");
    EXPECT_EQ(f.Txtcorrentista.text(), "Rita Lopes Silva") << "shown until a key goes into the account";
    d.click(f.TxtEndereco);
    EXPECT_EQ(f.TxtBanco.text(), "341");
    EXPECT_EQ(f.TxtAgencia.text(), "0001");
    EXPECT_EQ(f.TxtConta.text(), "9876-0");
    EXPECT_EQ(f.Txtcorrentista.text(), "Rita Lopes Silva");
    d.click(f.TxtBanco);
    d.type("2");
    EXPECT_EQ(f.TxtAgencia.text(), "");
    EXPECT_EQ(f.TxtConta.text(), "");
    EXPECT_EQ(f.Txtcorrentista.text(), "");
}

// An account typed under the company's branch stays on the screen while a
// click passes through the branch, and is what Alterar stores.
TEST_F(BoxLeave, AnAccountTypedSurvivesAClickThroughItsBranch)
{
    shop.exec("INSERT INTO ContaCorrente (codigo, descbanco, agencia, descagencia, conta, correntista) VALUES "
              "('341', 'ITAU', '0001', 'Centro', '9876-0', 'Rita Lopes')");
    auto& f = show<registries::FrmEmpresa>("1\n");
    typeOver(f.TxtConta, "9876-0");
    d.click(f.TxtAgencia);
    EXPECT_EQ(f.TxtAgencia.text(), "");
    EXPECT_EQ(f.TxtConta.text(), "9876-0");
    EXPECT_EQ(f.LblDescConta.caption(), "Rita Lopes");
    d.click(f.CmdAlterar);
    EXPECT_EQ(company(), std::vector<std::string>{"Goiânia|GO|074.000-000|341|0001|9876-0"});
}

// The customer's city boxes: a click passing through gives back the city,
// its state and the CEP typed, a CEP under no city too; a city left by the
// mouse is checked as Enter checks it.
TEST_F(BoxLeave, TheCustomersCityBoxesGiveBackWhatAPassingClickEmptied)
{
    shop.exec("UPDATE Clientes SET cidade = 'Goiânia', uf = 'GO' WHERE codigo = '000001'");
    auto& f = show<customers::FrmCliente>("1\n");
    typeOver(f.txtCep, "074100200");
    typeOver(f.TxtCep2, "075100300");
    d.click(f.Txtcidade);
    EXPECT_EQ(f.txtCep.text(), registries::AddressBlock::ClearedCep) << "the click empties it for a new choice";
    d.click(f.TxtCidade2);
    d.click(f.TxtEndereco);
    EXPECT_EQ(f.Txtcidade.text(), "Goiânia");
    EXPECT_EQ(f.LblEstado.caption(), "GO");
    EXPECT_EQ(f.txtCep.text(), "074.100-200");
    EXPECT_EQ(f.TxtCidade2.text(), "");
    EXPECT_EQ(f.TxtCep2.text(), "075.100-300");
    d.answer({ui::mb::Yes, ui::mb::Yes});
    d.click(f.CmdAlterar);
    EXPECT_EQ(shop.rows("SELECT cidade || '|' || uf || '|' || cep || '|' || cep2 FROM Clientes"),
              std::vector<std::string>{"Goiânia|GO|074.100-200|075.100-300"});

    auto& again = show<customers::FrmCliente>("1\n");
    typeOver(again.TxtCidade2, "Goiania");
    d.click(again.TxtEndereco);
    EXPECT_EQ(d.lastMessage().text, registries::UnregisteredCityText);
    EXPECT_EQ(d.focused(), &again.TxtCidade2);
}

// The person responsible left by the mouse is checked as Enter checks it: a
// name that is no user is said and emptied, never dropped unseen.
TEST_F(BoxLeave, TheResponsibleLeftByTheMouseMustBeAUser)
{
    auto& f = show<customers::FrmCliente>("1\n");
    typeOver(f.TxtResponsavel, "Carla Reis");
    d.click(f.TxtEmail);
    EXPECT_EQ(d.lastMessage().text, customers::UnregisteredUserText);
    EXPECT_EQ(f.TxtResponsavel.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtResponsavel);
    d.type("Ana Souza");
    d.click(f.TxtEmail);
    EXPECT_EQ(f.TxtResponsavel.text(), "Ana Souza");
}

// A city typed without its accent and left by the mouse is refused at its
// box, as Enter would have found it missing; nothing stored under it.
TEST_F(BoxLeave, ACityLeftByTheMouseMustBeRegistered)
{
    auto& b = d.start<registries::FrmBairro>();
    d.type("Goiania");
    d.click(b.TxtBairro);
    EXPECT_EQ(d.lastMessage().text, registries::UnregisteredCityText);
    EXPECT_EQ(d.focused(), &b.Txtcidade);
    d.press('A', ui::Mod::Ctrl);
    d.type("goiânia");
    d.click(b.TxtBairro);
    EXPECT_EQ(b.LblUf.caption(), "GO");
    EXPECT_EQ(d.focused(), &b.TxtBairro);

    auto& a = show<registries::FrmAgencia>("341\n0001\n");
    typeOver(a.Txtcidade, "Goiania");
    d.click(a.TxtFax);
    EXPECT_EQ(d.lastMessage().text, registries::UnregisteredCityText);
    EXPECT_EQ(d.focused(), &a.Txtcidade);
}

// The position code left by the mouse is padded and sought: its own name
// beside it, or refused in words when no such position is registered.
TEST_F(BoxLeave, APositionCodeLeftByTheMouseIsPaddedAndSought)
{
    auto& f = show<finance::FrmAutorizadores>("1\n");
    typeOver(f.TxtCodCargo, "9");
    d.click(f.TxtNome);
    EXPECT_EQ(d.lastMessage().text, finance::UnregisteredPositionText);
    EXPECT_EQ(f.TxtCodCargo.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtCodCargo);

    d.type("2");
    d.click(f.TxtNome);
    EXPECT_EQ(f.TxtCodCargo.text(), "002");
    EXPECT_EQ(f.LblDescricao.caption(), "Caixa");
    d.click(f.CmdAlterar);
    EXPECT_EQ(shop.rows("SELECT codcargo || '|' || desccargo FROM Autorizacao"), std::vector<std::string>{"002|Caixa"});
}

}  // namespace
