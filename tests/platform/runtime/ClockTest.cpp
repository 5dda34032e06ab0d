#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/runtime/Clock.h"

using rt::Date;
using rt::DateTime;
using rt::ManualClock;

namespace {

// Installs a clock for one test and puts the system clock back afterwards.
class ClockTest : public testing::Test {
protected:
    void TearDown() override { rt::setClock(nullptr); }
};

} // namespace

TEST_F(ClockTest, ManualClockDrivesTodayAndNow)
{
    auto manual = std::make_shared<ManualClock>(DateTime(Date(2024, 2, 28), 23, 59, 59));
    rt::setClock(manual);
    EXPECT_EQ(rt::today(), Date(2024, 2, 28));
    EXPECT_EQ(rt::now(), DateTime(Date(2024, 2, 28), 23, 59, 59));

    manual->advanceMs(999);
    EXPECT_EQ(rt::today(), Date(2024, 2, 28));
    EXPECT_EQ(rt::clock().ticksMs(), 999);
    manual->advanceMs(1);   // the carried milliseconds make a second
    EXPECT_EQ(rt::now(), DateTime(Date(2024, 2, 29)));
    manual->advanceMs(86'400'000);
    EXPECT_EQ(rt::today(), Date(2024, 3, 1));
    EXPECT_EQ(rt::clock().ticksMs(), 86'401'000);

    manual->set(DateTime(Date(2009, 3, 5), 8));
    EXPECT_EQ(rt::today(), Date(2009, 3, 5));
    EXPECT_EQ(rt::clock().ticksMs(), 86'401'000);   // setting the date does not move the ticks
    EXPECT_THROW(manual->advanceMs(-1), std::invalid_argument);
}

TEST_F(ClockTest, NullRestoresTheSystemClock)
{
    rt::setClock(std::make_shared<ManualClock>(DateTime(Date(1999, 1, 1))));
    rt::setClock(nullptr);
    EXPECT_GT(rt::today(), Date(2020, 1, 1));
    auto a = rt::clock().ticksMs();
    EXPECT_GE(rt::clock().ticksMs(), a);
}
