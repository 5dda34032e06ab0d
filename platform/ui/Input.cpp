#include "platform/ui/Input.h"

#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DirList.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/RunningCommand.h"
#include "platform/ui/ShownBoxes.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Utf8.h"

namespace ui {

namespace {

Application& app() { return Application::instance(); }

bool isButton(const Control* c) {
    return c && (c->kind() == Kind::CommandButton || c->kind() == Kind::Button3D);
}

bool isMultiLine(const Control* c) {
    auto* t = dynamic_cast<const TextBox*>(c);
    return t && t->multiLine();
}

CommandButton* buttonWith(Form& f, bool wantDefault) {
    for (auto* c : f.components())
        if (auto* b = dynamic_cast<CommandButton*>(c))
            if ((wantDefault ? b->isDefault() : b->isCancel()) && b->usable()) return b;
    return nullptr;
}

Menu* menuFor(Form& f, int keyCode, int shift) {
    for (auto* c : f.components())
        if (auto* m = dynamic_cast<Menu*>(c))
            if (m->shortcutKey() == keyCode && m->shortcutShift() == shift && m->usable()) return m;
    return nullptr;
}

// Whether the caption marks `letter` (a capital) with "&" ("&&" is an
// ampersand shown as it is).
bool marks(const std::string& caption, int letter) {
    const std::string upper = utf8::upper(caption);
    for (std::size_t i = 0; i + 1 < upper.size(); ++i) {
        if (upper[i] != '&') continue;
        if (upper[i + 1] == '&') {
            ++i;
            continue;
        }
        if (upper[i + 1] == static_cast<char>(letter)) return true;
    }
    return false;
}

// The controls whose captions mark `letter` with "&", for Alt+letter, in
// the window's order: buttons, option and check boxes, and labels, which
// stand for the box after them.
std::vector<Control*> acceleratorsFor(Form& f, int keyCode) {
    std::vector<Control*> found;
    for (auto* c : f.components()) {
        auto* ctl = dynamic_cast<Control*>(c);
        if (!ctl || !ctl->usable()) continue;
        std::string caption;
        if (auto* b = dynamic_cast<CommandButton*>(ctl)) caption = b->caption();
        else if (auto* o = dynamic_cast<OptionButton*>(ctl)) caption = o->caption();
        else if (auto* k = dynamic_cast<CheckBox*>(ctl)) caption = k->caption();
        else if (auto* l = dynamic_cast<Label*>(ctl)) caption = l->caption();
        else continue;
        if (marks(caption, keyCode)) found.push_back(ctl);
    }
    return found;
}

// The box a label's access key goes to: the next stop of the tab order after
// the last control made before the label, as a window lays a label before
// its box (null when there is none to take the focus).
Control* boxAfter(Form& f, const Label& label) {
    const Control* before = nullptr;
    for (auto* c : f.components()) {
        if (c == &label) break;
        if (auto* ctl = dynamic_cast<Control*>(c); ctl && ctl->canHoldFocus()) before = ctl;
    }
    return f.nextInTabOrder(before);
}

// Where an access key shared by several captions goes: the focus moves on
// from the one holding it to the next of them (the first after the last, or
// when none holds it), as the desktop does; nothing is clicked.
Control* nextSharingKey(Form& f, const std::vector<Control*>& sharing) {
    std::vector<Control*> stops;
    for (Control* c : sharing) {
        Control* stop = dynamic_cast<Label*>(c) ? boxAfter(f, *static_cast<Label*>(c)) : c;
        if (stop && stop->canHoldFocus() && stop->usable()) stops.push_back(stop);
    }
    if (stops.empty()) return nullptr;
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == f.activeControl()) return stops[(i + 1) % stops.size()];
    return stops.front();
}

// Whether a click on `c` begun when `shown` boxes had been shown has lost its
// release: its window closed, it can no longer be clicked, or a box or window
// came in front of the person since (ShownBoxes.h).
bool releaseTaken(const Form& f, const Control& c, std::uint64_t shown) {
    return !f.loaded() || !c.usable() || ShownBoxes::count() != shown;
}

// A key names its command by the control it went down in: the window's own
// keys (a function key, Esc) and a box's Enter are different commands.
std::string keyCommand(Form& f, int keyCode, int shift) {
    const Control* c = f.activeControl();
    return (c ? c->displayName() + " " : std::string()) + KeyName(keyCode, shift);
}

void writeHint(Control& c) {
    Form& f = c.form();
    Label* l = f.hintLabel();
    if (l && !c.hint().empty()) l->setCaption(c.hint());
}

}  // namespace

