// The shared layout on the recording device context, on an A4 sheet of 210 x 297 mm with a title
// font 33 high: the header line, the frame and the title block of a renderer's page, and a table
// drawn through CListPage: row rules, cell texts in their columns (narrowed where too long), the
// closing lines and the centred headings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "state/DocumentState.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PrintInfo.h"
#include "print/ListPage.h"
#include "print/PrintedLists.h"

namespace {
struct Line {
    int x, y, x2, y2;
    bool operator==(const Line&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Line& l)
{
    return os << "(" << l.x << ", " << l.y << ")-(" << l.x2 << ", " << l.y2 << ")";
}

class ListPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcessState();
        m_device.nHorzSizeMM = 210;
        m_device.nVertSizeMM = 297;
        m_device.nTmHeight = 33;
        m_lists.m_strDocTitle = "泵站一号";
    }
    void TearDown() override { ResetProcessState(); }

    // Draws page nPage of the current document through the view's print step.
    CRecordedPage PrintPage(int nPage)
    {
        CDC dc(m_device);
        CPrintInfo info;
        info.m_nCurPage = UINT(nPage);
        dc.StartPage();
        m_lists.PrintListPage(&dc, &info);
        dc.EndPage();
        EXPECT_EQ(dc.GetPages().size(), 1u);
        return dc.GetPages().empty() ? CRecordedPage() : dc.GetPages()[0];
    }
    static std::vector<Line> Lines(const CRecordedPage& page)
    {
        std::vector<Line> lines;
        for (const CRecordedItem* p : page.Lines())
            lines.push_back({p->x, p->y, p->x2, p->y2});
        return lines;
    }
    static void ExpectText(const CRecordedPage& page, const std::string& text, int x, int y, UINT nAlign = TA_LEFT)
    {
        const CRecordedItem* p = page.FindText(text);
        ASSERT_NE(p, nullptr) << text << "\n" << page.Dump();
        EXPECT_EQ(p->x, x) << text;
        EXPECT_EQ(p->y, y) << text;
        EXPECT_EQ(p->nAlign & TA_RIGHT, nAlign & TA_RIGHT) << text;
    }
    // A text at (x, y) in a face nCharWidth wide a byte.
    static void ExpectText(const CRecordedPage& page, const std::string& text, int x, int y, int nCharWidth)
    {
        ExpectText(page, text, x, y);
        if (const CRecordedItem* p = page.FindText(text)) {
            EXPECT_EQ(p->font.lfWidth, nCharWidth) << text;
        }
    }

    PrinterDevice m_device;
    CPrintedLists m_lists;
};

const std::vector<Line> kFrame = {
    {42, -77, 2058, -77}, {42, -77, 42, -2933}, {42, -2933, 2058, -2933}, {2058, -77, 2058, -2933}};

TEST_F(ListPageTest, HeaderFrameAndTitleBlockWithThePageDrawn)
{
    g_nDocKind = DOC_PARAMETERS;
    g_strSeries = "4600VT";
    g_strPrintTitle[0] = "变频器参数表";
    g_strPrintTitle[1] = "V1.01";
    g_strPrintTitle[2] = "示例公司";
    g_strPrintTitle[3] = "2026-12";
    g_strPrintTitle[4] = "张工";
    g_strPrintTitle[5] = "备注文字";
    for (int nPage : {1, 2, 3}) {
        SCOPED_TRACE(nPage);
        const CRecordedPage page = PrintPage(nPage);
        EXPECT_EQ(m_lists.m_nPageWidth, 2100);
        EXPECT_EQ(m_lists.m_nPageHeight, 2970);
        ExpectText(page, "      参数", 42, -42);
        ExpectText(page, "泵站一号", 2058, -42, TA_RIGHT);
        const std::vector<Line> lines = Lines(page);
        std::vector<Line> expected = kFrame;
        const std::vector<Line> block = {
            {42, -2671, 2058, -2671}, {42, -2738, 2058, -2738}, {42, -2802, 2058, -2802},
            {42, -2868, 2058, -2868}, {408, -2671, 408, -2933}, {1386, -2671, 1386, -2868},
            {1655, -2671, 1655, -2868}};
        expected.insert(expected.end(), block.begin(), block.end());
        EXPECT_EQ(lines, expected);
        ExpectText(page, "标题:", 52, -2681);
        ExpectText(page, "变频器参数表", 418, -2681);
        ExpectText(page, "版本:", 1396, -2681);
        ExpectText(page, "V1.01", 1665, -2681);
        ExpectText(page, "公司名称:", 52, -2748);
        ExpectText(page, "示例公司", 418, -2748);
        ExpectText(page, "日期:", 1396, -2748);
        ExpectText(page, "2026-12", 1665, -2748);
        ExpectText(page, "程序员:", 52, -2812);
        ExpectText(page, "张工", 418, -2812);
        ExpectText(page, "页码:", 1396, -2812);
        ExpectText(page, std::to_string(nPage), 1665, -2812);
        ExpectText(page, "备注:", 52, -2878);
        ExpectText(page, "备注文字", 463, -2878);
    }

    // Without the title block: the frame alone, no page number.
    m_lists.m_bPrintTitle = 0;
    g_nDocKind = DOC_DOC_VS_DEFAULTS;
    g_strSeries = "4600KR";
    const CRecordedPage page = PrintPage(2);
    ExpectText(page, "文档与默认值比较", 42, -42);
    const std::vector<Line> lines = Lines(page);
    ASSERT_GE(lines.size(), kFrame.size());
    EXPECT_EQ(std::vector<Line>(lines.begin(), lines.begin() + 4), kFrame);
    for (size_t i = 4; i < lines.size(); ++i)
        EXPECT_GT(lines[i].y2, -2671) << "a line of a title block: " << lines[i];
    EXPECT_EQ(page.FindText("2"), nullptr);
    EXPECT_EQ(page.FindText("页码:"), nullptr);
}

