// The branch register: the two-part key (bank code, branch number), the bank
// handed in by a caller, the extra phones, every stored field shown, a bank
// registered on the spot.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "registries/FrmAgencia.h"
#include "registries/FrmBanco.h"
#include "registries/FrmTelefones.h"
#include "support/CloseByKey.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"

namespace {

using namespace registries;

class Branches : public ::testing::Test {
protected:
    void SetUp() override
    {
        shop.exec("INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('001', 'Banco Do Brasil', 'BB'), "
                  "('341', 'Itaú Unibanco', 'ITAU')");
        shop.exec("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES "
                  "('Goiânia', 'GO', 'Goiás', '074.000-000')");
    }
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT codigo, descbanco, agencia, nome, endereco, cidade, uf, cep, telefone, telefone1, "
                         "telefone2, telefone3, fax FROM Agencia ORDER BY codigo, agencia");
    }
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(Branches, ANewBranchOfTheBankItsCallerHandsIn)
{
    core::SelectedBankCode = "1";
    auto& f = d.start<FrmAgencia>();
    EXPECT_EQ(f.caption(), "Cadastro de Agências");
    EXPECT_EQ(f.TxtBanco.text(), "001");
    EXPECT_EQ(f.LblDescBanco.caption(), "BB");
    EXPECT_EQ(d.focused(), &f.TxtAgencia);
    d.type("1234-5\n");
    EXPECT_TRUE(f.CmdGravar.enabled());
    EXPECT_EQ(d.focused(), &f.TxtNome);
    d.type("centro\nav goiás 100\ngoi\n");
    EXPECT_EQ(f.Txtcidade.text(), "Goiânia");
    EXPECT_EQ(f.LblEstado.caption(), "GO");
    EXPECT_EQ(d.focused(), &f.TxtCep);
    d.press(ui::Key::Enter);
    d.type("6232221111\n");
    EXPECT_EQ(d.focused(), &f.TxtFax);
    d.onModal<FrmTelefones>([&](FrmTelefones& t) {
        EXPECT_EQ(t.TxtTelefone1.text(), "(__)____-____");
        d.type("62999990000");
        d.click(t.CmdOk);
    });
    d.click(f.CmdTelefoneR);
    EXPECT_EQ(f.TxtTelefone1.text(), "(62)99999-0000");
    EXPECT_EQ(d.focused(), &f.TxtFax);
    d.type("32221112\n");
    EXPECT_EQ(d.focused(), &f.CmdGravar);
    d.press(ui::Key::Enter);
    EXPECT_EQ(stored(), std::vector<std::string>{"001|BB|1234-5|Centro|Av Goiás 100|Goiânia|GO|074.000-000|"
                                                 "(62)3222-1111|(62)99999-0000|||3222-1112"});
    EXPECT_EQ(core::SelectedBranchNumber, "1234-5");
    EXPECT_EQ(core::SelectedBankCode, "");
}

TEST_F(Branches, AStoredBranchShowsEveryFieldAndKeepsItsKey)
{
    // No main phone, but a fax and an extra phone: they must still be shown,
    // or an alteration would erase them.
    shop.exec("INSERT INTO Agencia (codigo, descbanco, agencia, nome, endereco, cidade, uf, cep, telefone, telefone1, "
              "telefone2, telefone3, fax) VALUES ('341', 'ITAU', '0001', 'Centro', '', 'Goiânia', 'GO', '___.___-___', "
              "'(__)____-____', '(62)3333-4444', '(__)____-____', '(__)____-____', '3222-0000'), "
              "('341', 'ITAU', '1', 'Setor Oeste', '', 'Goiânia', 'GO', '', '', '', '', '', '')");
    auto& f = d.start<FrmAgencia>();
    d.type("341\n0001\n");
    EXPECT_EQ(f.TxtNome.text(), "Centro");
    EXPECT_EQ(f.TxtFax.text(), "3222-0000");
    EXPECT_EQ(f.TxtTelefone1.text(), "(62)3333-4444");
    EXPECT_TRUE(f.CmdAlterar.enabled());
    d.type("centro velho");
    d.click(f.CmdAlterar);
    // Only the name the clerk typed is written: the untouched boxes keep
    // what the row held, empty masks included.
    EXPECT_EQ(stored().front(), "341|ITAU|0001|Centro Velho||Goiânia|GO|___.___-___|(__)____-____|(62)3333-4444|"
                                "(__)____-____|(__)____-____|3222-0000");
    EXPECT_EQ(core::SelectedBranchNumber, "0001");

    // Branch 1 is another branch than 0001; a shown branch whose number was
    // changed to it is not rewritten.
    d.type("341\n0001\n");
    f.TxtAgencia.setText("1");
    d.click(f.CmdAlterar);
    EXPECT_EQ(d.lastMessage().text,
              "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo da agência ou do banco e tentar fazer "
              "modificações ou exclusão no mesmo registro.");
    EXPECT_EQ(stored().back().substr(0, 22), "341|ITAU|1|Setor Oeste");
}

