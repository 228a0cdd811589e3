// The parameter lists of 4600KR, 4600DN and 4700HL on the recording device context, on the
// printable page of 200 x 287 mm whose title font is 37 high, with the Sn grid's widths as a laid
// out page leaves them (160, 50, 70, 60, 60): which rows each page holds, where its cells, rules
// and headings stand, and what it shows at the moment it is drawn.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PrintInfo.h"
#include "print/PrintedLists.h"
#include "state/DocumentState.h"
#include "state/ParameterStore.h"

namespace {

struct Line {
    int x, y, x2, y2;
    bool operator==(const Line&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Line& l)
{
    return os << "(" << l.x << ", " << l.y << ")-(" << l.x2 << ", " << l.y2 << ")";
}

// The worked page: XL 40, XR 1960, YT -41, YH -80, Y0 -191, P 65, IN 9, YB -2835.
constexpr int kRowTop = -191;
constexpr int kPitch = 65;

class ParamListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcessState();
        m_device.nHorzSizeMM = 200;
        m_device.nVertSizeMM = 287;
        m_device.nTmHeight = 37;
        m_lists.m_strDocTitle = "一号泵站";
        SetSavedWidths({160, 50, 70, 60, 60});
        g_nDocKind = DOC_PARAMETERS;
    }
    void TearDown() override { ResetProcessState(); }

    void SetSavedWidths(std::initializer_list<int> widths)
    {
        int c = 0;
        for (int w : widths)
            m_lists.m_nSavedColWidths[GROUP_SN][c++] = w;
    }
    // The groups printed (Sn, Cn, An, Bn, On) and the title block; the job then counts its pages.
    void Choose(std::initializer_list<int> flags, int bTitle)
    {
        int* pFlags[5] = {&m_lists.m_bPrintSn, &m_lists.m_bPrintCn, &m_lists.m_bPrintAn, &m_lists.m_bPrintBn,
                          &m_lists.m_bPrintOn};
        int g = 0;
        for (int bFlag : flags)
            *pFlags[g++] = bFlag;
        m_lists.m_bPrintTitle = bTitle;
    }
    // Page nPage of a job begun now, drawn through the view's print step.
    CRecordedPage PrintPage(int nPage)
    {
        CDC dc(m_device);
        CPrintInfo info;
        m_lists.BeginListJob(&dc, &info);
        m_nLastPage = int(info.GetMaxPage());
        info.m_nCurPage = UINT(nPage);
        CFont* pBefore = dc.GetCurrentFont();
        dc.StartPage();
        m_lists.PrintListPage(&dc, &info);
        dc.EndPage();
        EXPECT_EQ(dc.GetCurrentFont(), pBefore) << "the font of the device context on entry is selected again";
        return dc.GetPages().empty() ? CRecordedPage() : dc.GetPages()[0];
    }

    static std::vector<Line> Lines(const CRecordedPage& page)
    {
        std::vector<Line> lines;
        for (const CRecordedItem* p : page.Lines())
            lines.push_back({p->x, p->y, p->x2, p->y2});
        return lines;
    }
    // The parameter codes drawn, in drawing order.
    static std::vector<std::string> Codes(const CRecordedPage& page)
    {
        static const std::regex code("[SCABO]n-[0-9][0-9]");
        std::vector<std::string> codes;
        for (const CRecordedItem* p : page.Texts())
            if (std::regex_match(p->text, code))
                codes.push_back(p->text);
        return codes;
    }
    static const CRecordedItem* TextAt(const CRecordedPage& page, int x, int y)
    {
        for (const CRecordedItem* p : page.Texts())
            if (p->x == x && p->y == y)
                return p;
        return nullptr;
    }
    static std::string TextAtOrNone(const CRecordedPage& page, int x, int y)
    {
        const CRecordedItem* p = TextAt(page, x, y);
        return p ? p->text : "<none>";
    }

    PrinterDevice m_device;
    CPrintedLists m_lists;
    int m_nLastPage = 0;
};

std::string Code(const char* pszGroup, int n)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, n < 10 ? "%s-0%d" : "%s-%d", pszGroup, n);
    return sz;
}

