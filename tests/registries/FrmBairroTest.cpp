// The district register: the city completion (apostrophes, % and _ are plain
// characters), the key (city, district) with its rename rule, the duplicate
// refusal, and a missing city registered on the spot.
#include <gtest/gtest.h>

#include <functional>

#include "core/Globals.h"
#include "registries/FrmBairro.h"
#include "registries/FrmCidade.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using namespace registries;

class Districts : public ::testing::Test {
protected:
    void SetUp() override
    {
        shop.exec("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES "
                  "('Salvador', 'BA', 'Bahia', '040.000-000'), ('Santos', 'SP', 'São Paulo', '___.___-___'), "
                  "('Santos Dumont', 'MG', 'Minas Gerais', '036.240-000'), ('Olho D''Água', 'PB', 'Paraíba', ''), "
                  "('Goiânia', 'GO', 'Goiás', '074.000-000')");
    }
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT Cidade, Descricao, Estado, Cep FROM Bairro ORDER BY Cidade, Descricao");
    }
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(Districts, CityCompletionProposesTheRestAndBackspaceTakesItBack)
{
    auto& f = d.start<FrmBairro>();
    d.type("s");
    EXPECT_EQ(f.Txtcidade.text(), "Salvador");
    EXPECT_EQ(f.Txtcidade.selStart(), 1);
    EXPECT_EQ(f.Txtcidade.selText(), "alvador");
    d.type("a");
    EXPECT_EQ(f.Txtcidade.text(), "Salvador");
    EXPECT_EQ(f.Txtcidade.selText(), "lvador");
    d.press(ui::Key::Back);   // the proposal goes, nothing new is proposed
    EXPECT_EQ(f.Txtcidade.text(), "Sa");
    d.press(ui::Key::Back);   // one typed letter goes, and the completion comes back
    EXPECT_EQ(f.Txtcidade.text(), "Salvador");
    EXPECT_EQ(f.Txtcidade.selText(), "alvador");
    d.type("ant");
    EXPECT_EQ(f.Txtcidade.text(), "Santos");   // the shorter name first, not Santos Dumont
}

TEST_F(Districts, TypedQuotesPercentAndUnderscoreAreCharactersNotPatterns)
{
    auto& f = d.start<FrmBairro>();
    struct Case {
        const char* typed;
        const char* shown;
    };
    for (const Case& c : {Case{"olho d'", "Olho D'água"}, Case{"s%", "S%"}, Case{"_a", "_a"},
                          Case{"sa\"", "Sa\""}, Case{"%", "%"}}) {
        d.click(f.Txtcidade);
        d.type(c.typed);
        EXPECT_EQ(f.Txtcidade.text(), c.shown) << c.typed;
        EXPECT_TRUE(d.messages().empty()) << c.typed;
    }
}

TEST_F(Districts, ANewDistrictOfAConfirmedCity)
{
    auto& f = d.start<FrmBairro>();
    d.type("goi\n");
    EXPECT_EQ(f.Txtcidade.text(), "Goiânia");
    EXPECT_EQ(f.LblUf.caption(), "GO");
    EXPECT_EQ(f.txtCep.text(), "074.000-000");
    EXPECT_EQ(d.focused(), &f.TxtBairro);
    d.type(" setor BUENO\n");
    EXPECT_EQ(f.TxtBairro.text(), "Setor Bueno");
    EXPECT_TRUE(f.CmdGravar.enabled());
    EXPECT_EQ(d.focused(), &f.txtCep);
    d.type("74210000\n");
    EXPECT_EQ(d.focused(), &f.CmdGravar);
    d.press(ui::Key::Enter);
    EXPECT_EQ(stored(), std::vector<std::string>{"Goiânia|Setor Bueno|GO|074.210-000"});
    EXPECT_EQ(core::SelectedDistrictName, "Setor Bueno");
    EXPECT_EQ(core::SelectedCityName, "");

    // The same name in the same city, in other letters, is refused; in another city it is not.
    // (Enter would show the stored one; another workstation may store it
    // between Enter and Gravar.)
    d.type("goi\nsetor\n");
    f.TxtBairro.setText("SETOR BUENO");
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().text,
              "OPERAÇÃO ILEGAL!!! Você está tentando gravar um bairro já cadastrado no sistema com a mesma cidade, "
              "VERIFIQUE.");
    d.type("salv\nsetor bueno\n");
    d.click(f.CmdGravar);
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(Districts, AStoredDistrictMayBeRenamedButNotMovedToAnotherCity)
{
    shop.exec("INSERT INTO Bairro (Cidade, Descricao, Estado, Cep) VALUES ('Goiânia', 'Centro', 'GO', '074.000-000')");
    auto& f = d.start<FrmBairro>();
    d.type("goi\ncentro\n");
    EXPECT_EQ(f.lblChecaCid.caption(), "Goiânia");
    EXPECT_EQ(f.lblChecaBairro.caption(), "Centro");
    EXPECT_TRUE(f.CmdAlterar.enabled());
    EXPECT_FALSE(f.CmdGravar.enabled());

    // A new name for it: still an alteration of the district shown.
    d.press(ui::Key::Tab, ui::Mod::Shift);
    d.press(ui::Key::Tab, ui::Mod::Shift);
    ASSERT_EQ(d.focused(), &f.TxtBairro);
    d.type("centro histórico\n");
    EXPECT_TRUE(f.CmdAlterar.enabled());
    EXPECT_FALSE(f.CmdGravar.enabled());
    d.click(f.CmdAlterar);
    EXPECT_EQ(stored(), std::vector<std::string>{"Goiânia|Centro Histórico|GO|074.000-000"});
    EXPECT_EQ(core::SelectedDistrictName, "Centro Histórico");

    // Shown, then the city box typed over: refused, nothing changes.
    d.type("goi\ncentro histórico\n");
    f.Txtcidade.setText("Salvador");
    f.TxtBairro.setText("Centro Histórico");
    f.CmdAlterar.setEnabled(true);
    d.click(f.CmdAlterar);
    EXPECT_EQ(d.lastMessage().text,
              "OPERAÇÃO ILEGAL!!! Você não pode alterar o nome da cidade e fazer alteração no registro.");
    EXPECT_EQ(stored(), std::vector<std::string>{"Goiânia|Centro Histórico|GO|074.000-000"});
}

