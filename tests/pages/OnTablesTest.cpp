/*
 * Checks the 24 rows of the On parameter group, which has rows for 4700HL and none for the other
 * three series tested. A row starts from fixed base texts, and the drive model then fills in some
 * defaults and ranges. Most of those cells depend on which of four groups, A to D, the model is
 * in, while On-17 and On-18 have a value for each model. The tests look at the base rows without a
 * model, then at the read-only rows and the row limits, and finally rebuild the expected list for
 * each 4700HL model and compare it cell by cell.
 */
#include <gtest/gtest.h>

#include "pages/ParameterTable.h"

namespace {

// Sets only the series and the model; the other fields keep what DriveContext gives them.
DriveContext Context(const char* pszSeries, const std::string& strModel)
{
    DriveContext ctx;
    ctx.nSeries = SeriesFromText(pszSeries);
    ctx.strModel = strModel;
    return ctx;
}

// Tells which text of a row a GroupCell replaces. A row whose default and range both depend on the
// group has two entries.
enum Cell { CELL_DEFAULT, CELL_RANGE };

// The cells a model group sets, per group A, B, C, D.
struct GroupCell {
    int nNumber;
    Cell nCell;
    const char* apszText[4];
};

// Groups A and B hold the UW models, C and D the YR ones. On-19 follows that split, 50 against
// 100, while the decimals of On-20 to On-24 follow the other one: B and D show one decimal more
// than A and C. The texts are compared exactly, so the trailing spaces and the number of zeros
// count.
const GroupCell s_groupCells[] = {
        {8, CELL_DEFAULT, {"30", "30", "30", "30"}},
        {9, CELL_DEFAULT, {"5", "5", "5", "5"}},
        {19, CELL_DEFAULT, {"50", "50", "100", "100"}},
        {19, CELL_RANGE, {"0 - 50 V", "0 - 50 V", "0 - 100 V", "0 - 100 V"}},
        {20, CELL_DEFAULT, {"0.000", "0.0000", "0.000", "0.0000"}},
        {20, CELL_RANGE, {"0.000 - 65.535 ", "0.0000 - 6.5535 ", "0.0000 - 65.535 ", "0.0000 - 6.5535 "}},
        {21, CELL_DEFAULT, {"0.000", "0.0000", "0.000", "0.0000"}},
        {21, CELL_RANGE, {"0.0000 - 65.535 ", "0.0000 - 6.5535 ", "0.0000 - 65.535 ", "0.0000 - 6.5535 "}},
        {22, CELL_DEFAULT, {"0.000", "0.0000", "0.000", "0.0000"}},
        {22, CELL_RANGE, {"0.0000 - 65.535 mH", "0.0000 - 6.5535 mH", "0.0000 - 65.535 mH", "0.0000 - 6.5535 mH"}},
        {23, CELL_DEFAULT, {"0.000", "0.0000", "0.000", "0.0000"}},
        {23, CELL_RANGE, {"0.0000 - 65.535 ", "0.0000 - 6.5535 ", "0.0000 - 65.535 ", "0.0000 - 6.5535 "}},
        {24, CELL_DEFAULT, {"0.00", "0.000", "0.00", "0.000"}},
        {24, CELL_RANGE, {"0.000 - 655.35 mH", "0.000 - 65.535 mH", "0.000 - 655.35 mH", "0.000 - 65.535 mH"}}
};

struct ModelCase {
    const char* pszModel;
    // A letter from 'A' to 'D'; it is turned into the index of apszText, so any other letter would
    // read outside that array.
    char chGroup;
    const char* pszOn17;
    const char* pszOn18;
};

// Rows must stay in catalogue order, because they are compared with GetModels by position. The
// group changes at 0025 for UW models (A to B) and at 0075 for YR models (C to D). On-18 does not
// rise steadily with size, as 471 at 0020UW is followed by 425 at 0025UW, so a value cannot be
// worked out from its neighbours.
const ModelCase s_models[] = {
        {"QXWHLPZE0005UW", 'A', "0.684", "208"},
        {"QXWHLPZE7R50UW", 'A', "0.444", "252"},
        {"QXWHLPZE0010UW", 'A', "0.288", "285"},
        {"QXWHLPZE0015UW", 'A', "0.159", "370"},
        {"QXWHLPZE0020UW", 'A', "0.109", "471"},
        {"QXWHLPZE0025UW", 'B', "0.077", "425"},
        {"QXWHLPZE0030UW", 'B', "0.060", "582"},
        {"QXWHLPZE0040UW", 'B', "0.041", "536"},
        {"QXWHLPZE0050UW", 'B', "0.033", "641"},
        {"QXWHLPZE0060UW", 'B', "0.028", "737"},
        {"QXWHLPZE0075UW", 'B', "0.019", "790"},
        {"QXWHLPZE0100UW", 'B', "0.007", "1800"},
        {"QXWHLPZE0125UW", 'B', "0.005", "2100"},
        {"QXWHLPZE0005YR", 'C', "2.735", "208"},
        {"QXWHLPZE7R50YR", 'C', "1.776", "252"},
        {"QXWHLPZE0010YR", 'C', "1.151", "285"},
        {"QXWHLPZE0015YR", 'C', "0.634", "370"},
        {"QXWHLPZE0020YR", 'C', "0.436", "471"},
        {"QXWHLPZE0025YR", 'C', "0.308", "425"},
        {"QXWHLPZE0030YR", 'C', "0.239", "582"},
        {"QXWHLPZE0040YR", 'C', "0.164", "536"},
        {"QXWHLPZE0050YR", 'C', "0.133", "641"},
        {"QXWHLPZE0060YR", 'C', "0.110", "737"},
        {"QXWHLPZE0075YR", 'D', "0.074", "790"},
        {"QXWHLPZE0100YR", 'D', "0.027", "1800"},
        {"QXWHLPZE0125YR", 'D', "0.036", "2900"},
        {"QXWHLPZE0150YR", 'D', "0.023", "2500"},
        {"QXWHLPZE0175YR", 'D', "0.020", "2600"},
        {"QXWHLPZE0215YR", 'D', "0.022", "2500"},
        {"QXWHLPZE0250YR", 'D', "0.014", "2600"},
        {"QXWHLPZE0300YR", 'D', "0.012", "2800"},
        {"QXWHLPZE0350YR", 'D', "0.010", "2400"},
        {"QXWHLPZE0400YR", 'D', "0.009", "3200"},
        {"QXWHLPZE0500YR", 'D', "0.007", "3600"}
};

// Parameter numbers counted from 1, not list positions.
const int s_anUnused[] = {4, 5, 6, 10, 13, 14};

bool IsUnused(int nNumber)
{
    for (int n : s_anUnused)
        if (n == nNumber)
            return true;
    return false;
}

} // namespace

