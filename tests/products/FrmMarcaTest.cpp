// The brand register, the model of the register family, told in full: the
// proposed code, add, find by code and by description, alter, delete, the
// refusals, the lookup, the hand-back to a caller, closing, and a write that
// fails under another workstation's lock.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "products/FrmMarca.h"
#include "products/PesquisaMarca.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using products::FrmMarca;
using products::PesquisaMarca;

class Brands : public ::testing::Test {
protected:
    void add(const std::string& code, const std::string& name)
    {
        shop.exec("INSERT INTO Marca (Codigo, Descricao) VALUES (?, ?)", {code, name});
    }
    std::vector<std::string> stored() const { return shop.rows("SELECT Codigo, Descricao FROM Marca ORDER BY Codigo"); }
    bool buttons(bool g, bool a, bool e, bool l) const
    {
        return f->CmdGravar.enabled() == g && f->CmdAlterar.enabled() == a && f->CmdExcluir.enabled() == e
               && f->CmdLimpar.enabled() == l;
    }
    void open() { f = &d.start<FrmMarca>(); }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    FrmMarca* f = nullptr;
};

TEST_F(Brands, OpensWithTheFirstCodeProposedAndTheButtonsOff)
{
    open();
    EXPECT_EQ(f->caption(), "Cadastro de Marcas");
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    EXPECT_EQ(f->TxtCodigo.text(), "001");
    EXPECT_TRUE(buttons(false, false, false, false));
    EXPECT_TRUE(f->CmdFechar.enabled());
}

TEST_F(Brands, SavesANewBrandWithTheNextCodeAndHandsItBack)
{
    add("001", "Tigre");
    add("002", "Suvinil");
    add("005", "Coral");
    open();
    EXPECT_EQ(f->TxtCodigo.text(), "006");
    d.type("3\n");   // a free code below the next one is shown, but not used
    EXPECT_EQ(f->TxtCodigo.text(), "003");
    EXPECT_TRUE(buttons(true, false, false, true));
    EXPECT_EQ(d.focused(), &f->TxtDescricao);
    d.type("tintas renner");
    EXPECT_EQ(f->TxtDescricao.text(), "Tintas Renner");
    d.click(f->CmdGravar);
    EXPECT_EQ(stored(), (std::vector<std::string>{"001|Tigre", "002|Suvinil", "005|Coral", "006|Tintas Renner"}));
    EXPECT_EQ(core::SelectedBrandCode, "006");
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    EXPECT_EQ(f->TxtCodigo.text(), "007");
    EXPECT_EQ(f->TxtDescricao.text(), "");
    EXPECT_TRUE(buttons(false, false, false, false));
}

TEST_F(Brands, ACodeOnceIssuedIsNeverProposedAgain)
{
    open();
    d.type("\nTigre");
    d.click(f->CmdGravar);
    d.type("\nCoral");
    d.click(f->CmdGravar);
    ASSERT_EQ(stored(), (std::vector<std::string>{"001|Tigre", "002|Coral"}));
    // Delete the highest brand: products may still name 002, so a new brand must not take it.
    d.type("2\n");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(stored(), (std::vector<std::string>{"001|Tigre"}));
    EXPECT_EQ(f->TxtCodigo.text(), "003");
    d.type("\nSuvinil");
    d.click(f->CmdGravar);
    EXPECT_EQ(stored(), (std::vector<std::string>{"001|Tigre", "003|Suvinil"}));
}

TEST_F(Brands, CodeBoxRules)
{
    add("001", "Tigre");
    add("002", "Suvinil");
    open();
    ASSERT_EQ(f->TxtCodigo.text(), "003");
    d.type("x");   // a letter empties the box
    EXPECT_EQ(f->TxtCodigo.text(), "");
    d.type("9");
    d.press(ui::Key::Tab);   // above the next code: the next code, as a new brand
    EXPECT_EQ(f->TxtCodigo.text(), "003");
    EXPECT_TRUE(buttons(true, false, false, true));
    d.click(f->TxtCodigo);   // a click starts over with both boxes empty
    EXPECT_EQ(f->TxtCodigo.text(), "");
    EXPECT_TRUE(buttons(false, false, false, false));
    d.type("2");
    d.press(ui::Key::Tab);   // leaving by Tab pads and shows the stored brand
    EXPECT_EQ(f->TxtCodigo.text(), "002");
    EXPECT_EQ(f->TxtDescricao.text(), "Suvinil");
    EXPECT_TRUE(buttons(false, true, true, true));
}

TEST_F(Brands, FindsByCodeAndByDescription)
{
    add("001", "Tigre");
    add("002", "Suvinil");
    open();
    d.type("1\n");
    EXPECT_EQ(f->TxtCodigo.text(), "001");
    EXPECT_EQ(f->TxtDescricao.text(), "Tigre");
    EXPECT_TRUE(buttons(false, true, true, true));
    EXPECT_EQ(d.focused(), &f->TxtDescricao);

    d.click(f->CmdLimpar);
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);   // past the lookup button into the description
    d.type("SUVINIL\n");     // found whatever the case of its letters
    EXPECT_EQ(f->TxtCodigo.text(), "002");
    EXPECT_EQ(f->TxtDescricao.text(), "Suvinil");
    EXPECT_EQ(d.focused(), &f->CmdAlterar);
}

