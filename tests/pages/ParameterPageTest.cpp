// The parameter pages on their own: what each document kind shows, colours, fonts and read-only
// cells, the drive comparison a page works out itself, the compare rows it counts and names,
// the column widths, and the keys a page takes.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "state/DocumentState.h"
#include "state/DriveContext.h"
#include "state/MainFrameState.h"
#include "state/ParameterStore.h"
#include "pages/AnPageDlg.h"
#include "pages/BnPageDlg.h"
#include "pages/CnPageDlg.h"
#include "pages/ModelCatalog.h"
#include "pages/OnPageDlg.h"
#include "pages/ParameterTable.h"
#include "pages/PnPageDlg.h"
#include "pages/SnPageDlg.h"
#include "platform/test/TestDriver.h"

namespace {

// The main window: records the requests the pages send it.
class CRequestFrame : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The bounds span the save and print messages expected further down, from 0x465 for the Sn
        // page's save to 0x474 for the Pn page's print. A page message outside them would go
        // unrecorded, so a new one needs the range widened.
        if (message >= 0x465 && message <= 0x474)
            m_requests.push_back({message, wParam, lParam});
        // Recorded messages still go on to the base class, so the recorder only observes and the
        // window keeps its normal behaviour.
        return CWnd::WindowProc(message, wParam, lParam);
    }
    struct Request {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        // Defaulted equality lets a test compare the whole request list at once, which checks the
        // number and order of the requests as well as their fields.
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> m_requests;
};

// Ownership passes to the caller, and the page has no window yet; Open creates that. A group
// without a case of its own ends up as a Pn page instead of failing.
std::unique_ptr<CParameterPage> MakePage(ParameterGroup nGroup)
{
    switch (nGroup) {
    case GROUP_SN: return std::make_unique<CSnPageDlg>();
    case GROUP_CN: return std::make_unique<CCnPageDlg>();
    case GROUP_AN: return std::make_unique<CAnPageDlg>();
    case GROUP_BN: return std::make_unique<CBnPageDlg>();
    case GROUP_ON: return std::make_unique<COnPageDlg>();
    default: return std::make_unique<CPnPageDlg>();
    }
}

std::string ActivityCompareDrive()
{
    return ACTIVITY_COMPARE_DRIVE;
}

// The tests steer the pages through process-wide globals and then look at the grid, the store and
// the recorded requests. Document kind, series, model and values have to be set before Open,
// because the page fills its grid from them while it opens.
class ParameterPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals and the store outlive a test, so they are reset both here and in TearDown;
        // otherwise values from one test would show up as differences or rows in the next.
        ResetProcessState();
        m_main.CreateEx(nullptr, 0, "main", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 1000, 800));
        // Registering the recorder as the application's main window lets code that asks the
        // framework for the main window reach it.
        AfxSetMainWnd(&m_main);
    }
    void TearDown() override
    {
        // The order matters: the page is a child of the main window and goes first, while its
        // parent still exists. The registered pointer is cleared before the window it refers to is
        // destroyed.
        m_page.reset();
        AfxSetMainWnd(nullptr);
        m_main.DestroyWindow();
        ResetProcessState();
    }

    // The page of the group made, shown and laid out for an 804 x 700 document window.
    CParameterPage& Open(ParameterGroup nGroup)
    {
        // The new page is built before the assignment deletes the old one. References from an
        // earlier Open, and to its grid, are dangling after this, so tests call Grid() afresh.
        m_page = MakePage(nGroup);
        // An ASSERT macro returns without a value and cannot be used in a function that returns a
        // reference. A failed Create is therefore reported, but the helper carries on.
        EXPECT_TRUE(m_page->Create(m_page->GetTemplateId(), &m_main));
        m_page->ShowWindow(SW_SHOW);
        m_page->ResizePage(804, 700);
        return *m_page;
    }
    // Dereferences the current page, so it must not be called before Open.
    CListGridCtrl& Grid() { return m_page->m_grid; }
    // Takes as many cells as the grid has columns, so comparing the result with a literal list
    // also checks the column count. Row 0 is the header.
    std::vector<std::string> Row(int nRow)
    {
        std::vector<std::string> texts;
        for (int c = 0; c < Grid().GetColumnCount(); ++c)
            texts.push_back(Grid().GetItemText(nRow, c));
        return texts;
    }
    // The comparison with 0 reduces the masked state to 0 or 1, so the result can be compared
    // directly with a bool.
    BOOL ReadOnly(int nRow, int nCol) { return (Grid().GetItemState(nRow, nCol) & GVIS_READONLY) != 0; }
    // A click on the cell, scrolled into view first as a user would.
    void ClickCell(int nRow, int nCol)
    {
        Grid().EnsureVisible(nRow, nCol);
        CRect rc;
        // A failure here leaves only this helper; the calling test continues without the click.
        ASSERT_TRUE(Grid().GetCellRect(nRow, nCol, &rc));
        m_driver.ClickAt(&Grid(), rc.CenterPoint());
    }
    // Sets only these three globals. The new-document flag, the activity and the stored values
    // keep what they had, and leaving out the model clears the one set before.
    static void SetDocument(const char* pszSeries, int nKind, const std::string& strModel = "")
    {
        g_strSeries = pszSeries;
        g_nDocKind = nKind;
        g_strModel = strModel;
    }

    CTestDriver m_driver;
    CRequestFrame m_main;
    std::unique_ptr<CParameterPage> m_page;
};

