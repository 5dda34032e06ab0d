// Boxes that name a stored record again over the one shown: Enter in a city
// or district box left as it was takes the name again and leaves the CEP
// the screen holds (the record's, or one the clerk typed), so Alterar
// stores that CEP, never the district's or the city's put back over it; and
// a city or position deleted from its register since the record was stored
// is accepted as the record holds it, so the record can still be altered
// and the window left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RegisterShop.h"
#include "platform/ui/MessageBox.h"
#include "support/BoxSweep.h"

namespace {

struct CepCase {
    const char* window;
    const char* keys;       // show the stored record
    const char* place;      // puts the record in Goiânia, Centro, CEP 074.100-100
    const char* stored;     // reads the record's CEP back
    const char* enterBox;   // the box reached by the keyboard and left with Enter
    // Reached by Tab round the window (the district register's district box,
    // left, sends the focus on to the CEP), otherwise by Shift+Tab.
    bool forward = false;
};

const CepCase CepCases[] = {
    {"FrmCliente", "1\n",
     "UPDATE Clientes SET cidade = 'Goiânia', uf = 'GO', bairro = 'Centro', cep = '074.100-100'",
     "SELECT cep FROM Clientes", "TxtBairro"},
    {"FrmFornecedor", "1\n",
     "UPDATE Fornecedores SET cidade = 'Goiânia', uf = 'GO', bairro = 'Centro', cep = '074.100-100'",
     "SELECT cep FROM Fornecedores", "TxtBairro"},
    {"FrmEmpresa", "1\n",
     "UPDATE Empresa SET cidade = 'Goiânia', uf = 'GO', bairro = 'Centro', cep = '074.100-100'",
     "SELECT cep FROM Empresa", "TxtBairro"},
    {"FrmFuncionario", "1\n",
     "UPDATE Funcionarios SET cidade = 'Goiânia', uf = 'GO', bairro = 'Centro', cep = '074.100-100'",
     "SELECT cep FROM Funcionarios", "TxtBairro"},
    {"FrmBairro", "goi\ncentro\n", "UPDATE Bairro SET Cep = '074.100-100'", "SELECT Cep FROM Bairro", "Txtcidade",
     true},
};

class ShownRecordAgain : public testsupport::RegisterShop, public ::testing::Test {};

TEST(ShownRecordAgainTable, EnterInAnUnchangedCityOrDistrictBoxKeepsTheCep)
{
    for (const CepCase& c : CepCases) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(c.window) + (typed ? ", CEP typed" : ", CEP as stored"));
            testsupport::RegisterShop t;
            t.shop.exec(c.place);
            const std::string expected = typed ? "074.200-200" : "074.100-100";
            testsupport::WithWindow(t.d, c.window, [&](ui::Form& f) {
                t.d.type(c.keys);
                auto& cep = testsupport::BoxNamed(f, "txtCep");
                ASSERT_EQ(cep.text(), "074.100-100");
                if (typed)
                    t.typeOver(cep, "074200200");
                else
                    t.d.click(cep);
                auto& box = testsupport::BoxNamed(f, c.enterBox);
                std::string visited;
                for (int i = 0; i < 16 && t.d.focused() != &box; ++i) {
                    t.d.press(ui::Key::Tab, c.forward ? ui::Mod::None : ui::Mod::Shift);
                    visited += " " + (t.d.focused() ? t.d.focused()->name() : std::string("-"));
                }
                ASSERT_EQ(t.d.focused(), &box) << visited;
                t.d.press(ui::Key::Enter);
                EXPECT_EQ(cep.text(), expected);
                t.d.answer({ui::mb::Yes, ui::mb::Yes});
                t.d.click(dynamic_cast<ui::Control&>(*f.find("CmdAlterar")));
                EXPECT_EQ(t.shop.rows(c.stored), std::vector<std::string>{expected});
            });
        }
    }
}

