// The controls' own behaviour under typing and clicking: masked boxes,
// lists, combo boxes, options, control arrays, menus, hints, and the change
// notices a front end keeps its widgets in step with.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListSource.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"

namespace {

class FrmControles : public ui::Form {
public:
    std::vector<std::string> log;
    FrmControles() : ui::Form("FrmControles") {
        TxtData.setMask("##/##/####");
        LstNomes.move(0, 0, 2000, 195 * 3);
        for (const char* n : {"Ana", "Bruno", "Beatriz", "Carla", "Davi"}) LstNomes.addItem(n);
        LstNomes.Click = [this] { log.push_back("list " + std::to_string(LstNomes.listIndex())); };
        CmbCliente.setStyle(ui::ComboStyle::Simple);
        for (const char* n : {"Abel", "Joana", "João", "Mário"}) CmbCliente.addItem(n);
        CmbCliente.Click = [this] { log.push_back("combo " + CmbCliente.text()); };
        CmbCliente.Change = [this] { log.push_back("combo change"); };
        OptCpf.setValue(true);
        for (int i = 1; i <= 3; ++i) {
            auto& t = TxtTelefone.load(i);
            t.setHint("Telefone " + std::to_string(i));
        }
        TxtTelefone.Change = [this](int Index) { log.push_back("phone " + std::to_string(Index)); };
        setHintLabel(&Mensagem);
        setHint("Tela de teste.");
        MnuSair.setCaption("Sair");
        MnuSair.setShortcut('S', ui::Mod::Ctrl);
        MnuSair.Click = [this] { log.push_back("sair"); };
        MnuNada.setCaption("Nada");
        MnuNada.setEnabled(false);
        CmdOk.setDefault(true);
        CmdOk.Click = [this] { log.push_back("ok"); };
        CmdCancela.setCancel(true);
        CmdCancela.Click = [this] { log.push_back("cancel"); };
        Toolbar1.addButton("Abrir", "", "Abrir relatório");
        Toolbar1.addSeparator();
        Toolbar1.addButton("Imprimir");
        Toolbar1.setButtonEnabled("Imprimir", false);
        Toolbar1.ButtonClick = [this](const std::string& key) { log.push_back("tool " + key); };
    }
    ui::MaskEdBox TxtData{this, "TxtData"};
    ui::ListBox LstNomes{this, "LstNomes"};
    ui::ComboBox CmbCliente{this, "CmbCliente"};
    ui::Frame Frame1{this, "Frame1"};
    ui::OptionButton OptCpf{&Frame1, "OptCpf"};
    ui::OptionButton OptCnpj{&Frame1, "OptCnpj"};
    ui::OptionButton OptOutro{this, "OptOutro"};
    ui::CheckBox ChkResidencial{this, "ChkResidencial"};
    ui::ControlArray<ui::TextBox> TxtTelefone{this, "TxtTelefone"};
    ui::Label Mensagem{this, "Mensagem"};
    ui::CommandButton CmdOk{this, "CmdOk"};
    ui::CommandButton CmdCancela{this, "CmdCancela"};
    ui::Toolbar Toolbar1{this, "Toolbar1"};
    ui::Menu MnuCad{this, "MnuCad"};
    ui::Menu MnuSair{&MnuCad, "MnuSair"};
    ui::Menu MnuNada{&MnuCad, "MnuNada"};
};

struct Started {
    ui::Driver d;
    FrmControles& f = d.start<FrmControles>();
    Started() { f.log.clear(); }
};

TEST(MaskEdBox, TypingFillsThePlaceholdersAndSkipsTheLiterals) {
    struct Case {
        const char* mask;
        const char* typed;
        const char* text;
        const char* clip;
    };
    const std::vector<Case> cases = {
        {"##/##/####", "", "__/__/____", ""},
        {"##/##/####", "0103", "01/03/____", "0103"},
        {"##/##/####", "01a0/3", "01/03/____", "0103"},   // a letter is refused
        {"##/##/####", "01032026", "01/03/2026", "01032026"},
        {"##/##/####", "0103202699", "01/03/2026", "01032026"},   // no room left
        {"(##)####-####", "4133334444", "(41)3333-4444", "4133334444"},
        {">?\?-####", "abc1234", "AB-1234", "AB1234"},   // c refused: a digit is wanted there
    };
    for (const auto& c : cases) {
        ui::Driver d;
        auto& f = d.start<FrmControles>();
        f.TxtData.setMask(c.mask);
        f.TxtData.setFocus();
        d.type(c.typed);
        EXPECT_EQ(f.TxtData.text(), c.text) << c.mask << " " << c.typed;
        EXPECT_EQ(f.TxtData.clipText(), c.clip) << c.mask << " " << c.typed;
    }
}

// A box of two lengths (a phone of ten digits or eleven) takes the longer
// mask for a character typed past the end of the full shorter one, and the
// shorter again when a place is emptied; a text set chooses by its length.
TEST(MaskEdBox, ABoxOfTwoLengthsTakesTheNinthDigitWhereTyped) {
    struct Case {
        const char* typed;    // typed into the empty box
        int backspaces;       // then Backspace pressed
        const char* set;      // or set from code when typed is empty
        const char* text;
        bool complete;
    };
    const std::vector<Case> cases = {
        {"11999998888", 0, nullptr, "(11)99999-8888", true},
        {"4133334444", 0, nullptr, "(41)3333-4444", true},
        {"41333344", 0, nullptr, "(41)3333-44__", false},
        {"119999988889", 0, nullptr, "(11)99999-8888", true},   // no room past the longer
        {"11999998888", 1, nullptr, "(11)9999-9888", true},     // back to ten digits
        {"11999998888", 2, nullptr, "(11)9999-988_", false},
        {"4133334444", 1, nullptr, "(41)3333-444_", false},
        {"", 0, "(11)99999-8888", "(11)99999-8888", true},
        {"", 0, "11999998888", "(11)99999-8888", true},
        {"", 0, "(41)3333-4444", "(41)3333-4444", true},
        {"", 0, "4133334444", "(41)3333-4444", true},
        {"", 0, "(__)____-____", "(__)____-____", false},
        {"", 0, "", "(__)____-____", false},
    };
    for (const auto& c : cases) {
        ui::Driver d;
        auto& f = d.start<FrmControles>();
        f.TxtData.setMasks("(##)####-####", "(##)#####-####");
        f.TxtData.setFocus();
        if (c.set) f.TxtData.setText(c.set);
        d.type(c.typed);
        for (int i = 0; i < c.backspaces; ++i) d.press(ui::Key::Back);
        const std::string what = std::string(c.typed) + (c.set ? c.set : "");
        EXPECT_EQ(f.TxtData.text(), c.text) << what;
        EXPECT_EQ(f.TxtData.complete(), c.complete) << what;
    }
    // A line's number typed over a mobile's, the whole selected, takes the
    // shorter mask.
    {
        ui::Driver d;
        auto& f = d.start<FrmControles>();
        f.TxtData.setMasks("(##)####-####", "(##)#####-####");
        f.TxtData.setFocus();
        f.TxtData.setText("(62)99999-8888");
        d.press('A', ui::Mod::Ctrl);
        d.type("6299998888");
        EXPECT_EQ(f.TxtData.text(), "(62)9999-8888");
    }
    // Typing on after the longer mask was left goes on in the shorter one.
    ui::Driver d;
    auto& f = d.start<FrmControles>();
    f.TxtData.setMasks("(##)####-####", "(##)#####-####");
    f.TxtData.setFocus();
    d.type("11999998888");
    d.press(ui::Key::Back);
    d.type("7");
    EXPECT_EQ(f.TxtData.text(), "(11)99999-8887");
}

// A box of two lengths holds what the clerk typed, whatever way the held
// number was typed over or emptied first: a line's number never keeps a
// mobile's last digit nor its nine-digit layout.
TEST(MaskEdBox, ABoxOfTwoLengthsHoldsWhatWasTypedOverTheHeldNumber) {
    enum class Way { Click, Home, SelectAllBackspace, SelectAllDelete, ShiftEndBackspace, Paste };
    struct Case {
        const char* name;
        Way way;
        const char* held;
        const char* typed;   // typed (or pasted) after the way
        const char* text;
    };
    const std::vector<Case> cases = {
        {"a line typed from the caret a click left at the start", Way::Click, "(62)99999-8888", "6233335555",
         "(62)3333-5555"},
        {"a line typed after Home", Way::Home, "(62)99999-8888", "6233335555", "(62)3333-5555"},
        {"a mobile typed after Home", Way::Home, "(62)99999-8888", "11988887777", "(11)98888-7777"},
        {"a mobile typed over a line after Home", Way::Home, "(62)3333-5555", "11988887777", "(11)98888-7777"},
        {"the area code corrected after Home", Way::Home, "(62)99999-8888", "11", "(11)99999-8888"},
        {"a line after Backspace over the whole", Way::SelectAllBackspace, "(11)99999-8888", "1133334444",
         "(11)3333-4444"},
        {"a line after Delete over the whole", Way::SelectAllDelete, "(11)99999-8888", "1133334444",
         "(11)3333-4444"},
        {"a line after Backspace over Shift+End from Home", Way::ShiftEndBackspace, "(11)99999-8888", "1133334444",
         "(11)3333-4444"},
        {"a mobile after Backspace over the whole", Way::SelectAllBackspace, "(11)99999-8888", "11977776666",
         "(11)97777-6666"},
        {"a line pasted over the whole", Way::Paste, "(11)99999-8888", "(11) 3333-4444", "(11)3333-4444"},
        {"a mobile pasted over a line", Way::Paste, "(11)3333-4444", "11 97777-6666", "(11)97777-6666"},
    };
    for (const auto& c : cases) {
        ui::Driver d;
        auto& f = d.start<FrmControles>();
        f.TxtData.setMasks("(##)####-####", "(##)#####-####");
        f.TxtData.setText(c.held);
        if (c.way == Way::Paste) {
            // The number copied from another box.
            d.click(f.TxtTelefone(1));
            d.type(c.typed);
            d.press('A', ui::Mod::Ctrl);
            d.press('C', ui::Mod::Ctrl);
        }
        d.click(f.TxtData);
        switch (c.way) {
        case Way::Click:
            break;
        case Way::Home:
            d.press(ui::Key::End);
            d.press(ui::Key::Home);
            break;
        case Way::SelectAllBackspace:
            d.press('A', ui::Mod::Ctrl);
            d.press(ui::Key::Back);
            break;
        case Way::SelectAllDelete:
            d.press('A', ui::Mod::Ctrl);
            d.press(ui::Key::Delete);
            break;
        case Way::ShiftEndBackspace:
            d.press(ui::Key::Home);
            d.press(ui::Key::End, ui::Mod::Shift);
            d.press(ui::Key::Back);
            break;
        case Way::Paste:
            d.press('A', ui::Mod::Ctrl);
            break;
        }
        if (c.way == Way::Paste)
            d.press('V', ui::Mod::Ctrl);
        else
            d.type(c.typed);
        EXPECT_EQ(f.TxtData.text(), c.text) << c.name;
        EXPECT_TRUE(f.TxtData.complete()) << c.name;
    }
}

TEST(MaskEdBox, BackspaceClearsThePreviousPlaceAndTextFromCodeFitsTheMask) {
    Started s;
    s.d.type("0103");
    s.d.press(ui::Key::Back);
    EXPECT_EQ(s.f.TxtData.text(), "01/0_/____");
    s.f.TxtData.setText("__/__/____");
    EXPECT_EQ(s.f.TxtData.clipText(), "");
    s.f.TxtData.setText("15/11/2025");
    EXPECT_TRUE(s.f.TxtData.complete());
    s.f.TxtData.setText("15112025");
    EXPECT_EQ(s.f.TxtData.text(), "15/11/2025");
}

// The editing keys work in every box whose window gives them no meaning:
// Ctrl+A selects the whole text (typing then replaces it), Shift with
// Home/End selects to either end, Ctrl+C/X/V copy, cut and paste.
TEST(TextBox, EditingKeysSelectCopyCutAndPaste) {
    Started s;
    ui::TextBox& box = s.f.TxtTelefone(1);
    box.setFocus();
    s.d.type("Fulano");
    s.d.press('A', ui::Mod::Ctrl);
    EXPECT_EQ(box.selText(), "Fulano");
    s.d.type("Beltrano");
    EXPECT_EQ(box.text(), "Beltrano");
    s.d.press(ui::Key::Home);
    s.d.press(ui::Key::End, ui::Mod::Shift);
    EXPECT_EQ(box.selText(), "Beltrano");
    s.d.press('C', ui::Mod::Ctrl);
    s.d.press(ui::Key::End);
    s.d.press('V', ui::Mod::Ctrl);
    EXPECT_EQ(box.text(), "BeltranoBeltrano");
    s.d.press(ui::Key::Home, ui::Mod::Shift);
    s.d.press('X', ui::Mod::Ctrl);
    EXPECT_EQ(box.text(), "");
    s.d.press('V', ui::Mod::Ctrl);
    EXPECT_EQ(box.text(), "BeltranoBeltrano");

    // A window that takes the key for itself keeps it.
    s.f.TxtTelefone.KeyPress = [](int, int& KeyAscii) {
        if (KeyAscii == 1)
            KeyAscii = 0;
    };
    s.d.press(ui::Key::End);
    s.d.press('A', ui::Mod::Ctrl);
    EXPECT_EQ(box.selLength(), 0);
    // A box's length limit and lock hold for a paste too.
    box.setText("");
    box.setMaxLength(5);
    s.d.press('V', ui::Mod::Ctrl);
    EXPECT_EQ(box.text(), "Beltr");
    box.setLocked(true);
    s.d.press('A', ui::Mod::Ctrl);
    s.d.press('X', ui::Mod::Ctrl);
    EXPECT_EQ(box.text(), "Beltr");
}

// A masked box pastes into its places, passing over what a place cannot
// take, and stores nothing when nothing was typed.
TEST(MaskEdBox, PastesIntoItsPlacesAndStoresNothingUntyped) {
    Started s;
    s.f.TxtData.setMask("##.###.###/####-##");
    s.f.TxtData.setFocus();
    EXPECT_EQ(s.f.TxtData.storedText(), "");
    s.f.TxtTelefone(1).setText("11.444.777/0001-61");
    s.f.TxtTelefone(1).selectAll();
    s.f.TxtTelefone(1).setFocus();
    s.d.press('C', ui::Mod::Ctrl);
    s.f.TxtData.setFocus();
    s.d.press('V', ui::Mod::Ctrl);
    EXPECT_EQ(s.f.TxtData.text(), "11.444.777/0001-61");
    s.d.press('A', ui::Mod::Ctrl);
    s.d.press('X', ui::Mod::Ctrl);
    EXPECT_EQ(s.f.TxtData.text(), "__.___.___/____-__");
    EXPECT_EQ(s.f.TxtData.storedText(), "");
    struct Row {
        const char* mask;
        const char* text;
        const char* stored;
    };
    for (const Row& r : {Row{"(##)####-####", "(__)____-____", ""}, {"(##)####-####", "(41)3333-____", "(41)3333-____"},
                         {"###.###-###", "___.___-___", ""}, {"###.###-###", "0__.___-___", "0__.___-___"}}) {
        s.f.TxtData.setMask(r.mask);
        s.f.TxtData.setText(r.text);
        EXPECT_EQ(s.f.TxtData.storedText(), r.stored) << r.text;
    }
}

TEST(ListBox, KeysAndLettersChooseItemsAndRaiseClick) {
    Started s;
    s.f.LstNomes.setFocus();
    s.d.press(ui::Key::Down);
    s.d.press(ui::Key::Down);
    s.d.type("b");   // from Bruno: the next item beginning with B
    s.d.press(ui::Key::End);
    EXPECT_EQ(s.f.log, (std::vector<std::string>{"list 0", "list 1", "list 2", "list 4"}));
    EXPECT_EQ(s.f.LstNomes.topIndex(), 2) << "the chosen item is scrolled into view";
    s.d.chooseItem(s.f.LstNomes, 3);
    EXPECT_EQ(s.f.LstNomes.text(), "Carla");
}

// Typing makes the first line beginning with it the current line without
// choosing it; the arrows go on from there.
TEST(ComboBox, TypingSearchesWithoutChoosingAndArrowsGoOnFromTheLineFound) {
    Started s;
    s.f.CmbCliente.setFocus();
    s.d.type("jo");
    EXPECT_EQ(s.f.CmbCliente.topIndex(), 1);
    EXPECT_EQ(s.f.CmbCliente.currentLine(), 1);
    EXPECT_EQ(s.f.CmbCliente.listIndex(), -1);
    EXPECT_EQ(s.f.CmbCliente.text(), "jo");
    s.d.press(ui::Key::Down);
    EXPECT_EQ(s.f.CmbCliente.text(), "João");
    s.d.type("a");
    s.d.press(ui::Key::Up);
    EXPECT_EQ(s.f.CmbCliente.text(), "Abel") << "from Abel, the line \"a\" found";
    EXPECT_EQ(s.f.log, (std::vector<std::string>{"combo change", "combo change", "combo João", "combo change", "combo Abel"}));
}

// Lines made when asked for, noting how many were made.
class NumberedLines : public ui::ListSource {
public:
    mutable int made = 0;
    int count() const override { return 1000; }
    std::string line(int i) const override {
        ++made;
        char text[16];
        std::snprintf(text, sizeof text, "Linha %04d", i);
        return text;
    }
};

TEST(ComboBox, AListReadFromASourceSearchesAndChoosesAsAFilledOne) {
    Started s;
    auto lines = std::make_shared<NumberedLines>();
    s.f.CmbCliente.setText("antes");
    s.f.CmbCliente.setSource(lines);
    EXPECT_EQ(s.f.CmbCliente.text(), "") << "as clear() does";
    EXPECT_EQ(s.f.CmbCliente.listCount(), 1000);
    EXPECT_EQ(lines->made, 0) << "no line is made before it is asked for";
    EXPECT_EQ(s.f.CmbCliente.list(999), "Linha 0999");
    EXPECT_EQ(s.f.CmbCliente.list(999), "Linha 0999");
    EXPECT_EQ(lines->made, 1) << "a line asked for again is not made again";

    s.f.CmbCliente.setFocus();
    s.d.type("LINHA 05");
    EXPECT_EQ(s.f.CmbCliente.topIndex(), 500);
    EXPECT_EQ(s.f.CmbCliente.listIndex(), -1);
    s.d.press(ui::Key::Down);
    EXPECT_EQ(s.f.CmbCliente.text(), "Linha 0501");
    s.d.chooseItem(s.f.CmbCliente, 998);
    EXPECT_EQ(s.f.CmbCliente.text(), "Linha 0998");
    EXPECT_EQ(s.f.CmbCliente.itemData(998), 0);

    EXPECT_THROW(s.f.CmbCliente.addItem("Outra"), ui::Error);
    EXPECT_THROW(s.f.CmbCliente.removeItem(0), ui::Error);
    EXPECT_THROW(s.f.CmbCliente.setList(0, "Outra"), ui::Error);
    EXPECT_THROW(s.f.CmbCliente.setItemData(0, 7), ui::Error);
    EXPECT_THROW(s.f.CmbCliente.list(1000), ui::Error);
    s.f.CmbCliente.clear();
    EXPECT_EQ(s.f.CmbCliente.listCount(), 0);
    s.f.CmbCliente.addItem("Outra");
    EXPECT_EQ(s.f.CmbCliente.list(0), "Outra");
}

TEST(Options, ChoosingOneClearsTheOthersOfItsContainerOnly) {
    Started s;
    s.d.click(s.f.OptOutro);
    s.d.click(s.f.OptCnpj);
    EXPECT_FALSE(s.f.OptCpf.value());
    EXPECT_TRUE(s.f.OptCnpj.value());
    EXPECT_TRUE(s.f.OptOutro.value()) << "another container, another group";
    s.d.click(s.f.ChkResidencial);
    EXPECT_EQ(s.f.ChkResidencial.value(), 1);
}

TEST(ControlArray, HandlersReceiveTheIndexAndHintsGoToTheHintLine) {
    Started s;
    s.f.TxtTelefone(2).setText("9");
    s.d.moveMouse(s.f.TxtTelefone[3]);
    EXPECT_EQ(s.f.Mensagem.caption(), "Telefone 3");
    s.d.moveMouse(s.f);
    EXPECT_EQ(s.f.Mensagem.caption(), "Tela de teste.");
    EXPECT_EQ(s.f.log, (std::vector<std::string>{"phone 2"}));
    EXPECT_THROW(s.f.TxtTelefone(4), ui::Error);
}

TEST(Keys, MenuShortcutsDefaultAndCancelButtons) {
    Started s;
    s.d.press('S', ui::Mod::Ctrl);
    s.d.press(ui::Key::Enter);
    s.d.press(ui::Key::Escape);
    EXPECT_EQ(s.f.log, (std::vector<std::string>{"sair", "ok", "cancel"}));
    EXPECT_THROW(s.d.choose(s.f.MnuNada), ui::DriverError) << "a greyed entry cannot be chosen";
}

// A key that reaches a button while its own Click runs (a second Enter let in
// by the handler's DoEvents, a click on it) is dropped: the command runs once.
TEST(Keys, ACommandDoesNotRunAgainInsideItself) {
    Started s;
    int runs = 0;
    s.f.CmdOk.Click = [&] {
        ++runs;
        s.d.press(ui::Key::Enter);
        s.d.click(s.f.CmdOk);
        s.d.press(ui::Key::Escape);
    };
    s.d.press(ui::Key::Enter);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(s.f.log, (std::vector<std::string>{"cancel"})) << "another command still runs";
    s.d.click(s.f.CmdOk);
    EXPECT_EQ(runs, 2) << "once it has finished, it runs again";
}

// A list counts the lines its font lets it show: the arrows keep the chosen
// line in sight, Page Down moves a page of them.
TEST(ListBox, ALargerFontShowsFewerLines) {
    const struct {
        double size;
        int rows;
        int topAfterThreeDowns;
        int afterPageDown;
    } cases[] = {{8.25, 3, 1, 2}, {16.5, 1, 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Started s;
        s.f.LstNomes.setFontSize(c.size);
        EXPECT_EQ(s.f.LstNomes.visibleRows(), c.rows);
        s.d.click(s.f.LstNomes);
        s.d.press(ui::Key::Down);
        s.d.press(ui::Key::Down);
        s.d.press(ui::Key::Down);
        EXPECT_EQ(s.f.LstNomes.listIndex(), 3);
        EXPECT_EQ(s.f.LstNomes.topIndex(), c.topAfterThreeDowns);
        s.d.press(ui::Key::Home);
        s.d.press(ui::Key::PageDown);
        EXPECT_EQ(s.f.LstNomes.listIndex(), c.afterPageDown);
    }
}

TEST(Toolbar, AClickOnAnEnabledButtonHandsItsKey) {
    Started s;
    s.d.clickButton(s.f.Toolbar1, "Abrir");
    s.d.clickButton(s.f.Toolbar1, "Imprimir");
    EXPECT_EQ(s.f.log, (std::vector<std::string>{"tool Abrir"}));
    EXPECT_THROW(s.d.clickButton(s.f.Toolbar1, "Sair"), ui::Error);
}

TEST(Notices, EveryPropertyChangeIsReportedOnceToTheFrontEnd) {
    Started s;
    s.d.clearNotices();
    s.f.Mensagem.setCaption("x");
    s.f.Mensagem.setCaption("x");
    s.f.CmdOk.setEnabled(false);
    s.f.CmdOk.move(120, 240, 855, 855);
    ASSERT_EQ(s.d.notices().size(), 3u);
    EXPECT_EQ(s.d.notices()[0].component, "FrmControles.Mensagem");
    EXPECT_EQ(s.d.notices()[0].prop, ui::Prop::Text);
    EXPECT_EQ(s.d.notices()[1].prop, ui::Prop::Enabled);
    EXPECT_EQ(s.d.notices()[2].prop, ui::Prop::Geometry);
}

}  // namespace
