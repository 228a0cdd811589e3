// The mouse on the program's dialogs: a click at the middle of each control lands on that control,
// whatever lies above it in the template's order (a group box is a frame and takes no mouse), the
// drive comparison's station list opens by a click and takes a choice by the mouse, a window's
// Cancel given while the program waits is not lost under a box that comes up meanwhile, and a
// scroll arrow pressed while the program waits repeats while it is down and not after its release.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "compare/CompareDriveDlg.h"
#include "platform/core/Button.h"
#include "platform/core/Clock.h"
#include "platform/core/Dialog.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/ScrollBar.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Static.h"
#include "platform/core/TabCtrl.h"
#include "platform/gdi/PrintDlg.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"
#include "state/ConnectionState.h"
#include "QtProgramTest.h"
#include "tests/platform/qt/CancelWatchDlg.h"

namespace {
bool IsGroupBox(const CWnd* pWnd)
{
    auto* pButton = dynamic_cast<const CButton*>(pWnd);
    return pButton && pButton->GetButtonStyle() == BS_GROUPBOX;
}

// A static text without SS_NOTIFY is no target of the mouse either (the click goes to its parent).
bool TakesClicks(const CWnd* pWnd)
{
    if (IsGroupBox(pWnd))
        return false;
    if (dynamic_cast<const CStatic*>(pWnd))
        return (pWnd->GetStyle() & SS_NOTIFY) != 0;
    return true;
}

std::string Name(const DialogTemplate& t, const CWnd* pWnd)
{
    return std::string(t.caption ? GbkToUtf8(t.caption) : std::string()) + " (" + std::to_string(t.id) + "), control " +
           std::to_string(pWnd->GetDlgCtrlID()) + " " + GbkToUtf8(pWnd->GetWindowText());
}

using QtDialogMouseTest = QtProgramTest;

TEST_F(QtDialogMouseTest, AClickAtTheMiddleOfEachControlOfEveryDialogReachesIt)
{
    // Pages and forms live inside a window of their own.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(nullptr, 0, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 900)));
    // The program's templates and the layer's own print dialogs.
    std::vector<const DialogTemplate*> templates;
    for (const DialogTemplate* pTemplate : ProgramDialogTemplates()) {
        if (pTemplate)
            templates.push_back(pTemplate);
    }
    CPrintSetupDialog setup{PrinterDevice{}};  // registers the print templates
    for (UINT id : {UINT(AFX_IDD_PRINT), UINT(AFX_IDD_PRINTSETUP)}) {
        ASSERT_NE(FindDialogTemplate(id), nullptr);
        templates.push_back(FindDialogTemplate(id));
    }
    int nChecked = 0;
    for (const DialogTemplate* pTemplate : templates) {
        SCOPED_TRACE(pTemplate->id);
        CDialog dlg(pTemplate->id);
        const BOOL child = (pTemplate->style & WS_CHILD) != 0;
        ASSERT_TRUE(dlg.Create(pTemplate->id, child ? &host : nullptr));
        dlg.ShowWindow(SW_SHOW);
        Settle();
        for (CWnd* pControl : dlg.GetChildren()) {
            if (!pControl->IsWindowVisible() || !pControl->IsWindowEnabled() || !TakesClicks(pControl))
                continue;
            QWidget* pWidget = W(pControl);
            ASSERT_NE(pWidget, nullptr) << Name(*pTemplate, pControl);
            QWidget* pWindow = pWidget->window();
            const QPoint at = pWidget->mapTo(pWindow, pWidget->rect().center());
            // Where Qt delivers a click on the window at that point.
            QWidget* pHit = pWindow->childAt(at);
            EXPECT_TRUE(pHit && (pHit == pWidget || pWidget->isAncestorOf(pHit)))
                << Name(*pTemplate, pControl) << ": the click lands on "
                << (pHit ? pHit->metaObject()->className() : "nothing");
            ++nChecked;
        }
        // The group boxes are there to be looked at: frame and title drawn; a click anywhere on
        // one goes to what lies under it, the dialog itself where no control does.
        for (CWnd* pControl : dlg.GetChildren()) {
            if (IsGroupBox(pControl) && pControl->IsWindowVisible()) {
                auto* pGroup = qobject_cast<QGroupBox*>(W(pControl));
                ASSERT_NE(pGroup, nullptr);
                EXPECT_TRUE(pGroup->isVisible());
                for (QPoint at : {pGroup->rect().center(), QPoint(4, pGroup->height() - 4)}) {
                    QWidget* pHit = pGroup->window()->childAt(pGroup->mapTo(pGroup->window(), at));
                    EXPECT_TRUE(pHit != pGroup && !pGroup->isAncestorOf(pHit)) << Name(*pTemplate, pControl);
                }
                EXPECT_EQ(pGroup->title(), QString::fromStdString(GbkToUtf8(pControl->GetWindowText())));
                EXPECT_EQ(pGroup->focusPolicy(), Qt::NoFocus);
            }
        }
        dlg.DestroyWindow();
        Settle();
    }
    host.DestroyWindow();
    Settle();
    EXPECT_GT(nChecked, 100);
}

TEST_F(QtDialogMouseTest, TheDriveComparisonsStationListOpensByAClickAndTakesTheMousesChoice)
{
    g_strConnectedStations = "12 03 07 ";
    CCompareDriveDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_COMPARE_DRIVE));
    dlg.ShowWindow(SW_SHOW);
    Settle();
    auto* pCombo = qobject_cast<QComboBox*>(W(&dlg.m_cbStation));
    ASSERT_NE(pCombo, nullptr);
    QWindow* pWindow = W(&dlg)->windowHandle();
    ASSERT_NE(pWindow, nullptr);
    const QPoint middle = pCombo->mapTo(W(&dlg), pCombo->rect().center());
    ASSERT_EQ(dlg.m_cbStation.GetCurSel(), 0);

    // The wheel over the box: the next station (given to the window, which finds the widget).
    QWheelEvent wheel(QPointF(middle), QPointF(pWindow->mapToGlobal(middle)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pWindow, &wheel);
    Settle();
    EXPECT_EQ(dlg.m_cbStation.GetCurSel(), 1);
    EXPECT_EQ(pCombo->currentText(), QStringLiteral("07"));

    // A click on the window over the box drops its list and gives it the focus.
    QTest::mouseClick(pWindow, Qt::LeftButton, {}, middle);
    Settle();
    EXPECT_EQ(CWnd::GetFocus(), &dlg.m_cbStation);
    ASSERT_TRUE(pCombo->view()->isVisible()) << "a click did not drop the list";
    // A click on an item of the list chooses it (the list takes no release so soon after it
    // dropped: that is the click's own).
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QAbstractItemView* pView = pCombo->view();
    const QRect item = pView->visualRect(pCombo->model()->index(2, 0));
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, {}, item.center());
    Settle();
    EXPECT_FALSE(pView->isVisible());
    EXPECT_EQ(dlg.m_cbStation.GetCurSel(), 2);
    EXPECT_EQ(pCombo->currentText(), QStringLiteral("12"));
    dlg.DestroyWindow();
    Settle();
}
}  // namespace

