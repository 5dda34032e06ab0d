#include "core/ProposedCode.h"

#include <algorithm>
#include <utility>

#include "platform/ui/TextBox.h"

namespace core {

namespace {

// The digits of a code without its leading zeros; empty for anything that
// is not a number.
std::string Number(const std::string& code)
{
    if (code.empty() || !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    const std::size_t first = code.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : code.substr(first);
}

}  // namespace

void ProposedCode::watch(ui::TextBox& box)
{
    // The window's own writing of the proposal leaves the text as proposed;
    // anything else in the box is the clerk's.
    box.Change += [this, &box] {
        if (box.text() != code_)
            code_.clear();
    };
}

const std::string& ProposedCode::propose(std::string code)
{
    code_ = std::move(code);
    return code_;
}

bool ProposedCode::standing(const std::string& text) const
{
    const std::string proposed = Number(code_);
    return !proposed.empty() && proposed == Number(text);
}

}  // namespace core
