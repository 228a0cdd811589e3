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

protected:
    void OnTimer(UINT) override
    {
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
}  // namespace
