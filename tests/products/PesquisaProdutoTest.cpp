// The product lookup: its fixed-column lines (kits never listed), the search
// for a part of the name (typed text is a pattern, never SQL), the count, and
// the hand-over of the chosen code.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "products/PesquisaProduto.h"
#include "support/RegisterTestDatabase.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Instance.h"

namespace {

using products::PesquisaProduto;

// Drives the product lookup the way a calling window does: rows go into Produto, a small form
// empties core::SelectedProductCode and opens the lookup by name, and the test's lambda works in
// the window while it is modal. Checks inside the lambda look at the list, the focus and the
// count; checks after open returns look at the code handed back. Since the variable is emptied at
// each opening, a code found there was set by that opening.
class ProductLookup : public ::testing::Test {
protected:
    // An empty packaging is stored as null, so the default also tests how a line is built without
    // one.
    void product(const std::string& code, const std::string& name, const std::string& packaging = "",
                 bool kit = false)
    {
        shop.exec("INSERT INTO Produto (Codigo, Produto, DescEmbalagem, Sistema) VALUES (?, ?, ?, ?)",
                  {code, name, packaging.empty() ? rt::Value() : rt::Value(packaging), kit});
    }
    std::vector<std::string> lines(const PesquisaProduto& w) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < w.CmbProduto.listCount(); ++i)
            out.push_back(w.CmbProduto.list(i));
        return out;
    }
    // Opens the lookup from a caller that empties the variable first, as every caller does.
    void open(std::function<void(PesquisaProduto&)> work)
    {
        // Must precede the click, which does not return until the lookup has closed; work may
        // therefore capture the test's locals by reference.
        d.onModal<PesquisaProduto>(std::move(work));
        auto& caller = d.start<Caller>();
        d.click(caller.Abrir);
    }

    class Caller : public ui::Form {
    public:
        Caller() : ui::Form("Caller")
        {
            Abrir.Click = [] {
                core::SelectedProductCode.clear();
                core::OpenWindow("PesquisaProduto");
            };
        }
        ui::CommandButton Abrir{this, "Abrir"};
    };

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(ProductLookup, ListsProductsButNotKitsInNameOrderInFixedColumns)
{
    product("00000002", "Parafuso Sextavado", "Unidade");
    // The name has 44 characters and its column 40, so it ends at "Vinte Qu" and the code after it
    // keeps its place.
    product("00000001", "Argamassa Colante Cinza Saco De Vinte Quilos", "Saco");
    product("00000003", "Kit Banheiro", "Unidade", true);
    product("00000004", "Cimento");
    open([&](PesquisaProduto& w) {
        EXPECT_EQ(lines(w), (std::vector<std::string>{
                                "Argamassa Colante Cinza Saco De Vinte Qu | 00000001 | Saco                          ",
                                "Cimento                                  | 00000004 |                               ",
                                "Parafuso Sextavado                       | 00000002 | Unidade                       "}));
        EXPECT_EQ(w.LblItens.caption(), "3 produtos encontrados.");
        EXPECT_EQ(w.caption(), "Tela de Consulta");
        EXPECT_FALSE(w.TxtNome.visible());
        d.doubleClickItem(w.CmbProduto, 0);
    });
    // The name was cut to 40 characters; the code comes back whole.
    EXPECT_EQ(core::SelectedProductCode, "00000001");
}

TEST_F(ProductLookup, SearchMatchesAPartOfTheNameInAnyCaseAndUntickingShowsAllAgain)
{
    product("00000001", "Café Moído");
    product("00000002", "Nescafé");
    product("00000003", "Açúcar");
    // The name matches "caf" but the row is a kit, so the search must still find 2 and the full
    // list 3.
    product("00000004", "Cafeteira Kit", "", true);
    open([&](PesquisaProduto& w) {
        d.click(w.ChkPesquisar);
        ASSERT_TRUE(w.TxtNome.visible());
        EXPECT_EQ(d.focused(), &w.TxtNome);
        EXPECT_EQ(w.CmbProduto.listCount(), 3);   // not refilled until Enter
        d.type("caf\n");
        // The box capitalises what is typed, and "Caf" still finds the lower-case part of Nescafé.
        EXPECT_EQ(w.TxtNome.text(), "Caf");
        ASSERT_EQ(w.CmbProduto.listCount(), 2);
        EXPECT_EQ(rt::RTrim(rt::Left(w.CmbProduto.list(0), 40)), "Café Moído");
        EXPECT_EQ(rt::RTrim(rt::Left(w.CmbProduto.list(1), 40)), "Nescafé");
        EXPECT_EQ(w.LblItens.caption(), "2 produtos encontrados.");
        EXPECT_EQ(d.focused(), &w.CmbProduto);
        d.click(w.ChkPesquisar);
        EXPECT_FALSE(w.TxtNome.visible());
        EXPECT_EQ(w.TxtNome.text(), "Caf");
        EXPECT_EQ(w.CmbProduto.listCount(), 3);
        d.press(ui::Key::Escape);
    });
    EXPECT_EQ(core::SelectedProductCode, "");
}

