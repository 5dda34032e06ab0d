/*
 * Builds the keypad and passes mouse and keyboard input to the shared calculator engine as one set
 * of key numbers. wireKey ties a picture box to its number, keyForKeyboard turns a keystroke into
 * the same number, and both routes meet in runKey, which calls the engine. Results come back
 * through the DisplayChanged and Fault callbacks, which Load sets and Unload clears. StateButton
 * paints the key faces from the caption kept in the box's tag, so a tag must be set before its box
 * is drawn. ExitMode changes what the clear key does, and the other keys switch it off.
 */
#include "tools/FrmCalc.h"

#include "core/WindowRegistry.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace tools {

namespace {

// Initialised for its side effect: the window's name is registered at program start, and the
// window itself is created only when the stored function runs.
const bool registered = core::RegisterWindow("FrmCalc", [] { ui::form<FrmCalc>().show(ui::Modal); });

constexpr ui::Color Red = 0xFF0000;
constexpr ui::Color DarkBlue = 0x0000C0;
constexpr ui::Color Green = 0x008000;
constexpr ui::Color LightGrey = 0xDCDCDC;
constexpr ui::Color Grey = 0x808080;

// Tahoma 9 pt bold: an even width per character stands in for the font's
// measure.
constexpr int CaptionCharWidth = 105;
constexpr int CaptionHeight = 210;
constexpr int LabelCharWidth = 90;

ui::Font tahoma(double size, bool bold)
{
    ui::Font f;
    f.name = "Tahoma";
    f.size = size;
    f.bold = bold;
    return f;
}

// A label that sizes itself to its text.
int labelWidth(const ui::Label& l)
{
    return static_cast<int>(rt::Len(l.caption())) * LabelCharWidth;
}

} // namespace

// The static is built on the first call and lives until the program ends, which is why a
// calculation survives the window being closed.
CalculatorEngine& FrmCalc::Engine()
{
    static CalculatorEngine engine;
    return engine;
}

