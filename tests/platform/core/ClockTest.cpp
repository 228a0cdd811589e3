/*
 * Checks that Sleep(250) plus 1500 microseconds moves a virtual clock to exactly 251500
 * microseconds.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"

TEST(Clock, VirtualSleepAdvancesOnlyTheVirtualClock)
{
    CVirtualClockScope scope;
    EXPECT_EQ(GetClock().NowMs(), 0u);
    Sleep(250);
    EXPECT_EQ(GetClock().NowMs(), 250u);
    scope.Clock().AdvanceMicros(1500);
    EXPECT_EQ(GetClock().NowMicros(), 251500u);
}
