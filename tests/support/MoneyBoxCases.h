#pragma once
// The cases every money box is tried with, pasted as a clerk pastes them and
// the box then left: a negative, a non-number, an amount wider than money
// itself, one digit wider than the box takes, and 9s to the box's typing
// length. A refusal is said, empties the box and puts the focus back in it;
// nothing is stored from it and nothing throws.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/MoneyBox.h"
#include "platform/ui/Driver.h"
#include "platform/ui/TextBox.h"

namespace testsupport {

struct MoneyBoxCase {
    std::string pasted;
    std::string message;   // empty: none
    bool emptied;          // left holding no amount: empty, or 0,00 where the box writes that
};

// The table for a box of the given typing length under `rule`; a box
// without a limit is tried with 13 nines, the widest amount box's length.
inline std::vector<MoneyBoxCase> MoneyBoxCases(int length, const core::MoneyBoxRule& rule = {})
{
    if (length <= 0)
        length = 13;
    const std::string nines(static_cast<std::size_t>(length), '9');
    const bool ninesTooWide = length > rule.integerDigits;
    const std::string tooWide = core::TooWideText(rule.integerDigits);
    return {
        {"-50", rule.zeroAllowed ? core::NotNegativeText : core::AboveZeroText, true},
        {"12a", "", true},
        {"123456789012345678,00", tooWide, true},
        {"1" + std::string(static_cast<std::size_t>(rule.integerDigits), '0'), tooWide, true},
        {nines, ninesTooWide ? tooWide : std::string(), ninesTooWide},
    };
}

// Brings the window to where `box` may be entered (`ready`), pastes each
// case into it and leaves it for `away`, then checks the message, the box
// and the focus; a box left empty is then saved (`save`, when given) and
// `stored` must read as before.
inline void ExpectMoneyBoxRule(ui::Driver& d, ui::TextBox& box, ui::Control& away,
                               const std::function<void()>& ready,
                               const std::function<std::vector<std::string>()>& stored,
                               const core::MoneyBoxRule& rule = {}, const std::function<void()>& save = {})
{
    for (const MoneyBoxCase& c : MoneyBoxCases(box.maxLength(), rule)) {
        SCOPED_TRACE(box.name() + " \"" + c.pasted + "\"");
        ready();
        const auto before = stored();
        d.clearMessages();
        d.click(box);
        ASSERT_EQ(d.focused(), &box);
        EXPECT_NO_THROW({
            box.setText(c.pasted);
            d.click(away);
        });
        if (c.message.empty()) {
            EXPECT_TRUE(d.messages().empty()) << d.messages().front().text;
        } else {
            ASSERT_FALSE(d.messages().empty());
            EXPECT_EQ(d.lastMessage().text, c.message);
            EXPECT_EQ(d.focused(), &box);
        }
        EXPECT_EQ(box.text().empty() || box.text() == "0,00", c.emptied) << box.text();
        if (c.emptied && save) {
            EXPECT_NO_THROW(save());
        }
        EXPECT_EQ(stored(), before);
    }
}

}  // namespace testsupport
