// The supplier listing: the report file, title and selection each choice
// hands the report host, the pages they give, the code box's checks and the
// reset after a preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"
#include "registries/FrmListFornecedor.h"
#include "support/RegisterTestDatabase.h"

namespace {

using namespace registries;

class SupplierListing : public ::testing::Test {
protected:
    SupplierListing()
    {
        // The members are built before this body runs, so the shop is there when the report files
        // are put in the database directory, where the previews look for them.
        report::ReportFiles::installMissing(core::DatabaseDirectory, DOLVEX_SOURCE_DIR "/reportfiles");
        shop.exec("INSERT INTO Fornecedores (codigo, fornecedor, fantasia, optcnpj, cgc, cpf, telefone) VALUES "
                  "('00012', 'Casa Do Parafuso Ltda', 'Parafuso', 1, '11.222.338/0001-04', '', '(62)3222-1111'), "
                  "('00013', 'Maria Silva', 'Maria Tintas', 0, '', '529.982.247-25', '(62)3333-4444')");
    }
    // What one preview was handed, with the text of its page; page stays empty if the preview did
    // not remain open.
    struct Request {
        std::string title, file, selection;
        std::vector<std::string> page;
    };
    // Must be called before the click that opens the preview. The handler keeps a reference to the
    // request, so that has to live until the preview has closed.
    void expectPreview(Request& into)
    {
        d.onModal<core::VisRelatorio>([this, &into](core::VisRelatorio& vis) {
            // Copied before the clock moves, since the window may be gone after that.
            into = {vis.Title, vis.FileName, vis.SelectionFormula, {}};
            d.advance(1);
            if (!vis.loaded())
                return;
            into.page = vis.CR.pageText();
            // Closes the modal preview, so that the listing can go on to its reset.
            d.press(ui::Key::Escape);
        });
    }
    static bool shows(const std::vector<std::string>& page, const std::string& text)
    {
        return std::any_of(page.begin(), page.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(SupplierListing, EverySupplierInEitherLayout)
{
    auto& f = d.start<FrmListFornecedor>();
    EXPECT_EQ(f.caption(), "Listagem de Fornecedores");
    EXPECT_FALSE(f.TxtFornecedor.visible());
    struct Case {
        bool synthetic;
        const char* file;
    };
    // Both passes use the same window. The second starts from the reset of the first, which is why
    // only the synthetic case clicks its option.
    for (const Case c : {Case{false, "LFornA.rpt"}, Case{true, "LFornS.rpt"}}) {
        SCOPED_TRACE(c.file);
        if (c.synthetic)
            d.click(f.OptSintetico);
        Request r;
        expectPreview(r);
        d.click(f.CmdVideo);
        EXPECT_EQ(r.title, "Listagem de Fornecedores");
        EXPECT_EQ(r.file, core::DatabaseFolder() + c.file);
        // An empty selection leaves no supplier out, so both stored ones must be on the page.
        EXPECT_EQ(r.selection, "");
        EXPECT_TRUE(shows(r.page, "Parafuso"));
        EXPECT_TRUE(shows(r.page, "Maria Tintas"));
        EXPECT_TRUE(f.OptAnalitico.value());  // reset after the preview
        EXPECT_EQ(d.focused(), &f.OptTudo);
    }
}

TEST_F(SupplierListing, TheCardOfOneSupplier)
{
    auto& f = d.start<FrmListFornecedor>();
    // Chosen first so that the next click has something to undo: the card of one supplier forces
    // the analytic layout back and bars the other.
    d.click(f.OptSintetico);
    d.click(f.OptSel);
    EXPECT_TRUE(f.TxtFornecedor.visible());
    EXPECT_TRUE(f.OptAnalitico.value());
    EXPECT_FALSE(f.OptSintetico.enabled());
    // The code is still empty, so a message comes instead of a preview, and no handler is needed.
    d.click(f.CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "O campo referente ao código do fornecedor não deve ficar vazio.");
    EXPECT_EQ(d.focused(), &f.TxtFornecedor);

    d.type("99\n");
    EXPECT_EQ(d.lastMessage().text, "Código de fornecedor inexistente.");
    EXPECT_EQ(f.TxtFornecedor.text(), "");
    // The letter empties the whole box as it is typed, without Enter, so the 12 that follows
    // starts clean.
    d.type("1x");
    EXPECT_EQ(f.TxtFornecedor.text(), "");
    d.type("12\n");
    // 12 is filled up with zeros to the stored 00012, and that full code goes into the selection
    // below.
    EXPECT_EQ(f.TxtFornecedor.text(), "00012");
    EXPECT_EQ(f.lblDescFornecedor.caption(), "Parafuso");
    EXPECT_EQ(d.focused(), &f.OptAnalitico);
    Request r;
    expectPreview(r);
    d.click(f.CmdVideo);
    EXPECT_EQ(r.title, "Ficha Cadastro de Fornecedor");
    EXPECT_EQ(r.file, core::DatabaseFolder() + "LFornA.rpt");
    EXPECT_EQ(r.selection, "{Fornecedores.Codigo} = '00012'");
    EXPECT_TRUE(shows(r.page, "11.222.338/0001-04"));
    EXPECT_FALSE(shows(r.page, "Maria Tintas"));
    EXPECT_FALSE(f.TxtFornecedor.visible());
    EXPECT_TRUE(f.OptSintetico.enabled());
}

}  // namespace
