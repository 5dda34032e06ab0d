#pragma once
// A value of the formula language: Null, text, number (exact decimal, the
// same fixed point as money), date or yes/no.
#include <string>
#include <variant>
#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Value.h"

namespace report {

class FormulaValue {
public:
    using Storage = std::variant<std::monostate, std::string, rt::Currency, rt::Date, bool>;

    FormulaValue() = default;
    FormulaValue(std::string s) : v_(std::move(s)) {}
    FormulaValue(const char* s) : v_(std::string(s)) {}
    FormulaValue(rt::Currency n) : v_(n) {}
    FormulaValue(rt::Date d) : v_(d) {}
    FormulaValue(bool b) : v_(b) {}
    static FormulaValue number(std::int64_t n) { return FormulaValue(rt::Currency::fromUnits(n)); }
    // From a field of the database: whole and floating numbers and money become
    // numbers, date-times dates (the time of day is dropped).
    static FormulaValue fromField(const rt::Value& value);

    bool isNull() const { return v_.index() == 0; }
    bool isText() const { return v_.index() == 1; }
    bool isNumber() const { return v_.index() == 2; }
    bool isDate() const { return v_.index() == 3; }
    bool isBool() const { return v_.index() == 4; }

    const std::string& text() const { return std::get<std::string>(v_); }
    rt::Currency number() const { return std::get<rt::Currency>(v_); }
    rt::Date date() const { return std::get<rt::Date>(v_); }
    bool boolean() const { return std::get<bool>(v_); }

    // "text", "number", "date", "yes/no" or "Null", for messages.
    const char* typeName() const;
    // For the data snapshot and totals: numbers as money, dates as date-times.
    rt::Value toValue() const;

    bool operator==(const FormulaValue& o) const = default;

private:
    Storage v_;
};

} // namespace report
