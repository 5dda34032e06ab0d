#pragma once
// A list box. Setting listIndex from code raises Click when it changes, as a
// choice by mouse or keys does (Up, Down, Home, End, Page Up/Down, or a
// letter jumping to the next item beginning with it).
//
// A list of extended selection (multiSelect 2) selects as the desktop does:
// a click, and an arrow or Page key, selects exactly the line it reaches; a
// Ctrl+click adds or removes one line; a Shift+click or Shift with a key
// selects the range from the line last clicked alone (the anchor) to the
// line reached; Ctrl with a key moves only the current line, and Ctrl+Space
// adds or removes it. A list of simple selection (multiSelect 1) turns the
// clicked line on or off.
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ItemList.h"

namespace ui {

class ListBox : public Control {
public:
    ListBox(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::ListBox; }
    bool canHoldFocus() const override { return true; }

    void addItem(std::string text, int at = -1);
    void removeItem(int i);
    void clear();
    int listCount() const { return items_.count(); }
    const std::string& list(int i) const { return items_.text(i); }
    void setList(int i, std::string t);
    long itemData(int i) const { return items_.data(i); }
    void setItemData(int i, long d) { items_.setData(i, d); }
    // Index of the item added last.
    int newIndex() const { return newIndex_; }

    // -1: nothing chosen.
    int listIndex() const { return listIndex_; }
    void setListIndex(int i);
    // The chosen item's text ("" when none).
    std::string text() const;
    int topIndex() const { return topIndex_; }
    void setTopIndex(int i);
    // Items that fit in the box's height, in its font (as the screen shows
    // them, when there is one).
    int visibleRows() const;
    // Twips per line in the box's font.
    int rowHeight() const;

    bool sorted() const { return sorted_; }
    void setSorted(bool on) { sorted_ = on; }
    // 0 none, 1 simple, 2 extended.
    int multiSelect() const { return multiSelect_; }
    void setMultiSelect(int m);
    bool selected(int i) const;
    void setSelected(int i, bool on);
    int selCount() const;

protected:
    void typeChar(int keyAscii) override;
    void actOnKey(int keyCode, int shift) override;
    void clickByMouse(int x, int y) override;

private:
    friend class Input;
    // As a person's choice, with Shift and Ctrl as held: scrolls into view,
    // raises Click.
    void choose(int i, int shift = 0);
    // A click at `y` (twips from the top) with Shift and Ctrl as held.
    void clickAt(int y, int shift);
    // Extended selection: the line reached by the mouse or a key.
    void reach(int i, int shift, bool byMouse);
    void scrollTo(int i);
    ItemList items_;
    int listIndex_ = -1;
    int topIndex_ = 0;
    int newIndex_ = -1;
    bool sorted_ = false;
    int multiSelect_ = 0;
    int anchor_ = 0;   // where a Shift range starts (extended selection)
};

}  // namespace ui
