/*
 * Keeps a day as a serial number counted from 30/12/1899 and works out year, month and day from it
 * by arithmetic whenever they are asked for. The parsers split text into numbers and pass them to
 * make, which gives nothing for a day that does not exist, where the constructor throws. DateTime
 * adds the second of the day, and addSeconds carries any excess into the serial. Reading a year of
 * one or two digits depends on the program's clock through today().
 */
#include "platform/runtime/Date.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/TwoDigitYear.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace rt {

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day comes last, where it shifts no other month.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. The month lengths from March on follow the 153/5 pattern: 1 April gives
    // (153 + 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 (584388 days) and doe is
    // 135080; together they make 719468, so the result is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of daysFromCivil, with the same years starting in March.
Civil civilFromDays(std::int64_t z)
{
    z += 719468;
    // Integer division truncates towards zero, so negative values are shifted first to round down
    // and keep doe within 0..146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365; otherwise the last day of a leap year would
    // count as the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 10 and 11 are January and February, and the year goes up by
    // one again below.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Computed at compile time so that dates made by other files' static
// initialisers already have the right serial.
constexpr std::int64_t ZeroDay = daysFromCivil(1899, 12, 30);

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Splits "a/b/c" on `sep` into numbers of 1..maxDigits digits each.
std::optional<std::vector<int>> numbers(std::string_view s, char sep, std::size_t count, std::vector<std::size_t>* widths = nullptr)
{
    std::vector<int> out;
    while (true) {
        std::size_t end = s.find(sep);
        std::string_view part = s.substr(0, end);
        // The limit of four characters also keeps the value well within an int.
        if (part.empty() || part.size() > 4) return std::nullopt;
        int v = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // from_chars stops at the first character it cannot use, so a part such as "1a" is caught
        // by comparing ptr with the end.
        if (ec != std::errc() || ptr != part.data() + part.size()) return std::nullopt;
        out.push_back(v);
        if (widths) widths->push_back(part.size());
        if (end == std::string_view::npos) break;
        s.remove_prefix(end + 1);
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

// "hh:mm" or "hh:mm:ss" as seconds of the day.
std::optional<int> parseTime(std::string_view s)
{
    // Tried with two parts first, then with three: "10:30" gives 37800.
    auto parts = numbers(s, ':', 2);
    if (!parts) parts = numbers(s, ':', 3);
    if (!parts) return std::nullopt;
    int h = (*parts)[0], m = (*parts)[1], sec = parts->size() > 2 ? (*parts)[2] : 0;
    if (h > 23 || m > 59 || sec > 59) return std::nullopt;
    return h * 3600 + m * 60 + sec;
}

} // namespace

Date::Date(int year, int month, int day)
{
    // Must come before the conversion, which would turn 31/02 into a day in March without
    // complaint.
    if (!isValid(year, month, day))
        throw std::invalid_argument(fmt::format("not a real day: {:02}/{:02}/{:04}", day, month, year));
    serial_ = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - ZeroDay;
}

bool Date::isValid(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

std::optional<Date> Date::make(int year, int month, int day)
{
    if (!isValid(year, month, day)) return std::nullopt;
    return Date(year, month, day);
}

std::optional<Date> Date::parseBr(std::string_view text)
{
    std::vector<std::size_t> widths;
    auto parts = numbers(trimBlanks(text), '/', 3, &widths);
    // widths has its three entries only when parts was read, so parts is tested first. A year of
    // three digits is refused.
    if (!parts || widths[0] > 2 || widths[1] > 2 || widths[2] == 3) return std::nullopt;
    int year = (*parts)[2];
    if (widths[2] <= 2) year = FourDigitYear(year, today().year());
    return make(year, (*parts)[1], (*parts)[0]);
}

int FourDigitYear(int twoDigitYear, int currentYear)
{
    // The window covers a hundred years, from 80 before the current one to 19 after it. In 2024 it
    // starts at 1944: 44 stays 1944, while 43 first gives 1943 and becomes 2043.
    const int lowest = currentYear - 80;
    int year = lowest - lowest % 100 + twoDigitYear;
    if (year < lowest)
        year += 100;
    return year;
}

std::optional<Date> Date::parseIso(std::string_view text)
{
    text = trimBlanks(text);
    // One separator is used for the whole text, so mixing slashes and dashes gives nothing.
    char sep = text.find('/') != std::string_view::npos ? '/' : '-';
    std::vector<std::size_t> widths;
    auto parts = numbers(text, sep, 3, &widths);
    if (!parts || widths[0] != 4 || widths[1] > 2 || widths[2] > 2) return std::nullopt;
    return make((*parts)[0], (*parts)[1], (*parts)[2]);
}

// Takes any serial without a range check, unlike the constructor, which is limited to years 1 to
// 9999.
Date Date::fromSerial(std::int64_t days)
{
    Date d;
    d.serial_ = days;
    return d;
}

int Date::year() const { return civilFromDays(serial_ + ZeroDay).year; }
int Date::month() const { return civilFromDays(serial_ + ZeroDay).month; }
int Date::day() const { return civilFromDays(serial_ + ZeroDay).day; }

// Runs from 1 for Sunday to 7 for Saturday. The second remainder keeps days before the zero day in
// range: serial -1 gives 5, then 6, a Friday.
int Date::weekday() const
{
    // The zero day, 30/12/1899, was a Saturday.
    return static_cast<int>(((serial_ + 6) % 7 + 7) % 7) + 1;
}

Date Date::addMonths(int n) const
{
    Civil c = civilFromDays(serial_ + ZeroDay);
    // Months are counted in one line from year 0, so n may be negative or span several years.
    std::int64_t months = static_cast<std::int64_t>(c.year) * 12 + (c.month - 1) + n;
    int y = static_cast<int>(months >= 0 ? months / 12 : (months - 11) / 12);
    int m = static_cast<int>(months - static_cast<std::int64_t>(y) * 12) + 1;
    // The day is cut to the length of the target month: 31/01/2024 plus one month gives
    // 29/02/2024. Going back a month then gives 29/01, not 31/01.
    int d = std::min(c.day, daysInMonth(y, m));
    return Date(y, m, d);
}

Date Date::firstDayOfMonth() const
{
    Civil c = civilFromDays(serial_ + ZeroDay);
    return Date(c.year, c.month, 1);
}

Date Date::lastDayOfMonth() const
{
    Civil c = civilFromDays(serial_ + ZeroDay);
    return Date(c.year, c.month, daysInMonth(c.year, c.month));
}

int Date::daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index, and a length of 0 makes every day of such a month invalid.
    if (month < 1 || month > 12) return 0;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::string Date::toBr() const
{
    Civil c = civilFromDays(serial_ + ZeroDay);
    return fmt::format("{:02}/{:02}/{:04}", c.day, c.month, c.year);
}

std::string Date::toIso() const
{
    Civil c = civilFromDays(serial_ + ZeroDay);
    return fmt::format("{:04}-{:02}-{:02}", c.year, c.month, c.day);
}

DateTime::DateTime(Date day, int hour, int minute, int second) : date_(day)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::invalid_argument(fmt::format("not a time of day: {:02}:{:02}:{:02}", hour, minute, second));
    seconds_ = hour * 3600 + minute * 60 + second;
}

std::optional<DateTime> DateTime::parse(std::string_view text)
{
    text = trimBlanks(text);
    if (text.empty()) return std::nullopt;
    std::size_t split = text.find_first_of(" T");
    std::string_view dayPart = text.substr(0, split);
    std::string_view timePart = split == std::string_view::npos ? std::string_view() : trimBlanks(text.substr(split + 1));

    // A time on its own is placed on the day of a default Date.
    if (split == std::string_view::npos && dayPart.find(':') != std::string_view::npos) {
        auto secs = parseTime(dayPart);
        if (!secs) return std::nullopt;
        return DateTime(Date()).addSeconds(*secs);
    }
    std::optional<Date> day;
    if (dayPart.size() >= 5 && (dayPart[4] == '-' || dayPart[4] == '/')) day = Date::parseIso(dayPart);
    else day = Date::parseBr(dayPart);
    if (!day) return std::nullopt;
    int secs = 0;
    // Once there is a separator the time must be readable; a bad one makes the whole text
    // unreadable instead of counting as midnight.
    if (split != std::string_view::npos) {
        auto t = parseTime(timePart);
        if (!t) return std::nullopt;
        secs = *t;
    }
    return DateTime(*day).addSeconds(secs);
}

DateTime DateTime::addSeconds(std::int64_t n) const
{
    std::int64_t total = date_.serial() * 86400 + seconds_ + n;
    // Rounds down so that the seconds stay within 0..86399: a total of -1 becomes day -1 at 86399,
    // which is 23:59:59.
    std::int64_t days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
    DateTime t;
    t.date_ = Date::fromSerial(days);
    t.seconds_ = static_cast<int>(total - days * 86400);
    return t;
}

std::string DateTime::toIso() const
{
    // Midnight is written as the day alone, which parse reads back as midnight.
    if (seconds_ == 0) return date_.toIso();
    return fmt::format("{} {:02}:{:02}:{:02}", date_.toIso(), hour(), minute(), second());
}

std::string DateTime::toBr() const
{
    return fmt::format("{} {:02}:{:02}:{:02}", date_.toBr(), hour(), minute(), second());
}

} // namespace rt