// ---- Parameter documents

struct SeriesPages {
    DriveSeries nSeries;
    ParameterGroup nGroup;
    // Counts parameter rows without the header, so the grid has one row more.
    int nRows;
    // Grid row numbers counted from 1, not table indexes: 24 is the row of Sn-24. In the Pn group,
    // whose codes start at 00, row 77 is Pn-76.
    std::set<int> readOnlyRows;
};
const SeriesPages kParameterPages[] = {
    {SERIES_4600KR, GROUP_SN, 67, {}},
    {SERIES_4600KR, GROUP_CN, 61, {}},
    {SERIES_4600KR, GROUP_AN, 17, {}},
    {SERIES_4600KR, GROUP_BN, 39, {}},
    {SERIES_4600DN, GROUP_SN, 28, {24}},
    {SERIES_4600DN, GROUP_CN, 42, {}},
    {SERIES_4600DN, GROUP_AN, 9, {}},
    {SERIES_4600DN, GROUP_BN, 12, {}},
    {SERIES_4700HL, GROUP_SN, 38, {28, 29}},
    {SERIES_4700HL, GROUP_CN, 63, {29, 34, 35, 53, 54, 55, 56, 57, 61}},
    {SERIES_4700HL, GROUP_AN, 9, {}},
    {SERIES_4700HL, GROUP_BN, 26, {}},
    {SERIES_4700HL, GROUP_ON, 24, {4, 5, 6, 10, 13, 14}},
    {SERIES_4600VT, GROUP_PN, 79, {77, 78}},  // Pn-76, Pn-77
};

TEST_F(ParameterPageTest, AParameterDocumentShowsEveryRowOfItsSeriesWithTheTablesTextsAndItsValues)
{
    for (const SeriesPages& c : kParameterPages) {
        SCOPED_TRACE(std::string(SeriesText(c.nSeries)) + " " + GroupKey(c.nGroup));
        ResetProcessState();
        // The checked at(2) needs at least three models in the catalog for each series listed;
        // with fewer it throws and ends the test.
        SetDocument(SeriesText(c.nSeries), DOC_PARAMETERS, ModelCatalog::GetModels(c.nSeries).at(2));
        // Writing through this array changes the store itself, which is how the numbered texts v0,
        // v1 and so on reach the page's last column.
        const CTextArray values = g_paramStore.Values(c.nGroup);
        for (int i = 0; i < values.GetSize(); ++i)
            values[i] = "v" + std::to_string(i);
        // Fetched after SetDocument because the drive context follows the current document, and
        // the loop changes series on each pass.
        const std::vector<ParameterDescriptor> table = GetParameterList(CurrentDriveContext(), c.nGroup);
        Open(c.nGroup);

        ASSERT_EQ(Grid().GetRowCount(), 1 + c.nRows);
        ASSERT_EQ(Grid().GetColumnCount(), 5);
        EXPECT_EQ(Row(0), (std::vector<std::string>{"名称描述", "参数No.", "设定范围", "出厂设定", "当前设定"}));
        for (int r = 1; r <= c.nRows; ++r) {
            const ParameterDescriptor& d = table.at(size_t(r - 1));
            // Row r belongs to table entry r - 1, so row 1 shows v0. The fatal check stops at the
            // first wrong row instead of reporting every row after a shift.
            ASSERT_EQ(Row(r), (std::vector<std::string>{d.strName, d.strCode, d.strRange, d.strDefault,
                                                        "v" + std::to_string(r - 1)}))
                << r;
            for (int col = 0; col < 4; ++col)
                EXPECT_TRUE(ReadOnly(r, col)) << r << "," << col;
            // The value column is the only one whose read-only state varies by row: it is locked
            // just for the rows listed for that series and group.
            EXPECT_EQ(ReadOnly(r, 4), c.readOnlyRows.count(r) == 1) << r;
            EXPECT_EQ(Grid().GetItemFgColour(r, 3), RGB(255, 0, 0));
            EXPECT_EQ(Grid().GetItemFgColour(r, 4), RGB(0, 0, 255));
            EXPECT_EQ(Grid().GetItemFgColour(r, 0), CLR_DEFAULT);
        }
        // The first and last codes: the Pn group counts from 00.
        EXPECT_EQ(Grid().GetItemText(1, 1), c.nGroup == GROUP_PN ? "Pn-00" : std::string(GroupKey(c.nGroup)) + "-01");
    }
}

