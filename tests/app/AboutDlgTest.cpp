// The About box: its texts, and its link's looks (blue and underlined, the hover colour under the
// pointer, red once clicked, also when the site cannot be opened), pointer and capture.
#include <gtest/gtest.h>

#include <functional>

#include "app/AboutDlg.h"
#include "app/ProcessState.h"
#include "platform/core/Bitmap.h"
#include "platform/core/Cursor.h"
#include "platform/test/TestDriver.h"
#include "res/Resource.h"

namespace {
// What the link put into a colour DC, copied out so that it can be compared after the DC is gone.
struct LinkLook {
    COLORREF crText;
    BOOL bUnderline;
    BOOL bTransparent;
};

// Asks the link for its colours with a fresh DC on each call, so the answer shows the link's state
// at that moment and nothing from an earlier call. The checks are EXPECT because gtest's ASSERT
// cannot be used in a function that returns a value.
LinkLook LookOf(CHyperLink& link)
{
    CCtlColorDC dc;
    EXPECT_EQ(link.CtlColor(&dc, CTLCOLOR_STATIC), nullptr);
    EXPECT_TRUE(dc.HasTextColor());
    return {dc.GetTextColor(), dc.HasTextUnderline(), dc.GetBkMode() == TRANSPARENT};
}

// Counts the link's requests to be drawn again.
class CPaintCounter : public CWndObserver {
public:
    // Registered from construction to destruction. The counter refers to the window without owning
    // it, so it must go first; the tests declare it inside the actions, which end before Run's
    // dialog does.
    explicit CPaintCounter(CWnd& wnd) : m_wnd(wnd) { AddWindowObserver(this); }
    ~CPaintCounter() override { RemoveWindowObserver(this); }
    void OnWindowChanged(CWnd* pWnd, WndChange change) override
    {
        // The observer is not tied to one window, so changes of other windows and other kinds of
        // change are filtered out here.
        if (pWnd == &m_wnd && change == WndChange::Paint)
            ++m_nPaints;
    }
    CWnd& m_wnd;
    int m_nPaints = 0;
};

class AboutDlgTest : public ::testing::Test {
protected:
    // Reset on both sides of a test, so that no process state comes in from an earlier test or
    // stays behind for the next.
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }
    // Runs the actions inside a modal About box and returns what DoModal returned. The actions
    // must be registered first, because DoModal does not come back until the box closes, and they
    // must close it themselves. They get the CAboutDlg rather than the plain CDialog, to reach
    // m_linkHome.
    int Run(std::function<void(CAboutDlg&)> actions)
    {
        CAboutDlg dlg;
        m_driver.OnDialog(IDD_ABOUTBOX, [&](CDialog&) { actions(dlg); });
        return dlg.DoModal();
    }
    static void Move(CHyperLink& link, int x, int y)
    {
        // Each coordinate is cut to 16 bits: -1 becomes 0xFFFF, which read as a signed 16-bit
        // number is -1 again, a point outside the link.
        link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(unsigned(x) & 0xFFFF, unsigned(y) & 0xFFFF));
    }

    CTestDriver m_driver;
};

TEST_F(AboutDlgTest, TheBoxShowsTheProgramItsVersionAndTheLink)
{
    EXPECT_EQ(Run([&](CAboutDlg& dlg) {
                  EXPECT_EQ(dlg.GetWindowText(), "关于 KR/VT/DN/HL Parvitune");
                  std::vector<std::string> texts;
                  // The program name and version are looked for among the texts of all children,
                  // so the test does not depend on their control ids or order.
                  for (CWnd* p : dlg.GetChildren())
                      texts.push_back(p->GetWindowText());
                  EXPECT_NE(std::find(texts.begin(), texts.end(), "KR/VT/DN/HL Parvitune"), texts.end());
                  EXPECT_NE(std::find(texts.begin(), texts.end(), "版本：1.01"), texts.end());
                  EXPECT_EQ(dlg.GetDlgItemText(IDC_ABOUT_OK), "确定");
                  EXPECT_EQ(dlg.m_linkHome.GetWindowText(), CAboutDlg::HOME_PAGE);
                  EXPECT_EQ(dlg.m_linkHome.m_strLink, CAboutDlg::HOME_PAGE);
                  // Without SS_NOTIFY a static control does not notify its parent of clicks.
                  EXPECT_TRUE(dlg.m_linkHome.GetStyle() & SS_NOTIFY);
                  auto* pIcon = dynamic_cast<CStatic*>(dlg.GetDlgItem(IDC_ABOUT_ICON));
                  ASSERT_NE(pIcon, nullptr);
                  EXPECT_EQ(pIcon->GetBitmap(), BitmapFromResource(IDR_MAINFRAME));
                  // The box's own button closes it as OK.
                  EXPECT_TRUE(m_driver.Click(dlg, IDC_ABOUT_OK));
              }),
              IDOK);
}

