#pragma once
// A table opened as a keyed record set. Nothing is loaded up front: the
// current row is held with its rowid and stored values, and every move is one
// or a few "LIMIT 1" queries that continue from that row in the order of the
// chosen index (its columns, then rowid, the order SQLite's index keeps), so
// a table of any size opens and seeks at the cost of an index look-up.
//
// The current row's values are read again when a write was made through the
// connection since they were read (an UPDATE by statement shows at once);
// writes of other processes show from the next move.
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

    // Runs one positioning query; on a row, makes it current.
    bool fetch(const Criteria& criteria, const std::string& where, const std::vector<SqlValue>& binds,
               const std::string& orderBy);
    bool neighbour(bool forward, const Criteria& criteria);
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
};

} // namespace db