TEST_F(ParameterPageTest, HeaderAndBodyCellsHaveTheirHeightsFormatsColoursAndFonts)
{
    SetDocument("4600KR", DOC_PARAMETERS);
    Open(GROUP_CN);
    EXPECT_EQ(Grid().GetFixedRowCount(), 1);
    EXPECT_EQ(Grid().GetBkColor(), RGB(255, 255, 255));
    EXPECT_FALSE(Grid().GetRowResize());
    EXPECT_TRUE(Grid().GetColumnResize());
    EXPECT_EQ(Grid().GetRowHeight(0), 40);
    EXPECT_EQ(Grid().GetRowHeight(1), 25);
    // Row 61 is the last Cn row of this series, so the body height is checked at both ends of the
    // grid.
    EXPECT_EQ(Grid().GetRowHeight(61), 25);
    for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(Grid().GetItemBkColour(0, col), RGB(250, 252, 210));
        EXPECT_EQ(Grid().GetItemFormat(0, col), UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORDBREAK));
        EXPECT_EQ(Grid().GetItemFormat(5, col), UINT(DT_VCENTER | DT_SINGLELINE));
    }
    const LOGFONT* pHeader = Grid().GetItemFont(0, 2);
    const LOGFONT* pCell = Grid().GetItemFont(7, 4);
    // The fonts come back as pointers and are dereferenced below, so a missing one has to end the
    // test here.
    ASSERT_TRUE(pHeader && pCell);
    EXPECT_EQ(*pHeader, PageHeaderFont());
    EXPECT_EQ(*pCell, PageCellFont());
    EXPECT_STREQ(pHeader->lfFaceName, "Courier New");
    EXPECT_EQ(pHeader->lfHeight, 25);
    EXPECT_EQ(pHeader->lfWeight, 900);
    EXPECT_EQ(pHeader->lfPitchAndFamily, 0x31);
    EXPECT_EQ(pCell->lfHeight, 16);
    EXPECT_EQ(pCell->lfWidth, 9);
    EXPECT_EQ(pCell->lfWeight, 400);
}

TEST_F(ParameterPageTest, ANewDocumentTakesTheFactoryDefaultsOfItsModelAsValues)
{
    // This flag must be set before Open: it makes filling the page copy the defaults into the
    // store. Without it the stored values stay as they are.
    g_bNewDocument = 1;
    SetDocument("4600KR", DOC_PARAMETERS, "QXWKLPZC0005UW");
    Open(GROUP_SN);
    const std::vector<std::string> defaults = GetDefaultTexts(CurrentDriveContext(), GROUP_SN);
    ASSERT_EQ(defaults.size(), 67u);
    for (int r = 1; r <= 67; ++r) {
        // The default has to arrive in three places: the stored value, the factory default column
        // and the current value column.
        EXPECT_EQ(g_strSnValues[r - 1], defaults[size_t(r - 1)]) << r;
        EXPECT_EQ(Grid().GetItemText(r, 3), defaults[size_t(r - 1)]) << r;
        EXPECT_EQ(Grid().GetItemText(r, 4), defaults[size_t(r - 1)]) << r;
    }
    EXPECT_EQ(Grid().GetItemText(1, 4), "004") << "Sn-01 is the model's capacity code";

    // 4600DN: all 29 defaults go into the document, 28 rows show.
    ResetProcessState();
    g_bNewDocument = 1;
    SetDocument("4600DN", DOC_PARAMETERS, ModelCatalog::GetModels(SERIES_4600DN).at(0));
    Open(GROUP_SN);
    EXPECT_EQ(Grid().GetRowCount(), 1 + 28);
    EXPECT_EQ(g_strSnValues[28], "0") << "Sn-29";
    EXPECT_EQ(g_strSnValues[12], "00") << "Sn-13";
    EXPECT_EQ(g_strSnValues[29], "") << "nothing past the series' table";
}

TEST_F(ParameterPageTest, MakingThePagesWritesNothingIntoTheStore)
{
    g_strSnValues[12] = "11";  // a 4600DN drive's control mode, as read
    {
        // Both pages are only constructed and destroyed, with no window created, so any change to
        // the store could come from nothing but their constructors or destructors.
        CSnPageDlg sn;
        CPnPageDlg pn;
    }
    EXPECT_EQ(g_strSnValues[12], "11");
    // The same check with an empty value: construction must not fill a blank with a default
    // either.
    g_strSnValues[12].clear();
    { CSnPageDlg sn; }
    EXPECT_EQ(g_strSnValues[12], "");
    // Filling a document that is not new leaves its values too.
    SetDocument("4600DN", DOC_PARAMETERS);
    g_strSnValues[12] = "11";
    Open(GROUP_SN);
    EXPECT_EQ(g_strSnValues[12], "11");
    EXPECT_EQ(Grid().GetItemText(13, 4), "11");
}

