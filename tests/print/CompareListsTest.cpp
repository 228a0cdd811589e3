// The printed compare lists on the recording device context: one table over the groups with no
// gap, pages drawn in any order, the series' groups (no On for 4600DN, On last for 4700HL), the
// kinds' columns, widths and headings from the lead title row, 4600VT's Pn alone up to 77 rows,
// and a list without rows.
#include <string>
#include <vector>

#include "state/DocumentState.h"
#include "state/DriveContext.h"
#include "state/ParameterStore.h"
#include "pages/ParameterTable.h"
#include "ListJobFixture.h"

namespace {

class CompareListsTest : public ListJobFixture {
protected:
    void SetUp() override
    {
        ListJobFixture::SetUp();
        // The grids of a comparison in their laid-out proportions (17 : 5 : 9 : 9, 19 : 7 : 7 : 9 : 9 : 9).
        const int four[4] = {170, 50, 90, 90};
        const int six[6] = {190, 70, 70, 90, 90, 90};
        for (int g : {GROUP_SN, GROUP_PN}) {
            for (int k = 0; k < 6; ++k)
                m_lists.m_nSavedColWidths[g][k] = k < 4 ? four[k] : 0;
        }
        m_six.assign(six, six + 6);
    }
    void Document(const char* pszSeries, int nKind)
    {
        g_strSeries = pszSeries;
        g_nDocKind = nKind;
        if (nKind == DOC_DOC_VS_DEFAULTS) {
            for (int g : {GROUP_SN, GROUP_PN})
                for (int k = 0; k < 6; ++k)
                    m_lists.m_nSavedColWidths[g][k] = m_six[size_t(k)];
        }
    }
    // The first nRows records of a group as a comparison writes them: kind 1 with its names and
    // codes, kinds 2 and 3 with the index of parameter i.
    static void Fill(int nKind, int nGroup, int nRows)
    {
        const CTextTable rows = g_paramStore.Compare(nKind, nGroup);
        const std::string strKey = GroupKey(nGroup);
        for (int i = 0; i < nRows; ++i) {
            const std::string n = std::to_string(i);
            if (nKind == DOC_DRIVE_VS_DEFAULTS) {
                rows[i][0] = strKey + "参数" + n;
                rows[i][1] = FormatParameterCode(ParameterGroup(nGroup), i + 1);
                rows[i][2] = "d" + n;
                rows[i][3] = "v" + n;
            } else {
                for (int s = 2; s < CParameterStore::GetCompareStringCount(nKind) - 1; ++s)
                    rows[i][s] = std::string(1, char('a' + s)) + n;
                rows[i][CParameterStore::GetCompareStringCount(nKind) - 1] = n;
            }
        }
    }
    // Codes of rows nFirst to nEnd - 1 of a group (the codes of parameters i + 1), then more.
    static std::vector<std::string> Codes(ParameterGroup nGroup, int nFirst, int nEnd, std::vector<std::string> more = {})
    {
        std::vector<std::string> codes;
        for (int i = nFirst; i < nEnd; ++i)
            codes.push_back(FormatParameterCode(nGroup, i + 1));
        codes.insert(codes.end(), more.begin(), more.end());
        return codes;
    }

    std::vector<int> m_six;
};

std::vector<std::string> Dumps(const std::vector<CRecordedPage>& pages)
{
    std::vector<std::string> dumps;
    for (const CRecordedPage& page : pages)
        dumps.push_back(page.Dump());
    return dumps;
}

}  // namespace

TEST_F(CompareListsTest, TheRowsRunOnFromGroupToGroupWithoutAGap)
{
    Document("4600KR", DOC_DOC_VS_DOC);
    Fill(DOC_DOC_VS_DOC, GROUP_SN, 67);
    Fill(DOC_DOC_VS_DOC, GROUP_CN, 10);
    g_strSnDocsCompare[67][2] = "泵站A";
    g_strSnDocsCompare[67][3] = "泵站B";
    g_strCnDocsCompare[63][2] = "别的A";
    const std::vector<CRecordedPage> pages = PrintAll();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(Column(pages[0], 1), Codes(GROUP_SN, 0, 35));
    EXPECT_EQ(Column(pages[1], 1), Codes(GROUP_SN, 35, 67, Codes(GROUP_CN, 0, 3)));
    EXPECT_EQ(Column(pages[2], 1), Codes(GROUP_CN, 3, 10));
    const std::vector<ParameterDescriptor> cn = GetParameterList(CurrentDriveContext(), GROUP_CN);
    EXPECT_EQ(Cells(pages[1])[32], (std::vector<std::string>{cn[0].strName, "Cn-01", "c0", "d0"}));
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        // The Sn title row heads every page, whichever groups its rows come from; no group label.
        EXPECT_EQ(Headings(pages[size_t(p)]), (std::vector<std::string>{"名称描述", "参数No.", "泵站A", "泵站B"}));
        ASSERT_NE(pages[size_t(p)].FindText("文档与文档比较"), nullptr);
        EXPECT_EQ(pages[size_t(p)].FindText("Cn"), nullptr);
        ASSERT_NE(pages[size_t(p)].FindText(std::to_string(p + 1)), nullptr) << "the page's number";
    }
    // The closing rule under page 3's seventh row; the kind's columns, 51.5 %, 12.5 %, 18 % and 18 %.
    int nBottom = 0;
    EXPECT_EQ(ColumnLines(pages[2], &nBottom), (std::vector<int>{1082, 1334, 1696}));
    EXPECT_EQ(nBottom, -192 - 7 * 67);
}