namespace {
// Cancel clicked, the window's close box, or Alt+F4 that no window manager took, while the
// program waits on the line, and a box comes up before the wait's input is taken: the cancel is
// not lost under the box, and is the window's once the box has gone.
TEST_F(QtDialogMouseTest, ACancelGivenDuringAWaitIsTheWindowsOnceABoxThatCameMeanwhileHasGone)
{
    const CRealClockScope clock;
    for (const std::string way : {"Cancel", "close box", "Alt+F4"}) {
        SCOPED_TRACE(way);
        CCancelWatchDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_WRITE_ALL));
        QWindow* pWindow = ShowExposed(dlg);
        ASSERT_NE(pWindow, nullptr);
        QWidget* pCancel = W(dlg.GetDlgItem(IDCANCEL));
        ASSERT_NE(pCancel, nullptr);
        const QPoint at = pCancel->mapTo(pCancel->window(), pCancel->rect().center());
        QTimer::singleShot(0, [pWindow, at, way] {
            if (way == "close box") {
                QCloseEvent close;
                QCoreApplication::sendEvent(pWindow, &close);
            } else if (way == "Alt+F4") {
                QTest::keyClick(pWindow, Qt::Key_F4, Qt::AltModifier);
            } else {
                QTest::mouseClick(pWindow, Qt::LeftButton, Qt::NoModifier, at);
            }
        });
        GetClock().Sleep(50);
        int nCancelsUnderBox = -1;
        QTimer::singleShot(0, [&] {
            nCancelsUnderBox = dlg.m_nCancels;
            if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox())
                pBox->buttons().front()->click();
        });
        EXPECT_EQ(AfxMessageBox(G("机种不同！无法写入！"), MB_OK | MB_ICONWARNING), IDOK);
        EXPECT_EQ(nCancelsUnderBox, 0);
        Settle();
        EXPECT_EQ(dlg.m_nCancels, 1);
        EXPECT_FALSE(dlg.m_bUnderBox);
        EXPECT_FALSE(dlg.IsWindowVisible());
        dlg.DestroyWindow();
    }
}
}  // namespace

