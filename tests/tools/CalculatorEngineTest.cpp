/*
 * Tests a calculator by pressing its keys and comparing the display text and the reported faults
 * with expected strings. A small driver splits a line of captions into key calls on its own engine
 * and collects the fault boxes, and a table of key lines feeds it one case at a time. The
 * remaining tests set the display directly or check the conversions between numbers and text,
 * where key presses alone would not reach the case. Each test builds its own engine, so no pending
 * operation carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/CalculatorEngine.h"

namespace {

using tools::CalculatorEngine;

// Runs keys named by their captions, separated by blanks; a number is typed
// digit by digit. Records every fault box and the display after each key.
struct KeyRun {
    CalculatorEngine calc;
    std::vector<std::string> faults;   // "title|text"
    std::vector<std::string> displays;

    explicit KeyRun(const std::string& keys)
    {
        // The handler is set before the first key so that no fault is missed. It captures this, so
        // a copied KeyRun would still report into the original object's list.
        calc.Fault = [this](const std::string& title, const std::string& text) { faults.push_back(title + "|" + text); };
        std::istringstream in(keys);
        std::string key;
        while (in >> key) {
            press(key);
            // One entry per blank-separated token, so 12 types two digits but records a single
            // display.
            displays.push_back(calc.display());
        }
    }
    // Captions are compared whole, so +/- is not taken for + or -. Any token that matches none is
    // typed as digits, so it must consist of 0 to 9 only; a misspelt caption would send values
    // outside that range to TypeDigit.
    void press(const std::string& key)
    {
        if (key == ",") calc.Decimal();
        else if (key == "/") calc.Operator(CalculatorEngine::Divide);
        else if (key == "*") calc.Operator(CalculatorEngine::Multiply);
        else if (key == "-") calc.Operator(CalculatorEngine::Subtract);
        else if (key == "+") calc.Operator(CalculatorEngine::Add);
        else if (key == "=") calc.Equals();
        else if (key == "%") calc.Percent();
        else if (key == "Sqr") calc.SquareRoot();
        else if (key == "+/-") calc.SignChange();
        else if (key == "CE") calc.ClearEntry();
        else if (key == "C") calc.Clear();
        else if (key == "Back") calc.Backspace();
        else
            for (char c : key)
                calc.TypeDigit(c - '0');
    }
};

// Holds bare pointers, so their texts must outlive the test run. Literals and the constant strings
// below do.
struct SequenceCase {
    const char* keys;
    const char* display;
    const char* fault;   // "" when no box is expected
};

class CalculatorSequences : public testing::TestWithParam<SequenceCase> {};

const std::string ByZero = std::string(CalculatorEngine::FaultTitle) + "|" + CalculatorEngine::DivisionByZeroText;
// In the squaring row, 1e+16 reaches 1e+256 after four rounds, and the fifth would be 1e+512,
// above the double limit of about 1.8e+308. The later rounds start from the displayed zero, so
// just one box is expected.
const std::string Overflow = std::string(CalculatorEngine::FaultTitle) + "|" + CalculatorEngine::OverflowText;
const std::string Underflow = std::string(CalculatorEngine::FaultTitle) + "|" + CalculatorEngine::UnderflowText;
const std::string NegativeRoot =
    std::string(CalculatorEngine::NegativeRootTitle) + "|" + CalculatorEngine::NegativeRootText;

TEST_P(CalculatorSequences, ShowTheExpectedDisplay)
{
    const SequenceCase& c = GetParam();
    KeyRun run(c.keys);
    EXPECT_EQ(run.calc.display(), c.display) << c.keys;
    // The message after EXPECT_TRUE is evaluated only on failure, so front() is not called on an
    // empty list. The other branch demands exactly one box, not merely a matching one.
    if (*c.fault == 0)
        EXPECT_TRUE(run.faults.empty()) << c.keys << ": " << run.faults.front();
    else
        EXPECT_EQ(run.faults, std::vector<std::string>{c.fault}) << c.keys;
}

// Operators work left to right without precedence: 2 + 3 * 4 is 5 * 4 = 20. A repeated = applies
// the last operator and operand again, so 10 - 3 = = goes from 7 to 4. Percent takes its share of
// the left operand, 10 % of 200 being 20, and gives 0 when there is none.
INSTANTIATE_TEST_SUITE_P(
    Keys, CalculatorSequences,
    testing::Values(
        SequenceCase{"5", "5,", ""},
        SequenceCase{"2 + 3 * 4 =", "20,", ""},
        SequenceCase{"10 - 3 =", "7,", ""},
        SequenceCase{"10 - 3 = =", "4,", ""},
        SequenceCase{"10 / 4 =", "2,5", ""},
        SequenceCase{"10 / 4 = =", "0,625", ""},
        SequenceCase{"2 + 3 = 7 =", "10,", ""},
        SequenceCase{"2 + 3 = * 4 =", "20,", ""},
        SequenceCase{"5 + - * 3 =", "15,", ""},
        SequenceCase{"- 5", "-5,", ""},
        SequenceCase{"- 5 + 3 =", "-2,", ""},
        SequenceCase{"200 + 10 %", "20,", ""},
        SequenceCase{"200 + 10 % =", "220,", ""},
        SequenceCase{"200 + 10 % 5", "205,", ""},
        SequenceCase{"10 %", "0,", ""},
        SequenceCase{"9 Sqr", "3,", ""},
        SequenceCase{"2 Sqr", "1,4142135623731", ""},
        SequenceCase{"2 +/- Sqr", "0,", NegativeRoot.c_str()},
        SequenceCase{"5 / 0 =", "0,", ByZero.c_str()},
        SequenceCase{"0 / 0 =", "0,", ByZero.c_str()},
        SequenceCase{"0 , 0 5", "0,05", ""},
        SequenceCase{"5 , 2 , 3", "5,23", ""},
        SequenceCase{"5 , + 3", "0,3", ""},
        SequenceCase{"0 , 1 + 0 , 2 =", "0,3", ""},
        SequenceCase{"11111111111111111", "1111111111111111,", ""},
        SequenceCase{"9999999999999999 +/-", "-1e+16", ""},
        SequenceCase{"12 + 34 Back =", "3,", ""},
        SequenceCase{"123 Back", "12,", ""},
        SequenceCase{"5 Back", "0,", ""},
        SequenceCase{"5 +/- Back", "0,", ""},
        SequenceCase{"1 , 2 5 Back", "1,2", ""},
        SequenceCase{"1 , 5 Back", "1,", ""},
        SequenceCase{"+/-", "0,", ""},
        SequenceCase{"5 - 5 =", "0,", ""},
        SequenceCase{"5 + 5 +/- =", "0,", ""},
        SequenceCase{"12 + 7 CE 3 =", "15,", ""},
        SequenceCase{"12 + 7 C 3 =", "3,", ""},
        SequenceCase{"0 , 0001", "0,0001", ""},
        SequenceCase{"1 / 100000 =", "1e-05", ""},
        SequenceCase{"123456789012345 * 10 =", "1,23456789012345e+15", ""},
        SequenceCase{"1 / 3 =", "0,333333333333333", ""},
        SequenceCase{"1 , 1 * 1 , 1 =", "1,21", ""},
        // A zero operand gives zero without the underflow box.
        SequenceCase{"1 +/- / 3 = * 0 =", "0,", ""},
        // Squaring 1e+16 nine times leaves the double range.
        SequenceCase{"9999999999999999 * = * = * = * = * = * = * = * = * =", "0,", Overflow.c_str()}));

// The product 2e-400 lies below the smallest double, about 4.9e-324, and becomes zero although
// neither operand is zero; that is what separates it from the zero-operand row above.
TEST(CalculatorEngine, TinyResultsReportTheUnderflow)
{
    CalculatorEngine calc;
    std::vector<std::string> faults;
    calc.Fault = [&](const std::string& title, const std::string& text) { faults.push_back(title + "|" + text); };
    calc.setDisplay("1e-200");
    calc.Operator(CalculatorEngine::Multiply);
    calc.setDisplay("2e-200");
    calc.Equals();
    EXPECT_EQ(calc.display(), "0,");
    EXPECT_EQ(faults, std::vector<std::string>{Underflow});
}

// In the second run the first 5 extends the exponent from 16 to 165 and is accepted; another would
// make 1655, so it is refused and the display stays.
TEST(CalculatorEngine, KeysThatWouldLeaveNoNumberAreRefused)
{
    // A comma pending on a display in exponent form, and an exponent beyond
    // the double range, would leave a text that reads as no number.
    KeyRun run("9999999999999999 +/- , 5");
    EXPECT_EQ(run.calc.display(), "-1e+16");
    KeyRun big("9999999999999999 +/- 5 5 5");
    EXPECT_EQ(big.calc.display(), "-1e+165");
}

TEST(CalculatorEngine, WritesNumbersWithFifteenSignificantDigits)
{
    const std::vector<std::pair<double, std::string>> cases = {
        {2.25, "2,25"},          {0.1 + 0.2, "0,3"},       {-0.0, "0"},
        {123456789012345.0, "123456789012345"},             {1234567890123456.0, "1,23456789012346E+15"},
        {0.0001, "0,0001"},      {0.00001, "1E-05"},       {-1.5e-7, "-1,5E-07"},
        {1e16, "1E+16"},         {1e300, "1E+300"},        {100, "100"},
        {-42.5, "-42,5"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CalculatorEngine::TextOfNumber(value), text) << value;
}

TEST(CalculatorEngine, ReadsDisplayTexts)
{
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"5,", 5.0},    {"-5,", -5.0}, {"0,05", 0.05},       {"1e+16", 1e16}, {"-1,5e-07", -1.5e-7},
        {"0,", 0.0},    {"", std::nullopt}, {"-", std::nullopt}, {",", std::nullopt},
        {"1e", std::nullopt}, {"1e+16,5", std::nullopt}, {"1e+999", std::nullopt}, {"5,2,", std::nullopt},
    };
    // Compares optionals, so an unreadable text must give nullopt and not 0.0, which is the value
    // of "0,". The doubles must match exactly, without tolerance.
    for (const auto& [text, value] : cases)
        EXPECT_EQ(CalculatorEngine::ValueOf(text), value) << text;
}

TEST(CalculatorEngine, StateOutlivesTheDisplayReset)
{
    // The window resets the display at each opening; the pending sum stays.
    KeyRun run("5 +");
    run.calc.setDisplay(CalculatorEngine::EmptyDisplay);
    // Pressed directly because the display reset has to fall between two keys, which a single key
    // line cannot express.
    run.press("3");
    run.press("=");
    EXPECT_EQ(run.calc.display(), "8,");
}

} // namespace
