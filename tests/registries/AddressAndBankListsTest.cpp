// The address, bank and branch lookup lists: line formats, order, the key cut
// from its positions, and the filter variables (districts of a city,
// branches of a bank).
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "registries/PesquisaAgencia.h"
#include "registries/PesquisaBairro.h"
#include "registries/PesquisaBanco.h"
#include "registries/PesquisaCidade.h"
#include "registries/PesquisaEstado.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"

namespace {

using namespace registries;

// Opens each lookup window modally from a small caller form, copies the lines of its combo box,
// and lets the test pick one by mouse or key. The tables are filled through SQL first. Variables
// shared in core then carry the filter in (a city's name or a bank's code) and the choice out.
// They are globals, so a test that depends on a filter sets it before it opens the window.
class AddressAndBankLists : public ::testing::Test {
protected:
    // List is deduced from the member pointer, so one helper serves all the windows. The modal
    // show holds the caller until the window closes, so work has to end with something that closes
    // it, such as a double click, Enter or Escape.
    template <class List, class Work>
    std::vector<std::string> run(ui::ComboBox List::*combo, Work work)
    {
        std::vector<std::string> lines;
        d.onModal<List>([&](List& w) {
            // Copied before work runs, because work may choose a line and close the window.
            for (int i = 0; i < (w.*combo).listCount(); ++i)
                lines.push_back((w.*combo).list(i));
            work(w, w.*combo);
        });
        auto& caller = d.start<Caller>();
        caller.open = [] { ui::form<List>().show(ui::Modal); };
        d.click(caller.Abrir);
        return lines;
    }

    class Caller : public ui::Form {
    public:
        // The lambda reads open at the click, not here, so run can assign it after the form has
        // started. Clicking before that would call an empty std::function, which throws.
        Caller() : ui::Form("Caller") { Abrir.Click = [this] { open(); }; }
        ui::CommandButton Abrir{this, "Abrir"};
        std::function<void()> open;
    };

    // Declared before the driver, so it is built first and destroyed last.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(AddressAndBankLists, StatesByNameTheUfAtColumns34And35)
{
    shop.exec("INSERT INTO Estado (Uf, Descricao) VALUES ('RS', 'Rio Grande Do Sul'), "
              "('XX', 'Um Nome De Exatos Trinta Letra'), ('AC', 'Acre')");
    // Item 2, counted from zero, is the third line by name. Its name fills all 30 characters, so
    // after " - " the code starts at character 34 (30 + 3 + 1).
    const auto lines = run(&PesquisaEstado::CmbEstado, [&](auto&, ui::ComboBox& l) { d.doubleClickItem(l, 2); });
    EXPECT_EQ(lines, (std::vector<std::string>{"Acre                           - AC",
                                               "Rio Grande Do Sul              - RS",
                                               "Um Nome De Exatos Trinta Letra - XX"}));
    EXPECT_EQ(core::SelectedStateUf, "XX");
    run(&PesquisaEstado::CmbEstado, [&](PesquisaEstado& w, ui::ComboBox&) { d.click(w.Image1); });
    EXPECT_EQ(core::SelectedStateUf, "XX");
    // Enter with no line picked empties the variable, whereas the click on Image1 left XX in it.
    run(&PesquisaEstado::CmbEstado, [&](auto&, ui::ComboBox&) { d.type("\n"); });
    EXPECT_EQ(core::SelectedStateUf, "");
}

TEST_F(AddressAndBankLists, CitiesAreTheirNamesAsStored)
{
    shop.exec("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES ('Santos', 'SP', '', ''), "
              "('Goiânia', 'GO', '', ''), ('Santos Dumont', 'MG', '', '')");
    const auto lines = run(&PesquisaCidade::CmbCidade, [&](auto&, ui::ComboBox& l) { d.doubleClickItem(l, 1); });
    EXPECT_EQ(lines, (std::vector<std::string>{"Goiânia", "Santos", "Santos Dumont"}));
    EXPECT_EQ(core::SelectedCityName, "Santos");
}

TEST_F(AddressAndBankLists, DistrictsOfTheCityInTheFilterWhateverItsCase)
{
    shop.exec("INSERT INTO Bairro (Descricao, Cidade, Estado, Cep) VALUES "
              "('Centro', 'Goiânia', 'GO', '074.000-000'), ('Setor Bueno', 'Goiânia', 'GO', ''), "
              "('Centro', 'Anápolis', 'GO', '075.000-000')");
    // The capital Â has to match the stored â, which an ASCII-only comparison such as SQLite's
    // NOCASE would miss.
    core::SelectedCityName = "GOIÂNIA";
    auto lines = run(&PesquisaBairro::CmbBairro, [&](auto&, ui::ComboBox& l) { d.doubleClickItem(l, 1); });
    EXPECT_EQ(lines, (std::vector<std::string>{"Centro                         - 074.000-000",
                                               "Setor Bueno                    - "}));
    EXPECT_EQ(core::SelectedDistrictName, "Setor Bueno");

    // Ctrl+Home and Ctrl+End choose the first and the last line.
    run(&PesquisaBairro::CmbBairro, [&](auto&, ui::ComboBox&) {
        d.press(ui::Key::Home, ui::Mod::Ctrl);
        // Checked while the window is still open: the variable follows the line at each key, not
        // at the closing.
        EXPECT_EQ(core::SelectedDistrictName, "Centro");
        d.press(ui::Key::End, ui::Mod::Ctrl);
        EXPECT_EQ(core::SelectedDistrictName, "Setor Bueno");
        d.press(ui::Key::Escape);
    });

    core::SelectedCityName = "";
    // An empty city lists no districts, rather than those of every city.
    lines = run(&PesquisaBairro::CmbBairro, [&](auto&, ui::ComboBox&) { d.press(ui::Key::Escape); });
    EXPECT_TRUE(lines.empty());
}

TEST_F(AddressAndBankLists, BanksByNameTheCodeAtColumns34To36)
{
    shop.exec("INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('341', 'Itaú', 'ITAU'), "
              "('001', 'Banco do Brasil', 'BB')");
    const auto lines = run(&PesquisaBanco::CmbBanco, [&](auto&, ui::ComboBox& l) { d.doubleClickItem(l, 0); });
    EXPECT_EQ(lines, (std::vector<std::string>{"Banco do Brasil                - 001",
                                               "Itaú                           - 341"}));
    EXPECT_EQ(core::SelectedBankCode, "001");
}

TEST_F(AddressAndBankLists, BranchesOfTheBankInTheFilterExactly)
{
    shop.exec("INSERT INTO Agencia (codigo, agencia, nome) VALUES ('341', '1234-5', 'Centro'), "
              "('341', '0001', 'Centro'), ('237', '9999', 'Centro'), ('001', '1', 'Praça')");
    core::SelectedBankCode = "341";
    const auto lines = run(&PesquisaAgencia::CmbAgencia, [&](auto&, ui::ComboBox& l) { d.doubleClickItem(l, 1); });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 28), "Centro                    - ");
    EXPECT_EQ(core::SelectedBranchNumber, lines[1].substr(28));
    EXPECT_EQ(core::SelectedBankCode, "341");

    // A code written otherwise than stored lists nothing.
    core::SelectedBankCode = "1";
    // A branch is stored under 001, so the empty list shows that 1 is neither padded nor compared
    // as a number.
    EXPECT_TRUE(run(&PesquisaAgencia::CmbAgencia, [&](auto&, ui::ComboBox&) { d.press(ui::Key::Escape); }).empty());
}

}  // namespace
