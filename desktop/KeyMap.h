#pragma once
// Qt's keys and mouse buttons in the numbers the windows were written
// against (key codes, the Shift mask, the Button argument), and the text of
// a menu entry's shortcut.
#include <QKeyEvent>
#include <QString>

namespace desktop {

class KeyMap {
public:
    struct Key {
        int code = 0;       // key code as KeyDown receives it (0: a key the windows have no code for)
        int shift = 0;      // ui::Mod mask
        char32_t ch = 0;    // the character the key types (0: none), as KeyPress receives it
    };

    static Key fromEvent(const QKeyEvent& e);
    static int shiftOf(Qt::KeyboardModifiers m);
    // The button that changed (press, release) and the buttons held (moves).
    static int buttonOf(Qt::MouseButton b);
    static int buttonsOf(Qt::MouseButtons b);
    // "Ctrl+S", "Shift+F1", "Del": how a menu shows an entry's shortcut.
    static QString shortcutText(int keyCode, int shift);
};

}  // namespace desktop