TEST_F(ParameterPageTest, TheRowTextGettersLeaveASeriesWithoutTheGroupAloneAndGiveNothingOutsideTheTable)
{
    SetDocument("4600DN", DOC_PARAMETERS);
    Open(GROUP_SN);
    CParameterPage& page = *m_page;
    std::string name, code, range, def;
    // The getters take the parameter number counted from 1, not the table index, so 24 asks for
    // Sn-24, the unused row.
    page.GetParamName(name, 24);
    page.GetParamRange(range, 24);
    page.GetDefaultText(def, 24);
    EXPECT_EQ(name, "未使用");
    EXPECT_EQ(range, "--------");
    EXPECT_EQ(def, "----");
    // Numbers below ten are padded to two digits: 9 gives Sn-09, while 10 stays as it is.
    page.FormatParameterCode(code, 9);
    EXPECT_EQ(code, "Sn-09");
    page.FormatParameterCode(code, 10);
    EXPECT_EQ(code, "Sn-10");
    // Sn-30 is no 4600DN parameter.
    name = "kept";
    // When the series has the group but not the number, the output is cleared and 1 is returned.
    // That differs from a series without the group, where the output keeps its old text.
    EXPECT_EQ(page.GetParamName(name, 30), 1);
    EXPECT_EQ(name, "");
    // A 4600VT document has no Sn page: the getters leave their output.
    g_strSeries = "4600VT";
    name = range = code = def = "kept";
    page.GetParamName(name, 1);
    page.GetParamRange(range, 1);
    page.FormatParameterCode(code, 1);
    page.GetDefaultText(def, 1);
    // Joining the four outputs checks them together; a single getter that cleared or changed its
    // text would break the match.
    EXPECT_EQ(name + range + code + def, "keptkeptkeptkept");
}

// ---- Drive comparisons

TEST_F(ParameterPageTest, ADriveJustReadListsEveryValueThatDiffersFromItsDefaultAsText)
{
    SetDocument("4700HL", DOC_DRIVE_VS_DEFAULTS, ModelCatalog::GetModels(SERIES_4700HL).at(3));
    g_strActivity = ActivityCompareDrive();
    MainFrameState().m_strCompareStation = "5";
    const std::vector<std::string> defaults = GetDefaultTexts(CurrentDriveContext(), GROUP_AN);
    for (int i = 0; i < 9; ++i)
        g_strAnValues[i] = defaults[size_t(i)];
    // The comparison is by text, not by number: a zero added to the end is enough to list the
    // parameter.
    g_strAnValues[1] = defaults[1] + "0";   // An-02: another text of the same number still differs
    g_strAnValues[6] = "12.34";             // An-07
    // Index 12 lies past the nine An parameters of this series, so the value must add no third
    // row.
    g_strAnValues[12] = "99.99";            // An-13 is no 4700HL parameter
    // A longer comparison made before: its rows must not show through.
    for (int r = 0; r < 10; ++r)
        g_strAnDriveCompare[r][0] = "old";
    Open(GROUP_AN);

    ASSERT_EQ(Grid().GetColumnCount(), 4);
    ASSERT_EQ(Grid().GetRowCount(), 1 + 2);
    // The station number is padded to two digits in the title, so 5 becomes 05. The stored station
    // text checked at the end stays 5.
    EXPECT_EQ(Row(0), (std::vector<std::string>{"名称描述", "参数No.", "出厂设定", "站别_05"}));
    const std::vector<ParameterDescriptor> table = GetParameterList(CurrentDriveContext(), GROUP_AN);
    EXPECT_EQ(Row(1), (std::vector<std::string>{table[1].strName, "An-02", defaults[1], defaults[1] + "0"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{table[6].strName, "An-07", defaults[6], "12.34"}));
    for (int col = 0; col < 4; ++col)
        EXPECT_TRUE(ReadOnly(1, col));
    EXPECT_EQ(Grid().GetItemFgColour(2, 2), RGB(255, 0, 0));
    // The rows and the titles are the comparison's, for saving and printing.
    EXPECT_EQ(g_strAnDriveCompare[1][1], "An-07");
    EXPECT_EQ(g_paramStore.CountCompareRows(DOC_DRIVE_VS_DEFAULTS, GROUP_AN), 2);
    // Only two rows differ, so rows 2 to 16 must be blank. This covers the old entries in rows 2
    // to 9, which would otherwise lengthen a count that runs to the first empty name.
    for (int r = 2; r < 17; ++r)
        EXPECT_EQ(g_strAnDriveCompare[r][0], "") << r;
    // Titles sit in the row just past the group's data rows: 17 for An, as the data rows are 0 to
    // 16. The other groups do the same, such as row 79 for Pn.
    EXPECT_EQ(g_strAnDriveCompare[17][3], "站别_05");
    EXPECT_EQ(m_page->m_strHeaderStation, "5");
}

TEST_F(ParameterPageTest, ADriveCompareWithoutDifferencesShowsTheHeaderAndStillWritesTheTitles)
{
    SetDocument("4600VT", DOC_DRIVE_VS_DEFAULTS, ModelCatalog::GetModels(SERIES_4600VT).at(0));
    g_strActivity = ActivityCompareDrive();
    MainFrameState().m_strCompareStation = "12";
    const std::vector<std::string> defaults = GetDefaultTexts(CurrentDriveContext(), GROUP_PN);
    for (int i = 0; i < 79; ++i)
        g_strPnValues[i] = defaults[size_t(i)];
    // The last fault and the software version are what the drive reports: never listed.
    g_strPnValues[76] = "0005";
    g_strPnValues[77] = "1.23";
    Open(GROUP_PN);
    EXPECT_EQ(Grid().GetRowCount(), 1);
    EXPECT_EQ(Grid().GetItemText(0, 3), "站别_12");
    // With no differing row the titles must still be stored.
    EXPECT_EQ(g_strPnDriveCompare[79][0], "名称描述");
    EXPECT_EQ(g_strPnDriveCompare[79][3], "站别_12");

    // Only Pn-78 differs: one row.
    g_strPnValues[78] = "2";
    Open(GROUP_PN);
    ASSERT_EQ(Grid().GetRowCount(), 2);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"任意显示单位系数", "Pn-78", "1", "2"}));
}

