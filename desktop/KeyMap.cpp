/*
 * Translates Qt key events, modifiers and mouse buttons into the numbers the window model takes,
 * and writes a shortcut as text. fromEvent works in two steps: it finds the key's code (keypad
 * first, then letters, digits and function keys, then specialCode), and after that the character
 * the key types. Code and character are separate answers, and either may be 0. Nothing is kept
 * between calls.
 */
#include "desktop/KeyMap.h"

#include "platform/ui/Types.h"

namespace desktop {

namespace {

// Keys without a letter or digit on them, by Qt's code. Punctuation takes the
// codes of the Brazilian keyboard the windows were written on.
int specialCode(int qtKey) {
    // Qt names the symbol typed, not the key, so both symbols of one key share a code: "=" and "+"
    // both give 187. A key not listed gives 0.
    switch (qtKey) {
    case Qt::Key_Backspace: return ui::Key::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return ui::Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return ui::Key::Enter;
    case Qt::Key_Shift: return ui::Key::Shift;
    case Qt::Key_Control: return ui::Key::Control;
    case Qt::Key_Alt: return ui::Key::Alt;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return ui::Key::Escape;
    case Qt::Key_Space: return ui::Key::Space;
    case Qt::Key_PageUp: return ui::Key::PageUp;
    case Qt::Key_PageDown: return ui::Key::PageDown;
    case Qt::Key_End: return ui::Key::End;
    case Qt::Key_Home: return ui::Key::Home;
    case Qt::Key_Left: return ui::Key::Left;
    case Qt::Key_Up: return ui::Key::Up;
    case Qt::Key_Right: return ui::Key::Right;
    case Qt::Key_Down: return ui::Key::Down;
    case Qt::Key_Insert: return ui::Key::Insert;
    case Qt::Key_Delete: return ui::Key::Delete;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 191;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 192;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 193;
    case Qt::Key_Ccedilla: return 186;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 226;
    default: return 0;
    }
}

// Asked only for keys marked as the keypad's. A digit counts up from 96, so 7 gives 103. The -1
// sends fromEvent on to the general tables, which is how the keypad's Enter and its arrows get
// their usual codes.
int keypadCode(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: return -1;
    }
}

}  // namespace

int KeyMap::shiftOf(Qt::KeyboardModifiers m) {
    int s = ui::Mod::None;
    if (m & Qt::ShiftModifier) s |= ui::Mod::Shift;
    if (m & Qt::ControlModifier) s |= ui::Mod::Ctrl;
    if (m & Qt::AltModifier) s |= ui::Mod::Alt;
    return s;
}

KeyMap::Key KeyMap::fromEvent(const QKeyEvent& e) {
    Key k;
    const int q = e.key();
    k.shift = shiftOf(e.modifiers());
    // Qt reports Shift+Tab as a key of its own, which specialCode folds into Tab, so the Shift bit
    // is all that still tells the two apart.
    if (q == Qt::Key_Backtab) k.shift |= ui::Mod::Shift;
    // The keypad must be tried first: its digits carry the same Qt codes as the top row. A 5 gives
    // 101 from the keypad and 53 from the top row.
    int pad = (e.modifiers() & Qt::KeypadModifier) ? keypadCode(q) : -1;
    if (pad >= 0)
        k.code = pad;
    else if ((q >= Qt::Key_A && q <= Qt::Key_Z) || (q >= Qt::Key_0 && q <= Qt::Key_9))
        k.code = q;
    else if (q >= Qt::Key_F1 && q <= Qt::Key_F12)
        k.code = ui::Key::F1 + (q - Qt::Key_F1);
    else
        k.code = specialCode(q);

    // These four type their own code as a character, and return before the Alt and Ctrl tests, so
    // they keep it with those keys held.
    switch (k.code) {
    case ui::Key::Back:
    case ui::Key::Tab:
    case ui::Key::Enter:
    case ui::Key::Escape:
        k.ch = static_cast<char32_t>(k.code);
        return k;
    default: break;
    }
    // Alt keys type nothing; Ctrl with a letter types its control character.
    if (k.shift & ui::Mod::Alt) return k;
    if (k.shift & ui::Mod::Ctrl) {
        // Ctrl+A gives 1 and Ctrl+Z gives 26; with a key that is not a letter the character stays
        // 0.
        if (q >= Qt::Key_A && q <= Qt::Key_Z) k.ch = static_cast<char32_t>(q - Qt::Key_A + 1);
        return k;
    }
    // The text already reflects the layout, Shift and Caps Lock. UTF-32 keeps a character whole in
    // one element; control characters (below 32, and 127) count as no character.
    const std::u32string text = e.text().toStdU32String();
    if (!text.empty() && text[0] >= 32 && text[0] != 127) k.ch = text[0];
    return k;
}

int KeyMap::buttonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return ui::Mouse::Left;
    case Qt::RightButton: return ui::Mouse::Right;
    case Qt::MiddleButton: return ui::Mouse::Middle;
    default: return 0;
    }
}

int KeyMap::buttonsOf(Qt::MouseButtons b) {
    int out = 0;
    if (b & Qt::LeftButton) out |= ui::Mouse::Left;
    if (b & Qt::RightButton) out |= ui::Mouse::Right;
    if (b & Qt::MiddleButton) out |= ui::Mouse::Middle;
    return out;
}

// Code 83 with Ctrl and Shift gives "Ctrl+Shift+S". A code with no name here shows as its number,
// so 187 with Ctrl gives "Ctrl+#187"; code 0 means no shortcut and gives an empty text.
QString KeyMap::shortcutText(int keyCode, int shift) {
    if (keyCode == 0) return {};
    QString s;
    if (shift & ui::Mod::Ctrl) s += "Ctrl+";
    if (shift & ui::Mod::Shift) s += "Shift+";
    if (shift & ui::Mod::Alt) s += "Alt+";
    if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9'))
        s += QChar(keyCode);
    else if (keyCode >= ui::Key::F1 && keyCode <= ui::Key::F12)
        s += "F" + QString::number(keyCode - ui::Key::F1 + 1);
    else if (keyCode == ui::Key::Delete)
        s += "Del";
    else if (keyCode == ui::Key::Insert)
        s += "Ins";
    else if (keyCode == ui::Key::Back)
        s += "Backspace";
    else
        s += "#" + QString::number(keyCode);
    return s;
}

}  // namespace desktop
