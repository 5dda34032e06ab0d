// What a box does when the clerk only passes through it or leaves it by the
// mouse: a click into a box whose rule empties it for a new choice gives the
// shown value back when nothing was chosen; a city or position box checks on
// every leave what it checks on Enter.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RegisterShop.h"
#include "core/LookupList.h"
#include "customers/FrmCliente.h"
#include "finance/FrmAutorizadores.h"
#include "platform/ui/MessageBox.h"
#include "registries/AddressBlock.h"
#include "registries/FrmAgencia.h"
#include "registries/FrmBairro.h"
#include "registries/FrmCidade.h"
#include "registries/FrmEmpresa.h"
#include "registries/FrmFornecedor.h"
#include "registries/PesquisaCidade.h"
#include "staff/FrmFuncionario.h"

namespace {

// The register shop with a city and an account on the company and the
// employee.
class LeaveShop : public testsupport::RegisterShop {
public:
    LeaveShop()
    {
        shop.exec("UPDATE Empresa SET cidade = 'Goiânia', uf = 'GO', cep = '074.000-000', banco = '341', "
                  "descbanco = 'ITAU', agencia = '0001', descagencia = 'Centro', conta = '1234-5', "
                  "descconta = 'Loja Centro Ltda' WHERE codigo = '001'");
        shop.exec("UPDATE Funcionarios SET banco = '341', agencia = '0001', conta = '9876-0', "
                  "correntista = 'Rita Lopes' WHERE codigo = '001'");
    }
};

class BoxLeave : public LeaveShop, public ::testing::Test {
public:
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
// mouse is checked as Enter checks it (the unregistered ones, every way out:
// UnregisteredCity below).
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

}

// The person responsible left by the mouse is checked as Enter checks it: a
// name that is no user is said, never dropped unseen, and the box shows
// again the user the customer holds, the clerk kept in it; that user
// stands though deleted since.
TEST_F(BoxLeave, TheResponsibleLeftByTheMouseMustBeAUser)
{
    auto& f = show<customers::FrmCliente>("1\n");
    typeOver(f.TxtResponsavel, "Carla Reis");
    d.click(f.TxtEmail);
    EXPECT_EQ(d.lastMessage().text, customers::UnregisteredUserText);
    EXPECT_EQ(f.TxtResponsavel.text(), "Ana Souza");
    EXPECT_EQ(d.focused(), &f.TxtResponsavel);
    shop.exec("DELETE FROM Usuario WHERE Nome = 'Ana Souza'");
    d.clearMessages();
    d.press(ui::Key::Enter);
    d.click(f.TxtEmail);
    EXPECT_EQ(d.messages().size(), 0u) << d.lastMessage().text;
    EXPECT_EQ(f.TxtResponsavel.text(), "Ana Souza");
}

// A city typed without its accent and left by the mouse is refused at the
// district register's city box; nothing stored under it. (The address
// screens offer to register it instead: UnregisteredCity below.)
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
}

// The position code left by the mouse is padded and sought: its own name
// beside it, or refused in words when no such position is registered.
TEST_F(BoxLeave, APositionCodeLeftByTheMouseIsPaddedAndSought)
{
    auto& f = show<finance::FrmAutorizadores>("1\n");
    typeOver(f.TxtCodCargo, "9");
    d.click(f.TxtNome);
    EXPECT_EQ(d.lastMessage().text, finance::UnregisteredPositionText);
    // Kept as typed, for mending.
    EXPECT_EQ(f.TxtCodCargo.text(), "009");
    EXPECT_EQ(d.focused(), &f.TxtCodCargo);

    typeOver(f.TxtCodCargo, "2");
    d.click(f.TxtNome);
    EXPECT_EQ(f.TxtCodCargo.text(), "002");
    EXPECT_EQ(f.LblDescricao.caption(), "Caixa");
    d.click(f.CmdAlterar);
    EXPECT_EQ(shop.rows("SELECT codcargo || '|' || desccargo FROM Autorizacao"), std::vector<std::string>{"002|Caixa"});
}

