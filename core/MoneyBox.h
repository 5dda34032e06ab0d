#pragma once
// The rule every money box applies when it is left, whatever window it is on:
// what is typed or pasted must read as an amount the box can hold. A text
// that is no number is emptied without a word (the key filters keep letters
// out; only a paste brings them in). An amount below what the box takes, or
// wider than its digits, is refused with a message, the box is emptied and
// takes the focus back, so nothing is stored from it. Amounts that pass stay
// far enough inside the money type that the windows' products of two of them
// can be guarded by GuardMoneyFigure rather than escape as an exception.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Currency.h"
#include "platform/ui/TextBox.h"

namespace core {

struct MoneyBoxRule {
    // Digits before the comma: 8 is the widest amount the screens show
    // (99.999.999,99).
    int integerDigits = 8;
    // Whether 0 is taken (interest, discount); a negative never is, but
    // for a balance, which may stand below zero and is held to its width
    // either side of it.
    bool zeroAllowed = false;
    bool negativeAllowed = false;
    // The words for an amount not above zero where the screen has its own.
    const char* notAboveZero = nullptr;
};

// A rule for a box that takes zero too.
inline constexpr MoneyBoxRule ZeroOrMore{8, true};
// A rule for a balance: any sign, only its width is held.
inline constexpr MoneyBoxRule AnyBalance{8, true, true};

inline constexpr const char* AboveZeroText = "Digite um valor maior que zero.";
inline constexpr const char* NotNegativeText = "Digite um valor que não seja negativo.";

// The instalment rows' own words for a value not above zero, said as a stop
// (style 16) with a beep.
inline constexpr const char* InstalmentValueText =
    "Atenção!!! Esta valor não é válido. Digite um valor diferente de vazio e maior que zero.";
inline constexpr MoneyBoxRule InstalmentValue{8, false, false, InstalmentValueText};

// "Atenção!!! Valor muito grande. Digite um valor de no máximo 99.999.999,99."
// for the widest amount of `integerDigits` digits; `what` names the value
// where the screen says which one does not fit ("Desconto").
std::string TooWideText(int integerDigits = MoneyBoxRule{}.integerDigits, std::string_view what = "Valor");

// The integer digits of the widest amount whose shown form ("9.999,99")
// takes at most `columns` characters.
int IntegerDigitsWithin(int columns);

enum class MoneyVerdict { Empty, NotANumber, Refused, Kept };

// 10^digits: the first figure too wide for a box of `digits` integer digits.
rt::Currency FirstTooWide(int digits);

// What a box's text reads as, before any rule of its own: Empty, NotANumber
// (a text that is no number), Refused (a number the money type cannot hold,
// so too wide for any box) or Kept with the number as typed.
struct BoxNumber {
    MoneyVerdict verdict = MoneyVerdict::Empty;
    rt::Currency value;
};
BoxNumber ReadBoxNumber(std::string_view text);

// The verdict on a text, the box untouched: the amount when Kept (to the
// cent, as the box will show and store it), the message when Refused. The
// amount is judged after it is rounded to the cent, so 99.999.999,995 is as
// wide as the 100.000.000,00 it would become.
struct MoneyReading {
    MoneyVerdict verdict = MoneyVerdict::Empty;
    rt::Currency amount;
    std::string refusal;
};
MoneyReading ReadMoneyText(std::string_view text, const MoneyBoxRule& rule = {});

// The leave step: an empty box stays; a non-number empties the box; a refused
// amount is said (style 64; the screen's own words for an amount not above
// zero as a stop, style 16, with a beep), the box emptied and given the
// focus back.
MoneyVerdict LeaveMoneyBox(ui::TextBox& box, const MoneyBoxRule& rule = {});

// A box that shows its amount in a format of its own ("1.234,56"): a text
// the rule keeps, written to the cent in `format`; any other text as it is.
std::string FormatKeptAmount(std::string_view text, const char* format, const MoneyBoxRule& rule = {});

// The leave step of such a box, whatever way it is left (Enter, Tab, a
// click, a command): LeaveMoneyBox, then a kept amount written in `format`,
// so that the box shows and stores the same text by every way out.
MoneyVerdict LeaveAmountBox(ui::TextBox& box, const char* format, const MoneyBoxRule& rule = {});

// Says `message` (style 64), empties `box` and gives it the focus back.
void RefuseInBox(ui::TextBox& box, const std::string& message);

// Runs a window's figure work on amounts its boxes took; when the figure
// would not fit the money type, says TooWideText (style 64), empties `box`,
// gives it the focus back and answers false.
bool GuardMoneyFigure(ui::TextBox& box, const std::function<void()>& work);

// The same for one figure the screen shows and stores (a line's total): a
// figure wider than the rule's digits, once rounded to the cent, is refused
// in `box` the same way. Nothing when refused.
std::optional<rt::Currency> GuardMoneyTotal(ui::TextBox& box, const std::function<rt::Currency()>& figure,
                                            const MoneyBoxRule& rule = {});

}  // namespace core