TEST_F(ParamListsTest, EveryPageHoldsTheRowsOfItsGroupPageUnderItsLabel)
{
    struct Case {
        const char* pszSeries;
        int bTitle;
        int nPage;
        const char* pszLabel;  // "" for the frame alone
        int nFirst, nLast;     // parameter numbers of the first and last row
    };
    const Case cases[] = {
        {"4600KR", 1, 1, "Sn", 1, 35},  {"4600KR", 1, 2, "Sn", 36, 67}, {"4600KR", 1, 3, "Cn", 1, 35},
        {"4600KR", 1, 4, "Cn", 36, 61}, {"4600KR", 1, 5, "An", 1, 17},  {"4600KR", 1, 6, "Bn", 1, 35},
        {"4600KR", 1, 7, "Bn", 36, 39}, {"4600KR", 1, 8, "", 0, 0},     {"4600KR", 0, 1, "Sn", 1, 40},
        {"4600KR", 0, 2, "Sn", 41, 67}, {"4600KR", 0, 4, "Cn", 41, 61}, {"4600KR", 0, 6, "Bn", 1, 39},
        {"4600KR", 0, 7, "", 0, 0},     {"4600DN", 1, 1, "Sn", 1, 29},  {"4600DN", 1, 2, "Cn", 1, 35},
        {"4600DN", 1, 3, "Cn", 36, 42}, {"4600DN", 0, 3, "Cn", 41, 42}, {"4600DN", 0, 5, "Bn", 1, 17},
        {"4700HL", 1, 2, "Sn", 36, 38}, {"4700HL", 1, 7, "On", 1, 24},  {"4700HL", 0, 1, "Sn", 1, 38},
        {"4700HL", 0, 3, "Cn", 41, 63}, {"4700HL", 0, 6, "On", 1, 24},  {"4700HL", 0, 7, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszSeries) + " title " + std::to_string(c.bTitle) + " page " +
                     std::to_string(c.nPage));
        g_strSeries = c.pszSeries;
        Choose({1, 1, 1, 1, 1}, c.bTitle);
        const CRecordedPage page = PrintPage(c.nPage);
        EXPECT_EQ(TextAtOrNone(page, 40, -41), "      参数");
        const int nRows = c.nFirst ? c.nLast - c.nFirst + 1 : 0;
        std::vector<std::string> expected;
        for (int n = c.nFirst; n >= 1 && n <= c.nLast; ++n)
            expected.push_back(Code(c.pszLabel, n));
        EXPECT_EQ(Codes(page), expected);
        const CRecordedItem* pLabel = page.FindText(c.pszLabel);
        if (*c.pszLabel) {
            ASSERT_NE(pLabel, nullptr);
            EXPECT_EQ(pLabel->x, 40);
            EXPECT_EQ(pLabel->y, -41);
        } else {
            for (const char* pszGroup : {"Sn", "Cn", "An", "Bn", "On"})
                EXPECT_EQ(page.FindText(pszGroup), nullptr) << pszGroup;
        }
        // The table closes under its last row, and its dividers end there; a page without a
        // group has no table at all, only the frame (and the title block).
        const std::vector<Line> lines = Lines(page);
        const std::size_t nFrame = c.bTitle ? 11 : 4;
        if (*c.pszLabel) {
            ASSERT_EQ(lines.size(), nFrame + nRows + 5) << page.Dump();
            const int yEnd = kRowTop - kPitch * nRows;
            EXPECT_EQ(lines[nFrame + nRows], (Line{40, yEnd, 1960, yEnd}));
            EXPECT_EQ(lines.back().y2, yEnd);
        } else {
            EXPECT_EQ(lines.size(), nFrame) << page.Dump();
        }
        // With the title block every page carries its own number, also past the last group's.
        if (c.bTitle)
            EXPECT_EQ(TextAtOrNone(page, 1585, -2717), std::to_string(c.nPage));
        else
            EXPECT_EQ(page.FindText("页码:"), nullptr);
    }
    g_strSeries = "4600KR";
    Choose({1, 1, 1, 1, 1}, 1);
    PrintPage(1);
    EXPECT_EQ(m_nLastPage, 7);
    Choose({1, 1, 1, 1, 1}, 0);
    PrintPage(1);
    EXPECT_EQ(m_nLastPage, 6);
}

TEST_F(ParamListsTest, OnlyTheChosenGroupsTakePagesAndNoneLeavesTheFrame)
{
    g_strSeries = "4700HL";
    Choose({0, 1, 0, 0, 0}, 1);
    EXPECT_EQ(Codes(PrintPage(1)).front(), "Cn-01");
    EXPECT_EQ(Codes(PrintPage(1)).back(), "Cn-35");
    EXPECT_EQ(Codes(PrintPage(2)).front(), "Cn-36");
    EXPECT_EQ(Codes(PrintPage(2)).back(), "Cn-63");
    EXPECT_TRUE(Codes(PrintPage(3)).empty());
    EXPECT_EQ(m_nLastPage, 2);
    Choose({0, 1, 0, 0, 0}, 0);
    EXPECT_EQ(Codes(PrintPage(1)).back(), "Cn-40");
    EXPECT_EQ(Codes(PrintPage(2)).front(), "Cn-41");

    g_strSeries = "4600DN";
    Choose({0, 0, 0, 0, 0}, 1);
    for (int nPage : {1, 2}) {
        const CRecordedPage page = PrintPage(nPage);
        EXPECT_TRUE(Codes(page).empty());
        EXPECT_EQ(Lines(page).size(), 11u);
        EXPECT_EQ(TextAtOrNone(page, 1585, -2717), std::to_string(nPage));
    }
}

