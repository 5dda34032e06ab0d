/*
 * Converts values between the program's rt::Value, SqlValue's own tagged form and SQLite's columns
 * and parameters. On the way in, store picks a storage form from the field's declared type,
 * passing numeric types to storeNumber and using plain when no type applies; bindTo then hands the
 * result to a statement. On the way out, fromColumn, assignColumn or fromValue copy what SQLite
 * holds, and read interprets it by the declared type. The kind tag decides which of the integer,
 * real and string members counts, with text and blobs sharing the string. Input that does not fit
 * its field is mostly kept in another form instead of being refused.
 */
#include "platform/db/SqlValue.h"

#include <cmath>
#include <limits>
#include "platform/runtime/Text.h"

namespace db {

namespace {

// Nearest whole number, halves to even, as the original's integer fields did.
std::optional<std::int64_t> wholeNumber(double d)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(d);
    // The limit lies just under 2^63 (about 9.223e18), so the cast below cannot overflow; NaN and
    // infinities are turned away here too.
    if (!std::isfinite(r) || std::fabs(r) > 9.2e18)
        return std::nullopt;
    return static_cast<std::int64_t>(r);
}

bool isBlankText(const std::string& s)
{
    return rt::Trim(s).empty();
}

std::optional<double> shopNumber(const std::string& s)
{
    // Tested before converting, so that text that is no number comes back empty and storeNumber
    // can keep it as written.
    if (!rt::IsNumeric(s))
        return std::nullopt;
    return rt::Value(s).toDouble();
}

SqlValue plain(const rt::Value& value)
{
    // Chosen by the alternative held, without regard to any field type. The last branch takes what
    // the others leave and stores it as 1 or 0.
    return std::visit(
        [](const auto& v) -> SqlValue {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, rt::Null>)
                return SqlValue();
            else if constexpr (std::is_same_v<T, std::string>)
                return SqlValue::text(v);
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return SqlValue::integer(v);
            else if constexpr (std::is_same_v<T, double>)
                return SqlValue::real(v);
            else if constexpr (std::is_same_v<T, rt::Currency>)
                return SqlValue::real(v.toDouble());
            else if constexpr (std::is_same_v<T, rt::DateTime>)
                return SqlValue::text(v.toIso());
            else
                return SqlValue::integer(v ? 1 : 0);
        },
        value.storage());
}

SqlValue storeNumber(const rt::Value& value, FieldType type)
{
    double d = 0;
    if (value.isText()) {
        const std::string& s = std::get<std::string>(value.storage());
        // Blank text, spaces included, clears the field to Null and does not become 0.
        if (isBlankText(s))
            return SqlValue();
        auto n = shopNumber(s);
        if (!n)
            return SqlValue::text(s);
        d = *n;
    } else if (value.isInt() || value.isBool()) {
        // Whole numbers are stored exactly whatever the numeric type.
        return SqlValue::integer(value.toInt());
    } else if (value.isCurrency()) {
        d = std::get<rt::Currency>(value.storage()).toDouble();
    } else if (value.isDate()) {
        // A date put in a numeric field stays ISO text; it is not turned into a day number.
        return SqlValue::text(value.toDate()->toIso());
    } else {
        d = value.toDouble();
    }
    switch (type) {
    case FieldType::Currency:
        return SqlValue::real(rt::Currency::fromDouble(d).toDouble());
    case FieldType::Single:
        // The trip through float drops the digits a single cannot hold: 0.1 is stored as about
        // 0.100000001490116.
        return SqlValue::real(static_cast<double>(static_cast<float>(d)));
    case FieldType::Double:
        return SqlValue::real(d);
    default: {
        // Byte, Integer and Long end here: 2.5 is stored as 2, while a number beyond the 64-bit
        // range stays a real.
        auto w = wholeNumber(d);
        return w ? SqlValue::integer(*w) : SqlValue::real(d);
    }
    }
}

} // namespace

SqlValue SqlValue::integer(std::int64_t i)
{
    SqlValue v;
    v.kind_ = Kind::Integer;
    v.i_ = i;
    return v;
}

SqlValue SqlValue::real(double d)
{
    SqlValue v;
    v.kind_ = Kind::Real;
    v.d_ = d;
    return v;
}

SqlValue SqlValue::text(std::string s)
{
    SqlValue v;
    v.kind_ = Kind::Text;
    v.s_ = std::move(s);
    return v;
}

SqlValue SqlValue::blob(std::string bytes)
{
    SqlValue v;
    v.kind_ = Kind::Blob;
    v.s_ = std::move(bytes);
    return v;
}

SqlValue SqlValue::fromColumn(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return integer(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT: return real(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: {
        // The text is fetched before its length, since fetching may convert it to UTF-8 and the
        // length must be that of the converted bytes. Passing the length also keeps any zero bytes
        // inside the text.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return text(std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        const int n = sqlite3_column_bytes(stmt, column);
        // SQLite returns a null pointer for an empty blob, so the string is built from it only
        // when there are bytes.
        return blob(n > 0 ? std::string(p, static_cast<std::size_t>(n)) : std::string());
    }
    default: return SqlValue();
    }
}

void SqlValue::assignColumn(sqlite3_stmt* stmt, int column)
{
    // All members are reset first, so that nothing from the cell's previous row shows through the
    // accessors after a change of kind.
    i_ = 0;
    d_ = 0;
    s_.clear();
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        kind_ = Kind::Integer;
        i_ = sqlite3_column_int64(stmt, column);
        return;
    case SQLITE_FLOAT:
        kind_ = Kind::Real;
        d_ = sqlite3_column_double(stmt, column);
        return;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const bool isText = sqlite3_column_type(stmt, column) == SQLITE_TEXT;
        const void* p = isText ? static_cast<const void*>(sqlite3_column_text(stmt, column)) : sqlite3_column_blob(stmt, column);
        const int n = sqlite3_column_bytes(stmt, column);
        kind_ = isText ? Kind::Text : Kind::Blob;
        // With no bytes the string stays empty from the clear above, and the pointer, which may be
        // null, is not used.
        if (n > 0)
            s_.assign(static_cast<const char*>(p), static_cast<std::size_t>(n));
        return;
    }
    default:
        kind_ = Kind::Null;
        return;
    }
}

