#pragma once
// The offer made when a typed code is not registered: the question, and on
// Yes the register window, whose saved code comes back through its
// hand-over variable.
#include <optional>
#include <string>

#include "platform/runtime/Value.h"

namespace core {

struct RegisteredCode {
    std::string code;         // padded to the box's width
    rt::Value description;    // what `sql` read for it
};

// Asks `question` (Yes/No). On Yes empties `handOver`, shows `registerWindow`
// modally and gives back the code it handed over when `sql` (one ? for the
// code) finds it; nothing on No, on a window closed without a save, or on a
// code that is not registered. A failed read reaches the caller (db::Error),
// which says it: it is no answer, never a code nobody has.
std::optional<RegisteredCode> OfferToRegister(const std::string& question, const char* registerWindow,
                                              std::string& handOver, int width, const char* sql);

// The code in `handOver` (handed back by a list or a register, or typed), padded to
// `width`, when `sql` finds it; `handOver` is emptied either way. A failed
// read reaches the caller, as above.
std::optional<RegisteredCode> TakeHandedBackCode(std::string& handOver, int width, const char* sql);

}  // namespace core
