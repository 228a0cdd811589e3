// The user's input held while the program waits, as the window system brings it: keys on their way
// back go before the buttons given after them, and a key's press and release stay a pair when a
// box comes up between them.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Dialog.h"
#include "platform/core/MessageBox.h"
#include "res/Resource.h"
#include "tests/platform/qt/CancelWatchDlg.h"
#include "QtProgramTest.h"

namespace {
// The messages the user's input made at a window, in the order the layer took them.
class CInputLogDlg : public CDialog {
public:
    CInputLogDlg() : CDialog(IDD_WRITE_ALL) {}
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            m_log.push_back("key");
        else if (pMsg->message == WM_LBUTTONDOWN)
            m_log.push_back("down");
        else if (pMsg->message == WM_LBUTTONUP)
            m_log.push_back("up");
        return CDialog::PreTranslateMessage(pMsg);
    }
    std::vector<std::string> m_log;
};

// Whether a key reached the program's window (Qt's queue stands for the window system's).
class CKeyArrival : public QObject {
public:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::KeyPress && pWatched->isWindowType())
            m_bArrived = true;
        return false;
    }
    bool m_bArrived = false;
};

using QtHeldInputTest = QtProgramTest;

// A click held behind keys that the window system gives back to the program (X: the keys typed
// while no window had the keyboard): the loop waits for them, and each goes in the order the user
// gave it, by the window system's times, also across the wrap of its 32-bit clock.
TEST_F(QtHeldInputTest, KeysOnTheirWayBackGoBeforeTheClickGivenAfterThemAndAfterOneGivenBefore)
{
    const CRealClockScope clock;
    CInputLogDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_WRITE_ALL));
    QWindow* pWindow = ShowExposed(dlg);
    ASSERT_NE(pWindow, nullptr);
    dlg.GetDlgItem(IDCANCEL)->SetFocus();
    Settle();
    CKeyArrival arrival;
    qApp->installEventFilter(&arrival);
    CQtHeldInput& held = CQtScreen::Get()->Held();
    held.SetKeysOnTheirWay([&] { return BOOL(!arrival.m_bArrived); });
    struct Case {
        const char* name;
        std::uint32_t nPress, nRelease, nKey;  // the window system's times
        std::vector<std::string> taken;
    };
    const Case cases[] = {
        {"typed before", 100000, 100010, 99990, {"key", "down", "up"}},
        {"typed after", 200000, 200010, 200020, {"down", "up", "key"}},
        {"typed before the clock wrapped", 5, 15, 0xFFFFFFF0u, {"key", "down", "up"}},
    };
    const QPointF at(2, 2);  // the dialog itself, no control
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.m_log.clear();
        arrival.m_bArrived = false;
        ASSERT_TRUE(held.HoldButton(pWindow, QEvent::MouseButtonPress, Qt::LeftButton, at, {}, c.nPress, TRUE));
        ASSERT_TRUE(held.HoldButton(pWindow, QEvent::MouseButtonRelease, Qt::LeftButton, at, {}, c.nRelease, TRUE));
        auto* pKey = new QKeyEvent(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, 71, 0xffc2, 0);
        pKey->setTimestamp(c.nKey);
        QCoreApplication::postEvent(pWindow, pKey);
        const std::uint64_t giveUpAt = GetClock().NowMicros() + 20000000;
        while (dlg.m_log.size() < c.taken.size() && GetClock().NowMicros() < giveUpAt) {
            if (!PumpMessage())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        EXPECT_EQ(dlg.m_log, c.taken);
        EXPECT_TRUE(held.Empty());
    }
    held.SetKeysOnTheirWay([] { return FALSE; });  // none come back where no X display is
    qApp->removeEventFilter(&arrival);
    dlg.DestroyWindow();
}

// A key as the window system gives it to a window, with its code.
void GiveKey(QWindow* pWindow, QEvent::Type type, Qt::Key key, std::uint32_t nCode, const QString& text = {})
{
    QCoreApplication::postEvent(pWindow, new QKeyEvent(type, key, Qt::NoModifier, nCode, 0, 0, text));
}

// The key releases a box's widgets took.
class CBoxReleases : public QObject {
public:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        const QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (pEvent->type() == QEvent::KeyRelease && pBox && pWatched == (pBox->focusWidget() ? pBox->focusWidget() : pBox))
            ++m_nReleases;
        return false;
    }
    int m_nReleases = 0;
};

// Space pressed on a walk window's focused Cancel, which the program took; a box comes up while it
// is held, and the window system gives the release to the box. The press and its release stay a
// pair: once the box is answered by Esc, the Cancel takes the release, and is clicked. A press and
// release both given to the box are the box's (Space answers it, the Cancel is not clicked).
TEST_F(QtHeldInputTest, ASpaceLetGoAtABoxThatCameUpAfterItsPressClicksTheButtonThatTookThePress)
{
    constexpr std::uint32_t kSpace = 65, kEscape = 9;
    struct Case {
        const char* name;
        bool bPressedBeforeBox;
        int nAnswer;
        int nCancels;
        int nBoxReleases;
    };
    const Case cases[] = {
        {"pressed on the Cancel", true, IDOK, 1, 0},
        {"pressed on the box", false, IDOK, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCancelWatchDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_WRITE_ALL));
        QWindow* pWindow = ShowExposed(dlg);
        ASSERT_NE(pWindow, nullptr);
        dlg.GetDlgItem(IDCANCEL)->SetFocus();
        Settle();
        CBoxReleases boxReleases;
        qApp->installEventFilter(&boxReleases);
        if (c.bPressedBeforeBox) {
            GiveKey(pWindow, QEvent::KeyPress, Qt::Key_Space, kSpace, QStringLiteral(" "));
            Settle();
        }
        QTimer::singleShot(0, [&] {
            QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
            ASSERT_NE(pBox, nullptr);
            QWindow* pBoxWindow = pBox->windowHandle();
            if (!c.bPressedBeforeBox)
                GiveKey(pBoxWindow, QEvent::KeyPress, Qt::Key_Space, kSpace, QStringLiteral(" "));
            GiveKey(pBoxWindow, QEvent::KeyRelease, Qt::Key_Space, kSpace, QStringLiteral(" "));
            // The user, who sees the box still up, answers it.
            if (c.bPressedBeforeBox)
                GiveKey(pBoxWindow, QEvent::KeyPress, Qt::Key_Escape, kEscape);
        });
        // A box the keys did not answer ends with -1, for the failure to say so.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [] {
            if (CModalFrame* pFrame = GetInnermostModalFrame())
                pFrame->End(-1);
        });
        giveUp.start(20000);
        EXPECT_EQ(AfxMessageBox(G("此面板已改为显示站别 05，请再按一次。"), MB_OK | MB_ICONWARNING), c.nAnswer);
        Settle();
        qApp->removeEventFilter(&boxReleases);
        EXPECT_EQ(dlg.m_nCancels, c.nCancels);
        EXPECT_FALSE(dlg.m_bUnderBox);
        EXPECT_EQ(boxReleases.m_nReleases, c.nBoxReleases);
        if (IsWindow(dlg.GetSafeHwnd()))
            dlg.DestroyWindow();
    }
}
}  // namespace
