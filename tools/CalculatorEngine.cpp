/*
 * Runs a four-operation calculator one key at a time, keeping the number being entered as display
 * text with a decimal comma. Key methods read that text through ValueOf, work in doubles, and
 * write results back through TextOfNumber and setDisplay, which notifies the window. Digits edit
 * the text; Operator and Equals load FirstOperand and SecondOperand and then let CalculateResult
 * apply PendingOperator, where zero means that no operation is waiting. The flags NewEntry,
 * EnteredOperator, ChainComputed and EqualsCount carry what the previous keys did, so a key's
 * effect depends on the order of presses.
 */
#include "tools/CalculatorEngine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tools {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

// Takes digits and exponent from scientific notation and places the comma itself: 1234.5 gives
// digits "12345" and exponent 3, so four digits go before the comma, "1234,5". Exponents from -4
// to 14 are written out in full; others become text such as "1E+15". Zero, infinities and NaN all
// give "0".
std::string CalculatorEngine::TextOfNumber(double value)
{
    if (value == 0 || !std::isfinite(value))
        return "0";
    // Fifteen significant digits, rounded in decimal by the library.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    std::string text = buffer;
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    const bool negative = text[0] == '-';
    std::string digits;
    // Picking out digits alone skips the separator, whichever character the C locale makes
    // snprintf write.
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (isDigit(text[i]))
            digits += text[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out += "0," + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits + std::string(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole) + "," + digits.substr(whole);
            }
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1)
        out += "," + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
    return out;
}