FrmCalc::FrmCalc() : ui::Form("FrmCalc")
{
    setCaption("Calculadora");
    setClientSize(2760, 2670);
    setKeyPreview(true);

    Visor.move(60, 60, 2655, 315);
    Visor.setBackColor(ui::colors::White);
    Visor.setFont(tahoma(9.75, false));
    Visor.setAlignment(ui::Alignment::Right);
    Visor.setCaption(CalculatorEngine::EmptyDisplay);
    LblAjuda.move(120, 120, 90, 195);
    LblAjuda.setCaption("?");
    LblAjuda.setForeColor(Red);
    LblAjuda.setVisible(false);

    // One row for each key outside the two control arrays. The caption goes into the tag, where
    // StateButton looks for it.
    struct Place {
        ui::PictureBox* box;
        const char* caption;
        int left, top, width, height;
        ui::Color color;
        int key;
    };
    const int columns[] = {60, 600, 1140};
    const Place places[] = {
        {&CmdBack, "Back", 600, 540, 1035, 375, Red, BackKey},
        {&CmdCancelEntry, "CE", 1680, 540, 495, 375, Red, ClearEntryKey},
        {&CmdCancel, "C", 2220, 540, 495, 375, Red, ClearKey},
        {&CmdRaiz, "Sqr", 2220, 960, 495, 375, DarkBlue, RootKey},
        {&CmdPercento, "%", 2220, 1380, 495, 375, DarkBlue, PercentKey},
        {&CmdRetorna, "=", 2220, 1800, 495, 795, Red, EqualsKey},
        {&CmdMaisMenos, "+/-", 600, 2220, 495, 375, Red, SignKey},
        {&CmdDecimal, ",", 1140, 2220, 495, 375, Red, DecimalKey},
    };
    // Digits 1 to 9 fill three rows from the bottom up, with 0 alone below them. Digit 7 gets row
    // 2 - 6 / 3 = 0 and column 6 % 3 = 0, the top left; digit 5 gets row 1 and column 1, so left
    // 600 and top 960 + 420 = 1380.
    for (int digit = 0; digit <= 9; ++digit) {
        ui::PictureBox& box = CmdNumero.load(digit);
        const int row = digit == 0 ? 3 : 2 - (digit - 1) / 3;
        box.move(digit == 0 ? 60 : columns[(digit - 1) % 3], 960 + 420 * row, 495, 375);
        box.setTag(std::to_string(digit));
        box.setForeColor(DarkBlue);
        wireKey(box, Digit0 + digit);
    }
    // The order fixes the operator index: runKey passes index + 1 to the engine, so "/" is 1 and
    // "+" is 4.
    const char* operators[] = {"/", "*", "-", "+"};
    for (int i = 0; i < 4; ++i) {
        ui::PictureBox& box = CmdOperador.load(i);
        box.move(1680, 960 + 420 * i, 495, 375);
        box.setTag(operators[i]);
        box.setForeColor(Red);
        wireKey(box, OperatorKey + i);
    }
    for (const Place& p : places) {
        p.box->move(p.left, p.top, p.width, p.height);
        p.box->setTag(p.caption);
        p.box->setForeColor(p.color);
        wireKey(*p.box, p.key);
    }

    PicAjuda.move(60, 540, 2655, 2055);
    PicAjuda.setBackColor(ui::colors::White);
    PicAjuda.setVisible(false);
    PicAjuda.setTabStop(false);
    Label1.setCaption("O  resultado  deste  cálculo é  uma notação científica:");
    Label1.move(80, 60, 2480, 375);
    Label1.setWordWrap(true);
    LblBase.setCaption("000000000");
    LblBase.setForeColor(Green);
    LblBase.setTop(550);
    LblE.setCaption("e");
    LblE.setTop(550);
    LblNota.setCaption("-10");
    LblNota.setForeColor(0x0000C0);
    LblNota.setTop(550);
    Shape1.move(480, 900, 135, 135);
    Shape1.setFilled(true);
    Shape1.setBackColor(Green);
    Label3.setCaption("X");
    Label3.move(660, 855, 135, 195);
    Shape2.move(1800, 900, 135, 135);
    Shape2.setFilled(true);
    Shape2.setBackColor(0x0000C0);
    Label4.setCaption("Y");
    Label4.move(1980, 855, 135, 195);
    Label2.setCaption("Multiplica-se  X  por  uma  potência de base 10 com expoente Y.");
    Label2.move(75, 1200, 2475, 375);
    Label2.setWordWrap(true);
    LblBase2.setCaption("2,5");
    LblBase2.setForeColor(Green);
    LblBase2.setTop(1702);
    LblE2.setCaption(". 10");
    LblE2.setTop(1702);
    LblExp.setCaption("2");
    LblExp.setForeColor(0x0000C0);
    LblExp.setFont(tahoma(6.75, true));
    LblExp.setTop(1670);
    // LblExp keeps the smaller bold font given above, as it stands for a raised exponent. The two
    // word-wrapped labels keep their set width and do not size themselves.
    for (ui::Label* l : {&Label1, &LblBase, &LblE, &LblNota, &Label3, &Label4, &Label2, &LblBase2, &LblE2, &LblExp}) {
        if (l != &LblExp)
            l->setFont(tahoma(8.25, false));
        l->setOpaque(false);
        if (!l->wordWrap())
            l->setAutoSize(true);
    }

    // Placed far below the client height of 2670, yet still able to hold the focus. Its KeyPress
    // drops the character, so nothing typed collects in the box.
    Txt.move(600, 20000, 75, 195);
    Txt.setTabIndex(0);
    Txt.KeyPress = [](int& KeyAscii) { KeyAscii = 0; };

    Load = [this] {
        centreOnScreen();
        PicAjuda.setTop(540);
        CmdNumero.forEach([this](int, ui::PictureBox& box) { StateButton(box, Raised); });
        for (ui::PictureBox* box : {&CmdDecimal, &CmdMaisMenos})
            StateButton(*box, Raised);
        CmdOperador.forEach([this](int, ui::PictureBox& box) { StateButton(box, Raised); });
        for (ui::PictureBox* box : {&CmdBack, &CmdCancel, &CmdCancelEntry, &CmdRaiz, &CmdPercento, &CmdRetorna})
            StateButton(*box, Raised);
        ExitMode = 0;
        CalculatorEngine& engine = Engine();
        // The callbacks are in place before the display is reset, so a change reported by that
        // reset already reaches this window.
        engine.DisplayChanged = [this] { showDisplay(); };
        engine.Fault = [this](const std::string& title, const std::string& text) {
            // The keys are raised before the message box opens, because the box takes the input
            // and the release of the key that led here may not reach this window.
            ReleaseButtons();
            ui::MsgBox(text, ui::mb::Critical, title);
        };
        engine.setDisplay(CalculatorEngine::EmptyDisplay);
    };
    Unload = [](int&) {
        Engine().DisplayChanged = nullptr;
        Engine().Fault = nullptr;
    };

    // Setting KeyCode to 0 keeps the keystroke from the control with the focus, whether or not the
    // calculator uses it. While the help panel is open only Esc has an effect, and it closes the
    // panel.
    KeyDown = [this](int& KeyCode, int Shift) {
        const int code = KeyCode;
        KeyCode = 0;
        if (PicAjuda.visible()) {
            if (code == ui::Key::Escape)
                PicAjuda.setVisible(false);
            return;
        }
        if (code == ui::Key::Control && Shift == ui::Mod::Ctrl) {
            toggleExitMode();
            return;
        }
        const int key = keyForKeyboard(code, Shift);
        if (key < 0)
            return;
        // The face is drawn pressed before the operation runs; KeyUp or ReleaseButtons raises it
        // again.
        StateButton(keyBox(key), Pressed);
        runKey(key);
    };

    // Looks the key up again with the modifiers held now, which may differ from those at the
    // press. After Shift+5 with Shift let go first, the 5 comes up as the plain digit, so the
    // lookup alone would miss the percent key.
    KeyUp = [this](int& KeyCode, int Shift) {
        const int code = KeyCode;
        KeyCode = 0;
        if (PicAjuda.visible())
            return;
        if (Shift & (ui::Mod::Ctrl | ui::Mod::Alt)) {
            ReleaseButtons();
        } else if (Shift == ui::Mod::Shift) {
            const int key = keyForKeyboard(code, Shift);
            if (key >= 0)
                StateButton(keyBox(key), Raised);
            ReleaseButtons();
        } else if (Shift == ui::Mod::None) {
            // The Shift key may have been let go before the key it modified.
            StateButton(CmdPercento, Raised);
            StateButton(CmdRaiz, Raised);
            const int key = keyForKeyboard(code, Shift);
            if (key >= 0)
                StateButton(keyBox(key), Raised);
            // In exit mode Esc closes the window on its release. The press has already run the
            // clear key, which leaves ExitMode on, so the test still holds here. The return keeps
            // the keys from being redrawn after the unload.
            if (code == ui::Key::Escape && ExitMode != 0) {
                unload();
                return;
            }
            ReleaseButtons();
        }
    };

    Click = [this] { PicAjuda.setVisible(false); };
    Visor.Click = [this] { PicAjuda.setVisible(false); };
    // Giving the panel the focus is what fills it: its GotFocus handler calls showHelp, which
    // copies in the number now displayed.
    LblAjuda.Click = [this] {
        PicAjuda.setVisible(!PicAjuda.visible());
        if (PicAjuda.visible())
            PicAjuda.setFocus();
    };
    PicAjuda.GotFocus = [this] { showHelp(); };
}