TEST_F(ParamListsTest, CellsRulesAndHeadingsStandOnTheWorkedPage)
{
    g_strSeries = "4600KR";
    g_strModel = "QXWKLPZC0002UW";
    g_strSnValues.SetAt(0, "002");
    Choose({1, 1, 1, 1, 1}, 1);
    const CRecordedPage page = PrintPage(1);
    // Frame: heading line, document title at the right, the box.
    EXPECT_EQ(TextAtOrNone(page, 1960, -41), "一号泵站");
    const std::vector<Line> lines = Lines(page);
    ASSERT_EQ(lines.size(), 11u + 35 + 5);
    EXPECT_EQ(lines[0], (Line{40, -80, 1960, -80}));
    EXPECT_EQ(lines[2], (Line{40, -2835, 1960, -2835}));
    for (int k = 0; k < 35; ++k)
        EXPECT_EQ(lines[11 + k], (Line{40, kRowTop - kPitch * k, 1960, kRowTop - kPitch * k})) << k;
    const Line dividers[4] = {{1040, -80, 1040, -2466}, {1232, -80, 1232, -2466}, {1500, -80, 1500, -2466},
                              {1730, -80, 1730, -2466}};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(lines[lines.size() - 4 + k], dividers[k]);
    // The five cells of Sn-01 and of Sn-02.
    EXPECT_EQ(TextAtOrNone(page, 49, -200), "变频器容量设定");
    EXPECT_EQ(TextAtOrNone(page, 1049, -200), "Sn-01");
    EXPECT_EQ(TextAt(page, 1241, -200), nullptr);  // no range
    EXPECT_EQ(TextAtOrNone(page, 1509, -200), "002");
    EXPECT_EQ(TextAtOrNone(page, 1739, -200), "002");
    EXPECT_EQ(TextAtOrNone(page, 1049, -265), "Sn-02");
    // The column titles, centred, 31 below the box's top; those that would come nearer than the
    // indent (9) to a line narrowed: "参数No." to 24 a byte in 192, the defaults' and values' to
    // 26 in 230.
    EXPECT_EQ(TextAtOrNone(page, 432, -111), "名称描述");
    EXPECT_EQ(TextAtOrNone(page, 1040 + (192 - 7 * 24) / 2, -111), "参数No.");
    EXPECT_EQ(TextAtOrNone(page, 1258, -111), "设定范围");
    EXPECT_EQ(TextAtOrNone(page, 1500 + (230 - 8 * 26) / 2, -111), "出厂设定");
    EXPECT_EQ(TextAtOrNone(page, 1741, -111), "当前设定");
}

TEST_F(ParamListsTest, EachGroupScalesTheSnGridsWidthsByItsOwnFactors)
{
    struct Case {
        const char* pszSeries;
        int nPage;  // with the title block, every group chosen
        const char* pszCode;  // the first row's code
        int x[4];             // x1 to x4
        int nTitleX[5];       // left edges of the five column titles
    };
    const Case cases[] = {
        {"4600KR", 1, "Sn-01", {1040, 1232, 1500, 1730}, {432, 1052, 1258, 1511, 1741}},
        {"4600KR", 3, "Cn-01", {939, 1131, 1500, 1730}, {381, 951, 1207, 1511, 1741}},
        {"4600KR", 6, "Bn-01", {939, 1131, 1500, 1730}, {381, 951, 1207, 1511, 1741}},
        {"4600DN", 2, "Cn-01", {972, 1164, 1500, 1730}, {398, 984, 1224, 1511, 1741}},
        {"4700HL", 3, "Cn-01", {972, 1164, 1500, 1730}, {398, 984, 1224, 1511, 1741}},
        {"4600DN", 4, "An-01", {775, 1015, 1384, 1672}, {299, 800, 1091, 1420, 1708}},
        {"4700HL", 7, "On-01", {905, 1097, 1500, 1730}, {364, 917, 1190, 1511, 1741}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszSeries) + " page " + std::to_string(c.nPage));
        g_strSeries = c.pszSeries;
        Choose({1, 1, 1, 1, 1}, 1);
        const CRecordedPage page = PrintPage(c.nPage);
        EXPECT_EQ(TextAtOrNone(page, c.x[0] + 9, -200), c.pszCode);
        const std::vector<Line> lines = Lines(page);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(lines[lines.size() - 4 + k].x, c.x[k]) << k;
        const char* const titles[5] = {"名称描述", "参数No.", "设定范围", "出厂设定", "当前设定"};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(TextAtOrNone(page, c.nTitleX[k], -111), titles[k]);
    }
}

