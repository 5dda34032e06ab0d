/*
 * Runs a list box over an ItemList, tracking the current line, the line at the top and the anchor
 * of Shift ranges. Mouse choices enter through choose and keys through actOnKey or typeChar; these
 * lead to setListIndex, or to reach in extended selection. Both update the state first, report it
 * through changed and fire Click last, so a handler reads the new choice.
 */
#include "platform/ui/ListBox.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/FrontEnd.h"
#include "platform/ui/Utf8.h"

namespace ui {

ListBox::ListBox(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {}

void ListBox::addItem(std::string text, int at) {
    newIndex_ = items_.add(std::move(text), at, sorted_);
    if (listIndex_ >= newIndex_ && listIndex_ >= 0) ++listIndex_;
    changed(Prop::Items);
}

void ListBox::removeItem(int i) {
    // Comes first because it throws on a bad index, before any other state has moved.
    items_.remove(i);
    if (listIndex_ == i)
        listIndex_ = -1;
    else if (listIndex_ > i)
        --listIndex_;
    // The inner max keeps the upper bound at 0 once the list is empty, as clamp needs bounds in
    // order.
    topIndex_ = std::clamp(topIndex_, 0, std::max(0, listCount() - 1));
    changed(Prop::Items);
    changed(Prop::ListIndex);
}

void ListBox::clear() {
    items_.clear();
    listIndex_ = -1;
    topIndex_ = 0;
    newIndex_ = -1;
    anchor_ = 0;
    changed(Prop::Items);
    changed(Prop::ListIndex);
}

void ListBox::setList(int i, std::string t) {
    items_.setText(i, std::move(t));
    changed(Prop::Items);
}

void ListBox::setListIndex(int i) {
    if (i < -1 || i >= listCount()) throw Error("Invalid property value: " + displayName() + ".ListIndex " + std::to_string(i));
    // Setting the current index again raises no Click; choose fires it itself for that case.
    if (i == listIndex_) return;
    listIndex_ = i;
    if (i >= 0) {
        scrollTo(i);
        if (multiSelect_ == 0) items_.setSelected(i, true);
        anchor_ = i;
    }
    changed(Prop::ListIndex);
    changed(Prop::TopIndex);
    fire(Click);
}

std::string ListBox::text() const {
    return listIndex_ >= 0 ? items_.text(listIndex_) : std::string();
}

void ListBox::setTopIndex(int i) {
    topIndex_ = std::clamp(i, 0, std::max(0, listCount() - 1));
    changed(Prop::TopIndex);
}

void ListBox::scrollTo(int i) {
    if (i < topIndex_) topIndex_ = i;
    if (i >= topIndex_ + visibleRows()) topIndex_ = i - visibleRows() + 1;
}

int ListBox::rowHeight() const {
    return FrontEnd::scaledRowHeight(font());
}

int ListBox::visibleRows() const {
    const FrontEnd* fe = Application::instance().frontEnd();
    const int shown = fe ? fe->linesShown(*this) : 0;
    // The front end's own count wins when it is positive. The result is at least 1; with 0,
    // scrollTo would put the top past the line asked for.
    return std::max(1, shown > 0 ? shown : height() / rowHeight());
}

void ListBox::setMultiSelect(int m) {
    multiSelect_ = m;
    changed(Prop::Style);
}

bool ListBox::selected(int i) const {
    // With single selection the answer comes from listIndex_ and not from the item's flag, so at
    // most one line counts as selected.
    if (multiSelect_ == 0) {
        items_.check(i);
        return i == listIndex_;
    }
    return items_.selected(i);
}

void ListBox::setSelected(int i, bool on) {
    if (multiSelect_ == 0) {
        items_.check(i);
        // Turning a line off has no effect in a single-selection list.
        if (on) setListIndex(i);
        return;
    }
    items_.setSelected(i, on);
    changed(Prop::ListIndex);
}

int ListBox::selCount() const {
    int n = 0;
    for (int i = 0; i < listCount(); ++i) n += selected(i) ? 1 : 0;
    return n;
}

void ListBox::choose(int i, int shift) {
    items_.check(i);
    if (multiSelect_ == 2) {
        reach(i, shift, true);
        return;
    }
    if (multiSelect_ == 1) {
        items_.setSelected(i, !items_.selected(i));
        listIndex_ = i;
        scrollTo(i);
        changed(Prop::ListIndex);
        changed(Prop::TopIndex);
        fire(Click);
        return;
    }
    if (i == listIndex_)
        fire(Click);
    else
        setListIndex(i);
}

void ListBox::reach(int i, int shift, bool byMouse) {
    const bool ctrl = shift & Mod::Ctrl;
    if (shift & Mod::Shift) {
        // A range from the anchor; with Ctrl it is added to what is selected.
        const int from = std::min(anchor_, i), to = std::max(anchor_, i);
        // The anchor stays put, so successive ranges turn about the same line: from anchor 4,
        // Shift to 7 selects 4 to 7, then Shift to 2 selects 2 to 4.
        for (int k = 0; k < listCount(); ++k)
            if (k >= from && k <= to)
                items_.setSelected(k, true);
            else if (!ctrl)
                items_.setSelected(k, false);
    } else if (ctrl) {
        // The mouse adds or removes its line; a key moves only the current line.
        if (byMouse) items_.setSelected(i, !items_.selected(i));
        // Moves for a key too, so a later Shift range starts from the line Ctrl reached.
        anchor_ = i;
    } else {
        for (int k = 0; k < listCount(); ++k) items_.setSelected(k, k == i);
        anchor_ = i;
    }
    listIndex_ = i;
    scrollTo(i);
    changed(Prop::ListIndex);
    changed(Prop::TopIndex);
    fire(Click);
}

void ListBox::typeChar(int keyAscii) {
    if (keyAscii < 32 || listCount() == 0) return;
    // The search starts after the current line and wraps, so repeating a letter walks through the
    // items that begin with it.
    int i = items_.findPrefix(utf8::encode(static_cast<char32_t>(keyAscii)), listIndex_ + 1);
    if (i < 0 || i == listIndex_) return;
    // A letter carries the selection of a list of several lines as an arrow does.
    if (multiSelect_ == 2)
        reach(i, 0, false);
    else
        setListIndex(i);
}

void ListBox::actOnKey(int keyCode, int shift) {
    const int n = listCount();
    if (n == 0) return;
    // A page is the lines in sight less the one kept.
    const int page = std::max(1, visibleRows() - 1);
    int i = listIndex_;
    switch (keyCode) {
    case Key::Up: i = std::max(0, i - 1); break;
    case Key::Down: i = std::min(n - 1, i + 1); break;
    case Key::Home: i = 0; break;
    case Key::End: i = n - 1; break;
    case Key::PageUp: i = std::max(0, i - page); break;
    case Key::PageDown: i = std::min(n - 1, std::max(0, i) + page); break;
    case Key::Space:
        if (multiSelect_ == 2 && (shift & Mod::Ctrl) && i >= 0) {
            items_.setSelected(i, !items_.selected(i));
            anchor_ = i;
            changed(Prop::ListIndex);
            fire(Click);
        }
        return;
    default: return;
    }
    if (multiSelect_ == 2) {
        // Runs even when the line has not moved, so an arrow at either end still selects it and
        // raises Click.
        reach(i, shift, false);
        return;
    }
    // In simple multiple selection this moves the current line and leaves the selected flags
    // alone.
    if (i != listIndex_) setListIndex(i);
}

void ListBox::clickByMouse(int, int y) {
    clickAt(y, 0);
}

void ListBox::clickAt(int y, int shift) {
    // With top 10, rows of 200 twips and y 450, the line is 10 + 2 = 12. A click below the last
    // line chooses nothing.
    int i = topIndex_ + y / rowHeight();
    if (i < listCount()) choose(i, shift);
}

}  // namespace ui
