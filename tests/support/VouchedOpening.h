#pragma once
// A station's opening at `at` whose clerk vouches for its date: whatever
// the shop asks of a date it does not trust is answered yes (a manager's
// name and password, where the window asks for them, come from the test's
// own answer to FrmSenhaGeral). The daily upkeep and the blocking then run
// as at any opening.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/ShopDay.h"
#include "core/SystemDatabase.h"
#include "core/WorkstationDate.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"

namespace testsupport {

inline void OpenVouched(ui::Driver& d, rt::DateTime at)
{
    core::ForgetWorkstationDate();
    d.clock().set(at);
    ASSERT_TRUE(core::OpenDatabaseAndParameters());
    if (!core::DayTrusted(at.date(), core::ReadShopDay(core::AppDatabase)))
        d.answer(ui::mb::Yes);
    core::RunUpkeepAndBlocking();
}

} // namespace testsupport
