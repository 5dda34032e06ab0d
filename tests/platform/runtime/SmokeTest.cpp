/*
 * Checks that currency adds in raw steps of 1/10000: 20000 + 5000 = 25000.
 */
#include <gtest/gtest.h>
#include "platform/runtime/Currency.h"

TEST(Smoke, CurrencyRawArithmetic)
{
    EXPECT_EQ((rt::Currency::fromUnits(2) + rt::Currency::fromRaw(5000)).raw(), 25000);
}
