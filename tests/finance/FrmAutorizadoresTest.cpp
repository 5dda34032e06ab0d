// The authoriser register and its lookup: codes never handed out twice, the
// position box with its question and the position register opened by name,
// renaming through Alterar against a confirmed new name, and the lookup.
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
    EXPECT_EQ(f->TxtCodCargo.text(), "");   // No: emptied, the focus stays

    bool opened = false;
    core::WindowOverride cargo("FrmCargo", [&] {
        opened = true;
        shop.exec("INSERT INTO Cargo (Codigo, Descricao) VALUES ('003', 'Tesoureiro')");
        core::SelectedPositionCode = "003";
    });
    d.type("9");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    EXPECT_TRUE(opened);
    EXPECT_EQ(f->TxtCodCargo.text(), "003");
    EXPECT_EQ(f->LblDescricao.caption(), "Tesoureiro");
    EXPECT_EQ(d.focused(), &f->CmdGravar);
}

TEST_F(Authorisers, RenamingIsAlterarAConfirmedNewNameIsANewAuthoriser)
{
    add("001", "Ana");
    open();
    d.type("1\n");
    EXPECT_TRUE(f->CmdAlterar.enabled());
    f->TxtNome.setText("Ana Paula");
    d.click(f->CmdAlterar);
    EXPECT_EQ(stored(), std::vector<std::string>{"001|Ana Paula|001|Gerente"});
    EXPECT_EQ(core::SelectedAuthoriserCode, "001");

    d.type("1\n");
    f->TxtNome.setText("Beatriz");
    f->TxtNome.setFocus();
    d.press(ui::Key::Enter);   // confirmed: a new authoriser
    EXPECT_TRUE(f->CmdGravar.enabled());
    EXPECT_FALSE(f->CmdAlterar.enabled());
    d.click(f->CmdGravar);
    EXPECT_EQ(stored(), (std::vector<std::string>{"001|Ana Paula|001|Gerente", "002|Beatriz|001|Gerente"}));

    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);   // past the lookup button into the name box
    d.type("ana paula");
    f->TxtCodCargo.setText("002");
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
