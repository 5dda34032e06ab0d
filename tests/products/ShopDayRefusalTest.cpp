// A station whose date the shop does not trust (a year ahead of its last
// day, no manager confirmed it): each products window whose failed save asks
// to try again says the refusal in its own words instead, with no offer to
// try again that could not pass; nothing is stored, the screen is kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Password.h"
#include "core/WorkstationDate.h"
#include "platform/runtime/Clock.h"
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

class ShopDayRefusal : public ::testing::TestWithParam<RefusedSave> {
protected:
    ShopDayRefusal()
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
        shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao) VALUES ('Loja', '2026-03-02')");
        core::ForgetWorkstationDate();
        d.clock().set(rt::DateTime(rt::Date(2027, 3, 2), 9));
    }
    ~ShopDayRefusal() override { core::ForgetWorkstationDate(); }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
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

// The manager's word asked for at the opening is not given; the other
// questions are answered so that the save is reached.
INSTANTIATE_TEST_SUITE_P(
    EveryRetryingSave, ShopDayRefusal,
    ::testing::Values(
        RefusedSave{"FrmEstoque",
                    [](ui::Driver& d) -> std::pair<ui::TextBox*, std::string> {
                        d.answer(ui::mb::No);
                        auto& f = d.start<products::FrmEstoque>();
                        d.dropAnswers();
                        d.type("00000014\n\n60\n8\n");
                        d.clearMessages();
                        d.click(f.CmdGravar);
                        return {&f.TxtMaximo, "60"};
                    },
                    "SELECT * FROM EstoqueAtual"},
        RefusedSave{"FrmAcertoEstoque",
                    [](ui::Driver& d) -> std::pair<ui::TextBox*, std::string> {
                        d.answer(ui::mb::No);
                        auto& f = d.start<products::FrmAcertoEstoque>();
                        d.dropAnswers();
                        d.press(ui::Key::Enter);
                        d.type("12\n\nana souza\n7");
                        d.clearMessages();
                        d.answer(ui::mb::Yes);   // the exit confirmed
                        d.click(f.CmdBaixar);
                        return {&f.TxtQuantidade, "7"};
                    },
                    "SELECT Codigo, Atual FROM EstoqueAtual UNION ALL SELECT Codigo, Baixado FROM AcertoEstoque"},
        RefusedSave{"FrmProduto",
                    [](ui::Driver& d) -> std::pair<ui::TextBox*, std::string> {
                        d.answer(ui::mb::No);
                        auto& f = d.start<products::FrmProduto>();
                        d.dropAnswers();
                        d.press(ui::Key::Enter);   // the proposed code
                        d.type("cola\n1\n1\n1\nun\n1\n\n\n\n");
                        for (int i = 0; i < 6 && d.focused() != &f.CmdGravar; ++i)
                            d.press(ui::Key::Enter);
                        d.clearMessages();
                        d.answer(ui::mb::No);   // not into stock now
                        d.click(f.CmdGravar);
                        return {&f.TxtProduto, "Cola"};
                    },
                    "SELECT Codigo, Produto FROM Produto"}),
    [](const ::testing::TestParamInfo<RefusedSave>& info) { return info.param.window; });

}  // namespace
