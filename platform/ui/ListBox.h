#pragma once
// A list box. Setting listIndex from code raises Click when it changes, as a
// choice by mouse or keys does (Up, Down, Home, End, Page Up/Down, or a
// letter jumping to the next item beginning with it).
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
    // Items that fit in the box's height.
    int visibleRows() const;

    bool sorted() const { return sorted_; }
    void setSorted(bool on) { sorted_ = on; }
    // 0 none, 1 simple, 2 extended.
    int multiSelect() const { return multiSelect_; }
    void setMultiSelect(int m) { multiSelect_ = m; }
    bool selected(int i) const;
    void setSelected(int i, bool on);
    int selCount() const;

protected:
    void typeChar(int keyAscii) override;
    void actOnKey(int keyCode, int shift) override;
    void clickByMouse(int x, int y) override;

private:
    friend class Input;
    void choose(int i);   // as a person's choice: scrolls into view, raises Click
    ItemList items_;
    int listIndex_ = -1;
    int topIndex_ = 0;
    int newIndex_ = -1;
    bool sorted_ = false;
    int multiSelect_ = 0;
};

}  // namespace ui