TEST_F(ParamListsTest, TextsAreNeverCutAndOddWidthsDrawWithoutFault)
{
    g_strSeries = "4600KR";
    Choose({1, 1, 1, 1, 1}, 1);
    // The value column is 230 wide, 212 between the indents: 10 bytes at 21, a longer text whole
    // and narrower.
    g_strSnValues.SetAt(0, "0.00 - 400.00 Hz");
    g_strSnValues.SetAt(1, "A参数参数参数");
    g_strSnValues.SetAt(2, "0123456789");
    CRecordedPage page = PrintPage(1);
    const struct {
        int y;
        const char* text;
        int nCharWidth;
    } values[] = {{-200, "0.00 - 400.00 Hz", 212 / 16}, {-265, "A参数参数参数", 212 / 13}, {-330, "0123456789", 21}};
    for (const auto& v : values) {
        const CRecordedItem* p = TextAt(page, 1739, v.y);
        ASSERT_NE(p, nullptr) << v.text;
        EXPECT_EQ(p->text, v.text);
        EXPECT_EQ(p->font.lfWidth, v.nCharWidth) << v.text;
    }

    // A narrower code column narrows its title: 157 wide, 139 between the indents, 19 a byte.
    SetSavedWidths({160, 40, 70, 60, 60});
    page = PrintPage(1);
    EXPECT_EQ(TextAtOrNone(page, 1056 + (157 - 7 * 19) / 2, -111), "参数No.");

    // No widths saved: the names span the table, the other columns lie on the right edge.
    SetSavedWidths({0, 0, 0, 0, 0});
    page = PrintPage(1);
    EXPECT_EQ(TextAtOrNone(page, 49, -200), "变频器容量设定");
    EXPECT_TRUE(Codes(page).empty());
    const std::vector<Line> lines = Lines(page);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(lines[lines.size() - 4 + k], (Line{1960, -80, 1960, -2466}));

    // A name column too narrow for the widened range column: its width is negative, the names
    // and their title print empty and the range column runs past the left margin.
    SetSavedWidths({0, 0, 100, 0, 0});
    page = PrintPage(5);  // An
    EXPECT_EQ(page.FindText("频率指令 1"), nullptr);
    EXPECT_EQ(page.FindText("名称描述"), nullptr);
    EXPECT_EQ(TextAtOrNone(page, -152 + 9, -200), "0.00 - 400.00 Hz");
    EXPECT_EQ(TextAtOrNone(page, -152 + (2112 - 8 * 27) / 2, -111), "设定范围");
}

TEST_F(ParamListsTest, APageShowsTheDocumentAsItIsWhenItIsDrawn)
{
    g_strSeries = "4600KR";
    g_strModel = "QXWKLPZC7R50UW";
    g_strSnValues.SetAt(60, "0");
    Choose({1, 1, 1, 1, 1}, 0);
    EXPECT_EQ(TextAtOrNone(PrintPage(1), 1509, -200), "005");
    g_strSnValues.SetAt(60, "1");  // edited, not saved
    const CRecordedPage page = PrintPage(1);
    EXPECT_EQ(TextAtOrNone(page, 1509, -200), "004");
    EXPECT_EQ(TextAtOrNone(page, 1509, -265), "7");
    EXPECT_EQ(TextAtOrNone(PrintPage(2), 1739, -191 - 65 * 20 - 9), "1");  // Sn-61 on page 2

    // A 4600DN list prints Sn-29 and Bn-13 to Bn-17 from the store, never a Cn value past Cn-42.
    g_strSeries = "4600DN";
    g_strModel = "QXWDLPZE0300YR";
    g_strSnValues.SetAt(12, "01");
    g_strSnValues.SetAt(28, "S29");
    g_strBnValues.SetAt(16, "B17");
    g_strCnValues.SetAt(42, "C43");
    Choose({1, 1, 1, 1, 1}, 0);
    EXPECT_NE(PrintPage(1).FindText("S29"), nullptr);
    EXPECT_NE(PrintPage(5).FindText("B17"), nullptr);
    for (int nPage = 1; nPage <= 6; ++nPage)
        EXPECT_EQ(PrintPage(nPage).FindText("C43"), nullptr) << nPage;
    // Sn-02 prints "01" in control mode "01"; Bn-08 follows that mode.
    EXPECT_EQ(TextAtOrNone(PrintPage(1), 1509, -265), "01");
    const CRecordedPage bn = PrintPage(5);
    EXPECT_EQ(TextAtOrNone(bn, 1140, -191 - 65 * 7 - 9), "0.0 - 20.0 Hz");
    EXPECT_EQ(TextAtOrNone(bn, 1509, -191 - 65 * 7 - 9), "1.2");
}

}  // namespace
