// How the group, cheque-destination and packaging registers differ from the
// brand register (FrmMarcaTest tells the family in full).
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "products/FrmEmbalagem.h"
#include "products/FrmGrupoM.h"
#include "products/FrmLocal.h"
#include "products/PesquisaEmbalagem.h"
#include "products/PesquisaLocal.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"

namespace {

using namespace products;

// Fixture shared by the three registers. Each test inserts its rows first and only then starts its
// form, because the code proposed on opening depends on what is stored. The driver is declared
// after the database and so is destroyed before it.
class SimpleRegisters : public ::testing::Test {
protected:
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(SimpleRegisters, GroupCodeBoxTakesDigitsOnlyAndEnterInItsEmptyBoxStays)
{
    // One stored group makes 002 the code that the form proposes.
    shop.exec("INSERT INTO GrupoM (Codigo, Descricao) VALUES ('001', 'Tintas')");
    auto& f = d.start<FrmGrupoM>();
    EXPECT_EQ(f.caption(), "Cadastro de Grupos");
    EXPECT_EQ(f.TxtCodigo.text(), "002");
    // Only the 7 stays: the letter and the blank are not taken, and the proposed 002 gives way to
    // what is typed.
    d.type("a 7");
    EXPECT_EQ(f.TxtCodigo.text(), "7");
    f.TxtCodigo.setText("");
    // Enter in the emptied box puts the next free code back instead of moving on, so a second key
    // is needed to leave it.
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtCodigo.text(), "002");
    EXPECT_EQ(d.focused(), &f.TxtCodigo);
    EXPECT_TRUE(f.CmdGravar.enabled());
    // Two Tabs lead from the code box to the description.
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);
    // Typed in small letters, the description is stored with a capital, as the row below shows.
    d.type("ferragens");
    d.click(f.CmdGravar);
    EXPECT_EQ(shop.rows("SELECT Codigo, Descricao FROM GrupoM ORDER BY Codigo"),
              (std::vector<std::string>{"001|Tintas", "002|Ferragens"}));
    // The saved code is left in this variable, which outlives the save.
    EXPECT_EQ(core::SelectedGroupCode, "002");
}

TEST_F(SimpleRegisters, GroupDuplicateDescriptionClearsTheScreen)
{
    shop.exec("INSERT INTO GrupoM (Codigo, Descricao) VALUES ('001', 'Tintas')");
    auto& f = d.start<FrmGrupoM>();
    // The leading Enter accepts the proposed 002. The name then clashes with group 001, although
    // it was typed in small letters.
    d.type("\ntintas");
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().text,
              "Atenção!!! Você esta tentando gravar o nome de um grupo já cadastrado no sistema com outro código. "
              "VERIFIQUE!!!");
    EXPECT_EQ(f.TxtDescricao.text(), "");
    EXPECT_FALSE(f.CmdGravar.enabled());
    EXPECT_EQ(shop.rows("SELECT Codigo FROM GrupoM").size(), 1u);
}

TEST_F(SimpleRegisters, GroupClosesAsSoonAsTheMouseGoesDownOnFechar)
{
    auto& f = d.start<FrmGrupoM>();
    // Only the press is sent, with no release, so the form must react to the button going down
    // rather than to a finished click.
    d.mouseDown(f.CmdFechar);
    EXPECT_FALSE(d.isOpen("FrmGrupoM"));
}

TEST_F(SimpleRegisters, PlacesHaveFourDigitCodesAndHandBackTheirDescription)
{
    auto& f = d.start<FrmLocal>();
    EXPECT_EQ(f.caption(), "Cadastro de Local de Destino/Origem");
    EXPECT_EQ(f.TxtCodigo.text(), "0001");
    // Enter accepts the proposed 0001 and moves on to the description.
    d.type("\ncofre da loja");
    d.click(f.CmdGravar);
    EXPECT_EQ(shop.rows("SELECT Codigo, Descricao FROM Localec"), std::vector<std::string>{"0001|Cofre Da Loja"});
    // Unlike the group register, which leaves its code behind, this one leaves the description.
    EXPECT_EQ(core::SelectedPlaceName, "Cofre Da Loja");
    // 0001 has just been stored, so the next code is 0002. 12 would leave a gap, and leaving the
    // box replaces it with 0002.
    d.type("12");
    d.press(ui::Key::Tab);   // above the next code
    EXPECT_EQ(f.TxtCodigo.text(), "0002");

    // The lookup hands a description back; the list keeps it in the variable.
    d.onModal<PesquisaLocal>([&](PesquisaLocal& w) {
        // The handler runs while the lookup window is open, inside the Enter pressed below. It
        // stops here if the list is not the single place expected, before an item is chosen.
        ASSERT_EQ(w.CmbLocal.listCount(), 1);
        EXPECT_EQ(w.CmbLocal.list(0), "Cofre Da Loja                            - 0001");
        d.doubleClickItem(w.CmbLocal, 0);
    });
    // The lookup opens from an empty description only, so the box is emptied before Enter.
    f.TxtDescricao.setText("");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtCodigo.text(), "0001");
    EXPECT_EQ(d.focused(), &f.TxtDescricao);
    EXPECT_EQ(core::SelectedPlaceName, "Cofre Da Loja");

    // The answer has to be waiting before the click, since the question is asked during it.
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Elimina o registro atual?");
    EXPECT_TRUE(shop.rows("SELECT Codigo FROM Localec").empty());
}