TEST_F(ParameterPageTest, A4600DNDriveCompareLooksOnlyAtTheParametersItsPagesShow)
{
    SetDocument("4600DN", DOC_DRIVE_VS_DEFAULTS);
    g_strActivity = ActivityCompareDrive();
    const std::vector<std::string> defaults = GetDefaultTexts(CurrentDriveContext(), GROUP_BN);
    // The default table has 17 entries while the page shows 12 Bn rows. Index 13 lies between the
    // two limits, so it tells a loop over the shown rows from one over all defaults.
    ASSERT_EQ(defaults.size(), 17u);
    for (int i = 0; i < 17; ++i)
        g_strBnValues[i] = defaults[size_t(i)];
    g_strBnValues[13] = "9.9";  // Bn-14 has no row on a 4600DN page
    Open(GROUP_BN);
    EXPECT_EQ(Grid().GetRowCount(), 1);
}

TEST_F(ParameterPageTest, AStoredDriveCompareShowsItsRowsUpToTheFirstEmptyNameUnderItsOwnTitles)
{
    SetDocument("4600KR", DOC_DRIVE_VS_DEFAULTS);
    // The activity decides where the rows come from: with a drive comparison running they are
    // worked out from the values, while for an opened document the stored rows are shown as they
    // are.
    g_strActivity = ACTIVITY_OPEN_DOCUMENT;
    const char* titles[] = {"A", "B", "C", "站别_07"};
    for (int s = 0; s < 4; ++s)
        g_strCnDriveCompare[63][s] = titles[s];
    for (int r = 0; r < 5; ++r)
        for (int s = 0; s < 4; ++s)
            g_strCnDriveCompare[r][s] = "r" + std::to_string(r) + "s" + std::to_string(s);
    // Rows 3 and 4 remain filled, so a count of two shows that the list stops at the gap and does
    // not skip over it.
    g_strCnDriveCompare[2][0].clear();  // the third row's name is empty
    Open(GROUP_CN);
    ASSERT_EQ(Grid().GetRowCount(), 1 + 2);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"A", "B", "C", "站别_07"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"r1s0", "r1s1", "r1s2", "r1s3"}));
    EXPECT_EQ(g_strCnDriveCompare[3][0], "r3s0") << "a stored comparison is shown, not rebuilt";

    // The Cn page counts up to the 63 rows the store holds, whatever the series; Pn up to 77.
    struct {
        const char* series;
        ParameterGroup group;
        int shown;
    } limits[] = {{"4600DN", GROUP_CN, 63}, {"4600DN", GROUP_AN, 17}, {"4600DN", GROUP_SN, 28}, {"4600VT", GROUP_PN, 77}};
    for (const auto& l : limits) {
        ResetProcessState();
        SetDocument(l.series, DOC_DRIVE_VS_DEFAULTS);
        const CTextTable rows = g_paramStore.DriveCompare(l.group);
        // Every stored row gets a name, so no empty one can end the count and only the page's own
        // limit does. For Cn that limit is 63, although a 4600DN parameter page has 42 Cn rows.
        for (int r = 0; r < GroupSize(l.group); ++r)
            rows[r][0] = "n";
        Open(l.group);
        EXPECT_EQ(Grid().GetRowCount(), 1 + l.shown) << l.series << " " << GroupKey(l.group);
    }
}

