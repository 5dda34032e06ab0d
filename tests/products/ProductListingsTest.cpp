// The product listing dialogs: the request each hands the report host (file,
// title, selection), the code row of the selective dialogs, and the shipped
// report files run on a small catalogue.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "products/LstProduto.h"
#include "products/LstProdutoG.h"
#include "products/LstProdutoM.h"
#include "products/PesquisaGrupoM.h"
#include "support/RegisterTestDatabase.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Instance.h"

namespace {

using namespace products;

// Runs the product listing dialogs over three products and checks both halves of a print: the
// request passed to core::VisRelatorio and the text of the page it shows. A test sets the dialog,
// calls expectPreview, then clicks CmdVideo; the modal handler copies the request, reads the page
// and closes the preview with Esc, after which control returns to the dialog. The report files are
// installed in core::DatabaseDirectory by the constructor, so they are there before a dialog asks
// for one.
class ProductListings : public ::testing::Test {
protected:
    ProductListings()
    {
        report::ReportFiles::installMissing(core::DatabaseDirectory, DOLVEX_SOURCE_DIR "/reportfiles");
        shop.exec("INSERT INTO GrupoM (Codigo, Descricao) VALUES ('007', 'Ferragens'), ('008', 'Tintas')");
        shop.exec("INSERT INTO Marca (Codigo, Descricao) VALUES ('002', 'Tigre')");
        shop.exec("INSERT INTO Produto (Codigo, Produto, Grupo, DescGrupo, SubGrupo, DescSubGrupo, Marca, DescMarca, "
                  "DescEmbalagem, Sistema) VALUES "
                  "('00000001', 'Prego', '007', 'Ferragens', '001', 'Pregos', '002', 'Tigre', 'Caixa', 0), "
                  "('00000002', 'Esmalte Azul', '008', 'Tintas', '001', 'Esmaltes', '003', 'Coral', 'Lata', 0), "
                  "('00000003', 'Arruela', '007', 'Ferragens', '002', 'Arruelas', '002', 'Tigre', 'Unidade', 0)");
    }
    struct Request {
        std::string title, file, selection, groupSelection;
        std::vector<std::string> page;
    };
    // The next preview: what the dialog asked the host for, and the page shown.
    void expectPreview(Request& into)
    {
        // The handler keeps a reference to into, so the Request must outlive the click. A test
        // that prints twice calls this before each click, and the assignment then overwrites the
        // former request and page.
        d.onModal<core::VisRelatorio>([this, &into](core::VisRelatorio& vis) {
            // Copied before the clock moves, because the window may have unloaded after that step
            // and only the request would be left to compare.
            into = {vis.Title, vis.FileName, vis.SelectionFormula, vis.GroupSelectionFormula, {}};
            d.advance(1);
            if (!vis.loaded())
                return;
            into.page = vis.CR.pageText();
            d.press(ui::Key::Escape);
        });
    }
    static bool shows(const std::vector<std::string>& page, const std::string& text)
    {
        return std::any_of(page.begin(), page.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    static std::size_t lineOf(const std::vector<std::string>& page, const std::string& text)
    {
        // Gives the first match; a missing text yields page.size(), which ranks after the lines
        // that exist.
        for (std::size_t i = 0; i < page.size(); ++i)
            if (page[i].find(text) != std::string::npos)
                return i;
        return page.size();
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(ProductListings, AllProductsInAlphabeticalOrder)
{
    auto& f = d.start<LstProduto>();
    EXPECT_EQ(f.caption(), "Listagem de Produtos");
    Request r;
    expectPreview(r);
    d.click(f.CmdVideo);
    EXPECT_EQ(r.title, "Listagem Geral de Produtos por Ordem Alfabética.");
    EXPECT_EQ(r.file, core::DatabaseFolder() + "LProd.rpt");
    EXPECT_EQ(r.selection, "");
    EXPECT_EQ(r.groupSelection, "");
    EXPECT_TRUE(d.messages().empty());
    // Rows were inserted as Prego, Esmalte Azul, Arruela, so the expected order cannot come from
    // insertion. The name in the middle is asserted first, as a missing one would compare by
    // page.size().
    ASSERT_TRUE(shows(r.page, "Esmalte Azul"));
    EXPECT_LT(lineOf(r.page, "Arruela"), lineOf(r.page, "Esmalte Azul"));
    EXPECT_LT(lineOf(r.page, "Esmalte Azul"), lineOf(r.page, "Prego"));
    EXPECT_TRUE(d.isOpen("LstProduto"));
}

TEST_F(ProductListings, OneGroupByItsTypedCode)
{
    auto& f = d.start<LstProdutoG>();
    EXPECT_TRUE(f.OptTudo.value());
    EXPECT_FALSE(f.TxtGrupo.visible());
    d.click(f.OptSel);
    ASSERT_TRUE(f.TxtGrupo.visible());
    // No preview handler is set here, because an empty code ends in a message and the focus goes
    // to the code box.
    d.click(f.CmdVideo);   // no code yet
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve selecionar um grupo.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(d.focused(), &f.TxtGrupo);
    // Leaving the box pads 7 to 007, the form stored in GrupoM and needed by the selection text.
    d.type("7");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f.TxtGrupo.text(), "007");
    EXPECT_EQ(f.LblDescGrupo.caption(), "Ferragens");
    Request r;
    expectPreview(r);
    d.click(f.CmdVideo);
    EXPECT_EQ(r.title, "Listagem de Produtos por Grupos e Sub-Grupos.");
    EXPECT_EQ(r.file, core::DatabaseFolder() + "LProdG.rpt");
    EXPECT_EQ(r.selection, "{Produto.Grupo} = '007'");
    EXPECT_TRUE(shows(r.page, "Grupo: 007 - Ferragens"));
    EXPECT_TRUE(shows(r.page, "Sub-Grupo: 002 - Arruelas"));
    EXPECT_FALSE(shows(r.page, "Esmalte Azul"));
    // Back to all groups, the code row hidden and empty.
    EXPECT_TRUE(f.OptTudo.value());
    EXPECT_FALSE(f.TxtGrupo.visible());
    EXPECT_EQ(f.TxtGrupo.text(), "");
    // The reset after printing is what makes this second request cover the whole catalogue: the
    // selection is empty and Esmalte Azul, of group 008, appears.
    expectPreview(r);
    d.click(f.CmdVideo);
    EXPECT_EQ(r.selection, "");
    EXPECT_TRUE(shows(r.page, "Esmalte Azul"));
}

TEST_F(ProductListings, UnregisteredGroupAndTheLookup)
{
    auto& f = d.start<LstProdutoG>();
    d.click(f.OptSel);
    d.click(f.TxtGrupo);
    d.type("x9\n");   // a letter stays in the group box, and is not a group
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este grupo não está cadastrado.");
    EXPECT_EQ(f.TxtGrupo.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtGrupo);
    d.onModal<PesquisaGrupoM>([&](PesquisaGrupoM& w) { d.doubleClickItem(w.CmbGrupo, 1); });
    // The rejected code was cleared, so Enter now meets an empty box and opens the lookup. Index 1
    // is Tintas; its code moves into the box and SelectedGroupCode ends empty.
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtGrupo.text(), "008");
    EXPECT_EQ(f.LblDescGrupo.caption(), "Tintas");
    EXPECT_EQ(d.focused(), &f.CmdVideo);
    EXPECT_EQ(core::SelectedGroupCode, "");
}

TEST_F(ProductListings, OneBrand)
{
    auto& f = d.start<LstProdutoM>();
    EXPECT_TRUE(f.OptTodos.value());
    d.click(f.OptSelecionar);
    d.click(f.TxtMarca);
    d.type("1a");   // a letter empties the brand box
    EXPECT_EQ(f.TxtMarca.text(), "");
    // The letter cleared the 1 as well, so this gives 002 and not 012.
    d.type("2\n");
    EXPECT_EQ(f.LblDescMarca.caption(), "Tigre");
    Request r;
    expectPreview(r);
    d.click(f.CmdVideo);
    EXPECT_EQ(r.title, "Listagem de Produtos por Marca.");
    EXPECT_EQ(r.selection, "{Produto.Marca} = '002'");
    EXPECT_TRUE(shows(r.page, "Marca: 002 - Tigre"));
    EXPECT_TRUE(shows(r.page, "Prego"));
    EXPECT_FALSE(shows(r.page, "Esmalte Azul"));
    // Fechar closes when a mouse button goes down over it.
    d.mouseDown(f.CmdFechar, ui::Mouse::Right);
    EXPECT_FALSE(d.isOpen("LstProdutoM"));
}

}  // namespace
