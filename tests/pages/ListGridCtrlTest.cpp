/*
 * Drives a list grid through synthetic clicks and keys and checks how its in-place editing behaves
 * inside a page and inside a dialog. The fixture creates a main window, installs an end-of-edit
 * handler that logs row, text and the g_bCellEditing flag, and restores the former handler
 * afterwards. Tests open a page or dialog whose data exchange binds the grid, fill it with 31
 * editable rows, send input through the test driver, then compare the logged ends, keys and help
 * requests with what is expected. The last test works on a grid that has no window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "pages/ListGridCtrl.h"
#include "platform/core/DataExchange.h"
#include "platform/core/Dialog.h"
#include "platform/test/TestDriver.h"

namespace {

constexpr UINT kPageTemplate = 59001;
constexpr UINT kTitleTemplate = 59002;
// Both templates give the grid this same id, so the one DDX_GridControl call in CGridPage serves
// the child page and the popup dialog alike.
constexpr UINT kGridId = 1360;

const DialogControl kPageControls[] = {
    {kGridId, CtlKind::Custom, "", 0, 0, 187, 97, WS_TABSTOP, FALSE, "MFCGridCtrl"},
};
// The style lacks WS_VISIBLE, unlike the title dialog's, so OpenPage has to show the page itself
// before cells can be clicked.
const DialogTemplate kPage = {kPageTemplate, "", 0, 0, 187, 97, "System", 10, WS_CHILD, kPageControls};

const DialogControl kTitleControls[] = {
    {kGridId, CtlKind::Custom, "", 7, 7, 232, 150, WS_TABSTOP, FALSE, "MFCGridCtrl"},
    {IDOK, CtlKind::Button, "确定", 50, 164, 50, 14, DWORD(WS_TABSTOP) | BS_DEFPUSHBUTTON},
    {IDCANCEL, CtlKind::Button, "取消", 140, 164, 50, 14, WS_TABSTOP},
};
const DialogTemplate kTitle = {kTitleTemplate, "站别描述", 0, 0, 246, 185, "Courier New", 9,
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, kTitleControls};

void RegisterTemplates()
{
    // The templates are registered once per process, although SetUp runs before each test.
    static bool bDone = false;
    if (!bDone) {
        RegisterDialogTemplate(&kPage);
        RegisterDialogTemplate(&kTitle);
        bDone = true;
    }
}

// The main window: records the help requests it is sent.
class CHelpFrame : public CWnd {
public:
    // The message is noted and then still handled by the base class, so recording does not change
    // the window's behaviour.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HELP_KEY)
            m_helps.push_back({wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<WPARAM, LPARAM>> m_helps;
};

// A grid that records every key it is handed.
class CKeyGrid : public CListGridCtrl {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN)
            m_keys.push_back(UINT(wParam));
        return CListGridCtrl::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> m_keys;
};

// A page holding one grid bound by data exchange; it records the keys it pre-translates.
class CGridPage : public CDialog {
public:
    explicit CGridPage(UINT nTemplate) : CDialog(nTemplate) {}
    // Keys are noted before the base class can consume them, so a key missing from m_keys was
    // taken before it reached the page.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            m_keys.push_back(UINT(pMsg->wParam));
        return CDialog::PreTranslateMessage(pMsg);
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_GridControl(pDX, kGridId, m_grid);
    }
    CKeyGrid m_grid;
    std::vector<UINT> m_keys;
};

// One call of the end-of-edit handler. The defaulted comparison lets a test check order, text and
// flag of a whole sequence with a single EXPECT_EQ.
struct EndCall {
    int row;
    std::string text;
    int flag;  // g_bCellEditing while the end was handled
    bool operator==(const EndCall&) const = default;
};

class ListGrid : public ::testing::Test {
public:
    void SetUp() override
    {
        RegisterTemplates();
        ResetProcessState();
        m_frame.CreateEx(nullptr, 0, "frame", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 1000, 700));
        AfxSetMainWnd(&m_frame);
        // The handler is shared by all grids and this lambda captures the fixture, so TearDown
        // must put the previous one back before the fixture dies.
        m_previous = CGridCtrl::SetEndEditCellHandler([this](CGridCtrl*, int r, int, const std::string& s) {
            // The flag is sampled inside the call, because by the time a test regains control it
            // may already have been cleared.
            m_ends.push_back({r, s, g_bCellEditing});
            if (m_onEnd)
                m_onEnd();
        });
    }

    void TearDown() override
    {
        CGridCtrl::SetEndEditCellHandler(m_previous);
        // The page is a child of the frame, so it goes first.
        m_page.DestroyWindow();
        AfxSetMainWnd(nullptr);
        m_frame.DestroyWindow();
        ResetProcessState();
    }

    // As the station-title dialog lays out its grid: a fixed row and column, descriptions editable.
    static void Fill(CListGridCtrl& grid)
    {
        grid.DeleteAllItems();
        grid.SetFixedRowCount(1);
        grid.SetColumnCount(2);
        grid.SetFixedColumnCount(1);
        grid.SetRowCount(32);
        grid.SetRowResize(FALSE);
        grid.SetBkColor(RGB(255, 255, 255));
        for (int r = 1; r < 32; ++r) {
            grid.SetRowHeight(r, 25);
            GV_ITEM item;
            item.row = r;
            item.mask = GVIF_TEXT | GVIF_STATE | GVIF_FORMAT;
            item.nFormat = DT_CENTER | DT_SINGLELINE;
            item.nState = GVIS_READONLY;
            item.strText = std::to_string(r);
            grid.SetItem(&item);
            item.col = 1;
            // The mask now omits GVIF_STATE, so the GVIS_READONLY still held in the reused item is
            // not applied to column 1. Adding that bit here would make the descriptions read-only
            // and no editor would open.
            item.mask = GVIF_TEXT | GVIF_FORMAT | GVIF_FGCLR;
            item.nFormat = DT_VCENTER | DT_SINGLELINE;
            item.crFgClr = RGB(0, 0, 255);
            item.strText = "t" + std::to_string(r);
            grid.SetItem(&item);
        }
    }

    void OpenPage()
    {
        ASSERT_TRUE(m_page.Create(kPageTemplate, &m_frame));
        m_page.ShowWindow(SW_SHOW);
        Fill(m_page.m_grid);
    }

    // A failed ASSERT_TRUE leaves just this helper; the calling test carries on, which is why
    // callers check IsEditing themselves.
    void ClickCell(CGridCtrl& grid, int r, int c)
    {
        CRect rc;
        ASSERT_TRUE(grid.GetCellRect(r, c, &rc));
        EXPECT_TRUE(m_driver.ClickAt(&grid, rc.CenterPoint()));
    }

    void TypeChar(char c)
    {
        // The character goes to whichever window has the focus, so an editor must be open first.
        // The cast keeps a char above 127 from being sign-extended in WPARAM.
        PostInputMessage(MSG{CWnd::GetFocus()->m_hWnd, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 0, 0});
        m_driver.Pump();
    }

    CTestDriver m_driver;
    CHelpFrame m_frame;
    CGridPage m_page{kPageTemplate};
    std::vector<EndCall> m_ends;
    std::function<void()> m_onEnd;
    CGridCtrl::EndEditCellHandler m_previous;
};

} // namespace

TEST_F(ListGrid, TheFirstExchangeBindsTheGridAndANewPageWindowBindsItAgain)
{
    OpenPage();
    CListGridCtrl& grid = m_page.m_grid;
    ASSERT_NE(grid.m_hWnd, nullptr);
    EXPECT_EQ(m_page.GetDlgItem(kGridId), &grid);
    CRect rc;
    grid.GetClientRect(&rc);
    EXPECT_GT(rc.Width(), 0);
    HWND hFirst = grid.m_hWnd;
    // FALSE runs DoDataExchange a second time on the same window, which must not bind the grid
    // anew.
    m_page.UpdateData(FALSE);
    EXPECT_EQ(grid.m_hWnd, hFirst) << "later exchanges leave the binding alone";

    m_page.DestroyWindow();
    EXPECT_EQ(grid.m_hWnd, nullptr);
    EXPECT_EQ(grid.GetItemText(3, 1), "t3") << "the grid object keeps its cells";
    ASSERT_TRUE(m_page.Create(kPageTemplate, &m_frame));
    ASSERT_NE(grid.m_hWnd, nullptr);
    EXPECT_EQ(m_page.GetDlgItem(kGridId), &grid);
    // The new handle must map back to the same C++ object, not to a temporary wrapper.
    EXPECT_EQ(CWnd::FromHandle(grid.m_hWnd), &grid);
    m_page.ShowWindow(SW_SHOW);
    ClickCell(grid, 3, 1);
    ASSERT_TRUE(grid.IsEditing()) << "the grid edits in its new window";
}

TEST_F(ListGrid, TheFlagIsSetWhileAnEditorIsOpenAndClearedAfterItsEnd)
{
    OpenPage();
    CListGridCtrl& grid = m_page.m_grid;
    ClickCell(grid, 2, 0);  // the read-only station number
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(g_bCellEditing, 0);
    ClickCell(grid, 2, 1);
    ASSERT_TRUE(grid.IsEditing());
    EXPECT_EQ(g_bCellEditing, 1);
    TypeChar('x');
    m_driver.PressKey(VK_RETURN);
    // Typing appends to the existing text: "t2" plus 'x' gives "t2x".
    const std::vector<EndCall> expected = {{2, "t2x", 1}};
    EXPECT_EQ(m_ends, expected) << "the end-of-edit routine runs while the flag is still 1";
    EXPECT_EQ(g_bCellEditing, 0);
}

// Moving on closes one editor and opens the next, so clearing the flag for the old one must not
// leave it 0 under the new one. The path is row 1, Tab to 2, Down to 3, Tab to 4, then Escape.
TEST_F(ListGrid, ChainedEditsKeepTheFlagUntilTheLastEditorCloses)
{
    OpenPage();
    CListGridCtrl& grid = m_page.m_grid;
    std::vector<int> flagsAfterChain;
    ClickCell(grid, 1, 1);
    m_driver.PressKey(VK_TAB);  // column 1 is the last: on to row 2
    flagsAfterChain.push_back(g_bCellEditing);
    m_driver.PressKey(VK_DOWN);  // opened by a key, so the arrow ends it
    flagsAfterChain.push_back(g_bCellEditing);
    m_driver.PressKey(VK_TAB);
    flagsAfterChain.push_back(g_bCellEditing);
    ASSERT_TRUE(grid.IsEditing());
    EXPECT_EQ(grid.GetInPlaceEdit()->GetRow(), 4);
    EXPECT_EQ(flagsAfterChain, (std::vector<int>{1, 1, 1}));
    m_driver.PressKey(VK_ESCAPE);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(g_bCellEditing, 0);
    // Escape is reported as an end too, with the unchanged "t4", so four editors give four
    // entries.
    const std::vector<EndCall> expected = {{1, "t1", 1}, {2, "t2", 1}, {3, "t3", 1}, {4, "t4", 1}};
    EXPECT_EQ(m_ends, expected);
}

TEST_F(ListGrid, AnEditorGoneWithItsPageLeavesTheFlagClear)
{
    OpenPage();
    ClickCell(m_page.m_grid, 5, 1);
    ASSERT_EQ(g_bCellEditing, 1);
    m_page.DestroyWindow();
    m_driver.Pump();
    EXPECT_EQ(g_bCellEditing, 0);
    // Destroying the page discards the open edit without calling the end-of-edit handler, yet the
    // flag must still drop to 0.
    EXPECT_TRUE(m_ends.empty());
}

TEST_F(ListGrid, F1GoesToTheMainWindowFromTheGridAndFromItsEditorAndNowhereElse)
{
    OpenPage();
    CKeyGrid& grid = m_page.m_grid;
    grid.SetFocus();
    // The cell has the focus but no editor is open, so this first F1 tests the grid itself; the
    // second one is pressed inside an editor.
    grid.SetFocusCell(3, 1);
    m_driver.PressKey(VK_F1);
    ASSERT_EQ(m_frame.m_helps.size(), 1u);
    EXPECT_EQ(m_frame.m_helps[0], (std::pair<WPARAM, LPARAM>{VK_F1, 0}));

    ClickCell(grid, 3, 1);
    ASSERT_TRUE(grid.IsEditing());
    m_driver.PressKey(VK_F1);
    EXPECT_EQ(m_frame.m_helps.size(), 2u);
    ASSERT_TRUE(grid.IsEditing()) << "the editor never saw the key";
    EXPECT_EQ(grid.GetInPlaceEdit()->GetWindowText(), "t3");
    EXPECT_TRUE(m_ends.empty());

    auto hasF1 = [](const std::vector<UINT>& keys) { return std::find(keys.begin(), keys.end(), UINT(VK_F1)) != keys.end(); };
    EXPECT_FALSE(hasF1(grid.m_keys));
    EXPECT_FALSE(hasF1(m_page.m_keys));
}

// The template has a default OK button and further tab stops, so ordinary dialog key handling
// would claim both Enter and Tab.
TEST_F(ListGrid, InADialogTabAndEnterStayWithTheEditor)
{
    CGridPage dlg(kTitleTemplate);
    ASSERT_TRUE(dlg.Create(kTitleTemplate, &m_frame));
    Fill(dlg.m_grid);
    ClickCell(dlg.m_grid, 1, 1);
    TypeChar('a');
    m_driver.PressKey(VK_TAB);
    ASSERT_TRUE(dlg.m_grid.IsEditing()) << "Tab moved to the next description, not to the next control";
    EXPECT_EQ(dlg.m_grid.GetInPlaceEdit()->GetRow(), 2);
    m_driver.PressKey(VK_RETURN);
    EXPECT_FALSE(dlg.m_grid.IsEditing());
    EXPECT_TRUE(IsWindow(dlg.m_hWnd)) << "Enter ended the edit and did not close the dialog";
    // Row 2 was left unchanged, but its end is reported all the same.
    const std::vector<EndCall> expected = {{1, "t1a", 1}, {2, "t2", 1}};
    EXPECT_EQ(m_ends, expected);
    dlg.DestroyWindow();
}

TEST_F(ListGrid, SetItemOutsideTheGridReturnsZeroAndChangesNothing)
{
    CListGridCtrl grid;
    Fill(grid);
    // With 32 rows and 2 columns the valid indexes are 0 to 31 and 0 to 1, so the pairs lie one
    // past the end and one before the start on each axis.
    for (auto [row, col] : {std::pair{32, 1}, {1, 2}, {-1, 1}, {1, -1}}) {
        GV_ITEM item;
        item.row = row;
        item.col = col;
        item.mask = GVIF_TEXT | GVIF_STATE | GVIF_FGCLR;
        item.strText = "x";
        // The read-only state and the text "x" are markers: a write that landed in a description
        // cell would show up in the loop at the end.
        item.nState = GVIS_READONLY;
        EXPECT_FALSE(grid.SetItem(&item)) << row << "," << col;
    }
    EXPECT_FALSE(grid.SetItem(nullptr));
    EXPECT_EQ(grid.GetRowCount(), 32);
    EXPECT_EQ(grid.GetColumnCount(), 2);
    for (int r = 1; r < 32; ++r) {
        EXPECT_EQ(grid.GetItemText(r, 1), "t" + std::to_string(r));
        EXPECT_TRUE(grid.IsCellEditable(r, 1));
    }
}