// ---- Document comparisons

TEST_F(ParameterPageTest, DocumentComparisonsNameTheirRowsFromTheIndexAndCountWhileItIsThere)
{
    SetDocument("4600KR", DOC_DOC_VS_DOC);
    g_strBnDocsCompare[39][2] = "泵站A";
    g_strBnDocsCompare[39][3] = "泵站B";
    const struct {
        const char* a;
        const char* b;
        // Zero-based table position kept as text in stored column 4: 11 selects table[11], which
        // is Bn-12. The fourth record leaves it empty, so the fifth is never reached despite its
        // valid index.
        const char* index;
    } records[] = {{"1.0", "2.0", "0"}, {"", "5", "11"}, {"3", "4", "38"}, {"x", "y", ""}, {"p", "q", "5"}};
    for (int r = 0; r < 5; ++r) {
        g_strBnDocsCompare[r][2] = records[r].a;
        g_strBnDocsCompare[r][3] = records[r].b;
        g_strBnDocsCompare[r][4] = records[r].index;
    }
    const std::vector<ParameterDescriptor> table = GetParameterList(CurrentDriveContext(), GROUP_BN);
    Open(GROUP_BN);
    ASSERT_EQ(Grid().GetColumnCount(), 4);
    // An empty value of document A still counts; the empty index ends the list.
    ASSERT_EQ(Grid().GetRowCount(), 1 + 3);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"名称描述", "参数No.", "泵站A", "泵站B"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{table[0].strName, "Bn-01", "1.0", "2.0"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{table[11].strName, "Bn-12", "", "5"}));
    EXPECT_EQ(Row(3), (std::vector<std::string>{table[38].strName, "Bn-39", "3", "4"}));
    EXPECT_EQ(g_strBnDocsCompare[2][1], "Bn-39") << "the names and codes are the comparison's, for printing";
    for (int col = 0; col < 4; ++col)
        EXPECT_TRUE(ReadOnly(3, col));
}

TEST_F(ParameterPageTest, DefaultsComparisonsShowSixColumnsWithTheDefaultInRed)
{
    SetDocument("4700HL", DOC_DOC_VS_DEFAULTS);
    // Stored columns 3 to 5 hold the document titles. The first three are blank here, yet the
    // header must show its fixed texts for them.
    const char* titles[] = {"", "", "", "一号", "二号", "三号", ""};
    for (int s = 0; s < 7; ++s)
        g_strOnDefaultsCompare[24][s] = titles[s];
    // Column 2 is the default, 3 to 5 are the documents' values and 6 is the zero-based index,
    // which gets no grid column. Index 22 leads to On-23.
    const char* row[] = {"", "", "0", "1", "2", "3", "22"};
    for (int s = 0; s < 7; ++s)
        g_strOnDefaultsCompare[0][s] = row[s];
    Open(GROUP_ON);
    ASSERT_EQ(Grid().GetColumnCount(), 6);
    ASSERT_EQ(Grid().GetRowCount(), 2);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"名称描述", "参数No.", "出厂设定", "一号", "二号", "三号"}));
    EXPECT_EQ(Grid().GetItemText(1, 1), "On-23");
    EXPECT_EQ(Grid().GetItemText(1, 5), "3");
    EXPECT_EQ(Grid().GetItemFgColour(1, 2), RGB(255, 0, 0));
    EXPECT_EQ(Grid().GetItemFgColour(1, 3), CLR_DEFAULT);
}

TEST_F(ParameterPageTest, ACompareRowOfAParameterTheSeriesLacksShowsNoRowAndReadsNothingOutsideTheTables)
{
    // 4600DN: the documents comparison compared all 67 Sn positions, a file can hold any index.
    SetDocument("4600DN", DOC_DOC_VS_DOC);
    const char* indexes[] = {"3", "29", "-2", "1000000", "abc"};
    for (int r = 0; r < 5; ++r) {
        g_strSnDocsCompare[r][2] = "a";
        g_strSnDocsCompare[r][3] = "b";
        g_strSnDocsCompare[r][4] = indexes[r];
    }
    Open(GROUP_SN);
    // Sn-04, and "abc" read as 0 (Sn-01); Sn-30, Sn--1 and Sn-1000001 have no row.
    ASSERT_EQ(Grid().GetRowCount(), 1 + 2);
    EXPECT_EQ(Grid().GetItemText(1, 1), "Sn-04");
    EXPECT_EQ(Grid().GetItemText(2, 1), "Sn-01");
    // The skipped record, with index 29, must not get a name written into the store either.
    EXPECT_EQ(g_strSnDocsCompare[1][0], "");

    // The page counts at most as many rows as it shows of the series.
    ResetProcessState();
    SetDocument("4600DN", DOC_DOC_VS_DEFAULTS);
    for (int r = 0; r < 15; ++r) {
        g_strBnDefaultsCompare[r][2] = "d";
        // The remainder keeps every index between 0 and 11, so all 15 records name a parameter the
        // series has. Only the limit of 12 rows can then cut the list.
        g_strBnDefaultsCompare[r][6] = std::to_string(r % 12);
    }
    Open(GROUP_BN);
    EXPECT_EQ(Grid().GetRowCount(), 1 + 12);
}

