#include "core/OrderedLines.h"

#include "platform/db/Error.h"
#include "platform/db/NoCase.h"
#include "platform/runtime/Text.h"

namespace core {

namespace {

std::string Filtered(const OrderedLinesQuery& query, const std::string& condition)
{
    if (query.where.empty())
        return condition.empty() ? std::string() : " WHERE " + condition;
    return " WHERE (" + query.where + ")" + (condition.empty() ? std::string() : " AND " + condition);
}

}  // namespace

std::string OrderedLines::countStatement(const OrderedLinesQuery& query)
{
    return "SELECT COUNT(*) FROM " + query.from + Filtered(query, "");
}

std::string OrderedLines::pageStatement(const OrderedLinesQuery& query)
{
    return "SELECT " + query.columns + ", " + query.key + " AS ListKey FROM " + query.from + Filtered(query, "")
           + " ORDER BY " + query.key + ", " + query.tieBreak + " LIMIT ? OFFSET ?";
}

std::string OrderedLines::seekStatement(const OrderedLinesQuery& query)
{
    // Empty keys sort first, below any typed text.
    return "SELECT (SELECT COUNT(*) FROM " + query.from + Filtered(query, query.key + " < ?")
           + ") + (SELECT COUNT(*) FROM " + query.from + Filtered(query, query.key + " IS NULL") + ")";
}

std::string OrderedLines::rangeStatement(const OrderedLinesQuery& query)
{
    return "SELECT COUNT(*) FROM " + query.from + Filtered(query, query.key + " >= ? AND " + query.key + " < ?");
}

OrderedLines::OrderedLines(db::Database database, OrderedLinesQuery query)
    : database_(std::move(database)), query_(std::move(query)), pageSql_(pageStatement(query_))
{
    count_ = static_cast<int>(database_.scalar(countStatement(query_), query_.params).toInt());
}

const OrderedLines::Page& OrderedLines::page(int number) const
{
    if (auto at = pages_.find(number); at != pages_.end())
        return at->second;
    db::Params params = query_.params;
    params.emplace_back(PageLines);
    params.emplace_back(number * PageLines);
    Page read;
    for (db::Recordset rows = database_.openQuery(pageSql_, params); !rows.eof(); rows.moveNext()) {
        read.lines.push_back(query_.line(rows));
        const rt::Value key = rows.field("ListKey");
        read.keys.push_back(key.isNull() ? std::string() : key.toText());
    }
    return pages_.emplace(number, std::move(read)).first->second;
}

std::string OrderedLines::line(int i) const
{
    try {
        const Page& p = page(i / PageLines);
        const auto at = static_cast<std::size_t>(i % PageLines);
        return at < p.lines.size() ? p.lines[at] : std::string();
    } catch (const db::Error&) {
        return {};
    }
}

int OrderedLines::findPrefix(const std::string& prefix, int from) const
{
    const std::string head =
        rt::RTrim(query_.keyWidth > 0 ? rt::Left(prefix, static_cast<std::size_t>(query_.keyWidth)) : prefix);
    // Only the search from the top has a place in the key's order to start
    // from; a head of blanks can stand before any key.
    if (from != 0 || head.empty())
        return ListSource::findPrefix(prefix, from);
    // Every line beginning with the typed text has a key in [head, end) of
    // our text order; the first of them is found by counting the rows below
    // head (empty keys sort first), then the lines of the range are read
    // until one begins with the typed text as the list compares it.
    try {
        return seek(prefix, head);
    } catch (const db::Error&) {
        return -1;   // the list stays where it is
    }
}

int OrderedLines::linesBelow(const std::string& head) const
{
    int below = 0;
    if (!lastSeek_) {
        db::Params params = query_.params;
        params.emplace_back(head);
        params.insert(params.end(), query_.params.begin(), query_.params.end());
        below = static_cast<int>(database_.scalar(seekStatement(query_), params).toInt());
    } else {
        const auto& [last, lastBelow] = *lastSeek_;
        const bool after = db::NoCase::compare(head, last) >= 0;
        db::Params params = query_.params;
        params.emplace_back(after ? last : head);
        params.emplace_back(after ? head : last);
        const int between = static_cast<int>(database_.scalar(rangeStatement(query_), params).toInt());
        below = after ? lastBelow + between : lastBelow - between;
    }
    lastSeek_.emplace(head, below);
    return below;
}

int OrderedLines::seek(const std::string& prefix, const std::string& head) const
{
    const int start = linesBelow(head);
    const std::string end = db::prefixRangeEnd(head);
    for (int i = start; i < count_; ++i) {
        const Page& p = page(i / PageLines);
        const auto at = static_cast<std::size_t>(i % PageLines);
        if (at >= p.lines.size())
            break;
        if (!end.empty() && db::NoCase::compare(p.keys[at], end) >= 0)
            break;
        if (begins(p.lines[at], prefix))
            return i;
    }
    return -1;
}

}  // namespace core
