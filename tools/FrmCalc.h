#pragma once
// The calculator window around the calculator engine: a keypad whose keys
// the window draws itself as 3-D faces on picture boxes, worked with the
// mouse (a key acts when the button is released over it) or the keyboard
// (digits, the numeric keypad, Enter, Space, Backspace, Delete, Esc, Shift+5,
// Shift+Enter, Shift+8). The Ctrl key turns the clear key into "Sair", which
// closes the window. The calculation lives on between openings; each
// opening shows "0,".
#include <cstdint>
#include <map>

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextBox.h"
#include "tools/CalculatorEngine.h"

namespace tools {

class FrmCalc : public ui::Form {
public:
    FrmCalc();
    ~FrmCalc() override;

    // Key face states, the Borda argument of StateButton.
    static constexpr std::int16_t Flat = 0;
    static constexpr std::int16_t Raised = 1;
    static constexpr std::int16_t Pressed = 2;

    ui::Label Visor{this, "Visor"};
    ui::Label LblAjuda{this, "LblAjuda"};
    ui::PictureBox CmdBack{this, "CmdBack"};
    ui::PictureBox CmdCancelEntry{this, "CmdCancelEntry"};
    ui::PictureBox CmdCancel{this, "CmdCancel"};
    ui::ControlArray<ui::PictureBox> CmdNumero{this, "CmdNumero"};
    ui::ControlArray<ui::PictureBox> CmdOperador{this, "CmdOperador"};
    ui::PictureBox CmdRaiz{this, "CmdRaiz"};
    ui::PictureBox CmdPercento{this, "CmdPercento"};
    ui::PictureBox CmdRetorna{this, "CmdRetorna"};
    ui::PictureBox CmdMaisMenos{this, "CmdMaisMenos"};
    ui::PictureBox CmdDecimal{this, "CmdDecimal"};
    // The help panel that explains a result in exponent notation.
    ui::PictureBox PicAjuda{this, "PicAjuda"};
    ui::Label Label1{&PicAjuda, "Label1"};
    ui::Label LblBase{&PicAjuda, "LblBase"};
    ui::Label LblE{&PicAjuda, "LblE"};
    ui::Label LblNota{&PicAjuda, "LblNota"};
    ui::Shape Shape1{&PicAjuda, "Shape1"};
    ui::Label Label3{&PicAjuda, "Label3"};
    ui::Shape Shape2{&PicAjuda, "Shape2"};
    ui::Label Label4{&PicAjuda, "Label4"};
    ui::Label Label2{&PicAjuda, "Label2"};
    ui::Label LblBase2{&PicAjuda, "LblBase2"};
    ui::Label LblE2{&PicAjuda, "LblE2"};
    ui::Label LblExp{&PicAjuda, "LblExp"};
    // Out of sight; holds the keyboard focus for the window.
    ui::TextBox Txt{this, "Txt"};

    // 0 off, -1 on: the clear key reads "Sair" and closes the window.
    std::int16_t ExitMode = 0;

    // Clears the key's picture and draws its face in the state (Flat,
    // Raised, Pressed) with the key's caption, which the key keeps as its tag.
    void StateButton(ui::PictureBox& PicBox, std::int16_t Borda);
    // While the left button is held: pressed inside the key, released outside.
    void TrackButton(ui::PictureBox& key, int x, int y);
    // Every key drawn raised.
    void ReleaseButtons();

    // The face a key was last drawn with.
    std::int16_t faceOf(const ui::PictureBox& key) const;

    // The calculation shared by every opening of the window.
    static CalculatorEngine& Engine();

private:
    // The calculator keys, each running one engine operation.
    enum Key : int {
        Digit0 = 0,   // to Digit0 + 9
        DecimalKey = 10,
        OperatorKey = 11,   // to OperatorKey + 3, by operator index
        EqualsKey = 15,
        PercentKey,
        RootKey,
        SignKey,
        ClearEntryKey,
        ClearKey,
        BackKey,
    };
    ui::PictureBox& keyBox(int key);
    void runKey(int key);
    void toggleExitMode();
    void wireKey(ui::PictureBox& box, int key);
    void showDisplay();
    void showHelp();
    void centreHelpLines();
    static int keyForKeyboard(int keyCode, int shift);

    std::map<const ui::PictureBox*, std::int16_t> faces_;
};

} // namespace tools
