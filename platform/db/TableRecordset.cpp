#include "platform/db/TableRecordset.h"

#include <algorithm>
#include "platform/db/NoCase.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"

namespace db {

namespace {

// The most rows one read brings ahead of a walk: enough to make the read's
// own cost small against the rows' (a few hundred microseconds of copying).
constexpr std::size_t MaxReadAhead = 256;
// How long rows read ahead are trusted once the file's change counter has
// said that nothing changed. On a local disk the counter is exact; a shared
// folder may serve an unlocked read of it from its cache, so the rows are
// read again after this while at the latest.
constexpr std::chrono::milliseconds AheadLifetime{100};

} // namespace

TableRecordset::TableRecordset(std::shared_ptr<Connection> connection, const TableInfo& table)
    : RecordsetImpl(std::move(connection)), table_(table)
{
    selectHead_ = "SELECT rowid";
    for (const auto& c : table_.columns)
        selectHead_ += ", " + SqlText::quote(c.name);
    selectHead_ += " FROM " + SqlText::quote(table_.name);
    moveFirst();
}

int TableRecordset::column(const std::string& name) const
{
    const int i = table_.find(name);
    if (i < 0)
        throw Error(err::FieldNotFound, "Item not found in this collection: " + name);
    return i;
}

void TableRecordset::needRow() const
{
    if (position_ == Position::Deleted)
        throw Error(err::RecordDeleted, "Record is deleted.");
    if (position_ != Position::Row)
        throw Error(err::NoCurrentRecord, "No current record.");
}

void TableRecordset::setIndex(const std::string& indexName)
{
    buffer.cancel();
    if (indexName.empty()) {
        indexName_.clear();
        order_.clear();
        uniqueIndex_ = false;
    } else {
        std::string name;
        {
            Statement st(*conn, "SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE");
            st.bind(1, SqlValue::text(indexName));
            if (!st.step() || NoCase::compare(st.column(1).asText(), table_.name) != 0)
                throw Error(err::IndexNotFound, "'" + indexName + "' isn't an index in table " + table_.name + ".");
            name = st.column(0).asText();
        }
        std::vector<OrderColumn> order;
        {
            Statement st(*conn, "SELECT cid, \"desc\", coll FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno");
            st.bind(1, SqlValue::text(name));
            while (st.step()) {
                const auto cid = st.column(0).asInteger();
                if (cid < 0 || cid >= static_cast<std::int64_t>(table_.columns.size()))
                    throw Error(err::NotSupported, "Index " + name + " is on an expression.");
                const auto& col = table_.columns[static_cast<std::size_t>(cid)];
                order.push_back({static_cast<int>(cid), st.column(1).asInteger() != 0,
                                 SqlText::quote(col.name) + " COLLATE " + SqlText::quote(st.column(2).asText())});
            }
        }
        bool unique = false;
        {
            Statement st(*conn, "SELECT \"unique\", partial FROM pragma_index_list(?) WHERE name = ?");
            st.bind(1, SqlValue::text(table_.name));
            st.bind(2, SqlValue::text(name));
            // A partial index is unique only among the rows it holds.
            if (st.step())
                unique = st.column(0).asInteger() != 0 && st.column(1).asInteger() == 0;
        }
        indexName_ = name;
        order_ = std::move(order);
        uniqueIndex_ = unique;
    }
    // The current row stays current; it now has neighbours in the new order.
    dropAhead();
    streak_ = 0;
    if (position_ != Position::Row)
        moveFirst();
}

std::string TableRecordset::orderBy(bool forward, std::size_t from) const
{
    std::string out;
    for (std::size_t i = from; i < order_.size(); ++i) {
        const bool desc = order_[i].descending == forward;
        out += order_[i].expression + (desc ? " DESC, " : " ASC, ");
    }
    out += forward ? "rowid ASC" : "rowid DESC";
    return out;
}

std::size_t TableRecordset::fetch(const Criteria& criteria, const std::string& where,
                                  const std::vector<SqlValue>& binds, const std::string& orderByText, std::size_t limit)
{
    std::string sql = selectHead_;
    std::string condition;
    if (criteria.text != nullptr)
        condition = "(" + *criteria.text + ")";
    if (!where.empty())
        condition += (condition.empty() ? "" : " AND ") + where;
    if (!condition.empty())
        sql += " WHERE " + condition;
    sql += " ORDER BY " + orderByText + " LIMIT ?";

    Statement st(*conn, sql);
    int next = 1;
    if (criteria.params != nullptr) {
        for (const auto& p : *criteria.params)
            st.bind(next++, SqlValue::store(p, std::nullopt));
    }
    for (const auto& b : binds)
        st.bind(next++, b);
    if (next != st.parameterCount())
        throw Error(err::General, "The criteria and the values given do not match: " + (criteria.text ? *criteria.text : sql));
    st.bind(next, SqlValue::integer(static_cast<std::int64_t>(limit)));
    sqlite3_stmt* raw = st.raw();
    const int columns = static_cast<int>(table_.columns.size());
    std::size_t added = 0;
    while (added < limit && st.step()) {
        if (readCount_ == read_.size())
            read_.emplace_back();
        Row& row = read_[readCount_++];
        row.rowid = sqlite3_column_int64(raw, 0);
        row.cells.resize(table_.columns.size());
        for (int i = 0; i < columns; ++i)
            row.cells[static_cast<std::size_t>(i)].assignColumn(raw, i + 1);
        ++added;
    }
    return added;
}

void TableRecordset::startReading()
{
    readCount_ = 0;
    nextAhead_ = 0;
    aheadToEnd_ = false;
}

bool TableRecordset::landOnFirstRead()
{
    if (readCount_ == 0)
        return false;
    Row& first = read_[0];
    std::swap(cells_, first.cells);
    rowid_ = first.rowid;
    nextAhead_ = 1;
    serial_ = conn->dataSerial();
    position_ = Position::Row;
    bof = eof = false;
    return true;
}

bool TableRecordset::position(const Criteria& criteria, const std::string& where, const std::vector<SqlValue>& binds,
                              const std::string& orderByText)
{
    dropAhead();
    streak_ = 0;
    fetch(criteria, where, binds, orderByText, 1);
    return landOnFirstRead();
}

// The row after (or before) the current one in index order. For an order
// (c1, c2, ..., rowid) the next row either shares all of c1..cn and has a
// larger rowid, or shares c1..ck and is past the current value of ck+1; each
// case is one range query that an index answers directly, tried from the
// innermost column out.
bool TableRecordset::neighbour(bool forward, const Criteria& criteria, std::size_t limit)
{
    // Continue from the row's key as stored now; a row gone meanwhile is
    // continued from as it was last read.
    if (position_ == Position::Row && serial_ != conn->dataSerial() && !reload())
        position_ = Position::Deleted;
    const std::size_t n = order_.size();
    bool anyNull = false;
    for (const auto& o : order_)
        anyNull = anyNull || cells_[static_cast<std::size_t>(o.column)].isNull();

    auto equalPrefix = [&](std::size_t count, std::string& where, std::vector<SqlValue>& binds) {
        for (std::size_t i = 0; i < count; ++i) {
            const SqlValue& v = cells_[static_cast<std::size_t>(order_[i].column)];
            if (!where.empty())
                where += " AND ";
            if (v.isNull()) {
                where += order_[i].expression + " IS NULL";
            } else {
                where += order_[i].expression + " = ?";
                binds.push_back(v);
            }
        }
    };

    // The rows read go to read_; the current row's cells stay as they are
    // until the first of them becomes current.
    startReading();
    const SqlValue rowid = SqlValue::integer(rowid_);
    std::size_t got = 0;
    auto read = [&](const std::string& where, const std::vector<SqlValue>& binds, const std::string& order) {
        got += fetch(criteria, where, binds, order, limit - got);
        return got == limit;
    };
    if (!(uniqueIndex_ && !anyNull && n > 0)) {
        std::string where;
        std::vector<SqlValue> binds;
        equalPrefix(n, where, binds);
        where += std::string(where.empty() ? "" : " AND ") + (forward ? "rowid > ?" : "rowid < ?");
        binds.push_back(rowid);
        if (read(where, binds, forward ? "rowid ASC" : "rowid DESC"))
            return landOnFirstRead();
    }
    for (std::size_t level = n; level-- > 0;) {
        const OrderColumn& col = order_[level];
        const SqlValue& v = cells_[static_cast<std::size_t>(col.column)];
        const bool towardsLarger = forward != col.descending;
        std::string where;
        std::vector<SqlValue> binds;
        equalPrefix(level, where, binds);
        const std::string lead = where.empty() ? "" : " AND ";
        const std::string order = orderBy(forward, level);
        if (towardsLarger) {
            // NULL sorts first, so everything not NULL lies past a NULL.
            std::vector<SqlValue> b = binds;
            std::string w = where + lead + col.expression + (v.isNull() ? " IS NOT NULL" : " > ?");
            if (!v.isNull())
                b.push_back(v);
            if (read(w, b, order))
                return landOnFirstRead();
        } else if (!v.isNull()) {
            // Smaller values first, then the NULLs at the far end.
            std::vector<SqlValue> b = binds;
            b.push_back(v);
            if (read(where + lead + col.expression + " < ?", b, order))
                return landOnFirstRead();
            if (read(where + lead + col.expression + " IS NULL", binds, order))
                return landOnFirstRead();
        }
    }
    aheadToEnd_ = got > 0;
    return landOnFirstRead();
}

void TableRecordset::fellOff(bool forward)
{
    position_ = Position::None;
    bof = !forward;
    eof = forward;
    Statement st(*conn, "SELECT 1 FROM " + SqlText::quote(table_.name) + " LIMIT 1");
    if (!st.step())
        bof = eof = true;
}

void TableRecordset::seek(const std::string& comparison, const std::vector<rt::Value>& key)
{
    buffer.cancel();
    if (comparison != "=")
        throw Error(err::NotSupported, "Seek supports the comparison \"=\" only.");
    if (order_.empty())
        throw Error(err::General, "Choose an index before seeking in table " + table_.name + ".");
    if (key.empty() || key.size() > order_.size())
        throw Error(err::General, "Seek on index " + indexName_ + " takes 1 to " + std::to_string(order_.size())
                                      + " values.");
    std::string where;
    std::vector<SqlValue> binds;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto& col = table_.columns[static_cast<std::size_t>(order_[i].column)];
        const SqlValue v = SqlValue::store(key[i], col.type);
        if (!where.empty())
            where += " AND ";
        if (v.isNull()) {
            where += order_[i].expression + " IS NULL";
        } else {
            where += order_[i].expression + " = ?";
            binds.push_back(v);
        }
    }
    noMatch = !position({}, where, binds, orderBy(true, 0));
    if (noMatch) {
        position_ = Position::None;
        bof = false;
        eof = true;
    }
}

