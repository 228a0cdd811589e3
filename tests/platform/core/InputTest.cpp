#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDialogs.h"
#include "platform/core/Button.h"
#include "platform/core/DataExchange.h"
#include "platform/core/Edit.h"
#include "platform/test/TestDriver.h"

namespace {
std::vector<std::string> g_log;

class CLogEdit : public CEdit {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            g_log.push_back("edit pre");
        return CEdit::PreTranslateMessage(pMsg);
    }
    void OnKeyDown(UINT nChar, UINT, UINT) override { g_log.push_back("edit key " + std::to_string(nChar)); }
    void OnKillFocus(CWnd* pNewWnd) override
    {
        // Like a cell editor ending its edit: it may even ask the user first.
        g_log.push_back("edit loses focus");
        if (m_bAsk)
            AfxMessageBox("是否保存修改？", MB_YESNO | MB_ICONQUESTION);
        g_log.push_back("edit done");
        CEdit::OnKillFocus(pNewWnd);
    }
    BOOL m_bAsk = FALSE;
};

class CKeyDlg : public CDialog {
public:
    CKeyDlg() : CDialog(IDD_TEST_FORM) {}
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_NAME, m_edit); }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_KEYDOWN)
            return FALSE;
        g_log.push_back("dialog pre");
        // Enter and Escape go to the focus window instead of closing the dialog; F1 is taken here.
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) {
            TranslateMessage(pMsg);
            DispatchMessage(pMsg);
            return TRUE;
        }
        if (pMsg->wParam == VK_F1)
            return TRUE;
        if (pMsg->wParam == 'S' && GetKeyState(VK_CONTROL) < 0) {
            g_log.push_back("save request");
            return TRUE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override
    {
        if (nID == IDC_NEXT && nCode == BN_CLICKED) {
            g_log.push_back("next clicked");
            return TRUE;
        }
        return CDialog::OnCmdMsg(nID, nCode, pExtra);
    }
    CLogEdit m_edit;
};

class CMainWnd : public CWnd {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            g_log.push_back("main pre");
        return FALSE;
    }
};
}  // namespace

TEST(Input, FocusLossIsHandledBeforeTheClickThatMovedIt)
{
    RegisterTestDialogs();
    // A box during the loss of focus takes the mouse: the click that moved the focus is lost,
    // as on Win32, so a refused edit keeps OK from running.
    const struct {
        BOOL ask;
        std::vector<std::string> log;
    } cases[] = {
        {FALSE, {"edit loses focus", "edit done", "next clicked"}},
        {TRUE, {"edit loses focus", "edit done"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ask);
        g_log.clear();
        CTestDriver driver;
        CKeyDlg dlg;
        dlg.m_edit.m_bAsk = c.ask;
        driver.OnDialog(IDD_TEST_FORM, [&](CDialog& d) {
            EXPECT_EQ(CWnd::GetFocus(), &dlg.m_edit);
            driver.Click(d, IDC_NEXT);
            EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_NEXT));
            driver.Click(d, IDCANCEL);
        });
        if (c.ask)
            driver.AnswerBox(IDNO);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(g_log, c.log);
        ASSERT_EQ(driver.Boxes().size(), c.ask ? 1u : 0u);
    }
}

