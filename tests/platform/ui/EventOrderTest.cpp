// The order of events the windows rely on, for typing, code changes, focus
// moves and clicks; and keys swallowed or replaced in KeyPress.
#include <gtest/gtest.h>

#include "platform/ui/CommandButton.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace {

// Every handler of the three controls appends one line, the control's short name, the event and
// its key or button number, to a single log, so a test compares the whole sequence at once and an
// extra, missing or swapped event fails it.
class FrmLog : public ui::Form {
public:
    // Declared before the controls, so it is built before them and outlives them; their handlers
    // write to it.
    std::vector<std::string> log;
    FrmLog() : ui::Form("FrmLog") {
        watch(TxtA, "A");
        watch(TxtB, "B");
        watch(CmdOk, "Ok");
        // Low enough for a test to type past it.
        TxtA.setMaxLength(5);
    }
    ui::TextBox TxtA{this, "TxtA"};
    ui::TextBox TxtB{this, "TxtB"};
    ui::CommandButton CmdOk{this, "CmdOk"};

private:
    // The name is captured by value because the handlers run long after this call has returned.
    void watch(ui::Control& c, const std::string& n) {
        c.KeyDown = [this, n](int& k, int) { log.push_back(n + ".KeyDown " + std::to_string(k)); };
        c.KeyPress = [this, n](int& k) { log.push_back(n + ".KeyPress " + std::to_string(k)); };
        c.KeyUp = [this, n](int& k, int) { log.push_back(n + ".KeyUp " + std::to_string(k)); };
        c.Change = [this, n] { log.push_back(n + ".Change"); };
        c.GotFocus = [this, n] { log.push_back(n + ".GotFocus"); };
        c.LostFocus = [this, n] { log.push_back(n + ".LostFocus"); };
        c.MouseDown = [this, n](int b, int, int, int) { log.push_back(n + ".MouseDown " + std::to_string(b)); };
        c.MouseUp = [this, n](int b, int, int, int) { log.push_back(n + ".MouseUp " + std::to_string(b)); };
        c.Click = [this, n] { log.push_back(n + ".Click"); };
        c.DblClick = [this, n] { log.push_back(n + ".DblClick"); };
    }
};

using Log = std::vector<std::string>;

// The driver comes before the form because the form's initialiser uses it. Clearing the log drops
// what starting the window raised, so a test sees its own events only.
struct Started {
    ui::Driver d;
    FrmLog& f = d.start<FrmLog>();
    Started() { f.log.clear(); }
};

TEST(EventOrder, TypingAKey) {
    Started s;
    s.d.type("a");
    // KeyDown and KeyUp carry the key code, 65 for the A key in either case, while KeyPress
    // carries the character, 97 for a small a.
    EXPECT_EQ(s.f.log, (Log{"A.KeyDown 65", "A.KeyPress 97", "A.Change", "A.KeyUp 65"}));
}

TEST(EventOrder, TypingAnAccentedCapitalKeepsItsCharacter) {
    Started s;
    s.d.type("Ção");
    EXPECT_EQ(s.f.TxtA.text(), "Ção");
    // The caret counts characters, not bytes: the three letters take five bytes in UTF-8.
    EXPECT_EQ(s.f.TxtA.selStart(), 3);
}

TEST(EventOrder, AChangeFromCodeRaisesChangeOnlyWhenTheTextDiffers) {
    Started s;
    s.f.TxtB.setText("x");
    s.f.TxtB.setText("x");
    // The second call sets the same text and logs nothing.
    EXPECT_EQ(s.f.log, (Log{"B.Change"}));
}

TEST(EventOrder, AFocusMoveLeavesBeforeItEnters) {
    Started s;
    s.d.press(ui::Key::Tab);
    // No handler sees the KeyDown or KeyPress of Tab, and its KeyUp arrives at B, which has the
    // focus by then.
    EXPECT_EQ(s.f.log, (Log{"A.LostFocus", "B.GotFocus", "B.KeyUp 9"}));
}

TEST(EventOrder, AMouseClickMovesTheFocusThenPressesAndReleases) {
    Started s;
    s.d.click(s.f.CmdOk);
    EXPECT_EQ(s.f.log, (Log{"A.LostFocus", "Ok.GotFocus", "Ok.MouseDown 1", "Ok.MouseUp 1", "Ok.Click"}));
}

