/*
 * Adds a case-insensitive collation and a set of scalar functions to an SQLite connection. A table
 * pairs each built-in function with its name and argument count, and registerOn walks it, while
 * define installs a function supplied by the caller. A call reads its sqlite3_value arguments
 * through shared converters such as number, dateOf and textOf, computes with the rt helpers and
 * hands back a result through the context. Failures are thrown as C++ exceptions and turned into
 * SQL errors by the wrapper around each function. The state shared between calls is one atomic
 * pointer naming the source of the station.
 */
#include "platform/db/SqlFunctions.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include "platform/db/NoCase.h"
#include "platform/db/Error.h"
#include "platform/db/SqlValue.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace db {

namespace {

using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);

// Thrown when text reads as neither the number nor the date a function needs; its message becomes
// the statement's error text.
struct TypeMismatch : std::runtime_error {
    TypeMismatch() : std::runtime_error("Tipo incompatível") {}
};

// Thrown when a number is outside the range its target allows, instead of wrapping or clamping it.
struct Overflow : std::runtime_error {
    Overflow() : std::runtime_error("Estouro") {}
};

bool isNull(sqlite3_value* v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// The view points into SQLite's own buffer, which lasts no longer than the running function call,
// so whatever must outlive the call is copied. Null gives an empty view, and a number is seen in
// its text form.
std::string_view textOf(sqlite3_value* v)
{
    // The text is requested before its length, because sqlite3_value_text may convert the value
    // and sqlite3_value_bytes then counts the converted UTF-8 bytes.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p != nullptr ? std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

// SQL's own text form of a number ("1234.5", "-3", "1e3"), whole text only.
std::optional<double> plainNumber(std::string_view s)
{
    double d = 0;
    const auto* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, d);
    // from_chars stops at the first character it cannot use and still reports success, so "12abc"
    // is turned down by the comparison with the end, not by the error code.
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return d;
}

// The shop's format is tried before SQL's plain form. Text that both readings accept takes the
// first one's value, so swapping the two could change results. Blank text is no number.
std::optional<double> numberInText(std::string_view raw)
{
    const std::string s = rt::Trim(raw);
    if (s.empty())
        return std::nullopt;
    if (rt::IsNumeric(s))
        return rt::Value(s).toDouble();
    return plainNumber(s);
}

// The number a value stands for; text that is not a number fails.
double number(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return static_cast<double>(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    // Text, blobs and Null land here. Null reads as empty text and therefore throws, which is why
    // functions that give Null for Null test isNull before calling number.
    default:
        if (auto n = numberInText(textOf(v)))
            return *n;
        throw TypeMismatch();
    }
}

// Null and blank text give no date; other text must parse or the call fails. Numbers are taken as
// day serials whose fraction is the time of day.
std::optional<rt::DateTime> dateOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        // floor keeps the fraction from being negative: 2.5 is day 2 plus 43200 seconds, and -1.25
        // is day -2 plus 64800 seconds. Truncation would give day -1 and a negative time.
        const double day = std::floor(d);
        return rt::DateTime(rt::Date::fromSerial(static_cast<std::int64_t>(day)))
            .addSeconds(std::llround((d - day) * 86400.0));
    }
    default: {
        const std::string s = rt::Trim(textOf(v));
        if (s.empty())
            return std::nullopt;
        if (auto t = rt::DateTime::parse(s))
            return t;
        throw TypeMismatch();
    }
    }
}

// Null counts as false. Text is first compared with the words for true and false in English and
// Portuguese, ignoring case and outer spaces; other text must be a number, so an empty string
// throws instead of being false.
bool truth(sqlite3_value* v)
{
    if (isNull(v))
        return false;
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const std::string s = rt::UCase(rt::Trim(textOf(v)));
        if (s == "TRUE" || s == "VERDADEIRO")
            return true;
        if (s == "FALSE" || s == "FALSO")
            return false;
    }
    return number(v) != 0;
}