TEST_F(Brands, AltersTheShownBrand)
{
    add("001", "Tigre");
    open();
    d.type("1\n");
    f->TxtDescricao.setText("");
    d.type("tigre tintas");
    d.click(f->CmdAlterar);
    EXPECT_EQ(stored(), std::vector<std::string>{"001|Tigre Tintas"});
    EXPECT_EQ(core::SelectedBrandCode, "001");
    EXPECT_EQ(f->TxtDescricao.text(), "");
    EXPECT_TRUE(buttons(false, false, false, false));
}

TEST_F(Brands, RefusesWhatWouldTouchAnotherRecord)
{
    add("001", "Tigre");
    add("002", "Suvinil");
    add("003", "Coral");
    open();

    // A description already stored, whatever its case: refused, the new code kept.
    d.type("\nCORAL");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text,
              "Atenção!!! Você esta tentando gravar o nome de uma marca já cadastrada no sistema com outro código. "
              "VERIFIQUE!!!");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(f->TxtCodigo.text(), "004");
    EXPECT_EQ(f->TxtDescricao.text(), "");
    EXPECT_TRUE(buttons(true, false, false, true));

    // The description of another brand on alteration.
    d.click(f->CmdLimpar);
    d.type("1\n");
    f->TxtDescricao.setText("Suvinil");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().text,
              "Atenção!!! Você esta tentando gravar o nome de um marca já cadastrado no sistema com outro código. "
              "VERIFIQUE!!!");

    // A shown brand whose code box was changed to another stored code: the
    // other brand must not be rewritten with this one's description.
    d.click(f->TxtCodigo);
    d.type("1\n");
    d.type("Tigre Nova");
    f->TxtCodigo.setText("002");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().text,
              "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer modificações ou exclusão "
              "no mesmo registro.");
    EXPECT_EQ(stored(), (std::vector<std::string>{"001|Tigre", "002|Suvinil", "003|Coral"}));

    // Nothing shown: a code typed and a description typed are no record to alter.
    d.click(f->TxtCodigo);
    d.type("7\n");
    d.type("Nova");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(stored().size(), 3u);
}

TEST_F(Brands, EmptyBoxesAreRefusedWithABeep)
{
    open();
    d.type("\n");
    const int beeps = d.beeps();
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "O campo de descricao da marca não deve ficar vazio.");
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_EQ(d.beeps(), beeps + 1);
    EXPECT_EQ(d.focused(), &f->TxtDescricao);
    EXPECT_TRUE(stored().empty());
}

TEST_F(Brands, DeletesOnlyAfterTheQuestion)
{
    add("001", "Tigre");
    open();
    d.type("1\n");
    d.answer(ui::mb::No);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Deseja excluir o registro atual?");
    EXPECT_EQ(d.lastMessage().style, 36);
    EXPECT_EQ(stored().size(), 1u);
    // No leaves the brand shown, to be deleted or altered.
    EXPECT_EQ(f->TxtDescricao.text(), "Tigre");
    EXPECT_TRUE(buttons(false, true, true, true));

    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(buttons(false, false, false, false));

    // Excluir with the code box of a shown brand emptied.
    add("002", "Coral");
    d.type("2\n");
    f->TxtCodigo.setText("");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text,
              "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou exclusão no mesmo "
              "registro.");
}

TEST_F(Brands, LookupButtonAndEnterInTheEmptyDescription)
{
    add("001", "Tigre");
    add("002", "Suvinil");
    open();
    d.onModal<PesquisaMarca>([&](PesquisaMarca& w) {
        ASSERT_EQ(w.CmbMarca.listCount(), 2);
        d.doubleClickItem(w.CmbMarca, 0);   // Suvinil comes first by description
    });
    d.click(f->CmdPesquisa);
    EXPECT_EQ(f->TxtCodigo.text(), "002");
    EXPECT_EQ(f->TxtDescricao.text(), "Suvinil");
    EXPECT_TRUE(buttons(false, true, true, true));
    EXPECT_EQ(d.focused(), &f->TxtDescricao);
    EXPECT_EQ(core::SelectedBrandCode, "002");

    // From the empty description: the brand is shown, the focus on Alterar
    // and the variable emptied again.
    d.onModal<PesquisaMarca>([&](PesquisaMarca& w) { d.doubleClickItem(w.CmbMarca, 1); });
    f->TxtDescricao.setText("");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->TxtCodigo.text(), "001");
    EXPECT_EQ(d.focused(), &f->CmdAlterar);
    EXPECT_EQ(core::SelectedBrandCode, "");

    // Nothing chosen: back to the code box, the brand shown kept.
    d.onModal<PesquisaMarca>([&](PesquisaMarca&) { d.press(ui::Key::Escape); });
    d.click(f->CmdPesquisa);
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    EXPECT_EQ(f->TxtCodigo.text(), "001");
    EXPECT_TRUE(buttons(false, true, true, true));
}

