#pragma once
// The lines of a long lookup list read on demand from one ordered query: a
// page of lines is read when a line of it is first asked for (the list on
// screen asks only for the lines it shows), and the typed-prefix search
// counts the rows before the typed text on the key's index instead of reading
// the lines above it (a later keystroke counts only the rows between the text
// typed before and the text typed now). With a covering index on (key, tie-break, the other
// columns read) neither the pages nor the counts touch the table's rows.
//
// The count is taken when the source is made, so the list keeps the length
// it opened with while it is on screen.
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ListSource.h"

namespace core {

struct OrderedLinesQuery {
    std::string columns;    // the columns a line is made of: "Nome, Codigo"
    std::string from;       // a table, or tables joined
    std::string where{};    // the rows listed ("" every row), with `params`
    db::Params params{};
    std::string key;        // the lines' order and what typed text is sought in
    std::string tieBreak;   // a unique column ordering the lines of one key
    // Characters of the key at the head of each line (padded or cut to
    // them); 0: the line begins with the whole key.
    int keyWidth = 0;
    std::function<std::string(const db::Recordset&)> line{};
};

class OrderedLines : public ui::ListSource {
public:
    OrderedLines(db::Database database, OrderedLinesQuery query);

    int count() const override { return count_; }
    // A line whose page cannot be read shows blank and is read again when
    // next asked for.
    std::string line(int i) const override;
    int findPrefix(const std::string& prefix, int from = 0) const override;

    static constexpr int PageLines = 64;

    // The statements a source runs: the number of lines, a page of lines
    // (the query's parameters, then how many and from which line), and the
    // number of lines above a typed key (the query's parameters, the key,
    // the query's parameters again).
    static std::string countStatement(const OrderedLinesQuery& query);
    static std::string pageStatement(const OrderedLinesQuery& query);
    static std::string seekStatement(const OrderedLinesQuery& query);
    // The number of lines whose key lies in [low, high) (the query's
    // parameters, low, high): from the place of the text typed before to the
    // place of the text typed now, a keystroke counts only the rows between.
    static std::string rangeStatement(const OrderedLinesQuery& query);

private:
    struct Page {
        std::vector<std::string> lines;
        std::vector<std::string> keys;
    };
    const Page& page(int number) const;
    int seek(const std::string& prefix, const std::string& head) const;
    // The number of lines above the first whose key is `head` or after it.
    int linesBelow(const std::string& head) const;

    db::Database database_;
    OrderedLinesQuery query_;
    std::string pageSql_;
    int count_ = 0;
    mutable std::map<int, Page> pages_;
    // The last key sought and the number of lines below it.
    mutable std::optional<std::pair<std::string, int>> lastSeek_;
};

}  // namespace core
