/*
 * Turns stored values into screen text, and typed text back into dates and amounts. On the way
 * out, Null becomes blank or zero depending on the function; on the way in, text is trimmed and
 * parsed, dates are also held to a range, and what does not pass comes back as Null, nothing or
 * the caller's fallback. The shop-date checks share FirstShopDate and LastShopDate, whose upper
 * end moves with the program clock.
 */
#include "core/Conversions.h"

#include <cmath>
#include "platform/runtime/Clock.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace core {

namespace {

// Text that reads as a number is formatted as that number, like the
// original's Format() did with numeric strings.
rt::Value AsNumberWhenNumeric(const rt::Value& value)
{
    if (!value.isText())
        return value;
    const std::string text = rt::Trim(std::get<std::string>(value.storage()));
    if (!rt::IsNumeric(text))
        return value;
    // Passing IsNumeric does not settle it: text that still fails to parse as an amount stays
    // text.
    if (auto amount = rt::Currency::parse(text))
        return *amount;
    return value;
}

} // namespace

std::string FormatFieldValue(const rt::Value& value, std::optional<std::string_view> format)
{
    if (!format)
        return ValueText(value);

    // Null and blank turn into 0 before the numeric step, so they skip the text exit below and
    // reach the format as a number.
    rt::Value shown = value;
    if (value.isNull() || rt::Trim(value.toText()).empty())
        shown = rt::Value(0);
    shown = AsNumberWhenNumeric(shown);

    // Text that is no number shows as it is, whatever the number format.
    if (shown.isText())
        return shown.toText();
    // "#0": a whole number with no grouping (day counts, quantities).
    if (*format == "#0") {
        if (!shown.isNumeric())
            return shown.toText();
        // llround takes halves away from zero: 2.5 shows as 3 and -2.5 as -3.
        return std::to_string(static_cast<long long>(std::llround(shown.toDouble())));
    }
    return rt::Format(shown, *format);
}

std::string ValueText(const rt::Value& value)
{
    return value.isNull() ? std::string() : value.toText();
}

std::string FieldText(const db::Recordset& row, const std::string& field)
{
    return ValueText(row.field(field));
}

std::string FormatOrEmpty(const rt::Value& value, std::string_view format)
{
    return value.isNull() ? std::string() : rt::Format(value, format);
}

rt::Currency CurrencyOrZero(const rt::Value& value)
{
    return value.isNull() ? rt::Currency{} : value.toCurrency();
}

std::optional<rt::Currency> StoredCurrency(const rt::Value& value)
{
    if (value.isNull())
        return std::nullopt;
    // Numbers convert directly; only what is left goes through the text parser, whose failure is
    // passed on as absent.
    if (value.isNumeric())
        return value.toCurrency();
    return rt::Currency::parse(value.toText());
}

rt::Date FirstShopDate()
{
    return rt::Date(1900, 1, 1);
}

rt::Date LastShopDate()
{
    constexpr int YearsAhead = 30;
    const rt::Date today = rt::today();
    // Tested before adding, so the limit stays within four-digit years: 9969 gives a day in 9999,
    // while 9970 is held at 31/12/9999.
    if (today.year() > 9999 - YearsAhead)
        return rt::Date(9999, 12, 31);
    return today.addYears(YearsAhead);
}

bool IsShopDate(const rt::Date& date)
{
    return date >= FirstShopDate() && date <= LastShopDate();
}

rt::Value TextToDateOrNull(std::string_view text)
{
    // Only the day is compared with the limits, while the value returned keeps its time, so 23:59
    // on the last accepted day still passes.
    if (auto date = rt::DateTime::parse(rt::Trim(text)); date && IsShopDate(date->date()))
        return *date;
    return rt::Null{};
}

std::optional<rt::Date> TypedShopDate(std::string_view text)
{
    // Same test as TextToDateOrNull, but the time of day is dropped from the result.
    if (auto date = rt::DateTime::parse(rt::Trim(text)); date && IsShopDate(date->date()))
        return date->date();
    return std::nullopt;
}

rt::Value TextToAnyDateOrNull(std::string_view text)
{
    if (auto date = rt::DateTime::parse(rt::Trim(text)); date && date->date() >= FirstShopDate())
        return *date;
    return rt::Null{};
}

std::string ProposedDueOutOfRangeText(int instalment)
{
    return "Atenção!!! O vencimento da " + std::to_string(instalment) + "ª parcela cairia fora das datas aceitas ("
           + FirstShopDate().toBr() + " a " + LastShopDate().toBr()
           + "). Verifique o primeiro vencimento e o intervalo entre as parcelas.";
}

rt::Value TextToCurrencyOr(std::string_view typed, const rt::Value& fallback)
{
    const std::string text = rt::Trim(typed);
    if (!rt::IsNumeric(text))
        return fallback;
    if (auto amount = rt::Currency::parse(text))
        return *amount;
    return fallback;
}

rt::DateTime FirstDayOfMonth(const rt::DateTime& date)
{
    return rt::DateTime(date.date().firstDayOfMonth());
}

rt::DateTime LastDayOfMonth(const rt::DateTime& date)
{
    return rt::DateTime(date.date().lastDayOfMonth());
}

} // namespace core
