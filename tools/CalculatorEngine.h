#pragma once
// The desk calculator's arithmetic: a four-function calculator with percent,
// square root, sign change, backspace, clear entry and clear. Operations run
// at once from left to right with no precedence, and a repeated equals
// repeats the last operation. The display text is the only place where an
// entry lives: each operation reads its operand back from it.
//
// Display texts: plain form "5," (a whole number keeps a trailing comma) or
// exponent form "1e+16", always lower case. Numbers are written with at most
// 15 significant digits, which also keeps binary noise (0,1 + 0,2) off the
// display.
//
// One engine serves the calculator window for the whole run, so closing the
// window keeps the pending calculation for the next opening.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

class CalculatorEngine {
public:
    // Operator codes of the four operator keys (key index + 1).
    static constexpr std::int16_t Divide = 1;
    static constexpr std::int16_t Multiply = 2;
    static constexpr std::int16_t Subtract = 3;
    static constexpr std::int16_t Add = 4;

    static constexpr const char* EmptyDisplay = "0,";

    static constexpr const char* FaultTitle = "Resultado não suportado";
    static constexpr const char* DivisionByZeroText =
        "O resultado deste cálculo é Ø (vazio). Você deve ter dividido um valor por zero.";
    static constexpr const char* OverflowText =
        "O resultado deste cálculo é menor que -1,79769313486232e+308 ou maior que 1,79769313486232e+308.";
    static constexpr const char* UnderflowText =
        "O resultado deste cálculo é menor que 4,94065645841247e-324 ou -4,94065645841247e-324.";
    static constexpr const char* NegativeRootTitle = "Resultado Nulo";
    static constexpr const char* NegativeRootText =
        "O resultado deste calculo é nulo, pois não existe raiz de numero negativo.";

    // A number as the display writes it before the trailing comma is added:
    // 15 significant digits, plain when the exponent is from -4 to 14, else
    // "1E-05" style; comma as decimal mark, no grouping, -0 written as 0.
    static std::string TextOfNumber(double value);
    // The display text read as a number (comma as decimal mark, optional
    // trailing comma, optional exponent); nothing when it is not numeric or
    // lies beyond the double range.
    static std::optional<double> ValueOf(std::string_view text);

    // Calculation state, zero when the program starts.
    double FirstOperand = 0;
    double SecondOperand = 0;
    std::int16_t PendingOperator = 0;
    std::int16_t EnteredOperator = 0;
    std::int16_t DecimalPending = 0;   // 0 or -1
    std::int16_t NewEntry = 0;         // 0 or 1
    std::int16_t EqualsCount = 0;      // 0 to 2
    std::int16_t NegateNext = 0;       // 0 or 1
    std::int16_t ChainComputed = 0;    // 0 or 1

    const std::string& display() const { return display_; }
    // Replaces the display text (lower-cased) and tells DisplayChanged.
    void setDisplay(std::string text);

    // The keys.
    void TypeDigit(int digit);
    void Decimal();
    void Operator(std::int16_t code);
    void Equals();
    void Percent();
    void SquareRoot();
    void SignChange();
    void ClearEntry();
    void Clear();
    void Backspace();

    // Raised after every change of the display text.
    std::function<void()> DisplayChanged;
    // Raised for a fault that the window must report in an error box (title,
    // text) after drawing every key released. The engine has already cleared
    // itself, except for the negative root, which clears after the box.
    std::function<void(const std::string& title, const std::string& text)> Fault;

private:
    void CalculateResult();
    void CompleteDisplay();
    double DisplayValue() const;
    void reportFault(const char* title, const char* text);

    std::string display_ = EmptyDisplay;
};

} // namespace tools
