#pragma once
// A record set: the rows of a table (in its current index order) or of a
// query, with a current row, like the original's table and dynaset objects.
// Copies share one underlying set.
#include <memory>
#include <string>
#include <vector>
#include "platform/runtime/Value.h"

namespace db {

struct RecordsetImpl;

class Recordset {
public:
    Recordset() = default;
    explicit Recordset(std::shared_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}

    bool isOpen() const;
    void close();

    // Table record sets only. Unknown index: Error 3015-like General error.
    void setIndex(const std::string& indexName);
    std::string index() const;
    // Seek with "=" and one value per index column, in the index's order (a
    // prefix of the columns is allowed). Text compares without letter case.
    // Found: that row becomes current. Otherwise noMatch() and no current row.
    void seek(const std::string& comparison, const std::vector<rt::Value>& key);
    bool noMatch() const;

    // Query record sets (tables too): first row, in set order, meeting an SQL
    // condition on the set's columns, with `?` bound to `params`.
    void findFirst(const std::string& criteria, const std::vector<rt::Value>& params = {});
    void findNext(const std::string& criteria, const std::vector<rt::Value>& params = {});

    // Moving drops an unfinished addNew()/edit(), as the original did.
    // moveNext() at EOF and movePrevious() at BOF fail with 3021; after a
    // failed seek there is no current row and eof() is true. A failed find
    // leaves the current row where it was.
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    bool bof() const;
    bool eof() const;
    long long recordCount() const;
    // Reloads the rows (a table set keeps its index and current key when it can).
    void requery();

    // Fields of the current row, by name (letter case ignored). A field that
    // holds nothing reads as Null; empty text stays "". No current row: Error
    // 3021; a row deleted since it became current: 3167. While a row is being
    // added or edited, the values set so far are read back.
    rt::Value field(const std::string& name) const;
    rt::Value operator[](const std::string& name) const { return field(name); }
    std::vector<std::string> fieldNames() const;

    void addNew();
    void edit();
    // Sets a field of the row being added or edited (Error 3020 otherwise).
    void set(const std::string& name, const rt::Value& value);
    // Writes the new or edited row; duplicate key: Error 3022, lock: 3260/3262.
    // After an add the new row becomes current.
    void update();
    void cancelUpdate();
    void remove();   // deletes the current row

private:
    std::shared_ptr<RecordsetImpl> impl_;
};

} // namespace db