// An access key works its control as a click of the mouse on it does: the
// focus moves there (the control left runs its leave step), then MouseDown,
// MouseUp and the click. So a button that acts on the mouse's release acts on
// its access key too, and the key stops where the click stops: when the
// window closed, or a box or window came up and took the release. A leave
// step that refused without a word (kept the focus in its box) stops neither:
// the click still comes, with the focus back in that box.
void Input::pressAccessKey(Form& f, Control& a) {
    if (!f.loaded() || !a.usable()) return;
    const std::uint64_t shown = ShownBoxes::count();
    if (!a.hasFocus())
        app().handler([&] {
            if ((!a.causesValidation() || f.leaveActiveControl()) && a.canHoldFocus() && a.usable())
                f.pressFocus(a);
        });
    if (!f.loaded() || !a.usable()) return;
    app().handler([&] { a.MouseDown.raise(Mouse::Left, 0, 0, 0); });
    if (releaseTaken(f, a, shown)) return;
    app().handler([&] { a.MouseUp.raise(Mouse::Left, 0, 0, 0); });
    if (!f.loaded() || !a.usable()) return;
    a.clickByMouse(0, 0);
}

// The click's own effect; a list takes Shift and Ctrl into it.
void Input::clickWith(Control& c, int x, int y, int shift) {
    if (auto* l = dynamic_cast<ListBox*>(&c))
        l->clickAt(y, shift);
    else
        c.clickByMouse(x, y);
}

bool Input::keyDown(int keyCode, int shift, char32_t ch) {
    return app().input([&] {
        Form* f = app().activeForm();
        if (!f) return;
        const RunningCommand running(*f, keyCommand(*f, keyCode, shift));
        if (keyCode != 0 && (shift & (Mod::Ctrl | Mod::Alt) || (keyCode >= Key::F1 && keyCode <= Key::F12)))
            if (Menu* m = menuFor(*f, keyCode, shift)) {
                const RunningCommand entry(*f, m->displayName());
                app().handler([&] { m->Click.raise(); });
                return;
            }
        Control* focused = f->activeControl();
        if (auto* combo = dynamic_cast<ComboBox*>(focused); combo && keyCode == Key::Enter && combo->usable()) {
            app().handler([&] { combo->enterGoesDown(); });
            if (!f->loaded()) return;
        }
        if (keyCode == Key::Tab && !(shift & (Mod::Ctrl | Mod::Alt))) {
            f->nextField(shift & Mod::Shift);
            return;
        }
        if (keyCode == Key::Enter && !isButton(focused) && !isMultiLine(focused))
            if (CommandButton* b = buttonWith(*f, true)) {
                app().handler([&] { b->pressAfterLeaving(); });
                return;
            }
        if (keyCode == Key::Escape)
            if (CommandButton* b = buttonWith(*f, false)) {
                app().handler([&] { b->pressAfterLeaving(); });
                return;
            }
        // The key's events stay with the control it went down in. Each
        // phase (down, press) is one handler call for the focus rule: focus
        // moves asked for in the window's and the control's handlers, and in
        // the Change raised by the edit, take effect when the phase is over.
        Control& t = focused ? *focused : *f;
        int code = keyCode;
        std::vector<Control*> accessed;
        app().handler([&] {
            if (f->keyPreview() && &t != f) f->KeyDown.raise(code, shift);
            if (!f->loaded() || code == 0) return;
            t.KeyDown.raise(code, shift);
            if (!f->loaded() || code == 0 || ch != 0) return;
            t.actOnKey(code, shift);
            if ((shift & Mod::Alt) && !(shift & Mod::Ctrl) && code >= 'A' && code <= 'Z')
                accessed = acceleratorsFor(*f, code);
        });
        // Once the key's handlers have finished, as a click comes after them.
        if (accessed.size() > 1) {
            if (Control* next = nextSharingKey(*f, accessed); next && f->loaded())
                app().handler([&] { f->requestFocus(*next); });
            return;
        }
        // A label's key moves the focus to its box, as Tab would.
        if (auto* label = accessed.empty() ? nullptr : dynamic_cast<Label*>(accessed.front())) {
            if (Control* box = boxAfter(*f, *label); box && f->loaded())
                app().handler([&] { f->requestFocus(*box); });
            return;
        }
        if (!accessed.empty()) {
            pressAccessKey(*f, *accessed.front());
            return;
        }
        if (!f->loaded() || ch == 0) return;
        int ascii = static_cast<int>(ch);
        app().handler([&] {
            if (f->keyPreview() && &t != f) f->KeyPress.raise(ascii);
            if (!f->loaded() || ascii == 0) return;
            t.KeyPress.raise(ascii);
            if (!f->loaded() || ascii == 0) return;
            if (ascii == Key::Enter && f->enterMovesNext() && !isButton(&t) && !isMultiLine(&t)) {
                f->nextField();
            } else if (ascii == Key::Escape && f->escapeCloses()) {
                // Closing drops the typing: no box's check holds it.
                f->unload();
            } else {
                t.typeChar(ascii);
            }
        });
    });
}

