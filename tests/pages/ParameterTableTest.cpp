/*
 * Checks the tables that describe a parameter by name, code, range and default, from the rows of a
 * series to what a given model shows. A DriveContext carries the series, the model and the
 * settings a lookup depends on; model blocks change the rows they name, and an optional override
 * set passed to the lookup wins over the result. The tests of the blocks bring their own three
 * rows and blocks, so real table contents do not matter to them, while the others read the real
 * tables. The last test covers the grammar of the range texts that the rows carry.
 */
#include <gtest/gtest.h>

#include "pages/ParameterTable.h"

namespace {

DriveContext Context(const char* pszSeries, const char* pszModel = "")
{
    DriveContext ctx;
    ctx.nSeries = SeriesFromText(pszSeries);
    ctx.strModel = pszModel;
    return ctx;
}

// Row b starts with an empty range and an empty default, so a write that lands on it, wanted or
// not, shows at once.
std::vector<ParameterDescriptor> ThreeRows()
{
    const ParameterRow table[] = {{"a", "0 - 1 ", "0"}, {"b", "", ""}, {"c", "0 - 9 ", "5"}};
    std::vector<ParameterDescriptor> rows;
    AppendParameterRows(table, rows);
    return rows;
}

} // namespace

TEST(ParameterTable, FormatsCodes)
{
    struct Case {
        ParameterGroup nGroup;
        int nRow;
        const char* pszCode;
    };
    // Pn numbers start at zero, so its codes run one behind the row: row 10 is Sn-10 in Sn but
    // Pn-09 in Pn.
    const Case cases[] = {
        {GROUP_SN, 1, "Sn-01"}, {GROUP_SN, 9, "Sn-09"},  {GROUP_SN, 10, "Sn-10"}, {GROUP_SN, 67, "Sn-67"},
        {GROUP_CN, 5, "Cn-05"}, {GROUP_AN, 17, "An-17"}, {GROUP_BN, 39, "Bn-39"}, {GROUP_ON, 24, "On-24"},
        {GROUP_PN, 1, "Pn-00"}, {GROUP_PN, 10, "Pn-09"}, {GROUP_PN, 11, "Pn-10"}, {GROUP_PN, 79, "Pn-78"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatParameterCode(c.nGroup, c.nRow), c.pszCode);
}

TEST(ParameterTable, RowCountsPerSeries)
{
    struct Case {
        const char* pszSeries;
        ParameterGroup nGroup;
        GroupRowCounts counts;
    };
    // The count for the comparison with a stored drive is kept apart from the table size and can
    // lie on either side of it: Pn of 4600VT has 79 rows and compares 77, An of 4600DN has 9 and
    // compares 17. A group the series lacks, and a text that names no series, count zero
    // throughout.
    const Case cases[] = {
        {"4600KR", GROUP_SN, {67, 67, 67, 67}}, {"4600DN", GROUP_SN, {29, 28, 28, 28}},
        {"4700HL", GROUP_SN, {38, 38, 38, 38}}, {"4600KR", GROUP_AN, {17, 17, 17, 17}},
        {"4600DN", GROUP_AN, {9, 9, 17, 9}},    {"4700HL", GROUP_AN, {9, 9, 17, 9}},
        {"4600DN", GROUP_CN, {60, 42, 63, 42}}, {"4600DN", GROUP_BN, {17, 12, 17, 12}},
        {"4700HL", GROUP_ON, {24, 24, 24, 24}}, {"4600VT", GROUP_PN, {79, 79, 77, 79}},
        {"4600VT", GROUP_SN, {0, 0, 0, 0}},     {"4600KR", GROUP_ON, {0, 0, 0, 0}},
        {"", GROUP_SN, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const GroupRowCounts counts = GetGroupRowCounts(SeriesFromText(c.pszSeries), c.nGroup);
        EXPECT_EQ(counts.nTable, c.counts.nTable) << c.pszSeries << ' ' << GroupKey(c.nGroup);
        EXPECT_EQ(counts.nShown, c.counts.nShown) << c.pszSeries << ' ' << GroupKey(c.nGroup);
        EXPECT_EQ(counts.nStoredDriveCompare, c.counts.nStoredDriveCompare) << c.pszSeries;
        EXPECT_EQ(counts.nDocCompare, c.counts.nDocCompare) << c.pszSeries;
    }
}

// Every family that has rows for a series has exactly the table size of that series, codes in
// order, and no more rows than the store holds.
TEST(ParameterTable, ListsMatchTheirTableSizes)
{
    for (int s = 0; s < SERIES_COUNT; ++s) {
        for (int g = 0; g < GROUP_COUNT; ++g) {
            const DriveContext ctx = Context(SeriesText(DriveSeries(s)));
            const auto rows = GetParameterList(ctx, ParameterGroup(g));
            const GroupRowCounts counts = GetGroupRowCounts(ctx.nSeries, ParameterGroup(g));
            if (rows.empty())
                continue;  // family not in this build, or no such group
            EXPECT_EQ(int(rows.size()), counts.nTable) << SeriesText(ctx.nSeries) << ' ' << GroupKey(ParameterGroup(g));
            EXPECT_LE(int(rows.size()), GroupSize(ParameterGroup(g)));
            // The vector is indexed from 0 while rows count from 1, so element 0 must carry the
            // code of row 1: Sn-01 in Sn, Pn-00 in Pn.
            for (std::size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(rows[i].strCode, FormatParameterCode(ParameterGroup(g), int(i) + 1));
        }
    }
}

TEST(ParameterTable, OutOfRangeRowGivesEmptyDescriptor)
{
    const DriveContext ctx = Context("4600DN", "QXWDLPZE0001UW");
    // 4600DN has 29 rows in Sn, so 0 and 30 are the nearest misses. 68 lies past even the longest
    // Sn table, the 67 rows of 4600KR.
    for (int nRow : {-1000, -1, 0, 30, 68, 100000})
        EXPECT_TRUE(GetParameterDescriptor(ctx, GROUP_SN, nRow).IsEmpty()) << nRow;
    EXPECT_TRUE(GetParameterDescriptor(ctx, GROUP_AN, 10).IsEmpty());
    // A number that is no group at all also ends in the empty descriptor, so a caller can test
    // IsEmpty instead of checking the group first.
    EXPECT_TRUE(GetParameterDescriptor(ctx, ParameterGroup(42), 1).IsEmpty());
    EXPECT_TRUE(GetParameterDescriptor(Context("4600VT"), GROUP_SN, 1).IsEmpty());
    EXPECT_FALSE(GetParameterDescriptor(ctx, GROUP_SN, 29).IsEmpty());
}

TEST(ParameterTable, ModelBlocksWriteInOrderAndFirstHoldingVariant)
{
    // Within a block the first variant that holds is applied and the later ones are skipped, so
    // the narrower condition has to stand before the wider one. With Sn-01 "001" and Sn-61 "0" the
    // first two variants both hold and row 3 gets "7"; were they swapped, it would get "8" and the
    // first could not be reached.
    const std::vector<ModelBlock> blocks = {
        Block("M1", {SetRange(2, "1 - 2 ")},
              {Variant(When(CK_SN01, "001"), When(CK_SN61, "0"), {SetDefault(3, "7")}),
               Variant(When(CK_SN01, "001"), {SetDefault(3, "8")}),
               Otherwise({SetDefault(3, "9")})}),
        Block("M2", {SetDefault(1, "x")}),
        // follows another parameter whatever the model; a write past the rows is ignored
        AnyModel({Variant(When(CK_SN13, "01"), {SetName(1, "n"), SetDefault(99, "z")})}),
    };
    struct Case {
        const char* pszModel;
        const char* pszSn01;
        const char* pszSn61;
        const char* pszSn13;
        const char* pszName1;
        const char* pszDefault1;
        const char* pszRange2;
        const char* pszDefault3;
    };
    // Blocks do not exclude one another. In the third case M1 sets the range of row 2, its
    // Otherwise sets the default of row 3 to "9", and the block for any model then renames row 1
    // because Sn-13 is "01".
    const Case cases[] = {
        {"M1", "001", "0", "", "a", "0", "1 - 2 ", "7"},
        {"M1", "001", "1", "", "a", "0", "1 - 2 ", "8"},
        {"M1", "002", "0", "01", "n", "0", "1 - 2 ", "9"},
        {"M2", "001", "0", "", "a", "x", "", "5"},
        {"M1 ", "001", "0", "", "a", "0", "", "5"},  // exact comparison: no block
        {"", "", "", "01", "n", "0", "", "5"},
    };
    for (const Case& c : cases) {
        DriveContext ctx = Context("4600KR", c.pszModel);
        ctx.strSn01 = c.pszSn01;
        ctx.strSn61 = c.pszSn61;
        ctx.strSn13 = c.pszSn13;
        // ApplyModelDefaults changes the rows in place, so each case needs a new set or it would
        // see the writes of the case before.
        auto rows = ThreeRows();
        ApplyModelDefaults(GROUP_CN, blocks, ctx, rows);
        // Stops before the indexing below, and shows that the write to row 99 did not lengthen the
        // list.
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].strName, c.pszName1) << c.pszModel;
        EXPECT_EQ(rows[0].strDefault, c.pszDefault1) << c.pszModel;
        EXPECT_EQ(rows[1].strRange, c.pszRange2) << c.pszModel;
        EXPECT_EQ(rows[2].strDefault, c.pszDefault3) << c.pszModel << c.pszSn01 << c.pszSn61;
    }
}

TEST(ParameterTable, PnWritesAreByParameterNumber)
{
    // In the other groups a write to 1 reaches rows[0]; in Pn the number is the index itself, so 0
    // reaches rows[0] and 2 reaches rows[2].
    const std::vector<ModelBlock> blocks = {Block("M", {SetDefault(0, "p0"), SetDefault(2, "p2")})};
    auto rows = ThreeRows();
    ApplyModelDefaults(GROUP_PN, blocks, Context("4600VT", "M"), rows);
    EXPECT_EQ(rows[0].strDefault, "p0");
    EXPECT_EQ(rows[1].strDefault, "");
    EXPECT_EQ(rows[2].strDefault, "p2");
}

TEST(ParameterTable, NamedOverridesApplyOnlyToTheirSeriesGroupAndCondition)
{
    // The last text of an override is the default it sets. The first entry has no condition; the
    // second holds for an empty model code, so it stays out of play until strModel is cleared
    // below.
    const ParameterOverrideSet set = {
        "always plain curve",
        {Override(SERIES_4600DN, GROUP_SN, 2, nullptr, nullptr, "01"),
         Override(SERIES_4600DN, GROUP_SN, 1, When(CK_MODEL, ""), nullptr, nullptr, "00")},
    };
    DriveContext ctx = Context("4600DN", "QXWDLPZE0002UW");
    ctx.strSn13 = "01";
    EXPECT_EQ(GetParameterDescriptor(ctx, GROUP_SN, 2).strDefault, "0F");
    EXPECT_EQ(GetParameterDescriptor(ctx, GROUP_SN, 2, &set).strDefault, "01");
    EXPECT_EQ(GetParameterDescriptor(ctx, GROUP_SN, 1, &set).strDefault, "02");
    ctx.strModel = "";
    EXPECT_EQ(GetParameterDescriptor(ctx, GROUP_SN, 1, &set).strDefault, "00");
    // The same set no longer applies once the series differs: row 2 keeps the default "2" of its
    // own table instead of "01".
    ctx.nSeries = SERIES_4700HL;
    EXPECT_EQ(GetParameterDescriptor(ctx, GROUP_SN, 2, &set).strDefault, "2");
}

TEST(ParameterTable, RangeTextGrammar)
{
    struct Case {
        const char* pszRange;
        RangeKind nKind;
        const char* pszLow;
        const char* pszHigh;
        bool bNegative;
        bool bDecimal;
    };
    // The low bound ends at the first blank. The high bound ends at a percent sign if there is
    // one, else at a blank, which is why "30 - 200 %" gives "200 " with its blank and "0.00 -
    // 400.00 Hz" gives a bare "400.00". A range text therefore needs its trailing blank or sign:
    // "0 - 1" loses its high bound. Dashes alone mean no value and are not taken for a negative
    // range.
    const Case cases[] = {
        {"", RANGE_UNCHECKED, "", "", false, false},
        {"--------", RANGE_NO_VALUE, "", "", false, false},
        {"-------- ", RANGE_NO_VALUE, "", "", false, false},
        {"0000 - 1111 ", RANGE_VALUE_LIST, "0000", "1111", false, false},
        {"00 - FF ", RANGE_VALUE_LIST, "00", "FF", false, false},
        {"01 - 0F ", RANGE_VALUE_LIST, "01", "0F", false, false},
        {"00 - 0F ", RANGE_VALUE_LIST, "00", "0F", false, false},
        {"0 - 15 ", RANGE_NUMERIC, "0", "15", false, false},
        {"0.00 - 400.00 Hz", RANGE_NUMERIC, "0.00", "400.00", false, true},
        {"0 - 100%", RANGE_NUMERIC, "0", "100", false, false},
        {"30 - 200 %", RANGE_NUMERIC, "30", "200 ", false, false},
        {"-100.0% - 100.0% ", RANGE_NUMERIC, "-100.0%", "100.0", true, true},
        {"-9.999 - +9.999 ", RANGE_NUMERIC, "-9.999", "+9.999", true, true},
        {"-99 - 99 %", RANGE_NUMERIC, "-99", "99 ", true, false},
        {"0 - 1", RANGE_NUMERIC, "0", "", false, false},   // no terminator: empty high bound
        {"12", RANGE_NUMERIC, "", "", false, false},       // no blank at all
        {"1 -", RANGE_NUMERIC, "1", "", false, false},
    };
    for (const Case& c : cases) {
        const RangeText range = ParseRangeText(c.pszRange);
        EXPECT_EQ(range.nKind, c.nKind) << '"' << c.pszRange << '"';
        EXPECT_EQ(range.strLow, c.pszLow) << '"' << c.pszRange << '"';
        EXPECT_EQ(range.strHigh, c.pszHigh) << '"' << c.pszRange << '"';
        EXPECT_EQ(range.bNegative, c.bNegative) << '"' << c.pszRange << '"';
        EXPECT_EQ(range.bDecimal, c.bDecimal) << '"' << c.pszRange << '"';
    }
}