// One link is taken through its states in order: untouched, under the pointer, left, clicked. Each
// step starts from the state the step before it left, so the order matters.
TEST_F(AboutDlgTest, TheLinkIsBlueTurnsToTheHoverColourUnderThePointerAndRedOnceClicked)
{
    Run([&](CAboutDlg& dlg) {
        CHyperLink& link = dlg.m_linkHome;
        CPaintCounter paints(link);
        LinkLook look = LookOf(link);
        EXPECT_EQ(look.crText, RGB(0, 0, 255));
        EXPECT_TRUE(look.bUnderline);
        EXPECT_TRUE(look.bTransparent);

        // The pointer over the link: hover colour, and the link holds the capture until it leaves.
        Move(link, 3, 3);
        EXPECT_EQ(LookOf(link).crText, RGB(125, 125, 0));
        EXPECT_EQ(CWnd::GetCapture(), &link);
        EXPECT_TRUE(IsLinkCaptureHeld());
        // A move within the link changes nothing, so the count stays at 1; leaving brings it to 2.
        Move(link, 5, 4);
        EXPECT_EQ(paints.m_nPaints, 1);
        Move(link, -1, -1);
        EXPECT_EQ(LookOf(link).crText, RGB(0, 0, 255));
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        EXPECT_FALSE(IsLinkCaptureHeld());
        EXPECT_EQ(paints.m_nPaints, 2);

        // The pointer over it is the link's.
        SetCursor(nullptr);
        // The cursor was cleared just before, so a match can only come from this message. TRUE
        // says that the link handled it.
        EXPECT_TRUE(link.SendMessage(WM_SETCURSOR, WPARAM(link.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        EXPECT_EQ(GetCursor(), CursorFromResource(IDC_LINK_CURSOR));
        SetCursor(nullptr);

        // A click opens the site through the desktop, and the link is visited for good.
        Move(link, 3, 3);
        // The pointer is still on the link here, so the red also has to win over the hover colour.
        ASSERT_TRUE(m_driver.ClickAt(&link, CPoint(3, 3)));
        EXPECT_EQ(m_driver.ShellOpens(), std::vector<std::string>{CAboutDlg::HOME_PAGE});
        EXPECT_TRUE(m_driver.Boxes().empty());
        EXPECT_EQ(LookOf(link).crText, RGB(255, 0, 0));
        // Leaving restored blue before the click; now it has to leave the red alone.
        Move(link, -1, -1);
        EXPECT_EQ(LookOf(link).crText, RGB(255, 0, 0));
        dlg.EndDialog(IDOK);
    });
}

TEST_F(AboutDlgTest, ALinkThatCannotBeOpenedSaysSoAndIsVisitedAllTheSame)
{
    // Set before the box runs, so that the click meets the failing open.
    m_driver.SetShellOpenResult(2);
    Run([&](CAboutDlg& dlg) {
        // The answer is prepared before the click, because the message box opens while the click
        // is being handled.
        m_driver.AnswerBox(IDOK);
        ASSERT_TRUE(m_driver.ClickAt(&dlg.m_linkHome, CPoint(2, 2)));
        // ASSERT, as the checks below index the first box.
        ASSERT_EQ(m_driver.Boxes().size(), 1u);
        EXPECT_EQ(m_driver.Boxes()[0].text, "提供的超级链接或者制定的文件无法执行");
        EXPECT_EQ(m_driver.Boxes()[0].caption, "KR/VT/DN/HL Parvitune");
        EXPECT_EQ(m_driver.Boxes()[0].icon, 0u);
        EXPECT_EQ(LookOf(dlg.m_linkHome).crText, RGB(255, 0, 0));
        dlg.EndDialog(IDOK);
    });
}

// The pointer never leaves the link before Enter closes the box, so no leaving move can release
// the capture; closing has to do it.
TEST_F(AboutDlgTest, ABoxClosedWhileThePointerIsOnTheLinkLeavesNoCaptureBehind)
{
    Run([&](CAboutDlg& dlg) {
        Move(dlg.m_linkHome, 3, 3);
        EXPECT_TRUE(IsLinkCaptureHeld());
        m_driver.PressKey(VK_RETURN);
    });
    EXPECT_FALSE(IsLinkCaptureHeld());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // The next box's link takes the pointer as the first did.
    Run([&](CAboutDlg& dlg) {
        // If the first box had left the link marked as hovered, this move would count as a move
        // within it and ask for no repaint.
        CPaintCounter paints(dlg.m_linkHome);
        Move(dlg.m_linkHome, 3, 3);
        EXPECT_EQ(paints.m_nPaints, 1);
        EXPECT_EQ(LookOf(dlg.m_linkHome).crText, RGB(125, 125, 0));
        dlg.EndDialog(IDOK);
    });
}

TEST_F(AboutDlgTest, AStaticThatShowsNoTextKeepsTheScreensColours)
{
    Run([&](CAboutDlg& dlg) {
        // Clears the low five bits, which hold a static's type, before setting the etched line;
        // SS_NOTIFY lies outside them.
        dlg.m_linkHome.ModifyStyle(0x1F, SS_ETCHEDHORZ);
        CCtlColorDC dc;
        EXPECT_EQ(dlg.m_linkHome.CtlColor(&dc, CTLCOLOR_STATIC), nullptr);
        EXPECT_FALSE(dc.HasTextColor());
        EXPECT_FALSE(dc.HasTextUnderline());
        dlg.EndDialog(IDOK);
    });
}
}  // namespace
