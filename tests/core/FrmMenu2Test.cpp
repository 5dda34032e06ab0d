#include "CoreDatabaseFixture.h"

#include <map>
#include <memory>
#include <set>

#include "core/FrmMenu.h"
#include "core/FrmMenu2.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/report/ReportFiles.h"

namespace {

using coretest::DaysAgo;
using coretest::Today;
using core::MenuEntryKind;

// Indexes the rows by entry name for lookup. When a name occurs twice, emplace keeps the first row
// and drops the later one.
std::map<std::string, core::MenuEntry> ByName(const std::vector<core::MenuEntry>& rows)
{
    std::map<std::string, core::MenuEntry> byName;
    for (const auto& row : rows)
        byName.emplace(row.name, row);
    return byName;
}

TEST(ReducedMenuRows, EachEntryDoesWhatTheMainMenusEntryOfTheSameFunctionDoes)
{
    const auto main = ByName(core::FrmMenu::MenuRows());
    // Two entries are named differently in the two menus. The key is the reduced menu's name and
    // the value the main menu's, so MnuRel is looked up as Mnurel.
    const std::map<std::string, std::string> renamed = {{"MnuDocEtiq", "MnuDocEtiquetas"}, {"MnuRel", "Mnurel"}};
    std::set<std::string> reduced;
    for (const auto& row : core::FrmMenu2::MenuRows()) {
        reduced.insert(row.name);
        const auto it = renamed.count(row.name) ? main.find(renamed.at(row.name)) : main.find(row.name);
        // This has to stop the test, because the lines below dereference the iterator.
        ASSERT_NE(it, main.end()) << row.name;
        EXPECT_EQ(row.kind, it->second.kind) << row.name;
        EXPECT_EQ(row.caption, it->second.caption) << row.name;
        EXPECT_EQ(row.window, it->second.window) << row.name;
        EXPECT_EQ(row.clears, it->second.clears) << row.name;
    }
    // What level 2 does not reach.
    for (const char* name : {"MnuCadUsuario", "MnuCadParametros", "MnuMovFContaPagar", "MnuMovEmissaoCheque", "MnuLancCaixa", "MnuLancFunc",
                             "MnuCadFunc", "MnuGer", "MnuRelCP", "MnuMovCrBaixa", "MnuUtBakup"})
        EXPECT_EQ(reduced.count(name), 0u) << name;
    // The set holds each name once, so 63 is the number of distinct entries; adding an entry to
    // the reduced menu means changing it.
    EXPECT_EQ(reduced.size(), 63u);
}

class ReducedMenu : public coretest::CoreDatabase {
protected:
    // The base class goes first, because the folder and database used below come from it. The note
    // dated 40 days back gives the opening preview something to list.
    void SetUp() override
    {
        CoreDatabase::SetUp();
        report::ReportFiles::installMissing(folder.string(), DOLVEX_SOURCE_DIR "/reportfiles");
        addParameters(Today());
        core::AppDatabase = database;
        core::MessageTitle = "Loja Modelo";
        core::CurrentUserName = "Caixa";
        core::UserLevel = "2";
        addCustomer("000001", "João da Silva");
        addNote("100001", "000001", "150,00", DaysAgo(40));
    }
};

TEST_F(ReducedMenu, PreviewsTheOverdueNotesOnceTenMillisecondsAfterOpening)
{
    struct Seen {
        std::string title, file, data, from, to;
        std::vector<std::string> page;
    };
    std::vector<Seen> previews;
    // The handler runs while the report window is open, so the values are copied out here, before
    // Escape closes it. The page is read after one more millisecond, when the report has been
    // produced.
    d.onModal<core::VisRelatorio>([&](core::VisRelatorio& vis) {
        Seen s{vis.Title, vis.FileName, vis.DataFile, vis.Formulas[0], vis.Formulas[1], {}};
        d.advance(1);
        s.page = vis.CR.pageText();
        previews.push_back(s);
        d.press(ui::Key::Escape);
    });
    auto& f = d.start<core::FrmMenu2>();
    EXPECT_EQ(f.Status.caption(), " Usuário.: Caixa");
    // Nine milliseconds show nothing and the tenth opens the preview. The long wait afterwards
    // proves that it does not come again.
    d.advance(9);
    EXPECT_TRUE(previews.empty());
    d.advance(1);
    ASSERT_EQ(previews.size(), 1u);
    d.advance(5000);
    EXPECT_EQ(previews.size(), 1u) << "the opening timer fires once";

    const Seen& s = previews[0];
    EXPECT_EQ(s.title, "Relatório de Notas em Aberto por Vencimento. Todas as notas vencidas.");
    EXPECT_EQ(s.file, core::DatabaseFolder() + "RNotaA.rpt");
    EXPECT_EQ(s.data, database.path());
    EXPECT_EQ(s.from, "DataInicial = Date(1900, 01, 01)");
    EXPECT_EQ(s.to, "DataFinal = Date(2024, 03, 15)");
    EXPECT_TRUE(std::any_of(s.page.begin(), s.page.end(),
                            [](const std::string& l) { return l.find("João da Silva") != std::string::npos; }));
    EXPECT_TRUE(d.messages().empty());
    EXPECT_TRUE(d.isOpen("FrmMenu2"));
}

TEST_F(ReducedMenu, AReportThatCannotBeProducedLeavesTheMenuInUse)
{
    std::filesystem::remove(folder / "RNotaA.rpt");
    // The handler presses no key, so the report window has to close by itself after the error.
    d.onModal<core::VisRelatorio>([&](core::VisRelatorio&) { d.advance(1); });
    d.start<core::FrmMenu2>();
    d.advance(10);
    ASSERT_EQ(d.messages().size(), 1u);
    // Searching backwards from position 0 can match just at the start, which makes this a test for
    // the prefix; the rest of the message is left open.
    EXPECT_EQ(d.lastMessage().text.rfind("Erro em: '" + core::DatabaseFolder() + "RNotaA.rpt'.", 0), 0u);
    EXPECT_TRUE(d.isOpen("FrmMenu2"));
    EXPECT_FALSE(d.isOpen("VisRelatorio"));
}

TEST_F(ReducedMenu, ButtonsAndEntriesOpenTheirWindowsByName)
{
    d.onModal<core::VisRelatorio>([&](core::VisRelatorio&) {
        d.advance(1);
        d.press(ui::Key::Escape);
    });
    std::vector<std::pair<std::string, bool>> opened;   // window, customer variables empty
    std::vector<std::unique_ptr<core::WindowOverride>> standIns;
    auto& f = d.start<core::FrmMenu2>();
    d.advance(10);
    std::set<std::string> names;
    auto standIn = [&](const std::string& window) {
        // One stand-in per name: overrides of one name must go in reverse order.
        if (names.insert(window).second)
            standIns.push_back(std::make_unique<core::WindowOverride>(window, [&opened, window] {
                // The variables are looked at inside the callback, at the moment of opening, so
                // clearing them any later would be noticed.
                opened.push_back({window, core::SelectedCustomerCode.empty() && core::SelectedCityName.empty()});
            }));
    };
    for (const auto& b : f.buttons())
        if (!b.window.empty())
            standIn(b.window);
    for (const auto& e : f.entries())
        if (e.kind == MenuEntryKind::Open)
            standIn(e.window);

    struct Row {
        ui::Button3D& button;
        const char* window;
        const char* hint;
        bool clearsCustomer;
    };
    const Row rows[] = {
        {f.CmdVendas, "FrmVenda", "Processamento de Vendas", false},
        {f.CmdCondicional, "FrmCondicional", "Registro de condicional", false},
        {f.CmdOrcamento, "FrmOrcamento", "Registro de orçamento", false},
        {f.CmdClientes, "FrmCliente", "Cadastramento de Clientes", true},
        {f.CmdBaixaNota, "FrmBaixaNota", "Processamento de Baixa de Notas", false},
        {f.CmdFichaCliente, "FrmFichaCliente", "Visualização da Ficha financeira do cliente", false},
    };
    for (const Row& row : rows) {
        // Both variables are filled before each click, so the flag turns true just when the button
        // itself has emptied them.
        core::SelectedCustomerCode = "000001";
        core::SelectedCityName = "Recife";
        opened.clear();
        d.moveMouse(row.button);
        EXPECT_EQ(f.Mensagem.caption(), row.hint);
        d.click(row.button);
        ASSERT_EQ(opened.size(), 1u) << row.window;
        EXPECT_EQ(opened[0].first, row.window);
        EXPECT_EQ(opened[0].second, row.clearsCustomer) << row.window;
    }
    opened.clear();
    d.choose(f.menu("MnuDocEtiq"));
    d.choose(f.menu("MnuRelTabPrecoM"));
    EXPECT_EQ(opened.size(), 2u);
    // The two failures differ: this entry exists but cannot be chosen, while the next name is not
    // in this menu at all.
    EXPECT_THROW(d.choose(f.menu("MnuMovCRManutNota")), ui::DriverError);
    EXPECT_THROW(f.menu("MnuGerManutNota"), ui::Error);
    d.press('S', ui::Mod::Ctrl);
    EXPECT_TRUE(d.ended());
}

} // namespace
