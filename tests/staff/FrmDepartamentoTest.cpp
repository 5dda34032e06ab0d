// The department register and its lookup: the proposed code, add, find,
// alter, delete, the refusals, the lookup's lines and the hand-back.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "staff/FrmDepartamento.h"
#include "staff/PesquisaDepartamento.h"
#include "support/RegisterTestDatabase.h"

namespace {

using staff::FrmDepartamento;
using staff::PesquisaDepartamento;

// Rows are seeded with add, the window is opened with open, and results are checked both on the
// screen and in the table through stored. Since f is set by open, buttons must not be called
// earlier; the test of the lookup alone never sets it. The database outlives the driver because it
// is declared first.
class Departments : public ::testing::Test {
protected:
    void add(const std::string& code, const std::string& name)
    {
        shop.exec("INSERT INTO Departamento (codigo, descricao) VALUES (?, ?)", {code, name});
    }
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT codigo, descricao FROM Departamento ORDER BY codigo");
    }
    // The order is save, alter, delete, clear, so four false values mean a screen with nothing
    // begun.
    bool buttons(bool g, bool a, bool e, bool l) const
    {
        return f->CmdGravar.enabled() == g && f->CmdAlterar.enabled() == a && f->CmdExcluir.enabled() == e
               && f->CmdLimpar.enabled() == l;
    }
    void open() { f = &d.start<FrmDepartamento>(); }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    FrmDepartamento* f = nullptr;
};

TEST_F(Departments, SavesNewDepartmentsWithTheNextCodeAndHandsTheCodeBack)
{
    open();
    EXPECT_EQ(f->caption(), "Cadastro de Departamentos");
    EXPECT_EQ(f->TxtCodigo.text(), "001");
    EXPECT_TRUE(buttons(false, false, false, false));
    d.type("\nvendas externas");
    EXPECT_EQ(f->TxtDescricao.text(), "Vendas Externas");
    d.click(f->CmdGravar);
    // No click comes between the two departments: the first save must have returned the focus to
    // the code box, where Enter accepts 002.
    d.type("\nEstoque");
    d.click(f->CmdGravar);
    EXPECT_EQ(stored(), (std::vector<std::string>{"001|Vendas Externas", "002|Estoque"}));
    EXPECT_EQ(core::SelectedDepartmentCode, "002");
    EXPECT_EQ(f->TxtCodigo.text(), "003");
    EXPECT_TRUE(buttons(false, false, false, false));
}

TEST_F(Departments, FindsByCodeAndDescriptionAndAlters)
{
    add("001", "Vendas");
    add("002", "Caixa");
    open();
    d.type("2\n");
    EXPECT_EQ(f->TxtDescricao.text(), "Caixa");
    EXPECT_TRUE(buttons(false, true, true, true));
    // The stored description is emptied first so that only the typed words make up the new one.
    f->TxtDescricao.setText("");
    d.type("caixa central");
    d.click(f->CmdAlterar);
    EXPECT_EQ(stored(), (std::vector<std::string>{"001|Vendas", "002|Caixa Central"}));
    EXPECT_EQ(core::SelectedDepartmentCode, "002");

    // Two Tabs lead on to the description box, where a stored description typed in capitals finds
    // its department. The focus then lands on the alter button.
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);
    d.type("VENDAS\n");
    EXPECT_EQ(f->TxtCodigo.text(), "001");
    EXPECT_EQ(d.focused(), &f->CmdAlterar);
}

TEST_F(Departments, Refusals)
{
    add("001", "Vendas");
    add("002", "Caixa");
    open();

    // A description another code holds, whatever its case: the screen is cleared.
    d.type("\nCAIXA");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text,
              "Atenção!!! Você esta tentando gravar o nome de um departamento já cadastrado no sistema com outro "
              "código. VERIFIQUE!!!");
    EXPECT_EQ(d.lastMessage().style, 16);
    // The row count shows that the refused save wrote nothing, and the disabled buttons that the
    // screen was emptied.
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_TRUE(buttons(false, false, false, false));

    // An empty description.
    d.type("\n");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "O campo de descricao do departamento não deve ficar vazio.");
    EXPECT_EQ(d.lastMessage().style, 64);

    // Alteration to another department's description.
    d.click(f->CmdLimpar);
    d.type("1\n");
    // Code 001 is on the screen under the description of 002, so the alteration would give two
    // codes one name.
    f->TxtDescricao.setText("Caixa");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(stored(), (std::vector<std::string>{"001|Vendas", "002|Caixa"}));

    // A new description with nothing in the code box.
    d.click(f->TxtCodigo);
    d.press(ui::Key::Tab);   // leaves with the next code
    // Leaving the code box fills it with the next code, so it can only be emptied from the
    // program, after it has been left. The focus is then set directly, to avoid passing through
    // that box again.
    f->TxtCodigo.setText("");
    ui::Input::focus(f->TxtDescricao);
    d.type("Nova\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve preencher o codigo do departamento de um registro novo.");
}

