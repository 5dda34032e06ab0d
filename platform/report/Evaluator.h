#pragma once
// Evaluates formulas. The rules callers rely on:
//  - a Null operand makes comparisons and arithmetic Null; "&" (joining
//    texts for display) reads it as empty text;
//  - "and" and "or" read Null as false; "not" Null is Null; "if" takes the
//    else branch when its condition is Null;
//  - text comparison is exact (letter case counts);
//  - text[a to b] is clamped to the text (1-based, characters not bytes);
//  - a date plus or minus a number moves it by days; date minus date is days;
//  - ToText uses the program's patterns with Brazilian separators, numbers
//    "1.234,56" by default; ToNumber reads "1.234,56", and empty text is Null.
// Mixing types where the language does not allow it is a FormulaTypeError.
#include <stdexcept>
#include <string>
#include "platform/report/Formula.h"
#include "platform/report/FormulaValue.h"

namespace report {

class FormulaTypeError : public std::runtime_error {
public:
    FormulaTypeError(const std::string& message, std::size_t position)
        : std::runtime_error(message), position_(position)
    {
    }
    std::size_t position() const { return position_; }

private:
    std::size_t position_;
};

// What a formula can see: the current record's fields, the report's other
// formulas, its parameters and today's date.
class FormulaContext {
public:
    virtual ~FormulaContext() = default;
    virtual FormulaValue field(const Expr& field) const = 0;
    virtual FormulaValue formula(const Expr& reference) const = 0;
    virtual FormulaValue parameter(const Expr& reference) const = 0;
    virtual rt::Date today() const = 0;
};

class Evaluator {
public:
    static FormulaValue evaluate(const Expr& e, const FormulaContext& context);
    static FormulaValue evaluate(const Formula& f, const FormulaContext& context)
    {
        return f.empty() ? FormulaValue() : evaluate(*f.root(), context);
    }
    // ToText's default rendering of a value (what a cell shows without a pattern).
    static std::string toText(const FormulaValue& v);
};

} // namespace report