TEST(EventOrder, TheKeyboardClicksAButtonWithoutMouseEvents) {
    Started s;
    s.f.CmdOk.setFocus();
    s.f.log.clear();
    s.d.press(ui::Key::Space);
    // The click comes on the way down, after KeyPress and before KeyUp.
    EXPECT_EQ(s.f.log, (Log{"Ok.KeyDown 32", "Ok.KeyPress 32", "Ok.Click", "Ok.KeyUp 32"}));
}

TEST(EventOrder, ADoubleClick) {
    Started s;
    s.d.doubleClick(s.f.TxtA);
    // A already has the focus, so no focus events appear. The second press raises DblClick in
    // place of a second Click, ahead of its MouseUp.
    EXPECT_EQ(s.f.log, (Log{"A.MouseDown 1", "A.MouseUp 1", "A.Click", "A.MouseDown 1", "A.DblClick", "A.MouseUp 1"}));
}

TEST(EventOrder, TypingStopsAtTheMaximumLength) {
    Started s;
    s.d.type("1234567");
    EXPECT_EQ(s.f.TxtA.text(), "12345");
    // One beep for each refused key, here the 6 and the 7.
    EXPECT_EQ(s.d.beeps(), 2);
}

// KeyPress may swallow a key or type another one instead.
class FrmFilter : public ui::Form {
public:
    int changes = 0;
    FrmFilter() : ui::Form("FrmFilter") {
        TxtCodigo.KeyPress = [](int& KeyAscii) {
            // KeyAscii is a reference, so what the handler leaves in it is what gets typed: 97
            // becomes 65. Only plain a to z are changed.
            if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;   // codes in capitals
            if (KeyAscii == ' ') KeyAscii = 0;                        // no blanks
        };
        TxtCodigo.Change = [this] { ++changes; };
    }
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
};

TEST(KeyPress, ASwallowedKeyChangesNothingAndAReplacedKeyIsTypedInstead) {
    ui::Driver d;
    auto& f = d.start<FrmFilter>();
    d.type("ab c");
    EXPECT_EQ(f.TxtCodigo.text(), "ABC");
    EXPECT_EQ(f.changes, 3) << "the swallowed blank raised no Change";
}

TEST(EditKeys, CaretAndSelectionKeys) {
    struct Case {
        const char* name;
        // Pairs of key and modifier, pressed in order.
        std::vector<std::pair<int, int>> keys;
        const char* text;
        int selStart, selLength;
    };
    // Each case starts from ABCD with the caret at 4. Two Lefts put it at 2, so Backspace removes
    // the B and leaves it at 1. A selection made leftwards still reports its left end as the
    // start: Shift+Home gives start 0 and length 4.
    const std::vector<Case> cases = {
        {"backspace at end", {{ui::Key::Back, 0}}, "ABC", 3, 0},
        {"home then delete", {{ui::Key::Home, 0}, {ui::Key::Delete, 0}}, "BCD", 0, 0},
        {"left twice then backspace", {{ui::Key::Left, 0}, {ui::Key::Left, 0}, {ui::Key::Back, 0}}, "ACD", 1, 0},
        {"shift+home selects to start", {{ui::Key::Home, ui::Mod::Shift}}, "ABCD", 0, 4},
        {"shift+left twice then delete", {{ui::Key::Left, ui::Mod::Shift}, {ui::Key::Left, ui::Mod::Shift}, {ui::Key::Delete, 0}}, "AB", 2, 0},
    };
    for (const auto& c : cases) {
        // A new driver and window for each case, so no text or caret carries over.
        ui::Driver d;
        auto& f = d.start<FrmFilter>();
        d.type("ABCD");
        for (auto [k, m] : c.keys) d.press(k, m);
        EXPECT_EQ(f.TxtCodigo.text(), c.text) << c.name;
        EXPECT_EQ(f.TxtCodigo.selStart(), c.selStart) << c.name;
        EXPECT_EQ(f.TxtCodigo.selLength(), c.selLength) << c.name;
    }
}

}  // namespace