TEST_F(ListPageTest, EachRendererHeadsItsPage)
{
    const struct {
        int nKind;
        const char* series;
        const char* left;
    } cases[] = {
        {0, "4600KR", "      参数"}, {0, "4600DN", "      参数"}, {0, "4700HL", "      参数"},
        {0, "4600VT", "      参数"}, {1, "4600KR", "变频器与默认值比较"}, {1, "4600VT", "变频器与默认值比较"},
        {2, "4700HL", "文档与文档比较"}, {2, "4600VT", "文档与文档比较"}, {3, "4600DN", "文档与默认值比较"},
        {3, "4600VT", "文档与默认值比较"},
    };
    for (const auto& c : cases) {
        for (int bTitle : {1, 0}) {
            SCOPED_TRACE(std::to_string(c.nKind) + c.series + std::to_string(bTitle));
            g_nDocKind = c.nKind;
            g_strSeries = c.series;
            m_lists.m_bPrintTitle = bTitle;
            const CRecordedPage page = PrintPage(1);
            ExpectText(page, c.left, 42, -42);
            EXPECT_EQ(page.FindText("页码:") != nullptr, bTitle == 1);
        }
    }
    // A kind-0 document of no known series draws nothing.
    g_nDocKind = DOC_PARAMETERS;
    g_strSeries = "4600XX";
    EXPECT_TRUE(PrintPage(1).items.empty());
}

TEST_F(ListPageTest, RowsColumnsAndHeadingsWithTextsTooLongForTheirColumns)
{
    m_lists.m_nPageWidth = 2100;
    m_lists.m_nPageHeight = 2970;
    CDC dc(m_device);
    CPrintInfo info;
    CFont* pBefore = dc.GetCurrentFont();
    const std::string strLongName = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    dc.StartPage();
    {
        CListPage page(m_lists, &dc, &info);
        page.PrintPageHeader("文档与文档比较");
        page.SelectCellFont();
        const int saved[4] = {170, 50, 90, 90};
        const float factors[3] = {1.0f, 0.8f, 0.8f};
        page.LayOutColumns(saved, 4, factors);
        EXPECT_EQ(page.Columns().x[1], 1082);
        EXPECT_EQ(page.Columns().x[2], 1334);
        EXPECT_EQ(page.Columns().x[3], 1696);
        const std::string rows[3][4] = {
            {strLongName, "Sn-01", "1", "2"},
            {"名称", "Sn-02", "0123456789ABCDEFGH", ""},
            {"名称", "Sn-03", "x", "y"},
        };
        for (const auto& row : rows)
            page.PrintRow(row, 4);
        page.CloseTable();
        const std::string headings[4] = {"名称描述", "参数No.", "文档一的标题很长很长", "B"};
        page.PrintHeadings(headings, 4);
    }
    dc.EndPage();
    EXPECT_EQ(dc.GetCurrentFont(), pBefore);
    const CRecordedPage& page = dc.GetPages()[0];
    std::vector<Line> expected = kFrame;
    const std::vector<Line> table = {
        {42, -192, 2058, -192}, {42, -259, 2058, -259}, {42, -326, 2058, -326},
        {42, -393, 2058, -393},  // the closing rule under the third row
        {1082, -77, 1082, -393}, {1334, -77, 1334, -393}, {1696, -77, 1696, -393}};
    expected.insert(expected.end(), table.begin(), table.end());
    EXPECT_EQ(Lines(page), expected);
    // Cells at the indent in the cell font; one longer than its column less the indent at each
    // side whole, narrowed: the name's 60 bytes in 1040 - 20 at 17 a byte, 18 bytes in 362 - 20
    // at 19.
    ExpectText(page, strLongName, 52, -202, 17);
    ExpectText(page, "Sn-01", 1092, -202, 21);
    ExpectText(page, "1", 1344, -202, 21);
    ExpectText(page, "2", 1706, -202, 21);
    ExpectText(page, "0123456789ABCDEFGH", 1344, -269, 19);
    ExpectText(page, "Sn-03", 1092, -336, 21);
    // Headings at yTop - (hb - 49) / 2, centred; the long one whole at 342 / 20 = 17 a byte.
    ExpectText(page, "名称描述", 42 + (1040 - 8 * 27) / 2, -110, 27);
    ExpectText(page, "参数No.", 1082 + (252 - 7 * 27) / 2, -110, 27);
    ExpectText(page, "文档一的标题很长很长", 1334 + (362 - 20 * 17) / 2, -110, 17);
    ExpectText(page, "B", 1696 + (362 - 27) / 2, -110, 27);
    for (const CRecordedItem* p : page.Texts())
        EXPECT_EQ(p->font.lfHeight, p->y == -110 ? -49 : p->y == -42 ? -33 : -36) << p->text;
}

