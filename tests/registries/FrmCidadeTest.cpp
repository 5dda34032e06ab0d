// The city register: a city known by its name, its state checked in Estado
// and registered on the spot, its CEP; how it differs from the brand register.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "registries/FrmCidade.h"
#include "registries/FrmEstado.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"

namespace {

using namespace registries;

class Cities : public ::testing::Test {
protected:
    // A window beneath keeps the program running when the register closes.
    void windowBeneath()
    {
        class Beneath : public ui::Form {
        public:
            Beneath() : ui::Form("Beneath") {}
        };
        d.start<Beneath>();
    }
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT Municipio, Estado, DescEstado, Cep FROM Cidade ORDER BY Municipio");
    }
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(Cities, OpensEmptyOrWithTheHandedInName)
{
    core::SelectedCityName = "Anápolis";
    auto& f = d.start<FrmCidade>();
    EXPECT_EQ(f.caption(), "Cadastro de Cidade");
    EXPECT_EQ(f.Txtcidade.text(), "Anápolis");
    EXPECT_EQ(f.txtCep.text(), "0__.___-___");
    EXPECT_EQ(d.focused(), &f.Txtcidade);
    EXPECT_FALSE(f.CmdGravar.enabled());
    // The UF box takes no work before the name was confirmed.
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.focused(), &f.Txtcidade);
}

TEST_F(Cities, ANewCityWithAStateRegisteredOnTheSpot)
{
    auto& f = d.start<FrmCidade>();
    d.type(" goiânia\n");
    EXPECT_EQ(f.Txtcidade.text(), "Goiânia");
    EXPECT_EQ(d.focused(), &f.TxtSigla);
    EXPECT_TRUE(f.CmdGravar.enabled());
    EXPECT_FALSE(f.CmdAlterar.enabled());
    d.type("1");   // a digit alone never stays
    EXPECT_EQ(f.TxtSigla.text(), "");
    d.type("go");
    EXPECT_EQ(f.TxtSigla.text(), "GO");

    d.answer(ui::mb::Yes);
    d.onModal<FrmEstado>([&](FrmEstado& e) {
        EXPECT_EQ(e.TxtSigla.text(), "");
        d.type("go\ngoiás");
        d.click(e.CmdGravar);
        d.press(ui::Key::Escape);
    });
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.messages().front().text, "Atenção!!! Este estado não está cadastrado. Deseja cadastrar?");
    EXPECT_EQ(d.messages().front().style, 36);
    EXPECT_EQ(f.TxtSigla.text(), "GO");
    EXPECT_EQ(f.LblDescricao.caption(), "Goiás");
    EXPECT_EQ(d.focused(), &f.txtCep);
    EXPECT_EQ(f.txtCep.selStart(), 1);
    d.type("74000000\n");
    EXPECT_EQ(d.focused(), &f.CmdGravar);
    d.press(ui::Key::Enter);
    EXPECT_EQ(stored(), std::vector<std::string>{"Goiânia|GO|Goiás|074.000-000"});
    EXPECT_EQ(core::SelectedCityName, "Goiânia");
    EXPECT_EQ(f.Txtcidade.text(), "");
}

TEST_F(Cities, AStoredCityIsShownAlteredAndDeleted)
{
    shop.exec("INSERT INTO Estado (Uf, Descricao) VALUES ('GO', 'Goiás')");
    shop.exec("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES "
              "('Anápolis', 'GO', 'Goiás', '___.___-___'), ('Goiânia', 'GO', 'Goiás', '074.000-000')");
    auto& f = d.start<FrmCidade>();
    d.type("anápolis\n");
    EXPECT_EQ(f.TxtSigla.text(), "GO");
    EXPECT_EQ(f.LblDescricao.caption(), "Goiás");
    EXPECT_EQ(f.txtCep.text(), "0__.___-___");   // a stored empty CEP is not copied
    EXPECT_TRUE(f.CmdAlterar.enabled());
    EXPECT_FALSE(f.CmdGravar.enabled());
    d.press(ui::Key::Enter);
    d.type("75000000");
    d.click(f.CmdAlterar);
    EXPECT_EQ(stored().front(), "Anápolis|GO|Goiás|075.000-000");
    EXPECT_EQ(core::SelectedCityName, "Anápolis");

    // The name changed to another stored city's: that city is not rewritten.
    d.type("anápolis\n");
    f.Txtcidade.setText("Goiânia");
    f.CmdAlterar.setEnabled(true);
    d.click(f.CmdAlterar);
    EXPECT_EQ(d.lastMessage().text,
              "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar a cidade e tentar fazer modificações ou exclusão no "
              "mesmo registro.");
    EXPECT_EQ(stored().back(), "Goiânia|GO|Goiás|074.000-000");

    core::SelectedCityName = "kept";
    d.type("goiânia\n");
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_EQ(core::SelectedCityName, "kept");
}

