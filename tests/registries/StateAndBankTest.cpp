// How the state and bank registers differ from the brand register: keys
// typed by the clerk, the bank's third field and its look-up by name.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "registries/FrmBanco.h"
#include "registries/FrmEstado.h"
#include "registries/PesquisaEstado.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"

namespace {

using namespace registries;

class StatesAndBanks : public ::testing::Test {
protected:
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(StatesAndBanks, UfBoxTakesCapitalsAndNeverANumber)
{
    auto& f = d.start<FrmEstado>();
    struct Case {
        const char* typed;
        const char* shown;
    };
    for (const Case& c : {Case{"1", ""}, Case{"a1", "A1"}, Case{"sp", "SP"}, Case{" s", "S"}}) {
        f.TxtSigla.setText("");
        d.type(c.typed);
        EXPECT_EQ(f.TxtSigla.text(), c.shown) << c.typed;
    }
}

TEST_F(StatesAndBanks, StateAddAlterAndTheRefusals)
{
    auto& f = d.start<FrmEstado>();
    d.type("sp\n");
    EXPECT_TRUE(f.CmdGravar.enabled());
    d.type("são paulo");
    d.click(f.CmdGravar);
    EXPECT_EQ(core::SelectedStateUf, "SP");
    EXPECT_EQ(shop.rows("SELECT Uf, Descricao FROM Estado"), std::vector<std::string>{"SP|São Paulo"});

    // A new UF with the name of a stored state.
    d.type("xx\nSão Paulo");
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().text,
              "Atenção!!! Você esta tentando gravar o nome de um estado já cadastrado no sistema com outra sigla. "
              "VERIFIQUE!!!");
    EXPECT_EQ(shop.rows("SELECT Uf FROM Estado").size(), 1u);

    // Enter on a name with no UF.
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);
    d.type("Goiás\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve preencher a sigla do estado de um registro novo.");
    EXPECT_EQ(d.focused(), &f.TxtSigla);

    // Enter on a stored name brings its UF; a new name is then an alteration.
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);
    d.type("SÃO PAULO\n");
    EXPECT_EQ(f.TxtSigla.text(), "SP");
    EXPECT_EQ(d.focused(), &f.CmdAlterar);
    core::SelectedStateUf.clear();
    f.TxtDescricao.setText("Sao Paulo");
    d.click(f.CmdAlterar);
    EXPECT_EQ(shop.rows("SELECT Uf, Descricao FROM Estado"), std::vector<std::string>{"SP|Sao Paulo"});
    EXPECT_EQ(core::SelectedStateUf, "SP");
}

TEST_F(StatesAndBanks, StateLookupHandsTheUfBackAndEmptiesTheVariable)
{
    shop.exec("INSERT INTO Estado (Uf, Descricao) VALUES ('GO', 'Goiás'), ('AC', 'Acre')");
    auto& f = d.start<FrmEstado>();
    d.onModal<PesquisaEstado>([&](PesquisaEstado& w) {
        ASSERT_EQ(w.CmbEstado.listCount(), 2);
        EXPECT_EQ(w.CmbEstado.list(0), "Acre                           - AC");
        d.chooseItem(w.CmbEstado, 1);
        d.press(ui::Key::Escape);   // chosen, then closed: the choice stands
    });
    d.click(f.CmdPesquisa);
    EXPECT_EQ(f.TxtSigla.text(), "GO");
    EXPECT_EQ(f.TxtDescricao.text(), "Goiás");
    EXPECT_TRUE(f.CmdAlterar.enabled());
    EXPECT_EQ(core::SelectedStateUf, "");
}

TEST_F(StatesAndBanks, BankCodeIsPaddedAndFoundOrNew)
{
    shop.exec("INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('001', 'Banco Do Brasil', 'BB')");
    auto& f = d.start<FrmBanco>();
    EXPECT_EQ(f.TxtCodigo.text(), "");
    d.type("x");
    EXPECT_EQ(f.TxtCodigo.text(), "");
    d.type("1\n");
    EXPECT_EQ(f.TxtCodigo.text(), "001");
    EXPECT_EQ(f.TxtBanco.text(), "Banco Do Brasil");
    EXPECT_EQ(f.TxtAbreviacao.text(), "BB");
    EXPECT_TRUE(f.CmdAlterar.enabled());

    d.click(f.TxtCodigo);
    d.type("7");
    d.press(ui::Key::Tab);   // left by Tab: padded all the same
    EXPECT_EQ(f.TxtCodigo.text(), "007");
    d.press(ui::Key::Tab);
    d.type("bradesco\n");
    EXPECT_TRUE(f.CmdGravar.enabled());
    EXPECT_EQ(d.focused(), &f.TxtAbreviacao);
    d.type("brad\n");
    EXPECT_EQ(f.TxtAbreviacao.text(), "BRAD");
    EXPECT_EQ(d.focused(), &f.CmdGravar);
    d.press(ui::Key::Enter);
    EXPECT_EQ(shop.rows("SELECT codigo, nome, abreviacao FROM Banco ORDER BY codigo"),
              (std::vector<std::string>{"001|Banco Do Brasil|BB", "007|Bradesco|BRAD"}));
    EXPECT_EQ(core::SelectedBankCode, "007");

    // Enter on a stored name shows that bank, whatever code was typed.
    d.type("5");
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);
    d.type("banco do brasil\n");
    EXPECT_EQ(f.TxtCodigo.text(), "001");
    EXPECT_EQ(d.focused(), &f.TxtAbreviacao);
}

TEST_F(StatesAndBanks, ACodeStoredMeanwhileByAnotherWorkstationIsReportedNotLost)
{
    auto& f = d.start<FrmBanco>();
    d.type("341\nitau\nitau");
    // Another workstation stores 341 before this one presses Gravar.
    shop.exec("INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('341', 'Itaú Unibanco', 'ITAU')");
    core::SelectedBankCode = "x";
    d.answer(ui::mb::No);
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().style, 20);
    EXPECT_NE(d.lastMessage().text.find("Não foi possivel executar esta operação"), std::string::npos);
    EXPECT_EQ(core::SelectedBankCode, "x");
    EXPECT_EQ(shop.rows("SELECT nome FROM Banco"), std::vector<std::string>{"Itaú Unibanco"});
}

}  // namespace