// Covers a window destroyed while still loaded. After a normal close, Unload has already cleared
// the callbacks.
FrmCalc::~FrmCalc()
{
    // The engine outlives the window; it must not call back into it.
    if (loaded()) {
        Engine().DisplayChanged = nullptr;
        Engine().Fault = nullptr;
    }
}

// The handlers hold a reference to the box and a copy of the key number, so the box must stay in
// place for as long as its handlers can run.
void FrmCalc::wireKey(ui::PictureBox& box, int key)
{
    box.setTabStop(false);
    box.setBackColor(ui::colors::ButtonFace);
    box.setFont(tahoma(9, true));
    box.MouseDown = [this, &box](int, int, int, int) {
        if (PicAjuda.visible())
            return;
        StateButton(box, Pressed);
        // The window takes the keyboard focus back, so that typing goes on.
        Txt.setFocus();
    };
    box.MouseMove = [this, &box](int Button, int, int X, int Y) {
        if (Button == ui::Mouse::Left && !PicAjuda.visible())
            TrackButton(box, X, Y);
    };
    box.MouseUp = [this, &box, key](int Button, int, int X, int Y) {
        if (PicAjuda.visible())
            return;
        StateButton(box, Raised);
        // Closing comes before runKey, so a click on the clear key in exit mode does not clear the
        // calculation.
        if (&box == &CmdCancel && ExitMode != 0) {
            unload();
            return;
        }
        // X and Y are relative to the box, so letting go outside it cancels the key. TrackButton
        // uses the same bounds: a key that looks pressed is one that will act.
        const bool inside = X >= 0 && X <= box.width() && Y >= 0 && Y <= box.height();
        if (inside && (Button == ui::Mouse::Left || Button == ui::Mouse::Right))
            runKey(key);
    };
}

