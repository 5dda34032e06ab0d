#pragma once
// The cost and sale-price calculation of a purchase-invoice line, shared by
// the window that adds lines and the one that corrects them. The clerk walks
// the numeric boxes with Enter; each computed box works out its figure when
// the focus reaches it and passes the focus on:
//
//   units, unit value, discount  -> F.O.B. (units x value less the discount)
//   ICMS, IPI, freight share     -> net cost
//   interest, days               -> expense margin
//   margins, operating cost, ICMS on the sale
//                                -> wholesale and retail prices, the two cost
//                                   figures of the save, and the save button
//
// Everything is money (rt::Currency): a percentage of an amount multiplies
// before it divides, so no four-place rounding shows in the results; later
// steps read the boxes as they are shown, to the cent.
//
// A box that a step needs and that is empty or unusable gets the focus back.
// A figure typed after the computed boxes were filled empties the computed
// boxes that follow it and disables the save, so what is saved is always
// what was computed from what is shown.
//
// The two windows differ in a few rules, given by CalculationRules.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Currency.h"
#include "platform/ui/CommandButton.h"
#include "products/InvoiceLineForm.h"

namespace products {

struct CalculationRules {
    // Enter moves on as Tab does, after the box's own rule (the correcting
    // window); otherwise Enter follows the road and does nothing in an empty
    // units or unit-value box or in the pieces box.
    bool enterAsTab;
    // Enter on a discount option moves on as Tab does; otherwise it chooses
    // the option, shows its box and moves into it.
    bool optionEnterAsTab;
    // Leaving the operating cost sends the focus to the sale ICMS, wherever
    // it was going.
    bool operatingCostLeadsOn;
    // The hint of the days-to-pay box, which the two windows word differently.
    const char* daysToPayHint;
    // The hint of the hidden wholesale price box, which only one window gives.
    const char* wholesaleHint;
};

// The window that adds lines and the window that corrects them.
extern const CalculationRules NewLineRules;
extern const CalculationRules EditingRules;

class CostCalculation {
public:
    CostCalculation(InvoiceLineForm& window, ui::CommandButton& save, const CalculationRules& rules);

    // Writes made by the program (showing a stored line, clearing) that are
    // not the clerk's changes: computed boxes stay as they are.
    void quietly(const std::function<void()>& work);

    // The freight, ICMS-ST and other expenses of the open invoice as a
    // percentage of its products total, into the hidden TxtFrete.
    void CalculoFrete();

    // Whether the price step has run for the line shown, and the two
    // cost figures it worked out: the unit value with its freight share per
    // piece, and per unit bought.
    bool priced() const { return priced_; }
    // The figures belong to the line they were worked out for: showing
    // another line, or clearing the screen, forgets them.
    void forgetPrices() { priced_ = false; }
    rt::Currency unitCostPrice() const { return unitCostPrice_; }
    rt::Currency wholesaleCostPrice() const { return wholesaleCostPrice_; }

    // The line worked out as the clerk's way through its boxes would: every
    // typed figure's leave step, then the cost and prices in their order.
    enum class Worked {
        Done,         // the save enabled
        Refused,      // a figure refused, said at its box
        Incomplete,   // a figure missing: the focus sent to it, nothing said
    };
    Worked workOut();

private:
    struct TypedBox {
        ui::TextBox* box;
        const char* enterWhenEmpty;   // null: nothing
        const char* leaveWhenEmpty;   // null: stays empty
        // The amount's format, written by the leave step whatever way the
        // box is left (Enter runs it too); null: the text stays.
        const char* format;
        ui::Control* next;            // null: Enter does not move on (unless as Tab)
        const char* hint;
    };

    void wireTyped(const TypedBox& t);
    void formatAmount(const TypedBox& t);
    // A typed box's leave step: refused (false), or its figure formatted.
    bool leaveTyped(const TypedBox& t);
    void wireOptions();
    void put(ui::TextBox& box, const std::string& text);
    // Empties the computed boxes after `box` on the road, and the save.
    void invalidateAfter(const ui::Control* box);
    void discountShown();
    bool guard(ui::TextBox& box);
    // Sends the focus to `to`; the box is emptied first when asked.
    void back(ui::Control& to, ui::TextBox* emptied = nullptr);
    static bool positive(const ui::TextBox& box);

    void fob();
    void netCost();
    void expenseMargin();
    void prices();
    rt::Currency discounted() const;

    InvoiceLineForm& w_;
    ui::CommandButton& save_;
    CalculationRules rules_;
    std::vector<TypedBox> typed_;
    // The boxes in the order of the road, computed ones among them.
    std::vector<ui::Control*> road_;
    int quiet_ = 0;
    bool priced_ = false;
    rt::Currency unitCostPrice_;
    rt::Currency wholesaleCostPrice_;
};

}  // namespace products
