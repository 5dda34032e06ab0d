#pragma once
// One stored value exactly as SQLite holds it, and the two conversions between
// it and the program's rt::Value for a column of a given declared type. Record
// sets keep their current row in this form so that moving on from it compares
// the very bytes the index holds.
#include <cstdint>
#include <optional>
#include <string>
#include <sqlite3.h>
#include "platform/db/Schema.h"
#include "platform/runtime/Value.h"

namespace db {

class SqlValue {
public:
    enum class Kind { Null, Integer, Real, Text, Blob };

    SqlValue() = default;
    static SqlValue integer(std::int64_t i);
    static SqlValue real(double d);
    static SqlValue text(std::string s);
    static SqlValue blob(std::string bytes);
    static SqlValue fromColumn(sqlite3_stmt* stmt, int column);
    static SqlValue fromValue(sqlite3_value* value);
    // Becomes the column's value, reusing the text buffer already held (a
    // walk reads many rows into the same cells).
    void assignColumn(sqlite3_stmt* stmt, int column);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    std::int64_t asInteger() const { return i_; }
    double asReal() const { return d_; }
    const std::string& asText() const { return s_; }
    void bindTo(sqlite3_stmt* stmt, int index) const;

    // What a value assigned to a field of `type` is stored as. Text typed into
    // a date or money field is read in the shop's format (as the original
    // engine converted it); empty text there stores Null; text that is not a
    // date or number is kept as written. Dates are stored as ISO text, money
    // as a number rounded to four decimals, yes/no as 1/0. Without a type the
    // value is stored in its plain form (the rule for bound statement values).
    static SqlValue store(const rt::Value& value, std::optional<FieldType> type);
    // The value read back from a field of `type`: money columns give
    // rt::Currency, date columns rt::DateTime, yes/no columns bool. A stored
    // value that does not fit its column's type is returned as it is.
    rt::Value read(std::optional<FieldType> type) const;

private:
    Kind kind_ = Kind::Null;
    std::int64_t i_ = 0;
    double d_ = 0;
    std::string s_;
};

} // namespace db
