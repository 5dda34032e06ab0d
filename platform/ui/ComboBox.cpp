#include "platform/ui/ComboBox.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/FrontEnd.h"
#include "platform/ui/Utf8.h"

namespace ui {

ComboBox::ComboBox(Control* parent, std::string name, int index) : TextBox(parent, std::move(name), index) {}

void ComboBox::setStyle(ComboStyle s) {
    style_ = s;
    changed(Prop::Style);
}

void ComboBox::setText(std::string t) {
    if (style_ == ComboStyle::DropDownList) {
        if (t.empty() && listIndex_ < 0) return;
        int i = lines().findExact(t);
        if (i < 0) throw Error("'" + displayName() + ".Text' is read-only: " + t + " is not in the list");
        choose(i, false);
        return;
    }
    // The list follows the edit line however its text came (the desktop's
    // list searches on every change of it), so Enter never takes a line the
    // text no longer names.
    TextBox::setText(std::move(t));
    followTyping();
}

void ComboBox::ownLines(const char* what) const {
    if (source_) throw Error("'" + displayName() + "." + what + "' cannot change a list read from a source");
}

const std::string& ComboBox::list(int i) const {
    if (!source_) return items_.text(i);
    if (i < 0 || i >= source_->count()) throw Error("Invalid property array index: " + std::to_string(i));
    auto at = fetched_.find(i);
    if (at == fetched_.end()) at = fetched_.emplace(i, source_->line(i)).first;
    return at->second;
}

long ComboBox::itemData(int i) const {
    if (!source_) return items_.data(i);
    if (i < 0 || i >= source_->count()) throw Error("Invalid property array index: " + std::to_string(i));
    return 0;
}

void ComboBox::setItemData(int i, long d) {
    ownLines("ItemData");
    items_.setData(i, d);
}

void ComboBox::setSource(std::shared_ptr<const ListSource> source) {
    clear();
    source_ = std::move(source);
    changed(Prop::Items);
}

void ComboBox::addItem(std::string text, int at) {
    ownLines("AddItem");
    newIndex_ = items_.add(std::move(text), at, sorted_);
    if (listIndex_ >= newIndex_ && listIndex_ >= 0) ++listIndex_;
    if (current_ >= newIndex_ && current_ >= 0) ++current_;
    changed(Prop::Items);
}

void ComboBox::removeItem(int i) {
    ownLines("RemoveItem");
    items_.remove(i);
    if (listIndex_ == i) {
        listIndex_ = -1;
        if (style_ == ComboStyle::DropDownList) TextBox::replaceText({}, 0);
    } else if (listIndex_ > i) {
        --listIndex_;
    }
    if (current_ == i)
        current_ = listIndex_;
    else if (current_ > i)
        --current_;
    changed(Prop::Items);
    changed(Prop::ListIndex);
}

void ComboBox::clear() {
    items_.clear();
    source_.reset();
    fetched_.clear();
    listIndex_ = -1;
    current_ = -1;
    topIndex_ = 0;
    newIndex_ = -1;
    changed(Prop::Items);
    changed(Prop::ListIndex);
    // Clearing a combo box empties its edit field as well.
    text_.clear();
    selStart_ = selLength_ = 0;
    changed(Prop::Text);
}

void ComboBox::setList(int i, std::string t) {
    ownLines("List");
    items_.setText(i, std::move(t));
    changed(Prop::Items);
}

void ComboBox::setListIndex(int i) {
    if (i < -1 || i >= listCount()) throw Error("Invalid property value: " + displayName() + ".ListIndex " + std::to_string(i));
    if (i == listIndex_) return;
    choose(i, true);
}

void ComboBox::setTopIndex(int i) {
    topIndex_ = std::clamp(i, 0, std::max(0, listCount() - 1));
    changed(Prop::TopIndex);
}

int ComboBox::visibleRows() const {
    if (style_ != ComboStyle::Simple) return 8;
    const FrontEnd* fe = Application::instance().frontEnd();
    if (const int shown = fe ? fe->linesShown(*this) : 0; shown > 0) return shown;
    // Below an edit field of one line and a half of the font.
    const int row = FrontEnd::scaledRowHeight(font());
    return std::max(1, (height() - row * 3 / 2) / row);
}

void ComboBox::keepInSight(int i) {
    if (i < topIndex_) topIndex_ = i;
    const int rows = visibleRows();
    if (i >= topIndex_ + rows) topIndex_ = i - rows + 1;
}

void ComboBox::choose(int i, bool raiseClick) {
    listIndex_ = i;
    current_ = i;
    if (i >= 0) {
        keepInSight(i);
        // The chosen item goes into the edit field without raising Change.
        text_ = list(i);
        selStart_ = 0;
        selLength_ = length();
        changed(Prop::Text);
        changed(Prop::Selection);
    }
    changed(Prop::ListIndex);
    changed(Prop::TopIndex);
    if (raiseClick) fire(Click);
}

void ComboBox::typeChar(int keyAscii) {
    if (style_ == ComboStyle::DropDownList) {
        if (keyAscii < 32 || listCount() == 0) return;
        int i = lines().findPrefix(utf8::encode(static_cast<char32_t>(keyAscii)), listIndex_ + 1);
        if (i >= 0 && i != listIndex_) choose(i, true);
        return;
    }
    const std::string before = text_;
    TextBox::typeChar(keyAscii);
    if (text_ != before) followTyping();
}

void ComboBox::followTyping() {
    if (style_ == ComboStyle::DropDownList) return;
    // The list's own search: the first item beginning with the typed text
    // becomes the current line, at the top of the list; nothing is chosen,
    // and the keys go on from there. A line left current under text it does
    // not begin would be drawn chosen for a text that names another.
    const int i = text_.empty() ? -1 : lines().findPrefix(text_, 0);
    if (i == current_) return;
    current_ = i;
    changed(Prop::ListIndex);
    if (i >= 0) setTopIndex(i);
}

void ComboBox::enterGoesDown() {
    // Only the simple style shows its list, and the current line in it, all the time.
    if (style_ != ComboStyle::Simple || current_ < 0 || current_ >= listCount()) return;
    if (current_ != listIndex_ || text_ != list(current_)) choose(current_, true);
}

void ComboBox::actOnKey(int keyCode, int shift) {
    const int n = listCount();
    if (keyCode == Key::Up || keyCode == Key::Down || keyCode == Key::PageUp || keyCode == Key::PageDown) {
        if (n == 0) return;
        const int page = std::max(1, visibleRows() - 1);
        int i = current_;
        if (keyCode == Key::Up) i = std::max(0, i - 1);
        if (keyCode == Key::Down) i = std::min(n - 1, i + 1);
        if (keyCode == Key::PageUp) i = std::max(0, i - page);
        if (keyCode == Key::PageDown) i = std::min(n - 1, std::max(0, i) + page);
        // The current line the typing reached is chosen by a key that stays on it.
        if (i != listIndex_ || text_ != list(i)) choose(i, true);
        return;
    }
    if (style_ == ComboStyle::DropDownList) {
        if (n == 0) return;
        if (keyCode == Key::Home && listIndex_ != 0) choose(0, true);
        if (keyCode == Key::End && listIndex_ != n - 1) choose(n - 1, true);
        return;
    }
    const std::string before = text_;
    TextBox::actOnKey(keyCode, shift);
    if (text_ != before) followTyping();
}

}  // namespace ui
