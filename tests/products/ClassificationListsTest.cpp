// The classification lookup lists: each line's columns, the order, the key
// cut from its fixed positions, the filter variable, and the hand-over rules
// (a chosen line stands after Esc; Enter hands back whatever the edit line
// holds).
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "products/PesquisaEmbalagem.h"
#include "products/PesquisaGrupoM.h"
#include "products/PesquisaLocal.h"
#include "products/PesquisaMarca.h"
#include "products/PesquisaSubGrupoM.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"

namespace {

using namespace products;

// Drives five lookup lists through a simulated desk and checks both the lines they show and the
// code or name they leave in the core globals. Each test fills the database, then calls run, which
// opens one list modally, records its lines and hands it to the test's own actions. Those actions
// choose, type or press keys, and the test reads the matching global afterwards. The globals
// outlive a list and are shared between tests, so a test sets one first where its old value
// matters.
class ClassificationLists : public ::testing::Test {
protected:
    // Opens a list modally from a caller, lets `work` act on it, and returns
    // the lines it showed.
    template <class List, class Work>
    std::vector<std::string> run(ui::ComboBox List::*combo, Work work)
    {
        std::vector<std::string> lines;
        // The handler must be registered before the click below, because that click opens the
        // modal list. Lines are copied before work runs, so nothing work does to the list can
        // alter what is returned.
        d.onModal<List>([&](List& w) {
            for (int i = 0; i < (w.*combo).listCount(); ++i)
                lines.push_back((w.*combo).list(i));
            work(w, w.*combo);
        });
        auto& caller = d.start<Caller>();
        // Set after the form is started but before the click; Abrir calls whatever open holds at
        // that moment, and an empty std::function would throw.
        caller.open = [] { ui::form<List>().show(ui::Modal); };
        d.click(caller.Abrir);
        return lines;
    }

    class Caller : public ui::Form {
    public:
        Caller() : ui::Form("Caller") { Abrir.Click = [this] { open(); }; }
        ui::CommandButton Abrir{this, "Abrir"};
        std::function<void()> open;
    };

