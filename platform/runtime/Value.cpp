/*
 * Converts a stored value into text, a whole or floating number, money, a date or yes/no, leaving
 * the value itself unchanged. Each conversion visits the variant with one lambda for each type it
 * can hold. The numeric conversions read text through textNumber, while toDate and toBool have
 * their own rules for it. Dates pass to and from numbers as a day serial plus a fraction of a day,
 * by dateNumber and dateFromNumber.
 */
#include "platform/runtime/Value.h"

#include <cmath>
#include <limits>

#include "platform/runtime/DecimalText.h"
#include "platform/runtime/Text.h"

namespace rt {

namespace {

// Joins several lambdas into one callable, from which std::visit picks by argument type. All the
// lambdas of one visit must return the same type, which is why some spell theirs out.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Text as a number: the whole text in the shop's form when it reads so,
// else its leading number as the original's Val() finds it.
DecimalText textNumber(const std::string& s)
{
    // The shop's form has to be tried first: Val takes "." as the decimal point and stops at the
    // comma, so it would read "1.234,56" as 1.234.
    if (auto d = DecimalText::parseShop(s)) return *d;
    return DecimalText::fromDouble(Val(s));
}

double dateNumber(const DateTime& t)
{
    // The time becomes a fraction of the day: 18:00 is 64800 seconds, or 0.75.
    return static_cast<double>(t.date().serial()) + t.secondsOfDay() / 86400.0;
}

std::optional<DateTime> dateFromNumber(double v)
{
    // Keeps NaN, infinities and huge values away from the integer casts below.
    if (!std::isfinite(v) || std::fabs(v) > 3e6) return std::nullopt;
    // Rounds down, not toward zero, so the time part is never negative: -1.25 is day -2 plus 0.75,
    // that is 18:00.
    double day = std::floor(v);
    // Rounding can reach 86400, a whole day, so the seconds are added to the date rather than set
    // as its time.
    auto secs = static_cast<std::int64_t>(std::llround((v - day) * 86400.0));
    return DateTime(Date::fromSerial(static_cast<std::int64_t>(day))).addSeconds(secs);
}

std::int64_t truncated(double v)
{
    if (!std::isfinite(v)) return 0;
    // Casting a double outside the integer's range is undefined in C++, so values from 9.2e18 on,
    // just inside the limit, are pinned to the largest or smallest integer.
    if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::trunc(v));
}

} // namespace

std::string Value::toText() const
{
    return std::visit(Overloaded{
                          [](const Null&) { return std::string(); },
                          [](const std::string& s) { return s; },
                          [](std::int64_t i) { return std::to_string(i); },
                          [](double d) { return DecimalText::fromDouble(d).plain(','); },
                          [](Currency c) { return DecimalText::fromScaled(c.raw(), 4).plain(','); },
                          [](const DateTime& t) {
                              // A bare time (on the zero day) shows as the time alone.
                              if (t.secondsOfDay() == 0) return t.date().toBr();
                              // Skips the ten characters of dd/mm/yyyy and the separator. Midnight
                              // has already returned above, so the zero day at midnight shows as a
                              // date and not as a time.
                              std::string time = t.toBr().substr(11);
                              if (t.date() == Date()) return time;
                              return t.date().toBr() + " " + time;
                          },
                          [](bool b) { return std::string(b ? "Verdadeiro" : "Falso"); },
                      },
                      v_);
}

std::int64_t Value::toInt() const
{
    return std::visit(Overloaded{
                          [](const Null&) -> std::int64_t { return 0; },
                          [](const std::string& s) -> std::int64_t {
                              auto d = textNumber(s);
                              auto v = d.toScaled(0);
                              // When toScaled gives no value, the number goes through double, and
                              // truncated keeps it within range.
                              return v ? *v : truncated(d.toDouble());
                          },
                          [](std::int64_t i) { return i; },
                          [](double d) { return truncated(d); },
                          [](Currency c) -> std::int64_t { return c.raw() / Currency::Scale; },
                          [](const DateTime& t) -> std::int64_t { return t.date().serial(); },
                          [](bool b) -> std::int64_t { return b ? 1 : 0; },
                      },
                      v_);
}

double Value::toDouble() const
{
    // A date keeps its time as a fraction here, whereas toInt gives the day serial alone.
    return std::visit(Overloaded{
                          [](const Null&) { return 0.0; },
                          [](const std::string& s) { return textNumber(s).toDouble(); },
                          [](std::int64_t i) { return static_cast<double>(i); },
                          [](double d) { return d; },
                          [](Currency c) { return c.toDouble(); },
                          [](const DateTime& t) { return dateNumber(t); },
                          [](bool b) { return b ? 1.0 : 0.0; },
                      },
                      v_);
}

Currency Value::toCurrency() const
{
    return std::visit(Overloaded{
                          [](const Null&) { return Currency(); },
                          [](const std::string& s) {
                              // Rounds to the four decimals that Currency holds before scaling; if
                              // toScaled gives no value the result is zero money.
                              auto raw = textNumber(s).rounded(4).toScaled(4);
                              return raw ? Currency::fromRaw(*raw) : Currency();
                          },
                          [](std::int64_t i) { return Currency::fromUnits(i); },
                          [](double d) { return Currency::fromDouble(d); },
                          [](Currency c) { return c; },
                          [](const DateTime& t) { return Currency::fromDouble(dateNumber(t)); },
                          [](bool b) { return Currency::fromUnits(b ? 1 : 0); },
                      },
                      v_);
}

std::optional<DateTime> Value::toDate() const
{
    // Numbers are read as day serials, and those beyond 3e6 days either way give nothing. A yes/no
    // value has no date.
    return std::visit(Overloaded{
                          [](const Null&) -> std::optional<DateTime> { return std::nullopt; },
                          [](const std::string& s) { return DateTime::parse(s); },
                          [](std::int64_t i) { return dateFromNumber(static_cast<double>(i)); },
                          [](double d) { return dateFromNumber(d); },
                          [](Currency c) { return dateFromNumber(c.toDouble()); },
                          [](const DateTime& t) -> std::optional<DateTime> { return t; },
                          [](bool) -> std::optional<DateTime> { return std::nullopt; },
                      },
                      v_);
}

bool Value::toBool() const
{
    return std::visit(Overloaded{
                          [](const Null&) { return false; },
                          [](const std::string& s) {
                              // Trimmed and in capitals, " sim " matches "SIM". Text that is not
                              // one of these words must read whole as a number other than zero to
                              // be true; a leading number is not enough.
                              std::string t = UCase(Trim(s));
                              if (t == "S" || t == "SIM" || t == "TRUE" || t == "VERDADEIRO") return true;
                              if (auto d = DecimalText::parseShop(t)) return !d->isZero();
                              return false;
                          },
                          [](std::int64_t i) { return i != 0; },
                          [](double d) { return d != 0; },
                          [](Currency c) { return !c.isZero(); },
                          [](const DateTime& t) { return t != DateTime(); },
                          [](bool b) { return b; },
                      },
                      v_);
}

} // namespace rt