bool Input::keyUp(int keyCode, int shift) {
    return app().input([&] {
        Form* f = app().activeForm();
        if (!f) return;
        Control& t = f->activeControl() ? *f->activeControl() : *f;
        const RunningCommand running(*f, keyCommand(*f, keyCode, shift));
        int code = keyCode;
        app().handler([&] {
            if (f->keyPreview() && &t != f) f->KeyUp.raise(code, shift);
            if (f->loaded() && code != 0) t.KeyUp.raise(code, shift);
        });
    });
}

bool Input::mouseDown(Control& c, int button, int shift, int x, int y) {
    return app().input([&] {
        if (!c.usable()) return;
        if (c.canHoldFocus() && !c.hasFocus()) c.form().pressFocus(c);
        // The leave step the press ran may have locked the control pressed.
        if (c.form().loaded() && c.usable()) app().handler([&] { c.MouseDown.raise(button, shift, x, y); });
    });
}

bool Input::mouseUp(Control& c, int button, int shift, int x, int y) {
    return app().input([&] {
        if (c.usable()) app().handler([&] { c.MouseUp.raise(button, shift, x, y); });
    });
}

bool Input::mouseMove(Control& c, int button, int shift, int x, int y) {
    return app().input([&] {
        if (!c.usable()) return;
        writeHint(c);
        app().handler([&] { c.MouseMove.raise(button, shift, x, y); });
    });
}

bool Input::click(Control& c, int button, int shift, int x, int y) {
    return app().input([&] {
        if (!c.usable()) return;
        Form& f = c.form();
        const RunningCommand running(f, c.displayName() + " click");
        const std::uint64_t shown = ShownBoxes::count();
        if (c.canHoldFocus() && !c.hasFocus()) f.pressFocus(c);
        // The leave step the click ran may have locked the control clicked.
        if (!f.loaded() || !c.usable()) return;
        app().handler([&] { c.MouseDown.raise(button, shift, x, y); });
        // A list takes its line at the press, as on the desktop: a box or
        // window the focus move brought up (a leave step's) does not keep
        // the line pressed on from being the one shown chosen.
        auto* list = dynamic_cast<ListBox*>(&c);
        if (list && button == Mouse::Left && f.loaded() && c.usable()) list->clickAt(y, shift);
        // The release goes to a box or window the press brought up, as on
        // the desktop; the click is lost with it.
        if (releaseTaken(f, c, shown)) return;
        app().handler([&] { c.MouseUp.raise(button, shift, x, y); });
        if (list || !f.loaded() || button != Mouse::Left) return;
        clickWith(c, x, y, shift);
    });
}