TEST_F(ParameterPageTest, NoDocumentKindLeavesTheGridAndItsWidths)
{
    SetDocument("4600KR", DOC_PARAMETERS);
    Open(GROUP_AN);
    g_nDocKind = DOC_NONE;
    // Called directly to run the page's filling again on the open window, now without a document
    // kind.
    m_page->OnInitDialog();
    m_page->ResizePage(204, 500);
    EXPECT_EQ(Grid().GetRowCount(), 18);
    // Still 320, the width from the 804 pixel layout. A layout for 204 pixels would have given 80,
    // in proportion to the 160 that the sizing test gets at 404.
    EXPECT_EQ(Grid().GetColumnWidth(0), 16 * 20);
}

// ---- Size

TEST_F(ParameterPageTest, ResizingPlacesPageAndGridAndSetsTheColumnWidthsOfTheKind)
{
    const struct {
        int kind;
        // Expected widths for a 404 pixel window, of which 400 are usable. The first three sets
        // fill all 400. The last uses whole units of 6, with shares 19, 7, 7, 9, 9 and 9, and so
        // covers 360.
        std::vector<int> widths;
    } cases[] = {
        {DOC_PARAMETERS, {160, 50, 70, 60, 60}},
        {DOC_DRIVE_VS_DEFAULTS, {170, 50, 90, 90}},
        {DOC_DOC_VS_DOC, {170, 50, 90, 90}},
        {DOC_DOC_VS_DEFAULTS, {114, 42, 42, 54, 54, 54}},  // (404 - 4) / 60 = 6
    };
    for (const auto& c : cases) {
        SetDocument("4600KR", c.kind);
        Open(GROUP_SN);
        m_page->ResizePage(404, 300);
        for (int col = 0; col < int(c.widths.size()); ++col)
            EXPECT_EQ(Grid().GetColumnWidth(col), c.widths[size_t(col)]) << c.kind << " " << col;
    }
    CRect page, grid;
    m_page->GetWindowRect(&page);
    // GetWindowRect gives screen coordinates, so the rectangle is converted to the parent's client
    // area before it is compared.
    m_main.ScreenToClient(&page);
    // From the 300 pixels of height the page gives up 60 and starts 28 down, leaving 240.
    EXPECT_EQ(page, CRect(0, 28, 404, 28 + 240));
    Grid().GetWindowRect(&grid);
    m_page->ScreenToClient(&grid);
    // The grid is 4 narrower than the page, 404 to 400, and 56 lower in height, 240 to 184, which
    // is 28 above and 28 below.
    EXPECT_EQ(grid, CRect(0, 28, 400, 28 + 184));
    // A window too small for the margins gives empty sizes, never negative ones.
    m_page->ResizePage(2, 10);
    Grid().GetWindowRect(&grid);
    EXPECT_EQ(grid.Width(), 0);
    EXPECT_EQ(grid.Height(), 0);
    EXPECT_EQ(Grid().GetColumnWidth(0), 0);
}

// ---- Keys and cell edits

TEST_F(ParameterPageTest, OnlyTheValueCellsOfAParameterDocumentOpenAnEditor)
{
    SetDocument("4700HL", DOC_PARAMETERS);
    Open(GROUP_SN);
    ClickCell(3, 0);
    ClickCell(3, 3);
    ClickCell(28, 4);  // 未使用
    EXPECT_FALSE(Grid().IsEditing());
    // The global editing flag has to follow the grid's own state, so it is checked both with and
    // without an open editor.
    EXPECT_EQ(g_bCellEditing, 0);
    ClickCell(3, 4);
    EXPECT_TRUE(Grid().IsEditing());
    EXPECT_EQ(g_bCellEditing, 1);
    m_driver.PressKey(VK_ESCAPE);
    EXPECT_FALSE(Grid().IsEditing());

    SetDocument("4700HL", DOC_DOC_VS_DOC);
    // One value and a valid index are enough for one comparison row; without it there would be no
    // body cell to click.
    g_strSnDocsCompare[0][2] = "1";
    g_strSnDocsCompare[0][4] = "2";
    Open(GROUP_SN);
    for (int col = 0; col < 4; ++col)
        ClickCell(1, col);
    EXPECT_FALSE(Grid().IsEditing());
}

