// Window frames on a desktop follow the windows' styles. What each window asks of the window
// manager (its Motif hints: the functions and buttons of its frame) and what the window manager
// then allows on it (_NET_WM_ALLOWED_ACTIONS) are read from the X server. Openbox refuses the
// maximise that none of them asks for (it draws the button disabled), but keeps minimise and
// close on every frame whatever the window asks: its policy, not the window's. And the main
// window's state through a minimise the window manager gives and a restore, its frame on the
// screen when un-maximised, and its children drawn by it alone while a progress window shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "DesktopTest.h"
#include "app/AboutDlg.h"
#include "platform/core/Dialog.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/MessageBox.h"
#include "res/Resource.h"
#include "tests/support/ChildProcess.h"
#include "transfer/TransferProgressDlg.h"

namespace {
// The window's Motif hints and what the window manager allows on it, once it manages it; the
// frame's picture is saved to png.
std::string AllowedActions(QWidget* pWindow, const QString& png)
{
    const std::string id = std::to_string(pWindow->winId());
    std::string out;
    // The window manager takes the window up a moment after it is shown: on a loaded machine, seconds.
    for (int i = 0; i < 500; ++i) {
        CChildProcess xprop;
        if (xprop.Start({FindInPath("xprop"), "-id", id, "_MOTIF_WM_HINTS", "_NET_WM_WINDOW_TYPE", "_NET_WM_ALLOWED_ACTIONS", "_NET_FRAME_EXTENTS"}) &&
            xprop.Wait() == 0)
            out = xprop.Output();
        if (out.find("_NET_WM_ACTION_MOVE") != std::string::npos && out.find("_NET_FRAME_EXTENTS(") != std::string::npos)
            break;
        QTest::qWait(20);
    }
    QTest::qWait(200);  // the frame drawn
    QGuiApplication::primaryScreen()->grabWindow(0).copy(pWindow->frameGeometry()).save(png);
    return out.substr(0, out.find("_NET_FRAME_EXTENTS"));
}

// The Motif hints' flags, functions and decorations; false when the window set none.
bool MotifHints(const std::string& props, unsigned& flags, unsigned& functions, unsigned& decorations)
{
    const size_t at = props.find("_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = ");
    return at != std::string::npos &&
           std::sscanf(props.c_str() + at, "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = %x, %x, %x", &flags, &functions, &decorations) == 3;
}

// Notes the window manager's request to close a window (before the screen takes it).
class CloseWatch : public QObject {
public:
    explicit CloseWatch(QWidget* pWindow) : m_pWindow(pWindow) { qApp->installEventFilter(this); }
    ~CloseWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Close && (pWatched == m_pWindow || pWatched == m_pWindow->windowHandle()))
            m_bAsked = true;
        return false;
    }
    QWidget* m_pWindow;
    bool m_bAsked = false;
};

