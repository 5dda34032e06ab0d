#pragma once
// A station the shop does not trust, and the refusal it meets: its clock a
// year past the shop's last day and no manager's word given, a save is
// refused in one sentence that offers no retry (pressing again cannot pass
// the shop's day).
#include <gtest/gtest.h>

#include <string>

#include "core/WorkstationDate.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"

namespace testsupport {

// The station's clock a year past `shopDay`, the program's memory
// forgotten; asked for today's date at the opening and again before the
// write (no answer spares the next question), the clerk gives none.
inline void AStationAYearAhead(ui::Driver& d, const rt::Date& shopDay)
{
    core::ForgetWorkstationDate();
    d.clock().set(rt::DateTime(shopDay.addDays(365), 9));
    d.cancelInput();
    d.cancelInput();
}

// The one box said since the messages were cleared is the refusal, with
// no offer to try again.
inline void ExpectRefusedWithNoRetry(const ui::Driver& d)
{
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_NE(d.lastMessage().text.find("Nada foi gravado."), std::string::npos) << d.lastMessage().text;
    EXPECT_EQ(d.lastMessage().text.find("tentar"), std::string::npos) << d.lastMessage().text;
}

}  // namespace testsupport