namespace {
// A window with a scroll bar, counting the steps its arrows make (the bar never moves by itself).
class CStepCounter : public CWnd {
public:
    CScrollBar m_bar;
    int m_nUp = 0, m_nDown = 0;

protected:
    void OnVScroll(UINT nSBCode, UINT, CScrollBar*) override
    {
        m_nUp += nSBCode == SB_LINEUP;
        m_nDown += nSBCode == SB_LINEDOWN;
    }
};

// Where the bar's style draws one of its parts, in its window's coordinates.
QPoint PartOf(QScrollBar& bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = option.sliderValue = bar.value();
    const QRect r = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
    return bar.mapTo(bar.window(), r.center());
}

// A double click on the up arrow and then a press on the down arrow, all while the program waits:
// the double click is two steps up, and the arrow still held down after it repeats. (The double
// click's release reaches no widget; the press it ends must not end the press that comes after.)
TEST_F(QtDialogMouseTest, AnArrowPressedAfterADoubleClickGivenDuringAWaitRepeatsWhileDown)
{
    const CRealClockScope clock;
    CStepCounter counter;
    ASSERT_TRUE(counter.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 100, 300)));
    ASSERT_TRUE(counter.m_bar.Create(WS_VISIBLE | SBS_VERT, CRect(10, 10, 30, 290), &counter, 1));
    counter.m_bar.SetScrollRange(0, 10);
    counter.m_bar.SetScrollPos(5);
    counter.ShowWindow(SW_SHOW);
    Settle();
    auto* pBar = qobject_cast<QScrollBar*>(W(&counter.m_bar));
    ASSERT_NE(pBar, nullptr);
    QWindow* pWindow = pBar->window()->windowHandle();
    ASSERT_TRUE(pWindow && QTest::qWaitForWindowExposed(pWindow));
    const QPoint up = PartOf(*pBar, QStyle::SC_ScrollBarSubLine), down = PartOf(*pBar, QStyle::SC_ScrollBarAddLine);
    bool bGiven = false;
    QTimer::singleShot(0, [&] {
        QTest::mouseDClick(pWindow, Qt::LeftButton, Qt::NoModifier, up);
        QTest::mousePress(pWindow, Qt::LeftButton, Qt::NoModifier, down);
        bGiven = true;
    });
    while (!bGiven)
        GetClock().Sleep(50);
    // The held input is taken; the arrow's repeat comes half a second on while the button is down.
    const CRealClock real;
    for (const std::uint64_t until = real.NowMicros() + 20000000; counter.m_nDown < 2 && real.NowMicros() < until;) {
        QTest::qWait(10);
        Settle();
    }
    EXPECT_EQ(counter.m_nUp, 2);
    EXPECT_GE(counter.m_nDown, 2) << "the arrow held down did not repeat";
    QTest::mouseRelease(pWindow, Qt::LeftButton, Qt::NoModifier, down);
    Settle();
    counter.DestroyWindow();
}