TEST_F(Departments, DeletesAfterTheQuestionAndNeverReusesACode)
{
    add("001", "Vendas");
    open();
    d.type("\nCaixa");
    d.click(f->CmdGravar);
    // 001 and 002 are taken by now, so 003 is proposed.
    EXPECT_EQ(f->TxtCodigo.text(), "003");
    d.type("2\n");
    d.answer(ui::mb::No);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Deseja excluir o registro atual?");
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_TRUE(buttons(false, true, true, true));   // No leaves the department shown

    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(stored(), std::vector<std::string>{"001|Vendas"});
    // Employees may still name 002: a new department does not take it.
    d.type("\nCompras");
    d.click(f->CmdGravar);
    // The only row left is 001, yet the new department gets 003, the code after the highest ever
    // issued.
    EXPECT_EQ(stored(), (std::vector<std::string>{"001|Vendas", "003|Compras"}));

    // Excluir with the code box of a shown department emptied.
    d.type("1\n");
    // Emptied without a key, so the department stays loaded while its code is missing. Yes is
    // ready for the question, and the count of two shows that nothing was deleted.
    f->TxtCodigo.setText("");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text,
              "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou exclusão no mesmo "
              "registro.");
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(Departments, LookupListsByDescriptionAndHandsTheCodeBack)
{
    add("004", "Vendas");
    add("002", "Administração e Finanças da Loja");
    open();
    d.onModal<PesquisaDepartamento>([&](PesquisaDepartamento& w) {
        EXPECT_EQ(w.caption(), "Tela de Consulta");
        ASSERT_EQ(w.CmbDepart.listCount(), 2);
        // The 25th character of the longer name is the space after "Finanças", which is why two
        // spaces stand before the dash. The shorter name is padded to the same 25, so the codes
        // line up.
        EXPECT_EQ(w.CmbDepart.list(0), "Administração e Finanças  - 002");
        EXPECT_EQ(w.CmbDepart.list(1), "Vendas                    - 004");
        d.doubleClickItem(w.CmbDepart, 1);
    });
    d.click(f->CmdPesquisa);
    // Here the chosen code stays in the shared variable after the screen has taken it, unlike the
    // position register, which empties it.
    EXPECT_EQ(core::SelectedDepartmentCode, "004");
    EXPECT_EQ(f->TxtCodigo.text(), "004");
    EXPECT_EQ(f->TxtDescricao.text(), "Vendas");
    EXPECT_TRUE(buttons(false, true, true, true));
    EXPECT_EQ(d.focused(), &f->TxtDescricao);

    // Nothing chosen: the variable is left empty, the department shown stays.
    d.onModal<PesquisaDepartamento>([&](PesquisaDepartamento&) { d.press(ui::Key::Escape); });
    // The variable still held 004 from the first choice, so the empty value proves that it is
    // cleared for this second opening.
    d.click(f->CmdPesquisa);
    EXPECT_EQ(core::SelectedDepartmentCode, "");
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    EXPECT_EQ(f->TxtCodigo.text(), "004");
    EXPECT_EQ(f->TxtDescricao.text(), "Vendas");
    EXPECT_TRUE(buttons(false, true, true, true));
}

TEST_F(Departments, LookupKeepsASingleClickedLineOnEsc)
{
    add("001", "Vendas");
    // The variable is global and may hold a code from an earlier test, which would make the last
    // check pass by itself.
    core::SelectedDepartmentCode.clear();
    auto& w = d.start<PesquisaDepartamento>();
    d.chooseItem(w.CmbDepart, 0);
    // The single click has already stored the code, so Escape must close the list without taking
    // it back.
    d.press(ui::Key::Escape);
    EXPECT_EQ(core::SelectedDepartmentCode, "001");
}

// Windows are opened by their name as text, so a missing registration would not stop the build; it
// shows only when the name is looked up.
TEST_F(Departments, OpensByNameFromTheMenu)
{
    EXPECT_TRUE(core::IsWindowAvailable("FrmDepartamento"));
    EXPECT_TRUE(core::IsWindowAvailable("PesquisaDepartamento"));
}

}  // namespace
