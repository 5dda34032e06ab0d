// How the state and bank registers differ from the brand register: keys
// typed by the clerk, the bank's third field and its look-up by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/RegisterWindow.h"
#include "products/FrmEmbalagem.h"
#include "registries/FrmBanco.h"
#include "registries/FrmCidade.h"
#include "registries/FrmEstado.h"
#include "registries/PesquisaEstado.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextBox.h"

namespace {

using namespace registries;

class StatesAndBanks : public ::testing::Test {
protected:
    // The texts of the window's text boxes, in the order of its controls.
    static std::vector<std::string> boxTexts(const ui::Form& f)
    {
        std::vector<std::string> texts;
        for (const ui::Control* c : f.tabOrder())
            if (const auto* box = dynamic_cast<const ui::TextBox*>(c))
                texts.push_back(box->text());
        return texts;
    }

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

// A new name confirmed over the shown bank renames it: the screen keeps
// the bank shown, Alterar writes the name, and no save of a second bank
// under the same code is offered (which would say another user took it).
TEST_F(StatesAndBanks, ANewNameOverTheShownBankRenamesIt)
{
    shop.exec("INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('001', 'Banco Do Brasil', 'BB')");
    auto& f = d.start<FrmBanco>();
    d.type("1\n");
    d.click(f.TxtBanco);
    d.press('A', ui::Mod::Ctrl);
    d.type("banco do brasil sa\n");
    EXPECT_EQ(d.focused(), &f.TxtAbreviacao);
    EXPECT_FALSE(f.CmdGravar.enabled());
    EXPECT_TRUE(f.CmdAlterar.enabled());
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f.CmdAlterar);
    d.click(f.CmdAlterar);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(shop.rows("SELECT codigo, nome, abreviacao FROM Banco"),
              std::vector<std::string>{"001|Banco Do Brasil Sa|BB"});
}

// A new record whose key another workstation stores while the clerk types
// it: Gravar says the key was taken, asks no retry that could never store
// it, keeps the screen as typed with the key box to type another, and
// writes nothing over the other workstation's record.
TEST_F(StatesAndBanks, ACodeStoredMeanwhileByAnotherWorkstationIsSaidToBeTaken)
{
    const struct {
        const char* name;
        std::function<ui::Form&(ui::Driver&)> type;   // the new record typed, up to Gravar
        const char* elsewhere;
        const char* message;
        const char* rows;
        std::vector<std::string> expected;
    } cases[] = {
        {"state",
         [&](ui::Driver& d) -> ui::Form& {
             auto& f = d.start<FrmEstado>();
             d.type("sp\nsão paulo");
             return f;
         },
         "INSERT INTO Estado (Uf, Descricao) VALUES ('SP', 'Estado de São Paulo')",
         "Atenção!!! Esta sigla foi cadastrada por outro usuário enquanto este registro era digitado. Digite outra "
         "sigla.",
         "SELECT Uf, Descricao FROM Estado", {"SP|Estado de São Paulo"}},
        {"city",
         [&](ui::Driver& d) -> ui::Form& {
             shop.exec("INSERT INTO Estado (Uf, Descricao) VALUES ('GO', 'Goiás')");
             auto& f = d.start<FrmCidade>();
             d.type(" goiânia\ngo\n74000000\n");
             return f;
         },
         "INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES ('Goiânia', 'GO', 'Goiás', '___.___-___')",
         "Atenção!!! Esta cidade foi cadastrada por outro usuário enquanto este registro era digitado. VERIFIQUE!!!",
         "SELECT Municipio, Cep FROM Cidade", {"Goiânia|___.___-___"}},
        {"bank",
         [&](ui::Driver& d) -> ui::Form& {
             auto& f = d.start<FrmBanco>();
             d.type("341\nitau\nitau");
             return f;
         },
         "INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('341', 'Itaú Unibanco', 'ITAU')",
         "Atenção!!! Este código foi cadastrado por outro usuário enquanto este registro era digitado. Digite outro "
         "código.",
         "SELECT codigo, nome FROM Banco", {"341|Itaú Unibanco"}},
        {"packaging",
         [&](ui::Driver& d) -> ui::Form& {
             auto& f = d.start<products::FrmEmbalagem>();
             d.type("cx\ncaixa");
             return f;
         },
         "INSERT INTO Embalagem (Abreviacao, Descricao) VALUES ('CX', 'Caixa de papelão')",
         "Atenção!!! Esta abreviação foi cadastrada por outro usuário enquanto este registro era digitado. Digite "
         "outra abreviação.",
         "SELECT Abreviacao, Descricao FROM Embalagem", {"CX|Caixa de papelão"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Driver d;
        ui::Form& f = c.type(d);
        auto& gravar = dynamic_cast<core::RegisterWindow&>(f).CmdGravar;
        const auto typed = boxTexts(f);
        testsupport::RunElsewhere(shop.path(), c.elsewhere);
        core::SelectedBankCode = "x";
        d.clearMessages();
        d.click(gravar);
        ASSERT_EQ(d.messages().size(), 1u) << d.lastMessage().text;
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 16);
        EXPECT_EQ(shop.rows(c.rows), c.expected);
        EXPECT_EQ(boxTexts(f), typed);
        EXPECT_EQ(core::SelectedBankCode, "x");
        EXPECT_EQ(d.pendingAnswers(), 0);
    }
}

}  // namespace
