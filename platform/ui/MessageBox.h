#pragma once
// The message box and the input box. Styles keep the numbers the windows use:
// buttons (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No,
// 5 Retry/Cancel) + icon (16 stop, 32 question, 48 exclamation, 64
// information) + default button (0 first, 256 second, 512 third). Answers:
// 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No. Button captions
// follow the program's language (Application::setProgram).
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Application.h"

namespace ui {

namespace mb {
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;

inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace mb

enum class MessageIcon { None, Stop, Question, Exclamation, Information };

struct MessageButton {
    std::string caption;
    int answer;
};

// A message-box style taken apart.
class MessageStyle {
public:
    explicit MessageStyle(int style);
    int value() const { return style_; }
    // The buttons left to right, captioned in the given language.
    std::vector<MessageButton> buttons(Language lang) const;
    MessageIcon icon() const;
    // The answer of the default button.
    int defaultAnswer() const;
    // The answer Esc gives: Cancel when there is one, OK for an OK-only box,
    // otherwise nothing (0).
    int escapeAnswer() const;
    bool allows(int answer) const;

private:
    int style_;
};

// Shows a message box and returns the answer. An empty title is the
// program's name.
int MsgBox(std::string_view text, int style = mb::OkOnly, std::string_view title = {});
// Shows an input box; "" when cancelled. A non-zero passwordChar hides what
// is typed.
std::string InputBox(std::string_view prompt, std::string_view title = {}, std::string_view defaultText = {},
                     char passwordChar = 0);

}  // namespace ui
