#pragma once
// A field value as the screens and the database exchange it: Null, text, whole
// number, floating number, money, date-time or yes/no.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"

namespace rt {

struct Null {
    constexpr bool operator==(const Null&) const = default;
};

class Value {
public:
    using Storage = std::variant<Null, std::string, std::int64_t, double, Currency, DateTime, bool>;

    Value() = default;
    Value(Null) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(int i) : v_(static_cast<std::int64_t>(i)) {}
    Value(long i) : v_(static_cast<std::int64_t>(i)) {}
    Value(long long i) : v_(static_cast<std::int64_t>(i)) {}
    Value(double d) : v_(d) {}
    Value(Currency c) : v_(c) {}
    Value(DateTime t) : v_(t) {}
    Value(Date d) : v_(DateTime(d)) {}
    Value(bool b) : v_(b) {}

    bool isNull() const { return std::holds_alternative<Null>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isDouble() const { return std::holds_alternative<double>(v_); }
    bool isCurrency() const { return std::holds_alternative<Currency>(v_); }
    bool isDate() const { return std::holds_alternative<DateTime>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isNumeric() const { return isInt() || isDouble() || isCurrency() || isBool(); }
    const Storage& storage() const { return v_; }

    // Conversions as the screens use them. Null reads as "" / 0 / false.
    // Text converts with the shop's rules ("1.234,56"; a leading number; dd/mm/yyyy).
    std::string toText() const;          // numbers in plain form with a decimal comma; dates dd/mm/yyyy
    std::int64_t toInt() const;          // truncates toward zero
    double toDouble() const;
    Currency toCurrency() const;
    std::optional<DateTime> toDate() const;   // nothing when Null or not a date
    bool toBool() const;

    bool operator==(const Value& o) const = default;

private:
    Storage v_;
};

} // namespace rt