bool Input::doubleClick(Control& c, int button, int shift, int x, int y) {
    const std::uint64_t shown = ShownBoxes::count();
    if (!click(c, button, shift, x, y)) return false;
    return app().input([&] {
        // A box the first click brought up takes the second as well.
        if (releaseTaken(c.form(), c, shown)) return;
        Form& f = c.form();
        const RunningCommand running(f, c.displayName() + " double-click");
        app().handler([&] { c.MouseDown.raise(button, shift, x, y); });
        if (f.loaded()) app().handler([&] { c.DblClick.raise(); });
        if (f.loaded()) app().handler([&] { c.MouseUp.raise(button, shift, x, y); });
    });
}

bool Input::mouseClicked(Control& c, int button, int shift, int x, int y) {
    return app().input([&] {
        if (button != Mouse::Left || !c.form().loaded() || !c.usable()) return;
        const RunningCommand running(c.form(), c.displayName() + " click");
        clickWith(c, x, y, shift);
    });
}

bool Input::mouseDoublePressed(Control& c, int button, int shift, int x, int y) {
    return app().input([&] {
        Form& f = c.form();
        if (!f.loaded() || !c.usable()) return;
        const RunningCommand running(f, c.displayName() + " double-click");
        app().handler([&] { c.MouseDown.raise(button, shift, x, y); });
        if (!f.loaded() || !c.usable()) return;
        app().handler([&] { c.DblClick.raise(); });
        if (auto* d = dynamic_cast<DirList*>(&c); d && f.loaded()) d->open(d->listIndex());
    });
}

bool Input::chooseItem(Control& list, int item, int shift) {
    return app().input([&] {
        if (!list.usable()) return;
        Form& f = list.form();
        const RunningCommand running(f, list.displayName() + " choice");
        if (list.canHoldFocus() && !list.hasFocus()) f.requestFocus(list);
        if (f.loaded()) chooseIn(list, item, shift);
    });
}

bool Input::pressItem(Control& list, int item, int button, int shift, int x, int y) {
    return app().input([&] {
        if (!list.usable()) return;
        Form& f = list.form();
        const RunningCommand running(f, list.displayName() + " choice");
        if (list.canHoldFocus() && !list.hasFocus()) f.requestFocus(list);
        if (!f.loaded()) return;
        app().handler([&] { list.MouseDown.raise(button, shift, x, y); });
        if (button == Mouse::Left && f.loaded() && list.usable()) chooseIn(list, item, shift);
    });
}

bool Input::dragOver(Control& list, int item, int shift) {
    return app().input([&] {
        auto* l = dynamic_cast<ListBox*>(&list);
        if (!l || !l->usable() || l->multiSelect() != 2 || item < 0 || item >= l->listCount()) return;
        const RunningCommand running(l->form(), l->displayName() + " choice");
        // A drag is a Shift+click on each line it reaches, from the line pressed on.
        if (item != l->listIndex()) l->reach(item, Mod::Shift | (shift & Mod::Ctrl), true);
    });
}

// A person's choice of a line: what a click on it, or a press on the
// desktop, does once the focus is in the list.
void Input::chooseIn(Control& list, int item, int shift) {
    if (auto* l = dynamic_cast<ListBox*>(&list)) {
        l->choose(item, shift);
    } else if (auto* cb = dynamic_cast<ComboBox*>(&list)) {
        if (item < 0 || item >= cb->listCount()) throw Error("Invalid item " + std::to_string(item));
        cb->choose(item, true);
    } else if (auto* fl = dynamic_cast<FileList*>(&list)) {
        fl->setListIndex(item);
    } else if (auto* dl = dynamic_cast<DirList*>(&list)) {
        dl->setListIndex(item);
    } else if (auto* dr = dynamic_cast<DriveList*>(&list)) {
        if (item < 0 || item >= static_cast<int>(dr->drives().size())) throw Error("Invalid drive " + std::to_string(item));
        dr->setDrive(dr->drives()[static_cast<std::size_t>(item)]);
    } else {
        throw Error(list.displayName() + " has no items");
    }
}

