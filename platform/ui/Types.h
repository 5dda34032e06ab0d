#pragma once
// Small value types of the window model: colours, fonts, key and mouse codes,
// and the names of the properties whose changes a front end is told about.
// Key codes, modifier masks and mouse buttons keep the numbers the windows
// were written against, so a handler can pass a key code on as text.
#include <cstdint>
#include <string>

namespace ui {

// 0xRRGGBB.
using Color = std::uint32_t;

namespace colors {
inline constexpr Color Black = 0x000000;
inline constexpr Color White = 0xFFFFFF;
inline constexpr Color Blue = 0x0000FF;
inline constexpr Color DarkBlue = 0x000080;
inline constexpr Color Red = 0xFF0000;
inline constexpr Color DarkRed = 0x800000;
inline constexpr Color Green = 0x00FF00;
inline constexpr Color Yellow = 0xFFFF00;
inline constexpr Color Gray = 0x808080;
// The desktop's own colours, as the classic theme draws them.
inline constexpr Color ButtonFace = 0xC0C0C0;
inline constexpr Color WindowBackground = 0xFFFFFF;
inline constexpr Color WindowText = 0x000000;
}  // namespace colors

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

// Key codes as the KeyDown and KeyUp handlers receive them. Letters are their
// capital's code, digits their character's code.
namespace Key {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Alt = 18;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int A = 65;
inline constexpr int F1 = 112;
inline constexpr int F2 = 113;
inline constexpr int F3 = 114;
inline constexpr int F4 = 115;
inline constexpr int F5 = 116;
inline constexpr int F6 = 117;
inline constexpr int F7 = 118;
inline constexpr int F8 = 119;
inline constexpr int F9 = 120;
inline constexpr int F10 = 121;
inline constexpr int F11 = 122;
inline constexpr int F12 = 123;
}  // namespace Key

// The Shift argument of key and mouse handlers: a sum of these.
namespace Mod {
inline constexpr int None = 0;
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
}  // namespace Mod

// The Button argument of mouse handlers.
namespace Mouse {
inline constexpr int Left = 1;
inline constexpr int Right = 2;
inline constexpr int Middle = 4;
}  // namespace Mouse

enum class MousePointer { Default = 0, Arrow = 1, Hourglass = 11, ArrowHourglass = 13 };

enum class Alignment { Left = 0, Right = 1, Center = 2 };

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

enum class ShowMode { Modeless = 0, Modal = 1 };
inline constexpr ShowMode Modal = ShowMode::Modal;
inline constexpr ShowMode Modeless = ShowMode::Modeless;

// What changed on a component; the front end rereads that property.
enum class Prop {
    Text,        // text of a text, masked, combo box; a label's or button's caption; a form's caption
    Geometry,    // left, top, width, height
    Visible,
    Enabled,
    Colors,      // fore and back colour
    Font,
    Hint,
    TabOrder,    // tab index or tab stop
    Selection,   // caret and selected text
    Value,       // check box, option, progress bar, date picker, timer interval and state
    Items,       // list content, grid cells, file lists
    ListIndex,   // selected item or grid row / cell
    TopIndex,
    Picture,
    Drawing,     // text and lines drawn into a picture box
    Style,       // max length, password char, locked, alignment, mask, border, list style...
    WindowState,
    Checked,     // menu entry check mark
};

}  // namespace ui
