#pragma once
// The rule every box that moves stock applies, beside the money rule: a
// quantity is a whole number of units above zero (an opening stock may be
// zero) with no more digits than its column keeps. What is typed or pasted
// is judged when the box is confirmed (Enter, leaving it, the save): a sign
// or a fraction that reaches the box is refused aloud, never quietly
// dropped, so that a clerk who typed -5 meaning an exit does not store an
// entry of 5. A text that is no
// number is emptied without a word; a refused quantity is said
// (style 64), the box is emptied and takes the focus back, so nothing is
// stored from it. With every quantity above zero, an entry can only move the
// stock up and an exit only down; the exit's check against the stock stored
// at the save keeps the stock from going below zero.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/MoneyBox.h"
#include "platform/ui/TextBox.h"

namespace core {

inline constexpr const char* QuantityAboveZeroText = "Você deve informar uma quantidade maior que zero.";
inline constexpr const char* QuantityNotNegativeText = "Você deve informar uma quantidade que não seja negativa.";
inline constexpr const char* WholeQuantityText = "Você deve informar uma quantidade inteira, sem casas decimais.";

struct QuantityBoxRule {
    // Digits the column keeps: 6 is 999.999 units, what the stock screens show.
    int digits = 6;
    // Whether 0 is taken (an opening stock); a negative never is.
    bool zeroAllowed = false;
    // The words for a quantity not above zero where the screen has its own.
    const char* notAboveZero = QuantityAboveZeroText;
};

// "Atenção!!! Quantidade muito grande. Digite uma quantidade de no máximo
// 999.999." for the widest quantity of `digits` digits.
std::string TooManyUnitsText(int digits = QuantityBoxRule{}.digits);

// The verdict on a text, the box untouched: the quantity when Kept, the
// message when Refused.
struct QuantityReading {
    MoneyVerdict verdict = MoneyVerdict::Empty;
    std::int64_t units = 0;
    std::string refusal;
};
QuantityReading ReadQuantityText(std::string_view text, const QuantityBoxRule& rule = {});

// The confirm step: an empty box stays; a non-number empties the box; a
// refused quantity is said (style 64), the box emptied and given the focus
// back.
MoneyVerdict ConfirmQuantityBox(ui::TextBox& box, const QuantityBoxRule& rule = {});

}  // namespace core
