// The printed parameter list of a 4600VT document on the recording device context: rows per
// page with and without the title block, the model's rows, the Pn page's widths with their
// factors, "Pn" over the header's blanks, the closing rule under the last row, and a list whose
// Pn box was cleared.
#include <algorithm>
#include <string>
#include <vector>

#include "state/DocumentState.h"
#include "state/ParameterStore.h"
#include "pages/ParameterTable.h"
#include "ListJobFixture.h"

namespace {

class VTListsTest : public ListJobFixture {
protected:
    void SetUp() override
    {
        ListJobFixture::SetUp();
        g_nDocKind = DOC_PARAMETERS;
        g_strSeries = "4600VT";
        g_strModel = "QXWVLRZE0002UW";
        for (int j = 0; j < 79; ++j)
            g_strPnValues[j] = std::to_string(100 + j);
        g_strPnValues[77] = "----";
        // The Pn page's grid in its laid-out proportions 16 : 5 : 7 : 6 : 6.
        const int saved[5] = {320, 100, 140, 120, 120};
        for (int k = 0; k < 5; ++k)
            m_lists.m_nSavedColWidths[GROUP_PN][k] = saved[k];
    }

    static std::vector<std::string> Codes(int nFirst, int nEnd)
    {
        std::vector<std::string> codes;
        for (int j = nFirst; j < nEnd; ++j)
            codes.push_back(FormatParameterCode(GROUP_PN, j + 1));
        return codes;
    }
};

}  // namespace

TEST_F(VTListsTest, ThirtyFiveRowsAPageWithTheTitleBlock)
{
    const std::vector<CRecordedPage> pages = PrintAll();
    ASSERT_EQ(pages.size(), 3u);
    const int anRows[3][2] = {{0, 35}, {35, 70}, {70, 79}};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        const CRecordedPage& page = pages[size_t(p)];
        EXPECT_EQ(Column(page, 1), Codes(anRows[p][0], anRows[p][1]));
        // "Pn" over the blanks of "      参数", in the title font; the page's number in the block.
        const CRecordedItem* pLabel = page.FindText("Pn");
        ASSERT_NE(pLabel, nullptr) << page.Dump();
        EXPECT_EQ(pLabel->x, 42);
        EXPECT_EQ(pLabel->y, -42);
        EXPECT_EQ(std::string(pLabel->font.lfFaceName), "Arial");
        ASSERT_NE(page.FindText("      参数"), nullptr);
        ASSERT_NE(page.FindText(std::to_string(p + 1)), nullptr);
        EXPECT_EQ(Headings(page), (std::vector<std::string>{"名称描述", "参数No.", "设定范围", "出厂设定", "当前设定"}));
        // The closing rule lies directly under the last row; the column lines end there.
        int nBottom = 0;
        const int nRows = anRows[p][1] - anRows[p][0];
        EXPECT_EQ(ColumnLines(page, &nBottom), (std::vector<int>{936, 1162, 1514, 1786}));
        EXPECT_EQ(nBottom, -192 - nRows * 67);
        const std::vector<Line> lines = Lines(page);
        EXPECT_NE(std::find(lines.begin(), lines.end(), Line{42, nBottom, 2058, nBottom}), lines.end());
    }
    // The model's rows, and every text of a row at its column's left edge plus the indent.
    const std::vector<std::vector<std::string>> rows = Cells(pages[0]);
    EXPECT_EQ(rows[26], (std::vector<std::string>{GetParameterDescriptor(CurrentDriveContext(), GROUP_PN, 27).strName,
                                                  "Pn-26", "0.7 - 8.4 A", "6.4", "126"}));
    EXPECT_EQ(rows[27][2], "20 - 23 H");
    EXPECT_EQ(rows[27][3], "22");
    for (int j : {3, 6, 8})
        EXPECT_FALSE(rows[size_t(j)][2].empty()) << "Pn-0" << j;
    const CRecordedItem* pRange = pages[0].FindText("0.7 - 8.4 A");
    ASSERT_NE(pRange, nullptr);
    EXPECT_EQ(pRange->x, 1162 + 10);
    EXPECT_EQ(pRange->y, -192 - 26 * 67 - 10);
    // Pn-76 and Pn-77 as the table has them, the value "----" as the document holds it.
    EXPECT_EQ(Cells(pages[2])[7], (std::vector<std::string>{"软体版本（不可设定）", "Pn-77", "-------- ", "----", "----"}));
}

