#pragma once
// The code box of a window over a record it shows (the numbered registers,
// the card entries, the employee register, the stock record).
//
// A clerk also reaches that box only to pass through it: the Tab round from
// the last box, Shift+Tab, a click. The record then stays, with its code,
// what was typed over it and its buttons, until the clerk takes the typing
// (Alterar) or drops it knowingly: the first key that changes the code is
// that choice, and empties the record at once, so it is never stored again
// under another code. A window that proposes the next code on entry keeps
// only a record the clerk has typed over: an untouched one gives way to the
// next code over an emptied screen.
//
// A record shown that another workstation deleted meanwhile is said as soon
// as the clerk passes through its code box, whichever way (a click, Tab,
// Enter) and whether or not it was typed over: offered as a new record, the
// clerk's typing would store the deleted one again.
//
// The owner calls enter() first in the box's GotFocus (true: the record
// stays and nothing is proposed), kept() in its Click (true: nothing to
// empty), changed() in its Change (true: the code left the record, which the
// owner empties but for the code box) and left() in its LostFocus; and
// saidGone() first in the box's leave step and its Enter (true: the record
// was said deleted, and the owner clears its screen instead of resolving the
// code).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/DatabaseErrors.h"
#include "core/ShownState.h"

namespace core {

class CodeOverShown {
public:
    // `keeps`: a record is shown that passing through keeps (for a window
    // that proposes codes, one the clerk typed over since).
    // `namesShown`: the code box still names the record shown.
    // `gone`: a record is shown and, read anew, is stored no more.
    CodeOverShown(std::function<bool()> keeps, std::function<bool()> namesShown, std::function<bool()> gone)
        : keeps_(std::move(keeps)), namesShown_(std::move(namesShown)), gone_(std::move(gone))
    {
    }
    CodeOverShown(const CodeOverShown&) = delete;
    CodeOverShown& operator=(const CodeOverShown&) = delete;

    bool enter()
    {
        kept_ = (std::exchange(givenBack_, false) && namesShown_()) || keeps_();
        return kept_;
    }
    // The record shown was given back as it stood (a list closed with
    // nothing chosen): the code box entered next keeps it, typed over or not.
    void givenBack() { givenBack_ = true; }
    bool kept() const { return kept_; }
    bool changed()
    {
        if (!kept_ || namesShown_())
            return false;
        kept_ = false;
        return true;
    }
    void left()
    {
        kept_ = false;
        givenBack_ = false;
    }
    // The code box, passed through, still names the record shown and that
    // record was deleted elsewhere: said in the deleted record's words, the
    // sentence Alterar says, and true.
    bool saidGone()
    {
        if (!namesShown_() || !gone_())
            return false;
        kept_ = false;
        ShowDatabaseError(db::err::RecordDeleted);
        return true;
    }

private:
    std::function<bool()> keeps_;
    std::function<bool()> namesShown_;
    std::function<bool()> gone_;
    bool kept_ = false;
    bool givenBack_ = false;
};

// The texts a screen shows now, under the keys it kept them by, against what
// `shown` kept at the display: true when the clerk changed one (never when
// nothing was shown).
inline bool TypedOver(const ShownState& shown, const std::vector<std::pair<std::string, std::string>>& now)
{
    if (shown.empty())
        return false;
    for (const auto& [key, text] : now)
        if (shown.textChanged(key, text))
            return true;
    return false;
}

}  // namespace core
