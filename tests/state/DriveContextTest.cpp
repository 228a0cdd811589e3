#include <gtest/gtest.h>

#include "state/DriveContext.h"
#include "tests/app/AppTestState.h"

using DriveContextTest = AppStateTest;

TEST_F(DriveContextTest, CurrentContextIsTheOpenDocumentsSeriesModelAndSelectingValues)
{
    g_strSeries = "4700HL";
    g_strModel = "QXWHLPZE0030UW";
    g_strSnValues[0] = "0A";
    g_strSnValues[12] = "01";
    g_strSnValues[60] = "1";
    g_strCnValues[33] = "4";
    g_strSnValues[13] = "not a selecting value";
    const DriveContext context = CurrentDriveContext();
    EXPECT_EQ(context.nSeries, SERIES_4700HL);
    EXPECT_EQ(context.strModel, "QXWHLPZE0030UW");
    EXPECT_EQ(context.strSn01, "0A");
    EXPECT_EQ(context.strSn13, "01");
    EXPECT_EQ(context.strSn61, "1");
    EXPECT_EQ(context.strCn34, "4");
    EXPECT_TRUE(context.IsLargeModel());

    g_strSeries = "4600kr";
    g_strModel = "QXWHLPZE0030YR";
    EXPECT_EQ(CurrentDriveContext().nSeries, SERIES_NONE);
    EXPECT_FALSE(CurrentDriveContext().IsLargeModel());
}