void TableRecordset::findFirst(const std::string& criteria, const std::vector<rt::Value>& params)
{
    buffer.cancel();
    noMatch = !position({&criteria, &params}, "", {}, orderBy(true, 0));
}

void TableRecordset::findNext(const std::string& criteria, const std::vector<rt::Value>& params)
{
    if (position_ == Position::None)
        return findFirst(criteria, params);
    buffer.cancel();
    dropAhead();
    streak_ = 0;
    noMatch = !neighbour(true, {&criteria, &params}, 1);
}

void TableRecordset::moveFirst()
{
    buffer.cancel();
    if (!position({}, "", {}, orderBy(true, 0))) {
        position_ = Position::None;
        bof = eof = true;
    }
}

void TableRecordset::moveLast()
{
    buffer.cancel();
    if (!position({}, "", {}, orderBy(false, 0))) {
        position_ = Position::None;
        bof = eof = true;
    }
}

void TableRecordset::moveNext()
{
    buffer.cancel();
    if (position_ == Position::None) {
        if (eof || !bof)
            throw Error(err::NoCurrentRecord, "No current record.");
        return moveFirst();
    }
    step(true);
}

void TableRecordset::movePrevious()
{
    buffer.cancel();
    if (position_ == Position::None) {
        if (bof || !eof)
            throw Error(err::NoCurrentRecord, "No current record.");
        return moveLast();
    }
    step(false);
}

