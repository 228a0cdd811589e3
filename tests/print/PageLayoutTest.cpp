// The page arithmetic every printed list shares: the metrics of an A4 page, the title block's
// places, column widths from saved grid widths and single-precision factors, and the character
// width at which a text fits its column.
#include <gtest/gtest.h>

#include "print/PageLayout.h"

namespace {
const PageMetrics kA4 = ComputePageMetrics(2100, 2970, 33);

TEST(PageLayoutTest, A4PageWithTitleFont33)
{
    EXPECT_EQ(kA4.L, 42);
    EXPECT_EQ(kA4.R, 2058);
    EXPECT_EQ(kA4.Wi, 2016);
    EXPECT_EQ(kA4.y0, -42);
    EXPECT_EQ(kA4.yB, -2933);
    EXPECT_EQ(kA4.D, 2891);
    EXPECT_EQ(kA4.yTop, -77);
    EXPECT_EQ(kA4.hb, 115);
    EXPECT_EQ(kA4.y1, -192);
    EXPECT_EQ(kA4.tb, 262);
    EXPECT_EQ(kA4.ind, 10);
    EXPECT_EQ(kA4.rh, 67);
    EXPECT_EQ(kA4.yHead, -110);
    // 35 rows end above the title block, 40 above the frame's bottom.
    EXPECT_EQ(kA4.y1 - 35 * kA4.rh, -2537);
    EXPECT_EQ(kA4.y1 - 40 * kA4.rh, -2872);
    EXPECT_GT(kA4.y1 - 35 * kA4.rh, kA4.yB + kA4.tb);
    EXPECT_GT(kA4.y1 - 40 * kA4.rh, kA4.yB);
}

TEST(PageLayoutTest, TitleBlockPlaces)
{
    const TitleBlockMetrics t = ComputeTitleBlock(kA4);
    EXPECT_EQ(t.yTop, -2671);
    EXPECT_EQ(t.yRow[1], -2738);
    EXPECT_EQ(t.yRow[2], -2802);
    EXPECT_EQ(t.yRow[3], -2868);
    EXPECT_EQ(t.xValue, 408);
    EXPECT_EQ(t.xRightLabel, 1386);
    EXPECT_EQ(t.xRightValue, 1655);
    // The remarks start further right than the other values (418).
    EXPECT_EQ(t.xRemarks, 463);
    EXPECT_EQ(t.xValue + kA4.ind, 418);

    // The smaller page of the parameter lists' worked example.
    const PageMetrics m = ComputePageMetrics(2000, 2870, 33);
    EXPECT_EQ(m.L, 40);
    EXPECT_EQ(m.y0, -41);
    EXPECT_EQ(m.yB, -2835);
    EXPECT_EQ(m.Wi, 1920);
    EXPECT_EQ(m.D, 2794);
    EXPECT_EQ(m.hb, 111);
    EXPECT_EQ(m.tb, 254);
    EXPECT_EQ(m.ind, 9);
    EXPECT_EQ(m.rh, 65);
    EXPECT_EQ(m.yTop - m.yHead, 31);
    EXPECT_EQ(ComputeTitleBlock(m).xRemarks - (ComputeTitleBlock(m).xValue + m.ind), 45);
}

struct WidthCase {
    const char* what;
    int saved[6];
    int nColumns;
    float factors[5];
    int x[6];  // expected left edges
};

TEST(PageLayoutTest, ColumnWidthsFromSavedWidths)
{
    const WidthCase cases[] = {
        // 17:5:9:9, code unscaled, values 0.8: 51.5 %, 12.5 %, 18 %, 18 % of Wi up to truncation.
        {"kinds 1 and 2", {170, 50, 90, 90}, 4, {1.0f, 0.8f, 0.8f}, {42, 1082, 1334, 1696}},
        // 19:7:7:9:9:9 with 0.75, 1, 0.7, 0.7, 0.7.
        {"kind 3", {190, 70, 70, 90, 90, 90}, 6, {0.75f, 1.0f, 0.7f, 0.7f, 0.7f}, {42, 1014, 1190, 1425, 1636, 1847}},
        // 16:5:7:6:6 with 0.9, 1, 0.9, 0.9 (4600VT parameters).
        {"parameters", {160, 50, 70, 60, 60}, 5, {0.9f, 1.0f, 0.9f, 0.9f}, {42, 936, 1162, 1514, 1786}},
        // Nothing saved: every scaled width 0, the name column spans the table.
        {"sum 0", {0, 0, 0, 0, 0}, 5, {0.9f, 1.0f, 0.9f, 0.9f}, {42, 2058, 2058, 2058, 2058}},
        // Columns the grid lacked (-1) summing below 0 take the same rule.
        {"sum below 0", {0, -1, -1, -1}, 4, {1.0f, 0.8f, 0.8f}, {42, 2058, 2058, 2058}},
        // A very narrow name column with factors above 1: the name column goes negative.
        {"narrow name", {1, 5, 90, 9, 9}, 5, {1.0f, 1.1f, 1.0f, 1.0f}, {42, -98, -10, 1740, 1899}},
    };
    for (const WidthCase& c : cases) {
        const ColumnLayout cols = LayOutColumns(kA4, c.saved, c.nColumns, c.factors);
        ASSERT_EQ(cols.nColumns, c.nColumns) << c.what;
        for (int k = 0; k < c.nColumns; ++k)
            EXPECT_EQ(cols.x[k], c.x[k]) << c.what << " column " << k;
        const int nLast = c.nColumns - 1;
        EXPECT_EQ(cols.x[nLast] + cols.w[nLast], kA4.R) << c.what;
        EXPECT_EQ(cols.x[0] + cols.w[0], cols.x[1]) << c.what;
    }
}

TEST(PageLayoutTest, FactorsAreSinglePrecisionMultipliedInDouble)
{
    // 0.9f is 0.89999998 as a double: 100 x 1 x 0.9f truncates to 89, 0.9 in double would give 90.
    const PageMetrics m = ComputePageMetrics(1050, 2970, 33);  // Wi = 1008, the scale exactly 1
    const int saved[2] = {908, 100};
    const float factor[1] = {0.9f};
    const ColumnLayout cols = LayOutColumns(m, saved, 2, factor);
    EXPECT_EQ(m.Wi, 1008);
    EXPECT_EQ(cols.w[1], 89);
}

TEST(PageLayoutTest, ATextKeepsItsFontsWidthWhereItFitsBetweenTheLinesElseTheWidestThatFits)
{
    struct FitCase {
        const char* what;
        int nBytes;
        int nWidth;
        int nClear;
        int nCharWidth;
        int expected;
    };
    const FitCase cases[] = {
        {"fits with the clearance", 7, 189 + 20, 10, 27, 27},
        {"one unit short of the clearance", 7, 189 + 19, 10, 27, 26},
        {"as wide as the column: narrowed", 7, 189, 10, 27, 24},
        {"a 6-byte cut before: kept whole", 7, 176, 10, 27, 22},
        {"long cell", 18, 362, 10, 21, 19},
        {"one unit a byte", 8, 28, 10, 27, 1},
        {"less than one unit a byte", 9, 28, 10, 27, 0},
        {"no room between the clearances", 1, 20, 10, 21, 0},
        {"negative width", 3, -50, 10, 21, 0},
        {"empty text", 0, 0, 10, 21, 21},
        {"no clearance", 4, 84, 0, 21, 21},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(FittingCharWidth(c.nBytes, c.nWidth, c.nClear, c.nCharWidth), c.expected) << c.what;
}

TEST(PageLayoutTest, HeadingsCentreOnTheirColumn)
{
    // "参数No." (7 bytes) over a column of 252 at 1082: (252 - 189) / 2 = 31.
    EXPECT_EQ(CenteredHeadingX(1082, 252, 7), 1113);
    // Narrowed to 22 a byte in a column of 176: (176 - 154) / 2 = 11.
    EXPECT_EQ(CenteredHeadingX(1000, 176, 7, 22), 1011);
}
}  // namespace
