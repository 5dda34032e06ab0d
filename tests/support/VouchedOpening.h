#pragma once
// A station's opening at `at` whose clerk vouches for its date: asked, the
// clerk types the clock's date, and a manager, where the shop asks for one,
// says yes (the name and password, where the window asks for them, come
// from the test's own answer to FrmSenhaGeral). The daily upkeep and the
// blocking then run as at any opening.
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
    const core::DateStanding standing = core::Standing(at, core::ReadShopDay(core::AppDatabase));
    if (standing != core::DateStanding::Trusted)
        d.answerInput(at.date().toBr());
    if (standing == core::DateStanding::ManagerQuestion)
        d.answer(ui::mb::Yes);
    core::RunUpkeepAndBlocking();
}

} // namespace testsupport