void TableRecordset::step(bool forward)
{
    // A write since the last move may come again at every move (a walk that
    // edits each row it passes): then rows read ahead would go to waste.
    if (conn->dataSerial() != walkSerial_)
        streak_ = 0;
    if (!fromAhead(forward)) {
        const std::optional<std::uint32_t> mark = conn->fileChangeCounter();
        const std::size_t limit = mark ? std::clamp<std::size_t>(streak_, 1, MaxReadAhead) : 1;
        if (neighbour(forward, {}, limit)) {
            aheadForward_ = forward;
            aheadSerial_ = conn->dataSerial();
            aheadFileMark_ = mark;
            aheadTime_ = std::chrono::steady_clock::now();
        } else {
            fellOff(forward);
        }
    }
    ++streak_;
    walkSerial_ = conn->dataSerial();
}

bool TableRecordset::fromAhead(bool forward)
{
    if (nextAhead_ >= readCount_ && !aheadToEnd_)
        return false;
    // The counter is read last: it is the one check that costs a system call.
    const bool trusted = position_ == Position::Row && aheadForward_ == forward && aheadSerial_ == conn->dataSerial()
                         && std::chrono::steady_clock::now() - aheadTime_ < AheadLifetime
                         && conn->fileChangeCounter() == aheadFileMark_;
    if (!trusted) {
        dropAhead();
        return false;
    }
    if (nextAhead_ < readCount_) {
        Row& row = read_[nextAhead_++];
        std::swap(cells_, row.cells);
        rowid_ = row.rowid;
        serial_ = aheadSerial_;
        bof = eof = false;
        return true;
    }
    // The read reached the end of the table, which has rows (the current one).
    dropAhead();
    position_ = Position::None;
    bof = !forward;
    eof = forward;
    return true;
}