TEST_F(ProductLookup, TypedSearchTextIsAPatternNotSql)
{
    product("00000001", "Tinta D'Água");
    product("00000002", "Desconto 50%");
    product("00000003", "Desconto 500");
    product("00000004", "Tinta Acrílica");
    struct Case {
        const char* typed;
        std::vector<std::string> codes;
    };
    // The cases run in turn in one window, and the empty result comes last because the caption
    // checked after the loop belongs to the final search. For "0%", a percent sign read as a
    // wildcard would bring in 00000003 as well.
    const Case cases[] = {
        {"D'Á", {"00000001"}},                         // an apostrophe is a character of the name
        {"0%", {"00000002"}},                          // so is a percent sign
        {"Tinta*ca", {"00000004"}},                    // "*" is any run of characters
        {"Desconto 50?", {"00000002", "00000003"}},    // "?" any one character
        {"' OR 1=1 --", {}},
    };
    open([&](PesquisaProduto& w) {
        d.click(w.ChkPesquisar);
        for (const Case& c : cases) {
            w.TxtNome.setText(c.typed);
            // A search moves the focus to the list, so it has to return to the box or Enter would
            // act on the list instead.
            w.TxtNome.setFocus();
            d.press(ui::Key::Enter);
            std::vector<std::string> got;
            for (const auto& line : lines(w))
                got.push_back(PesquisaProduto::codeOf(line));
            EXPECT_EQ(got, c.codes) << c.typed;
        }
        EXPECT_EQ(w.LblItens.caption(), "Nenhum produto encontrado.");
        d.press(ui::Key::Escape);
    });
}

TEST_F(ProductLookup, ChosenLineStaysHandedBackAfterEscAndEnterTakesTheEditLine)
{
    product("00000010", "Prego");
    product("00000020", "Martelo");
    open([&](PesquisaProduto& w) {
        // Lines stand in name order, so index 1 is Prego, although it was inserted first. Choosing
        // it sets the code at once while the window stays open, and Esc does not take it back.
        d.chooseItem(w.CmbProduto, 1);
        EXPECT_EQ(core::SelectedProductCode, "00000010");
        EXPECT_TRUE(w.loaded());
        d.press(ui::Key::Escape);
    });
    EXPECT_EQ(core::SelectedProductCode, "00000010");

    open([&](PesquisaProduto& w) {
        d.click(w.CmbProduto);
        d.type("Mart\n");   // the line the typing reached, shown chosen, is taken
        EXPECT_FALSE(w.loaded());
    });
    EXPECT_EQ(core::SelectedProductCode, "00000020");

    open([&](PesquisaProduto& w) {
        // With nothing chosen yet, Down reaches the first line, Martelo, so 00000020 is expected
        // again; the caller emptied the variable in between.
        d.press(ui::Key::Down);
        d.press(ui::Key::Enter);
        EXPECT_FALSE(w.loaded());
    });
    EXPECT_EQ(core::SelectedProductCode, "00000020");
}

TEST_F(ProductLookup, CountTexts)
{
    EXPECT_EQ(PesquisaProduto::countText(0), "Nenhum produto encontrado.");
    // One is the singular case; 1250 below shows that the number gets no thousands separator.
    EXPECT_EQ(PesquisaProduto::countText(1), "1 produto encontrado.");
    EXPECT_EQ(PesquisaProduto::countText(2), "2 produtos encontrados.");
    EXPECT_EQ(PesquisaProduto::countText(1250), "1250 produtos encontrados.");
}

TEST_F(ProductLookup, FunctionKeysOpenTheirDeskWindowsOverTheList)
{
    product("00000010", "Prego");
    int opened = 0;
    // Replaces the window registered under this name with a counter for as long as the object
    // lives, so F4 is seen without opening the real window.
    core::WindowOverride stand("FrmTabPreco", [&] { ++opened; });
    open([&](PesquisaProduto& w) {
        d.press(ui::Key::F4);
        EXPECT_TRUE(w.loaded());
        d.press(ui::Key::Escape);
    });
    EXPECT_EQ(opened, 1);
}

}  // namespace
