// The waits on the line: what the window system has brought by the end of a wait is taken before
// the next tick, also when it came after the wait's last look.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Dialog.h"
#include "res/Resource.h"
#include "QtProgramTest.h"

namespace {
// A window whose ticks wait on the line, as a monitor's polls do.
class CPollingDlg : public CDialog {
public:
    CPollingDlg() : CDialog(IDD_WRITE_ALL) {}
    std::vector<std::string> m_log;
    std::function<void()> m_afterFirstWait;
    std::function<void()> m_onTick;  // instead of the poll, where set

protected:
    void OnTimer(UINT) override
    {
        if (m_onTick) {
            m_onTick();
            return;
        }
        m_log.push_back("poll");
        GetClock().Sleep(30);
        if (m_afterFirstWait)
            std::exchange(m_afterFirstWait, nullptr)();
    }
    void OnCancel() override
    {
        m_log.push_back("cancel");
        KillTimer(1);
        CDialog::OnCancel();
    }
};

using QtWaitTest = QtProgramTest;

TEST_F(QtWaitTest, AClickThatCameAfterTheWaitsLastLookIsTakenBeforeTheNextTick)
{
    const CRealClockScope clock;
    CPollingDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_WRITE_ALL));
    QWindow* pWindow = ShowExposed(dlg);
    ASSERT_NE(pWindow, nullptr);
    QWidget* pCancel = W(dlg.GetDlgItem(IDCANCEL));
    ASSERT_NE(pCancel, nullptr);
    const QPointF at = pCancel->mapTo(pCancel->window(), pCancel->rect().center());
    const QPointF global = pCancel->mapToGlobal(pCancel->rect().center());
    // The click reaches the program at the very end of the first poll's wait: it is in Qt's queue,
    // and nothing has looked at it yet.
    dlg.m_afterFirstWait = [pWindow, at, global] {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                pWindow, new QMouseEvent(type, at, at, global, Qt::LeftButton,
                                         type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
    };
    dlg.SetTimer(1, 1);
    // Until the second thing the window does, however slowly a loaded machine gets there.
    const std::uint64_t giveUpAt = GetClock().NowMicros() + 20000000;
    while (dlg.m_log.size() < 2 && GetClock().NowMicros() < giveUpAt) {
        if (!PumpMessage())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"poll", "cancel"}));
    dlg.DestroyWindow();
}

// An arrow that repeats while it is held down: what reaches it.
class CArrow : public QWidget {
public:
    std::vector<std::string> m_log;

protected:
    void mousePressEvent(QMouseEvent*) override { m_log.push_back("press"); }
    void mouseReleaseEvent(QMouseEvent*) override { m_log.push_back("release"); }
    void timerEvent(QTimerEvent*) override { m_log.push_back("repeat"); }
};

// What came after a wait's last look opens a box, under which the window's ticks wait again (and
// so look again when they end); once the box is answered, the look at what came after the first
// wait goes on: the user presses an arrow there, its repeat falls due, and his release comes, all
// in that look. The repeat waits until the look is over, and the release dropped it by then.
TEST_F(QtWaitTest, AnArrowsRepeatThatFallsDueInTheLookThatOpenedABoxWaitsForTheEndOfThatLook)
{
    const CRealClockScope clock;
    CPollingDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_WRITE_ALL));
    ASSERT_NE(ShowExposed(dlg), nullptr);
    CArrow arrow;
    arrow.setGeometry(600, 100, 40, 40);
    arrow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&arrow));
    int nTicks = 0;
    bool bBoxAnswered = false;
    auto tick = [&] {
        if (++nTicks == 1) {
            GetClock().Sleep(30);  // under the box
        } else if (nTicks == 2) {
            dlg.KillTimer(1);
            ASSERT_NE(GetInnermostModalFrame(), nullptr);
            GetInnermostModalFrame()->End(IDOK);
        }
    };
    dlg.m_afterFirstWait = [&] {
        dlg.m_onTick = tick;
        // Taken by the look at what came after the wait.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                bBoxAnswered = AfxMessageBox("box", MB_OK) == IDOK;
                QTest::mousePress(&arrow, Qt::LeftButton, {}, QPoint(20, 20));
                QTimerEvent repeat(1);
                QCoreApplication::sendEvent(&arrow, &repeat);
                QTest::mouseRelease(&arrow, Qt::LeftButton, {}, QPoint(20, 20));
            },
            Qt::QueuedConnection);
    };
    dlg.SetTimer(1, 1);
    const std::uint64_t giveUpAt = GetClock().NowMicros() + 20000000;
    while ((!bBoxAnswered || arrow.m_log.size() < 2) && GetClock().NowMicros() < giveUpAt) {
        if (!PumpMessage())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The loop turns once more, where a repeat still due is given.
    while (PumpMessage()) {
    }
    EXPECT_TRUE(bBoxAnswered);
    EXPECT_EQ(arrow.m_log, (std::vector<std::string>{"press", "release"}));
    dlg.DestroyWindow();
}
}  // namespace
