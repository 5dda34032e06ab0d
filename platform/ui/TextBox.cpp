/*
 * Edits a UTF-8 string by character positions: an edit decodes the text to code points, changes
 * those, encodes them again and hands the result to replaceText, which stores it and raises the
 * events. Keystrokes arrive through typeChar (characters and control codes) and actOnKey (caret
 * moves and Delete). The lock and the length limit bind what the keyboard does, not text set from
 * code. The selection has to stay within 0..length(), as the substring, replace and erase calls
 * index with it.
 */
#include "platform/ui/TextBox.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/FrontEnd.h"
#include "platform/ui/Utf8.h"

namespace ui {

TextBox::TextBox(Control* parent, std::string name, int index) : Control(parent, std::move(name), index) {
    setHeight(285);
}

void TextBox::setText(std::string t) {
    // Setting the text puts the caret at the start, with nothing selected.
    replaceText(std::move(t), 0);
}

// All members are updated before the first notification, so a Change handler reads the new text
// and caret and may set the text again. Selection is reported even for equal text, since the caret
// may have moved.
void TextBox::replaceText(std::string t, int caret) {
    const bool differs = t != text_;
    text_ = std::move(t);
    selStart_ = std::clamp(caret, 0, length());
    selLength_ = 0;
    caret_ = -1;
    if (differs) changed(Prop::Text);
    changed(Prop::Selection);
    if (differs) fire(Change);
}

int TextBox::length() const {
    return utf8::length(text_);
}

void TextBox::setMaxLength(int n) {
    maxLength_ = std::max(0, n);
    changed(Prop::Style);
}

void TextBox::setPasswordChar(char32_t c) {
    passwordChar_ = c;
    changed(Prop::Style);
}

void TextBox::setLocked(bool on) {
    locked_ = on;
    changed(Prop::Style);
}

void TextBox::setMultiLine(bool on) {
    multiLine_ = on;
    changed(Prop::Style);
}

void TextBox::setAlignment(Alignment a) {
    alignment_ = a;
    changed(Prop::Style);
}

// Also drops the selection, so a caller that wants a range sets the start first and the length
// after it.
void TextBox::setSelStart(int s) {
    selStart_ = std::clamp(s, 0, length());
    selLength_ = 0;
    caret_ = -1;
    changed(Prop::Selection);
}

void TextBox::setSelLength(int n) {
    // Cut to what follows the start: with 10 characters and selStart_ at 7, asking for 5 selects
    // 3.
    selLength_ = std::clamp(n, 0, length() - selStart_);
    caret_ = -1;
    changed(Prop::Selection);
}

std::string TextBox::selText() const {
    auto u = utf8::decode(text_);
    return utf8::encode(u.substr(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_)));
}

void TextBox::setSelText(const std::string& t) {
    auto u = utf8::decode(text_);
    auto ins = utf8::decode(t);
    u.replace(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_), ins);
    replaceText(utf8::encode(u), selStart_ + static_cast<int>(ins.size()));
}

void TextBox::selectAll() {
    selStart_ = 0;
    selLength_ = length();
    caret_ = -1;
    changed(Prop::Selection);
}

// True means the key is used up, even if nothing came of it: Ctrl+C without a selection must not
// go on to be typed.
bool TextBox::editingKey(int keyAscii) {
    constexpr int SelectAll = 1, Copy = 3, Paste = 22, Cut = 24;
    auto* fe = Application::instance().frontEnd();
    switch (keyAscii) {
    case SelectAll: selectAll(); return true;
    case Copy:
    case Cut:
        // A password never leaves its box.
        if (passwordChar_ != 0 || selLength_ == 0) return true;
        if (fe) fe->setClipboardText(selText());
        // In a locked box Cut does no more than Copy.
        if (keyAscii == Cut && !locked_) deleteSelection();
        return true;
    case Paste:
        if (!locked_ && fe) paste(fe->clipboardText());
        return true;
    default: return false;
    }
}

