/*
 * Computes the value of a parsed formula by walking its tree from the root down. evaluate handles
 * leaves, unary operators and "if" itself, asking the context for fields, other formulas and
 * parameters, and hands the remaining nodes to binary, call and subscript, which come back to it
 * for their operands. No state is kept between calls. Null is dealt with before types are checked
 * in nearly every branch, so an absent value travels up as Null instead of raising an error. The
 * error helpers take the node being evaluated, so that the exception carries its place in the
 * formula text.
 */
#include "platform/report/Evaluator.h"

#include <stdexcept>
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace report {

namespace {

// Declared noreturn because callers rely on it: several functions and switch cases here end in
// this call with no return after it.
[[noreturn]] void typeError(const Expr& e, const std::string& message)
{
    throw FormulaTypeError(message, e.position);
}

std::string opText(const Expr& e)
{
    // Word operators ("and", "or", "not") keep their spelling in the node; symbol operators leave
    // it empty and are told by their token kind.
    if (!e.word.empty())
        return e.word;
    switch (e.op) {
    case TokenKind::Equal: return "=";
    case TokenKind::NotEqual: return "<>";
    case TokenKind::Less: return "<";
    case TokenKind::Greater: return ">";
    case TokenKind::LessEqual: return "<=";
    case TokenKind::GreaterEqual: return ">=";
    case TokenKind::Plus: return "+";
    case TokenKind::Minus: return "-";
    case TokenKind::Star: return "*";
    case TokenKind::Slash: return "/";
    case TokenKind::Ampersand: return "&";
    default: return "?";
    }
}

[[noreturn]] void mismatch(const Expr& e, const FormulaValue& a, const FormulaValue& b)
{
    // Never returns, so the switch cases in binary that end with it do not fall into the next
    // operator.
    typeError(e, std::string("\"") + opText(e) + "\" cannot take " + a.typeName() + " and " + b.typeName());
}

// A whole number from a number value, for dates, subscripts and decimals.
std::int64_t whole(const Expr& e, const FormulaValue& v, const char* what)
{
    if (!v.isNumber())
        typeError(e, std::string(what) + " must be a number, not " + v.typeName());
    // Amounts are stored as integers scaled by 10000, so a whole number leaves no remainder: 3 is
    // 30000 and gives 3, while 2.5 is 25000, leaves 5000 and is refused rather than cut to 2.
    const std::int64_t raw = v.number().raw();
    if (raw % rt::Currency::Scale != 0)
        typeError(e, std::string(what) + " must be a whole number");
    return raw / rt::Currency::Scale;
}

// -1, 0 or 1; both values non-Null.
int compareValues(const Expr& e, const FormulaValue& a, const FormulaValue& b)
{
    // The order is by byte value, not alphabetical: "Zebra" comes before "apple", because "Z" is
    // 90 and "a" is 97.
    if (a.isText() && b.isText())
        return a.text().compare(b.text()) < 0 ? -1 : a.text() == b.text() ? 0 : 1;
    if (a.isNumber() && b.isNumber())
        return a.number() < b.number() ? -1 : a.number() == b.number() ? 0 : 1;
    if (a.isDate() && b.isDate())
        return a.date() < b.date() ? -1 : a.date() == b.date() ? 0 : 1;
    // No counts as less than yes, so yes/no values can also be ordered.
    if (a.isBool() && b.isBool())
        return a.boolean() == b.boolean() ? 0 : a.boolean() ? 1 : -1;
    mismatch(e, a, b);
}

// An amount beyond the money type is the formula's error, never a wrapped value.
template <class F>
FormulaValue amount(const Expr& e, F&& f)
{
    // The arithmetic arrives as a callable so that it runs inside this try. Computed by the caller
    // beforehand, its overflow would pass by this handler and lose the formula position.
    try {
        return FormulaValue(f());
    } catch (const std::overflow_error&) {
        typeError(e, std::string("the result of \"") + opText(e) + "\" is beyond the largest amount");
    }
}

// Reads one side of "and" or "or". Null counts as false here, which differs from "not", where Null
// stays Null.
bool truth(const Expr& e, const FormulaValue& v, const char* what)
{
    if (v.isNull())
        return false;
    if (!v.isBool())
        typeError(e, std::string(what) + " needs yes/no values, not " + v.typeName());
    return v.boolean();
}

FormulaValue binary(const Expr& e, const FormulaContext& c)
{
    // The right side is evaluated only when the left is true, so a left side can guard it: with
    // {@n} at 0, "{@n} <> 0 and 10 / {@n} > 1" is false and never reaches the division. Evaluating
    // both sides first would turn such formulas into errors.
    if (e.word == "and") {
        if (!truth(e, Evaluator::evaluate(*e.args[0], c), "\"and\""))
            return FormulaValue(false);
        return FormulaValue(truth(e, Evaluator::evaluate(*e.args[1], c), "\"and\""));
    }
    if (e.word == "or") {
        // A Null left side is not the answer yet: it reads as false and the right side decides.
        if (truth(e, Evaluator::evaluate(*e.args[0], c), "\"or\""))
            return FormulaValue(true);
        return FormulaValue(truth(e, Evaluator::evaluate(*e.args[1], c), "\"or\""));
    }
    // For all other operators both sides are evaluated before the operator is looked at, so an
    // error on one side is raised even when the other side is Null.
    const FormulaValue a = Evaluator::evaluate(*e.args[0], c);
    const FormulaValue b = Evaluator::evaluate(*e.args[1], c);
    // "&" joins texts for display: a missing part is left out, so a label
    // with an empty field still shows.
    if (e.op == TokenKind::Ampersand)
        return FormulaValue(Evaluator::toText(a) + Evaluator::toText(b));
    // Has to stay below "&", which accepts Null. It covers equality too: Null = Null is Null, not
    // true, so a formula must use IsNull to test for a missing value.
    if (a.isNull() || b.isNull())
        return FormulaValue();
    switch (e.op) {
    case TokenKind::Equal: return FormulaValue(compareValues(e, a, b) == 0);
    case TokenKind::NotEqual: return FormulaValue(compareValues(e, a, b) != 0);
    case TokenKind::Less: return FormulaValue(compareValues(e, a, b) < 0);
    case TokenKind::Greater: return FormulaValue(compareValues(e, a, b) > 0);
    case TokenKind::LessEqual: return FormulaValue(compareValues(e, a, b) <= 0);
    case TokenKind::GreaterEqual: return FormulaValue(compareValues(e, a, b) >= 0);
    case TokenKind::Plus:
        if (a.isNumber() && b.isNumber())
            return amount(e, [&] { return a.number() + b.number(); });
        if (a.isText() && b.isText())
            return FormulaValue(a.text() + b.text());
        // The number of days may stand on either side of "+", but must be whole: a date plus 1.5
        // is an error.
        if (a.isDate() && b.isNumber())
            return FormulaValue(a.date().addDays(whole(e, b, "the days added to a date")));
        if (a.isNumber() && b.isDate())
            return FormulaValue(b.date().addDays(whole(e, a, "the days added to a date")));
        mismatch(e, a, b);
    case TokenKind::Minus:
        if (a.isNumber() && b.isNumber())
            return amount(e, [&] { return a.number() - b.number(); });
        // Counted from the right operand to the left, so a later date on the left gives a positive
        // number: 10 March minus 1 March is 9.
        if (a.isDate() && b.isDate())
            return FormulaValue::number(b.date().daysUntil(a.date()));
        // Only a date on the left works here; a number minus a date ends in the mismatch below.
        if (a.isDate() && b.isNumber())
            return FormulaValue(a.date().addDays(-whole(e, b, "the days taken from a date")));
        mismatch(e, a, b);
    case TokenKind::Star:
        if (a.isNumber() && b.isNumber())
            return amount(e, [&] { return a.number() * b.number(); });
        mismatch(e, a, b);
    case TokenKind::Slash:
        if (a.isNumber() && b.isNumber()) {
            // Tested before dividing, so that the message names the cause and points at the slash.
            if (b.number().isZero())
                typeError(e, "division by zero");
            return amount(e, [&] { return a.number() / b.number(); });
        }
        mismatch(e, a, b);
    default: typeError(e, "unknown operator");
    }
}

FormulaValue subscript(const Expr& e, const FormulaContext& c)
{
    const FormulaValue s = Evaluator::evaluate(*e.args[0], c);
    const FormulaValue from = Evaluator::evaluate(*e.args[1], c);
    // A single subscript is a range of one character: text[3] is read as text[3 to 3].
    const FormulaValue to = e.args.size() > 2 ? Evaluator::evaluate(*e.args[2], c) : from;
    if (s.isNull() || from.isNull() || to.isNull())
        return FormulaValue();
    if (!s.isText())
        typeError(e, std::string("only text can be subscripted, not ") + s.typeName());
    const std::int64_t length = static_cast<std::int64_t>(rt::Len(s.text()));
    std::int64_t a = whole(e, from, "a subscript");
    std::int64_t b = whole(e, to, "a subscript");
    // Bounds outside the text are pulled in instead of refused. For "abcd", [0 to 2] becomes 1 to
    // 2 and gives "ab", and [3 to 9] becomes 3 to 4 and gives "cd".
    if (a < 1)
        a = 1;
    if (b > length)
        b = length;
    // Nothing is left after clamping: on "abcd", [5 to 9] becomes 5 to 4, and [0] becomes 1 to 0.
    // Returning here also keeps the length passed to Mid from going negative before its cast to an
    // unsigned type.
    if (a > b)
        return FormulaValue(std::string());
    return FormulaValue(rt::Mid(s.text(), static_cast<std::size_t>(a), static_cast<std::size_t>(b - a + 1)));
}

// An unknown pattern shows itself as invalid_argument from Format; it is turned into a formula
// error so that it carries a position.
FormulaValue formatWith(const Expr& e, const FormulaValue& v, const std::string& pattern)
{
    try {
        return FormulaValue(rt::Format(v.toValue(), pattern));
    } catch (const std::invalid_argument&) {
        typeError(e, "ToText does not know the pattern \"" + pattern + "\"");
    }
}

FormulaValue call(const Expr& e, const FormulaContext& c)
{
    // Arguments are all evaluated up front, so an error in any of them is raised whatever the
    // function. The cases index this list without checking its size, relying on the parser having
    // enforced each function's argument count.
    std::vector<FormulaValue> a;
    a.reserve(e.args.size());
    for (const auto& arg : e.args)
        a.push_back(Evaluator::evaluate(*arg, c));
    auto anyNull = [&] {
        for (const FormulaValue& v : a)
            if (v.isNull())
                return true;
        return false;
    };
    switch (e.function) {
    // The date comes from the context, not from the clock, so the caller decides what "today"
    // means for a run.
    case Function::CurrentDate: return FormulaValue(c.today());
    // The one function that answers a Null argument with yes or no; the others that take arguments
    // return Null for it.
    case Function::IsNull: return FormulaValue(a[0].isNull());
    case Function::Date: {
        if (anyNull())
            return FormulaValue();
        const auto y = whole(e, a[0], "the year");
        const auto m = whole(e, a[1], "the month");
        const auto d = whole(e, a[2], "the day");
        // Dates carry four-digit years: a year outside them is refused, not cut.
        if (y < 100 || y > 9999)
            typeError(e, "Date(" + std::to_string(y) + ", " + std::to_string(m) + ", " + std::to_string(d) +
                             ") has a year outside 100 to 9999");
        if (!rt::Date::isValid(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)))
            typeError(e, "Date(" + std::to_string(y) + ", " + std::to_string(m) + ", " + std::to_string(d) +
                             ") is not a day of the calendar");
        return FormulaValue(rt::Date(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)));
    }
    case Function::Year:
    case Function::Month:
    case Function::Day: {
        if (a[0].isNull())
            return FormulaValue();
        // The message uses the name as the formula spelled it, since these three functions share
        // the branch.
        if (!a[0].isDate())
            typeError(e, e.name + " needs a date, not " + a[0].typeName());
        const rt::Date d = a[0].date();
        return FormulaValue::number(e.function == Function::Year    ? d.year()
                                    : e.function == Function::Month ? d.month()
                                                                    : d.day());
    }
    case Function::ToText: {
        if (a[0].isNull())
            return FormulaValue();
        if (a.size() == 1)
            return FormulaValue(Evaluator::toText(a[0]));
        if (a[1].isNull())
            return FormulaValue();
        // The type of the second argument picks the meaning: text is a pattern, a number is a
        // count of decimals and then needs a number to render.
        if (a[1].isText())
            return formatWith(e, a[0], a[1].text());
        if (!a[0].isNumber())
            typeError(e, "ToText with a number of decimals needs a number, not " + std::string(a[0].typeName()));
        const auto decimals = whole(e, a[1], "the number of decimals");
        // Amounts hold four decimals, so more could not show anything real.
        if (decimals < 0 || decimals > 4)
            typeError(e, "ToText takes 0 to 4 decimals");
        return FormulaValue(a[0].number().rounded(static_cast<int>(decimals)).toText(static_cast<int>(decimals), true));
    }
    case Function::ToNumber: {
        if (a[0].isNull())
            return FormulaValue();
        if (a[0].isNumber())
            return a[0];
        if (a[0].isBool())
            return FormulaValue::number(a[0].boolean() ? 1 : 0);
        if (!a[0].isText())
            typeError(e, std::string("ToNumber needs text, not ") + a[0].typeName());
        // Blank text means no value, not zero, and not an unreadable number.
        if (rt::Trim(a[0].text()).empty())
            return FormulaValue();
        const auto n = rt::Currency::parse(a[0].text());
        if (!n)
            typeError(e, "ToNumber cannot read \"" + a[0].text() + "\" as a number");
        return FormulaValue(*n);
    }
    case Function::UpperCase:
        if (a[0].isNull())
            return FormulaValue();
        if (!a[0].isText())
            typeError(e, std::string("UpperCase needs text, not ") + a[0].typeName());
        return FormulaValue(rt::UCase(a[0].text()));
    case Function::Length:
        if (a[0].isNull())
            return FormulaValue();
        if (!a[0].isText())
            typeError(e, std::string("Length needs text, not ") + a[0].typeName());
        return FormulaValue::number(static_cast<std::int64_t>(rt::Len(a[0].text())));
    }
    // Reached only by a function that has no case above, since each case returns or throws.
    typeError(e, "unknown function");
}

} // namespace