TEST_F(Branches, BankBoxRules)
{
    auto& f = d.start<FrmAgencia>();
    d.type("3");
    d.type("x");   // a letter empties the bank box
    EXPECT_EQ(f.TxtBanco.text(), "");
    EXPECT_FALSE(f.CmdLimpar.enabled());
    d.answer(ui::mb::No);
    d.type("9\n");
    EXPECT_EQ(f.TxtBanco.text(), "");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este banco não está cadastro. Deseja cadastrar?");
}

// An unregistered bank code keeps the focus without a word when it is left;
// Fechar closes all the same, from its access key as from the mouse.
TEST_F(Branches, FecharClosesPastABankCodeKeptWithoutAWord)
{
    testsupport::ExpectFecharClosesPastASilentRefusal<FrmAgencia>("FrmAgencia", "9",
                                                           [this] { EXPECT_TRUE(stored().empty()); });
}

TEST_F(Branches, ABankRegisteredOnTheSpotShowsItsFullName)
{
    auto& f = d.start<FrmAgencia>();
    d.answer(ui::mb::Yes);
    d.onModal<FrmBanco>([&](FrmBanco& b) {
        d.type("237\nbradesco\nbrad\n");
        d.click(b.CmdGravar);
        d.press(ui::Key::Escape);
    });
    d.type("237\n");
    EXPECT_EQ(f.TxtBanco.text(), "237");
    EXPECT_EQ(f.LblDescBanco.caption(), "Bradesco");
    EXPECT_EQ(d.focused(), &f.TxtAgencia);
}

TEST_F(Branches, BoxesWaitForTheBoxTheyDependOn)
{
    auto& f = d.start<FrmAgencia>();
    d.click(f.TxtNome);
    EXPECT_EQ(d.focused(), &f.TxtBanco);
    d.type("1\n");
    d.click(f.Txtcidade);
    EXPECT_EQ(d.focused(), &f.TxtAgencia);
    d.click(f.CmdTelefoneR);   // to the name box, which sends it on to the empty branch box
    EXPECT_EQ(d.focused(), &f.TxtAgencia);
}

// A click through the bank or branch box of the branch shown keeps the
// branch and the name typed over it, as every register's key box does; the
// first key typed there starts another branch, as the click used to.
TEST_F(Branches, AClickThroughTheKeyBoxesKeepsTheCorrection)
{
    shop.exec("INSERT INTO Agencia (codigo, descbanco, agencia, nome, cidade, uf) VALUES ('341', 'ITAU', '0001', "
              "'Centro', 'Goiânia', 'GO')");
    auto& f = d.start<FrmAgencia>();
    d.type("341\n0001\n");
    d.press('A', ui::Mod::Ctrl);
    d.type("centro velho");
    d.click(f.TxtBanco);
    d.click(f.TxtAgencia);
    d.click(f.TxtEndereco);
    EXPECT_EQ(f.TxtNome.text(), "Centro Velho");
    EXPECT_EQ(f.TxtAgencia.text(), "0001");
    d.click(f.CmdAlterar);
    EXPECT_EQ(stored().front().substr(0, 26), "341|ITAU|0001|Centro Velho");

    d.type("341\n0001\n");
    d.click(f.TxtBanco);
    d.type("1");
    EXPECT_EQ(f.TxtBanco.text(), "1");
    EXPECT_EQ(f.TxtAgencia.text(), "");
    EXPECT_EQ(f.TxtNome.text(), "");
}

}  // namespace
