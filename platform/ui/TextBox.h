#pragma once
// A text box. Text is UTF-8; positions and lengths (selection, max length)
// count characters. Setting the text from code raises Change when it differs;
// typing goes KeyDown, KeyPress, the edit and Change, KeyUp.
#include <string>

#include "platform/ui/Control.h"

namespace ui {

class TextBox : public Control {
public:
    TextBox(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::TextBox; }
    bool canHoldFocus() const override { return true; }

    const std::string& text() const { return text_; }
    virtual void setText(std::string t);

    // Limit on typed characters (0: none); text set from code may be longer.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int n);
    char32_t passwordChar() const { return passwordChar_; }
    void setPasswordChar(char32_t c);
    bool locked() const { return locked_; }
    void setLocked(bool on);
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool on);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);

    // Caret and selection, in characters from 0.
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void setSelStart(int s);
    void setSelLength(int n);
    std::string selText() const;
    // Replaces the selection (raises Change).
    void setSelText(const std::string& t);
    void selectAll();
    int length() const;

protected:
    friend class Input;
    void typeChar(int keyAscii) override;
    void actOnKey(int keyCode, int shift) override;
    // Text replacement shared with the masked box: sets the text, keeps the
    // caret where given, raises Change when the text differs.
    void replaceText(std::string t, int caret);
    // The editing keys as their control characters (Ctrl+A 1, Ctrl+C 3,
    // Ctrl+V 22, Ctrl+X 24), reached when the window's handlers left the key
    // alone: select all, copy, paste, cut. True when the key was one of them.
    bool editingKey(int keyAscii);
    // Pastes `text` over the selection as typing would take it.
    virtual void paste(const std::string& text);
    // Empties the selection as Delete does.
    virtual void deleteSelection();

    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    int caret_ = -1;   // the moving end of a selection made with Shift; -1: its end

private:
    int maxLength_ = 0;
    char32_t passwordChar_ = 0;
    bool locked_ = false;
    bool multiLine_ = false;
    Alignment alignment_ = Alignment::Left;
};

}  // namespace ui
