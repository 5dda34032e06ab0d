#pragma once
// Where a list's lines come from. A list holds its lines itself (ItemList,
// filled with AddItem) or reads them from a source that fetches a line only
// when it is asked for: a list of a hundred thousand rows then opens as soon
// as its visible lines are read, and the typed-prefix search asks the source
// for a position instead of reading every line.
#include <string>

namespace ui {

class ListSource {
public:
    virtual ~ListSource() = default;
    virtual int count() const = 0;
    // Line i (0-based, i < count()).
    virtual std::string line(int i) const = 0;
    // The first line from `from` on (wrapping round) that begins with
    // `prefix`, letter case aside; -1 when none. By default reads the lines
    // one after another.
    virtual int findPrefix(const std::string& prefix, int from = 0) const;
    // The first line equal to `text`, letter case aside; -1 when none.
    int findExact(const std::string& text) const;

    // The one rule every list searches by: `line` begins with `prefix` when
    // both are put in capitals.
    static bool begins(const std::string& line, const std::string& prefix);
};

}  // namespace ui
