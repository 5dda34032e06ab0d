#pragma once
// What a screen showed of stored rows, kept from its display to its save.
//
// Another workstation may change a row between the moment a screen shows it
// and the moment the clerk saves it. A screen reads its row through a
// ShownState; its save, inside the write's transaction, reads the same rows
// again and either refuses (compare) or writes only the fields the clerk
// changed (keepText/textChanged), so that nothing the clerk left alone is
// written back over another workstation's change.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Database.h"
#include "platform/runtime/Value.h"

namespace core {

class ShownState {
public:
    // Reads the rows `query` gives (in its order) and keeps `columns` of each
    // (all the query's columns when empty). Replaces what was kept, texts too.
    void read(const db::Database& db, std::string query, db::Params params, std::vector<std::string> columns = {});
    void clear();
    // Nothing read, or the query found no row.
    bool empty() const { return rows_.empty(); }
    // The screen shows what was read with these parameters (a row, or none
    // found under that key): a box's leave step or Enter that names the same
    // key shows nothing again over what the clerk typed since.
    // Never once a save found the rows changed elsewhere (outdated).
    bool readWith(const db::Params& params) const { return !outdated_ && !query_.empty() && params_ == params; }
    // A comparison found the stored rows otherwise than shown: the save
    // refused and asked the clerk to consult the record again, so the next
    // consultation, whatever key it names, reads the rows anew. A new read
    // (or clear) ends it.
    bool outdated() const { return outdated_; }
    std::size_t rows() const { return rows_.size(); }
    // A column's value as shown; Null when it was not kept.
    const rt::Value& value(const std::string& column, std::size_t row = 0) const;

    // The same rows read again, to be called inside the save's transaction.
    enum class Now {
        Same,      // every kept column of every row as shown
        Changed,   // a value differs, or a row came or went
        Gone,      // rows were shown and none is left
    };
    Now compare(const db::Database& db) const;
    // Only these columns are compared (rows coming or going still count).
    Now compare(const db::Database& db, const std::vector<std::string>& columns) const;
    // Only the columns `changes` writes are compared: a save that writes only
    // what the clerk changed refuses when one of them was changed elsewhere.
    Now compareWritten(const db::Database& db, const std::vector<std::pair<std::string, rt::Value>>& changes) const;
    // The kept columns whose stored value (first row) differs now from the
    // shown one; every kept column when the row is gone.
    std::vector<std::string> changedColumns(const db::Database& db) const;

    // What the screen's boxes showed, under any key (a column's name): a save
    // writes a field only when its box no longer shows this text.
    void keepText(const std::string& key, std::string text);
    // True when the box shows something else now, or nothing was kept under
    // the key (a screen that kept nothing writes everything).
    bool textChanged(const std::string& key, const std::string& now) const;

private:
    using Row = std::vector<rt::Value>;
    std::vector<Row> readRows(const db::Database& db) const;
    Now compareRows(const std::vector<Row>& now, const std::vector<std::size_t>& which) const;
    std::size_t columnIndex(const std::string& column) const;   // npos when not kept

    std::string query_;
    db::Params params_;
    std::vector<std::string> columns_;
    std::vector<Row> rows_;
    std::vector<std::pair<std::string, std::string>> texts_;
    // Set by a comparison that found a difference (a const query: the rows
    // kept are not touched, only what the screen may still claim of them).
    mutable bool outdated_ = false;
};

// Writes `changes` (column, value) to the rows of `table` where `where`
// holds (with `params`); writes nothing when `changes` is empty. Returns the
// number of rows changed.
long long UpdateColumns(const db::Database& db, const std::string& table,
                        const std::vector<std::pair<std::string, rt::Value>>& changes, const std::string& where,
                        const db::Params& params);

} // namespace core