// Returns the key number for a keystroke, or -1 when the calculator has no use for it. Both digit
// ranges are shifted to 0 to 9: code 101 gives 101 - 96 = 5, the same as '5'. The modifiers must
// match exactly, so Ctrl+Shift+5 gives -1.
int FrmCalc::keyForKeyboard(int keyCode, int shift)
{
    if (shift == ui::Mod::None) {
        if (keyCode >= '0' && keyCode <= '9')
            return Digit0 + keyCode - '0';
        if (keyCode >= 96 && keyCode <= 105)
            return Digit0 + keyCode - 96;
        switch (keyCode) {
        case 111: return OperatorKey + 0;
        case 106: return OperatorKey + 1;
        case 109: return OperatorKey + 2;
        case 107: return OperatorKey + 3;
        case 110: return DecimalKey;
        case ui::Key::Enter:
        case 108: return EqualsKey;
        case ui::Key::Space: return SignKey;
        case ui::Key::Back: return BackKey;
        case ui::Key::Delete: return ClearEntryKey;
        case ui::Key::Escape: return ClearKey;
        default: return -1;
        }
    }
    if (shift == ui::Mod::Shift) {
        switch (keyCode) {
        case '5': return PercentKey;
        case ui::Key::Enter: return RootKey;
        case '8': return OperatorKey + 1;
        default: return -1;
        }
    }
    return -1;
}

// The way back from key number to picture box. An unknown number falls through to CmdBack, so
// callers must rule out -1 first.
ui::PictureBox& FrmCalc::keyBox(int key)
{
    if (key >= Digit0 && key <= Digit0 + 9)
        return CmdNumero(key - Digit0);
    if (key >= OperatorKey && key <= OperatorKey + 3)
        return CmdOperador(key - OperatorKey);
    switch (key) {
    case DecimalKey: return CmdDecimal;
    case EqualsKey: return CmdRetorna;
    case PercentKey: return CmdPercento;
    case RootKey: return CmdRaiz;
    case SignKey: return CmdMaisMenos;
    case ClearEntryKey: return CmdCancelEntry;
    case ClearKey: return CmdCancel;
    default: return CmdBack;
    }
}

// The single place where a key becomes an engine call, for mouse and keyboard alike.
void FrmCalc::runKey(int key)
{
    CalculatorEngine& engine = Engine();
    if (key >= Digit0 && key <= Digit0 + 9) {
        engine.TypeDigit(key - Digit0);
        if (ExitMode != 0)
            toggleExitMode();
        return;
    }
    // Returns without touching ExitMode. Were it switched off here, the release of Esc would no
    // longer find it on and the window would not close.
    if (key == ClearKey) {
        engine.Clear();
        return;
    }
    if (ExitMode != 0)
        toggleExitMode();
    if (key >= OperatorKey && key <= OperatorKey + 3) {
        engine.Operator(static_cast<std::int16_t>(key - OperatorKey + 1));
        return;
    }
    switch (key) {
    case DecimalKey: engine.Decimal(); break;
    case EqualsKey:
        // Lets waiting events, such as repainting the pressed key, run before the calculation
        // starts, and again once it is done.
        ui::DoEvents();
        engine.Equals();
        ui::DoEvents();
        break;
    case PercentKey: engine.Percent(); break;
    case RootKey: engine.SquareRoot(); break;
    case SignKey: engine.SignChange(); break;
    case ClearEntryKey: engine.ClearEntry(); break;
    case BackKey: engine.Backspace(); break;
    default: break;
    }
}

// The caption lives in the tag, so the new word shows only after the redraw that follows.
void FrmCalc::toggleExitMode()
{
    ExitMode = ExitMode == 0 ? -1 : 0;
    CmdCancel.setTag(ExitMode != 0 ? "Sair" : "C");
    StateButton(CmdCancel, Raised);
}