TEST_F(ParameterPageTest, SAndPNeverReachTheEditorAndWithCtrlAskTheMainWindowToSaveOrPrint)
{
    SetDocument("4600KR", DOC_PARAMETERS);
    g_strAnValues[0] = "1.00";
    Open(GROUP_AN);
    ClickCell(1, 4);
    ASSERT_TRUE(Grid().IsEditing());
    // The editor is open, so these keys could be typed as text. The unchanged cell at the end
    // shows they were dropped, and the empty request list shows that they need Ctrl to have an
    // effect.
    m_driver.PressKey('S');
    m_driver.PressKey('P');
    EXPECT_TRUE(m_main.m_requests.empty());
    m_driver.PressKey('S', MK_CONTROL);
    m_driver.PressKey('P', MK_CONTROL);
    // The message number names the page and the action, wParam carries the key code and lParam is
    // 0.
    EXPECT_EQ(m_main.m_requests, (std::vector<CRequestFrame::Request>{{0x467, 0x53, 0}, {0x46C, 0x50, 0}}));
    EXPECT_TRUE(Grid().IsEditing()) << "the requests leave the editor open";
    // Enter goes to the editor, which ends with the text unchanged: nothing was typed.
    m_driver.PressKey(VK_RETURN);
    EXPECT_FALSE(Grid().IsEditing());
    EXPECT_EQ(Grid().GetItemText(1, 4), "1.00");
    EXPECT_EQ(g_strAnValues[0], "1.00");
    // Ending an edit with the same text must not mark the document as changed.
    EXPECT_EQ(g_bModified, 0);

    // Each page sends its own messages.
    const struct {
        ParameterGroup group;
        const char* series;
        UINT save;
        UINT print;
    } pages[] = {{GROUP_SN, "4600KR", 0x465, 0x46A}, {GROUP_CN, "4600KR", 0x466, 0x46B}, {GROUP_BN, "4600KR", 0x468, 0x46D},
                 {GROUP_ON, "4700HL", 0x469, 0x46E}, {GROUP_PN, "4600VT", 0x473, 0x474}};
    for (const auto& p : pages) {
        // Clearing the recorder lets each page's two requests be compared on their own.
        m_main.m_requests.clear();
        SetDocument(p.series, DOC_PARAMETERS);
        Open(p.group);
        // The click opens the cell's editor, so the shortcuts are tried during an edit for each
        // page.
        ClickCell(2, 4);
        m_driver.PressKey('S', MK_CONTROL);
        m_driver.PressKey('P', MK_CONTROL);
        EXPECT_EQ(m_main.m_requests, (std::vector<CRequestFrame::Request>{{p.save, 'S', 0}, {p.print, 'P', 0}}))
            << GroupKey(p.group);
        // Ends the open edit before the next Open replaces the page it belongs to.
        m_driver.PressKey(VK_ESCAPE);
    }
}

TEST_F(ParameterPageTest, AnEditedValueGoesIntoThePagesOwnGroup)
{
    SetDocument("4600KR", DOC_PARAMETERS);
    g_nCurrentPage = 0;  // whatever tab counts as shown, the page edits its own group
    Open(GROUP_CN);
    ClickCell(1, 4);  // Cn-01: without a model no range to check
    m_driver.PressKey('2');
    m_driver.PressKey('2');
    m_driver.PressKey('0');
    m_driver.PressKey(VK_RETURN);
    EXPECT_EQ(g_strCnValues[0], "220");
    // The same position in the Sn group stays empty, so the value went by the page's group and not
    // by the current tab.
    EXPECT_EQ(g_strSnValues[0], "");
    EXPECT_EQ(Grid().GetItemText(1, 4), "220");
    EXPECT_EQ(g_bModified, 1);
}

TEST_F(ParameterPageTest, EscapeEndsTheEditWithTheCellsOwnText)
{
    SetDocument("4600DN", DOC_PARAMETERS);
    g_strCnValues[4] = "60.0";
    Open(GROUP_CN);
    ClickCell(5, 4);
    m_driver.PressKey('1');
    // The typed 1 is thrown away: the cell, the stored value and the changed flag must all be as
    // they were before the click.
    m_driver.PressKey(VK_ESCAPE);
    EXPECT_FALSE(Grid().IsEditing());
    EXPECT_EQ(Grid().GetItemText(5, 4), "60.0");
    EXPECT_EQ(g_strCnValues[4], "60.0");
    EXPECT_EQ(g_bModified, 0);
}

}  // namespace
