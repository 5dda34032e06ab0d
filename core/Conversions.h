#pragma once
// Conversions between stored field values and the text of the screens, and
// the bounds of a month. They keep no state and do not fail on the values
// their callers pass.
#include <optional>
#include <string>
#include <string_view>
#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Value.h"

namespace core {

// A stored value as display text. Without a format: Null gives "", anything
// else its own text. With a format ("##,##0.00", "##,###,##0.00", "#0",
// "00" ...): a Null or blank value is shown as 0 in that format, so an empty
// amount field reads 0,00 and an empty day count 0.
std::string FormatFieldValue(const rt::Value& value, std::optional<std::string_view> format = std::nullopt);

// The short forms windows read their rows with. ValueText: Null gives "",
// anything else its own text (FormatFieldValue with no format). FieldText:
// the same for one field of the record set's current row.
std::string ValueText(const rt::Value& value);
std::string FieldText(const db::Recordset& row, const std::string& field);

// A value in `format` ("##,##0.00", "dd/mm/yyyy" ...), but "" when it is Null:
// an amount or date never filled in stays blank rather than reading 0,00.
std::string FormatOrEmpty(const rt::Value& value, std::string_view format);

// A stored amount, 0 when Null.
rt::Currency CurrencyOrZero(const rt::Value& value);

// A stored amount that may be Null (absent), a number, or number text as an
// older file may hold it (absent when the text is no number).
std::optional<rt::Currency> StoredCurrency(const rt::Value& value);

// The days a shop's money can be dated by: from 01/01/1900 to thirty years
// after today (the program clock). A date a box that reaches money is given
// outside them is a slipped year ("10/01/0030" meant for 2030), never a real
// due or payment date, and is refused as an unreadable date is.
rt::Date FirstShopDate();
rt::Date LastShopDate();
bool IsShopDate(const rt::Date& date);

// Typed text to a date (dd/mm/yyyy, with or without a time), or Null when the
// text is no real date ("31/02/2024", "", "__/__/____") or not a day the shop
// can mean (IsShopDate).
rt::Value TextToDateOrNull(std::string_view text);

// The same as a date: nothing when TextToDateOrNull gives Null.
std::optional<rt::Date> TypedShopDate(std::string_view text);

// Typed text to any real date from 1900 on, however late: for listing bounds
// and register dates that carry no money (births, blocks), where a wide bound
// such as 31/12/2099 is meant as typed; a year before 1900 is a slipped one.
rt::Value TextToAnyDateOrNull(std::string_view text);

// The refusal of an instalment proposal (first due date plus intervals) that
// would fall outside the shop's days: said instead of proposing it, so that a
// year past 9999 is never shown cut to four digits.
std::string ProposedDueOutOfRangeText(int instalment);

// Typed text in the shop's format ("1.234,56") to a currency amount, or
// `fallback` unchanged when the text is not a number.
rt::Value TextToCurrencyOr(std::string_view text, const rt::Value& fallback);

// First and last day of the date's month, at midnight.
rt::DateTime FirstDayOfMonth(const rt::DateTime& date);
rt::DateTime LastDayOfMonth(const rt::DateTime& date);

} // namespace core