TEST_F(ListPageTest, ANarrowColumnNarrowsItsHeadingAndAColumnWithoutRoomDrawsNone)
{
    m_lists.m_nPageWidth = 2100;
    m_lists.m_nPageHeight = 2970;
    CDC dc(m_device);
    CPrintInfo info;
    dc.StartPage();
    {
        CListPage page(m_lists, &dc, &info);
        page.PrintPageHeader("      参数");
        const int saved[4] = {5, 50, 50, 1};
        page.LayOutColumns(saved, 4, nullptr);
        EXPECT_EQ(page.Columns().w[0], 97);
        EXPECT_EQ(page.Columns().w[3], 19);
        page.CloseTable();
        const std::string headings[4] = {"名称描述", "参数No.", "a", "b"};
        page.PrintHeadings(headings, 4);
    }
    dc.EndPage();
    const CRecordedPage& page = dc.GetPages()[0];
    // 97 - 20 = 77 for 8 bytes: 9 a byte, centred: 42 + (97 - 72) / 2.
    ExpectText(page, "名称描述", 54, -110, 9);
    ExpectText(page, "a", 1089 + (950 - 27) / 2, -110, 27);
    // 19 wide: less than the indent at each side, nothing fits between its lines.
    EXPECT_EQ(page.FindText("b"), nullptr);
    // No row: the closing rule and the column lines end at the first row's top.
    const std::vector<Line> lines = Lines(page);
    EXPECT_EQ(lines[4], (Line{42, -192, 2058, -192}));
    EXPECT_EQ(lines[5], (Line{139, -77, 139, -192}));
}

TEST_F(ListPageTest, TheRowLoopDrawsOnlyRowsThatExist)
{
    m_lists.m_nPageWidth = 2100;
    m_lists.m_nPageHeight = 2970;
    CDC dc(m_device);
    CPrintInfo info;
    info.m_nCurPage = 2;
    dc.StartPage();
    {
        CListPage page(m_lists, &dc, &info);
        page.PrintFrame("      参数", 1);
        page.PrintGroupLabel("Pn");
        const int saved[5] = {160, 50, 70, 60, 60};
        page.LayOutColumns(saved, 5, nullptr);
        // The second page of a list of 38 rows at 35 a page: rows 35 to 37, then nothing.
        std::vector<int> asked;
        const int nDrawn = page.PrintRows(35, 35, 38, [&](int nRow, std::string* pTexts) {
            asked.push_back(nRow);
            pTexts[0] = "row " + std::to_string(nRow);
        });
        EXPECT_EQ(nDrawn, 3);
        EXPECT_EQ(asked, (std::vector<int>{35, 36, 37}));
        EXPECT_EQ(page.GetRowTop(), -192 - 3 * 67);
        page.CloseTable();
    }
    dc.EndPage();
    const CRecordedPage& page = dc.GetPages()[0];
    ExpectText(page, "Pn", 42, -42);
    ExpectText(page, "2", 1665, -2812);
    ExpectText(page, "row 37", 52, -192 - 2 * 67 - 10);
    const std::vector<Line> lines = Lines(page);
    // Frame, title block, three row rules, the closing rule and four column lines.
    ASSERT_EQ(lines.size(), 4u + 7u + 3u + 1u + 4u);
    EXPECT_EQ(lines[14], (Line{42, -393, 2058, -393}));
    EXPECT_EQ(lines.back().y2, -393);
    EXPECT_EQ(page.FindText("Pn")->font.lfHeight, -33);
    EXPECT_EQ(page.FindText("row 35")->font.lfHeight, -36);
}
}  // namespace
