#pragma once
// One item line of the sale screen's list, as the screen shows it and the
// closing dialog and the conditional take-over read and write it: a text of
// 105 characters in fixed columns (1-based, as a person counts them):
//
//   1-8 code | 10-49 description | 51-60 unit price | 62-71 quantity |
//   73-81 surcharge and its kind | 83-91 discount and its kind | 93-105 total
//
// Numbers are held as the text the screen shows ("1.234,50"). A kind
// character "$" makes the value an amount of money; any other character
// ("%", or the "0" of a line taken over from a conditional sale) makes it a
// percentage of the line's price times quantity. Each field is written by
// fixed-width assignment: shorter text is padded on the side opposite its
// alignment, longer text is cut to its leftmost characters.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Currency.h"

namespace sales {

class SaleLine {
public:
    static constexpr int Width = 105;

    // Column widths of the fields whose width a caller must respect so that
    // the line reads back as written.
    static constexpr int CodeWidth = 8;
    static constexpr int DescriptionWidth = 40;
    static constexpr int PriceWidth = 10;
    static constexpr int QuantityWidth = 10;
    static constexpr int AdjustmentValueWidth = 8;   // the kind character follows
    static constexpr int TotalWidth = 13;

    // The fields as texts, in the order of the columns.
    struct Fields {
        std::string code;
        std::string description;
        std::string unitPrice;
        std::string quantity;
        std::string surcharge;
        std::string surchargeKind;   // one character: "$", "%" or "0"
        std::string discount;
        std::string discountKind;
        std::string total;
    };

    // The line text of the fields.
    static std::string Compose(const Fields& f);

    // The value fields of an entry row, in the order of the columns.
    enum class Value { UnitPrice, Quantity, Surcharge, Discount, Total };
    // The first value that would not read back as it was typed: one longer
    // than its column would shift the columns after it (and a surcharge or
    // discount would lose its kind), so the screens write no such line and
    // send the clerk to that box. With `numbersRequired`, a value other than
    // the total that is not a number is refused too. Nothing when every
    // value fits.
    static std::optional<Value> Misfit(const Fields& f, bool numbersRequired);

    // A line called back into an entry row and corrected there is held by
    // the row until the clerk puts it back or drops it: the row's figures
    // (price, quantity, surcharge and discount with their kinds; an empty
    // adjustment is 0) differ from this line's.
    bool correctedBy(const Fields& row) const;
    // The question put when a closing, or another line called back, would
    // drop such a correction: Yes puts it into its line first, No drops it
    // and the line stays as listed. `item` is
    // the word of the line's kind ("produto"), `document` where it goes ("na
    // venda").
    static std::string CorrectionPendingText(const std::string& item, const std::string& code,
                                             const std::string& document);

    explicit SaleLine(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

    // Each field is the trimmed text of its columns.
    std::string code() const { return field(1, 8); }
    std::string description() const { return field(10, 40); }
    std::string unitPrice() const { return field(51, 10); }
    std::string quantity() const { return field(62, 10); }
    std::string surcharge() const { return field(73, 8); }
    std::string surchargeKind() const { return column(81); }
    std::string discount() const { return field(83, 8); }
    std::string discountKind() const { return column(91); }
    std::string total() const { return field(93, 13); }

    // Money of the line, as the totals count it (the total column is shown,
    // never read for the totals): gross = price x quantity; the surcharge and
    // the discount as amounts, a percentage taken of the gross. A field that
    // is not a number counts as 0.
    rt::Currency gross() const;
    rt::Currency surchargeAmount() const;
    rt::Currency discountAmount() const;
    // A line is never worth less than nothing: its discount may take off at
    // most the line's amount (the gross with its surcharge), whoever
    // consented to a discount above the product's limit, or it would come off
    // the other lines of the sale.
    // Figures too large for money are no amount to compare: the screens'
    // own checks refuse them.
    bool worthLessThanNothing() const;
    static bool WorthLessThanNothing(rt::Currency gross, rt::Currency surcharge, rt::Currency discount)
    {
        return discount > gross + surcharge;
    }
    // The refusal of such a discount, at its box: `lineAmount` is the gross
    // with its surcharge.
    static std::string DiscountAboveLineText(rt::Currency lineAmount);
    // The refusal of a closing that holds such a line (code and description).
    std::string discountAboveLineAtClosingText() const;

    // The amount of an adjustment of the given kind on a base: the value
    // itself for "$", otherwise that percentage of the base.
    static rt::Currency AdjustmentAmount(rt::Currency base, rt::Currency value, std::string_view kind);
    // `percent` per cent of `base`, exact to the fourth decimal, a half going to
    // the even digit.
    static rt::Currency PercentOf(rt::Currency base, rt::Currency percent);
    // A screen number ("1.234,50") as money; 0 when it is not a number.
    static rt::Currency Number(std::string_view text);

private:
    std::string field(int start, int width) const;
    std::string column(int at) const;

    std::string text_;
};

} // namespace sales