// Whole results come back as integers so that they join text as "12", not "12.0".
void resultNumber(sqlite3_context* ctx, double d)
{
    // The limit is 2 to the 53rd power, below which a double holds each whole number exactly. So
    // 12.0 leaves as integer 12, while 12.5, larger values, infinities and NaN leave through the
    // double path.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
        sqlite3_result_int64(ctx, static_cast<std::int64_t>(d));
    else
        sqlite3_result_double(ctx, d);
}

void resultText(sqlite3_context* ctx, const std::string& s)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes before this returns; callers pass temporaries
    // that are gone by the time the result is read.
    sqlite3_result_text64(ctx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void resultDate(sqlite3_context* ctx, const rt::DateTime& t)
{
    resultText(ctx, t.toIso());
}

std::int64_t wholeArg(sqlite3_value* v)
{
    const double d = number(v);
    // The finite test is needed besides the limit, since each comparison with NaN is false and NaN
    // would pass. The limit lies just under the largest 64-bit integer, so the cast below stays
    // defined.
    if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
        throw Overflow();
    return static_cast<std::int64_t>(std::trunc(d));
}

// Banker's rounding into a range, as CInt and CLng round.
void roundedInteger(sqlite3_context* ctx, sqlite3_value* v, double low, double high)
{
    if (isNull(v))
        return sqlite3_result_null(ctx);
    // nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5
    // gives 4. Rounding comes before the range test, so for CInt 32767.4 passes as 32767, while
    // 32767.5 becomes 32768 and overflows.
    const double r = std::nearbyint(number(v));
    // Written as a negated "inside the range" so that NaN, which fails both comparisons, is
    // refused too.
    if (!(r >= low && r <= high))
        throw Overflow();
    sqlite3_result_int64(ctx, static_cast<std::int64_t>(r));
}

void fnDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, rt::today().toIso());
}

void fnNow(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultDate(ctx, rt::now());
}

void fnCCur(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    resultNumber(ctx, rt::Currency::fromDouble(number(a[0])).toDouble());
}

void fnCSng(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    // The single-precision value as it would be shown (0.1, not 0.100000001).
    const auto f = static_cast<float>(number(a[0]));
    char buf[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same float.
    // Parsing those as a double gives 0.1 where a direct widening would show the float's error. No
    // terminating zero is written, hence the length taken from the end pointer.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    resultNumber(ctx, ec == std::errc() ? plainNumber(std::string_view(buf, static_cast<std::size_t>(end - buf))).value_or(f) : f);
}

void fnCDbl(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    resultNumber(ctx, number(a[0]));
}

void fnCLng(sqlite3_context* ctx, int, sqlite3_value** a)
{
    roundedInteger(ctx, a[0], -2147483648.0, 2147483647.0);
}

void fnCInt(sqlite3_context* ctx, int, sqlite3_value** a)
{
    roundedInteger(ctx, a[0], -32768.0, 32767.0);
}

// Cuts toward zero, so -2.5 gives -2; fnInt goes down to -3 for the same input.
void fnFix(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    resultNumber(ctx, std::trunc(number(a[0])));
}

void fnInt(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    resultNumber(ctx, std::floor(number(a[0])));
}

// Text goes to rt::Val and not through number, so this function does not raise the type mismatch
// that CDbl raises for text that is no number.
void fnVal(sqlite3_context* ctx, int, sqlite3_value** a)
{
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return resultNumber(ctx, sqlite3_value_double(a[0]));
    default: return resultNumber(ctx, rt::Val(textOf(a[0])));
    }
}

// Shares numberInText with number, so text reported as numeric here is just the text the
// conversion functions accept. Null answers 0, not Null.
void fnIsNumeric(sqlite3_context* ctx, int, sqlite3_value** a)
{
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_NULL: return sqlite3_result_int(ctx, 0);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_result_int(ctx, 1);
    default: return sqlite3_result_int(ctx, numberInText(textOf(a[0])) ? 1 : 0);
    }
}