bool Input::scrollList(Control& list, int topIndex) {
    return app().input([&] {
        if (!list.form().loaded()) return;
        if (auto* l = dynamic_cast<ListBox*>(&list)) {
            if (l->topIndex() != topIndex) l->setTopIndex(topIndex);
        } else if (auto* cb = dynamic_cast<ComboBox*>(&list)) {
            if (cb->topIndex() != topIndex) cb->setTopIndex(topIndex);
        }
    });
}

bool Input::clickCell(Grid& g, int row, int col) {
    return app().input([&] {
        if (!g.usable()) return;
        const RunningCommand running(g.form(), g.displayName() + " click");
        g.checkCell(row, col);
        if (!g.hasFocus()) g.form().requestFocus(g);
        if (!g.form().loaded()) return;
        // A heading row is never the current one.
        if (row >= g.fixedRows()) {
            g.showRow(row);
            g.row_ = row;
            g.col_ = col;
            g.changed(Prop::ListIndex);
        }
        app().handler([&] { g.Click.raise(); });
    });
}

bool Input::scrollGrid(Grid& g, int topRow) {
    return app().input([&] {
        if (!g.usable()) return;
        const int before = g.topRow();
        g.placeTopRow(topRow);
        if (g.topRow() == before) return;
        const RunningCommand running(g.form(), g.displayName() + " scroll");
        app().handler([&] { g.Scroll.raise(); });
    });
}

bool Input::pickDate(DatePicker& d, int year, int month, int day) {
    return app().input([&] {
        if (!d.usable()) return;
        const RunningCommand running(d.form(), d.displayName() + " date");
        if (!d.hasFocus()) d.form().requestFocus(d);
        if (d.form().loaded()) d.setValue(rt::Date(year, month, day));
    });
}

bool Input::clickButton(Toolbar& bar, const std::string& key) {
    return app().input([&] {
        if (!bar.usable()) return;
        const auto& b = bar.find(key);
        if (!b.enabled || !b.visible) return;
        const RunningCommand running(bar.form(), bar.displayName() + " " + key);
        app().handler([&] { bar.ButtonClick.raise(key); });
    });
}

bool Input::chooseMenu(Menu& m) {
    return app().input([&] {
        if (!m.usable()) return;
        const RunningCommand running(m.form(), m.displayName());
        app().handler([&] { m.Click.raise(); });
    });
}

bool Input::editText(TextBox& box, const std::string& text, int caret) {
    return app().input([&] {
        if (box.usable() && !box.locked()) box.replaceText(text, caret);
    });
}

bool Input::select(TextBox& box, int start, int length) {
    return app().input([&] {
        if (!box.form().loaded()) return;
        box.setSelStart(start);
        box.setSelLength(length);
    });
}

bool Input::activate(Form& f) {
    return app().input([&] {
        Form* active = app().activeForm();
        // A window behind a modal one cannot be made active.
        if (active && active != &f && active->shownModal()) return;
        if (f.loaded() && f.visible() && active != &f) app().formShown(f);
    });
}

bool Input::resizeWindow(Form& f, int width, int height) {
    return app().input([&] {
        if (f.loaded()) f.move(f.left(), f.top(), width, height);
    });
}

// A request to close the window (its close box, Alt+F4, the window manager)
// drops what was typed, as the window's close command does: no box's leave
// step runs first, so a box refusing its text keeps nobody in the window.
bool Input::closeBox(Form& f) {
    return app().input([&] {
        if (!f.loaded()) return;
        app().handler([&] {
            f.close(UnloadMode::ControlMenu);
        });
    });
}

bool Input::focus(Control& c) {
    return app().input([&] {
        if (c.usable() && c.canHoldFocus()) c.form().requestFocus(c);
    });
}

bool Input::timers() {
    return app().input([&] { app().runDueTimers(); });
}

}  // namespace ui