    // Declared before the driver, so the database is built first and destroyed last, after the
    // driver is gone.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(ClassificationLists, BrandLinesAreDescriptionCodeInDescriptionOrder)
{
    // The second description has 26 characters and the column holds 25, so it loses its final z;
    // Tintas is padded to the same width, which keeps the code at a fixed position.
    shop.exec("INSERT INTO Marca (Codigo, Descricao) VALUES ('007', 'Tintas'), ('002', 'Acabamentos Finos Ltda Xyz')");
    const auto lines = run(&PesquisaMarca::CmbMarca, [&](PesquisaMarca&, ui::ComboBox& list) {
        d.doubleClickItem(list, 1);
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"Acabamentos Finos Ltda Xy - 002",
                                               "Tintas                    - 007"}));
    EXPECT_EQ(core::SelectedBrandCode, "007");
}

TEST_F(ClassificationLists, TheKeyCutFromEachList)
{
    shop.exec("INSERT INTO GrupoM (Codigo, Descricao) VALUES ('004', 'Ferragens')");
    shop.exec("INSERT INTO Embalagem (Abreviacao, Descricao) VALUES ('UN', 'Unidade'), ('CX', 'Caixa')");
    shop.exec("INSERT INTO Localec (Codigo, Descricao) VALUES ('0012', 'Banco Central')");

    auto groups = run(&PesquisaGrupoM::CmbGrupo, [&](auto&, ui::ComboBox& l) { d.doubleClickItem(l, 0); });
    EXPECT_EQ(groups, std::vector<std::string>{"Ferragens                      - 004"});
    EXPECT_EQ(core::SelectedGroupCode, "004");

    // Packagings come in abbreviation order and hand back the abbreviation alone.
    auto packs = run(&PesquisaEmbalagem::CmbEmbalagem, [&](auto&, ui::ComboBox& l) { d.doubleClickItem(l, 1); });
    EXPECT_EQ(packs, (std::vector<std::string>{"Caixa                          - CX",
                                               "Unidade                        - UN"}));
    EXPECT_EQ(core::SelectedPackagingAbbreviation, "UN");

    // Places hand back the trimmed description, also text that names no place.
    auto places = run(&PesquisaLocal::CmbLocal, [&](auto&, ui::ComboBox& l) { d.doubleClickItem(l, 0); });
    EXPECT_EQ(places, std::vector<std::string>{"Banco Central                            - 0012"});
    EXPECT_EQ(core::SelectedPlaceName, "Banco Central");
    // The trailing newline acts as Enter, so the typed text itself is handed back although no row
    // holds it.
    run(&PesquisaLocal::CmbLocal, [&](auto&, ui::ComboBox&) { d.type("Cofre\n"); });
    EXPECT_EQ(core::SelectedPlaceName, "Cofre");
}

TEST_F(ClassificationLists, SubGroupsOfTheGroupInTheFilterVariable)
{
    // Esmalte has the higher code and is inserted last yet is expected first, which pins the order
    // to the description; Pregos belongs to group 002 and must not appear.
    shop.exec("INSERT INTO SubGrupoM (CodGrupo, DescGrupo, CodSubGrupo, DescSubGrupo) VALUES "
              "('001', 'Tintas', '001', 'Latex'), ('002', 'Ferragens', '002', 'Pregos'), "
              "('001', 'Tintas', '003', 'Esmalte')");
    // The global that the group list writes is here the input that filters the subgroups.
    core::SelectedGroupCode = "001";
    auto lines = run(&PesquisaSubGrupoM::CmbSubGrupo, [&](auto&, ui::ComboBox& l) { d.doubleClickItem(l, 0); });
    EXPECT_EQ(lines, (std::vector<std::string>{"Esmalte                        - 003",
                                               "Latex                          - 001"}));
    EXPECT_EQ(core::SelectedSubgroupCode, "003");

    // An empty group code gives an empty list, not the subgroups of every group.
    core::SelectedGroupCode = "";
    lines = run(&PesquisaSubGrupoM::CmbSubGrupo, [&](auto&, ui::ComboBox&) { d.press(ui::Key::Escape); });
    EXPECT_TRUE(lines.empty());
}

TEST_F(ClassificationLists, ChoosingKeepsTheListOpenEscKeepsTheChoiceEnterTakesTheEditLine)
{
    // Coral sorts before Tigre although its code is higher, so item 0 yields 002 and the next line
    // down yields 001.
    shop.exec("INSERT INTO Marca (Codigo, Descricao) VALUES ('001', 'Tigre'), ('002', 'Coral')");
    core::SelectedBrandCode = "";
    run(&PesquisaMarca::CmbMarca, [&](PesquisaMarca& w, ui::ComboBox& l) {
        d.chooseItem(l, 0);
        EXPECT_TRUE(d.isOpen("PesquisaMarca"));
        EXPECT_EQ(core::SelectedBrandCode, "002");
        // Moving the selection writes the global at once, before the list is closed.
        d.press(ui::Key::Down);
        EXPECT_EQ(core::SelectedBrandCode, "001");
        d.press(ui::Key::Escape);
        (void)w;
    });
    EXPECT_EQ(core::SelectedBrandCode, "001");

    // Enter after a short text takes the line the typing reached, shown chosen.
    run(&PesquisaMarca::CmbMarca, [&](auto&, ui::ComboBox&) { d.type("Tig\n"); });
    EXPECT_EQ(core::SelectedBrandCode, "001");

    // The back button closes without touching the variable.
    core::SelectedBrandCode = "left";
    run(&PesquisaMarca::CmbMarca, [&](PesquisaMarca& w, ui::ComboBox&) { d.click(w.CmdVoltar); });
    EXPECT_EQ(core::SelectedBrandCode, "left");
}

TEST_F(ClassificationLists, TheGroupListClosesAsEscGoesDownTheOthersOnItsRelease)
{
    run(&PesquisaGrupoM::CmbGrupo, [&](auto&, ui::ComboBox&) {
        d.keyDown(ui::Key::Escape);
        EXPECT_FALSE(d.isOpen("PesquisaGrupoM"));
    });
    run(&PesquisaMarca::CmbMarca, [&](auto&, ui::ComboBox&) {
        d.keyDown(ui::Key::Escape);
        EXPECT_TRUE(d.isOpen("PesquisaMarca"));
        // The press alone left this list open, so the release is needed to end the modal run.
        d.keyUp(ui::Key::Escape);
    });
}

TEST_F(ClassificationLists, FunctionKeysOpenTheDeskWindowsUnshiftedOnly)
{
    int calculators = 0;
    core::WindowOverride calculator(core::FindShortcutKey(ui::Key::F3)->window, [&] { ++calculators; });
    run(&PesquisaMarca::CmbMarca, [&](auto&, ui::ComboBox&) {
        d.press(ui::Key::F3);
        d.press(ui::Key::F3, ui::Mod::Shift);
        d.press(ui::Key::Escape, ui::Mod::Shift);
    });
    // The plain F3 raises the count to 1 and Shift+F3 adds nothing.
    EXPECT_EQ(calculators, 1);
}

}  // namespace
