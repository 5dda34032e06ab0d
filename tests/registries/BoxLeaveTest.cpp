// What a box does when the clerk only passes through it or leaves it by the
// mouse: a click into a box whose rule empties it for a new choice gives the
// shown value back when nothing was chosen; a city or position box checks on
// every leave what it checks on Enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RegisterShop.h"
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
// branch: a click through the bank gives all of them back.
TEST_F(BoxLeave, TheEmployeesAccountComesBackWithTheBank)
{
    auto& f = show<staff::FrmFuncionario>("1\n");
    d.click(f.TxtBanco);
    EXPECT_EQ(f.TxtConta.text(), "");
    d.click(f.TxtEndereco);
    EXPECT_EQ(f.TxtBanco.text(), "341");
    EXPECT_EQ(f.TxtAgencia.text(), "0001");
    EXPECT_EQ(f.TxtConta.text(), "9876-0");
    EXPECT_EQ(f.Txtcorrentista.text(), "Rita Lopes");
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
