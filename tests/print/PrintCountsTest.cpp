// What a print job counts before its pages: the pages of a parameter list by series, chosen
// groups and title block; the rows and pages of a compare list; the renderer of every document
// kind, series and title choice.
#include <gtest/gtest.h>

#include <string>

#include "app/ProcessState.h"
#include "state/DocumentState.h"
#include "state/ParameterStore.h"
#include "print/PrintedLists.h"

namespace {
class PrintCountsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }

    void Choose(int sn, int cn, int an, int bn, int on, int pn, int title)
    {
        m_lists.m_bPrintSn = sn;
        m_lists.m_bPrintCn = cn;
        m_lists.m_bPrintAn = an;
        m_lists.m_bPrintBn = bn;
        m_lists.m_bPrintOn = on;
        m_lists.m_bPrintPn = pn;
        m_lists.m_bPrintTitle = title;
    }
    // Fills the first nRows compare rows of a kind and group as a comparison writes them.
    static void FillCompareRows(int nKind, int nGroup, int nRows)
    {
        CTextTable rows = g_paramStore.Compare(nKind, nGroup);
        for (int i = 0; i < nRows; ++i) {
            rows[i][0] = "name";
            rows[i][1] = "code";
            if (nKind > 1)
                rows[i][CParameterStore::GetCompareCountString(nKind)] = std::to_string(i);
        }
    }

    CPrintedLists m_lists;
};

TEST_F(PrintCountsTest, ParameterListPagesBySeriesGroupsAndTitle)
{
    struct PagesCase {
        const char* series;
        int flags[7];  // Sn Cn An Bn On Pn title
        int pages[GROUP_COUNT];
        int total;
    };
    const PagesCase cases[] = {
        {"4600KR", {1, 1, 1, 1, 1, 1, 1}, {2, 2, 1, 2, 0, 0}, 7},
        {"4600KR", {1, 1, 1, 1, 1, 1, 0}, {2, 2, 1, 1, 0, 0}, 6},
        {"4600KR", {0, 0, 1, 0, 0, 1, 1}, {0, 0, 1, 0, 0, 0}, 1},
        {"4600DN", {1, 1, 1, 1, 1, 1, 1}, {1, 2, 1, 1, 0, 0}, 5},
        {"4700HL", {1, 1, 1, 1, 1, 1, 1}, {2, 2, 1, 1, 1, 0}, 7},
        {"4700HL", {1, 1, 1, 1, 1, 1, 0}, {1, 2, 1, 1, 1, 0}, 6},
        {"4700HL", {0, 1, 0, 0, 0, 0, 1}, {0, 2, 0, 0, 0, 0}, 2},
        {"4600VT", {0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 3}, 3},
        {"4600VT", {1, 1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 2}, 2},
        // An unticked Pn takes no page, whatever an earlier job counted.
        {"4600VT", {1, 1, 1, 1, 1, 0, 1}, {0, 0, 0, 0, 0, 0}, 0},
        // Only Sn after all groups: the earlier counts do not linger.
        {"4600KR", {1, 0, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 0, 0}, 2},
    };
    for (const PagesCase& c : cases) {
        Choose(c.flags[0], c.flags[1], c.flags[2], c.flags[3], c.flags[4], c.flags[5], c.flags[6]);
        EXPECT_EQ(m_lists.CountJobPages(DOC_PARAMETERS, c.series), c.total) << c.series;
        for (int g = 0; g < GROUP_COUNT; ++g)
            EXPECT_EQ(m_lists.m_nGroupPages[g], c.pages[g]) << c.series << " group " << g;
    }
    // A series text that is none of the four leaves the counts and the job as they were.
    EXPECT_EQ(m_lists.CountJobPages(DOC_PARAMETERS, "4600XX"), -1);
    EXPECT_EQ(m_lists.m_nGroupPages[GROUP_SN], 2);
}

