/*
 * Runs one SELECT, holds its rows in memory and moves a cursor over them, writing single rows back
 * by rowid when the query's shape allows it. load() tries the editable form first and falls back
 * to the plain one; table_ being set afterwards marks the set as writable. Values given after
 * addNew() or edit() wait in the buffer until update(); moving, finding, requerying or removing
 * drops them. Held rows are read again one at a time, when the connection's data serial differs
 * from theirs.
 */
#include "platform/db/QueryRecordset.h"

#include <optional>

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/NoCase.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"

namespace db {

QueryRecordset::QueryRecordset(std::shared_ptr<Connection> connection, std::string sql, std::vector<rt::Value> params)
    : RecordsetImpl(std::move(connection)), sql_(std::move(sql)), params_(std::move(params))
{
    load();
}

namespace {

// Whether a failure to prepare the editable form of a query is a question
// of its shape (a view, a name that is no table, a column the rowid form
// cannot carry), which the plain form answers, rather than the file's.
bool shapeFailure(const Error& error)
{
    // Without an engine code the error number decides. Otherwise the low byte is compared, where
    // SQLite keeps the primary result code: 257 gives 1, SQLITE_ERROR, and counts as shape, while
    // 517 gives 5, SQLITE_BUSY, and load() throws it on.
    return error.engineCode() == 0 ? error.number() == err::ObjectNotFound
                                   : (error.engineCode() & 0xFF) == SQLITE_ERROR;
}

}  // namespace

void QueryRecordset::load()
{
    buffer.cancel();
    rows_.clear();
    columns_.clear();
    table_.reset();
    // Whether a query can be edited is decided when its editable form is
    // prepared; a failure while its rows are read is the file's, and is
    // said as it is: read a second time, the rows would come from outside
    // the caller's write transaction (which a failed read inside it may
    // have ended) and hide the failure from the write.
    std::optional<Statement> editable;
    if (auto e = SqlText::editable(sql_)) {
        try {
            table_ = conn->tableInfo(e->table);
            editable.emplace(*conn, e->sql);
        } catch (const Error& error) {
            if (!shapeFailure(error))
                throw;
            // tableInfo() may have succeeded before the prepare failed; a table left here would
            // let needEditable() pass for rows read without a rowid.
            table_.reset();
        }
    }
    if (editable) {
        read(*editable, true);
    } else {
        Statement plain(*conn, sql_);
        read(plain, false);
    }
    deleted_ = false;
    if (rows_.empty()) {
        onRow_ = false;
        bof = eof = true;
    } else {
        placeAt(0);
    }
}

void QueryRecordset::read(Statement& st, bool editable)
{
    st.bindParams(params_);
    // The editable form returns the rowid as column 0, so the query's own columns start at 1.
    const int first = editable ? 1 : 0;
    for (int i = first; i < st.columnCount(); ++i) {
        Column c{st.columnName(i), st.columnType(i), -1};
        if (editable) {
            const char* table = sqlite3_column_table_name(st.raw(), i);
            const char* origin = sqlite3_column_origin_name(st.raw(), i);
            // An expression has no origin in SQLite, so its tableColumn stays -1 and set() refuses
            // it. In SELECT Nome AS N, Preco * 2 AS P, N is tied to Nome despite the alias and P
            // to nothing.
            if (table != nullptr && origin != nullptr && NoCase::compare(table, table_->name) == 0)
                c.tableColumn = table_->find(origin);
        }
        columns_.push_back(std::move(c));
    }
    // Taken before the first step: if the serial moves on during the read, these rows count as old
    // and refresh() reads them again.
    const std::uint64_t serial = conn->dataSerial();
    while (st.step()) {
        Row row;
        row.rowid = editable ? st.column(0).asInteger() : 0;
        row.serial = serial;
        row.cells.reserve(columns_.size());
        for (std::size_t i = 0; i < columns_.size(); ++i)
            row.cells.push_back(st.column(static_cast<int>(i) + first));
        rows_.push_back(std::move(row));
    }
}

void QueryRecordset::placeAt(std::size_t index)
{
    pos_ = index;
    onRow_ = true;
    deleted_ = false;
    bof = eof = false;
}

int QueryRecordset::column(const std::string& name) const
{
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (NoCase::compare(columns_[i].name, name) == 0)
            return static_cast<int>(i);
    }
    throw Error(err::FieldNotFound, "Item not found in this collection: " + name);
}

void QueryRecordset::needRow() const
{
    // Tested first because remove() clears onRow_ too; the other way round, a deleted row would be
    // reported as no current record.
    if (deleted_)
        throw Error(err::RecordDeleted, "Record is deleted.");
    if (!onRow_)
        throw Error(err::NoCurrentRecord, "No current record.");
}

