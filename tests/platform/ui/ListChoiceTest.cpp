// The line a list acts on is the line it shows chosen: a list takes the line
// pressed on at the press, whatever box the leave step before it brought up;
// a drag over a list of several lines takes the range; an access key shared
// by two captions moves among them; and a folder list takes the keys of a
// list.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/ui/CommandButton.h"
#include "platform/ui/DirList.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextBox.h"
#include "../system/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using Log = std::vector<std::string>;

// A code box whose leave step says something about "?" (as a window's leave
// step opens its price window), a list of one choice and one of several
// lines, and captions sharing the access key N.
class FrmLista : public ui::Form {
public:
    Log log;
    FrmLista() : ui::Form("FrmLista") {
        TxtCodigo.LostFocus = [this] {
            log.push_back("sai");
            if (TxtCodigo.text() == "?") ui::MsgBox("Escolha o preço.", 64);
        };
        for (ui::ListBox* l : {&LstItens, &LstNotas}) {
            l->move(0, 0, 3000, l->rowHeight() * 5);
            for (const char* n : {"Caneta", "Fita", "Lápis", "Borracha", "Régua"}) l->addItem(n);
        }
        LstNotas.setMultiSelect(2);
        LstItens.MouseDown = [this](int, int, int, int) { log.push_back("down"); };
        LstItens.Click = [this] { log.push_back("escolhe " + LstItens.text()); };
        LstItens.MouseUp = [this](int, int, int, int) { log.push_back("up"); };
        LblNome.setCaption("&Nome:");
        LblNumero.setCaption("&Número:");
        CmdNovo.setCaption("&Novo");
        CmdNovo.Click = [this] { log.push_back("novo"); };
        CmdGravar.setCaption("&Gravar");
        CmdGravar.Click = [this] { log.push_back("grava"); };
    }
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::ListBox LstItens{this, "LstItens"};
    ui::ListBox LstNotas{this, "LstNotas"};
    ui::Label LblNome{this, "LblNome"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::Label LblNumero{this, "LblNumero"};
    ui::TextBox TxtNumero{this, "TxtNumero"};
    ui::CommandButton CmdNovo{this, "CmdNovo"};
    ui::CommandButton CmdGravar{this, "CmdGravar"};
};

struct Started {
    ui::Driver d;
    FrmLista& f = d.start<FrmLista>();
    Started() { f.log.clear(); }
    // A click in the middle of line i of a list (its top line in sight).
    void clickLine(ui::ListBox& l, int i) { d.click(l, ui::Mouse::Left, 0, l.rowHeight() * i + l.rowHeight() / 2); }
};

// The line pressed on is chosen after the focus move and MouseDown, before
// the release; a box the leave step brought up takes the release, not the line.
TEST(ListChoice, AListTakesTheLinePressedOnWhateverTheLeaveStepShowed) {
    const struct {
        const char* typed;
        Log log;
    } cases[] = {
        {"1", {"sai", "down", "escolhe Fita", "up"}},
        {"?", {"sai", "down", "escolhe Fita"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Started s;
        s.d.type(c.typed);
        s.clickLine(s.f.LstItens, 1);
        EXPECT_EQ(s.f.log, c.log);
        EXPECT_EQ(s.f.LstItens.listIndex(), 1);
        EXPECT_EQ(s.d.focused(), &s.f.LstItens);
    }
}

// A press and a drag over a list of several lines selects the lines from
// the one pressed on to the one under the pointer; Ctrl held adds them to
// what was selected. A list of one choice keeps the line pressed on.
TEST(ListChoice, ADragOverAListOfSeveralLinesTakesTheRange) {
    const struct {
        const char* name;
        int clickedFirst;   // a line clicked alone before the drag, -1 none
        int from, to, mods;
        std::set<int> selected;
        int current;
    } cases[] = {
        {"down the list", -1, 1, 3, ui::Mod::None, {1, 2, 3}, 3},
        {"up the list", -1, 4, 2, ui::Mod::None, {2, 3, 4}, 2},
        {"a new drag replaces the selection", 0, 2, 3, ui::Mod::None, {2, 3}, 3},
        {"with Ctrl it adds", 0, 2, 3, ui::Mod::Ctrl, {0, 2, 3}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Started s;
        if (c.clickedFirst >= 0) s.clickLine(s.f.LstNotas, c.clickedFirst);
        s.d.drag(s.f.LstNotas, c.from, c.to, c.mods);
        std::set<int> selected;
        for (int i = 0; i < s.f.LstNotas.listCount(); ++i)
            if (s.f.LstNotas.selected(i)) selected.insert(i);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(s.f.LstNotas.listIndex(), c.current);
    }
    Started s;
    s.d.drag(s.f.LstItens, 0, 3);
    EXPECT_EQ(s.f.LstItens.listIndex(), 0);
    EXPECT_EQ(s.f.log, (Log{"sai", "down", "escolhe Caneta", "up"}));
}

// Alt+N, marked by two labels and a button, moves the focus on among the
// boxes of the labels and the button in turn, clicking nothing; Alt+G, its
// caption's alone, clicks its button.
TEST(AccessKeys, AKeySharedByCaptionsMovesAmongThemAndClicksNothing) {
    Started s;
    std::vector<const ui::Control*> reached;
    for (int i = 0; i < 4; ++i) {
        s.d.press('N', ui::Mod::Alt);
        reached.push_back(s.d.focused());
    }
    EXPECT_EQ(reached, (std::vector<const ui::Control*>{&s.f.TxtNome, &s.f.TxtNumero, &s.f.CmdNovo, &s.f.TxtNome}));
    s.d.press('G', ui::Mod::Alt);
    EXPECT_EQ(s.f.log, (Log{"sai", "grava"}));
}

// A folder list: the arrows, Home, End and the Page keys move the chosen
// entry over the open path's entries and the sub-folders, a letter goes to
// the next sub-folder beginning with it; none opens a folder.
TEST(FolderList, TheKeysMoveTheChosenEntry) {
    TempFolder root;
    for (const char* sub : {"Arquivo", "Backup", "Bancos", "Cópias"}) fs::create_directories(root.path() / "loja" / sub);
    struct FrmPastas : ui::Form {
        FrmPastas() : ui::Form("FrmPastas") { Dir1.move(0, 0, 3000, 195 * 4); }
        ui::DirList Dir1{this, "Dir1"};
    };
    ui::Driver d;
    auto& f = d.start<FrmPastas>();
    f.Dir1.setPath((root.path() / "loja").string());
    // Four lines in sight: a page is three.
    const int above = static_cast<int>(f.Dir1.pathEntries().size());
    const struct {
        int key;             // 0: `typed` is typed
        const char* typed;
        int index;
    } steps[] = {{ui::Key::Down, "", 0},    {ui::Key::Down, "", 1},   {ui::Key::Up, "", 0},
                 {ui::Key::Up, "", -1},     {ui::Key::Up, "", -2},    {ui::Key::End, "", 3},
                 {0, "b", 1},               {0, "b", 2},              {0, "B", 1},
                 {ui::Key::PageUp, "", -2}, {ui::Key::Home, "", -above}, {ui::Key::Up, "", -above},
                 {ui::Key::PageDown, "", 3 - above}};
    for (const auto& step : steps) {
        if (step.key == 0)
            d.type(step.typed);
        else
            d.press(step.key);
        EXPECT_EQ(f.Dir1.listIndex(), step.index) << step.key << step.typed;
    }
    EXPECT_EQ(f.Dir1.path(), (root.path() / "loja").string()) << "no key opens a folder";
}

}  // namespace