// A window whose steps down wait on the line (as the multi-station monitor's take-ups do) and
// whose ticks start with its first step: the log tells whether a tick came between two steps.
// The user's release comes as a step says.
class CWaitingStepper : public CWnd {
public:
    CScrollBar m_bar;
    std::vector<std::string> m_log;
    // Before and after the wait of each step down (counted from 1).
    std::function<void(int nStep, bool bAfterWait)> m_aroundWait;

protected:
    void OnVScroll(UINT nSBCode, UINT, CScrollBar*) override
    {
        if (nSBCode == SB_ENDSCROLL) {
            m_log.push_back("end");
            return;
        }
        if (nSBCode != SB_LINEDOWN)
            return;
        m_log.push_back("step");
        const int nStep = int(std::count(m_log.begin(), m_log.end(), "step"));
        if (nStep == 1)
            SetTimer(1, 1);
        m_aroundWait(nStep, false);
        // Longer than the arrow's first repeat takes: that falls due meanwhile.
        GetClock().Sleep(1000);
        m_aroundWait(nStep, true);
    }
    void OnTimer(UINT) override
    {
        if (m_log.back() != "tick")
            m_log.push_back("tick");
    }
};

// The down arrow held while each step waits on the line: its repeat falls due during the wait.
// Let go as the wait ends, after the wait's last look (the release is in Qt's queue, and nothing
// has looked at it yet), the press ends there and the arrow does not step again. Held on through
// the first step, it steps again right after it, ahead of any tick.
TEST_F(QtDialogMouseTest, AnArrowLetGoAsAStepsWaitEndsStepsNoMore)
{
    const CRealClockScope clock;
    struct Case {
        const char* pszName;
        int nReleasedIn;  // the step whose wait the release comes at the end of, or during
        bool bAfterWait;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"let go as the first step's wait ends", 1, true, {"step", "end"}},
        {"let go during the second step's wait", 2, false, {"step", "step", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CWaitingStepper stepper;
        ASSERT_TRUE(stepper.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 100, 300)));
        ASSERT_TRUE(stepper.m_bar.Create(WS_VISIBLE | SBS_VERT, CRect(10, 10, 30, 290), &stepper, 1));
        stepper.m_bar.SetScrollRange(0, 10);
        QWindow* pWindow = ShowExposed(stepper);
        ASSERT_NE(pWindow, nullptr);
        auto* pBar = qobject_cast<QScrollBar*>(W(&stepper.m_bar));
        ASSERT_NE(pBar, nullptr);
        const QPoint down = PartOf(*pBar, QStyle::SC_ScrollBarAddLine);
        stepper.m_aroundWait = [&](int nStep, bool bAfterWait) {
            if (nStep == c.nReleasedIn && bAfterWait == c.bAfterWait)
                QCoreApplication::postEvent(pWindow, new QMouseEvent(QEvent::MouseButtonRelease, down, down,
                                                                     pWindow->mapToGlobal(down), Qt::LeftButton,
                                                                     Qt::NoButton, Qt::NoModifier));
        };
        QTest::mousePress(pWindow, Qt::LeftButton, Qt::NoModifier, down);
        // Until the bar had its release, however slowly a loaded machine gets there.
        const CRealClock real;
        for (const std::uint64_t until = real.NowMicros() + 20000000;
             std::find(stepper.m_log.begin(), stepper.m_log.end(), "end") == stepper.m_log.end() &&
             real.NowMicros() < until;) {
            if (!PumpMessage())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        EXPECT_EQ(stepper.m_log, c.log);
        // Qt's own record of the button, which the release given to the window leaves down.
        QTest::mouseRelease(pWindow, Qt::LeftButton, Qt::NoModifier, down);
        stepper.DestroyWindow();
        Settle();
    }
}
}  // namespace
