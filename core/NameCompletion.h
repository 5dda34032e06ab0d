#pragma once
// Completion of a name while it is typed: at each change of the box, the
// first stored name (in name order) that begins with the typed text is
// proposed, the proposed rest selected so that typing goes on over it.
//
// The typed text reaches the query only as a bound LIKE pattern with %, _ and
// the escape character escaped, so an apostrophe, a double quote, % or _ are
// just characters of the name.
//
// The window keeps its switch (SkipCompletion, CityCompletionBlocked...) under
// its own name and hands it over: the completion sets it while it rewrites
// the box, so its own change does not complete again. By default Delete and
// Backspace flip it (the first one removes the proposed rest without a new
// proposal); with DeleteKeys::Stop every Delete or Backspace sets it, so no
// deletion ever brings a proposal back. Any other key sets it back to 0. The helper adds its key handling to the
// box's KeyDown; the window's Change handler calls complete() first.
#include <cstdint>
#include <functional>
#include <string>

namespace ui {
class TextBox;
}

namespace core {

class NameCompletion {
public:
    enum class DeleteKeys { Flip, Stop };

    // `table` and `field` come from code, never from typing.
    NameCompletion(ui::TextBox& box, std::int16_t& skipSwitch, std::string table, std::string field,
                   int maxLength, DeleteKeys deleteKeys = DeleteKeys::Flip);

    // The completion for the box's current text; true when a name was
    // proposed. Nothing happens while the switch is 1 or the box is empty.
    // With no name found, text typed at the end is turned to proper case.
    // A failing query completes nothing and reports nothing.
    bool complete();

    // Proposes only names of rows whose `field` equals what `value` gives at
    // the time (the districts of the city in another box).
    void setScope(std::string field, std::function<std::string()> value);

private:
    ui::TextBox& box_;
    std::int16_t& skip_;
    std::string table_;
    std::string field_;
    int maxLength_;
    std::string scopeField_;
    std::function<std::string()> scopeValue_;
};

}  // namespace core
