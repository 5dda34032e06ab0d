// The sub-group register: the group comes first, codes are numbered over the
// whole table, a description is unique within its group only.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/FrmMenu.h"
#include "core/Globals.h"
#include "products/FrmGrupoM.h"
#include "products/FrmSubGrupoM.h"
#include "products/PesquisaSubGrupoM.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"

namespace {

using namespace products;

// Types keys and clicks into the sub-group window as a user would, then checks its boxes, its
// buttons and the rows left in the database. The seeded tables supply the groups and names the
// scenarios rely on, while two core globals link the window with its caller: one can carry a group
// code in, the other hands the saved sub-group code out. Answers to message boxes and handlers for
// modal windows are set before the key or click that opens them, because the window opens inside
// that call.
class SubGroups : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Code 007 leaves a gap after 002, so a newly registered group is expected to get 008, one
        // past the highest code, and not 003.
        shop.exec("INSERT INTO GrupoM (Codigo, Descricao) VALUES ('001', 'Tintas'), ('002', 'Ferragens'), "
                  "('007', 'Elétrica')");
        // Code 003 sits in group 002. A new sub-group of group 001 must therefore get 004;
        // numbering per group would give 003.
        shop.exec("INSERT INTO SubGrupoM (CodGrupo, DescGrupo, CodSubGrupo, DescSubGrupo) VALUES "
                  "('001', 'Tintas', '001', 'Latex'), ('001', 'Tintas', '002', 'Esmalte'), "
                  "('002', 'Ferragens', '003', 'Pregos')");
    }
    std::vector<std::string> stored() const
    {
        // Codes are zero-padded to three digits, so text order equals numeric order: front() is
        // sub-group 001 and back() the one numbered last.
        return shop.rows("SELECT CodGrupo, DescGrupo, CodSubGrupo, DescSubGrupo FROM SubGrupoM ORDER BY CodSubGrupo");
    }
    // Declared before the driver, so it is built first and destroyed last; the database outlives
    // the driver.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(SubGroups, TheGroupComesFirstThenTheNextCodeOverTheWholeTable)
{
    auto& f = d.start<FrmSubGrupoM>();
    EXPECT_EQ(f.caption(), "Cadastro de SubGrupos de Produtos");
    EXPECT_EQ(d.focused(), &f.TxtCodGrupo);
    d.type("x 1");   // letters and spaces are not taken
    EXPECT_EQ(f.TxtCodGrupo.text(), "1");
    // Enter completes the group: 1 is padded to 001, its name is looked up, the next code is
    // filled in and the focus moves to the description.
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtCodGrupo.text(), "001");
    EXPECT_EQ(f.lblGrupo.caption(), "Tintas");
    EXPECT_EQ(f.TxtCodigo.text(), "004");
    EXPECT_EQ(d.focused(), &f.TxtDescricao);
    EXPECT_TRUE(f.CmdGravar.enabled());
    d.type("acrílica");
    d.click(f.CmdGravar);
    EXPECT_EQ(stored().back(), "001|Tintas|004|Acrílica");
    // Saving publishes the new code for the caller and leaves both the group global and the group
    // box empty.
    EXPECT_EQ(core::SelectedSubgroupCode, "004");
    EXPECT_EQ(core::SelectedGroupCode, "");
    EXPECT_EQ(f.TxtCodGrupo.text(), "");
}

TEST_F(SubGroups, ADescriptionIsUniqueWithinItsGroupOnly)
{
    auto& f = d.start<FrmSubGrupoM>();
    // The \n inside typed text acts as Enter, so 2 goes to the group box and latex to the
    // description. Group 001 already has a Latex, which does not block the save.
    d.type("2\nlatex");
    d.click(f.CmdGravar);
    EXPECT_EQ(stored().back(), "002|Ferragens|004|Latex");

    d.type("1\nLATEX");
    d.press(ui::Key::Enter);   // a stored description of the group shows its sub-group
    EXPECT_EQ(f.TxtCodigo.text(), "001");
    EXPECT_EQ(d.focused(), &f.CmdAlterar);
    d.click(f.CmdLimpar);
    // No Enter follows the name, so the stored Esmalte is not brought up first and the duplicate
    // is met by the save itself.
    d.type("1\nesmalte");
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().text,
              "OPERAÇÃO ILEGAL!!! Você esta tentando gravar o nome de um subgrupo já cadastrado no sistema com mesmo "
              "grupo. VERIFIQUE!!!");
    // Three seeded rows plus the one saved under group 002; the refused save added none.
    EXPECT_EQ(stored().size(), 4u);
}

TEST_F(SubGroups, OpenedOnAGroupByTheCaller)
{
    // Must be set before the window starts, since the group is expected to be filled in with no
    // key pressed.
    core::SelectedGroupCode = "007";
    auto& f = d.start<FrmSubGrupoM>();
    EXPECT_EQ(f.TxtCodGrupo.text(), "007");
    EXPECT_EQ(f.lblGrupo.caption(), "Elétrica");
    EXPECT_EQ(f.TxtCodigo.text(), "004");
    EXPECT_EQ(d.focused(), &f.TxtDescricao);
    d.type("fios");
    d.click(f.CmdGravar);
    EXPECT_EQ(core::SelectedSubgroupCode, "004");
}