TEST(OnTables, BaseRows)
{
    struct Case {
        int nRow;
        const char* pszName;
        const char* pszCode;
        const char* pszRange;
        const char* pszDefault;
    };
    // An empty text marks a cell that waits for a model. On-08, On-17 and On-18 have a fixed range
    // and lack only the default, while On-22 and On-24 lack both.
    const Case cases[] = {
        {1, "控制参数 1", "On-01", "0000 - 1111 ", "0000"},
        {3, "控制参数 3", "On-03", "0000 - 1111 ", "0000"},
        {7, "振荡防止增益", "On-07", "0.01 - 2.55 ", "0.10"},
        {8, "振荡防止限制", "On-08", "0 - 100% ", ""},
        {11, "ON-DELAY 时间", "On-11", "11 - 160 ", "11"},
        {12, "ON-DELAY 补正值", "On-12", "0 - 160 ", "14"},
        {15, "省能源电力检出滤波切换幅度", "On-15", "0 - 100% ", "10"},
        {16, "省能源电力检出滤波时间常数", "On-16", "1 - 255 ", "20"},
        {17, "马达线间电阻", "On-17", "0.000 - 65.535 ", ""},
        {18, "转矩补偿铁损", "On-18", "0 - 65536 W", ""},
        {22, "一次，二次漏感总和 L", "On-22", "", ""},
        {24, "继磁电感 Lm", "On-24", "", ""},
    };
    // With no model (or one of another series) the model cells are empty; the others stand.
    for (const char* pszModel : {"", "QXWDLPZE0005UW", "QXWHLPZE0005uw"}) {
        for (const Case& c : cases) {
            const ParameterDescriptor d = GetParameterDescriptor(Context("4700HL", pszModel), GROUP_ON, c.nRow);
            EXPECT_EQ(d.strName, c.pszName) << c.pszCode;
            EXPECT_EQ(d.strCode, c.pszCode);
            EXPECT_EQ(d.strRange, c.pszRange) << c.pszCode << ' ' << pszModel;
            EXPECT_EQ(d.strDefault, c.pszDefault) << c.pszCode << ' ' << pszModel;
        }
        // These six rows get their range from the group, so none may show one before the model is
        // known.
        for (int n = 19; n <= 24; ++n)
            EXPECT_EQ(GetParameterDescriptor(Context("4700HL", pszModel), GROUP_ON, n).strRange, "") << n;
        EXPECT_EQ(GetParameterDescriptor(Context("4700HL", pszModel), GROUP_ON, 9).strDefault, "");
    }
}