struct HeldCase {
    const char* window;
    const char* keys;
    const char* hold;       // makes the record hold a value its register no longer has
    const char* box;        // the box clicked through
    const char* typedBox;   // the box the clerk changes
    const char* stored;     // reads the record back
    std::vector<std::string> expected;
};

TEST(ShownRecordAgainTable, AValueTheRecordHoldsIsAcceptedThoughNoLongerRegistered)
{
    const HeldCase cases[] = {
        {"FrmFornecedor", "1\n", "UPDATE Fornecedores SET cidade = 'Brasília', uf = 'DF'", "Txtcidade",
         "TxtEndereco", "SELECT cidade, endereco FROM Fornecedores", {"Brasília|Rua Nova 5"}},
        {"FrmEmpresa", "1\n", "UPDATE Empresa SET cidade = 'Brasília', uf = 'DF'", "Txtcidade", "TxtEndereco",
         "SELECT cidade, endereco FROM Empresa", {"Brasília|Rua Nova 5"}},
        {"FrmAgencia", "341\n0001\n", "UPDATE Agencia SET cidade = 'Brasília', uf = 'DF'", "Txtcidade",
         "TxtEndereco", "SELECT cidade, endereco FROM Agencia", {"Brasília|Rua Nova 5"}},
        {"FrmCliente", "1\n", "UPDATE Clientes SET cidade = 'Brasília', uf = 'DF'", "Txtcidade", "TxtEndereco",
         "SELECT cidade, endereco FROM Clientes", {"Brasília|Rua Nova 5"}},
        {"FrmFuncionario", "1\n", "UPDATE Funcionarios SET cidade = 'Brasília', uf = 'DF'", "Txtcidade",
         "TxtEndereco", "SELECT cidade, endereco FROM Funcionarios", {"Brasília|Rua Nova 5"}},
        {"FrmAutorizadores", "1\n", "DELETE FROM Cargo WHERE Codigo = '001'", "TxtCodCargo", "TxtNome",
         "SELECT nome, codcargo, desccargo FROM Autorizacao", {"Rua Nova 5|001|Gerente"}},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.window);
        testsupport::RegisterShop t;
        t.shop.exec(c.hold);
        testsupport::WithWindow(t.d, c.window, [&](ui::Form& f) {
            t.d.type(c.keys);
            auto& box = testsupport::BoxNamed(f, c.box);
            const std::string held = box.text();
            t.d.click(box);
            t.typeOver(testsupport::BoxNamed(f, c.typedBox), "Rua Nova 5");
            EXPECT_TRUE(t.d.messages().empty()) << t.d.lastMessage().text;
            EXPECT_EQ(box.text(), held);
            t.d.answer({ui::mb::Yes, ui::mb::Yes});
            t.d.click(dynamic_cast<ui::Control&>(*f.find("CmdAlterar")));
            EXPECT_TRUE(t.d.messages().empty()) << t.d.lastMessage().text;
            EXPECT_EQ(t.shop.rows(c.stored), c.expected);
            // Passed through again, it lets the window go.
            t.d.click(box);
            t.d.closeBox(f);
            EXPECT_FALSE(t.d.isOpen(c.window));
        });
    }
}

// A district or city typed anew still brings its own CEP.
TEST_F(ShownRecordAgain, ANameTypedAnewBringsItsCep)
{
    shop.exec("UPDATE Empresa SET cidade = 'Goiânia', uf = 'GO', bairro = 'Centro', cep = '074.100-100'");
    shop.exec("INSERT INTO Bairro (Cidade, Descricao, Estado, Cep) VALUES ('Goiânia', 'Setor Sul', 'GO', "
              "'074.300-300')");
    testsupport::WithWindow(d, "FrmEmpresa", [&](ui::Form& f) {
        d.type("1\n");
        typeOver(testsupport::BoxNamed(f, "TxtBairro"), "setor sul\n");
        EXPECT_EQ(testsupport::BoxNamed(f, "txtCep").text(), "074.300-300");
    });
}

}  // namespace