TEST_F(SubGroups, AnUnregisteredGroupCanBeRegisteredOnTheSpot)
{
    auto& f = d.start<FrmSubGrupoM>();
    d.answer(ui::mb::No);
    d.type("9\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este grupo não está cadastro. Deseja cadastrar?");
    EXPECT_EQ(f.TxtCodGrupo.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtCodGrupo);
    EXPECT_TRUE(f.CmdLimpar.enabled());

    d.answer(ui::mb::Yes);
    d.onModal<FrmGrupoM>([&](FrmGrupoM& g) {
        // The leading Enter leaves the first box of the group window, so the text lands in the
        // description.
        d.type("\nhidráulica");
        d.click(g.CmdGravar);
        d.press(ui::Key::Escape);
    });
    d.type("9\n");
    // The typed 9 is not kept: the box takes the code the group register assigned, 007 + 1 = 008.
    EXPECT_EQ(f.TxtCodGrupo.text(), "008");
    EXPECT_EQ(f.lblGrupo.caption(), "Hidráulica");
    EXPECT_EQ(d.focused(), &f.TxtDescricao);
}

TEST_F(SubGroups, AlterRenamesWithinTheGroupAndRefusesAnotherGroup)
{
    auto& f = d.start<FrmSubGrupoM>();
    d.type("1\n");
    d.onModal<PesquisaSubGrupoM>([&](PesquisaSubGrupoM& w) {
        // Two rows, because the list is limited to group 001; Pregos of group 002 stays out.
        ASSERT_EQ(w.CmbSubGrupo.listCount(), 2);
        d.doubleClickItem(w.CmbSubGrupo, 1);   // Latex
    });
    d.click(f.cmdPesquisa1);
    EXPECT_EQ(f.TxtCodigo.text(), "001");
    EXPECT_EQ(f.TxtDescricao.text(), "Latex");
    EXPECT_TRUE(f.CmdAlterar.enabled());
    // Moves the caret behind Latex, so the typed text is appended to the name.
    d.press(ui::Key::End);
    d.type(" acrílico");
    d.click(f.CmdAlterar);
    EXPECT_EQ(stored().front(), "001|Tintas|001|Latex Acrílico");
    EXPECT_EQ(core::SelectedSubgroupCode, "001");

    // The sub-group shown, its group box changed: nothing is rewritten.
    d.type("1\n");
    d.click(f.cmdPesquisa1);
    // Set from code, not typed: a typed change of group would drop the sub-group shown, and the
    // check inside Alterar would not be reached.
    f.TxtCodGrupo.setText("002");
    d.click(f.CmdAlterar);
    EXPECT_EQ(d.lastMessage().text,
              "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo do grupo ou do subgrupo e tentar fazer "
              "modificações ou exclusão no mesmo registro.");
    EXPECT_EQ(stored().front(), "001|Tintas|001|Latex Acrílico");
}

// A new name typed over the sub-group shown keeps it the sub-group shown,
// whatever way the name box is left: Alterar renames it. Opened again from
// the menu, the window starts on no group.
TEST(SubGroupRename, ANewNameOverTheShownSubGroupRenamesItWhateverTheWayOut)
{
    enum class Out { Enter, Tab, Alterar };
    for (Out way : {Out::Enter, Out::Tab, Out::Alterar}) {
        SCOPED_TRACE(static_cast<int>(way));
        // Built anew for each way out, so a rename made in one pass cannot satisfy the next.
        testsupport::RegisterTestDatabase shop;
        shop.exec("INSERT INTO GrupoM (Codigo, Descricao) VALUES ('001', 'Tintas')");
        shop.exec("INSERT INTO SubGrupoM (CodGrupo, DescGrupo, CodSubGrupo, DescSubGrupo) VALUES "
                  "('001', 'Tintas', '001', 'Latex')");
        ui::Driver d;
        auto& menu = d.start<core::FrmMenu>();
        // Runs while the menu choice below is being carried out; that call returns once the
        // handler has closed the window.
        d.onModal<FrmSubGrupoM>([&](FrmSubGrupoM& f) {
            EXPECT_EQ(d.focused(), &f.TxtCodGrupo);
            d.type("1\nlatex\n");
            ASSERT_TRUE(f.CmdAlterar.enabled());
            d.click(f.TxtDescricao);
            // Selects the whole name so that the typing replaces it.
            d.press('A', ui::Mod::Ctrl);
            d.type("Latex Fosco");
            // Out::Alterar presses no key here: the click on the button is itself what leaves the
            // name box.
            if (way == Out::Enter)
                d.press(ui::Key::Enter);
            else if (way == Out::Tab)
                d.press(ui::Key::Tab);
            EXPECT_EQ(f.TxtCodigo.text(), "001");
            EXPECT_TRUE(f.CmdAlterar.enabled());
            d.click(f.CmdAlterar);
            d.closeBox(f);
        });
        d.choose(menu.menu("MnuCadSubGrupo"));
        // Comparing the whole table also shows that the rename did not insert a second row.
        EXPECT_EQ(shop.rows("SELECT CodSubGrupo || '|' || DescSubGrupo FROM SubGrupoM"),
                  std::vector<std::string>{"001|Latex Fosco"});
        // The group the window last took does not open it again.
        d.onModal<FrmSubGrupoM>([&](FrmSubGrupoM& f) {
            EXPECT_EQ(f.TxtCodGrupo.text(), "");
            EXPECT_EQ(d.focused(), &f.TxtCodGrupo);
            d.closeBox(f);
        });
        d.choose(menu.menu("MnuCadSubGrupo"));
    }
}