// A city box emptied by a click, then Enter (the city list opens) and the
// list closed with nothing chosen, then a click on to the address: the
// record keeps its city, state and CEP, and Alterar stores the address typed
// beside them. The registers share the address block's rule.
TEST(ClickedBoxLeftUnchosen, ACityClickedThenEnterAndTheListClosedGivesItsValueBack)
{
    struct Case {
        const char* name;
        std::function<ui::Form&(LeaveShop&)> show;
        const char* city;
        const char* cep;
        const char* state;
        const char* address;
        // The record's city, state, CEP and address, as stored.
        const char* read;
        std::vector<int> answers;
    };
    const Case cases[] = {
        {"customer, home", [](LeaveShop& t) -> ui::Form& { return t.show<customers::FrmCliente>("1\n"); }, "Txtcidade",
         "txtCep", "LblEstado", "TxtEndereco", "SELECT cidade || '|' || uf || '|' || cep || '|' || endereco FROM Clientes",
         {ui::mb::Yes, ui::mb::Yes}},
        {"customer, work", [](LeaveShop& t) -> ui::Form& { return t.show<customers::FrmCliente>("1\n"); }, "TxtCidade2",
         "TxtCep2", "LblEstado2", "TxtEndereco2",
         "SELECT cidade2 || '|' || uf2 || '|' || cep2 || '|' || endereco2 FROM Clientes", {ui::mb::Yes, ui::mb::Yes}},
        {"supplier", [](LeaveShop& t) -> ui::Form& { return t.show<registries::FrmFornecedor>("1\n"); }, "Txtcidade",
         "txtCep", "LblEstado", "TxtEndereco",
         "SELECT cidade || '|' || uf || '|' || cep || '|' || endereco FROM Fornecedores", {}},
        {"company", [](LeaveShop& t) -> ui::Form& { return t.show<registries::FrmEmpresa>("1\n"); }, "Txtcidade",
         "txtCep", "LblEstado", "TxtEndereco",
         "SELECT cidade || '|' || uf || '|' || cep || '|' || endereco FROM Empresa", {}},
        {"employee", [](LeaveShop& t) -> ui::Form& { return t.show<staff::FrmFuncionario>("1\n"); }, "Txtcidade",
         "txtCep", "LblEstado", "TxtEndereco",
         "SELECT cidade || '|' || uf || '|' || cep || '|' || endereco FROM Funcionarios", {}},
        {"branch", [](LeaveShop& t) -> ui::Form& { return t.show<registries::FrmAgencia>("341\n0001\n"); }, "Txtcidade",
         "TxtCep", "LblEstado", "TxtEndereco",
         "SELECT cidade || '|' || uf || '|' || cep || '|' || endereco FROM Agencia", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeaveShop t;
        for (const char* table : {"Clientes", "Fornecedores", "Empresa", "Funcionarios", "Agencia"})
            t.shop.exec(std::string("UPDATE ") + table
                        + " SET cidade = 'Goiânia', uf = 'GO', cep = '074.100-200', endereco = 'Rua A 1'");
        t.shop.exec("UPDATE Clientes SET cidade2 = 'Goiânia', uf2 = 'GO', cep2 = '074.100-200', endereco2 = 'Rua A 1'");
        int listsClosed = 0;
        t.d.onModal<registries::PesquisaCidade>([&](registries::PesquisaCidade& list) {
            ++listsClosed;
            t.d.closeBox(list);
        });
        ui::Form& f = c.show(t);
        auto& city = dynamic_cast<ui::TextBox&>(*f.find(c.city));
        auto& address = dynamic_cast<ui::TextBox&>(*f.find(c.address));
        t.typeOver(address, "Rua Nova 5");
        t.d.click(city);
        EXPECT_EQ(city.text(), "") << "the click empties it for a new choice";
        t.d.press(ui::Key::Enter);
        EXPECT_EQ(listsClosed, 1);
        t.d.click(address);
        EXPECT_EQ(city.text(), "Goiânia");
        EXPECT_EQ(dynamic_cast<ui::TextBox&>(*f.find(c.cep)).text(), "074.100-200");
        EXPECT_EQ(dynamic_cast<ui::Label&>(*f.find(c.state)).caption(), "GO");
        for (int a : c.answers)
            t.d.answer(a);
        t.d.click(dynamic_cast<ui::Control&>(*f.find("CmdAlterar")));
        EXPECT_EQ(t.shop.rows(c.read), std::vector<std::string>{"Goiânia|GO|074.100-200|Rua Nova 5"});
    }
}

// The bank, branch and account boxes of a record's own account: a click,
// Enter (the box's list closed with nothing chosen, or no list behind it),
// then a click on: Alterar stores the account as it was.
TEST(ClickedBoxLeftUnchosen, ABankBoxClickedThenEnterAndNothingChosenGivesTheAccountBack)
{
    struct Case {
        const char* name;
        std::function<ui::Form&(LeaveShop&)> show;
        const char* box;
        // The list Enter opens in the emptied box; none for a free-text account.
        const char* list;
        const char* read;
        const char* stored;
    };
    const Case cases[] = {
        {"company, bank", [](LeaveShop& t) -> ui::Form& { return t.show<registries::FrmEmpresa>("1\n"); }, "TxtBanco",
         "PesquisaBanco", "SELECT banco || '|' || agencia || '|' || conta FROM Empresa", "341|0001|1234-5"},
        {"company, branch", [](LeaveShop& t) -> ui::Form& { return t.show<registries::FrmEmpresa>("1\n"); },
         "TxtAgencia", "PesquisaAgencia", "SELECT banco || '|' || agencia || '|' || conta FROM Empresa",
         "341|0001|1234-5"},
        {"company, account", [](LeaveShop& t) -> ui::Form& { return t.show<registries::FrmEmpresa>("1\n"); },
         "TxtConta", "PesquisaConta", "SELECT banco || '|' || agencia || '|' || conta FROM Empresa", "341|0001|1234-5"},
        {"employee, bank", [](LeaveShop& t) -> ui::Form& { return t.show<staff::FrmFuncionario>("1\n"); }, "TxtBanco",
         "PesquisaBanco", "SELECT banco || '|' || agencia || '|' || conta || '|' || correntista FROM Funcionarios",
         "341|0001|9876-0|Rita Lopes"},
        {"employee, branch", [](LeaveShop& t) -> ui::Form& { return t.show<staff::FrmFuncionario>("1\n"); },
         "TxtAgencia", "PesquisaAgencia",
         "SELECT banco || '|' || agencia || '|' || conta || '|' || correntista FROM Funcionarios",
         "341|0001|9876-0|Rita Lopes"},
        {"employee, account", [](LeaveShop& t) -> ui::Form& { return t.show<staff::FrmFuncionario>("1\n"); },
         "TxtConta", "", "SELECT banco || '|' || agencia || '|' || conta || '|' || correntista FROM Funcionarios",
         "341|0001|9876-0|Rita Lopes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeaveShop t;
        int listsClosed = 0;
        if (*c.list)
            t.d.onModal(c.list, [&](ui::Form& list) {
                ++listsClosed;
                t.d.closeBox(list);
            });
        ui::Form& f = c.show(t);
        auto& box = dynamic_cast<ui::TextBox&>(*f.find(c.box));
        auto& address = dynamic_cast<ui::TextBox&>(*f.find("TxtEndereco"));
        t.typeOver(address, "Rua Nova 5");
        t.d.click(box);
        EXPECT_EQ(box.text(), "");
        t.d.press(ui::Key::Enter);
        EXPECT_EQ(listsClosed, *c.list ? 1 : 0);
        t.d.click(address);
        t.d.click(dynamic_cast<ui::Control&>(*f.find("CmdAlterar")));
        EXPECT_EQ(t.shop.rows(c.read), std::vector<std::string>{c.stored});
        EXPECT_EQ(t.shop.rows(std::string("SELECT endereco FROM ") + (f.name() == "FrmEmpresa" ? "Empresa" : "Funcionarios")),
                  std::vector<std::string>{"Rua Nova 5"});
    }
}

// The same visit over a record stored with no CEP: the city given back
// leaves the CEP box showing none, as it did; the check on leaving, which
// fills the CEP of a city chosen into an emptied CEP box, does not put the
// city's CEP there, and Alterar stores no CEP the clerk never saw.
TEST(ClickedBoxLeftUnchosen, ACityGivenBackLeavesACepBoxThatShowedNoneAsItWas)
{
    struct Case {
        const char* name;
        std::function<ui::Form&(LeaveShop&)> show;
        const char* city;
        const char* cep;
        const char* address;
        const char* read;
        std::vector<int> answers;
    };
    const Case cases[] = {
        {"customer, home", [](LeaveShop& t) -> ui::Form& { return t.show<customers::FrmCliente>("1\n"); }, "Txtcidade",
         "txtCep", "TxtEndereco", "SELECT cidade || '|' || ifnull(cep, '') FROM Clientes", {ui::mb::Yes, ui::mb::Yes}},
        {"customer, work", [](LeaveShop& t) -> ui::Form& { return t.show<customers::FrmCliente>("1\n"); }, "TxtCidade2",
         "TxtCep2", "TxtEndereco2", "SELECT cidade2 || '|' || ifnull(cep2, '') FROM Clientes",
         {ui::mb::Yes, ui::mb::Yes}},
        {"supplier", [](LeaveShop& t) -> ui::Form& { return t.show<registries::FrmFornecedor>("1\n"); }, "Txtcidade",
         "txtCep", "TxtEndereco", "SELECT cidade || '|' || ifnull(cep, '') FROM Fornecedores", {}},
        {"company", [](LeaveShop& t) -> ui::Form& { return t.show<registries::FrmEmpresa>("1\n"); }, "Txtcidade",
         "txtCep", "TxtEndereco", "SELECT cidade || '|' || ifnull(cep, '') FROM Empresa", {}},
        {"employee", [](LeaveShop& t) -> ui::Form& { return t.show<staff::FrmFuncionario>("1\n"); }, "Txtcidade",
         "txtCep", "TxtEndereco", "SELECT cidade || '|' || ifnull(cep, '') FROM Funcionarios", {}},
        {"branch", [](LeaveShop& t) -> ui::Form& { return t.show<registries::FrmAgencia>("341\n0001\n"); },
         "Txtcidade", "TxtCep", "TxtEndereco", "SELECT cidade || '|' || ifnull(cep, '') FROM Agencia", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeaveShop t;
        for (const char* table : {"Clientes", "Fornecedores", "Empresa", "Funcionarios", "Agencia"})
            t.shop.exec(std::string("UPDATE ") + table + " SET cidade = 'Goiânia', uf = 'GO', cep = NULL");
        t.shop.exec("UPDATE Clientes SET cidade2 = 'Goiânia', uf2 = 'GO', cep2 = NULL");
        t.d.onModal<registries::PesquisaCidade>([&](registries::PesquisaCidade& list) { t.d.closeBox(list); });
        ui::Form& f = c.show(t);
        const std::vector<std::string> stored = t.shop.rows(c.read);
        auto& city = dynamic_cast<ui::TextBox&>(*f.find(c.city));
        auto& cep = dynamic_cast<ui::TextBox&>(*f.find(c.cep));
        auto& address = dynamic_cast<ui::TextBox&>(*f.find(c.address));
        const std::string none = cep.text();
        t.typeOver(address, "Rua Nova 5");
        t.d.click(city);
        t.d.press(ui::Key::Enter);
        t.d.click(address);
        EXPECT_EQ(city.text(), "Goiânia");
        EXPECT_EQ(cep.text(), none) << "the city's CEP put over a CEP box that showed none";
        for (int a : c.answers)
            t.d.answer(a);
        t.d.click(dynamic_cast<ui::Control&>(*f.find("CmdAlterar")));
        EXPECT_EQ(t.shop.rows(c.read), stored);
    }
}

// While the bank or branch box of an employee's account is emptied by a
// click and its list, opened by Enter, is shown, the account and holder
// boxes below keep showing what they held, an account and holder the clerk
// typed included; the list closed with nothing chosen, a click on stores
// them.
TEST(ClickedBoxLeftUnchosen, ABankListOpenedFromAClickedBoxEmptiesNothingBelowIt)
{
    for (const char* clicked : {"TxtBanco", "TxtAgencia"}) {
        SCOPED_TRACE(clicked);
        LeaveShop t;
        std::vector<std::string> shownBelow;
        staff::FrmFuncionario* shown = nullptr;
        for (const char* list : {"PesquisaBanco", "PesquisaAgencia"})
            t.d.onModal(list, [&](ui::Form& l) {
                shownBelow = {shown->TxtConta.text(), shown->Txtcorrentista.text()};
                t.d.closeBox(l);
            });
        auto& f = t.show<staff::FrmFuncionario>("1\n");
        shown = &f;
        t.typeOver(f.TxtConta, "5555-1");
        t.typeOver(f.Txtcorrentista, "Rita Souza");
        t.d.click(dynamic_cast<ui::TextBox&>(*f.find(clicked)));
        t.d.press(ui::Key::Enter);
        EXPECT_EQ(shownBelow, (std::vector<std::string>{"5555-1", "Rita Souza"}));
        EXPECT_EQ(f.TxtConta.text(), "5555-1");
        t.d.click(f.TxtEndereco);
        t.d.click(f.CmdAlterar);
        EXPECT_EQ(t.shop.rows("SELECT banco || '|' || agencia || '|' || conta || '|' || correntista FROM Funcionarios"),
                  std::vector<std::string>{"341|0001|5555-1|Rita Souza"});
    }
}

}  // namespace

namespace {

// The district box and its neighbours on a window showing its record.
struct DistrictBoxes {
    ui::TextBox& district;
    ui::TextBox& cep;
    ui::TextBox& other;
    ui::Control& alterar;
};

struct AddressWindow {
    const char* name;
    const char* table;
    std::function<DistrictBoxes(testsupport::RegisterShop&)> show;
    // The questions Alterar asks, answered Yes.
    int alterQuestions = 0;
};

const std::vector<AddressWindow>& AddressWindows()
{
    static const std::vector<AddressWindow> windows = {
        {"company", "Empresa",
         [](testsupport::RegisterShop& t) -> DistrictBoxes {
             auto& w = t.show<registries::FrmEmpresa>("1\n");
             return {w.TxtBairro, w.txtCep, w.TxtEndereco, w.CmdAlterar};
         }},
        {"customer", "Clientes",
         [](testsupport::RegisterShop& t) -> DistrictBoxes {
             auto& w = t.show<customers::FrmCliente>("1\n");
             return {w.TxtBairro, w.txtCep, w.TxtEndereco, w.CmdAlterar};
         },
         2},
        {"supplier", "Fornecedores",
         [](testsupport::RegisterShop& t) -> DistrictBoxes {
             auto& w = t.show<registries::FrmFornecedor>("1\n");
             return {w.TxtBairro, w.txtCep, w.TxtEndereco, w.CmdAlterar};
         }},
        {"employee", "Funcionarios",
         [](testsupport::RegisterShop& t) -> DistrictBoxes {
             auto& w = t.show<staff::FrmFuncionario>("1\n");
             return {w.TxtBairro, w.txtCep, w.TxtEndereco, w.CmdAlterar};
         }},
    };
    return windows;
}

// Shows the window's record in Goiânia, district `district`.
DistrictBoxes ShowInGoiania(testsupport::RegisterShop& t, const AddressWindow& w, const std::string& district)
{
    t.shop.exec(std::string("UPDATE ") + w.table + " SET cidade = 'Goiânia', uf = 'GO', bairro = ?",
                {rt::Value(district)});
    return w.show(t);
}

std::vector<std::string> StoredDistrict(const testsupport::RegisterShop& t, const AddressWindow& w)
{
    return t.shop.rows(std::string("SELECT bairro FROM ") + w.table);
}

enum class WayOut { Enter, Tab, Click, Alterar };

// A district that is not registered under the city is asked about whatever
// the way out (the question Enter asks): No gives back the district the box showed and keeps the
// clerk in it, and a command clicked from it does not run. The company's
// block and the customer's own boxes take every way; the supplier and the
// employee share the company's block.
TEST(UnregisteredDistrict, IsAskedAboutWhateverTheWayOut)
{
    const std::vector<std::pair<std::string, std::vector<WayOut>>> cases = {
        {"company", {WayOut::Enter, WayOut::Tab, WayOut::Click, WayOut::Alterar}},
        {"customer", {WayOut::Enter, WayOut::Tab, WayOut::Click, WayOut::Alterar}},
        {"supplier", {WayOut::Tab}},
        {"employee", {WayOut::Click}},
    };
    for (const auto& [name, ways] : cases) {
        const AddressWindow& w = *std::find_if(AddressWindows().begin(), AddressWindows().end(),
                                               [&](const AddressWindow& a) { return a.name == name; });
        for (WayOut way : ways) {
            SCOPED_TRACE(name + " way " + std::to_string(static_cast<int>(way)));
            testsupport::RegisterShop t;
            const DistrictBoxes b = ShowInGoiania(t, w, "Centro");
            t.typeOver(b.district, "Vila Nova");
            t.d.clearMessages();
            t.d.answer(ui::mb::No);
            switch (way) {
            case WayOut::Enter: t.d.press(ui::Key::Enter); break;
            case WayOut::Tab: t.d.press(ui::Key::Tab); break;
            case WayOut::Click: t.d.click(b.other); break;
            case WayOut::Alterar: t.d.click(b.alterar); break;
            }
            ASSERT_FALSE(t.d.messages().empty());
            EXPECT_EQ(t.d.messages().front().text, "Atenção!!! Este bairro não está cadastro. Deseja cadastrar?");
            EXPECT_EQ(t.d.messages().size(), 1u) << "Alterar ran from the refused box";
            // The district the box showed as it was entered stands again.
            EXPECT_EQ(b.district.text(), "Centro");
            EXPECT_EQ(t.d.focused(), &b.district);
            EXPECT_EQ(StoredDistrict(t, w), std::vector<std::string>{"Centro"});
        }
    }
}

// The district the record already holds stands though no longer registered
// under its city: passed through by Enter or the mouse, nothing is asked and
// Alterar stores the rest of the alteration with it.
TEST(UnregisteredDistrict, TheOneTheRecordHoldsStands)
{
    for (const AddressWindow& w : AddressWindows()) {
        SCOPED_TRACE(w.name);
        testsupport::RegisterShop t;
        const DistrictBoxes b = ShowInGoiania(t, w, "Vila Velha");
        t.d.click(b.district);
        t.d.press(ui::Key::Enter);
        EXPECT_EQ(t.d.focused(), &b.cep);
        t.typeOver(b.other, "Rua Nova 5");
        t.d.click(b.district);
        t.d.click(b.other);
        EXPECT_EQ(t.d.messages().size(), 0u) << t.d.lastMessage().text;
        for (int i = 0; i < w.alterQuestions; ++i)
            t.d.answer(ui::mb::Yes);
        t.d.click(b.alterar);
        EXPECT_EQ(t.shop.rows(std::string("SELECT bairro || '|' || endereco FROM ") + w.table),
                  std::vector<std::string>{"Vila Velha|Rua Nova 5"});
    }
}

}  // namespace

namespace {

// The address screens' city box, its district box (none on the branch), CEP
// and street.
struct AddressBoxes {
    ui::TextBox& city;
    ui::TextBox* district;
    ui::TextBox& cep;
    ui::TextBox& street;
    ui::Control& alterar;
    // The city's and the district's list buttons.
    ui::Control& cityList;
    ui::Control* districtList;
};

struct AddressScreen {
    const char* name;
    std::function<AddressBoxes(testsupport::RegisterShop&)> show;
    // Stores the record in `city` (state GO, district Centro) with `cep`, an
    // SQL literal.
    std::function<void(testsupport::RegisterShop&, const std::string& city, const std::string& cep)> store;
    // City, CEP and street as stored.
    const char* read;
    // The questions Alterar asks, answered Yes.
    int alterQuestions = 0;
};

const std::vector<AddressScreen>& AddressScreens()
{
    const auto table = [](const char* name, const char* suffix = "", bool district = true) {
        return [=](testsupport::RegisterShop& t, const std::string& city, const std::string& cep) {
            const std::string n = suffix;
            t.shop.exec(std::string("UPDATE ") + name + " SET cidade" + n + " = '" + city + "', uf" + n
                        + " = 'GO', cep" + n + " = " + cep + (district ? ", bairro" + n + " = 'Centro'" : ""));
        };
    };
    static const std::vector<AddressScreen> screens = {
        {"customer, home",
         [](testsupport::RegisterShop& t) -> AddressBoxes {
             auto& w = t.show<customers::FrmCliente>("1\n");
             return {w.Txtcidade, &w.TxtBairro, w.txtCep, w.TxtEndereco, w.CmdAlterar, w.CmdPesquisa1, &w.CmdPesquisa2};
         },
         table("Clientes"), "SELECT cidade || '|' || ifnull(cep, '') || '|' || endereco FROM Clientes", 2},
        {"customer, work",
         [](testsupport::RegisterShop& t) -> AddressBoxes {
             auto& w = t.show<customers::FrmCliente>("1\n");
             return {w.TxtCidade2, &w.TxtBairro2, w.TxtCep2, w.TxtEndereco2, w.CmdAlterar, w.CmdPesquisa3,
                     &w.CmdPesquisa4};
         },
         table("Clientes", "2"), "SELECT cidade2 || '|' || ifnull(cep2, '') || '|' || endereco2 FROM Clientes", 2},
        {"supplier",
         [](testsupport::RegisterShop& t) -> AddressBoxes {
             auto& w = t.show<registries::FrmFornecedor>("1\n");
             return {w.Txtcidade, &w.TxtBairro, w.txtCep, w.TxtEndereco, w.CmdAlterar, w.CmdPesquisa1, &w.CmdPesquisa2};
         },
         table("Fornecedores"), "SELECT cidade || '|' || ifnull(cep, '') || '|' || endereco FROM Fornecedores"},
        {"company",
         [](testsupport::RegisterShop& t) -> AddressBoxes {
             auto& w = t.show<registries::FrmEmpresa>("1\n");
             return {w.Txtcidade, &w.TxtBairro, w.txtCep, w.TxtEndereco, w.CmdAlterar, w.CmdPesquisa1, &w.CmdPesquisa2};
         },
         table("Empresa"), "SELECT cidade || '|' || ifnull(cep, '') || '|' || endereco FROM Empresa"},
        {"employee",
         [](testsupport::RegisterShop& t) -> AddressBoxes {
             auto& w = t.show<staff::FrmFuncionario>("1\n");
             return {w.Txtcidade, &w.TxtBairro, w.txtCep, w.TxtEndereco, w.CmdAlterar, w.CmdPesquisa1, &w.CmdPesquisa2};
         },
         table("Funcionarios"), "SELECT cidade || '|' || ifnull(cep, '') || '|' || endereco FROM Funcionarios"},
        {"branch",
         [](testsupport::RegisterShop& t) -> AddressBoxes {
             auto& w = t.show<registries::FrmAgencia>("341\n0001\n");
             return {w.Txtcidade, nullptr, w.TxtCep, w.TxtEndereco, w.CmdAlterar, w.CmdPesquisa2, nullptr};
         },
         table("Agencia", "", false), "SELECT cidade || '|' || ifnull(cep, '') || '|' || endereco FROM Agencia"},
    };
    return screens;
}

enum class Way { Enter, Tab, ShiftTab, Click, Alterar };
const Way AllWays[] = {Way::Enter, Way::Tab, Way::ShiftTab, Way::Click, Way::Alterar};

const char* WayName(Way way)
{
    switch (way) {
    case Way::Enter: return "Enter";
    case Way::Tab: return "Tab";
    case Way::ShiftTab: return "Shift+Tab";
    case Way::Click: return "a click on the street";
    case Way::Alterar: return "the Alterar click";
    }
    return "";
}

void Leave(testsupport::RegisterShop& t, const AddressBoxes& b, Way way)
{
    switch (way) {
    case Way::Enter: t.d.press(ui::Key::Enter); break;
    case Way::Tab: t.d.press(ui::Key::Tab); break;
    case Way::ShiftTab: t.d.press(ui::Key::Tab, ui::Mod::Shift); break;
    case Way::Click: t.d.click(b.street); break;
    case Way::Alterar: t.d.click(b.alterar); break;
    }
}

// A city that is not registered is asked about whatever the way out (the
// question Enter asks): No gives the box back what it showed as it was
// entered and keeps the clerk in it, and Alterar clicked from it does not
// run.
TEST(UnregisteredCity, IsAskedAboutWhateverTheWayOut)
{
    for (const AddressScreen& s : AddressScreens())
        for (Way way : AllWays) {
            SCOPED_TRACE(std::string(s.name) + ", " + WayName(way));
            testsupport::RegisterShop t;
            s.store(t, "Goiânia", "'074.000-000'");
            const AddressBoxes b = s.show(t);
            const std::vector<std::string> stored = t.shop.rows(s.read);
            t.typeOver(b.city, "Xyzópolis");
            t.d.clearMessages();
            t.d.answer(ui::mb::No);
            Leave(t, b, way);
            ASSERT_FALSE(t.d.messages().empty());
            EXPECT_EQ(t.d.messages().front().text, registries::RegisterCityQuestion);
            EXPECT_EQ(t.d.messages().size(), 1u) << "went on from the refused box: " << t.d.lastMessage().text;
            // The city the box showed as it was entered stands again.
            EXPECT_EQ(b.city.text(), "Goiânia");
            EXPECT_EQ(t.d.focused(), &b.city);
            EXPECT_EQ(t.shop.rows(s.read), stored);
        }
}

// A name typed into the edit line of a city's or district's list is checked
// as one typed into the box: the question to register it, and on No the
// box, its CEP and the district show what they showed before the button.
TEST(UnregisteredCity, HandedBackByItsListIsAskedAbout)
{
    for (const AddressScreen& s : AddressScreens())
        for (const bool district : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (district ? ", district" : ", city"));
            testsupport::RegisterShop t;
            s.store(t, "Goiânia", "'074.000-000'");
            const AddressBoxes b = s.show(t);
            if (district && !b.districtList)
                continue;
            const std::string cep = b.cep.text();
            const std::string districtShown = b.district ? b.district->text() : "";
            t.d.onModal("*", [&t, district](ui::Form& list) {
                if (dynamic_cast<core::LookupList*>(&list))
                    t.d.type(district ? "Bairro Novo\n" : "Xyzópolis\n");
            });
            t.d.clearMessages();
            t.d.answer(ui::mb::No);
            t.d.click(district ? *b.districtList : b.cityList);
            ASSERT_EQ(t.d.messages().size(), 1u);
            EXPECT_EQ(t.d.messages().front().text,
                      district ? registries::RegisterDistrictQuestion : registries::RegisterCityQuestion);
            EXPECT_EQ(b.city.text(), "Goiânia");
            EXPECT_EQ(b.cep.text(), cep);
            if (b.district) {
                EXPECT_EQ(b.district->text(), districtShown);
            }
            EXPECT_EQ(t.d.focused(), district ? b.district : &b.city);
        }
}

// The city the record already holds stands though no longer registered:
// passed through by Enter or the mouse, nothing is asked and Alterar stores
// the rest of the alteration with it.
TEST(UnregisteredCity, TheOneTheRecordHoldsStands)
{
    for (const AddressScreen& s : AddressScreens())
        for (Way way : {Way::Enter, Way::Click}) {
            SCOPED_TRACE(std::string(s.name) + ", " + WayName(way));
            testsupport::RegisterShop t;
            s.store(t, "Vila Velha", "'074.000-000'");
            const AddressBoxes b = s.show(t);
            t.typeOver(b.street, "Rua Nova 5");
            t.d.press(ui::Key::Tab);
            ASSERT_EQ(t.d.focused(), &b.city);
            t.d.clearMessages();
            Leave(t, b, way);
            EXPECT_TRUE(t.d.messages().empty()) << t.d.lastMessage().text;
            for (int i = 0; i < s.alterQuestions; ++i)
                t.d.answer(ui::mb::Yes);
            t.d.click(b.alterar);
            EXPECT_EQ(t.shop.rows(s.read), std::vector<std::string>{"Vila Velha|074.000-000|Rua Nova 5"});
        }
}

// A record stored with no CEP: a city or district box passed through,
// holding what it held, fills in no CEP whatever the way out, Enter
// included, and Alterar stores none; a city typed anew brings its CEP by
// every way out alike.
TEST(PassedThrough, ACityOrDistrictLeftAsItWasFillsNoCep)
{
    enum class Box { City, District, NewCity };
    const char* const boxNames[] = {"city", "district", "new city"};
    for (const AddressScreen& s : AddressScreens())
        for (Box box : {Box::City, Box::District, Box::NewCity})
            for (Way way : AllWays) {
                SCOPED_TRACE(std::string(s.name) + ", " + boxNames[static_cast<int>(box)] + ", " + WayName(way));
                testsupport::RegisterShop t;
                t.shop.exec("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES "
                            "('Anápolis', 'GO', 'Goiás', '075.000-000')");
                s.store(t, "Goiânia", "NULL");
                const AddressBoxes b = s.show(t);
                if (box == Box::District && !b.district)
                    continue;
                const std::string none = b.cep.text();
                t.typeOver(b.street, "Rua Nova 5");
                if (box == Box::District) {
                    t.d.click(*b.district);
                    ASSERT_EQ(t.d.focused(), b.district);
                } else {
                    t.d.press(ui::Key::Tab);
                    ASSERT_EQ(t.d.focused(), &b.city);
                    if (box == Box::NewCity) {
                        t.d.press('A', ui::Mod::Ctrl);
                        t.d.type("Anápolis");
                    }
                }
                t.d.clearMessages();
                for (int i = 0; i < s.alterQuestions; ++i)
                    t.d.answer(ui::mb::Yes);
                Leave(t, b, way);
                const bool moved = box == Box::NewCity;
                if (way != Way::Alterar) {
                    EXPECT_TRUE(t.d.messages().empty()) << t.d.lastMessage().text;
                    EXPECT_EQ(b.cep.text(), moved ? std::string("075.000-000") : none);
                    t.d.click(b.alterar);
                }
                EXPECT_EQ(t.shop.rows(s.read), std::vector<std::string>{moved ? "Anápolis|075.000-000|Rua Nova 5"
                                                                                : "Goiânia||Rua Nova 5"});
            }
}

// A district the record holds stands only under the city it is held with: a
// city chosen anew takes no district it does not have, and Alterar stores
// none ("Centro" of Goiânia is never stored under Anápolis).
TEST(HeldDistrict, StandsOnlyUnderTheCityItIsHeldWith)
{
    for (const AddressScreen& s : AddressScreens()) {
        if (!std::string(s.name).starts_with("customer, home") && std::string(s.name) != "supplier"
            && std::string(s.name) != "company" && std::string(s.name) != "employee")
            continue;
        SCOPED_TRACE(s.name);
        testsupport::RegisterShop t;
        t.shop.exec("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES "
                    "('Anápolis', 'GO', 'Goiás', '075.000-000')");
        s.store(t, "Goiânia", "'074.000-000'");
        const AddressBoxes b = s.show(t);
        ASSERT_EQ(b.district->text(), "Centro");
        t.typeOver(b.city, "Anápolis");
        t.d.press(ui::Key::Tab);
        EXPECT_EQ(b.district->text(), "");
        for (int i = 0; i < s.alterQuestions; ++i)
            t.d.answer(ui::mb::Yes);
        t.d.click(b.alterar);
        const std::string table = std::string(s.read).substr(std::string(s.read).rfind(' ') + 1);
        EXPECT_EQ(t.shop.rows("SELECT cidade || '|' || ifnull(bairro, '') FROM " + table),
                  std::vector<std::string>{"Anápolis|"});
    }
}

// A city typed again as it stood is no new city: the CEP of the record's
// street stays, whatever the way out.
TEST(UnregisteredCity, RetypedAsItStoodKeepsTheStreetCep)
{
    for (const AddressScreen& s : AddressScreens())
        for (Way way : {Way::Tab, Way::Alterar}) {
            SCOPED_TRACE(std::string(s.name) + ", " + WayName(way));
            testsupport::RegisterShop t;
            s.store(t, "Goiânia", "'074.100-200'");
            const AddressBoxes b = s.show(t);
            const std::vector<std::string> stored = t.shop.rows(s.read);
            t.typeOver(b.city, "Goiânia");
            for (int i = 0; i < s.alterQuestions; ++i)
                t.d.answer(ui::mb::Yes);
            Leave(t, b, way);
            if (way != Way::Alterar) {
                EXPECT_EQ(b.cep.text(), "074.100-200");
                for (int i = 0; i < s.alterQuestions; ++i)
                    t.d.answer(ui::mb::Yes);
                t.d.click(b.alterar);
            }
            EXPECT_EQ(t.shop.rows(s.read), stored);
        }
}

// A city registered from the question Alterar's own click raised: the
// question took the click, and the clerk is told Alterar did not run; the
// next Alterar stores the city.
TEST(UnregisteredCity, RegisteredFromAlterarsQuestionSaysAlterarDidNotRun)
{
    for (const AddressScreen& s : AddressScreens()) {
        if (std::string(s.name) != "customer, home" && std::string(s.name) != "company")
            continue;
        SCOPED_TRACE(s.name);
        testsupport::RegisterShop t;
        s.store(t, "Goiânia", "'074.000-000'");
        const AddressBoxes b = s.show(t);
        const std::vector<std::string> stored = t.shop.rows(s.read);
        t.typeOver(b.city, "Xyzópolis");
        t.d.onModal<registries::FrmCidade>([&](registries::FrmCidade& c) {
            c.Txtcidade.setText("");
            t.d.type("xyzópolis\ngo\n");
            t.d.click(c.CmdGravar);
            t.d.press(ui::Key::Escape);
        });
        t.d.answer(ui::mb::Yes);
        t.d.clearMessages();
        t.d.click(b.alterar);
        ASSERT_FALSE(t.d.messages().empty());
        EXPECT_EQ(t.d.lastMessage().text,
                  "A cidade Xyzópolis foi cadastrada. O comando \"Alterar\" não foi executado: clique nele novamente.");
        EXPECT_EQ(t.shop.rows(s.read), stored);
        for (int i = 0; i < s.alterQuestions; ++i)
            t.d.answer(ui::mb::Yes);
        t.d.click(b.alterar);
        const std::string table = std::string(s.read).substr(std::string(s.read).rfind(' ') + 1);
        EXPECT_EQ(t.shop.rows("SELECT cidade FROM " + table), std::vector<std::string>{"Xyzópolis"});
    }
}

// An unregistered bank code typed over the company's or the employee's bank
// is refused in words on leaving, and the box shows again the bank, branch
// and account the record holds: the next Alterar stores them as they were.
TEST(RefusedBank, GivesBackTheBankBranchAndAccountShown)
{
    struct Screen {
        const char* name;
        std::function<std::pair<ui::TextBox*, ui::Control*>(testsupport::RegisterShop&)> show;
        const char* read;
    };
    const std::vector<Screen> screens = {
        {"company",
         [](testsupport::RegisterShop& t) {
             t.shop.exec("UPDATE Empresa SET banco = '341', descbanco = 'ITAU', agencia = '0001', "
                         "descagencia = 'Centro', conta = '1234-5', descconta = 'Loja Centro Ltda'");
             auto& w = t.show<registries::FrmEmpresa>("1\n");
             return std::pair<ui::TextBox*, ui::Control*>{&w.TxtBanco, &w.CmdAlterar};
         },
         "SELECT banco || '|' || agencia || '|' || conta FROM Empresa"},
        {"employee",
         [](testsupport::RegisterShop& t) {
             t.shop.exec("UPDATE Funcionarios SET Banco = '341', DescBanco = 'ITAU', Agencia = '0001', "
                         "DescAgencia = 'Centro', Conta = '1234-5', Correntista = 'Rita Lopes'");
             auto& w = t.show<staff::FrmFuncionario>("1\n");
             return std::pair<ui::TextBox*, ui::Control*>{&w.TxtBanco, &w.CmdAlterar};
         },
         "SELECT Banco || '|' || Agencia || '|' || Conta FROM Funcionarios"},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        testsupport::RegisterShop t;
        const auto [bank, alterar] = s.show(t);
        const std::vector<std::string> stored = t.shop.rows(s.read);
        t.typeOver(*bank, "999");
        t.d.clearMessages();
        t.d.press(ui::Key::Tab);
        ASSERT_FALSE(t.d.messages().empty());
        EXPECT_NE(t.d.lastMessage().text.find("banco que você informou não está cadastrado"), std::string::npos);
        EXPECT_EQ(bank->text(), "341");
        EXPECT_EQ(t.d.focused(), bank);
        t.d.answer(ui::mb::Yes);
        t.d.click(*alterar);
        EXPECT_EQ(t.shop.rows(s.read), stored);
        EXPECT_EQ(t.shop.rows(s.read), std::vector<std::string>{"341|0001|1234-5"});
    }
}

// A bank code the branch register refuses keeps the clerk in its box
// whatever box is clicked next, in words that stop the click: no branch is
// stored under a bank that does not exist.
TEST(RefusedBank, KeepsTheBranchRegisterInItsBox)
{
    testsupport::RegisterShop t;
    auto& w = t.d.start<registries::FrmAgencia>();
    t.d.type("34");
    for (ui::TextBox* box : {&w.TxtNome, &w.Txtcidade, &w.TxtAgencia}) {
        t.d.clearMessages();
        t.d.click(*box);
        ASSERT_FALSE(t.d.messages().empty());
        EXPECT_EQ(t.d.lastMessage().text, "Atenção!!! O banco que você informou não está cadastrado, VERIFIQUE.");
        EXPECT_EQ(t.d.focused(), &w.TxtBanco);
    }
    EXPECT_EQ(t.shop.rows("SELECT codigo FROM Agencia WHERE codigo = '034'"), std::vector<std::string>{});
}

// The district register's city box refusing a city keeps the clerk there,
// whatever box is clicked next.
TEST(UnregisteredCity, KeepsTheDistrictRegisterInItsBox)
{
    testsupport::RegisterShop t;
    auto& w = t.d.start<registries::FrmBairro>();
    t.d.type("Xyzópolis");
    for (ui::TextBox* box : {static_cast<ui::TextBox*>(&w.txtCep), &w.TxtBairro}) {
        t.d.clearMessages();
        t.d.click(*box);
        ASSERT_FALSE(t.d.messages().empty());
        EXPECT_EQ(t.d.lastMessage().text, registries::UnregisteredCityText);
        EXPECT_EQ(t.d.focused(), &w.Txtcidade);
    }
}

// A district stored without a CEP, shown after one with a CEP, shows no CEP
// of the other, and an Alterar with nothing typed there writes none.
TEST(DistrictWithoutCep, KeepsNoneThroughAnAlteration)
{
    testsupport::RegisterShop t;
    t.shop.exec("INSERT INTO Bairro (Cidade, Descricao, Estado, Cep) VALUES ('Goiânia', 'Vila Nova', 'GO', "
                "'074.100-000'), ('Goiânia', 'Setor Sul', 'GO', NULL)");
    auto& w = t.show<registries::FrmBairro>("goi\nvila nova\n");
    ASSERT_EQ(w.txtCep.text(), "074.100-000");
    t.typeOver(w.TxtBairro, "Setor Sul");
    t.d.press(ui::Key::Enter);
    EXPECT_NE(w.txtCep.text(), "074.100-000");
    t.d.answer(ui::mb::Yes);
    t.d.click(w.CmdAlterar);
    EXPECT_EQ(t.shop.rows("SELECT Descricao || '|' || ifnull(Cep, '') FROM Bairro WHERE Descricao IN ('Vila Nova', "
                          "'Setor Sul') ORDER BY Descricao"),
              (std::vector<std::string>{"Setor Sul|", "Vila Nova|074.100-000"}));
}

// A city whose state was deleted through the state register since is
// altered all the same: the state it holds stands.
TEST(HeldState, StandsInTheCityRegister)
{
    testsupport::RegisterShop t;
    t.shop.exec("DELETE FROM Estado WHERE Uf = 'GO'");
    auto& w = t.show<registries::FrmCidade>("goiânia\n");
    ASSERT_EQ(w.TxtSigla.text(), "GO");
    t.typeOver(w.txtCep, "074100200");
    t.d.answer(ui::mb::Yes);
    t.d.click(w.CmdAlterar);
    EXPECT_EQ(t.shop.rows("SELECT Estado || '|' || Cep FROM Cidade WHERE Municipio = 'Goiânia'"),
              std::vector<std::string>{"GO|074.100-200"});
}

}  // namespace