// A UF no state holds is refused with nothing written: the city never
// stands under an unregistered state, nor beside the old state's name. Its
// box asks as it is left, for Gravar or Alterar too, which then do not run;
// a state deleted by another workstation after it was typed is refused by
// Gravar and Alterar in words.
TEST_F(Cities, AStateThatIsNotRegisteredIsRefused)
{
    shop.exec("INSERT INTO Estado (Uf, Descricao) VALUES ('GO', 'Goiás'), ('MT', 'Mato Grosso')");
    shop.exec("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES "
              "('Anápolis', 'GO', 'Goiás', '___.___-___')");
    windowBeneath();
    const struct {
        const char* city;
        bool stored;
    } cases[] = {{"trindade", false}, {"anápolis", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        shop.exec("INSERT OR IGNORE INTO Estado (Uf, Descricao) VALUES ('MT', 'Mato Grosso')");
        auto& f = d.start<FrmCidade>();
        d.type(std::string(c.city) + "\n");
        ASSERT_EQ(d.focused(), &f.TxtSigla);
        d.press(ui::Key::End);
        d.press(ui::Key::Back);
        d.press(ui::Key::Back);
        d.type("zz");
        d.answer(ui::mb::No);   // not registered on the spot
        d.press(ui::Key::Enter);
        ASSERT_EQ(f.TxtSigla.text(), "ZZ");
        d.clearMessages();
        d.answer(ui::mb::No);
        d.click(c.stored ? f.CmdAlterar : f.CmdGravar);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este estado não está cadastrado. Deseja cadastrar?");
        EXPECT_EQ(f.TxtSigla.text(), "ZZ");
        EXPECT_EQ(d.focused(), &f.TxtSigla);
        EXPECT_EQ(stored(), std::vector<std::string>{"Anápolis|GO|Goiás|___.___-___"});

        d.press('A', ui::Mod::Ctrl);
        d.type("mt\n");
        ASSERT_EQ(d.focused(), &f.txtCep);
        shop.exec("DELETE FROM Estado WHERE Uf = 'MT'");
        d.clearMessages();
        d.click(c.stored ? f.CmdAlterar : f.CmdGravar);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! O estado MT não está cadastrado. Cadastre-o ou escolha um estado "
                                        "cadastrado antes de gravar a cidade.");
        EXPECT_EQ(stored(), std::vector<std::string>{"Anápolis|GO|Goiás|___.___-___"});
        EXPECT_EQ(f.TxtSigla.text(), "MT");
        f.unload();
    }
}

// Over a city shown, a number typed into the UF box gives back the state
// shown, and a UF no state holds is asked about whatever the way out: No
// keeps it in the box for mending, the clerk there.
TEST_F(Cities, TheStateShownIsNotLostToARefusedUf)
{
    shop.exec("INSERT INTO Estado (Uf, Descricao) VALUES ('GO', 'Goiás')");
    shop.exec("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES "
              "('Anápolis', 'GO', 'Goiás', '___.___-___')");
    windowBeneath();
    for (const int key : {ui::Key::Enter, ui::Key::Tab}) {
        SCOPED_TRACE(key == ui::Key::Enter ? "Enter" : "Tab");
        auto& f = d.start<FrmCidade>();
        d.type("anápolis\n");
        ASSERT_EQ(d.focused(), &f.TxtSigla);
        d.press('A', ui::Mod::Ctrl);
        d.type("9");
        EXPECT_EQ(f.TxtSigla.text(), "GO");
        EXPECT_EQ(f.LblDescricao.caption(), "Goiás");
        d.press('A', ui::Mod::Ctrl);
        d.type("zz");
        d.clearMessages();
        d.answer(ui::mb::No);
        d.press(key);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este estado não está cadastrado. Deseja cadastrar?");
        EXPECT_EQ(f.TxtSigla.text(), "ZZ");
        EXPECT_EQ(d.focused(), &f.TxtSigla);
        f.unload();
    }
}

}  // namespace