// Shared by one-argument ToText and by "&", so both show a value alike: "Total " & 3 gives "Total
// 3,00". Null becomes empty text, which is what lets "&" leave a missing part out.
std::string Evaluator::toText(const FormulaValue& v)
{
    if (v.isText())
        return v.text();
    if (v.isNumber())
        return v.number().rounded(2).toText(2, true);
    if (v.isDate())
        return v.date().toBr();
    if (v.isBool())
        return v.boolean() ? "True" : "False";
    return "";
}

// Recurses once per level of the tree; the parser's depth limit is what bounds the stack used
// here.
FormulaValue Evaluator::evaluate(const Expr& e, const FormulaContext& c)
{
    switch (e.kind) {
    case Expr::Kind::Literal: return e.literal;
    case Expr::Kind::Field: return c.field(e);
    case Expr::Kind::FormulaRef: return c.formula(e);
    case Expr::Kind::ParamRef: return c.parameter(e);
    case Expr::Kind::Unary: {
        const FormulaValue v = evaluate(*e.args[0], c);
        // Comes before the type checks, so both "not" and "-" pass Null through.
        if (v.isNull())
            return v;
        if (e.word == "not") {
            if (!v.isBool())
                typeError(e, std::string("\"not\" needs a yes/no value, not ") + v.typeName());
            return FormulaValue(!v.boolean());
        }
        if (!v.isNumber())
            typeError(e, std::string("\"-\" needs a number, not ") + v.typeName());
        return amount(e, [&] { return -v.number(); });
    }
    case Expr::Kind::Binary: return binary(e, c);
    case Expr::Kind::If: {
        const FormulaValue cond = evaluate(*e.args[0], c);
        if (!cond.isNull() && !cond.isBool())
            typeError(e, std::string("\"if\" needs a yes/no condition, not ") + cond.typeName());
        // Only the chosen branch is evaluated, so "if {@n} = 0 then 0 else 10 / {@n}" never
        // divides by zero. A Null condition goes the way of a false one.
        if (cond.isBool() && cond.boolean())
            return evaluate(*e.args[1], c);
        // Two arguments mean the formula has no "else"; its value is then Null.
        return e.args.size() > 2 ? evaluate(*e.args[2], c) : FormulaValue();
    }
    case Expr::Kind::Call: return call(e, c);
    case Expr::Kind::Subscript: return subscript(e, c);
    }
    return FormulaValue();
}

} // namespace report