TEST(OnTables, UnusedRowsAreReadOnly)
{
    const std::vector<ParameterDescriptor> list = GetParameterList(Context("4700HL", "QXWHLPZE0005UW"), GROUP_ON);
    // Must stop the test on a wrong size, because the loop indexes all 24 positions.
    ASSERT_EQ(list.size(), 24u);
    for (int n = 1; n <= 24; ++n) {
        const ParameterDescriptor& d = list[n - 1];
        // Checked in both directions: an unused row must be read-only, and a row in use must not
        // be.
        EXPECT_EQ(d.IsReadOnly(), IsUnused(n)) << d.strCode;
        if (IsUnused(n)) {
            EXPECT_EQ(d.strName, "未使用");
            EXPECT_EQ(d.strRange, "--------");
            EXPECT_EQ(d.strDefault, "----");
        } else {
            EXPECT_NE(d.strName, "未使用");
            EXPECT_FALSE(d.strDefault.empty()) << d.strCode;  // a listed model fills every cell
        }
    }
}

TEST(OnTables, RowCountsAndOutOfRange)
{
    // The four counts are separate fields, so each is checked; for this group they agree.
    const GroupRowCounts hl = GetGroupRowCounts(SERIES_4700HL, GROUP_ON);
    EXPECT_EQ(hl.nTable, 24);
    EXPECT_EQ(hl.nShown, 24);
    EXPECT_EQ(hl.nStoredDriveCompare, 24);
    EXPECT_EQ(hl.nDocCompare, 24);
    EXPECT_EQ(GroupSize(GROUP_ON), 24);
    for (const char* pszSeries : {"4600KR", "4600DN", "4600VT"}) {
        EXPECT_EQ(GetGroupRowCounts(SeriesFromText(pszSeries), GROUP_ON).nTable, 0) << pszSeries;
        EXPECT_TRUE(GetParameterList(Context(pszSeries, ""), GROUP_ON).empty()) << pszSeries;
    }
    // 0 and 25 lie directly outside the valid rows 1 to 24. Such a row gives an empty descriptor
    // even with a valid model, and is not moved to the nearest row.
    for (int nRow : {-5, 0, 25, 39, 100000})
        EXPECT_TRUE(GetParameterDescriptor(Context("4700HL", "QXWHLPZE0500YR"), GROUP_ON, nRow).IsEmpty()) << nRow;
}

TEST(OnTables, EveryModelByGroupAndCapacity)
{
    const std::vector<std::string> models = ModelCatalog::GetModels(SERIES_4700HL);
    // Protects the comparison by position below from a catalogue longer or shorter than the table.
    ASSERT_EQ(models.size(), std::size(s_models));
    for (std::size_t i = 0; i < models.size(); ++i)
        EXPECT_EQ(models[i], s_models[i].pszModel);

    // The list without a model is the base on which each model's expected list is built.
    const std::vector<ParameterDescriptor> empty = GetParameterList(Context("4700HL", ""), GROUP_ON);
    for (const ModelCase& m : s_models) {
        // Turns the letter into a column: QXWHLPZE0075YR is in group D, so column 3, and On-19 is
        // expected as "100" with "0 - 100 V".
        const int nGroup = m.chGroup - 'A';
        const std::vector<ParameterDescriptor> list = GetParameterList(Context("4700HL", m.pszModel), GROUP_ON);
        ASSERT_EQ(list.size(), 24u);
        // Positions are one below the parameter number: 16 is On-17 and 17 is On-18.
        EXPECT_EQ(list[16].strDefault, m.pszOn17) << m.pszModel;
        EXPECT_EQ(list[17].strDefault, m.pszOn18) << m.pszModel;
        // A fresh copy for each model, so that no cell set for the previous model remains.
        std::vector<ParameterDescriptor> expected = empty;
        expected[16].strDefault = m.pszOn17;
        expected[17].strDefault = m.pszOn18;
        for (const GroupCell& cell : s_groupCells) {
            // Has to be a reference, since the assignment that follows must change the expected
            // list itself.
            ParameterDescriptor& d = expected[cell.nNumber - 1];
            (cell.nCell == CELL_DEFAULT ? d.strDefault : d.strRange) = cell.apszText[nGroup];
        }
        // Nothing else changes: every cell of every row equals the base row or the model's tables.
        for (int n = 1; n <= 24; ++n) {
            EXPECT_EQ(list[n - 1].strName, expected[n - 1].strName);
            EXPECT_EQ(list[n - 1].strRange, expected[n - 1].strRange) << m.pszModel << " On-" << n;
            EXPECT_EQ(list[n - 1].strDefault, expected[n - 1].strDefault) << m.pszModel << " On-" << n;
        }
        // The large models are exactly groups B and D, the ones with the extra decimal.
        EXPECT_EQ(IsLargeHLModel(m.pszModel), m.chGroup == 'B' || m.chGroup == 'D') << m.pszModel;
    }
}