// SQLite has evaluated both branches before the call, so an error in the branch not chosen still
// fails the statement. The chosen value is passed on with its own type.
void fnIIF(sqlite3_context* ctx, int, sqlite3_value** a)
{
    sqlite3_result_value(ctx, truth(a[0]) ? a[1] : a[2]);
}

void fnNz(sqlite3_context* ctx, int, sqlite3_value** a)
{
    sqlite3_result_value(ctx, isNull(a[0]) ? a[1] : a[0]);
}

// Part 0 is the year, 1 the month and 2 the day. As a template parameter it gives each variant a
// plain function pointer that the table can hold.
template <int Part>
void fnDatePart(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto t = dateOf(a[0]);
    if (!t)
        return sqlite3_result_null(ctx);
    const rt::Date d = t->date();
    sqlite3_result_int(ctx, Part == 0 ? d.year() : Part == 1 ? d.month() : d.day());
}

void fnDateDiffDays(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto from = dateOf(a[0]);
    auto to = dateOf(a[1]);
    if (!from || !to)
        return sqlite3_result_null(ctx);
    // Times of day are dropped first, so from 23:59 to 00:01 on the next day counts as 1.
    sqlite3_result_int64(ctx, from->date().daysUntil(to->date()));
}

void fnDateAddDays(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto t = dateOf(a[0]);
    if (!t || isNull(a[1]))
        return sqlite3_result_null(ctx);
    // Only the whole part of the count is used, so 1.9 adds one day. Adding days as seconds keeps
    // the time of day.
    resultDate(ctx, t->addSeconds(wholeArg(a[1]) * 86400));
}

void fnDateAddMonths(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto t = dateOf(a[0]);
    if (!t || isNull(a[1]))
        return sqlite3_result_null(ctx);
    const std::int64_t n = wholeArg(a[1]);
    // Checked before the count is narrowed to int; the bound equals 10000 years either way.
    if (n < -120000 || n > 120000)
        throw Overflow();
    // addMonths works on the date alone, so the time of day is put back afterwards.
    resultDate(ctx, rt::DateTime(t->date().addMonths(static_cast<int>(n))).addSeconds(t->secondsOfDay()));
}

// Stored values as Format() expects them: ISO text is a date, numbers stay numbers.
rt::Value formatArgument(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return rt::Value();
    case SQLITE_INTEGER: return rt::Value(static_cast<long long>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return rt::Value(sqlite3_value_double(v));
    default: {
        const std::string s(textOf(v));
        // The length test comes first because it makes positions 4 and 7 readable. Text with this
        // shape that fails to parse is formatted as text.
        const bool isoLike = s.size() >= 10 && s[4] == '-' && s[7] == '-';
        if (isoLike) {
            if (auto t = rt::DateTime::parse(s))
                return rt::Value(*t);
        }
        return rt::Value(s);
    }
    }
}

void fnFormat(sqlite3_context* ctx, int, sqlite3_value** a)
{
    // Only a Null pattern gives Null. A Null value is passed on as an empty rt::Value, and Format
    // decides what it looks like.
    if (isNull(a[1]))
        return sqlite3_result_null(ctx);
    resultText(ctx, rt::Format(formatArgument(a[0]), textOf(a[1])));
}

template <std::string (*F)(std::string_view)>
void fnText(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, F(textOf(a[0])));
}

