#include "platform/ui/FocusColours.h"

#include <unordered_map>

#include "platform/ui/Control.h"

namespace ui::focus_colours {

namespace {

struct Colours {
    Color fore;
    Color back;
    bool operator==(const Colours&) const = default;
};

Colours of(const Control& c) {
    return {c.foreColor(), c.backColor()};
}

// Per control: its colours before its entry handler ran and, once that
// handler painted it, the colours it was painted.
struct Entry {
    Colours resting;
    Colours painted;
    bool paintedOnEntry = false;
};

std::unordered_map<const Component*, Entry>& entries() {
    static std::unordered_map<const Component*, Entry> map;
    return map;
}

}  // namespace

void beforeEntry(const Control& c) {
    entries()[&c] = Entry{of(c), of(c), false};
}

void afterEntry(const Control& c) {
    auto it = entries().find(&c);
    if (it == entries().end()) return;
    if (of(c) == it->second.resting) {
        entries().erase(it);
        return;
    }
    it->second.painted = of(c);
    it->second.paintedOnEntry = true;
}

void afterLeave(Control& c) {
    auto it = entries().find(&c);
    if (it == entries().end()) return;
    const Entry e = it->second;
    entries().erase(it);
    // A leave handler that painted the control decided its colours itself.
    if (!e.paintedOnEntry || of(c) != e.painted) return;
    c.setForeColor(e.resting.fore);
    c.setBackColor(e.resting.back);
}

void forget(const Component* c) {
    entries().erase(c);
}

}  // namespace ui::focus_colours