// Raised and Pressed draw the same eight edge lines with light and dark swapped; Flat draws the
// caption alone. The state is recorded for faceOf.
void FrmCalc::StateButton(ui::PictureBox& PicBox, std::int16_t Borda)
{
    PicBox.cls();
    faces_[&PicBox] = Borda;
    const int W = PicBox.width();
    const int H = PicBox.height();
    if (Borda == Raised || Borda == Pressed) {
        const bool up = Borda == Raised;
        const ui::Color outerLight = up ? ui::colors::White : ui::colors::Black;
        const ui::Color innerLight = up ? LightGrey : Grey;
        const ui::Color innerDark = up ? Grey : LightGrey;
        const ui::Color outerDark = up ? ui::colors::Black : ui::colors::White;
        PicBox.drawLine(0, 0, W - 10, 0, outerLight);
        PicBox.drawLine(0, 0, 0, H - 10, outerLight);
        PicBox.drawLine(10, 10, W - 10, 10, innerLight);
        PicBox.drawLine(10, 10, 10, H - 20, innerLight);
        PicBox.drawLine(10, H - 25, W - 25, H - 25, innerDark);
        PicBox.drawLine(W - 25, 10, W - 25, H - 20, innerDark);
        PicBox.drawLine(0, H - 10, W - 10, H - 10, outerDark);
        PicBox.drawLine(W - 10, 0, W - 10, H, outerDark);
    }
    // Centres the caption by its estimated width. "Back" on a key 1035 wide and 375 high measures
    // 4 * 105 = 420, so x = 307 and y = 82; pressed, it moves to 327 and 92, which makes the key
    // seem to sink.
    const int captionWidth = static_cast<int>(rt::Len(PicBox.tag())) * CaptionCharWidth;
    int x = (W - captionWidth) / 2;
    int y = (H - CaptionHeight) / 2;
    if (Borda == Pressed) {
        x += 20;
        y += 10;
    }
    PicBox.setCurrentX(x);
    PicBox.setCurrentY(y);
    if (!PicBox.tag().empty())
        PicBox.print(PicBox.tag());
}

void FrmCalc::TrackButton(ui::PictureBox& key, int x, int y)
{
    const bool inside = x >= 0 && x <= key.width() && y >= 0 && y <= key.height();
    StateButton(key, inside ? Pressed : Raised);
}

void FrmCalc::ReleaseButtons()
{
    CmdNumero.forEach([this](int, ui::PictureBox& box) { StateButton(box, Raised); });
    StateButton(CmdDecimal, Raised);
    CmdOperador.forEach([this](int, ui::PictureBox& box) { StateButton(box, Raised); });
    for (ui::PictureBox* box :
         {&CmdBack, &CmdCancel, &CmdCancelEntry, &CmdRaiz, &CmdPercento, &CmdRetorna, &CmdMaisMenos})
        StateButton(*box, Raised);
}

// A key not drawn yet counts as Flat. The lookup uses find, as operator[] would add an entry and
// cannot be used in a const method.
std::int16_t FrmCalc::faceOf(const ui::PictureBox& key) const
{
    auto it = faces_.find(&key);
    return it == faces_.end() ? Flat : it->second;
}

// Runs as the engine's DisplayChanged callback. An 'e' in the text marks exponent notation, and
// only then is the "?" offered.
void FrmCalc::showDisplay()
{
    const std::string& text = Engine().display();
    Visor.setCaption(text);
    LblAjuda.setVisible(text.find('e') != std::string::npos);
}

// Splits the displayed text at the 'e': "1,5e-12" gives the mantissa "1,5" and the exponent "-12",
// each shown in both forms of the number. Without an 'e' the panel gets its frame and keeps the
// captions it had.
void FrmCalc::showHelp()
{
    StateButton(PicAjuda, Raised);
    const std::string& text = Engine().display();
    const std::size_t p = text.find('e');
    if (p == std::string::npos)
        return;
    const std::string exponent = text.substr(p + 1);
    const std::string mantissa = text.substr(0, p);
    LblNota.setCaption(exponent);
    LblBase.setCaption(mantissa);
    LblExp.setCaption(exponent);
    LblBase2.setCaption(mantissa);
    centreHelpLines();
}

// Widths come first, since every position is worked out from them. With "2,5", "e" and "-12" the
// widths are 270, 90 and 270; on the panel of 2655 the first label starts at (2655 - 660) / 2 =
// 997, the next at 1287 and the last at 1377.
void FrmCalc::centreHelpLines()
{
    for (ui::Label* l : {&LblBase, &LblE, &LblNota, &LblBase2, &LblE2, &LblExp})
        l->setWidth(labelWidth(*l));
    const int panel = PicAjuda.width();
    LblBase.setLeft((panel - (LblE.width() + LblBase.width() + LblNota.width() + 30)) / 2);
    LblE.setLeft(LblBase.left() + LblBase.width() + 20);
    LblNota.setLeft(LblBase.left() + LblBase.width() + LblE.width() + 20);
    LblBase2.setLeft((panel - (LblE2.width() + LblBase2.width() + LblExp.width() + 60)) / 2);
    LblE2.setLeft(LblBase2.left() + LblBase2.width() + 40);
    LblExp.setLeft(LblBase2.left() + LblBase2.width() + LblE2.width() + 20);
}

} // namespace tools
