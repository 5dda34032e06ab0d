/*
 * Drives the calculator window with simulated keys and mouse actions and checks its display, key
 * faces, exit mode, fault box and help panel. The arithmetic state lives in the engine behind
 * FrmCalc::Engine(), not in the window, so it survives closing and reopening. The fixture
 * therefore puts a fresh engine in place before and after each test, and opens a plain screen
 * before the calculator. Most checks read the caption of Visor, where a whole number ends in the
 * decimal comma, as in "15,".
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Globals.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "tools/FrmCalc.h"

namespace {

using tools::CalculatorEngine;
using tools::FrmCalc;

// An empty screen for the calculator to open over; it handles no keys itself.
class FrmTela : public ui::Form {
public:
    FrmTela() : ui::Form("FrmTela") {}
};

struct Calculator : testing::Test {
    ui::Driver d;
    void SetUp() override
    {
        core::ResetGlobals();
        // Engine() gives a reference, so the assignment replaces the shared state itself and drops
        // a pending operator or entry.
        FrmCalc::Engine() = CalculatorEngine();
        d.start<FrmTela>();
    }
    void TearDown() override { FrmCalc::Engine() = CalculatorEngine(); }
};

constexpr int None = ui::Mod::None;
constexpr int Shift = ui::Mod::Shift;

// One row is a key sequence typed into a fresh calculator and the display expected after the last
// key.
struct KeyboardCase {
    const char* what;
    std::vector<std::pair<int, int>> keys;   // (key code, modifiers)
    const char* display;
};

TEST_F(Calculator, KeyboardKeysRunTheirCalculatorKeys)
{
    // Codes 96 to 105 are the keypad digits, so 97, 98, 106, 103, 108 is 12 * 7 and shows "84,".
    // In the Delete row only the 3 is dropped: 12 + 4 gives 16. In the percent row, 200 + 10
    // followed by Shift+5 shows 10% of 200, which is 20.
    const KeyboardCase cases[] = {
        {"main digits, keypad +, Enter", {{'1', None}, {'2', None}, {107, None}, {'3', None}, {13, None}}, "15,"},
        {"keypad digits, keypad *, separator", {{97, None}, {98, None}, {106, None}, {103, None}, {108, None}}, "84,"},
        {"keypad /", {{'8', None}, {111, None}, {'2', None}, {13, None}}, "4,"},
        {"keypad -", {{'8', None}, {109, None}, {'2', None}, {13, None}}, "6,"},
        {"keypad decimal", {{'1', None}, {110, None}, {'5', None}}, "1,5"},
        {"Space changes the sign", {{'5', None}, {' ', None}}, "-5,"},
        {"Backspace", {{'1', None}, {'2', None}, {8, None}}, "1,"},
        {"Delete clears the entry only",
         {{'1', None}, {'2', None}, {107, None}, {'3', None}, {46, None}, {'4', None}, {13, None}},
         "16,"},
        {"Esc clears", {{'1', None}, {'2', None}, {27, None}}, "0,"},
        {"Shift+5 percent", {{'2', None}, {'0', None}, {'0', None}, {107, None}, {'1', None}, {'0', None}, {'5', Shift}},
         "20,"},
        {"Shift+Enter square root", {{'9', None}, {13, Shift}}, "3,"},
        {"Shift+8 multiplies", {{'6', None}, {'8', Shift}, {'7', None}, {13, None}}, "42,"},
        {"main keyboard minus, plus, comma and point do nothing",
         {{'5', None}, {189, None}, {187, None}, {188, None}, {190, None}, {'3', None}}, "53,"},
        {"digits with Ctrl or Alt do nothing", {{'5', ui::Mod::Ctrl}, {'6', ui::Mod::Alt}, {'7', None}}, "7,"},
        {"F3 does nothing", {{'5', None}, {ui::Key::F3, None}}, "5,"},
    };
    for (const KeyboardCase& c : cases) {
        // Without this a case that ends in mid-entry, such as "1,5", would leave its state to the
        // next one.
        FrmCalc::Engine() = CalculatorEngine();
        auto& f = d.start<FrmCalc>();
        for (const auto& [code, shift] : c.keys)
            d.press(code, shift);
        EXPECT_EQ(f.Visor.caption(), c.display) << c.what;
        // Each case closes its window so that the next start opens a new one.
        d.closeBox(f);
    }
    // Checked once after the loop: none of the sequences may have opened a modal window, F3
    // included.
    EXPECT_TRUE(d.modalLog().empty());
}

TEST_F(Calculator, AKeyActsWhenTheButtonIsReleasedOverIt)
{
    auto& f = d.start<FrmCalc>();
    d.click(f.CmdNumero(7));
    d.click(f.CmdNumero(2), ui::Mouse::Right);   // the right button runs it too
    EXPECT_EQ(f.Visor.caption(), "72,");
    EXPECT_EQ(d.focused(), &f.Txt);   // typing goes on after a click

    // From here press, move and release are sent one by one, since a click would hide the states
    // between them.
    d.mouseDown(f.CmdNumero(5));
    EXPECT_EQ(f.faceOf(f.CmdNumero(5)), FrmCalc::Pressed);
    d.moveMouse(f.CmdNumero(5), 0, 0);   // no button held: the face stays
    EXPECT_EQ(f.faceOf(f.CmdNumero(5)), FrmCalc::Pressed);
    // moveMouse sends no button; a drag is a move with the left button held.
    ui::Input::mouseMove(f.CmdNumero(5), ui::Mouse::Left, 0, 900, 100);
    EXPECT_EQ(f.faceOf(f.CmdNumero(5)), FrmCalc::Raised);
    ui::Input::mouseMove(f.CmdNumero(5), ui::Mouse::Left, 0, 100, 100);
    EXPECT_EQ(f.faceOf(f.CmdNumero(5)), FrmCalc::Pressed);
    // Dragging with the right button does not change the face, even at the outside position that
    // raised it with the left button.
    ui::Input::mouseMove(f.CmdNumero(5), ui::Mouse::Right, 0, 900, 100);
    EXPECT_EQ(f.faceOf(f.CmdNumero(5)), FrmCalc::Pressed);
    // Because the release falls outside the key, no 5 is entered and the display keeps "72,".
    d.mouseUp(f.CmdNumero(5), ui::Mouse::Left, 900, 100);   // released outside
    EXPECT_EQ(f.faceOf(f.CmdNumero(5)), FrmCalc::Raised);
    EXPECT_EQ(f.Visor.caption(), "72,");
}

TEST_F(Calculator, CtrlTurnsTheClearKeyIntoSair)
{
    auto& f = d.start<FrmCalc>();
    EXPECT_EQ(f.CmdCancel.tag(), "C");
    // Each press of Ctrl toggles the mode. While it is on, the clear key's tag reads "Sair" and
    // ExitMode is -1.
    d.press(ui::Key::Control, ui::Mod::Ctrl);
    EXPECT_EQ(f.CmdCancel.tag(), "Sair");
    EXPECT_EQ(f.ExitMode, -1);
    d.press(ui::Key::Control, ui::Mod::Ctrl);
    EXPECT_EQ(f.CmdCancel.tag(), "C");

    d.press(ui::Key::Control, ui::Mod::Ctrl);
    d.press('4');   // a digit leaves the mode after typing itself
    EXPECT_EQ(f.CmdCancel.tag(), "C");
    EXPECT_EQ(f.Visor.caption(), "4,");

    d.press(ui::Key::Control, ui::Mod::Ctrl);
    // With the mode on, a click on the clear key closes the window, where otherwise it would
    // clear.
    d.click(f.CmdCancel);
    EXPECT_FALSE(d.isOpen("FrmCalc"));

    // Reopened: the mode is off, and Esc only clears.
    auto& g = d.start<FrmCalc>();
    EXPECT_EQ(g.CmdCancel.tag(), "C");
    d.press('9');
    d.press(ui::Key::Escape);
    EXPECT_EQ(g.Visor.caption(), "0,");
    EXPECT_TRUE(d.isOpen("FrmCalc"));

    // In the mode Esc clears on the press and closes on the release.
    d.press('9');
    d.press(ui::Key::Control, ui::Mod::Ctrl);
    // Press and release are sent apart because each has its own effect here, and the window must
    // still be open between them.
    d.keyDown(ui::Key::Escape);
    EXPECT_EQ(g.Visor.caption(), "0,");
    EXPECT_TRUE(d.isOpen("FrmCalc"));
    d.keyUp(ui::Key::Escape);
    EXPECT_FALSE(d.isOpen("FrmCalc"));
}

TEST_F(Calculator, AFaultShowsItsBoxAndReleasesEveryKey)
{
    auto& f = d.start<FrmCalc>();
    d.press('5');
    d.press(111);
    d.press('0');
    // Only the press is sent, so the box and the raised key are both checked before Enter is let
    // go. The key must not depend on that release to come up again.
    d.keyDown(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().title, CalculatorEngine::FaultTitle);
    EXPECT_EQ(d.lastMessage().text, CalculatorEngine::DivisionByZeroText);
    EXPECT_EQ(d.lastMessage().style, ui::mb::Critical);
    EXPECT_EQ(f.faceOf(f.CmdRetorna), FrmCalc::Raised);
    EXPECT_EQ(f.Visor.caption(), "0,");
    d.keyUp(ui::Key::Enter);
}

TEST_F(Calculator, TheHelpPanelExplainsAnExponentAndHoldsTheKeys)
{
    auto& f = d.start<FrmCalc>();
    EXPECT_FALSE(f.LblAjuda.visible());
    // Sixteen nines are more digits than the display gives, so the value is rounded up to 1e+16.
    // The Space after the loop turns it negative, and the exponent brings up LblAjuda.
    for (int i = 0; i < 16; ++i)
        d.press('9');
    d.press(' ');
    EXPECT_EQ(f.Visor.caption(), "-1e+16");
    EXPECT_TRUE(f.LblAjuda.visible());

    d.click(f.LblAjuda);
    EXPECT_TRUE(f.PicAjuda.visible());
    // The display text is cut at the "e": "-1" goes to both base labels and "+16" to LblNota and
    // LblExp.
    EXPECT_EQ(f.LblBase.caption(), "-1");
    EXPECT_EQ(f.LblNota.caption(), "+16");
    EXPECT_EQ(f.LblBase2.caption(), "-1");
    EXPECT_EQ(f.LblExp.caption(), "+16");
    // LblE is placed from the base label's actual width, so a longer base pushes it to the right.
    EXPECT_EQ(f.LblE.left(), f.LblBase.left() + f.LblBase.width() + 20);

    // With the panel open, neither a typed digit nor a mouse click on a key reaches the engine, so
    // the display must stay as it was.
    d.press('5');
    d.mouseDown(f.CmdNumero(3));
    d.mouseUp(f.CmdNumero(3));
    EXPECT_EQ(f.Visor.caption(), "-1e+16");
    d.press(ui::Key::Escape);
    EXPECT_FALSE(f.PicAjuda.visible());
    EXPECT_EQ(f.Visor.caption(), "-1e+16");   // Esc only hid the panel

    d.click(f.LblAjuda);
    // A click on the display is the second way to hide the panel, besides Esc.
    d.click(f.Visor);
    EXPECT_FALSE(f.PicAjuda.visible());
}

TEST_F(Calculator, ThePendingSumOutlivesTheWindow)
{
    auto& f = d.start<FrmCalc>();
    // The engine now holds 5 and a pending plus. The new window starts by showing "0,", yet 3 and
    // Enter complete the sum to 8.
    d.press('5');
    d.press(107);
    d.closeBox(f);
    auto& g = d.start<FrmCalc>();
    EXPECT_EQ(g.Visor.caption(), "0,");
    d.press('3');
    d.press(ui::Key::Enter);
    EXPECT_EQ(g.Visor.caption(), "8,");
}

} // namespace