void TextBox::paste(const std::string& text) {
    // Control characters are dropped, and line feeds too unless the box is multi-line; a pasted CR
    // LF leaves at most the LF.
    std::u32string ins;
    for (char32_t c : utf8::decode(text))
        if (c >= 32 || (multiLine_ && c == U'\n')) ins.push_back(c);
    auto u = utf8::decode(text_);
    if (maxLength_ > 0) {
        // The selection to be replaced gives its characters back: a limit of 10 with 8 present and
        // 3 selected leaves 10 - (8 - 3) = 5. With no room the selection stays untouched.
        const int room = maxLength_ - (static_cast<int>(u.size()) - selLength_);
        if (room <= 0) return;
        if (static_cast<int>(ins.size()) > room) ins.resize(static_cast<std::size_t>(room));
    }
    setSelText(utf8::encode(ins));
}

void TextBox::deleteSelection() {
    if (selLength_ == 0) return;
    auto u = utf8::decode(text_);
    u.erase(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
    replaceText(utf8::encode(u), selStart_);
}

void TextBox::typeChar(int keyAscii) {
    // Comes before the lock test so that select all and copy still work in a locked box.
    if (editingKey(keyAscii)) return;
    if (locked_) return;
    auto u = utf8::decode(text_);
    const auto start = static_cast<std::size_t>(selStart_);
    const auto len = static_cast<std::size_t>(selLength_);
    if (keyAscii == Key::Back) {
        if (len > 0) {
            u.erase(start, len);
            replaceText(utf8::encode(u), selStart_);
        } else if (start > 0) {
            u.erase(start - 1, 1);
            replaceText(utf8::encode(u), selStart_ - 1);
        }
        return;
    }
    char32_t c = static_cast<char32_t>(keyAscii);
    if (keyAscii == Key::Enter) {
        if (!multiLine_) return;
        c = U'\n';
    } else if (keyAscii < 32) {
        return;
    }
    // Counts the text without the selection plus the new character, so a full box still takes a
    // character typed over a selection.
    if (maxLength_ > 0 && static_cast<int>(u.size() - len) + 1 > maxLength_) {
        if (auto* fe = Application::instance().frontEnd()) fe->beep();
        return;
    }
    u.replace(start, len, 1, c);
    replaceText(utf8::encode(u), selStart_ + 1);
}

void TextBox::actOnKey(int keyCode, int shift) {
    const int n = length();
    const bool extend = shift & Mod::Shift;
    // The caret is the moving end of the selection; the anchor stays.
    int caret = caret_ == selStart_ ? selStart_ : selStart_ + selLength_;
    // With selStart_ 2, selLength_ 3 and caret_ 2, the caret is 2 and the anchor 5; Shift+Left
    // then moves to 1 and the selection becomes start 1, length 4.
    int anchor = caret == selStart_ ? selStart_ + selLength_ : selStart_;
    int to = caret;
    switch (keyCode) {
    case Key::Left: to = (!extend && selLength_ > 0) ? selStart_ : std::max(0, caret - 1); break;
    case Key::Right: to = (!extend && selLength_ > 0) ? caret : std::min(n, caret + 1); break;
    case Key::Home: to = 0; break;
    case Key::End: to = n; break;
    case Key::Delete: {
        if (locked_) return;
        auto u = utf8::decode(text_);
        if (selLength_ > 0)
            u.erase(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
        else if (selStart_ < n)
            u.erase(static_cast<std::size_t>(selStart_), 1);
        else
            return;
        replaceText(utf8::encode(u), selStart_);
        return;
    }
    default: return;
    }
    if (extend) {
        selStart_ = std::min(anchor, to);
        selLength_ = std::abs(to - anchor);
    } else {
        selStart_ = to;
        selLength_ = 0;
    }
    // Remembered so that the next Shift move knows which end to move; edits and the selection
    // setters put it back to -1.
    caret_ = to;
    changed(Prop::Selection);
}

}  // namespace ui