void QueryRecordset::needEditable() const
{
    if (!table_)
        throw Error(err::NotUpdatable, "Cannot update. Database or object is read-only.");
}

// Reads a held row again by its rowid, unless the set is read-only or the row's serial still
// matches, so further fields of the same row need no new query. Expression cells keep the value
// they had.
void QueryRecordset::refresh(Row& row)
{
    if (!table_ || row.serial == conn->dataSerial())
        return;
    std::string sql;
    std::vector<std::size_t> cells;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].tableColumn < 0)
            continue;
        sql += (sql.empty() ? "SELECT " : ", ")
               + SqlText::quote(table_->columns[static_cast<std::size_t>(columns_[i].tableColumn)].name);
        cells.push_back(i);
    }
    row.serial = conn->dataSerial();
    if (cells.empty())
        return;
    Statement st(*conn, sql + " FROM " + SqlText::quote(table_->name) + " WHERE rowid = ?");
    st.bind(1, SqlValue::integer(row.rowid));
    if (!st.step()) {
        row.serial = 0;   // read again next time, in case it was a rollback
        throw Error(err::RecordDeleted, "Record is deleted.");
    }
    // cells maps result columns back to row cells: with table columns 2, -1 and 0 it holds 0 and
    // 2, so result column 1 lands in row.cells[2].
    for (std::size_t k = 0; k < cells.size(); ++k)
        row.cells[cells[k]] = st.column(static_cast<int>(k));
}

void QueryRecordset::find(std::size_t from, const std::string& criteria, const std::vector<rt::Value>& params)
{
    buffer.cancel();
    // Each held row is offered to the condition as a one-row table whose
    // columns carry our collation, so text compares as it does in the tables.
    std::string sql = "SELECT 1 FROM (SELECT ";
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        sql += (i == 0 ? "?" : ", ?") + std::to_string(i + 1) + " COLLATE " + CollationName + " AS "
               + SqlText::quote(columns_[i].name);
    }
    if (columns_.empty())
        sql += "NULL";
    sql += ") WHERE (" + criteria + ")";
    Statement st(*conn, sql);
    // SQLite numbers a bare ? one above the highest number used so far, so with 3 columns the
    // first one in the criteria is parameter 4. Without this test a placeholder given no value
    // would read as NULL.
    if (st.parameterCount() != static_cast<int>(columns_.size() + params.size()))
        throw Error(err::General, "The criteria and the values given do not match: " + criteria);
    const int first = static_cast<int>(columns_.size()) + 1;
    for (std::size_t k = 0; k < params.size(); ++k)
        st.bind(first + static_cast<int>(k), SqlValue::store(params[k], std::nullopt));
    for (std::size_t i = from; i < rows_.size(); ++i) {
        // A stepped statement must be reset before it is bound again. Resetting keeps the
        // bindings, so the caller's values are bound once above and only the cells change.
        sqlite3_reset(st.raw());
        for (std::size_t c = 0; c < columns_.size(); ++c)
            st.bind(static_cast<int>(c) + 1, rows_[i].cells[c]);
        if (st.step()) {
            noMatch = false;
            placeAt(i);
            return;
        }
    }
    noMatch = true;
}

void QueryRecordset::findFirst(const std::string& criteria, const std::vector<rt::Value>& params)
{
    find(0, criteria, params);
}

void QueryRecordset::findNext(const std::string& criteria, const std::vector<rt::Value>& params)
{
    // After a removal pos_ already indexes the following row, so adding 1 would skip it. Past the
    // end the search starts at rows_.size() and finds nothing.
    const std::size_t from = onRow_ ? pos_ + 1 : deleted_ ? pos_ : (bof ? 0 : rows_.size());
    find(from, criteria, params);
}

void QueryRecordset::moveFirst()
{
    buffer.cancel();
    if (rows_.empty()) {
        onRow_ = deleted_ = false;
        bof = eof = true;
        return;
    }
    placeAt(0);
}

void QueryRecordset::moveLast()
{
    buffer.cancel();
    if (rows_.empty()) {
        onRow_ = deleted_ = false;
        bof = eof = true;
        return;
    }
    placeAt(rows_.size() - 1);
}

void QueryRecordset::moveNext()
{
    buffer.cancel();
    // With B removed from A, B, C, pos_ is still 1 and now indexes C, so the target is pos_
    // itself. From C, index 1 of 2, the target is 2: eof is set, and a further call throws.
    std::size_t target = 0;
    if (onRow_)
        target = pos_ + 1;
    else if (deleted_)
        target = pos_;
    else if (bof && !eof)
        target = 0;
    else
        throw Error(err::NoCurrentRecord, "No current record.");
    if (target < rows_.size())
        return placeAt(target);
    onRow_ = deleted_ = false;
    pos_ = rows_.size();
    eof = true;
    bof = rows_.empty();
}