// Checks the whole text while copying it into the form from_chars reads: the comma becomes a point
// and a leading plus is dropped, since from_chars refuses one. At least one mantissa digit is
// needed, and one exponent digit after an "e"; "12," reads as 12, while "-" or "1e+" gives
// nullopt.
std::optional<double> CalculatorEngine::ValueOf(std::string_view text)
{
    std::string plain;
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-')
            plain += '-';
        ++i;
    }
    int mantissaDigits = 0;
    while (i < n && isDigit(text[i])) {
        plain += text[i++];
        ++mantissaDigits;
    }
    if (i < n && text[i] == ',') {
        plain += '.';
        ++i;
        while (i < n && isDigit(text[i])) {
            plain += text[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == '-' || text[i] == '+'))
            plain += text[i++];
        int exponentDigits = 0;
        while (i < n && isDigit(text[i])) {
            plain += text[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    if (plain.back() == '.')
        plain.pop_back();
    double value = 0;
    const char* first = plain.data();
    const char* last = plain.data() + plain.size();
    auto [end, error] = std::from_chars(first, last, value);
    // from_chars reports too large and too small with the same error and leaves value untouched,
    // so strtod is asked which of the two it was.
    if (error == std::errc::result_out_of_range) {
        // Too small to hold reads as zero; too large is no number here.
        return std::fabs(std::strtod(plain.c_str(), nullptr)) < 1 ? std::optional<double>(0.0) : std::nullopt;
    }
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void CalculatorEngine::setDisplay(std::string text)
{
    // Lower case matters: TextOfNumber writes "E", but CompleteDisplay looks for "e" to leave an
    // exponent text without a comma.
    display_ = lowerCase(std::move(text));
    if (DisplayChanged)
        DisplayChanged();
}

double CalculatorEngine::DisplayValue() const
{
    return ValueOf(display_).value_or(0.0);
}

// Gives a whole number its closing comma, "12" becoming "12,". TypeDigit and Backspace count on
// that form. DisplayChanged then fires a second time for the same key.
void CalculatorEngine::CompleteDisplay()
{
    if (display_.find(',') == std::string::npos && display_.find('e') == std::string::npos)
        setDisplay(display_ + ",");
}

void CalculatorEngine::reportFault(const char* title, const char* text)
{
    if (Fault)
        Fault(title, text);
}

void CalculatorEngine::TypeDigit(int digit)
{
    if (digit < 0 || digit > 9)
        return;
    // The limit counts sign and comma too, and does not apply when the digit starts a new number.
    if (display_.size() > 16 && NewEntry == 0)
        return;
    // The new display text is worked out first: a digit that would leave a
    // text that no longer reads as a number (a digit after an exponent with a
    // pending comma, an exponent beyond the double range) is refused whole.
    std::string text = NewEntry == 1 ? std::string(EmptyDisplay) : display_;
    const char d = static_cast<char>('0' + digit);
    // Leaves out the closing comma, so that "12," counts as having no decimals yet. With a pending
    // comma, 3 makes it "12,3"; without one, "123".
    const std::string head = text.substr(0, text.size() - 1);
    const double value = ValueOf(text).value_or(0.0);
    if (head.find(',') == std::string::npos && DecimalPending != 0)
        text = TextOfNumber(value) + "," + d;
    else if (text != EmptyDisplay)
        text = (text.back() == '0' || value == 0) ? text + d : TextOfNumber(value) + d;
    else
        text = std::string(1, d);
    const std::optional<double> typed = ValueOf(text);
    if (!typed)
        return;
    if (NegateNext == 1)
        text = TextOfNumber(*typed * -1);

    ChainComputed = 0;
    NewEntry = 0;
    setDisplay(text);
    NegateNext = 0;
    CompleteDisplay();
    DecimalPending = 0;
    EnteredOperator = 0;
}

void CalculatorEngine::Decimal()
{
    DecimalPending = -1;
}

// Computes the waiting operation first when a digit was typed since the last operator: in 2 + 3 ×
// the second operator shows 5 and keeps it as FirstOperand. TypeDigit zeroes EnteredOperator,
// which is how a new operand is told from two operators in a row; the latter only replace the
// choice.
void CalculatorEngine::Operator(std::int16_t code)
{
    if (code < Divide || code > Add)
        return;
    if (ChainComputed == 0) {
        if (EqualsCount == 0) {
            if (PendingOperator > 0 && PendingOperator != EnteredOperator) {
                SecondOperand = DisplayValue();
                CalculateResult();
                EnteredOperator = PendingOperator;
                FirstOperand = DisplayValue();
                ChainComputed = 1;
            } else {
                EnteredOperator = code;
                FirstOperand = DisplayValue();
            }
            SecondOperand = 0;
        } else {
            EnteredOperator = code;
            FirstOperand = DisplayValue();
            SecondOperand = 0;
        }
    }
    EqualsCount = 0;
    PendingOperator = code;
    if (FirstOperand == 0 && code == Subtract) {
        // The minus key on a zero starts a negative number.
        NegateNext = 1;
        PendingOperator = 0;
    }
    NewEntry = 1;
}

// Repeated presses reapply the last operand, which CalculateResult left in FirstOperand: 5 × 4 =
// shows 20, and = again shows 80. EqualsCount stays above zero until Operator or Clear, so typing
// 7 and pressing = then gives 28.
void CalculatorEngine::Equals()
{
    if (PendingOperator == 0)
        return;
    if (EqualsCount > 0) {
        SecondOperand = FirstOperand;
        FirstOperand = DisplayValue();
    } else {
        SecondOperand = DisplayValue();
    }
    CalculateResult();
    NewEntry = 1;
    EqualsCount = EqualsCount >= 1 ? 2 : 1;
}

void CalculatorEngine::CalculateResult()
{
    double result = 0;
    switch (PendingOperator) {
    case Divide:
        // Checked before dividing: a division by zero is reported, never computed.
        result = SecondOperand == 0 ? HUGE_VAL : FirstOperand / SecondOperand;
        break;
    case Multiply:
        result = SecondOperand * FirstOperand;
        break;
    case Subtract:
        result = FirstOperand - SecondOperand;
        break;
    case Add:
        result = SecondOperand + FirstOperand;
        break;
    default:
        return;
    }
    if (!std::isfinite(result)) {
        // With finite operands, only a division can overflow while the second one is zero. This
        // must be read before Clear zeroes the operands.
        const bool byZero = SecondOperand == 0;
        Clear();
        reportFault(FaultTitle, byZero ? DivisionByZeroText : OverflowText);
        return;
    }
    // Operands of equal size are left out because adding or subtracting them can give a true zero.
    if (result == 0 && FirstOperand != 0 && SecondOperand != 0 && std::fabs(FirstOperand) != std::fabs(SecondOperand)) {
        Clear();
        reportFault(FaultTitle, UnderflowText);
        result = 0;
    }
    setDisplay(TextOfNumber(result));
    // Keeps the second operand for a repeated Equals; Operator overwrites it with the displayed
    // result.
    FirstOperand = SecondOperand;
    CompleteDisplay();
}

// Turns the entry into that percentage of FirstOperand and leaves the operation waiting: 200 + 10
// % shows 20, and Equals then gives 220.
void CalculatorEngine::Percent()
{
    if (PendingOperator == 0) {
        Clear();
    } else {
        SecondOperand = DisplayValue();
        const double percentage = FirstOperand * SecondOperand / 100;
        if (!std::isfinite(percentage)) {
            Clear();
            reportFault(FaultTitle, OverflowText);
            return;
        }
        const std::string text = TextOfNumber(percentage);
        // Read back from the text so that the operand equals the rounded number displayed.
        SecondOperand = ValueOf(text).value_or(0.0);
        setDisplay(text);
    }
    CompleteDisplay();
}

void CalculatorEngine::SquareRoot()
{
    const double value = DisplayValue();
    if (value >= 0) {
        setDisplay(TextOfNumber(std::sqrt(value)));
    } else {
        reportFault(NegativeRootTitle, NegativeRootText);
        Clear();
    }
    CompleteDisplay();
}

void CalculatorEngine::SignChange()
{
    setDisplay(TextOfNumber(DisplayValue() * -1));
    CompleteDisplay();
}

// Operands and the waiting operation survive, so 5 + 3, clear entry, 4 = gives 9.
void CalculatorEngine::ClearEntry()
{
    DecimalPending = 0;
    setDisplay(EmptyDisplay);
}

void CalculatorEngine::Clear()
{
    FirstOperand = 0;
    SecondOperand = 0;
    DecimalPending = 0;
    EqualsCount = 0;
    ChainComputed = 0;
    PendingOperator = 0;
    NegateNext = 0;
    setDisplay(EmptyDisplay);
}

void CalculatorEngine::Backspace()
{
    // The closing comma goes together with the digit before it: "12," becomes "1,", while "12,5"
    // loses just the 5. A remainder that is no number, such as "-", becomes zero.
    const std::size_t n = !display_.empty() && display_.back() == ',' ? 2 : 1;
    const std::string rest = display_.size() > n ? display_.substr(0, display_.size() - n) : std::string();
    setDisplay(ValueOf(rest) ? rest : std::string("0"));
    PendingOperator = 0;
    CompleteDisplay();
}

} // namespace tools