void TableRecordset::dropAhead()
{
    if (nextAhead_ < readCount_)
        streak_ = 0;   // the walk turned or stopped short of what was read
    readCount_ = nextAhead_ = 0;
    aheadToEnd_ = false;
}

long long TableRecordset::recordCount()
{
    Statement st(*conn, "SELECT count(*) FROM " + SqlText::quote(table_.name));
    st.step();
    return st.column(0).asInteger();
}

bool TableRecordset::reload()
{
    Statement st(*conn, selectHead_ + " WHERE rowid = ?");
    st.bind(1, SqlValue::integer(rowid_));
    if (!st.step())
        return false;
    for (std::size_t i = 0; i < cells_.size(); ++i)
        cells_[i].assignColumn(st.raw(), static_cast<int>(i) + 1);
    serial_ = conn->dataSerial();
    return true;
}

void TableRecordset::requery()
{
    buffer.cancel();
    dropAhead();
    streak_ = 0;
    if (position_ == Position::None)
        return moveFirst();
    if (position_ == Position::Row && reload()) {
        position_ = Position::Row;
        bof = eof = false;
        return;
    }
    // The row is gone: its old key still places us before its successor.
    if (!neighbour(true, {}, 1))
        fellOff(true);
}

rt::Value TableRecordset::field(const std::string& name)
{
    const int i = column(name);
    const auto type = table_.columns[static_cast<std::size_t>(i)].type;
    if (buffer.mode() != EditBuffer::Mode::None) {
        if (const auto& p = buffer.pending(i))
            return p->read(type);
        if (buffer.mode() == EditBuffer::Mode::Add)
            return rt::Value();
    }
    needRow();
    if (serial_ != conn->dataSerial() && !reload()) {
        position_ = Position::Deleted;
        needRow();
    }
    return cells_[static_cast<std::size_t>(i)].read(type);
}

std::vector<std::string> TableRecordset::fieldNames() const
{
    std::vector<std::string> out;
    for (const auto& c : table_.columns)
        out.push_back(c.name);
    return out;
}

void TableRecordset::addNew()
{
    buffer.start(EditBuffer::Mode::Add, table_.columns.size());
}

void TableRecordset::edit()
{
    needRow();
    buffer.start(EditBuffer::Mode::Edit, table_.columns.size());
}

void TableRecordset::set(const std::string& name, const rt::Value& value)
{
    if (buffer.mode() == EditBuffer::Mode::None)
        throw Error(err::NoEditInProgress, "Update or CancelUpdate without AddNew or Edit.");
    const int i = column(name);
    buffer.set(i, SqlValue::store(value, table_.columns[static_cast<std::size_t>(i)].type));
}

void TableRecordset::update()
{
    switch (buffer.mode()) {
    case EditBuffer::Mode::None:
        throw Error(err::NoEditInProgress, "Update or CancelUpdate without AddNew or Edit.");
    case EditBuffer::Mode::Add:
        rowid_ = buffer.insert(*conn, table_);
        cells_.assign(table_.columns.size(), SqlValue());
        break;
    case EditBuffer::Mode::Edit:
        needRow();
        if (!buffer.update(*conn, table_, rowid_)) {
            buffer.cancel();
            position_ = Position::Deleted;
            needRow();
        }
        break;
    }
    buffer.cancel();
    // The write moved the connection's serial on, so the row's stored values
    // are read back when next needed, not here: a screen that adds many rows
    // reads none of them.
    position_ = Position::Row;
    bof = eof = false;
}

void TableRecordset::remove()
{
    buffer.cancel();
    needRow();
    Statement st(*conn, "DELETE FROM " + SqlText::quote(table_.name) + " WHERE rowid = ?");
    st.bind(1, SqlValue::integer(rowid_));
    st.step();
    const bool gone = sqlite3_changes(conn->handle()) > 0;
    conn->noteWrite();
    position_ = Position::Deleted;
    if (!gone)
        throw Error(err::RecordDeleted, "Record is deleted.");
}

} // namespace db
