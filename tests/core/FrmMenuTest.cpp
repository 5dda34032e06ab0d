#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/FrmMenu.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Driver.h"

namespace {

using core::MenuEntryKind;

// Every hand-over variable a menu may empty, by name.
const std::map<std::string, std::string*>& HandOvers()
{
    // The map stores the addresses of the globals, so the helpers can read and write them through
    // it although the map itself is constant. A variable missing here is neither filled nor
    // reported, so one added to the program needs a row before these tests can notice it.
    static const std::map<std::string, std::string*> vars = {
        {"SelectedCustomerCode", &core::SelectedCustomerCode},
        {"SelectedProductCode", &core::SelectedProductCode},
        {"SelectedSellerCode", &core::SelectedSellerCode},
        {"SelectedPaymentFormCode", &core::SelectedPaymentFormCode},
        {"SelectedSupplierCode", &core::SelectedSupplierCode},
        {"SelectedCompanyCode", &core::SelectedCompanyCode},
        {"SelectedBankCode", &core::SelectedBankCode},
        {"SelectedBranchNumber", &core::SelectedBranchNumber},
        {"SelectedHistoryCode", &core::SelectedHistoryCode},
        {"SelectedAuthoriserCode", &core::SelectedAuthoriserCode},
        {"SelectedGroupCode", &core::SelectedGroupCode},
        {"SelectedSubgroupCode", &core::SelectedSubgroupCode},
        {"SelectedBrandCode", &core::SelectedBrandCode},
        {"SelectedPackagingAbbreviation", &core::SelectedPackagingAbbreviation},
        {"SelectedStateUf", &core::SelectedStateUf},
        {"SelectedCityName", &core::SelectedCityName},
        {"SelectedDistrictName", &core::SelectedDistrictName},
        {"SelectedPositionCode", &core::SelectedPositionCode},
        {"SelectedEmployeeCode", &core::SelectedEmployeeCode},
        {"SelectedUserName", &core::SelectedUserName},
        {"SaleCodeToPrint", &core::SaleCodeToPrint},
    };
    return vars;
}

// Gives each variable the same non-empty text, so a variable found empty later was emptied by the
// menu and was not simply unused.
void FillHandOvers()
{
    for (const auto& [name, var] : HandOvers())
        *var = "anterior";
}

// Returns names rather than a count, so a failed comparison shows which variables were cleared too
// much or too little.
std::set<std::string> EmptyHandOvers()
{
    std::set<std::string> empty;
    for (const auto& [name, var] : HandOvers())
        if (var->empty())
            empty.insert(name);
    return empty;
}

// A window opened by name: which one, and what the hand-over variables held then.
struct Opening {
    std::string window;
    std::set<std::string> emptied;
};

// Replaces windows by callbacks for as long as the object lives. The callbacks keep a pointer to
// this object, so it must stay where it was built. The record is declared before the overrides and
// so is destroyed after them.
struct StandIns {
    std::vector<Opening> opened;
    std::vector<std::unique_ptr<core::WindowOverride>> overrides;
    std::set<std::string> names;
    void add(const std::string& name)
    {
        // One stand-in per name: overrides of one name must go in reverse order.
        if (!names.insert(name).second)
            return;
        // The name is captured by value because the parameter is gone when the window is opened.
        // EmptyHandOvers runs inside the callback, so it sees the variables as the window itself
        // would.
        overrides.push_back(std::make_unique<core::WindowOverride>(
            name, [this, name] { opened.push_back({name, EmptyHandOvers()}); }));
    }
    // Takes the window names from the menu's own tables, so the form must exist first. Entries of
    // other kinds and buttons without a window are passed over, since they have nothing to
    // replace.
    template <class Menu>
    void addAll(const Menu& m)
    {
        for (const auto& e : m.entries())
            if (e.kind == MenuEntryKind::Open)
                add(e.window);
        for (const auto& b : m.buttons())
            if (!b.window.empty())
                add(b.window);
    }
};

// Takes a window out of the registry for the test and puts it back after.
struct NotBuilt {
    // The name has to stay declared before the saved opener: members are initialized in this
    // order, and the lookup of the opener reads the name that was just moved in.
    std::string name;
    core::WindowOpener saved;
    explicit NotBuilt(std::string n) : name(std::move(n)), saved(core::RegisteredOpener(name))
    {
        core::UnregisterWindow(name);
    }
    // An empty opener means that the window was not registered to begin with, so nothing is put
    // back.
    ~NotBuilt()
    {
        if (saved)
            core::RegisterWindow(name, saved);
    }
};

struct MainMenu : testing::Test {
    // A fixed start, Sunday 1 March 2026 at 14:05:09, lets the date and clock captions be compared
    // as exact text.
    ui::Driver d{rt::DateTime(rt::Date(2026, 3, 1), 14, 5, 9)};
    // The reset comes before the names are set, or it would wipe them.
    void SetUp() override
    {
        core::ResetGlobals();
        core::CurrentUserName = "Maria";
        core::MessageTitle = "Loja Modelo";
    }
    void TearDown() override { core::ResetGlobals(); }
};

// For each entry the window and the exact set of emptied variables must match. MnuCadBanco, for
// example, has to open FrmBanco with SelectedBankCode empty and the other variables still filled.
TEST_F(MainMenu, EntriesEmptyTheirHandOverVariablesBeforeOpeningTheirWindow)
{
    struct Row {
        const char* entry;
        const char* window;
        std::set<std::string> emptied;
    };
    // The four variables that the customer entry empties; the rows refer to this set by name.
    const std::set<std::string> customer = {"SelectedCityName", "SelectedStateUf", "SelectedDistrictName",
                                            "SelectedCustomerCode"};
    const Row rows[] = {
        {"MnuCadAgencia", "FrmAgencia", {"SelectedBankCode", "SelectedCityName", "SelectedStateUf", "SelectedBranchNumber"}},
        {"MnuCadAutorizadores", "FrmAutorizadores", {"SelectedAuthoriserCode", "SelectedPositionCode"}},
        {"MnuCadBairro", "FrmBairro", {"SelectedCityName", "SelectedStateUf", "SelectedDistrictName"}},
        {"MnuCadBanco", "FrmBanco", {"SelectedBankCode"}},
        {"MnuCadCargo", "FrmCargo", {"SelectedPositionCode"}},
        {"MnuCadCidade", "FrmCidade", {"SelectedStateUf", "SelectedCityName"}},
        {"MnuCadClientes", "FrmCliente", customer},
        {"MnuCadContaC", "FrmContaCorrente", {}},
        {"MnuCadEmbalagem", "FrmEmbalagem", {"SelectedPackagingAbbreviation"}},
        {"MnuCadEstado", "FrmEstado", {"SelectedStateUf"}},
        {"MnuCadFormaPag", "FrmFormaPagamento", {"SelectedPaymentFormCode"}},
        {"MnuCadFornecedor", "FrmFornecedor",
         {"SelectedCityName", "SelectedStateUf", "SelectedDistrictName", "SelectedSupplierCode"}},
        {"MnuCadGrupo", "FrmGrupoM", {"SelectedGroupCode"}},
        {"MnuCadHistoricos", "FrmHistorico", {"SelectedHistoryCode"}},
        {"MnuMarca", "FrmMarca", {"SelectedBrandCode"}},
        {"MnuCadParametros", "FrmParametros", {}},
        {"MnuCadProduto", "FrmProduto",
         {"SelectedGroupCode", "SelectedSubgroupCode", "SelectedBrandCode", "SelectedPackagingAbbreviation",
          "SelectedSupplierCode", "SelectedProductCode"}},
        {"MnuCadSubGrupo", "FrmSubGrupoM", {"SelectedGroupCode", "SelectedSubgroupCode"}},
        {"MnuCadUsuario", "frmUsuario", {"SelectedUserName"}},
        {"MnuCadVendedores", "FrmVendedorS", {"SelectedEmployeeCode", "SelectedSellerCode"}},
        {"MnuDocImpVenda", "FrmImpressos", {"SaleCodeToPrint"}},
        {"MnuMovVendas", "FrmVenda", {}},
        {"MnuMovCrNotBaixa", "FrmBaixaNota", {}},
        {"MnuRelNotaA", "RelNotaA", {}},
        {"MnuGerManutNota", "FrmManutencaoNota", {}},
        {"mnuSobre", "FrmSobre", {}},
    };
    StandIns s;
    auto& f = d.start<core::FrmMenu>();
    s.addAll(f);
    for (const Row& row : rows) {
        // Filling again for each row undoes what the previous entry cleared; without it the sets
        // would grow from row to row.
        FillHandOvers();
        s.opened.clear();
        d.choose(f.menu(row.entry));
        ASSERT_EQ(s.opened.size(), 1u) << row.entry;
        EXPECT_EQ(s.opened[0].window, row.window) << row.entry;
        // The sets are compared for equality, so clearing one variable too many fails just as
        // clearing one too few does.
        EXPECT_EQ(s.opened[0].emptied, row.emptied) << row.entry;
    }
    // Choosing an entry whose window is missing shows a message, so an empty list confirms that
    // each one found its window.
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(MainMenu, ButtonsEmptyTheirHandOverVariablesAndShowTheirHints)
{
    struct Row {
        const char* button;
        const char* caption;
        const char* window;
        bool clearsCustomer;
        const char* hint;
    };
    const Row rows[] = {
        {"CmdVendas", "Vendas", "FrmVenda", false, "Processamento de Vendas"},
        {"CmdCondicional", "Condicional", "FrmCondicional", false, "Registro de Condicional"},
        {"CmdOrcamento", "Orçamento", "FrmOrcamento", false, "Registro de Orçamento"},
        {"CmdClientes", "Clientes", "FrmCliente", true, "Cadastramento de Clientes"},
        {"CmdBaixaNota", "Baixa Nota", "FrmBaixaNota", false, "Processamento de Baixa de Notas"},
        {"CmdBaixaCheque", "Baixa Cheque", "FrmBaixaCheque", false, "Processamento de Baixa de Cheques"},
        {"CmdBloqClientes", "Bloq. Clientes", "FrmBloqueio", false, "Processamento de Bloqueio de Clientes"},
        {"CmdMov", "C. Pagar", "FrmLancCPagar", false, "Lançamento de Contas a Pagar"},
        {"CmdMapaEmitente", "Mapa Emitente", "RelMapaEmitente", false, "Consulta de emitentes de cheques"},
        {"CmdFichaCliente", "Ficha Cliente", "FrmFichaCliente", false, "Visualização da Ficha financeira do cliente"},
        {"CmdFichaFunc", "Ficha Func.", "FrmFichaFFuncionario", false, "Ficha financeira do funcionário"},
    };
    const std::set<std::string> customer = {"SelectedCityName", "SelectedStateUf", "SelectedDistrictName",
                                            "SelectedCustomerCode"};
    StandIns s;
    auto& f = d.start<core::FrmMenu>();
    s.addAll(f);
    for (const Row& row : rows) {
        // CmdMov is looked up with index 0 and the other buttons with -1. Wrapping the literal in
        // std::string makes the comparison go by text, as two char pointers would compare by
        // address.
        auto* button = dynamic_cast<ui::Button3D*>(f.find(row.button, row.button == std::string("CmdMov") ? 0 : -1));
        // The cast gives null for a control of another type as well as for a missing one, and the
        // lines below dereference it.
        ASSERT_NE(button, nullptr) << row.button;
        EXPECT_EQ(button->caption(), row.caption);
        d.moveMouse(*button);
        EXPECT_EQ(f.Mensagem.caption(), row.hint);
        // The variables are filled after the mouse has moved, so just the click can account for
        // what is empty.
        FillHandOvers();
        s.opened.clear();
        d.click(*button);
        ASSERT_EQ(s.opened.size(), 1u) << row.button;
        EXPECT_EQ(s.opened[0].window, row.window);
        EXPECT_EQ(s.opened[0].emptied, row.clearsCustomer ? customer : std::set<std::string>{}) << row.button;
    }
    d.moveMouse(f.CmdSair);
    EXPECT_EQ(f.Mensagem.caption(), "Encerramento da Execução do Sistema");
    // Moving the pointer onto the form itself takes away the button's hint and brings back the
    // default text.
    d.moveMouse(f);
    EXPECT_EQ(f.Mensagem.caption(), "F1 - Atalhos");
}

// Walks the menu's own table and checks that each kind of entry behaves as its kind says. A new
// entry is therefore covered without a change here, apart from the total below.
TEST_F(MainMenu, EveryWindowEntryOpensByNameAndNothingElseOpensAnything)
{
    StandIns s;
    auto& f = d.start<core::FrmMenu>();
    s.addAll(f);
    // Counts entries, not distinct windows, so two entries that open the same window add two.
    int windows = 0;
    for (const auto& e : f.entries()) {
        s.opened.clear();
        ui::Menu& m = f.menu(e.name);
        switch (e.kind) {
        case MenuEntryKind::Open:
            ++windows;
            d.choose(m);
            ASSERT_EQ(s.opened.size(), 1u) << e.name;
            EXPECT_EQ(s.opened[0].window, e.window);
            break;
        case MenuEntryKind::NoAction:
            d.choose(m);
            EXPECT_TRUE(s.opened.empty()) << e.name;
            break;
        // The driver refuses to choose a greyed entry, and that refusal is what is checked.
        case MenuEntryKind::Disabled:
            EXPECT_THROW(d.choose(m), ui::DriverError) << e.name;
            break;
        case MenuEntryKind::Separator:
            EXPECT_TRUE(m.separator());
            break;
        case MenuEntryKind::Submenu:
            EXPECT_FALSE(m.children().empty()) << e.name;
            break;
        // Not chosen here, because it would end the program in the middle of the loop; the test of
        // the three ways out covers it.
        case MenuEntryKind::Exit:
            break;
        }
    }
    EXPECT_EQ(windows, 113);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_FALSE(d.ended());

    // The entries without action, and the greyed one, as the bar shows them;
    // "Contas Corrente" opens the bank entries, and "Emissão de Cheques", just
    // under the payables, the cheque screen.
    EXPECT_EQ(f.menu("MnuMovCc").children().size(), 0u);
    EXPECT_EQ(f.menu("MnuMovEmissaoCheque").caption(), "Emissão de Cheques");
    EXPECT_EQ(f.menu("MnuMovEmissaoCheque").parent(), &f.menu("MnuMovFinan"));
    for (const char* name : {"MnurelVCV", "MnuExp", "MnuBloqClie"})
        EXPECT_EQ(f.menu(name).children().size(), 0u);
    // This entry sits greyed in the menu, while the maintenance window is reached through
    // MnuGerManutNota.
    EXPECT_FALSE(f.menu("MnuMovCRManutNota").usable());
    EXPECT_EQ(f.menu("MnuMovCRManutNota").caption(), "Manutenção de Notas");
    EXPECT_EQ(&f.menu("MnuGerManutNota").form(), &f);
}

TEST_F(MainMenu, AnEntryWhoseWindowIsNotBuiltSaysSo)
{
    // The window is taken out before the menu starts and comes back when the test leaves this
    // scope, also when an assertion returns early.
    NotBuilt missing("FrmBanco");
    auto& f = d.start<core::FrmMenu>();
    core::SelectedBankCode = "001";
    d.choose(f.menu("MnuCadBanco"));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, core::WindowNotAvailableText);
    EXPECT_EQ(d.lastMessage().title, "Loja Modelo");
    // The variable is empty even though no window opened, which shows that clearing comes before
    // the attempt to open.
    EXPECT_EQ(core::SelectedBankCode, "");
    EXPECT_TRUE(d.isOpen("FrmMenu"));
}

TEST_F(MainMenu, ExitEndsTheProgramAtOnce)
{
    // The button, the menu entry and Ctrl+S must all end the program without a question and
    // without a window left open.
    enum Way { Button, Entry, CtrlS };
    for (Way way : {Button, Entry, CtrlS}) {
        // Each way needs its own driver, since the one before has ended its program.
        ui::Driver fresh;
        auto& f = fresh.start<core::FrmMenu>();
        if (way == Button)
            fresh.click(f.CmdSair);
        else if (way == Entry)
            fresh.choose(f.menu("MnuSair"));
        else
            fresh.press('S', ui::Mod::Ctrl);
        EXPECT_TRUE(fresh.ended()) << way;
        EXPECT_TRUE(fresh.messages().empty());
        EXPECT_TRUE(fresh.openWindows().empty());
    }
}

TEST_F(MainMenu, ShowsUserDateAndClock)
{
    auto& f = d.start<core::FrmMenu>();
    EXPECT_EQ(f.caption(), "Dolvex- Pranteo");
    EXPECT_EQ(f.Status.caption(), " Usuário.: Maria");
    EXPECT_EQ(f.Data.caption(), "Domingo, 1 de Março de 2026");
    EXPECT_EQ(f.Hora.caption(), "14:05:09");
    // One second of driver time moves the clock caption from 14:05:09 to 14:05:10.
    d.advance(1000);
    EXPECT_EQ(f.Hora.caption(), "14:05:10");
    EXPECT_FALSE(f.TmrAbertura.running());

    struct Day {
        rt::Date date;
        const char* line;
    };
    // The weekday is written in its short form, Segunda and not Segunda-feira, and the day has no
    // leading zero. The last row is a leap day.
    const Day days[] = {
        {rt::Date(2026, 12, 12), "Sábado, 12 de Dezembro de 2026"},
        {rt::Date(2025, 1, 6), "Segunda, 6 de Janeiro de 2025"},
        {rt::Date(2024, 2, 29), "Quinta, 29 de Fevereiro de 2024"},
    };
    for (const Day& day : days)
        EXPECT_EQ(f.DateLine(day.date), day.line);
}

TEST_F(MainMenu, TheDateLineIsWrittenAtLoadOnly)
{
    // Starting one second before midnight and moving on two seconds gives 00:00:01 on the next
    // day, yet the date line still shows the 28th.
    ui::Driver late{rt::DateTime(rt::Date(2026, 2, 28), 23, 59, 59)};
    auto& f = late.start<core::FrmMenu>();
    late.advance(2000);
    EXPECT_EQ(f.Hora.caption(), "00:00:01");
    EXPECT_EQ(f.Data.caption(), "Sábado, 28 de Fevereiro de 2026");
}

TEST_F(MainMenu, TheMarqueeTurnsOneCharacterPerTickAndComesBack)
{
    auto& f = d.start<core::FrmMenu>();
    const std::string start = f.Letreiro.caption();
    EXPECT_EQ(start, "   Pranteo - Menu Principal - Controle de Vendas / Estoque / Financeiro    -   ");
    // The tail is the text without its first character, so it is one shorter than the caption: 78
    // for these 79 characters.
    EXPECT_EQ(f.MarqueeTailLength, double(rt::Len(start) - 1));
    // A tick comes every 300 milliseconds and moves the first character to the end. After four
    // ticks the three blanks and the P stand at the back, and the caption begins with ranteo.
    d.advance(300 * 4);
    EXPECT_EQ(f.Letreiro.caption(), rt::Mid(start, 5) + rt::Left(start, 4));
    EXPECT_EQ(f.MarqueeText, f.Letreiro.caption());
    // The remaining ticks, the length less the four already made, complete one full turn, so the
    // caption must equal its starting text.
    d.advance(300 * (rt::Len(start) - 4));
    EXPECT_EQ(f.Letreiro.caption(), start);
}

TEST_F(MainMenu, UnmodifiedKeysGoToTheShortcutKeys)
{
    std::vector<std::string> opened;
    // The two overrides have different names, so they may go out of scope in either order.
    core::WindowOverride list("FrmAtalhos", [&] { opened.push_back("FrmAtalhos"); });
    core::WindowOverride calc("FrmCalc", [&] { opened.push_back("FrmCalc"); });
    d.start<core::FrmMenu>();
    // The first three presses must open nothing: F1 with Shift or Ctrl is not the shortcut, and
    // Escape does not close the menu. The plain F1 and F3 that follow account for the two openings
    // expected below, in that order.
    d.press(ui::Key::F1, ui::Mod::Shift);
    d.press(ui::Key::F1, ui::Mod::Ctrl);
    d.press(ui::Key::Escape);
    d.press(ui::Key::F1);
    d.press(ui::Key::F3);
    EXPECT_EQ(opened, (std::vector<std::string>{"FrmAtalhos", "FrmCalc"}));
    EXPECT_TRUE(d.isOpen("FrmMenu"));
}

TEST_F(MainMenu, IsRegisteredUnderItsName)
{
    for (const char* name : {"FrmMenu", "FrmAtalhos", "FrmImpressora"})
        EXPECT_TRUE(core::IsWindowAvailable(name)) << name;
    // Opening by name goes through the registry rather than through the driver's start, so this
    // also proves that the registered opener builds and shows the form.
    core::OpenWindow("FrmMenu");
    EXPECT_EQ(d.openWindows(), std::vector<std::string>{"FrmMenu"});
    EXPECT_TRUE(d.modalLog().empty()) << "the menu is not modal";
}

} // namespace