// Truncation happens before the sign test, so -0.5 counts as 0 while -1 throws.
std::size_t countArg(sqlite3_value* v)
{
    const std::int64_t n = wholeArg(v);
    if (n < 0)
        throw std::invalid_argument("Argumento ou chamada de procedimento inválida");
    return static_cast<std::size_t>(n);
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    resultText(ctx, rt::Left(textOf(a[0]), countArg(a[1])));
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]))
        return sqlite3_result_null(ctx);
    resultText(ctx, rt::Right(textOf(a[0]), countArg(a[1])));
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    // The argument count is tested before a[2] is touched, since the two-argument form has no
    // third value.
    if (isNull(a[0]) || isNull(a[1]) || (argc == 3 && isNull(a[2])))
        return sqlite3_result_null(ctx);
    const std::size_t start = countArg(a[1]);
    // Positions start at 1, so a start of 0 is an error; a missing length means the rest of the
    // text.
    if (start < 1)
        throw std::invalid_argument("Argumento ou chamada de procedimento inválida");
    resultText(ctx, rt::Mid(textOf(a[0]), start, argc == 3 ? countArg(a[2]) : std::string::npos));
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (isNull(a[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, static_cast<std::int64_t>(rt::Len(textOf(a[0]))));
}

// SQLite turns "x LIKE y" into like(y, x), so a[0] is the pattern and a[1] the text. The third
// argument is the ESCAPE character.
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (isNull(a[0]) || isNull(a[1]) || (argc == 3 && isNull(a[2])))
        return sqlite3_result_null(ctx);
    char32_t escape = 0;
    if (argc == 3) {
        const std::string_view e = textOf(a[2]);
        std::size_t pos = 0;
        if (!e.empty())
            escape = NoCase::next(e, pos);
        // next moves pos past one whole character, which may be several bytes; bytes left over
        // mean that more than one was given.
        if (e.empty() || pos != e.size())
            throw std::invalid_argument("ESCAPE expression must be a single character");
    }
    sqlite3_result_int(ctx, NoCase::like(textOf(a[0]), textOf(a[1]), escape) ? 1 : 0);
}

// Exceptions must not cross SQLite's C frames: they become the statement's error.
template <Fn F>
void guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        F(ctx, argc, argv);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// SQLite passes byte lengths and buffers without a terminating zero. Indexes using this collation
// are stored in the order it gives, so changing the order makes existing ones need a rebuild.
int collateNoCase(void*, int na, const void* a, int nb, const void* b)
{
    return NoCase::compare(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(na)),
                           std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(nb)));
}

std::atomic<SqlFunctions::StationSource> writingStation{nullptr};

