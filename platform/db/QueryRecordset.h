#pragma once
// The rows of one SELECT, read when the set is opened (and again by
// requery()), in the statement's order. When the statement reads a single
// table without grouping (see SqlText::editable), each row also carries its
// rowid and can be edited or deleted, and rows can be added; an added row
// joins the end of the set. FindFirst/FindNext test an SQL condition against
// the held rows, with text compared in our collation (NoCase.h).
#include <optional>
#include "platform/db/RecordsetImpl.h"
#include "platform/db/SqlValue.h"

namespace db {

class Statement;

class QueryRecordset : public RecordsetImpl {
public:
    QueryRecordset(std::shared_ptr<Connection> connection, std::string sql, std::vector<rt::Value> params);

    void findFirst(const std::string& criteria, const std::vector<rt::Value>& params) override;
    void findNext(const std::string& criteria, const std::vector<rt::Value>& params) override;

    void moveFirst() override;
    void moveNext() override;
    void movePrevious() override;
    void moveLast() override;
    long long recordCount() override { return static_cast<long long>(rows_.size()); }
    void requery() override;

    rt::Value field(const std::string& name) override;
    std::vector<std::string> fieldNames() const override;

    void addNew() override;
    void edit() override;
    void set(const std::string& name, const rt::Value& value) override;
    void update() override;
    void remove() override;

private:
    struct Column {
        std::string name;
        std::optional<FieldType> type;
        int tableColumn = -1;   // the table column it reads, editable sets only
    };
    struct Row {
        std::int64_t rowid = 0;
        std::vector<SqlValue> cells;
        std::uint64_t serial = 0;
    };

    void load();
    void read(Statement& st, bool editable);
    void find(std::size_t from, const std::string& criteria, const std::vector<rt::Value>& params);
    int column(const std::string& name) const;
    void needRow() const;
    void needEditable() const;
    void refresh(Row& row);
    void placeAt(std::size_t index);

    std::string sql_;
    std::vector<rt::Value> params_;
    std::optional<TableInfo> table_;   // set when the rows can be written
    std::vector<Column> columns_;
    std::vector<Row> rows_;
    std::size_t pos_ = 0;              // current row index while on a row
    bool onRow_ = false;
    bool deleted_ = false;             // the current row was just deleted
};

} // namespace db