// A name typed over the sub-group shown is kept by every way through the
// group and code boxes (a click, Shift+Tab and Enter on the group as it
// stands); a key that changes the group drops the sub-group shown.
TEST_F(SubGroups, TheSubGroupShownIsKeptThroughTheGroupAndCodeBoxes)
{
    auto& f = d.start<FrmSubGrupoM>();
    // The new names differ from case to case, so the check on the stored row cannot pass on the
    // result of an earlier one.
    const struct {
        const char* name;
        std::function<void()> through;
        const char* renamed;
    } cases[] = {
        {"a click in the group box", [&] { d.click(f.TxtCodGrupo); }, "Latex Fosco"},
        {"a click in the code box", [&] { d.click(f.TxtCodigo); }, "Latex Brilho"},
        {"Shift+Tab into the group box, Enter",
         [&] {
             // Bounded at six steps, so a tab order that misses the group box fails the assertion
             // below instead of looping forever.
             for (int i = 0; i < 6 && d.focused() != &f.TxtCodGrupo; ++i)
                 d.press(ui::Key::Tab, ui::Mod::Shift);
             ASSERT_EQ(d.focused(), &f.TxtCodGrupo);
             d.press(ui::Key::Enter);
         },
         "Latex Acetinado"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.click(f.TxtCodGrupo);
        d.press('A', ui::Mod::Ctrl);
        d.type("1\n");
        d.onModal<PesquisaSubGrupoM>([&](PesquisaSubGrupoM& w) { d.doubleClickItem(w.CmbSubGrupo, 1); });
        d.click(f.cmdPesquisa1);
        ASSERT_EQ(f.TxtCodigo.text(), "001");
        d.click(f.TxtDescricao);
        d.press('A', ui::Mod::Ctrl);
        d.type(c.renamed);
        c.through();
        EXPECT_EQ(f.TxtCodGrupo.text(), "001");
        EXPECT_EQ(f.TxtCodigo.text(), "001");
        EXPECT_EQ(f.TxtDescricao.text(), c.renamed);
        EXPECT_TRUE(f.CmdAlterar.enabled());
        // Empties the message log, so the check after the click sees just what Alterar raised.
        d.clearMessages();
        d.click(f.CmdAlterar);
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        EXPECT_EQ(stored().front(), std::string("001|Tintas|001|") + c.renamed);
    }

    // A key that changes the group: the sub-group shown goes, and nothing
    // of it is stored under the other group.
    const auto before = stored();
    d.click(f.TxtCodGrupo);
    d.press('A', ui::Mod::Ctrl);
    d.type("1\n");
    d.onModal<PesquisaSubGrupoM>([&](PesquisaSubGrupoM& w) { d.doubleClickItem(w.CmbSubGrupo, 1); });
    d.click(f.cmdPesquisa1);
    d.click(f.TxtDescricao);
    d.press('A', ui::Mod::Ctrl);
    d.type("Latex Novo");
    d.click(f.TxtCodGrupo);
    d.press('A', ui::Mod::Ctrl);
    // Replaces the selected 001 without an Enter: the sub-group must go at the keystroke, before
    // any group is looked up.
    d.type("2");
    EXPECT_EQ(f.TxtCodigo.text(), "");
    EXPECT_EQ(f.TxtDescricao.text(), "");
    EXPECT_FALSE(f.CmdAlterar.enabled());
    EXPECT_EQ(stored(), before);
}

TEST_F(SubGroups, DeleteRefusesAnEmptyGroupOrCode)
{
    auto& f = d.start<FrmSubGrupoM>();
    d.type("1\nEsmalte\n");
    ASSERT_TRUE(f.CmdExcluir.enabled());
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_EQ(core::SelectedGroupCode, "");

    d.type("1\nLatex\n");
    // Emptied from code, which leaves the rest of the sub-group on screen for Excluir to judge.
    f.TxtCodGrupo.setText("");
    // Forces the button on, so the click reaches the check inside Excluir whatever state the
    // window gave it.
    f.CmdExcluir.setEnabled(true);
    // With Yes ready, a delete that got as far as asking would go through and leave one row
    // instead of two.
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_EQ(d.lastMessage().text,
              "OPERAÇÃO ILEGAL!!! Você não pode apagar o codigo do grupo e tentar fazer modificações ou exclusão no "
              "mesmo registro.");
    EXPECT_EQ(stored().size(), 2u);
}

}  // namespace