TEST(OnTables, AModelOfEachGroup)
{
    struct Case {
        const char* pszModel;
        const char* pszOn17;
        const char* pszOn18;
        const char* pszOn19;
        const char* pszOn19Range;
        const char* pszOn20;
        const char* pszOn20Range;
        const char* pszOn24;
        const char* pszOn24Range;
    };
    // Repeats whole rows as literal texts, so a wrong entry in s_groupCells shows up here as well.
    // QXWHLPZE0060UW and QXWHLPZE0060YR have the same size but fall in groups B and C, which gives
    // them different decimals and On-19 limits.
    const Case cases[] = {
        {"QXWHLPZE0005UW", "0.684", "208", "50", "0 - 50 V", "0.000", "0.000 - 65.535 ", "0.00", "0.000 - 655.35 mH"},
        {"QXWHLPZE0060UW", "0.028", "737", "50", "0 - 50 V", "0.0000", "0.0000 - 6.5535 ", "0.000", "0.000 - 65.535 mH"},
        {"QXWHLPZE0060YR", "0.110", "737", "100", "0 - 100 V", "0.000", "0.0000 - 65.535 ", "0.00", "0.000 - 655.35 mH"},
        {"QXWHLPZE0125YR", "0.036", "2900", "100", "0 - 100 V", "0.0000", "0.0000 - 6.5535 ", "0.000", "0.000 - 65.535 mH"},
        {"QXWHLPZE0125UW", "0.005", "2100", "50", "0 - 50 V", "0.0000", "0.0000 - 6.5535 ", "0.000", "0.000 - 65.535 mH"},
    };
    for (const Case& c : cases) {
        const std::vector<ParameterDescriptor> list = GetParameterList(Context("4700HL", c.pszModel), GROUP_ON);
        ASSERT_EQ(list.size(), 24u);
        EXPECT_EQ(list[7].strDefault, "30") << c.pszModel;
        EXPECT_EQ(list[8].strDefault, "5") << c.pszModel;
        EXPECT_EQ(list[16].strDefault, c.pszOn17) << c.pszModel;
        EXPECT_EQ(list[17].strDefault, c.pszOn18) << c.pszModel;
        EXPECT_EQ(list[18].strDefault, c.pszOn19) << c.pszModel;
        EXPECT_EQ(list[18].strRange, c.pszOn19Range) << c.pszModel;
        EXPECT_EQ(list[19].strDefault, c.pszOn20) << c.pszModel;
        EXPECT_EQ(list[19].strRange, c.pszOn20Range) << c.pszModel;
        EXPECT_EQ(list[23].strDefault, c.pszOn24) << c.pszModel;
        EXPECT_EQ(list[23].strRange, c.pszOn24Range) << c.pszModel;
    }
    // The four-decimal set is the table's own: 0060UW belongs to it, codes of no model do not.
    EXPECT_TRUE(IsLargeHLModel("QXWHLPZE0060UW"));
    // Size alone does not decide: 0060 is large with the ending UW but not with YR.
    EXPECT_FALSE(IsLargeHLModel("QXWHLPZE0060YR"));
    EXPECT_FALSE(IsLargeHLModel(""));
    EXPECT_FALSE(IsLargeHLModel("QXWDLPZE0100UW"));
}