// Where the window with X id window shows its client area on the screen (asked of the X server),
// as x, y, width and height; empty when it cannot be told.
QRect ClientOnScreen(const std::string& window)
{
    CChildProcess xwininfo;
    if (!xwininfo.Start({FindInPath("xwininfo"), "-id", window}) || xwininfo.Wait() != 0)
        return {};
    const std::string& info = xwininfo.Output();
    int values[4] = {0, 0, 0, 0};
    const char* names[4] = {"Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:"};
    for (int i = 0; i < 4; ++i) {
        const size_t at = info.find(names[i]);
        if (at == std::string::npos)
            return {};
        values[i] = std::atoi(info.c_str() + at + std::strlen(names[i]));
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

class DesktopFrameTest : public DesktopProgramTest {
protected:
    void SetUp() override
    {
        DesktopProgramTest::SetUp();
        SkipWithout({"xprop", "xdotool"});
        if (IsSkipped())
            return;
        ASSERT_NE(Start(), nullptr);
    }
};

// The window manager's minimise on the About box (openbox draws the button whatever the window
// asks) would take the whole program off the screen: a modal dialog is never minimised away, so the
// program maps it back, and the main window is maximised again, where it was and as big, and so it
// stays, the dialog active over it.
TEST_F(DesktopFrameTest, AMinimiseFromADialogIsUndoneAndLeavesTheMainWindowMaximisedAsItWas)
{
    CFrameWnd* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    ASSERT_NE(pMain, nullptr);
    QWidget* pMainWidget = W(pMain);
    // The main window as the layer, the toolkit and the screen have it.
    const auto state = [&] {
        CRect r;
        pMain->GetWindowRect(&r);
        const QRect g = pMainWidget->geometry();
        return std::string(pMain->IsIconic() ? "iconic" : pMain->IsZoomed() ? "zoomed" : "normal") + " " +
               std::to_string(r.Width()) + "x" + std::to_string(r.Height()) + ", shown " +
               ((pMainWidget->windowState() & Qt::WindowMinimized) ? "minimised "
                : (pMainWidget->windowState() & Qt::WindowMaximized) ? "maximised "
                                                                     : "normal ") +
               std::to_string(g.x()) + "," + std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
               std::to_string(g.height());
    };
    for (int i = 0; i < 500 && (!pMain->IsZoomed() || !(pMainWidget->windowState() & Qt::WindowMaximized)); ++i)
        QTest::qWait(20);
    Settle();
    QTest::qWait(300);
    Settle();
    const std::string before = state();
    ASSERT_EQ(before.rfind("zoomed", 0), 0u) << before;
    ASSERT_NE(before.find("shown maximised"), std::string::npos) << before;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round #" + std::to_string(round + 1));
        CAboutDlg dlg;
        std::atomic<bool> bEnded{false};
        // Whether a window of the program was minimised, if only for a moment.
        struct CIconifiedWatch : QObject {
            bool m_bSeen = false;
            bool eventFilter(QObject* pWatched, QEvent* pEvent) override
            {
                if (pEvent->type() == QEvent::WindowStateChange && pWatched->isWindowType() &&
                    (static_cast<QWindow*>(pWatched)->windowStates() & Qt::WindowMinimized))
                    m_bSeen = true;
                return false;
            }
        } iconified;
        qApp->installEventFilter(&iconified);
        CDeskUser user([&](DeskLook& look) {
            if (user.GaveUp() && dlg.GetSafeHwnd())
                ::PostMessage(dlg.GetSafeHwnd(), WM_CLOSE);
            look.texts["main"] = state();
            if (QWidget* pAbout = dlg.GetSafeHwnd() ? W(&dlg) : nullptr; pAbout && pAbout->isVisible()) {
                look.texts["about"] = std::to_string(pAbout->winId());
                if (iconified.m_bSeen)
                    look.texts["iconified"] = "1";
                if (pAbout->isActiveWindow())
                    look.texts["active"] = "about";
            }
        });
        RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("active") == "about"; }, 20000));
            const std::string about = u.Look().Text("about");
            ASSERT_TRUE(u.Xdotool({"windowminimize", about})) << u.LastError();
            // The window manager has done it (the dialog's WM_STATE said Iconic), then the program.
            EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("iconified") == "1"; }, 20000))
                << "the window manager did not minimise the dialog";
            EXPECT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("main") == before && look.Text("active") == "about"; },
                                  20000))
                << "not brought back: " << u.Look().Text("main") << ", before " << before;
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            u.WaitFor([&](const DeskLook&) { return bEnded.load(); }, 20000);
        });
        qApp->removeEventFilter(&iconified);
        EXPECT_FALSE(user.GaveUp());
        // A while later it is still as it was.
        QTest::qWait(500);
        Settle();
        EXPECT_EQ(state(), before);
        if (round == 0)
            QGuiApplication::primaryScreen()->grabWindow(0).save(TestPicture(QStringLiteral("desktop_frame_restored.png")));
    }
}