TEST_F(PrintCountsTest, CompareListRowsAndPages)
{
    // 4700HL drive comparison of 36 rows: 2 pages with the title block, 1 without.
    g_strSeries = "4700HL";
    FillCompareRows(1, GROUP_SN, 20);
    FillCompareRows(1, GROUP_ON, 16);
    Choose(0, 0, 0, 0, 0, 0, 1);  // the group choices do not apply
    EXPECT_EQ(m_lists.CountJobPages(DOC_DRIVE_VS_DEFAULTS, "4700HL"), 2);
    EXPECT_EQ(m_lists.m_nCompareRows[GROUP_SN], 20);
    EXPECT_EQ(m_lists.m_nCompareRows[GROUP_ON], 16);
    EXPECT_EQ(m_lists.m_nComparePages[0], 2);
    m_lists.m_bPrintTitle = 0;
    EXPECT_EQ(m_lists.CountJobPages(DOC_DRIVE_VS_DEFAULTS, "4700HL"), 1);
    // 4600DN has no On rows even when the arrays still hold some.
    EXPECT_EQ(m_lists.CountJobPages(DOC_DRIVE_VS_DEFAULTS, "4600DN"), 1);
    EXPECT_EQ(m_lists.m_nCompareRows[GROUP_ON], 0);
    EXPECT_EQ(m_lists.m_nCompareRows[GROUP_SN], 20);

    // Kinds 2 and 3 count while the index text is set, also where the key value is empty.
    FillCompareRows(3, GROUP_CN, 63);
    g_paramStore.Compare(3, GROUP_CN)[0][2] = "";
    m_lists.m_bPrintTitle = 1;
    EXPECT_EQ(m_lists.CountJobPages(DOC_DOC_VS_DEFAULTS, "4600KR"), 2);
    EXPECT_EQ(m_lists.m_nCompareRows[GROUP_CN], 63);
    EXPECT_EQ(m_lists.m_nComparePages[2], 2);

    // 4600VT: Pn alone, at most 77 rows: 3 pages with the title block, 2 without.
    FillCompareRows(2, GROUP_PN, 79);
    FillCompareRows(2, GROUP_SN, 5);
    EXPECT_EQ(m_lists.CountJobPages(DOC_DOC_VS_DOC, "4600VT"), 3);
    EXPECT_EQ(m_lists.m_nCompareRows[GROUP_PN], 77);
    EXPECT_EQ(m_lists.m_nCompareRows[GROUP_SN], 0);
    m_lists.m_bPrintTitle = 0;
    EXPECT_EQ(m_lists.CountJobPages(DOC_DOC_VS_DOC, "4600VT"), 2);

    // No rows: a job of 0 pages.
    EXPECT_EQ(m_lists.CountJobPages(DOC_DRIVE_VS_DEFAULTS, "4600VT"), 0);
    EXPECT_EQ(PagesForRows(40, 0), 1);
    EXPECT_EQ(PagesForRows(40, 1), 2);
    EXPECT_EQ(PagesForRows(70, 1), 2);
    EXPECT_EQ(PagesForRows(36, 1), 2);
    EXPECT_EQ(PagesForRows(36, 0), 1);
}

TEST_F(PrintCountsTest, EveryKindSeriesAndTitleHasItsRenderer)
{
    using L = CPrintedLists;
    struct RendererCase {
        int nKind;
        const char* series;
        L::Renderer withTitle;
        L::Renderer without;
    };
    const RendererCase cases[] = {
        {0, "4600KR", &L::PrintParamsKRWithTitle, &L::PrintParamsKR},
        {0, "4600DN", &L::PrintParamsDNWithTitle, &L::PrintParamsDN},
        {0, "4700HL", &L::PrintParamsHLWithTitle, &L::PrintParamsHL},
        {0, "4600VT", &L::PrintParamsVTWithTitle, &L::PrintParamsVT},
        {0, "4600kr", nullptr, nullptr},
        {1, "4600VT", &L::PrintDriveCompareVTWithTitle, &L::PrintDriveCompareVT},
        {2, "4600VT", &L::PrintDocCompareVTWithTitle, &L::PrintDocCompareVT},
        {3, "4600VT", &L::PrintDefaultCompareVTWithTitle, &L::PrintDefaultCompareVT},
        {4, "4600VT", nullptr, nullptr},
        {-1, "4600KR", nullptr, nullptr},
    };
    for (const RendererCase& c : cases) {
        EXPECT_TRUE(L::ChooseRenderer(c.nKind, c.series, 1) == c.withTitle) << c.nKind << " " << c.series;
        EXPECT_TRUE(L::ChooseRenderer(c.nKind, c.series, 0) == c.without) << c.nKind << " " << c.series;
    }
    // Every series but 4600VT shares the compare renderers, any other text included.
    for (const char* series : {"4600KR", "4600DN", "4700HL", "other"}) {
        EXPECT_TRUE(L::ChooseRenderer(1, series, 1) == &L::PrintDriveCompareWithTitle) << series;
        EXPECT_TRUE(L::ChooseRenderer(1, series, 0) == &L::PrintDriveCompare) << series;
        EXPECT_TRUE(L::ChooseRenderer(2, series, 1) == &L::PrintDocCompareWithTitle) << series;
        EXPECT_TRUE(L::ChooseRenderer(2, series, 0) == &L::PrintDocCompare) << series;
        EXPECT_TRUE(L::ChooseRenderer(3, series, 1) == &L::PrintDefaultCompareWithTitle) << series;
        EXPECT_TRUE(L::ChooseRenderer(3, series, 0) == &L::PrintDefaultCompare) << series;
    }
}
}  // namespace
