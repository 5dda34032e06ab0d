/*
 * Takes a style number apart and shows boxes through the application's front end. answersOf turns
 * the button bits into an ordered list, and the captions, default answer, Esc answer and allowed
 * answers are all read from that list, so they agree with each other. With no front end nothing is
 * shown: MsgBox returns the default answer and InputBox an empty string.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/FrontEnd.h"
#include "platform/ui/ShownBoxes.h"

namespace ui {

namespace {
std::string caption(int answer, Language lang) {
    const bool pt = lang == Language::Portuguese;
    switch (answer) {
    case mb::Ok: return "OK";
    case mb::Cancel: return pt ? "Cancelar" : "Cancel";
    case mb::Abort: return pt ? "Abortar" : "Abort";
    case mb::Retry: return pt ? "Repetir" : "Retry";
    case mb::Ignore: return pt ? "Ignorar" : "Ignore";
    case mb::Yes: return pt ? "Sim" : "Yes";
    case mb::No: return pt ? "Não" : "No";
    default: return {};
    }
}

std::vector<int> answersOf(int style) {
    // The low three bits choose the set. 6 and 7 match no case and give a lone OK, so the list is
    // never empty and defaultAnswer can rely on front().
    switch (style & 7) {
    case mb::OkCancel: return {mb::Ok, mb::Cancel};
    case mb::AbortRetryIgnore: return {mb::Abort, mb::Retry, mb::Ignore};
    case mb::YesNoCancel: return {mb::Yes, mb::No, mb::Cancel};
    case mb::YesNo: return {mb::Yes, mb::No};
    case mb::RetryCancel: return {mb::Retry, mb::Cancel};
    default: return {mb::Ok};
    }
}
}  // namespace

MessageStyle::MessageStyle(int style) : style_(style) {}

std::vector<MessageButton> MessageStyle::buttons(Language lang) const {
    std::vector<MessageButton> out;
    for (int a : answersOf(style_)) out.push_back({caption(a, lang), a});
    return out;
}

MessageIcon MessageStyle::icon() const {
    switch (style_ & 0x70) {
    case mb::Critical: return MessageIcon::Stop;
    case mb::Question: return MessageIcon::Question;
    case mb::Exclamation: return MessageIcon::Exclamation;
    case mb::Information: return MessageIcon::Information;
    default: return MessageIcon::None;
    }
}

int MessageStyle::defaultAnswer() const {
    auto a = answersOf(style_);
    // The default-button bits become an index from zero: Yes/No with the second button is 4 + 256
    // = 260, which gives 1, so No. An index past the last button, such as 512 with Yes/No, falls
    // back to the first.
    std::size_t i = static_cast<std::size_t>((style_ & 0x300) >> 8);
    return i < a.size() ? a[i] : a.front();
}

int MessageStyle::escapeAnswer() const {
    auto a = answersOf(style_);
    for (int x : a)
        if (x == mb::Cancel) return x;
    return a.size() == 1 ? mb::Ok : 0;
}

bool MessageStyle::allows(int answer) const {
    for (int x : answersOf(style_))
        if (x == answer) return true;
    return false;
}

int MsgBox(std::string_view text, int style, std::string_view title) {
    auto& app = Application::instance();
    MessageRequest r{std::string(text), style, title.empty() ? app.programName() : std::string(title)};
    auto* fe = app.frontEnd();
    if (!fe) return MessageStyle(style).defaultAnswer();
    ShownBoxes::add(answersOf(style).size() == 1);
    return fe->messageBox(r);
}

std::string InputBox(std::string_view prompt, std::string_view title, std::string_view defaultText, char passwordChar) {
    auto& app = Application::instance();
    InputRequest r{std::string(prompt), title.empty() ? app.programName() : std::string(title),
                   std::string(defaultText), passwordChar};
    auto* fe = app.frontEnd();
    if (!fe) return {};
    ShownBoxes::add();
    // A cancelled box and an empty entry both come back as "", so the caller cannot tell them
    // apart.
    return fe->inputBox(r).value_or(std::string());
}

}  // namespace ui