TEST_F(DesktopFrameTest, DialogsAndBoxesAskForNoMinimiseOrMaximiseAndTheProgressWindowForNoCloseBox)
{
    const struct {
        const char* name;
        bool bCloseBox;
        std::function<std::string()> shown;  // shows the window, returns what the manager allows
    } cases[] = {
        {"dialog", true,
         [] {
             CDialog dlg(IDD_CONNECT);
             std::string allowed;
             QTimer::singleShot(0, [&] {
                 allowed = AllowedActions(W(&dlg), TestPicture(QStringLiteral("desktop_frame_dialog.png")));
                 CQtScreen::Get()->PostAction([&] { dlg.EndDialog(IDCANCEL); });
             });
             dlg.DoModal();
             return allowed;
         }},
        {"box", true,
         [] {
             std::string allowed;
             QTimer::singleShot(0, [&] {
                 QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
                 if (!pBox)
                     return;
                 allowed = AllowedActions(pBox, TestPicture(QStringLiteral("desktop_frame_box.png")));
                 pBox->buttons().front()->click();
             });
             AfxMessageBox(G("好"), MB_OK | MB_ICONINFORMATION);
             return allowed;
         }},
        {"progress", false,
         [] {
             CTransferProgressDlg::Window pProgress = CTransferProgressDlg::Open(10, G("读取Sn参数从站别 01"));
             if (!pProgress)
                 return std::string();
             Settle();
             QWidget* pWindow = W(pProgress.get());
             std::string allowed = AllowedActions(pWindow, TestPicture(QStringLiteral("desktop_frame_progress.png")));
             // Alt+F4: the window manager asks the window to close, as its close box would; a
             // window without one stays.
             if (!QTest::qWaitForWindowActive(pWindow->windowHandle(), 10000))
                 return allowed + " [not active]";
             CloseWatch watch(pWindow);
             CChildProcess xdotool;
             if (!xdotool.Start({FindInPath("xdotool"), "key", "alt+F4"}) || xdotool.Wait() != 0)
                 return allowed + " [no xdotool]";
             for (int i = 0; i < 500 && !watch.m_bAsked; ++i)
                 QTest::qWait(20);
             Settle();
             if (watch.m_bAsked)
                 allowed += " [close asked]";
             if (!pProgress->GetSafeHwnd() || !pProgress->IsWindowVisible() || !pWindow->isVisible())
                 allowed += " [closed]";
             return allowed;
         }},
    };
    for (int round = 0; round < 5; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(round + 1));
            const std::string allowed = c.shown();
            ASSERT_NE(allowed.find("_NET_WM_ACTION_MOVE"), std::string::npos) << "not managed: " << allowed;
            EXPECT_EQ(allowed.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << allowed;
            // Motif: functions (flag 1) resize 2, move 4, minimise 8, maximise 16, close 32, all 1;
            // decorations (flag 2) border 2, title 8, minimise 32, maximise 64, all 1.
            unsigned flags = 0, functions = 0, decorations = 0;
            ASSERT_TRUE(MotifHints(allowed, flags, functions, decorations)) << allowed;
            ASSERT_TRUE(flags & 1) << "every function asked for: " << allowed;
            EXPECT_EQ(functions & (1u | 8u | 16u), 0u) << allowed;
            EXPECT_EQ((functions & 32u) != 0, c.bCloseBox) << allowed;
            if (!c.bCloseBox) {
                EXPECT_NE(allowed.find("[close asked]"), std::string::npos) << allowed;
                EXPECT_EQ(allowed.find("[closed]"), std::string::npos) << "closed by the window manager";
                // Its decorations are stated: border 2 and title 8, no button.
                EXPECT_TRUE(flags & 2) << allowed;
                EXPECT_EQ(decorations, 2u | 8u) << allowed;
            }
            if (flags & 2) {
                EXPECT_EQ(decorations & (1u | 32u | 64u), 0u) << allowed;
            }
        }
    }
}

