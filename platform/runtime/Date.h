#pragma once
// Calendar days and moments. A Date is a proleptic Gregorian day; a DateTime
// adds the seconds of that day. Both are plain values with total ordering.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Date {
public:
    constexpr Date() = default;   // 30/12/1899, the zero day of the stored form
    Date(int year, int month, int day);   // throws std::invalid_argument when not a real day
    static bool isValid(int year, int month, int day);
    static std::optional<Date> make(int year, int month, int day);
    // "dd/mm/yyyy" (also d/m/yyyy); nothing when not a real day.
    static std::optional<Date> parseBr(std::string_view text);
    // "yyyy-mm-dd" or "yyyy/mm/dd" (the stored and statement forms).
    static std::optional<Date> parseIso(std::string_view text);
    static Date fromSerial(std::int64_t days);   // days since 30/12/1899

    int year() const;
    int month() const;
    int day() const;
    int weekday() const;   // 1 = Sunday ... 7 = Saturday
    std::int64_t serial() const { return serial_; }

    Date addDays(std::int64_t n) const { return fromSerial(serial_ + n); }
    // Keeps the day of month, or the month's last day when it has fewer days.
    Date addMonths(int n) const;
    Date addYears(int n) const { return addMonths(12 * n); }
    Date firstDayOfMonth() const;
    Date lastDayOfMonth() const;
    static int daysInMonth(int year, int month);
    // Signed whole days from *this to `other`.
    std::int64_t daysUntil(Date other) const { return other.serial_ - serial_; }

    std::string toBr() const;    // "dd/mm/yyyy"
    std::string toIso() const;   // "yyyy-mm-dd"

    constexpr auto operator<=>(const Date&) const = default;

private:
    std::int64_t serial_ = 0;
};

class DateTime {
public:
    constexpr DateTime() = default;
    DateTime(Date day, int hour = 0, int minute = 0, int second = 0);
    // "dd/mm/yyyy", "dd/mm/yyyy hh:mm[:ss]", "yyyy-mm-dd[ hh:mm[:ss]]", "hh:mm[:ss]".
    static std::optional<DateTime> parse(std::string_view text);

    Date date() const { return date_; }
    int hour() const { return seconds_ / 3600; }
    int minute() const { return seconds_ / 60 % 60; }
    int second() const { return seconds_ % 60; }
    int secondsOfDay() const { return seconds_; }
    DateTime addSeconds(std::int64_t n) const;
    std::int64_t secondsUntil(const DateTime& other) const
    {
        return date_.daysUntil(other.date_) * 86400 + other.seconds_ - seconds_;
    }

    // "yyyy-mm-dd hh:mm:ss", or "yyyy-mm-dd" when the time is midnight: the stored form.
    std::string toIso() const;
    std::string toBr() const;   // "dd/mm/yyyy hh:mm:ss"

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    Date date_;
    int seconds_ = 0;
};

} // namespace rt
