#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/app/AppTestState.h"
#include "tests/support/TextArrayReports.h"

namespace {
using ParameterStoreTest = AppStateTest;

// Every text of the store, values then compare rows, for checking that nothing else moved.
std::vector<std::string> Snapshot()
{
    std::vector<std::string> all;
    for (int g = 0; g < GROUP_COUNT; ++g) {
        const CTextArray v = g_paramStore.Values(g);
        for (int i = 0; i < v.GetSize(); ++i)
            all.push_back(v[i]);
        for (int k = 1; k <= 3; ++k) {
            const CTextTable t = g_paramStore.Compare(k, g);
            for (int r = 0; r < t.GetRowCount(); ++r)
                for (int s = 0; s < t.GetStringCount(); ++s)
                    all.push_back(t[r][s]);
        }
    }
    return all;
}

void FillAll(const std::string& strText)
{
    for (int g = 0; g < GROUP_COUNT; ++g) {
        const CTextArray v = g_paramStore.Values(g);
        for (int i = 0; i < v.GetSize(); ++i)
            v[i] = strText;
        for (int k = 1; k <= 3; ++k) {
            const CTextTable t = g_paramStore.Compare(k, g);
            for (int r = 0; r < t.GetRowCount(); ++r)
                for (int s = 0; s < t.GetStringCount(); ++s)
                    t[r][s] = strText;
        }
    }
}
}  // namespace

TEST_F(ParameterStoreTest, GroupsHaveTheirSizesAndNamedArraysAreTheStore)
{
    struct Group {
        int nGroup;
        const char* key;
        int n;
        CTextArray values;
        CTextTable drive, docs, defaults;
    };
    const Group groups[] = {
        {GROUP_SN, "Sn", 67, g_strSnValues, g_strSnDriveCompare, g_strSnDocsCompare, g_strSnDefaultsCompare},
        {GROUP_CN, "Cn", 63, g_strCnValues, g_strCnDriveCompare, g_strCnDocsCompare, g_strCnDefaultsCompare},
        {GROUP_AN, "An", 17, g_strAnValues, g_strAnDriveCompare, g_strAnDocsCompare, g_strAnDefaultsCompare},
        {GROUP_BN, "Bn", 39, g_strBnValues, g_strBnDriveCompare, g_strBnDocsCompare, g_strBnDefaultsCompare},
        {GROUP_ON, "On", 24, g_strOnValues, g_strOnDriveCompare, g_strOnDocsCompare, g_strOnDefaultsCompare},
        {GROUP_PN, "Pn", 79, g_strPnValues, g_strPnDriveCompare, g_strPnDocsCompare, g_strPnDefaultsCompare},
    };
    for (const Group& grp : groups) {
        SCOPED_TRACE(grp.key);
        EXPECT_EQ(GroupSize(grp.nGroup), grp.n);
        EXPECT_EQ(GroupFromKey(grp.key), grp.nGroup);
        EXPECT_STREQ(GroupKey(ParameterGroup(grp.nGroup)), grp.key);
        EXPECT_EQ(grp.values.GetSize(), grp.n);
        EXPECT_EQ(grp.drive.GetRowCount(), grp.n + 1);
        EXPECT_EQ(grp.drive.GetStringCount(), 4);
        EXPECT_EQ(grp.docs.GetRowCount(), grp.n + 1);
        EXPECT_EQ(grp.docs.GetStringCount(), 5);
        EXPECT_EQ(grp.defaults.GetRowCount(), grp.n + 1);
        EXPECT_EQ(grp.defaults.GetStringCount(), 7);

        // The named arrays and the group-indexed ones are the same texts.
        grp.values[grp.n - 1] = "last";
        EXPECT_EQ(g_paramStore.Values(grp.nGroup)[grp.n - 1], "last");
        g_paramStore.DriveCompare(grp.nGroup)[grp.n][3] = "站别_05";
        EXPECT_EQ(grp.drive[grp.n][3], "站别_05");
        g_paramStore.DocsCompare(grp.nGroup).SetAt(grp.n, 4, "x");
        EXPECT_EQ(grp.docs.GetAt(grp.n, 4), "x");
        grp.defaults[0][6] = "0";
        EXPECT_EQ(g_paramStore.DefaultsCompare(grp.nGroup).GetAt(0, 6), "0");
    }
    EXPECT_EQ(GroupFromKey("sn"), GROUP_NONE);
    EXPECT_EQ(GroupFromKey(""), GROUP_NONE);
    EXPECT_STREQ(GroupKey(GROUP_COUNT), "");
}