// The main window un-maximised by a double click on its title bar comes back where the program
// keeps it, the screen's corner: its frame there, the title bar and borders on the screen, and the
// window's rectangle the frame's. Twice, maximised again between.
TEST_F(DesktopFrameTest, TheMainWindowUnmaximisedHasItsTitleBarOnTheScreen)
{
    SkipWithout({"xwininfo"});
    if (IsSkipped())
        return;
    CFrameWnd* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    ASSERT_NE(pMain, nullptr);
    QWidget* pMainWidget = W(pMain);
    const std::string mainId = std::to_string(pMainWidget->winId());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The screen's picture is taken on the program's thread (Qt's pictures are its GUI thread's).
    std::atomic<bool> shotDue{false};
    bool bShot = false;
    CDeskUser user([&](DeskLook& look) {
        if (shotDue.exchange(false))
            bShot = QGuiApplication::primaryScreen()->grabWindow(0).save(TestPicture(QStringLiteral("desktop_frame_unmaximised.png")));
        if (bShot)
            look.texts["shot"] = "taken";
        CRect r;
        pMain->GetWindowRect(&r);
        look.places["rect"] = QRect(r.left, r.top, r.Width(), r.Height());
        const Qt::WindowStates shown = pMainWidget->windowState();
        look.texts["state"] = std::string(pMain->IsIconic() ? "iconic" : pMain->IsZoomed() ? "zoomed" : "normal") +
                              ((shown & Qt::WindowMaximized) ? " maximised" : (shown & Qt::WindowMinimized) ? " minimised" : " normal");
    });
    RunLoopWithUser(user, [&](CDeskUser& u) {
        // The frame and the client area as the X server has them, once the window manager left them still.
        QMargins frame;
        QRect client;
        const auto still = [&] {
            QRect last;
            for (int same = 0, i = 0; same < 5 && i < 500; ++i) {
                if (!CDeskUser::FrameExtents(std::stoul(mainId), &frame))
                    continue;
                client = ClientOnScreen(mainId);
                same = client == last && !client.isEmpty() ? same + 1 : 0;
                last = client;
            }
            return frame.top() > 0 && !client.isEmpty();
        };
        const auto doubleClickTitle = [&] {
            const QPoint at(client.center().x(), client.top() - frame.top() / 2);
            return u.Xdotool({"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "--repeat", "2",
                              "--delay", "80", "1"});
        };
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("state") == "zoomed maximised"; }, 20000))
            << u.Look().Describe();
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE("round #" + std::to_string(round + 1));
            ASSERT_TRUE(still());
            ASSERT_TRUE(doubleClickTitle()) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("state") == "normal normal"; }, 20000))
                << u.Look().Describe();
            ASSERT_TRUE(u.WaitForStill("rect", 20000));
            ASSERT_TRUE(still());
            const QRect outer = client.marginsAdded(frame);
            EXPECT_TRUE(screen.contains(outer)) << "frame at " << outer.x() << "," << outer.y() << " " << outer.width()
                                                << "x" << outer.height() << ", extents " << frame.left() << ","
                                                << frame.top() << "," << frame.right() << "," << frame.bottom();
            const QRect rect = u.Look().places["rect"];
            EXPECT_EQ(rect.topLeft(), outer.topLeft()) << "the window's rectangle is not its frame's";
            if (round == 0) {
                shotDue = true;
                EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("shot") == "taken"; }, 20000));
            }
            // Maximised again, by the title bar now on the screen.
            ASSERT_TRUE(doubleClickTitle()) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("state") == "zoomed maximised"; }, 20000))
                << u.Look().Describe();
        }
    });
}

// A progress window, owned by the main window, gives no child of the main window a native window
// of its own: the menu bar and the client area are drawn by the main window.
TEST_F(DesktopFrameTest, AProgressWindowMakesNoChildOfTheMainWindowNative)
{
    QWidget* pMainWidget = W(AfxGetMainWnd());
    ASSERT_NE(pMainWidget, nullptr);
    const auto natives = [&] {
        std::string out;
        for (QWidget* p : pMainWidget->findChildren<QWidget*>()) {
            if (!p->isWindow() && (p->testAttribute(Qt::WA_NativeWindow) || p->internalWinId()))
                out += std::string(p->metaObject()->className()) + " ";
        }
        return out;
    };
    ASSERT_EQ(natives(), "");
    CTransferProgressDlg::Window pProgress = CTransferProgressDlg::Open(10, G("读取Sn参数从站别 01"));
    ASSERT_TRUE(pProgress);
    QWidget* pWindow = W(pProgress.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pWindow->windowHandle(), 10000));
    Settle();
    EXPECT_EQ(natives(), "");
}
}  // namespace