TEST_F(CompareListsTest, PagesDrawnInAnyOrderAreThoseOfAFullRun)
{
    Document("4700HL", DOC_DOC_VS_DEFAULTS);
    Fill(DOC_DOC_VS_DEFAULTS, GROUP_SN, 30);
    Fill(DOC_DOC_VS_DEFAULTS, GROUP_AN, 9);
    Fill(DOC_DOC_VS_DEFAULTS, GROUP_BN, 20);
    Fill(DOC_DOC_VS_DEFAULTS, GROUP_ON, 24);
    const std::vector<std::string> full = Dumps(PrintAll());
    ASSERT_EQ(full.size(), 3u);
    EXPECT_EQ(Begin(), 3);
    for (int p : {3, 1, 2, 2, 3, 1})
        EXPECT_EQ(Draw(p).Dump(), full[size_t(p - 1)]) << "page " << p;

    // The groups ticked in the print options change nothing: only the title block does.
    m_lists.EndListJob(nullptr, nullptr);
    m_lists.m_bPrintSn = m_lists.m_bPrintAn = m_lists.m_bPrintOn = 0;
    EXPECT_EQ(Dumps(PrintAll()), full);
    m_lists.m_bPrintTitle = 0;
    const std::vector<CRecordedPage> pages = PrintAll();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(Column(pages[2], 1), Codes(GROUP_ON, 21, 24)) << "83 rows, 40 a page";
}

TEST_F(CompareListsTest, The4600DNListHasNoOnRowsThe4700HLListEndsWithThem)
{
    // On records left from an earlier comparison.
    Fill(DOC_DRIVE_VS_DEFAULTS, GROUP_ON, 5);
    Fill(DOC_DRIVE_VS_DEFAULTS, GROUP_SN, 3);
    Fill(DOC_DRIVE_VS_DEFAULTS, GROUP_BN, 2);
    Document("4600DN", DOC_DRIVE_VS_DEFAULTS);
    std::vector<CRecordedPage> pages = PrintAll();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Column(pages[0], 1), Codes(GROUP_SN, 0, 3, Codes(GROUP_BN, 0, 2)));
    EXPECT_EQ(Column(pages[0], 0), (std::vector<std::string>{"Sn参数0", "Sn参数1", "Sn参数2", "Bn参数0", "Bn参数1"}));

    Document("4700HL", DOC_DRIVE_VS_DEFAULTS);
    pages = PrintAll();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Column(pages[0], 1), Codes(GROUP_SN, 0, 3, Codes(GROUP_BN, 0, 2, Codes(GROUP_ON, 0, 5))));
    EXPECT_EQ(Cells(pages[0])[9], (std::vector<std::string>{"On参数4", "On-05", "d4", "v4"}));
}

TEST_F(CompareListsTest, KindsColumnsAndHeadings)
{
    // Kind 1: the drive value heads with the compared station, as the Sn page's grid shows it.
    Document("4600KR", DOC_DRIVE_VS_DEFAULTS);
    Fill(DOC_DRIVE_VS_DEFAULTS, GROUP_SN, 1);
    const char* drive[] = {"名称描述", "参数No.", "出厂设定", "站别_07"};
    for (int s = 0; s < 4; ++s)
        g_strSnDriveCompare[67][s] = drive[s];
    CRecordedPage page = PrintAll()[0];
    EXPECT_EQ(Headings(page), (std::vector<std::string>{"名称描述", "参数No.", "出厂设定", "站别_07"}));
    ASSERT_NE(page.FindText("变频器与默认值比较"), nullptr);
    const CRecordedItem* pValue = page.FindText("v0");
    ASSERT_NE(pValue, nullptr);
    EXPECT_EQ(pValue->x, 1696 + 10);

    // Kind 3: six columns, about 48.1 %, 8.75 %, 11.7 % and three times 10.5 %; the headings of
    // the documents chosen, an empty one for a slot not chosen.
    ResetProcessState();
    Document("4600DN", DOC_DOC_VS_DEFAULTS);
    Fill(DOC_DOC_VS_DEFAULTS, GROUP_CN, 2);
    g_strSnDefaultsCompare[67][3] = "一号";
    g_strSnDefaultsCompare[67][5] = "三号";
    page = PrintAll()[0];
    int nBottom = 0;
    EXPECT_EQ(ColumnLines(page, &nBottom), (std::vector<int>{1014, 1190, 1425, 1636, 1847}));
    EXPECT_EQ(nBottom, -192 - 2 * 67);
    // The code column is 176 wide: its heading prints whole, narrowed to 156 / 7 = 22 a byte.
    EXPECT_EQ(Headings(page), (std::vector<std::string>{"名称描述", "参数No.", "出厂设定", "一号", "三号"}));
    ASSERT_NE(page.FindText("参数No."), nullptr);
    EXPECT_EQ(page.FindText("参数No.")->font.lfWidth, 22);
    EXPECT_EQ(page.FindText("参数No.")->x, 1014 + (176 - 7 * 22) / 2);
    EXPECT_EQ(Cells(page)[1], (std::vector<std::string>{GetParameterList(CurrentDriveContext(), GROUP_CN)[1].strName,
                                                         "Cn-02", "c1", "d1", "e1", "f1"}));
    ASSERT_NE(page.FindText("文档与默认值比较"), nullptr);
}

