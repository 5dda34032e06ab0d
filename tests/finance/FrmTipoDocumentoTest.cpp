// The document-type register and lookup: how it differs from the family (its
// captions and texts, Elimina on deletion, a deleted code never proposed
// again) and the lookup's lines.
#include <gtest/gtest.h>

#include "core/CodeSeries.h"
#include "core/Globals.h"
#include "finance/FrmTipoDocumento.h"
#include "finance/PesquisaTipoDocumento.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using finance::FrmTipoDocumento;
using finance::PesquisaTipoDocumento;

// Each test gets a fresh fixture, so codes issued in one test do not shift the proposals of the
// next, provided the issue marks stay in the fixture's database.
class DocumentTypes : public ::testing::Test {
protected:
    // A plain INSERT bypasses the form, so the code is also marked as issued. Without the mark,
    // deleting 005 later would leave no trace that it was ever given out.
    void add(const std::string& code, const std::string& name)
    {
        shop.exec("INSERT INTO TipoDocumento (codigo, descricao) VALUES (?, ?)", {code, name});
        core::MarkCodeIssued(shop.database(), "TipoDocumento", code);
    }
    // Rows come back as "code|description" in code order, so back() is the row with the highest
    // code.
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT codigo, descricao FROM TipoDocumento ORDER BY codigo");
    }
    // Declared before the driver, so the database is built first and destroyed last.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(DocumentTypes, SavesTheProposedCodeAndNeverReusesADeletedOne)
{
    for (const char* c : {"001", "002", "003", "004", "005"})
        add(c, std::string("Tipo ") + c);
    auto& f = d.start<FrmTipoDocumento>();
    EXPECT_EQ(f.caption(), "Cadastro de Tipos de Documentos");
    EXPECT_EQ(f.CmdGravar.caption(), "&Grava");
    EXPECT_EQ(f.TxtCodigo.text(), "006");
    d.type("5\n");
    // The reply is queued before the click, because the question comes up while the click is being
    // handled.
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Elimina o registro atual?");
    // With 005 gone the highest stored code is 004, yet the proposal stays 006 because 005 remains
    // marked.
    EXPECT_EQ(f.TxtCodigo.text(), "006");
    // The first Enter accepts the proposed 006; the name is then typed in lower case and
    // capitalised by the form.
    d.type("\nnota fiscal\n");
    EXPECT_EQ(f.TxtDescricao.text(), "Nota Fiscal");
    EXPECT_EQ(d.focused(), &f.CmdGravar);
    d.press(ui::Key::Enter);
    EXPECT_EQ(stored().back(), "006|Nota Fiscal");
    EXPECT_EQ(core::SelectedDocTypeCode, "006");

    // Enter accepts the next code and the description stays blank, so saving must be refused.
    d.type("\n");
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "O campo de descricao do tipo de documento não deve ficar vazio.");
    EXPECT_EQ(d.lastMessage().style, 64);
}

// A renamed type is written, and the hand-over keeps what the caller left.
TEST_F(DocumentTypes, RenamingLeavesTheHandOverAlone)
{
    add("001", "Duplicata");
    // This global outlives a single test, so it is set to a known value before checking that
    // Alterar leaves it alone.
    core::SelectedDocTypeCode = "";
    auto& f = d.start<FrmTipoDocumento>();
    d.type("1\n");
    f.TxtDescricao.setText("Duplicata Mercantil");
    d.click(f.CmdAlterar);
    EXPECT_EQ(stored(), std::vector<std::string>{"001|Duplicata Mercantil"});
    EXPECT_EQ(core::SelectedDocTypeCode, "");
}

TEST_F(DocumentTypes, LookupListsByDescriptionAndHandsBackTheLineClicked)
{
    add("001", "Duplicata");
    add("002", "Boleto Bancario");
    auto& f = d.start<FrmTipoDocumento>();
    // Registered before the click that opens the lookup, since the handler runs while that window
    // is open.
    d.onModal<PesquisaTipoDocumento>([&](PesquisaTipoDocumento& w) {
        ASSERT_EQ(w.CmbTipoDoc.listCount(), 2);
        EXPECT_EQ(w.CmbTipoDoc.list(0), "Boleto Bancario                - 002");
        // Down picks the first line, which is 002 because Boleto sorts before Duplicata despite
        // its higher code.
        d.press(ui::Key::Down);
        d.click(w.CmdVoltar);   // the line clicked stays chosen
    });
    d.click(f.CmdPesquisa);
    EXPECT_EQ(f.TxtCodigo.text(), "002");
    EXPECT_EQ(f.TxtDescricao.text(), "Boleto Bancario");
    EXPECT_TRUE(f.CmdAlterar.enabled());
    EXPECT_TRUE(f.CmdExcluir.enabled());
}

}  // namespace