TEST_F(Brands, EscClosesWithoutSaving)
{
    open();
    d.type("\nMeia");
    d.press(ui::Key::Escape, ui::Mod::Shift);
    EXPECT_FALSE(d.isOpen("FrmMarca"));
    EXPECT_TRUE(stored().empty());
}

TEST_F(Brands, FecharClosesOnlyUnderTheMouse)
{
    open();
    ui::Input::focus(f->CmdFechar);
    d.press(ui::Key::Enter);
    EXPECT_TRUE(d.isOpen("FrmMarca"));
    EXPECT_EQ(f->Mensagem.caption(), "Por favor clique com o mouse ou Pressione <Esc>.");
    d.click(f->CmdFechar);
    EXPECT_FALSE(d.isOpen("FrmMarca"));
}

TEST_F(Brands, HintsAndHelp)
{
    open();
    d.moveMouse(f->CmdPesquisa);
    EXPECT_EQ(f->Mensagem.caption(), "Abre uma janela de consulta de marcas cadastradas.");
    d.moveMouse(*f);
    EXPECT_EQ(f->Mensagem.caption(), "Tela para cadastramento de marcas.");
    std::string seen;
    d.onModal("FrmHelp", [&](ui::Form& help) {
        seen = core::HelpTopic;
        d.press(ui::Key::Escape);
        (void)help;
    });
    d.click(f->Image1);
    EXPECT_EQ(seen, "Marca");
    EXPECT_EQ(core::HelpTopic, "");
}

// A window that registers a missing brand, as the product register does.
class Caller : public ui::Form {
public:
    Caller() : ui::Form("Caller")
    {
        Cadastrar.Click = [this] {
            core::SelectedBrandCode.clear();
            ui::form<FrmMarca>().show(ui::Modal);
            Marca.setText(core::SelectedBrandCode);
        };
    }
    ui::TextBox Marca{this, "Marca"};
    ui::CommandButton Cadastrar{this, "Cadastrar"};
};

TEST_F(Brands, HandsTheSavedCodeBackToTheWindowThatOpenedIt)
{
    add("001", "Tigre");
    auto& caller = d.start<Caller>();
    d.onModal<FrmMarca>([&](FrmMarca& w) {
        d.type("\nAnjo");
        d.click(w.CmdGravar);
        d.press(ui::Key::Escape);
    });
    d.click(caller.Cadastrar);
    EXPECT_EQ(caller.Marca.text(), "002");

    // Closed without saving: nothing comes back.
    d.onModal<FrmMarca>([&](FrmMarca&) { d.press(ui::Key::Escape); });
    d.click(caller.Cadastrar);
    EXPECT_EQ(caller.Marca.text(), "");
}

TEST_F(Brands, AWriteThatFailsIsReportedAndNothingIsHandedBack)
{
    open();
    d.type("\nTigre");
    {
        testsupport::OtherWorkstation busy(shop.path());
        d.answer(ui::mb::No);
        d.click(f->CmdGravar);
        EXPECT_EQ(d.lastMessage().style, 20);
        EXPECT_EQ(d.lastMessage().text,
                  "Atenção!!! Ocorreu um erro na gravação deste registro.\r\n'Atenção!!! Este registro está bloqueado "
                  "por outro usuário, tente executar esta operação novamente.'\r\nDeseja tentar a gravação novamento?");
    }
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(core::SelectedBrandCode, "");
    EXPECT_EQ(f->TxtDescricao.text(), "Tigre");   // the screen stays for another try
    EXPECT_TRUE(buttons(true, false, false, true));
    d.click(f->CmdGravar);
    EXPECT_EQ(stored(), std::vector<std::string>{"001|Tigre"});
    EXPECT_EQ(core::SelectedBrandCode, "001");

    // An alteration under the lock: reported, nothing handed back, screen kept.
    d.type("1\n");
    d.press(ui::Key::End);
    d.type(" Tintas");
    core::SelectedBrandCode.clear();
    {
        testsupport::OtherWorkstation busy(shop.path());
        d.click(f->CmdAlterar);
        EXPECT_EQ(d.lastMessage().style, 48);
        EXPECT_EQ(d.lastMessage().text,
                  "Atenção!!! Este registro está bloqueado por outro usuário, tente executar esta operação novamente.");
    }
    EXPECT_EQ(stored(), std::vector<std::string>{"001|Tigre"});
    EXPECT_EQ(core::SelectedBrandCode, "");
    EXPECT_EQ(f->TxtDescricao.text(), "Tigre Tintas");
}

}  // namespace