TEST_F(CompareListsTest, RowsPastTheGridAndIndexesOfNoParameter)
{
    // 4600DN Sn: the grid shows at most 28 records, the list prints all it counts, named by their
    // index; an index past the series' 29 parameters prints its values with no name and code.
    Document("4600DN", DOC_DOC_VS_DOC);
    Fill(DOC_DOC_VS_DOC, GROUP_SN, 31);
    g_strSnDocsCompare[30][4] = "40";
    const std::vector<ParameterDescriptor> sn = GetParameterList(CurrentDriveContext(), GROUP_SN);
    const std::vector<std::vector<std::string>> rows = Cells(PrintAll()[0]);
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[28], (std::vector<std::string>{sn[28].strName, "Sn-29", "c28", "d28"}));
    EXPECT_EQ(rows[29], (std::vector<std::string>{"c29", "d29"})) << "index 29 names no 4600DN parameter";
    EXPECT_EQ(rows[30], (std::vector<std::string>{"c30", "d30"}));
}

TEST_F(CompareListsTest, The4600VTListIsPnAloneUpTo77Rows)
{
    // Every Pn record filled, Pn-76 to Pn-78 as a file might hold them: 77 print.
    Document("4600VT", DOC_DOC_VS_DOC);
    Fill(DOC_DOC_VS_DOC, GROUP_PN, 79);
    Fill(DOC_DOC_VS_DOC, GROUP_SN, 5);
    g_strPnDocsCompare[79][2] = "甲";
    g_strPnDocsCompare[79][3] = "乙";
    g_strSnDocsCompare[67][2] = "不用";
    std::vector<CRecordedPage> pages = PrintAll();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(Column(pages[0], 1), Codes(GROUP_PN, 0, 35));
    EXPECT_EQ(Column(pages[1], 1), Codes(GROUP_PN, 35, 70));
    EXPECT_EQ(Column(pages[2], 1), Codes(GROUP_PN, 70, 77));
    EXPECT_EQ(Headings(pages[2]), (std::vector<std::string>{"名称描述", "参数No.", "甲", "乙"}));

    m_lists.m_bPrintTitle = 0;
    pages = PrintAll();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Column(pages[0], 1), Codes(GROUP_PN, 0, 40));
    EXPECT_EQ(Column(pages[1], 1), Codes(GROUP_PN, 40, 77));

    // 40 rows: one full page without the title block, the closing rule right under row 40; two
    // pages (35 and 5) with it.
    ResetProcessState();
    Document("4600VT", DOC_DRIVE_VS_DEFAULTS);
    Fill(DOC_DRIVE_VS_DEFAULTS, GROUP_PN, 40);
    pages = PrintAll();
    ASSERT_EQ(pages.size(), 1u);
    int nBottom = 0;
    EXPECT_EQ(ColumnLines(pages[0], &nBottom).size(), 3u);
    EXPECT_EQ(nBottom, -192 - 40 * 67);
    m_lists.m_bPrintTitle = 1;
    pages = PrintAll();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Column(pages[1], 0), (std::vector<std::string>{"Pn参数35", "Pn参数36", "Pn参数37", "Pn参数38", "Pn参数39"}));
}

TEST_F(CompareListsTest, AListWithoutRowsDrawsItsFrameHeadingsAndClosingRule)
{
    for (const char* pszSeries : {"4600KR", "4600VT"}) {
        ResetProcessState();
        Document(pszSeries, DOC_DOC_VS_DOC);
        EXPECT_EQ(Begin(), 0);
        for (int p : {1, 0, 4}) {
            const CRecordedPage page = Draw(p);
            EXPECT_TRUE(Cells(page).empty()) << pszSeries << " page " << p;
            EXPECT_EQ(Headings(page).size(), 2u) << "the empty value headings draw nothing";
            int nBottom = 0;
            EXPECT_EQ(ColumnLines(page, &nBottom).size(), 3u);
            EXPECT_EQ(nBottom, -192);
        }
    }
}
