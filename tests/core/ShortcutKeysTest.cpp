/*
 * Follows a function key from a form's KeyDown through core::ForwardShortcutKey to the window it
 * opens by name. Overrides registered for those names stand in for the real screens and either
 * record the call or show a small form from this file. Tests that involve modal windows register
 * their handlers before the key is pressed, because the press itself runs the modal window and
 * returns after it has closed. Globals are reset before and after each test, so one test's state
 * does not reach the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "core/FrmAtalhos.h"
#include "core/FrmImpressora.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Instance.h"

namespace {

// An ordinary window that forwards its keys, as every register screen does.
class FrmTela : public ui::Form {
public:
    FrmTela() : ui::Form("FrmTela")
    {
        setKeyPreview(true);
        KeyDown = [](int& KeyCode, int Shift) { core::ForwardShortcutKey(KeyCode, Shift); };
    }
};

// A customer card that opens another window of its own, from which F6 is pressed.
class FrmFichaCliente : public ui::Form {
public:
    FrmFichaCliente() : ui::Form("FrmFichaCliente")
    {
        setKeyPreview(true);
        KeyDown = [](int& KeyCode, int Shift) { core::ForwardShortcutKey(KeyCode, Shift); };
    }
};

class FrmLancamento : public ui::Form {
public:
    FrmLancamento() : ui::Form("FrmLancamento")
    {
        setKeyPreview(true);
        KeyDown = [](int& KeyCode, int Shift) { core::ForwardShortcutKey(KeyCode, Shift); };
    }
};

// Records the windows opened by name instead of opening them.
struct StandIns {
    std::vector<std::string> opened;
    std::vector<std::unique_ptr<core::WindowOverride>> overrides;
    // The lambda keeps its own copy of the name but points back at this object, so a StandIns must
    // stay where it is while its overrides live.
    void add(const std::string& name)
    {
        overrides.push_back(std::make_unique<core::WindowOverride>(name, [this, name] { opened.push_back(name); }));
    }
};

struct ShortcutKeys : testing::Test {
    ui::Driver d;
    void SetUp() override { core::ResetGlobals(); }
    void TearDown() override { core::ResetGlobals(); }
};

TEST_F(ShortcutKeys, EachFunctionKeyOpensItsWindowByName)
{
    // Ten keys are expected; F10 and F11 are left out, and a later test checks that they open
    // nothing.
    const std::map<int, std::string> expected = {
        {ui::Key::F1, "FrmAtalhos"},         {ui::Key::F2, "FrmCalen"},
        {ui::Key::F3, "FrmCalc"},            {ui::Key::F4, "FrmTabPreco"},
        {ui::Key::F5, "FrmTabEstoque"},      {ui::Key::F6, "FrmFichaCliente"},
        {ui::Key::F7, "FrmMostraCondicional"}, {ui::Key::F8, "FrmMostraBloqueados"},
        {ui::Key::F9, "FrmSobre"},           {ui::Key::F12, "FrmImpressora"},
    };
    StandIns s;
    for (const auto& [key, window] : expected)
        s.add(window);
    d.start<FrmTela>();
    for (const auto& [key, window] : expected) {
        // Clearing before each press makes the comparison exact: the key must open its own window,
        // once, and no other.
        s.opened.clear();
        d.press(key);
        EXPECT_EQ(s.opened, std::vector<std::string>{window}) << "key " << key;
    }
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(ShortcutKeys, ModifiedKeysAndKeysOutsideTheTableOpenNothing)
{
    StandIns s;
    for (const auto& key : core::ShortcutKeys())
        s.add(key.window);
    d.start<FrmTela>();
    // Each of these keys opens a window when pressed alone, so an empty record here comes from the
    // modifier.
    for (int shift : {ui::Mod::Shift, ui::Mod::Ctrl, ui::Mod::Alt})
        for (int key : {ui::Key::F1, ui::Key::F2, ui::Key::F6, ui::Key::F12})
            d.press(key, shift);
    for (int key : {ui::Key::F10, ui::Key::F11, ui::Key::Enter, int('A')})
        d.press(key);
    EXPECT_TRUE(s.opened.empty());
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(ShortcutKeys, HandleShortcutKeyTakesTheCodeAsDecimalText)
{
    StandIns s;
    s.add("FrmCalc");
    core::HandleShortcutKey("114");
    // 114 is F3, the calculator's key, and counting on from it 121 is F10, which has no window.
    // The other texts show that the whole string must be a plain number: trailing letters, a
    // leading space or a minus sign make it open nothing.
    for (const char* text : {"", "abc", "114x", " 114", "121", "-114"})
        core::HandleShortcutKey(text);
    EXPECT_EQ(s.opened, std::vector<std::string>{"FrmCalc"});
}

TEST_F(ShortcutKeys, TheShortcutsListShowsTheKeysAndClosesWithEsc)
{
    d.onModal("FrmAtalhos", [&](ui::Form& f) {
        auto& list = dynamic_cast<core::FrmAtalhos&>(f);
        const std::vector<std::string> lines = {"F2 - Calendário",    "F3 - Calculadora", "F4 - Tabela de Preço",
                                                "F5 - Listagem Estoque", "F6 - Ficha Cliente", "F7 - Condicionais",
                                                "F8 - Bloqueios",     "F9 - Sobre"};
        // Eight lines stand for F2 to F9; F1 and F12 open windows too but are not listed.
        ASSERT_EQ(list.LblAtalho.count(), 8);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(list.LblAtalho(i).caption(), lines[i]);
        // Neither key may act from inside the list, so it must still be open until Escape closes
        // it.
        d.press(ui::Key::F1);
        d.press(ui::Key::F12);
        EXPECT_TRUE(d.isOpen("FrmAtalhos"));
        d.press(ui::Key::Escape);
    });
    d.start<FrmTela>();
    d.press(ui::Key::F1);
    EXPECT_EQ(d.modalLog(), std::vector<std::string>{"FrmAtalhos"});
    EXPECT_FALSE(d.isOpen("FrmAtalhos"));
    EXPECT_TRUE(d.dialogs().empty()) << "F12 in the list opens no printer set-up";
}

TEST_F(ShortcutKeys, AKeyInTheShortcutsListClosesItBeforeOpeningItsWindow)
{
    std::vector<std::string> openAtStockList;
    // The open windows are copied at the moment the stock list is asked for; a check made after
    // the press could not tell which came first.
    core::WindowOverride stock("FrmTabEstoque", [&] { openAtStockList = d.openWindows(); });
    d.onModal("FrmAtalhos", [&](ui::Form&) { d.press(ui::Key::F5); });
    d.start<FrmTela>();
    d.press(ui::Key::F1);
    EXPECT_EQ(openAtStockList, std::vector<std::string>{"FrmTela"});
    EXPECT_FALSE(d.isOpen("FrmAtalhos"));
}

TEST_F(ShortcutKeys, F6NeverOpensASecondCustomerCard)
{
    int cards = 0;
    // Counts each request for the card, then really shows it modally, so that the card is still
    // open while the later F6 presses are made.
    core::WindowOverride card("FrmFichaCliente", [&] {
        ++cards;
        ui::form<FrmFichaCliente>().show(ui::Modal);
    });
    core::WindowOverride entry("FrmLancamento", [] { ui::form<FrmLancamento>().show(ui::Modal); });
    d.onModal<FrmFichaCliente>([&](FrmFichaCliente& f) {
        core::OpenWindow("FrmLancamento");
        EXPECT_TRUE(f.visible());
        f.unload();
    });
    // By now two modal windows are stacked. F6 is tried directly and then through the list opened
    // by F1; unloading lets each show call return, innermost first.
    d.onModal<FrmLancamento>([&](FrmLancamento& f) {
        d.press(ui::Key::F6);                    // from a window the card opened
        d.press(ui::Key::F1);                    // and from the shortcuts list
        f.unload();
    });
    d.onModal("FrmAtalhos", [&](ui::Form&) { d.press(ui::Key::F6); });
    d.start<FrmTela>();
    d.press(ui::Key::F6);
    EXPECT_EQ(cards, 1);
    // The list appears once in the log, so the second F6 did come from it, and the count of 1
    // shows it opened no further card.
    EXPECT_EQ(d.modalLog(), (std::vector<std::string>{"FrmFichaCliente", "FrmLancamento", "FrmAtalhos"}));
    EXPECT_FALSE(d.isOpen("FrmAtalhos"));
}

TEST_F(ShortcutKeys, F12RunsThePrintSetUpAndLeavesNothingOpen)
{
    d.start<FrmTela>();
    // Each dialog outcome is set before the key that raises the dialog: the first F12 is
    // cancelled, the second picks a printer, and both must leave just FrmTela open.
    d.cancelDialog();
    d.press(ui::Key::F12);
    d.answerDialog("Impressora do Caixa");
    d.press(ui::Key::F12);
    ASSERT_EQ(d.dialogs().size(), 2u);
    for (const auto& request : d.dialogs()) {
        EXPECT_EQ(request.kind, ui::DialogKind::PrinterSetup);
        EXPECT_EQ(request.flags, 64);
    }
    EXPECT_FALSE(ui::Instance<core::FrmImpressora>::loaded());
    EXPECT_EQ(d.openWindows(), std::vector<std::string>{"FrmTela"});
}

} // namespace