TEST_F(ParameterStoreTest, OutOfRangeReadsEmptyAndWritesNothing)
{
    FillAll("v");
    const std::vector<std::string> before = Snapshot();

    // Each access is also reported, and these are made on purpose.
    CExpectTextArrayReports outside;
    // Reads outside a run are empty, whatever an earlier stray write put there.
    g_strSnValues[67] = "stray";
    EXPECT_EQ(g_strSnValues[67], "");
    g_strOnValues[-1] = "stray";
    EXPECT_EQ(g_strOnValues.GetAt(-1), "");
    EXPECT_EQ(g_strOnValues.GetAt(24), "");
    g_strPnValues.SetAt(79, "stray");
    g_strCnDriveCompare[64][0] = "stray";   // row beyond the header row
    g_strCnDriveCompare[0][4] = "stray";    // a kind-1 row has 4 texts
    g_strAnDocsCompare[-1][2] = "stray";
    g_strBnDefaultsCompare.SetAt(40, 6, "stray");
    EXPECT_EQ(g_strBnDefaultsCompare.GetAt(0, 7), "");
    EXPECT_EQ(g_strCnDriveCompare[64][0], "");

    // No group, no kind: empty runs.
    EXPECT_EQ(g_paramStore.Values(GROUP_COUNT).GetSize(), 0);
    EXPECT_EQ(g_paramStore.Values(-1)[0], "");
    g_paramStore.Values(-1)[0] = "stray";
    EXPECT_EQ(g_paramStore.Compare(0, GROUP_SN).GetRowCount(), 0);
    EXPECT_EQ(g_paramStore.Compare(4, GROUP_SN).GetRowCount(), 0);
    g_paramStore.Compare(4, GROUP_SN)[0][0] = "stray";
    EXPECT_EQ(g_paramStore.CountCompareRows(0, GROUP_SN), 0);
    EXPECT_EQ(g_paramStore.CountCompareRows(2, GROUP_COUNT), 0);
    const std::vector<std::string> expected = {
        "Sn values[67] of 67", "On values[-1] of 24", "Pn values[79] of 79", "Cn drive compare rows[64] of 64",
        "Cn drive compare[4] of 4", "An documents compare rows[-1] of 18", "Bn defaults compare[7] of 7",
        "parameter store groups[6] of 6", "parameter store groups[-1] of 6", "compare kinds[0] of 3",
        "compare kinds[4] of 3",
    };
    for (const std::string& strReport : expected)
        EXPECT_NE(std::find(outside.Reports().begin(), outside.Reports().end(), strReport), outside.Reports().end())
            << strReport;

    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ParameterStoreTest, CompareRowsCountByNameForKind1AndByIndexForKinds2And3)
{
    // Kind 1: rows count while the name is not empty.
    g_strSnDriveCompare[0][0] = "频率指令";
    g_strSnDriveCompare[1][0] = "加速时间";
    g_strSnDriveCompare[3][0] = "after the gap";
    EXPECT_EQ(g_paramStore.CountCompareRows(1, GROUP_SN), 2);

    // Kind 2: a row whose value A is empty still takes part; the list ends at the first empty index.
    g_strCnDocsCompare[0][3] = "5.0";
    g_strCnDocsCompare[0][4] = "0";
    g_strCnDocsCompare[1][2] = "60.0";
    g_strCnDocsCompare[1][3] = "50.0";
    g_strCnDocsCompare[1][4] = "7";
    g_strCnDocsCompare[3][2] = "after the gap";
    g_strCnDocsCompare[3][4] = "9";
    EXPECT_EQ(g_paramStore.CountCompareRows(2, GROUP_CN), 2);

    // Kind 3: an empty factory default does not end the list either.
    g_strPnDefaultsCompare[0][3] = "1";
    g_strPnDefaultsCompare[0][6] = "4";
    EXPECT_EQ(g_paramStore.CountCompareRows(3, GROUP_PN), 1);

    // Each user's maximum, and never past row N-1 even when the header row has an index.
    EXPECT_EQ(g_paramStore.CountCompareRows(2, GROUP_CN, 1), 1);
    EXPECT_EQ(g_paramStore.CountCompareRows(2, GROUP_CN, 0), 0);
    EXPECT_EQ(g_paramStore.CountCompareRows(2, GROUP_CN, -5), 0);
    for (int r = 0; r <= 17; ++r)
        g_strAnDefaultsCompare[r][6] = std::to_string(r);
    EXPECT_EQ(g_paramStore.CountCompareRows(3, GROUP_AN), 17);
    EXPECT_EQ(g_paramStore.CountCompareRows(3, GROUP_AN, 100), 17);
}

TEST_F(ParameterStoreTest, PackedListsOfEarlierFilesCountTheSameUnderTheIndexRule)
{
    // Rows as the compare dialogs always wrote them: packed with value A and index, wholly empty
    // rows after the list, the document names in the header row.
    for (int r = 0; r < 5; ++r) {
        g_strBnDocsCompare[r][2] = "A" + std::to_string(r);
        g_strBnDocsCompare[r][3] = "B" + std::to_string(r);
        g_strBnDocsCompare[r][4] = std::to_string(r * 3);
    }
    g_strBnDocsCompare[39][2] = "文档一";
    g_strBnDocsCompare[39][3] = "文档二";
    int nByKey = 0;
    while (nByKey < 39 && !g_strBnDocsCompare[nByKey][2].empty())
        ++nByKey;
    EXPECT_EQ(g_paramStore.CountCompareRows(2, GROUP_BN), nByKey);
    EXPECT_EQ(nByKey, 5);
}

TEST_F(ParameterStoreTest, EmptyValuesKeepsCompareRowsAndEmptyAllClearsEverything)
{
    FillAll("v");
    g_paramStore.EmptyValues();
    for (int g = 0; g < GROUP_COUNT; ++g) {
        const CTextArray v = g_paramStore.Values(g);
        for (int i = 0; i < v.GetSize(); ++i)
            ASSERT_EQ(v[i], "");
    }
    EXPECT_EQ(g_strOnDefaultsCompare[25 - 1][6], "v");
    g_paramStore.EmptyAll();
    for (const std::string& s : Snapshot())
        ASSERT_EQ(s, "");
}