void fnWritingStation(sqlite3_context* ctx, int, sqlite3_value**)
{
    // Loaded once, so the test and the call use the same pointer even if another thread replaces
    // it in between.
    const SqlFunctions::StationSource source = writingStation.load();
    if (!source)
        return sqlite3_result_null(ctx);
    const std::string station = source();
    if (station.empty())
        return sqlite3_result_null(ctx);
    sqlite3_result_text64(ctx, station.data(), station.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// SQLite tells functions apart by name and argument count, so a function with an optional argument
// needs one row per count, as Mid and like have.
struct FunctionDef {
    const char* name;
    int args;
    // Lets SQLite reuse a result for equal arguments. Date, Now and EstacaoGravando are false
    // because their answer can change with no argument changing.
    bool deterministic;
    Fn fn;
};

const FunctionDef functions[] = {
    {"Date", 0, false, guarded<fnDate>},
    {"Now", 0, false, guarded<fnNow>},
    {"CCur", 1, true, guarded<fnCCur>},
    {"CSng", 1, true, guarded<fnCSng>},
    {"CDbl", 1, true, guarded<fnCDbl>},
    {"CLng", 1, true, guarded<fnCLng>},
    {"CInt", 1, true, guarded<fnCInt>},
    {"Fix", 1, true, guarded<fnFix>},
    {"Int", 1, true, guarded<fnInt>},
    {"Val", 1, true, guarded<fnVal>},
    {"IsNumeric", 1, true, guarded<fnIsNumeric>},
    {"IIF", 3, true, guarded<fnIIF>},
    {"Nz", 2, true, guarded<fnNz>},
    {"Year", 1, true, guarded<fnDatePart<0>>},
    {"Month", 1, true, guarded<fnDatePart<1>>},
    {"Day", 1, true, guarded<fnDatePart<2>>},
    {"DateDiffDays", 2, true, guarded<fnDateDiffDays>},
    {"DateAddDays", 2, true, guarded<fnDateAddDays>},
    {"DateAddMonths", 2, true, guarded<fnDateAddMonths>},
    {"Format", 2, true, guarded<fnFormat>},
    {"UCase", 1, true, guarded<fnText<rt::UCase>>},
    {"LCase", 1, true, guarded<fnText<rt::LCase>>},
    {"Trim", 1, true, guarded<fnText<rt::Trim>>},
    {"Left", 2, true, guarded<fnLeft>},
    {"Right", 2, true, guarded<fnRight>},
    {"Mid", 2, true, guarded<fnMid>},
    {"Mid", 3, true, guarded<fnMid>},
    {"Len", 1, true, guarded<fnLen>},
    {"like", 2, true, guarded<fnLike>},
    {"like", 3, true, guarded<fnLike>},
    {"EstacaoGravando", 0, false, guarded<fnWritingStation>},
};

} // namespace

void SqlFunctions::setWritingStation(StationSource source)
{
    writingStation.store(source);
}

void SqlFunctions::registerOn(sqlite3* handle)
{
    int rc = sqlite3_create_collation_v2(handle, CollationName, SQLITE_UTF8, nullptr, collateNoCase, nullptr);
    for (const auto& f : functions) {
        // The code of the collation call is carried into the loop, so the first failure stops
        // registration and sqlite3_errmsg still describes that failure.
        if (rc != SQLITE_OK)
            break;
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        rc = sqlite3_create_function_v2(handle, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK)
        throw Error(err::General, std::string("Cannot register the SQL functions: ") + sqlite3_errmsg(handle));
}

namespace {

void callDefined(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto& f = *static_cast<const SqlFunction*>(sqlite3_user_data(ctx));
    try {
        std::vector<rt::Value> args;
        args.reserve(static_cast<std::size_t>(argc));
        // SQLite calls this only with the argument count given in define, which is
        // argTypes.size(), so the index stays in range.
        for (int i = 0; i < argc; ++i)
            args.push_back(SqlValue::fromValue(argv[i]).read(f.argTypes[static_cast<std::size_t>(i)]));
        const SqlValue result = SqlValue::store(f.body(args), f.resultType);
        switch (result.kind()) {
        case SqlValue::Kind::Null: sqlite3_result_null(ctx); break;
        case SqlValue::Kind::Integer: sqlite3_result_int64(ctx, result.asInteger()); break;
        case SqlValue::Kind::Real: sqlite3_result_double(ctx, result.asReal()); break;
        case SqlValue::Kind::Text:
            sqlite3_result_text64(ctx, result.asText().data(), result.asText().size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        // A blob's bytes sit in the same string as text does, so asText serves both; only the
        // result call differs.
        case SqlValue::Kind::Blob:
            sqlite3_result_blob64(ctx, result.asText().data(), result.asText().size(), SQLITE_TRANSIENT);
            break;
        }
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

} // namespace

void SqlFunctions::define(sqlite3* handle, const SqlFunction& function)
{
    // SQLite owns this copy and frees it through the last callback when the function is replaced
    // or the connection closes. It also runs that callback when registration fails, so deleting
    // the copy before the throw would free it twice.
    auto* copy = new SqlFunction(function);
    const int rc = sqlite3_create_function_v2(
        handle, function.name.c_str(), static_cast<int>(function.argTypes.size()), SQLITE_UTF8 | SQLITE_DETERMINISTIC,
        copy, callDefined, nullptr, nullptr, [](void* p) { delete static_cast<SqlFunction*>(p); });
    if (rc != SQLITE_OK)
        throw Error(err::General, "Cannot register the SQL function " + function.name + ": " + sqlite3_errmsg(handle));
}

} // namespace db
