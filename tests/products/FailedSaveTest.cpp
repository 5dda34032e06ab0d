// Saves of the products windows that fail. A station whose date the shop
// does not trust (a year ahead of its last day, no manager confirmed it):
// each window whose failed save asks to try again says the refusal in its
// own words instead, with no offer to try again that could not pass;
// nothing is stored, the screen is kept. A write that fails on the file
// (another workstation holding it) stores nothing, is said once and keeps
// the screen: the clerk's second press stores it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/Password.h"
#include "core/WorkstationDate.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Control.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextBox.h"
#include "products/FrmAcertoEstoque.h"
#include "products/FrmEstoque.h"
#include "products/FrmProduto.h"
#include "support/RegisterTestDatabase.h"

namespace {

struct RefusedSave {
    std::string window;
    // Opens the window and types the record up to its save, which it
    // clicks; gives the box that must keep what was typed, and its text.
    std::function<std::pair<ui::TextBox*, std::string>(ui::Driver&)> typeAndSave;
    // What the save would store: empty while nothing is.
    std::string stored;
};

void PrintTo(const RefusedSave& c, std::ostream* out)
{
    *out << c.window;
}

class ProductsShop {
protected:
    ProductsShop()
    {
        shop.exec("INSERT INTO GrupoM (Codigo, Descricao) VALUES ('001', 'Ferragens')");
        shop.exec("INSERT INTO SubGrupoM (CodGrupo, CodSubGrupo, DescSubGrupo) VALUES ('001', '001', 'Parafusos')");
        shop.exec("INSERT INTO Marca (Codigo, Descricao) VALUES ('001', 'Tigre')");
        shop.exec("INSERT INTO Embalagem (Abreviacao, Descricao) VALUES ('UN', 'Unidade')");
        shop.exec("INSERT INTO Fornecedores (codigo, fornecedor, fantasia) VALUES ('00001', 'Casa do Parafuso "
                  "Ltda', 'Casa Do Parafuso')");
        shop.exec("INSERT INTO Produto (Codigo, Produto) VALUES ('00000012', 'Tinta Acrílica'), "
                  "('00000014', 'Rolo De Lã')");
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000012', 'Tinta Acrílica', 1250)");
        shop.exec("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES ('Ana Souza', ?, '3')",
                  {core::HashPassword("abc123")});
        d.onModal("FrmSenhaGeral", [this](ui::Form&) { d.type("abc123\n"); });
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

class ShopDayRefusal : public ProductsShop, public ::testing::TestWithParam<RefusedSave> {
protected:
    ShopDayRefusal()
    {
        shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao) VALUES ('Loja', '2026-03-02')");
        core::ForgetWorkstationDate();
        d.clock().set(rt::DateTime(rt::Date(2027, 3, 2), 9));
    }
    ~ShopDayRefusal() override { core::ForgetWorkstationDate(); }
};

TEST_P(ShopDayRefusal, IsSaidWithNoRetryNothingStoredAndTheScreenKept)
{
    const std::vector<std::string> before = shop.rows(GetParam().stored);
    const auto [box, typed] = GetParam().typeAndSave(d);
    d.dropAnswers();
    std::vector<std::string> said;
    for (const auto& m : d.messages())
        said.push_back(m.text);
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.back().find("Nada foi gravado."), std::string::npos) << said.back();
    for (const std::string& text : said)
        EXPECT_EQ(text.find("tentar"), std::string::npos) << text;
    EXPECT_EQ(shop.rows(GetParam().stored), before);
    EXPECT_EQ(box->text(), typed);
}

// Today's date asked for at the opening and before the save is not given; the other questions
// are answered so that the save is reached.
INSTANTIATE_TEST_SUITE_P(
    EveryRetryingSave, ShopDayRefusal,
    ::testing::Values(
        RefusedSave{"FrmEstoque",
                    [](ui::Driver& d) -> std::pair<ui::TextBox*, std::string> {
                        d.cancelInput();   // asked for the date at the opening, the clerk gives none
                        auto& f = d.start<products::FrmEstoque>();
                        d.dropAnswers();
                        d.type("00000014\n\n60\n8\n");
                        d.cancelInput();   // asked again before the save: no answer spared it
                        d.clearMessages();
                        d.click(f.CmdGravar);
                        return {&f.TxtMaximo, "60"};
                    },
                    "SELECT * FROM EstoqueAtual"},
        RefusedSave{"FrmAcertoEstoque",
                    [](ui::Driver& d) -> std::pair<ui::TextBox*, std::string> {
                        d.cancelInput();   // asked for the date at the opening, the clerk gives none
                        auto& f = d.start<products::FrmAcertoEstoque>();
                        d.dropAnswers();
                        d.press(ui::Key::Enter);
                        d.type("12\n\nana souza\n7");
                        d.cancelInput();   // asked again before the save: no answer spared it
                        d.clearMessages();
                        d.answer(ui::mb::Yes);   // the exit confirmed
                        d.click(f.CmdBaixar);
                        return {&f.TxtQuantidade, "7"};
                    },
                    "SELECT Codigo, Atual FROM EstoqueAtual UNION ALL SELECT Codigo, Baixado FROM AcertoEstoque"},
        RefusedSave{"FrmProduto",
                    [](ui::Driver& d) -> std::pair<ui::TextBox*, std::string> {
                        d.cancelInput();   // asked for the date at the opening, the clerk gives none
                        auto& f = d.start<products::FrmProduto>();
                        d.dropAnswers();
                        d.press(ui::Key::Enter);   // the proposed code
                        d.type("cola\n1\n1\n1\nun\n1\n\n\n\n");
                        for (int i = 0; i < 6 && d.focused() != &f.CmdGravar; ++i)
                            d.press(ui::Key::Enter);
                        d.cancelInput();   // asked again before the save: no answer spared it
                        d.clearMessages();
                        d.answer(ui::mb::No);   // not into stock now
                        d.click(f.CmdGravar);
                        return {&f.TxtProduto, "Cola"};
                    },
                    "SELECT Codigo, Produto FROM Produto"}),
    [](const ::testing::TestParamInfo<RefusedSave>& info) { return info.param.window; });

struct FailedWrite {
    std::string window;
    // Opens the window, shows the record and types over it; gives the
    // command that writes it and the box that must keep what was typed, with
    // its text.
    std::function<std::tuple<ui::Control*, ui::TextBox*, std::string>(ui::Driver&)> show;
    // The answers the command's questions get, in turn.
    std::vector<int> answers;
    // The rows the write changes, and what they hold once it is stored.
    std::string stored;
    std::vector<std::string> written;
};

void PrintTo(const FailedWrite& c, std::ostream* out)
{
    *out << c.window;
}

class FailedWriteOnTheFile : public ProductsShop, public ::testing::TestWithParam<FailedWrite> {};

TEST_P(FailedWriteOnTheFile, StoresNothingIsSaidOnceAndTheSecondPressStores)
{
    const FailedWrite& c = GetParam();
    shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual, Minimo, Maximo) VALUES "
              "('00000014', 'Rolo De Lã', 3, 1, 9)");
    shop.exec("UPDATE Produto SET Fornecedor = '00001', DescFornecedor = 'Casa Do Parafuso', Grupo = '001', "
              "DescGrupo = 'Ferragens', SubGrupo = '001', DescSubGrupo = 'Parafusos', Marca = '001', "
              "DescMarca = 'Tigre', Embalagem = 'UN', DescEmbalagem = 'Unidade'");
    const std::vector<std::string> before = shop.rows(c.stored);
    const auto [command, box, typed] = c.show(d);
    d.clearMessages();
    {
        testsupport::OtherWorkstation busy(shop.path());
        for (int a : c.answers)
            d.answer(a);
        d.click(*command);
        d.dropAnswers();
    }
    std::vector<std::string> said;
    for (const auto& m : d.messages())
        if (m.style != 36)
            said.push_back(m.text);
    EXPECT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
    EXPECT_EQ(shop.rows(c.stored), before);
    EXPECT_EQ(box->text(), typed);
    ASSERT_TRUE(command->usable());
    for (int a : c.answers)
        d.answer(a);
    d.click(*command);
    EXPECT_EQ(shop.rows(c.stored), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, FailedWriteOnTheFile,
    ::testing::Values(
        FailedWrite{"FrmEstoqueAlters",
                    [](ui::Driver& d) -> std::tuple<ui::Control*, ui::TextBox*, std::string> {
                        auto& f = d.start<products::FrmEstoque>();
                        d.type("00000014\n");
                        d.click(f.TxtMaximo);
                        d.press('A', ui::Mod::Ctrl);
                        d.type("60");
                        return {&f.CmdAlterar, &f.TxtMaximo, "60"};
                    },
                    {},
                    "SELECT Codigo, Maximo FROM EstoqueAtual WHERE Codigo = '00000014'",
                    {"00000014|60"}},
        FailedWrite{"FrmEstoqueDeletes",
                    [](ui::Driver& d) -> std::tuple<ui::Control*, ui::TextBox*, std::string> {
                        auto& f = d.start<products::FrmEstoque>();
                        d.type("00000014\n");
                        return {&f.CmdExcluir, &f.TxtCodigo, "00000014"};
                    },
                    {ui::mb::Yes},
                    "SELECT Codigo FROM EstoqueAtual WHERE Codigo = '00000014'",
                    {}},
        FailedWrite{"FrmProdutoAlters",
                    [](ui::Driver& d) -> std::tuple<ui::Control*, ui::TextBox*, std::string> {
                        auto& f = d.start<products::FrmProduto>();
                        d.type("14\n");
                        d.click(f.TxtProduto);
                        d.press('A', ui::Mod::Ctrl);
                        d.type("Rolo De Espuma");
                        return {&f.CmdAlterar, &f.TxtProduto, "Rolo De Espuma"};
                    },
                    {},
                    "SELECT Produto FROM Produto WHERE Codigo = '00000014' UNION ALL "
                    "SELECT Produto FROM EstoqueAtual WHERE Codigo = '00000014'",
                    {"Rolo De Espuma", "Rolo De Espuma"}}),
    [](const ::testing::TestParamInfo<FailedWrite>& info) { return info.param.window; });

}  // namespace