// Follows the same mapping as fromColumn. Text and blobs are copied, because SQLite's pointers do
// not outlive the value.
SqlValue SqlValue::fromValue(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return integer(sqlite3_value_int64(value));
    case SQLITE_FLOAT: return real(sqlite3_value_double(value));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return text(std::string(p, static_cast<std::size_t>(sqlite3_value_bytes(value))));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_value_blob(value));
        const int n = sqlite3_value_bytes(value);
        return blob(n > 0 ? std::string(p, static_cast<std::size_t>(n)) : std::string());
    }
    default: return SqlValue();
    }
}

void SqlValue::bindTo(sqlite3_stmt* stmt, int index) const
{
    switch (kind_) {
    case Kind::Null: sqlite3_bind_null(stmt, index); break;
    case Kind::Integer: sqlite3_bind_int64(stmt, index, i_); break;
    case Kind::Real: sqlite3_bind_double(stmt, index, d_); break;
    // SQLITE_TRANSIENT makes SQLite take its own copy, which Statement::bindParams relies on: it
    // binds a temporary that is gone before the statement is stepped. An empty string still has a
    // non-null data pointer, so it binds as empty text and not as NULL.
    case Kind::Text: sqlite3_bind_text64(stmt, index, s_.data(), s_.size(), SQLITE_TRANSIENT, SQLITE_UTF8); break;
    case Kind::Blob: sqlite3_bind_blob64(stmt, index, s_.data(), s_.size(), SQLITE_TRANSIENT); break;
    }
}

SqlValue SqlValue::store(const rt::Value& value, std::optional<FieldType> type)
{
    // Null is stored as Null whatever the field type, so the cases below need not test for it.
    if (value.isNull() || !type)
        return plain(value);
    switch (*type) {
    case FieldType::Text:
    case FieldType::Memo:
        // The original engine turned numbers and dates written into a text
        // field into their displayed form ("1,5", "05/01/2024").
        return value.isText() ? plain(value) : SqlValue::text(value.toText());
    case FieldType::Binary:
        // Stored as a blob because SQLite never finds a text value and a blob equal, even with the
        // same bytes.
        if (value.isText())
            return SqlValue::blob(std::get<std::string>(value.storage()));
        return plain(value);
    case FieldType::DateTime: {
        if (value.isDate())
            return plain(value);
        if (value.isText()) {
            const std::string& s = std::get<std::string>(value.storage());
            if (isBlankText(s))
                return SqlValue();
            // Only the parse sees trimmed text; if it fails, the original is stored with its
            // spaces.
            if (auto t = rt::DateTime::parse(rt::Trim(s)))
                return SqlValue::text(t->toIso());
            return SqlValue::text(s);
        }
        // Numbers stay numbers here, and read later takes them as day serials.
        return plain(value);
    }
    case FieldType::Boolean:
        if (value.isText()) {
            const std::string& s = std::get<std::string>(value.storage());
            if (isBlankText(s))
                return SqlValue();
            return SqlValue::integer(value.toBool() ? 1 : 0);
        }
        if (value.isDate())
            return plain(value);
        return SqlValue::integer(value.toBool() ? 1 : 0);
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency:
        return storeNumber(value, *type);
    }
    return plain(value);
}

rt::Value SqlValue::read(std::optional<FieldType> type) const
{
    switch (kind_) {
    case Kind::Null:
        return rt::Value();
    case Kind::Text:
    case Kind::Blob:
        // Text that does not parse as a date falls through and is returned as a plain string.
        if (type == FieldType::DateTime && kind_ == Kind::Text) {
            if (auto t = rt::DateTime::parse(s_))
                return rt::Value(*t);
        }
        return rt::Value(s_);
    case Kind::Integer:
        if (!type)
            return rt::Value(static_cast<long long>(i_));
        switch (*type) {
        case FieldType::Currency: return rt::Value(rt::Currency::fromUnits(i_));
        case FieldType::Boolean: return rt::Value(i_ != 0);
        case FieldType::Single:
        case FieldType::Double: return rt::Value(static_cast<double>(i_));
        // A whole number is a day serial without a time part.
        case FieldType::DateTime: return rt::Value(rt::DateTime(rt::Date::fromSerial(i_)));
        default: return rt::Value(static_cast<long long>(i_));
        }
    case Kind::Real:
        if (!type)
            return rt::Value(d_);
        switch (*type) {
        case FieldType::Currency: return rt::Value(rt::Currency::fromDouble(d_));
        case FieldType::Boolean: return rt::Value(d_ != 0);
        case FieldType::DateTime: {
            // The whole part is the day and the fraction the time: 45000.5 gives day 45000 and 0.5
            // * 86400 = 43200 seconds, which is noon. Rounding to the nearest second absorbs the
            // small error of a binary fraction, where cutting off could lose a second.
            const double day = std::floor(d_);
            const auto seconds = static_cast<std::int64_t>(std::llround((d_ - day) * 86400.0));
            return rt::Value(rt::DateTime(rt::Date::fromSerial(static_cast<std::int64_t>(day))).addSeconds(seconds));
        }
        default: return rt::Value(d_);
        }
    }
    return rt::Value();
}

} // namespace db