void QueryRecordset::movePrevious()
{
    buffer.cancel();
    // The row taken is target - 1, so from the end rows_.size() leads to the last row. A target of
    // 0 sets bof instead, which also keeps the unsigned subtraction from wrapping.
    std::size_t target = 0;
    if (onRow_ || deleted_)
        target = pos_;
    else if (eof && !bof)
        target = rows_.size();
    else
        throw Error(err::NoCurrentRecord, "No current record.");
    if (target > 0 && target <= rows_.size())
        return placeAt(target - 1);
    onRow_ = deleted_ = false;
    pos_ = 0;
    bof = true;
    eof = rows_.empty();
}

void QueryRecordset::requery()
{
    load();
}

rt::Value QueryRecordset::field(const std::string& name)
{
    const int i = column(name);
    const Column& c = columns_[static_cast<std::size_t>(i)];
    // Values already set win. A column not yet set reads as an empty value in an add, which has no
    // stored row; in an edit it falls through to the current row.
    if (buffer.mode() != EditBuffer::Mode::None) {
        if (c.tableColumn >= 0) {
            if (const auto& p = buffer.pending(c.tableColumn))
                return p->read(c.type);
        }
        if (buffer.mode() == EditBuffer::Mode::Add)
            return rt::Value();
    }
    needRow();
    Row& row = rows_[pos_];
    refresh(row);
    return row.cells[static_cast<std::size_t>(i)].read(c.type);
}

std::vector<std::string> QueryRecordset::fieldNames() const
{
    std::vector<std::string> out;
    for (const auto& c : columns_)
        out.push_back(c.name);
    return out;
}

void QueryRecordset::addNew()
{
    needEditable();
    // The buffer is sized by the table's columns, not the query's, which is why set() and field()
    // address it through tableColumn.
    buffer.start(EditBuffer::Mode::Add, table_->columns.size());
}

void QueryRecordset::edit()
{
    needEditable();
    needRow();
    buffer.start(EditBuffer::Mode::Edit, table_->columns.size());
}

void QueryRecordset::set(const std::string& name, const rt::Value& value)
{
    if (buffer.mode() == EditBuffer::Mode::None)
        throw Error(err::NoEditInProgress, "Update or CancelUpdate without AddNew or Edit.");
    const int i = column(name);
    const int t = columns_[static_cast<std::size_t>(i)].tableColumn;
    if (t < 0)
        throw Error(err::NotUpdatable, "Field '" + name + "' cannot be updated.");
    buffer.set(t, SqlValue::store(value, table_->columns[static_cast<std::size_t>(t)].type));
}

void QueryRecordset::update()
{
    switch (buffer.mode()) {
    case EditBuffer::Mode::None:
        throw Error(err::NoEditInProgress, "Update or CancelUpdate without AddNew or Edit.");
    case EditBuffer::Mode::Add: {
        Row row;
        row.rowid = buffer.insert(*conn, *table_);
        row.cells.resize(columns_.size());
        rows_.push_back(std::move(row));
        buffer.cancel();
        placeAt(rows_.size() - 1);
        break;
    }
    case EditBuffer::Mode::Edit:
        // Moves, finds, requery() and remove() cancel the buffer, so in this mode pos_ is still
        // the row edit() was called on.
        needRow();
        if (!buffer.update(*conn, *table_, rows_[pos_].rowid)) {
            buffer.cancel();
            throw Error(err::RecordDeleted, "Record is deleted.");
        }
        buffer.cancel();
        break;
    }
    // The zero serial makes refresh() read the row back, so the cells show what the table really
    // stored, column defaults included.
    rows_[pos_].serial = 0;
    refresh(rows_[pos_]);
}

void QueryRecordset::remove()
{
    needEditable();
    buffer.cancel();
    needRow();
    Statement st(*conn, "DELETE FROM " + SqlText::quote(table_->name) + " WHERE rowid = ?");
    st.bind(1, SqlValue::integer(rows_[pos_].rowid));
    st.step();
    // Read straight after the delete, since a later write on this connection would replace the
    // count.
    const bool gone = sqlite3_changes(conn->handle()) > 0;
    conn->noteWrite();
    // The held row goes even when the table no longer had it, and the throw waits until the
    // position is settled. pos_ stays and now indexes the following row.
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pos_));
    onRow_ = false;
    deleted_ = true;
    if (!gone)
        throw Error(err::RecordDeleted, "Record is deleted.");
}

} // namespace db
