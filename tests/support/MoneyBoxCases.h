#pragma once
// The cases every money box is tried with, pasted as a clerk pastes them and
// the box then left: a negative, a non-number, an amount wider than money
// itself, one digit wider than the box takes, one that becomes that wide
// when rounded to the cent, 9s to the box's typing length, and an amount
// with a tenth of a cent, which the box rounds to the cent it then shows (so
// that what it stores is in cents). A refusal is said, empties the box and
// puts the focus back in it; nothing is stored from it and nothing throws. Quantity boxes are tried the same way with
// their own table: a sign typed after Home and one pasted, zero, a
// fraction, and quantities too wide for the column and for money.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Conversions.h"
#include "core/MoneyBox.h"
#include "core/QuantityBox.h"
#include "platform/ui/Driver.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Types.h"

namespace testsupport {

struct MoneyBoxCase {
    std::string pasted;
    std::string message;   // empty: none
    bool emptied;          // left holding no amount: empty, or 0,00 (0) where the box writes that
    bool signTyped = false;   // the digits typed, then Home and "-", instead of a paste
    std::string cents = {};   // not empty: the amount the box reads once left
};

// The table for a box of the given typing length under `rule`; a box
// without a limit is tried with 13 nines, the widest amount box's length.
// A balance's negative stands, and one too wide below zero is refused.
inline std::vector<MoneyBoxCase> MoneyBoxCases(int length, const core::MoneyBoxRule& rule = {})
{
    if (length <= 0)
        length = 13;
    const std::string nines(static_cast<std::size_t>(length), '9');
    const bool ninesTooWide = length > rule.integerDigits;
    const std::string tooWide = core::TooWideText(rule.integerDigits);
    const std::string widestRounded = std::string(static_cast<std::size_t>(rule.integerDigits), '9') + ",995";
    if (rule.negativeAllowed)
        return {
            {"-50", "", false},
            {"12a", "", true},
            {"-" + widestRounded, tooWide, true},
            {"1" + std::string(static_cast<std::size_t>(rule.integerDigits), '0'), tooWide, true},
            {widestRounded, tooWide, true},
            {nines, ninesTooWide ? tooWide : std::string(), ninesTooWide},
            {"-1,005", "", false, false, "-1,01"},
        };
    const std::string notAbove = rule.notAboveZero ? rule.notAboveZero
                                 : rule.zeroAllowed ? core::NotNegativeText
                                                    : core::AboveZeroText;
    return {
        {"-50", notAbove, true},
        {"12a", "", true},
        {"123456789012345678,00", tooWide, true},
        {"1" + std::string(static_cast<std::size_t>(rule.integerDigits), '0'), tooWide, true},
        {widestRounded, tooWide, true},
        {nines, ninesTooWide ? tooWide : std::string(), ninesTooWide},
        {"1,005", "", false, false, "1,01"},
    };
}

// The table for a quantity box under `rule`. Where the box's keys take
// digits only, the typed sign never reaches it and the digits stand.
inline std::vector<MoneyBoxCase> QuantityBoxCases(const core::QuantityBoxRule& rule = {}, bool digitKeysOnly = false)
{
    const std::string notAbove = rule.zeroAllowed ? core::QuantityNotNegativeText : rule.notAboveZero;
    const std::string tooWide = core::TooManyUnitsText(rule.digits);
    const MoneyBoxCase typedSign = digitKeysOnly ? MoneyBoxCase{"-5", "", false, true}
                                                 : MoneyBoxCase{"-5", notAbove, true, true};
    return {
        typedSign,
        {"-50", notAbove, true},
        {"0", rule.zeroAllowed ? std::string() : rule.notAboveZero, true},
        {"2,5", core::WholeQuantityText, true},
        {"1" + std::string(static_cast<std::size_t>(rule.digits), '0'), tooWide, true},
        {"123456789012345678901", tooWide, true},
        {std::string(static_cast<std::size_t>(rule.digits), '9'), "", false},
    };
}

// The cases that are refused aloud.
inline std::vector<MoneyBoxCase> Refusals(std::vector<MoneyBoxCase> cases)
{
    std::erase_if(cases, [](const MoneyBoxCase& c) { return c.message.empty(); });
    return cases;
}

// Brings the window to where `box` may be entered (`ready`), enters each case
// into it and confirms it (`leave`), then checks the message, the box and
// the focus; a box left empty is then saved (`save`, when given) and
// `stored` must read as before. A case that stands may ask a question
// (`leave` answers it), but says no refusal.
inline void ExpectBoxCases(ui::Driver& d, ui::TextBox& box, const std::vector<MoneyBoxCase>& cases,
                           const std::function<void(const MoneyBoxCase&)>& leave,
                           const std::function<void()>& ready,
                           const std::function<std::vector<std::string>()>& stored,
                           const std::function<void()>& save = {})
{
    for (const MoneyBoxCase& c : cases) {
        SCOPED_TRACE(box.name() + " \"" + c.pasted + "\"" + (c.signTyped ? " typed" : ""));
        ready();
        const auto before = stored();
        d.clearMessages();
        d.click(box);
        ASSERT_EQ(d.focused(), &box);
        EXPECT_NO_THROW({
            if (c.signTyped) {
                box.setText("");
                d.type(c.pasted.substr(1));
                d.press(ui::Key::Home);
                d.type("-");
            } else {
                box.setText(c.pasted);
            }
            leave(c);
        });
        if (c.message.empty()) {
            for (const auto& m : d.messages())
                EXPECT_TRUE(m.style != 64 && m.style != 16) << m.text;
        } else {
            ASSERT_FALSE(d.messages().empty());
            EXPECT_EQ(d.lastMessage().text, c.message);
            EXPECT_EQ(d.focused(), &box);
        }
        EXPECT_EQ(box.text().empty() || box.text() == "0,00" || box.text() == "0", c.emptied) << box.text();
        if (!c.cents.empty()) {
            EXPECT_EQ(core::TextToCurrencyOr(box.text(), rt::Value()).toText(), c.cents) << box.text();
        }
        if (c.emptied && save) {
            EXPECT_NO_THROW(save());
        }
        EXPECT_EQ(stored(), before);
    }
}

// The money table on `box`, left for `away`.
inline void ExpectMoneyBoxRule(ui::Driver& d, ui::TextBox& box, ui::Control& away,
                               const std::function<void()>& ready,
                               const std::function<std::vector<std::string>()>& stored,
                               const core::MoneyBoxRule& rule = {}, const std::function<void()>& save = {})
{
    ExpectBoxCases(d, box, MoneyBoxCases(box.maxLength(), rule), [&](const MoneyBoxCase&) { d.click(away); },
                   ready, stored, save);
}

// The refused cases of the money table on `box` under `rule`, each
// confirmed with Enter, or left for `away` when given.
inline void ExpectMoneyBoxRefusals(ui::Driver& d, ui::TextBox& box, const std::function<void()>& ready,
                                   const std::function<std::vector<std::string>()>& stored,
                                   const core::MoneyBoxRule& rule = {}, ui::Control* away = nullptr)
{
    ExpectBoxCases(d, box, Refusals(MoneyBoxCases(box.maxLength(), rule)), [&](const MoneyBoxCase&) {
        if (away)
            d.click(*away);
        else
            d.press(ui::Key::Enter);
    }, ready, stored);
}

}  // namespace testsupport
