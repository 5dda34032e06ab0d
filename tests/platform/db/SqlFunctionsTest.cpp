/*
 * Evaluates one SQL expression at a time through a bare SELECT and compares the scalar result, to
 * pin down the functions a database connection offers inside statements. The fixture opens a new
 * file and declares no tables, as most expressions read no row; the clock test creates the one it
 * needs. One table of expressions holds conversions that succeed, a second holds input that must
 * raise db::Error, and the last test moves a manual clock under Date() and Now().
 */
#include <gtest/gtest.h>

#include <memory>
#include "ScratchDatabase.h"
#include "platform/runtime/Clock.h"

namespace {

using rt::Value;

class SqlFunctionsTest : public ::testing::Test {
protected:
    // The clock is set outside the fixture, so without this reset a manual clock would stay in
    // force for the tests that run afterwards.
    void TearDown() override { rt::setClock(nullptr); }

    // Must stay above database: members are initialised in order, and open() needs the path made
    // here.
    ScratchDatabase scratch;
    db::Database database = scratch.open();

    Value eval(const std::string& expression) { return database.scalar("SELECT " + expression); }
};

struct FunctionCase {
    const char* expression;
    Value expected;
};

TEST_F(SqlFunctionsTest, ConversionAndTestFunctions)
{
    // Text may use a decimal comma with thousands points, yet '1234.5' also reads as 1234.5.
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4. Fix drops the fraction while
    // Int goes down, so -2.7 gives -2 and -3.
    const FunctionCase cases[] = {
        {"CCur(12.345678)", 12.3457},
        {"CCur('1.234,56')", 1234.56},
        {"CCur(NULL)", Value()},
        {"CSng(0.1)", 0.1},
        {"CSng('2,5')", 2.5},
        {"CDbl('1.234,5')", 1234.5},
        {"CDbl('1234.5')", 1234.5},
        {"CLng(2.5)", 2},
        {"CLng(3.5)", 4},
        {"CInt(-2.5)", -2},
        {"CInt('7')", 7},
        {"Fix(-2.7)", -2},
        {"Int(-2.7)", -3},
        {"Fix(3.9)", 3},
        {"Val('3.75 kg')", 3.75},
        {"Val('abc')", 0},
        {"IsNumeric('1.234,56')", 1},
        {"IsNumeric('12')", 1},
        {"IsNumeric('abc')", 0},
        {"IsNumeric('')", 0},
        {"IsNumeric(NULL)", 0},
        {"IsNumeric(3.5)", 1},
        {"IIF(1 > 2, 'a', 'b')", "b"},
        {"IIF(2 > 1, 'a', 'b')", "a"},
        {"IIF(NULL, 'a', 'b')", "b"},
        {"Nz(NULL, 0)", 0},
        {"Nz('x', 0)", "x"},
        {"Year('2024-02-29')", 2024},
        {"Month('2024-02-29')", 2},
        {"Day('2024-02-29 13:45:00')", 29},
        {"Year(NULL)", Value()},
        {"DateDiffDays('2024-01-31', '2024-03-01')", 30},
        {"DateDiffDays('2024-03-01', '2024-01-31')", -30},
        {"DateAddDays('2024-02-28', 2)", "2024-03-01"},
        {"DateAddDays('2024-02-28 08:30:00', 1)", "2024-02-29 08:30:00"},
        {"DateAddMonths('2024-01-31', 1)", "2024-02-29"},
        {"DateAddMonths('2024-03-31', -1)", "2024-02-29"},
        {"Format(1234.5, '##,##0.00')", "1.234,50"},
        {"Format(7, '000000')", "000007"},
        {"Format('2024-03-05', 'dd/mm/yyyy')", "05/03/2024"},
        {"Format(NULL, '##,##0.00')", ""},
        {"UCase('joão conceição')", "JOÃO CONCEIÇÃO"},
        {"LCase('ÁGUA')", "água"},
        {"Trim('  a b  ')", "a b"},
        {"\"Left\"('ação', 2)", "aç"},
        {"\"Right\"('ação', 2)", "ão"},
        {"Mid('ação', 2, 2)", "çã"},
        {"Mid('ação', 3)", "ão"},
        {"Len('ação')", 4},
        {"\"Left\"(NULL, 2)", Value()},
        {"'x' || CDbl(12)", "x12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(eval(c.expression), c.expected);
    }
}

TEST_F(SqlFunctionsTest, UnconvertibleValuesFailTheStatement)
{
    // The two large numbers pass the ends of 16 and 32 bits, 32767 and 2147483647.
    const char* cases[] = {"CCur('abc')", "CDbl('')", "Year('abc')", "CInt(40000)", "CLng(3000000000)",
                           "Format(1, 'bogus')", "\"Left\"('abc', -1)", "IIF('talvez', 1, 2)"};
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        EXPECT_THROW(eval(c), db::Error);
    }
}

TEST_F(SqlFunctionsTest, DateAndNowFollowTheProgramClock)
{
    auto clock = std::make_shared<rt::ManualClock>(rt::DateTime(rt::Date(2024, 3, 5), 10, 30, 0));
    rt::setClock(clock);
    EXPECT_EQ(eval("Date()"), Value("2024-03-05"));
    EXPECT_EQ(eval("Now()"), Value("2024-03-05 10:30:00"));
    clock->set(rt::DateTime(rt::Date(2025, 1, 1)));
    EXPECT_EQ(eval("Date()"), Value("2025-01-01"));

    // The overdue test of the daily upkeep, as the screens will write it.
    database.execute("CREATE TABLE Nota (Cliente VARCHAR(6) COLLATE NOCASE, Vencimento DATETIME)");
    database.execute("INSERT INTO Nota VALUES ('000001', '2024-12-30'), ('000002', '2024-12-31'), ('000003', '2025-01-01')");
    // The comparison is strict: on 2025-01-01 with no days of grace the notes of the 30th and 31st
    // count, and one day of grace leaves only the 30th.
    const std::string overdue = "SELECT count(*) FROM Nota WHERE DateAddDays(Vencimento, ?) < Date()";
    EXPECT_EQ(database.scalar(overdue, {0}).toInt(), 2);
    EXPECT_EQ(database.scalar(overdue, {1}).toInt(), 1);
    clock->set(rt::DateTime(rt::Date(2025, 1, 2)));
    EXPECT_EQ(database.scalar(overdue, {0}).toInt(), 3);
}

} // namespace