TEST(Input, KeysArePreTranslatedFromTheFocusWindowUpBeforeDispatch)
{
    RegisterTestDialogs();
    struct Case {
        UINT vk;
        DWORD modifiers;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {'A', 0, {"edit pre", "dialog pre", "main pre", "edit key 65"}},
        {VK_F1, 0, {"edit pre", "dialog pre"}},
        {VK_RETURN, 0, {"edit pre", "dialog pre", "edit key 13"}},
        {VK_ESCAPE, 0, {"edit pre", "dialog pre", "edit key 27"}},
        {'S', MK_CONTROL, {"edit pre", "dialog pre", "save request"}},
        {'S', 0, {"edit pre", "dialog pre", "main pre", "edit key 83"}},
    };
    CMainWnd main;
    main.CreateEx(nullptr, 0, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600));
    AfxSetMainWnd(&main);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        g_log.clear();
        CTestDriver driver;
        CKeyDlg dlg;
        driver.OnDialog(IDD_TEST_FORM, [&](CDialog&) {
            driver.PressKey(c.vk, c.modifiers);
            EXPECT_EQ(g_log, c.log);
            // Enter and Escape were kept from the dialog: it is still open.
            EXPECT_TRUE(dlg.IsWindowVisible());
            dlg.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    AfxSetMainWnd(nullptr);
}

TEST(Input, TypingCountsBytesAndRespectsReadOnly)
{
    RegisterTestDialogs();
    CTestDriver driver;
    CDialog dlg(IDD_TEST_FORM);
    dlg.Create(IDD_TEST_FORM);
    dlg.ShowWindow(SW_SHOW);
    auto* pLimited = static_cast<CEdit*>(dlg.GetDlgItem(IDC_LIMITED));
    pLimited->SetLimitText(5);
    driver.Type(dlg, IDC_LIMITED, "别名字");  // two bytes each: the third does not fit
    EXPECT_EQ(pLimited->GetWindowText(), "别名");
    driver.Type(dlg, IDC_LIMITED, "ab");
    EXPECT_EQ(pLimited->GetWindowText(), "ab");
    pLimited->SetWindowText("longer than five");  // only typing is limited
    EXPECT_EQ(pLimited->GetWindowText(), "longer than five");
    pLimited->SetReadOnly(TRUE);
    driver.Type(dlg, IDC_LIMITED, "x");
    EXPECT_EQ(pLimited->GetWindowText(), "longer than five");
    dlg.GetDlgItem(IDC_NAME)->EnableWindow(FALSE);
    EXPECT_FALSE(driver.Type(dlg, IDC_NAME, "x"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "");
}

TEST(Input, APressEndsWithoutAClickWhenABoxComesBeforeItsRelease)
{
    // The box takes the mouse from the pressed button, as a box takes the capture on Win32: the
    // release after it clicks nothing. Without a box the press and release are a click.
    for (const BOOL box : {FALSE, TRUE}) {
        SCOPED_TRACE(box);
        CTestDriver driver;
        CNextClickCounter parent;
        parent.CreateEx(nullptr, 0, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200));
        CButton button;
        button.Create("Next", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 60, 30), &parent, IDC_NEXT);
        PostInputMessage(MSG{button.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), 0});
        PumpMessages();
        if (box) {
            driver.AnswerBox(IDOK);
            AfxMessageBox("通讯错误！", MB_OK);
        }
        PostInputMessage(MSG{button.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5), 0});
        PumpMessages();
        EXPECT_EQ(parent.m_nClicks, box ? 0 : 1);
    }
}

namespace {
// A window that follows the pointer: the places its moves reach it at.
class CPointerLog : public CWnd {
public:
    void OnMouseMove(UINT, CPoint point) override { m_moves.push_back(point); }
    std::vector<CPoint> m_moves;
};
}  // namespace

TEST(Input, AWindowThatHadThePointerHearsItLeaveWhenABoxOrDialogComesUpOverIt)
{
    // The screen's own report of the leave is input to a window the box keeps from input: what
    // the window shows for the pointer (a toolbar's prompt) would outlive the box.
    const struct {
        const char* pszName;
        BOOL bDialog;
        BOOL bLeftBefore;
    } cases[] = {{"box", FALSE, FALSE}, {"dialog", TRUE, FALSE}, {"box, the pointer gone before", FALSE, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestDriver driver;
        CPointerLog wnd;
        wnd.CreateEx(nullptr, 0, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200));
        ASSERT_TRUE(driver.MoveAt(&wnd, CPoint(5, 6)));
        if (c.bLeftBefore) {
            ASSERT_TRUE(driver.MoveAt(&wnd, CPoint(-1, -1)));
        }
        const size_t nBefore = wnd.m_moves.size();
        if (c.bDialog) {
            CDialog dlg(IDD_TEST_FORM);
            driver.OnDialog(IDD_TEST_FORM, [&](CDialog& d) {
                EXPECT_EQ(wnd.m_moves.size(), nBefore + 1);
                d.EndDialog(IDCANCEL);
            });
            dlg.DoModal();
        } else {
            driver.Then([&] { EXPECT_EQ(wnd.m_moves.size(), nBefore + (c.bLeftBefore ? 0 : 1)); }).AnswerBox(IDOK);
            AfxMessageBox("通讯错误！", MB_OK);
        }
        ASSERT_EQ(wnd.m_moves.size(), nBefore + (c.bLeftBefore ? 0 : 1));
        if (!c.bLeftBefore) {
            EXPECT_EQ(wnd.m_moves.back(), CPoint(-1, -1));
        }
        // Once, whatever comes up next.
        driver.AnswerBox(IDOK);
        AfxMessageBox("通讯错误！", MB_OK);
        EXPECT_EQ(wnd.m_moves.size(), nBefore + (c.bLeftBefore ? 0 : 1));
        wnd.DestroyWindow();
    }
}