TEST_F(VTListsTest, FortyRowsAPageWithout)
{
    m_lists.m_bPrintTitle = 0;
    const std::vector<CRecordedPage> pages = PrintAll();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Column(pages[0], 1), Codes(0, 40));
    EXPECT_EQ(Column(pages[1], 1), Codes(40, 79));
    int nBottom = 0;
    ColumnLines(pages[1], &nBottom);
    EXPECT_EQ(nBottom, -192 - 39 * 67);
    EXPECT_EQ(pages[1].FindText("页码:"), nullptr);
    // A page past the list: the header and the frame alone.
    const CRecordedPage past = Draw(3);
    EXPECT_TRUE(Cells(past).empty());
    EXPECT_TRUE(Headings(past).empty());
    EXPECT_EQ(past.FindText("Pn"), nullptr);
}

TEST_F(VTListsTest, AnotherModelAndNone)
{
    g_strModel = "QXWVLRZER500YR";
    std::vector<std::vector<std::string>> rows = Cells(PrintAll()[0]);
    EXPECT_EQ(rows[3][2], "0.1 - 510.0 V");
    EXPECT_EQ(rows[3][3], "440.0");
    // No model of the series: the model's rows print with empty range and default.
    g_strModel = "";
    rows = Cells(PrintAll()[0]);
    for (int j : {3, 6, 8, 26, 27}) {
        ASSERT_EQ(rows[size_t(j)].size(), 3u) << "name, code and value only: Pn-" << j;
        EXPECT_EQ(rows[size_t(j)][2], std::to_string(100 + j));
    }
}

TEST_F(VTListsTest, TheNameColumnHoldsTheLongestNameOrNarrowsIt)
{
    // The laid-out proportions on A4: 42 bytes; Pn-49's name has 39, in the cell font.
    const std::string strName = GetParameterDescriptor(CurrentDriveContext(), GROUP_PN, 50).strName;
    ASSERT_EQ(strName.size(), 39u);
    CRecordedPage page = PrintAll()[1];
    EXPECT_EQ(Cells(page)[14][0], strName);
    ASSERT_NE(page.FindText(strName), nullptr);
    EXPECT_EQ(page.FindText(strName)->font.lfWidth, 21);
    // A wider code column leaves the name column 663 wide, 643 between the indents: the name
    // prints whole at 16 a byte.
    m_lists.m_nSavedColWidths[GROUP_PN][1] = 500;
    page = PrintAll()[1];
    EXPECT_EQ(Cells(page)[14][0], strName);
    ASSERT_NE(page.FindText(strName), nullptr);
    EXPECT_EQ(page.FindText(strName)->font.lfWidth, 16);
}

TEST_F(VTListsTest, PnClearedGivesTheFrameAlone)
{
    m_lists.m_bPrintPn = 0;
    for (int bTitle : {1, 0}) {
        m_lists.m_bPrintTitle = bTitle;
        Begin();
        for (int p : {1, 2, 3}) {
            const CRecordedPage page = Draw(p);
            EXPECT_TRUE(Cells(page).empty()) << page.Dump();
            EXPECT_TRUE(Headings(page).empty());
            EXPECT_EQ(page.FindText("Pn"), nullptr);
            ASSERT_NE(page.FindText("      参数"), nullptr);
            EXPECT_EQ(page.FindText("页码:") != nullptr, bTitle == 1);
            // Frame (4 lines) and title block (7 lines), nothing more.
            EXPECT_EQ(Lines(page).size(), bTitle ? 11u : 4u);
        }
    }
}
