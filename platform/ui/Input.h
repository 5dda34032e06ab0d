#pragma once
// How a person's actions enter the window model. Both front ends (the Qt
// desktop and the headless driver) call only these, so a window behaves the
// same under either. Each call runs the whole sequence of events the action
// raises, in the order the windows rely on:
//   key:          KeyDown, KeyPress, the control's own edit and Change, KeyUp
//                 (the window first when it previews keys);
//   mouse click:  the focus move (LostFocus, GotFocus), MouseDown, MouseUp, Click;
//                 a box or window brought up by the focus move or MouseDown
//                 takes the release, and MouseUp and Click are lost with it;
//                 a list takes its line at the press: focus move, MouseDown,
//                 the line chosen (its Click), then MouseUp, the choice made
//                 even when a box came up;
//   double click: the click above, then MouseDown, DblClick, MouseUp;
//   access key:   the click above on its control (after the key's KeyDown),
//                 stopping where the click stops;
//   a command from the keyboard (Enter on the default button, Esc on the
//                 cancel button): the leave step of the focused control
//                 first, which stops the command when it refuses
//                 (Form::leaveActiveControl); not before a command that
//                 drops the typing (CommandButton::causesValidation), nor
//                 before Esc closing the window;
//   a request to close the window (close box, Alt+F4, the window manager):
//                 no leave step (the typing is dropped); QueryUnload.
// Every call catches the end of the program and returns false once it has
// ended.
#include <string>

#include "platform/ui/Types.h"

namespace ui {

class ComboBox;
class Control;
class DatePicker;
class Form;
class Grid;
class Menu;
class TextBox;
class Toolbar;

class Input {
public:
    // A key pressed in the active window. `ch` is the character the key types
    // (0 for keys without one); Enter, Esc, Backspace and Tab give theirs.
    // keyUp is the release, sent to whatever has the focus by then.
    static bool keyDown(int keyCode, int shift, char32_t ch);
    static bool keyUp(int keyCode, int shift);

    static bool mouseDown(Control& c, int button, int shift, int x, int y);
    static bool mouseUp(Control& c, int button, int shift, int x, int y);
    static bool mouseMove(Control& c, int button, int shift, int x, int y);
    static bool click(Control& c, int button = Mouse::Left, int shift = 0, int x = 0, int y = 0);
    static bool doubleClick(Control& c, int button = Mouse::Left, int shift = 0, int x = 0, int y = 0);
    // The desktop reports the mouse event by event: a press (mouseDown), a
    // release (mouseUp) and, when the release is over the control the button
    // went down in, the click it makes (mouseClicked: what a click raises
    // after MouseUp, a check box or option changing first). The second press
    // of a double click raises MouseDown and DblClick (on a folder list it
    // then opens the chosen folder); its release is a plain mouseUp.
    static bool mouseClicked(Control& c, int button, int shift, int x, int y);
    static bool mouseDoublePressed(Control& c, int button, int shift, int x, int y);
    // A person choosing a list, combo or file-list item with the mouse,
    // Shift and Ctrl held as `shift` (a list of extended selection adds to or
    // extends its selection with them).
    static bool chooseItem(Control& list, int item, int shift = 0);
    // The desktop's press of the mouse button on a list's line (`item`, as
    // chooseItem takes it): the focus move, MouseDown, then the line chosen
    // as chooseItem does, whatever box the focus move brought up. A list
    // takes its line at the press; its release is a plain mouseUp.
    static bool pressItem(Control& list, int item, int button, int shift, int x, int y);
    // The pointer dragged, the button held since a press on the list, over
    // line `item`: a list of extended selection selects the range from the
    // line pressed on (with Ctrl held at the press, adds it); others ignore it.
    static bool dragOver(Control& list, int item, int shift);
    // A list or combo's open list scrolled by the person (the wheel, its
    // scroll bar): the line now at its top. Nothing is chosen.
    static bool scrollList(Control& list, int topIndex);
    // A grid cell clicked.
    static bool clickCell(Grid& g, int row, int col);
    // A grid scrolled by the person (wheel, scroll bar): the first
    // scrolling row now in sight.
    static bool scrollGrid(Grid& g, int topRow);
    // A date picked in a date picker's calendar.
    static bool pickDate(DatePicker& d, int year, int month, int day);
    // A tool-bar button clicked.
    static bool clickButton(Toolbar& bar, const std::string& key);
    // A menu entry chosen from the menu bar.
    static bool chooseMenu(Menu& m);
    // The text of a box replaced as a whole by the person (paste, the front
    // end's own editing); raises Change.
    static bool editText(TextBox& box, const std::string& text, int caret);
    // The caret and selection of a box placed with the mouse (characters).
    static bool select(TextBox& box, int start, int length);
    // The person brought a shown window to the front (clicked into it).
    static bool activate(Form& f);
    // The person (or the desktop, maximising it) gave the window a new outer
    // size, in twips; raises Resize.
    static bool resizeWindow(Form& f, int width, int height);
    // The window's close box; the desktop turns every request to close a
    // window (Alt+F4, the window manager's) into it.
    static bool closeBox(Form& f);
    // The focus given to a control by the person (a click the front end
    // handles itself).
    static bool focus(Control& c);
    // Timers due by rt::clock().
    static bool timers();

private:
    static void pressAccessKey(Form& f, Control& a);
    static void clickWith(Control& c, int x, int y, int shift);
    static void chooseIn(Control& list, int item, int shift);
};

}  // namespace ui