TEST_F(SimpleRegisters, PackagingAbbreviationIsTypedInCapitalsAndNeverANumber)
{
    shop.exec("INSERT INTO Embalagem (Abreviacao, Descricao) VALUES ('UN', 'Unidade')");
    auto& f = d.start<FrmEmbalagem>();
    EXPECT_EQ(d.focused(), &f.TxtAbrev);
    EXPECT_EQ(f.TxtAbrev.text(), "");
    // Neither a blank nor a digit can begin the abbreviation.
    d.type(" 1");
    EXPECT_EQ(f.TxtAbrev.text(), "");
    // After a letter digits are allowed, and the box holds four characters: cxa12 becomes CXA1 and
    // the 2 is lost.
    d.type("cxa12");
    EXPECT_EQ(f.TxtAbrev.text(), "CXA1");
    f.TxtAbrev.setText("");
    d.type("cx\n");
    EXPECT_TRUE(f.CmdGravar.enabled());
    d.type("caixa");
    d.click(f.CmdGravar);
    EXPECT_EQ(shop.rows("SELECT Abreviacao, Descricao FROM Embalagem ORDER BY Abreviacao"),
              (std::vector<std::string>{"CX|Caixa", "UN|Unidade"}));
    EXPECT_EQ(core::SelectedPackagingAbbreviation, "CX");

    // Small letters find the stored UN. An existing record is loaded for changing, whereas the new
    // CX above was offered for saving.
    d.type("un\n");
    EXPECT_EQ(f.TxtDescricao.text(), "Unidade");
    EXPECT_TRUE(f.CmdAlterar.enabled());
}

TEST_F(SimpleRegisters, PackagingLookupButtonForgetsItsAnswerTheDescriptionLookupKeepsIt)
{
    shop.exec("INSERT INTO Embalagem (Abreviacao, Descricao) VALUES ('UN', 'Unidade')");
    auto& f = d.start<FrmEmbalagem>();
    // Registered before the click, because the lookup opens and is answered within it.
    d.onModal<PesquisaEmbalagem>([&](PesquisaEmbalagem& w) { d.doubleClickItem(w.CmbEmbalagem, 0); });
    d.click(f.CmdPesquisa);
    EXPECT_EQ(f.TxtDescricao.text(), "Unidade");
    // The button's path fills the form and then empties the shared variable; the path through the
    // description, below, leaves UN in it.
    EXPECT_EQ(core::SelectedPackagingAbbreviation, "");

    d.click(f.CmdLimpar);
    // Two Tabs go from the abbreviation to the still empty description, where Enter opens the
    // lookup.
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);
    d.onModal<PesquisaEmbalagem>([&](PesquisaEmbalagem& w) { d.doubleClickItem(w.CmbEmbalagem, 0); });
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtAbrev.text(), "UN");
    // A record found this way is already complete, so the focus skips the boxes and goes to the
    // change button.
    EXPECT_EQ(d.focused(), &f.CmdAlterar);
    EXPECT_EQ(core::SelectedPackagingAbbreviation, "UN");

    // Nothing chosen from the description: the focus stays in the description.
    d.click(f.CmdLimpar);
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);
    // Escape closes the lookup without a choice, so there is no record to load.
    d.onModal<PesquisaEmbalagem>([&](PesquisaEmbalagem&) { d.press(ui::Key::Escape); });
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f.TxtDescricao);
}

}  // namespace
