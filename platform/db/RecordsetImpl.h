#pragma once
// What every kind of record set does; Recordset forwards to it. The table
// kind (TableRecordset) walks a table in index order without loading it; the
// query kind (QueryRecordset) holds the rows of one SELECT.
#include <memory>
#include <string>
#include <vector>
#include "platform/db/Connection.h"
#include "platform/db/EditBuffer.h"
#include "platform/runtime/Value.h"

namespace db {

struct RecordsetImpl {
    explicit RecordsetImpl(std::shared_ptr<Connection> connection) : conn(std::move(connection)) {}
    virtual ~RecordsetImpl() = default;
    RecordsetImpl(const RecordsetImpl&) = delete;
    RecordsetImpl& operator=(const RecordsetImpl&) = delete;

    virtual void setIndex(const std::string& indexName);
    virtual std::string index() const { return {}; }
    virtual void seek(const std::string& comparison, const std::vector<rt::Value>& key);
    virtual void findFirst(const std::string& criteria, const std::vector<rt::Value>& params) = 0;
    virtual void findNext(const std::string& criteria, const std::vector<rt::Value>& params) = 0;

    virtual void moveFirst() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;
    virtual void moveLast() = 0;
    virtual long long recordCount() = 0;
    virtual void requery() = 0;

    virtual rt::Value field(const std::string& name) = 0;
    virtual std::vector<std::string> fieldNames() const = 0;

    virtual void addNew() = 0;
    virtual void edit() = 0;
    virtual void set(const std::string& name, const rt::Value& value) = 0;
    virtual void update() = 0;
    void cancelUpdate() { buffer.cancel(); }
    virtual void remove() = 0;

    std::shared_ptr<Connection> conn;   // null once closed
    EditBuffer buffer;
    bool noMatch = false;
    bool bof = true;
    bool eof = true;
};

} // namespace db
