// The authoriser register and its lookup: codes never handed out twice, the
// position box with its question and the position register opened by name,
// renaming the shown authoriser through Alterar, and the lookup.
#include <gtest/gtest.h>

#include "core/CodeSeries.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "finance/FrmAutorizadores.h"
#include "finance/PesquisaAutorizador.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using finance::FrmAutorizadores;
using finance::PesquisaAutorizador;

class Authorisers : public ::testing::Test {
protected:
    Authorisers()
    {
        shop.exec("INSERT INTO Cargo (Codigo, Descricao) VALUES ('001', 'Gerente')");
        shop.exec("INSERT INTO Cargo (Codigo, Descricao) VALUES ('002', 'Caixa')");
    }
    void add(const std::string& code, const std::string& name)
    {
        shop.exec("INSERT INTO Autorizacao (codigo, nome, codcargo, desccargo) VALUES (?, ?, '001', 'Gerente')",
                  {code, name});
        core::MarkCodeIssued(shop.database(), "Autorizacao", code);
    }
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT codigo, nome, codcargo, desccargo FROM Autorizacao ORDER BY codigo");
    }
    void open() { f = &d.start<FrmAutorizadores>(); }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    FrmAutorizadores* f = nullptr;
};

TEST_F(Authorisers, SavesWithThePositionAndNeverReusesADeletedCode)
{
    add("001", "Ana");
    add("002", "Bruno");
    add("003", "Carla");
    open();
    EXPECT_EQ(f->TxtCodigo.text(), "004");
    d.type("2\n");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    d.type("3\n");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(f->TxtCodigo.text(), "004");   // 003 was issued once: never again

    d.type("\nmaria souza\n");
    EXPECT_EQ(f->TxtNome.text(), "Maria Souza");
    EXPECT_EQ(d.focused(), &f->TxtCodCargo);
    d.type("2\n");
    EXPECT_EQ(f->TxtCodCargo.text(), "002");
    EXPECT_EQ(f->LblDescricao.caption(), "Caixa");
    EXPECT_EQ(d.focused(), &f->CmdGravar);
    d.press(ui::Key::Enter);
    EXPECT_EQ(stored(), (std::vector<std::string>{"001|Ana|001|Gerente", "004|Maria Souza|002|Caixa"}));
    EXPECT_EQ(core::SelectedAuthoriserCode, "004");
}

TEST_F(Authorisers, AMissingPositionIsOfferedToTheRegister)
{
    open();
    d.type("\nJoao\n");
    d.answer(ui::mb::No);
    d.type("9\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este cargo não está cadastro. Deseja cadastrar?");
    EXPECT_EQ(d.lastMessage().style, 36);
    EXPECT_EQ(f->TxtCodCargo.text(), "009");   // No: kept for mending, the focus stays
    EXPECT_EQ(d.focused(), &f->TxtCodCargo);

    bool opened = false;
    core::WindowOverride cargo("FrmCargo", [&] {
        opened = true;
        shop.exec("INSERT INTO Cargo (Codigo, Descricao) VALUES ('003', 'Tesoureiro')");
        core::SelectedPositionCode = "003";
    });
    d.press('A', ui::Mod::Ctrl);
    d.type("9");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    EXPECT_TRUE(opened);
    EXPECT_EQ(f->TxtCodCargo.text(), "003");
    EXPECT_EQ(f->LblDescricao.caption(), "Tesoureiro");
    EXPECT_EQ(d.focused(), &f->CmdGravar);
}

// A new name over the shown authoriser renames it, whether or not the
// clerk confirms it with Enter: the screen keeps showing that authoriser,
// Alterar writes the name, and Gravar is never offered for a second one.
TEST_F(Authorisers, ANewNameOverTheShownAuthoriserRenamesIt)
{
    add("001", "Ana");
    open();
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "confirmed with Enter" : "left unconfirmed");
        d.click(f->TxtCodigo);
        d.press('A', ui::Mod::Ctrl);
        d.type("1\n");
        EXPECT_TRUE(f->CmdAlterar.enabled());
        d.click(f->TxtNome);
        d.press('A', ui::Mod::Ctrl);
        d.type(confirmed ? "ana paula\n" : "ana paula");
        if (confirmed) {
            EXPECT_EQ(d.focused(), &f->TxtCodCargo);
        }
        EXPECT_FALSE(f->CmdGravar.enabled());
        EXPECT_TRUE(f->CmdAlterar.enabled());
        EXPECT_EQ(f->TxtCodigo.text(), "001");
        d.click(f->CmdAlterar);
        EXPECT_EQ(stored(), std::vector<std::string>{"001|Ana Paula|001|Gerente"});
        EXPECT_EQ(core::SelectedAuthoriserCode, "001");
        shop.exec("UPDATE Autorizacao SET nome = 'Ana'");
        d.click(f->CmdLimpar);
    }
    EXPECT_TRUE(d.messages().empty());
}

// A new name typed over the proposed code is a new authoriser; a stored
// name under another code is refused.
TEST_F(Authorisers, ANewNameOnTheProposedCodeIsANewAuthoriser)
{
    add("001", "Ana Paula");
    open();
    d.press(ui::Key::Enter);
    d.type("beatriz\n");
    EXPECT_TRUE(f->CmdGravar.enabled());
    EXPECT_FALSE(f->CmdAlterar.enabled());
    d.type("1\n");
    d.press(ui::Key::Enter);
    EXPECT_EQ(stored(), (std::vector<std::string>{"001|Ana Paula|001|Gerente", "002|Beatriz|001|Gerente"}));

    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);   // past the lookup button into the name box
    d.type("ana paula");
    d.press(ui::Key::Tab);
    d.type("2");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você esta tentando gravar o nome de um autorizador já cadastrado "
                                    "no sistema com outro código. VERIFIQUE!!!");
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(Authorisers, LookupHandsBackTheLineChosen)
{
    add("001", "Rodrigo Albuquerque Vasconcelos");   // longer than 30
    add("002", "Ana");
    open();
    d.onModal<PesquisaAutorizador>([&](PesquisaAutorizador& w) {
        ASSERT_EQ(w.CmbAutoriza.listCount(), 2);
        EXPECT_EQ(w.CmbAutoriza.list(0), "Ana                            - 002");
        EXPECT_EQ(w.CmbAutoriza.list(1), "Rodrigo Albuquerque Vasconcelo - 001");
        d.press(ui::Key::Down);
        d.press(ui::Key::Down);
        d.press(ui::Key::Enter);
    });
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);
    d.press(ui::Key::Enter);   // Enter in the empty name box opens the list
    EXPECT_EQ(f->TxtCodigo.text(), "001");
    EXPECT_EQ(f->TxtCodCargo.text(), "001");
    EXPECT_EQ(f->LblDescricao.caption(), "Gerente");
    EXPECT_TRUE(f->CmdAlterar.enabled());
}

}  // namespace
