#pragma once
// A window. Each window of the system is one class deriving from Form, named
// as the window is named, with its controls as members under their names and
// its handlers wired in its constructor:
//
//   class FrmSenha : public ui::Form {
//   public:
//       FrmSenha();
//       ui::TextBox TxtNome{this, "TxtNome"};
//       ui::Timer Timer1{this, "Timer1"};
//   };
//   FrmSenha::FrmSenha() : ui::Form("FrmSenha") {
//       TxtNome.GotFocus = [this] { ... };
//       Load = [this] { ... };
//   }
//
// One program-wide instance per class is reached with ui::Instance<T>::get()
// (Instance.h), which creates and loads the window on first use.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class Label;
class Timer;
class Menu;

// Why a window is being closed, as the QueryUnload handler receives it.
namespace UnloadMode {
inline constexpr int ControlMenu = 0;   // the close box
inline constexpr int Code = 1;          // Unload from code
inline constexpr int AppEnding = 2;
}  // namespace UnloadMode

class Form : public Control {
public:
    explicit Form(std::string name);
    ~Form() override;
    Kind kind() const override { return Kind::Form; }

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);

    WindowState windowState() const { return state_; }
    void setWindowState(WindowState s);

    // The window sees keys before its controls do.
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    // Behaviour shared by most windows, off unless a window asks for it:
    // Esc not swallowed by a handler closes the window; Enter not swallowed
    // in KeyPress moves to the next field (not in multi-line boxes or buttons).
    bool escapeCloses() const { return escapeCloses_; }
    void setEscapeCloses(bool on) { escapeCloses_ = on; }
    bool enterMovesNext() const { return enterMovesNext_; }
    void setEnterMovesNext(bool on) { enterMovesNext_ = on; }

    // The label that shows control hints when the pointer moves over a
    // control (it may belong to another window); the window's own hint is
    // shown when the pointer moves over the bare window.
    Label* hintLabel() const { return hintLabel_; }
    void setHintLabel(Label* l) { hintLabel_ = l; }

    // Windows open centred on the screen; some are raised `raise` twips above
    // the centre to leave room below them (for the lists and boxes they open).
    void centreOnScreen(int raise = 0);
    // Centred over the window it belongs to (a progress window over the one
    // whose work it shows), kept on the screen.
    void centreOver(const Form& owner);

    // Background picture file.
    const std::string& picture() const { return picture_; }
    void setPicture(std::string file);

    // Showing and closing. show(Modal) returns when the window has been
    // hidden or unloaded. Loads the window first when needed.
    void show(ShowMode mode = Modeless);
    void hide();
    // Runs QueryUnload and Unload (either may cancel); false when cancelled.
    // The window's object lives on until the next input after every handler
    // has returned (until the driver is reset, in tests); the next
    // Instance<T>::get() makes a fresh one.
    bool unload() { return close(UnloadMode::Code); }
    // Closing with the given reason (UnloadMode), as unload() does.
    bool close(int mode);
    // Loads without showing (runs Load once). A Load that throws leaves the
    // window shut, never loaded half-way for a later show; the failure then
    // goes to the handler set by setLoadFailureHandler, and on up unless that
    // has said it.
    void load();

    bool loaded() const { return loaded_; }
    bool shownModal() const { return modal_; }
    // Hands the controls made since the window loaded to the front end. A
    // control made in an open window is told to the front end only once it
    // is whole (its constructor has returned), never from inside the
    // constructor, where only its base exists: a control array does it after
    // each element, and every outermost handler, modal loop and showing
    // does it for whatever else was made.
    void announceAdded();
    // The client area, in twips: the window's width and height are the outer
    // ones, with a frame of FrameWidth and FrameHeight (title bar included).
    static constexpr int FrameWidth = 90;
    static constexpr int FrameHeight = 390;
    int scaleWidth() const { return width() - FrameWidth; }
    int scaleHeight() const { return height() - FrameHeight; }
    void setClientSize(int width, int height) { move(left(), top(), width + FrameWidth, height + FrameHeight); }

    // The control holding the focus in this window (may be null).
    Control* activeControl() const { return focused_; }
    // Moves the focus along the tab order to the next (or previous) control
    // that is visible, enabled and a tab stop, as the Tab key does. Inside a
    // handler the move takes effect when the handler has finished.
    void nextField(bool backwards = false);
    // The control the Tab key would go to from `from` (null: from the start).
    // An option group counts as one stop (see nextInTabOrder in Form.cpp).
    Control* nextInTabOrder(const Control* from, bool backwards = false) const;
    // The controls that can hold the focus, in tab order (tab index, then
    // creation order), whether or not they can take it now.
    std::vector<Control*> tabOrder() const;

    // A command given from the keyboard (Esc, Enter on the default button, an
    // access key, a window's own key) acts on what the screen shows once the
    // control holding the focus has been left, as a click of the mouse on a
    // button would have left it. This runs that control's leave step in
    // place: its LostFocus, then its resting colours. The control keeps the
    // focus and is entered again (GotFocus) when the running handler has
    // finished, unless the command moved the focus on or closed the window.
    // False when the step refused - sent the focus back to its own control -
    // or closed the window: the command stops there, as the click would have.
    // The step runs once per command: asked again before the control has been
    // entered again, it gives the first answer. Call it from the handler
    // that carries the command out.
    bool leaveActiveControl();
    // A command that drops the typing has run: the leave step owed by the box
    // it was clicked from is not owed any more.
    void forgetOwedLeave() { owedLeave_ = nullptr; }
    // The focus asked for by the person pressing `c` (a click, its access
    // key): only such a move to a command that drops the typing skips the
    // leave step; a move the program makes in code always runs it.
    void pressFocus(Control& c);

    // Every component of the window, in creation order.
    const std::vector<Component*>& components() const { return components_; }
    Component* find(const std::string& name, int index = -1) const;

    Event<> Load;
    Event<> Activate;
    Event<> Deactivate;
    // Raised when the window is first shown after its load, as the desktop
    // sizes a window it shows, and then whenever its size changes: a window
    // lays its controls out here whatever size it opens at.
    Event<> Resize;
    Event<int&, int> QueryUnload;   // (Cancel, UnloadMode)
    Event<int&> Unload;             // (Cancel)

