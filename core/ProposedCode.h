#pragma once
// The code a window proposes in its code box when the box takes the focus:
// the next code of its series, standing for a new record.
//
// Between the proposal and the moment the clerk leaves the box, another
// workstation may store a record under that very code. Calling that record
// up would put the window into alteration, and the clerk's typing would then
// overwrite the other workstation's record. So a code the window proposed and
// the clerk left standing never calls a stored record up: the window proposes
// the next free code again. A code the clerk typed, even the same number,
// calls up its record as always.
#include <string>

namespace ui {
class TextBox;
}

namespace core {

class ProposedCode {
public:
    ProposedCode() = default;
    ProposedCode(const ProposedCode&) = delete;
    ProposedCode& operator=(const ProposedCode&) = delete;

    // Follows `box` from now on: typing or pasting into it ends the proposal.
    // Wired after the window's own Change handler (this one is added to it).
    void watch(ui::TextBox& box);
    // Remembers `code` as the window's proposal and hands it back, for the box.
    const std::string& propose(std::string code);
    // True when `text` (the box's text as it is left) is the proposal, left
    // standing since it was put in the box.
    bool standing(const std::string& text) const;

private:
    std::string code_;
};

}  // namespace core
