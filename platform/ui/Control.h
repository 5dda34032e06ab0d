#pragma once
// A control placed on a window: geometry in twips, visibility, colours, font,
// place in the tab order, and the events every control can raise. The events
// carry the arguments the handlers were written against:
//   KeyDown(KeyCode, Shift), KeyUp(KeyCode, Shift): KeyCode may be set to 0,
//     which swallows the key (the control does not act on it);
//   KeyPress(KeyAscii): the character as a Unicode code point (Enter 13,
//     Esc 27, Backspace 8); set it to 0 to swallow the key, or to another
//     character to type that one instead;
//   MouseDown/MouseMove/MouseUp(Button, Shift, X, Y): X and Y in twips from the
//     control's top left; Button is 0 for a move with no button held. Only the
//     mouse raises them, so a button's MouseUp tells a mouse release apart from
//     a Click raised by the keyboard.
#include <stdexcept>
#include <string>

#include "platform/ui/Component.h"
#include "platform/ui/Event.h"

namespace ui {

// Misuse of the window model by a window (a focus move to a hidden control,
// an item index out of range...).
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Control : public Component {
public:
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int v) { move(v, top_, width_, height_); }
    void setTop(int v) { move(left_, v, width_, height_); }
    void setWidth(int v) { move(left_, top_, v, height_); }
    void setHeight(int v) { move(left_, top_, width_, v); }
    void move(int left, int top, int width, int height);
    void move(int left, int top) { move(left, top, width_, height_); }

    bool visible() const { return visible_; }
    void setVisible(bool on);
    // Visible and enabled taking the containers (frames, panels, picture
    // boxes) into account.
    bool shownOnScreen() const;
    bool usable() const;

    Color foreColor() const { return fore_; }
    Color backColor() const { return back_; }
    void setForeColor(Color c);
    void setBackColor(Color c);

    const Font& font() const { return font_; }
    void setFont(const Font& f);
    void setFontName(const std::string& n);
    void setFontSize(double s);
    void setFontBold(bool b);

    // The hint written into the window's hint line when the pointer moves over
    // the control (see Form::setHintLabel).
    const std::string& hint() const { return hint_; }
    void setHint(std::string h);

    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int i);
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool on);

    // The frame, panel or picture box holding the control; null on the window itself.
    Control* container() const { return container_; }
    void setContainer(Control* c);

    // Whether this kind of control can hold the focus at all.
    virtual bool canHoldFocus() const { return false; }
    // Gives the control the focus. The move takes effect when the running
    // handler has finished (see docs/ARCHITECTURE.md, Windows). Throws
    // ui::Error when the control is hidden or disabled.
    void setFocus();
    bool hasFocus() const;
    // Whether the focus coming here runs the leave step of the box it
    // leaves. A command that throws the typing away (clear the screen, close
    // the window) does not: a box refusing its text must not keep the clerk
    // from dropping it (see CommandButton).
    virtual bool causesValidation() const { return true; }

    Event<> Click;
    Event<> DblClick;
    Event<> GotFocus;
    Event<> LostFocus;
    Event<int&, int> KeyDown;
    Event<int&> KeyPress;
    Event<int&, int> KeyUp;
    Event<int, int, int, int> MouseDown;
    Event<int, int, int, int> MouseMove;
    Event<int, int, int, int> MouseUp;
    Event<> Change;

protected:
    // parent is the window, or a frame, panel or picture box of the window.
    Control(Control* parent, std::string name, int index);

    // What the control itself does with a key no handler swallowed: a
    // character (after KeyPress), and a key without a character (after
    // KeyDown: arrows, Home, End, Delete, Page Up/Down...).
    virtual void typeChar(int keyAscii);
    virtual void actOnKey(int keyCode, int shift);
    // A mouse click: check boxes and options change their value first.
    virtual void clickByMouse(int x, int y);

    // Raises an event of this control as a handler call (focus moves made
    // inside wait until it has finished).
    template <class... A>
    void fire(const Event<A...>& e, A... args);

private:
    friend class Form;
    friend class Input;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    Color fore_ = colors::WindowText;
    Color back_ = colors::WindowBackground;
    Font font_;
    std::string hint_;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    Control* container_ = nullptr;
    int order_ = 0;   // creation order, breaks ties in the tab order
};

}  // namespace ui

#include "platform/ui/Application.h"

template <class... A>
void ui::Control::fire(const Event<A...>& e, A... args) {
    Application::instance().handler([&] { e.raise(args...); });
}