private:
    // Shuts a window without its QueryUnload and Unload: a closing they let
    // through, or a window whose Load threw, where they would work on a
    // window that never finished opening.
    void shutUnloaded();
    // The window is no longer loaded: nothing of its focus is kept.
    void forgetLoad();
    friend class Component;
    friend class Control;
    friend class Application;
    friend class Input;
    void add(Component* c);
    void remove(Component* c);
    void requestFocus(Control& c);
    // Applies the pending focus move; true when something happened.
    bool flushFocus();
    void moveFocusNow(Control* to);
    void discard();   // closes without handlers (program end, reset)

    std::string caption_;
    WindowState state_ = WindowState::Normal;
    bool keyPreview_ = false;
    bool escapeCloses_ = false;
    bool enterMovesNext_ = false;
    Label* hintLabel_ = nullptr;
    std::string picture_;
    bool loaded_ = false;
    bool loading_ = false;
    // Unloaded and let go by the program: never loaded again, so that a
    // window whose Load gave up is not brought back by the show() after it.
    bool retired_ = false;
    bool modal_ = false;
    bool closing_ = false;
    // Shown since its load: its first showing raises Resize.
    bool shownSinceLoad_ = false;
    std::vector<Component*> components_;
    // Made while the window was loaded and not yet told to the front end.
    std::vector<Component*> unannounced_;
    int nextOrder_ = 0;
    Control* focused_ = nullptr;
    Control* pending_ = nullptr;
    bool hasPending_ = false;
    // The focused control whose leave step a keyboard command has run, until
    // it is entered again or the focus moves on; and whether that step refused.
    Control* left_ = nullptr;
    bool leaveRefused_ = false;
    // The box left for a command that does not check (causesValidation):
    // its leave step is owed until that command runs, and runs when the
    // focus goes on from there to a control that checks, or a keyboard
    // command leaves it, so a press let go elsewhere stores nothing unchecked.
    Control* owedLeave_ = nullptr;
    Control* pressed_ = nullptr;
};

// Hears the failure of a window's Load (the window already shut); true when
// it has said it to the clerk, which ends it there. One for the program.
void setLoadFailureHandler(std::function<bool(std::exception_ptr)> handler);

}  // namespace ui
