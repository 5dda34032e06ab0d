#pragma once
// A combo box: an edit field with a list. Styles: drop-down combo (edit
// field and a list that drops down), simple combo (edit field above a list
// that is always open) and drop-down list (no typing; a letter chooses the
// next item beginning with it). Choosing an item (mouse, Up/Down, Page
// Up/Down, or listIndex from code) copies it into the edit field and raises
// Click; typing raises Change and, in the editable styles, makes the first
// item beginning with the typed text the current line, brought to the top of
// the list, without choosing it (text that begins no line leaves no line
// current). The keys go on from the current line (the chosen one, or where
// the typing stopped), a Page key by the lines the list shows less one, and
// the line they choose is kept in sight. A simple combo's open list shows
// the current line as the chosen one, so Enter takes it: as the key goes
// down, a current line the typing reached is chosen (copied into the edit
// field, Click raised) before any handler sees the Enter. The list's top line is the one the
// screen shows, scrolled by the person too.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/ItemList.h"
#include "platform/ui/ListSource.h"
#include "platform/ui/TextBox.h"

namespace ui {

enum class ComboStyle { DropDownCombo = 0, Simple = 1, DropDownList = 2 };

class ComboBox : public TextBox {
public:
    ComboBox(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::ComboBox; }

    ComboStyle style() const { return style_; }
    void setStyle(ComboStyle s);

    // In the drop-down list style the text must be one of the items
    // (ignoring case), which is then chosen; another text throws ui::Error.
    void setText(std::string t) override;

    void addItem(std::string text, int at = -1);
    void removeItem(int i);
    // Empties the list and its edit field, and lets go of a source.
    void clear();
    // Empties the list as clear() does and reads its lines from `source`
    // from now on, each line when it is first asked for. Such a list cannot
    // be changed line by line (AddItem, RemoveItem, List(i) =, ItemData =
    // throw ui::Error) and its ItemData are 0; clear() lets go of it.
    void setSource(std::shared_ptr<const ListSource> source);
    bool hasSource() const { return source_ != nullptr; }
    int listCount() const { return lines().count(); }
    const std::string& list(int i) const;
    void setList(int i, std::string t);
    long itemData(int i) const;
    void setItemData(int i, long d);
    int newIndex() const { return newIndex_; }
    int listIndex() const { return listIndex_; }
    void setListIndex(int i);
    int topIndex() const { return topIndex_; }
    void setTopIndex(int i);
    // The line the list's cursor stands on: the chosen one, or the first
    // beginning with the typed text; -1 when none.
    int currentLine() const { return current_; }
    // The lines the open list shows: a simple combo's below its edit field
    // (as the screen shows them, when there is one), a dropped list's eight.
    int visibleRows() const;
    bool sorted() const { return sorted_; }
    void setSorted(bool on) { sorted_ = on; }

protected:
    void typeChar(int keyAscii) override;
    void actOnKey(int keyCode, int shift) override;

private:
    friend class Input;
    void choose(int i, bool raiseClick);
    void keepInSight(int i);
    // What the box does as Enter goes down, before any handler, the default
    // button or the window sees the key (Input calls it).
    void enterGoesDown();
    // The typed text moves the current line to the first line beginning
    // with it; no line is current when none does or the text is empty.
    void followTyping();
    const ListSource& lines() const { return source_ ? *source_ : static_cast<const ListSource&>(items_); }
    void ownLines(const char* what) const;
    ComboStyle style_ = ComboStyle::DropDownCombo;
    ItemList items_;
    std::shared_ptr<const ListSource> source_;
    mutable std::unordered_map<int, std::string> fetched_;   // the source's lines asked for so far
    int listIndex_ = -1;
    int current_ = -1;
    int topIndex_ = 0;
    int newIndex_ = -1;
    bool sorted_ = false;
};

}  // namespace ui
