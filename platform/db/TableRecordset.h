#pragma once
// A table opened as a keyed record set. Nothing is loaded up front: the
// current row is held with its rowid and stored values, and a move runs one
// or a few range queries that continue from that row in the order of the
// chosen index (its columns, then rowid, the order SQLite's index keeps), so
// a table of any size opens and seeks at the cost of an index look-up.
//
// A walk reads ahead: while moves in one direction follow each other with no
// write through the connection between them, each query brings as many of
// the following rows as the walk has already made moves (up to a few
// hundred), and the next moves take them from memory, about as cheaply as
// stepping one open statement, without keeping a read lock between calls.
// Rows read ahead are used only while nothing can have changed them: no
// write through the connection (any record set or statement), the file's
// change counter as it was when they were read (another connection's
// commit), and for a short while only. Otherwise the move continues from the
// current row's key as stored now, as a move without read-ahead does.
//
// The current row's values are read again when a write was made through the
// connection since they were read (an UPDATE by statement shows at once);
// writes of other processes show from the next move.
#include <chrono>
#include <optional>
#include "platform/db/RecordsetImpl.h"
#include "platform/db/SqlValue.h"

namespace db {

class TableRecordset : public RecordsetImpl {
public:
    TableRecordset(std::shared_ptr<Connection> connection, const TableInfo& table);

    void setIndex(const std::string& indexName) override;
    std::string index() const override { return indexName_; }
    void seek(const std::string& comparison, const std::vector<rt::Value>& key) override;
    void findFirst(const std::string& criteria, const std::vector<rt::Value>& params) override;
    void findNext(const std::string& criteria, const std::vector<rt::Value>& params) override;

    void moveFirst() override;
    void moveNext() override;
    void movePrevious() override;
    void moveLast() override;
    long long recordCount() override;
    void requery() override;

    rt::Value field(const std::string& name) override;
    std::vector<std::string> fieldNames() const override;

    void addNew() override;
    void edit() override;
    void set(const std::string& name, const rt::Value& value) override;
    void update() override;
    void remove() override;

private:
    struct OrderColumn {
        int column;              // position in table_.columns
        bool descending;
        std::string expression;  // quoted name with the index's collation
    };
    enum class Position { None, Row, Deleted };
    struct Criteria {
        const std::string* text = nullptr;
        const std::vector<rt::Value>* params = nullptr;
    };

    struct Row {
        std::int64_t rowid = 0;
        std::vector<SqlValue> cells;
    };

    // Runs one positioning query and adds up to `limit` of its rows to the
    // rows read; returns how many it added.
    std::size_t fetch(const Criteria& criteria, const std::string& where, const std::vector<SqlValue>& binds,
                      const std::string& orderBy, std::size_t limit);
    // The first row in `orderBy` meeting the conditions becomes current.
    bool position(const Criteria& criteria, const std::string& where, const std::vector<SqlValue>& binds,
                  const std::string& orderBy);
    // Reads up to `limit` rows after (or before) the current one; the first
    // becomes current.
    bool neighbour(bool forward, const Criteria& criteria, std::size_t limit);
    void startReading();
    bool landOnFirstRead();
    // A move of a walk: from the rows read ahead when they can be trusted.
    void step(bool forward);
    bool fromAhead(bool forward);
    void dropAhead();
    std::string orderBy(bool forward, std::size_t from) const;
    void fellOff(bool forward);
    bool reload();
    int column(const std::string& name) const;
    void needRow() const;

    TableInfo table_;
    std::string indexName_;
    std::vector<OrderColumn> order_;
    bool uniqueIndex_ = false;
    std::string selectHead_;

    Position position_ = Position::None;
    std::int64_t rowid_ = 0;
    std::vector<SqlValue> cells_;
    std::uint64_t serial_ = 0;

    // The rows of the last read: [0, nextAhead_) taken, the rest ahead of
    // the current row in the walk's direction. The vector only grows, so a
    // walk refills the same cells.
    std::vector<Row> read_;
    std::size_t readCount_ = 0;
    std::size_t nextAhead_ = 0;
    bool aheadForward_ = true;
    bool aheadToEnd_ = false;   // the read reached the end of the table
    std::uint64_t aheadSerial_ = 0;
    std::optional<std::uint32_t> aheadFileMark_;
    std::chrono::steady_clock::time_point aheadTime_;
    // Moves made one after the other with no write between them.
    std::size_t streak_ = 0;
    std::uint64_t walkSerial_ = 0;
};

} // namespace db