TEST_F(Districts, AMissingCityIsRegisteredOnTheSpot)
{
    // The new city's state is registered: a city under an unregistered one is refused.
    shop.exec("INSERT INTO Estado (Uf, Descricao) VALUES ('GO', 'Goiás')");
    auto& f = d.start<FrmBairro>();
    d.answer(ui::mb::No);
    d.type("trindade\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta cidade não está cadastra. Deseja cadastrar?");
    EXPECT_EQ(f.Txtcidade.text(), "");
    EXPECT_EQ(d.focused(), &f.Txtcidade);

    d.answer(ui::mb::Yes);
    d.onModal<FrmCidade>([&](FrmCidade& c) {
        EXPECT_EQ(c.Txtcidade.text(), "");
        d.type("trindade\ngo");
        d.click(c.CmdGravar);
        d.press(ui::Key::Escape);
    });
    d.type("trindade\n");
    EXPECT_EQ(f.Txtcidade.text(), "Trindade");
    EXPECT_EQ(f.LblUf.caption(), "GO");
    EXPECT_EQ(d.focused(), &f.TxtBairro);
}

TEST_F(Districts, OpensOnTheCityItsCallerHandsIn)
{
    core::SelectedCityName = "Goiânia";
    auto& f = d.start<FrmBairro>();
    EXPECT_EQ(f.Txtcidade.text(), "Goiânia");
    EXPECT_EQ(f.TxtBairro.text(), "");
    EXPECT_EQ(f.lblChecaCid.caption(), "");
    EXPECT_FALSE(f.CmdGravar.enabled());
    EXPECT_FALSE(f.CmdLimpar.enabled());
}

}  // namespace

namespace {

class FrmBase : public ui::Form {
public:
    FrmBase() : ui::Form("FrmBase") {}
};

// The CEP typed over a stored district or city is what Alterar stores,
// whatever the stored CEP was and whether or not the name box was entered
// again (a click into it, or Enter there, leaves it and finds the record on
// screen once more).
TEST_F(Districts, TheTypedCepIsStoredWhateverTheNameBoxSaw)
{
    enum class NameBox { Clicked, Enter, LeftAlone };
    struct Register {
        const char* name;
        const char* insert;   // the record, its CEP bound
        const char* read;     // its CEP afterwards
        // Shows the record with the focus in its CEP box; the name box.
        std::function<ui::TextBox&(ui::Driver&)> show;
        std::function<ui::CommandButton&()> alterar;
    };
    const Register registers[] = {
        {"district", "INSERT INTO Bairro (Cidade, Descricao, Estado, Cep) VALUES ('Goiânia', 'Centro', 'GO', ?)",
         "SELECT Cep FROM Bairro",
         [](ui::Driver& d) -> ui::TextBox& {
             auto& f = d.start<FrmBairro>();
             d.type("goi\ncentro\n");
             return f.TxtBairro;
         },
         [] () -> ui::CommandButton& { return ui::form<FrmBairro>().CmdAlterar; }},
        {"city", "UPDATE Cidade SET Cep = ? WHERE Municipio = 'Goiânia'", "SELECT Cep FROM Cidade WHERE Municipio = 'Goiânia'",
         [](ui::Driver& d) -> ui::TextBox& {
             auto& f = d.start<FrmCidade>();
             d.type("goiânia\n\n");
             return f.Txtcidade;
         },
         [] () -> ui::CommandButton& { return ui::form<FrmCidade>().CmdAlterar; }},
    };
    shop.exec("INSERT INTO Estado (Uf, Descricao) VALUES ('GO', 'Goiás')");
    d.start<FrmBase>();   // so that closing a register ends nothing
    for (const Register& r : registers) {
        for (const char* storedCep : {"___.___-___", "074.000-001"}) {
            for (const NameBox nameBox : {NameBox::Clicked, NameBox::Enter, NameBox::LeftAlone}) {
                SCOPED_TRACE(testing::Message() << r.name << ", stored " << storedCep << ", name box "
                                                << static_cast<int>(nameBox));
                shop.exec("DELETE FROM Bairro");
                shop.exec(r.insert, {storedCep});
                ui::TextBox& name = r.show(d);
                ASSERT_TRUE(r.alterar().enabled());
                ASSERT_EQ(d.focused()->name(), "txtCep");
                d.type("74210000");
                if (nameBox != NameBox::LeftAlone)
                    d.click(name);
                if (nameBox == NameBox::Enter)
                    d.press(ui::Key::Enter);
                d.click(r.alterar());
                EXPECT_EQ(shop.rows(r.read), std::vector<std::string>{"074.210-000"});
                EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
                d.clearMessages();
                if (ui::Instance<FrmBairro>::loaded())
                    ui::form<FrmBairro>().unload();
                if (ui::Instance<FrmCidade>::loaded())
                    ui::form<FrmCidade>().unload();
            }
        }
    }
}

}  // namespace
