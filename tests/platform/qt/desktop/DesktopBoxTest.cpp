// A message box on a desktop: the window manager frames it with its caption whole; a key typed
// while the program waits on the line is not for the box that came up meanwhile but for its window,
// once the box is answered, on X as on Wayland; Alt+F4 closes the window that has the keyboard,
// once; a window's Cancel given before a box showed is the window's once the box has gone; as a
// Wayland client the program takes Qt's window system events for that, or says it cannot.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "DesktopTest.h"
#include "app/AboutDlg.h"
#include "OnWeston.h"
#include "ScreenGrab.h"
#include "platform/core/Clock.h"
#include "platform/core/Dialog.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/QtFrame.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtWaylandInput.h"
#include "res/Resource.h"
#include "tests/platform/qt/CancelWatchDlg.h"
#include "tests/support/DeskUser.h"

namespace {
TEST(DesktopBox, AShortBoxIsWideEnoughForItsCaption)
{
    if (!g_strNoDesktop.empty())
        GTEST_SKIP() << "no desktop for screen tests: " << g_strNoDesktop;
    ResetMessageQueue();
    int frameWidth = 0, titleHeight = 0;
    QString caption;
    QTimer::singleShot(0, [&] {
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        ASSERT_NE(pBox, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(pBox->windowHandle(), 10000));
        // The frame comes a moment after the window is shown: on a loaded machine, seconds.
        QMargins frame;
        for (int i = 0; i < 500 && !CDeskUser::FrameExtents(pBox->winId(), &frame); ++i)
            QTest::qWait(20);
        caption = pBox->windowTitle();
        frameWidth = pBox->width() + frame.left() + frame.right();
        titleHeight = frame.top();
        QGuiApplication::primaryScreen()->grabWindow(0).copy(pBox->geometry().marginsAdded(frame)).save(TestPicture(QStringLiteral("desktop_box.png")));
        pBox->buttons().front()->click();
    });
    EXPECT_EQ(AfxMessageBox(G("好"), MB_OK), IDOK);
    EXPECT_EQ(caption, QStringLiteral("KR/VT/DN/HL Parvitune"));
    ASSERT_GT(titleHeight, 0) << "the window manager put no frame around the box";
    // What openbox's title bar takes: the caption in its bold 8 point face, and its icon and three
    // buttons, each about as wide as the bar is high.
    QFont titleFont(QStringLiteral("Sans"), 8, QFont::Bold);
    const int needed = QFontMetrics(titleFont).horizontalAdvance(caption) + 4 * titleHeight;
    EXPECT_GE(frameWidth, needed);
}

// A window to come up on a loaded machine; an effect of a key that the program has.
constexpr int kSlowMs = 20000;
constexpr int kEffectMs = 2000;

// Which window's widgets took the keys Qt hands out (once the program no longer holds them).
class CTakenKeys : public QObject {
public:
    explicit CTakenKeys(const QWidget* pMain) : m_pMain(pMain) {}
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::KeyPress || !pWatched->isWidgetType())
            return false;
        const QWidget* pWindow = static_cast<QWidget*>(pWatched)->window();
        const QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        const std::string key = QKeySequence(static_cast<const QKeyEvent*>(pEvent)->keyCombination()).toString().toStdString();
        std::lock_guard<std::mutex> lock(m_mutex);
        // The box's where a key goes first (one a widget leaves goes on to its parents); the main
        // window's wherever in it.
        if (pBox && pWindow == pBox && pWatched == (pBox->focusWidget() ? pBox->focusWidget() : pBox))
            m_box.push_back(key);
        else if (pWindow == m_pMain)
            m_main.push_back(key);
        return false;
    }
    std::vector<std::string> Box() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_box;
    }
    std::vector<std::string> Main() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_main;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_box.clear();
        m_main.clear();
    }

private:
    const QWidget* m_pMain;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_box, m_main;
};

// A tick that waits on the line, as a monitor's poll after a scroll does, until the user has typed,
// and then refuses with a box, as the monitor refuses a stop given on a panel that changed.
class CWaitThenRefuse : public CWnd {
public:
    CWaitThenRefuse(std::atomic<bool>& bStart, std::atomic<bool>& bTyped, std::atomic<int>& nAnswer)
        : m_bStart(bStart), m_bTyped(bTyped), m_nAnswer(nAnswer)
    {
    }

protected:
    void OnTimer(UINT nIDEvent) override
    {
        if (!m_bStart)
            return;
        KillTimer(nIDEvent);
        const long long start = CDeskUser::NowMs();
        while (!m_bTyped && CDeskUser::NowMs() - start < kSlowMs)
            GetClock().Sleep(20);
        GetClock().Sleep(500);  // the key reaches the program while it waits
        m_nAnswer = AfxMessageBox(G("此面板已改为显示站别 05，请再按一次。"), MB_OK | MB_ICONWARNING);
    }

private:
    std::atomic<bool>& m_bStart;
    std::atomic<bool>& m_bTyped;
    std::atomic<int>& m_nAnswer;
};

// The user types Enter on the main window while the program waits on the line; the wait ends in a
// box. The key was typed before the box was on the screen: the box
// stays for the user, who answers it by Esc, and the main window takes the key after that.
void KeysTypedBeforeABox(CFrameWnd* pMain)
{
    QMenuBar* pBar = MenuBarOf(*CQtScreen::Get(), pMain);
    ASSERT_NE(pBar, nullptr);
    QWidget* pMainWidget = W(pMain)->window();
    CTakenKeys taken(pMainWidget);
    qApp->installEventFilter(&taken);
    CRealClock clock;
    CClock* pPrevious = SetClock(&clock);
    const struct {
        const char* xdotool;
        const char* qt;
    } key = {"Return", "Return"};
    for (int round = 0; round < 3; ++round) {
        {
            SCOPED_TRACE("round #" + std::to_string(round + 1));
            taken.Clear();
            std::atomic<bool> bStart{false}, bTyped{false};
            std::atomic<int> nAnswer{0};
            // Whatever of the main window's opened or ran while the box was up (a menu, marked or
            // open, or a window such as the file dialog).
            std::set<std::string> underBox;
            // The box as it draws itself, drawn when the user asks for it.
            std::mutex renderingMutex;
            QImage boxRendering;
            std::atomic<bool> bBoxWanted{false};
            CDeskUser user([&](DeskLook& look) {
                look.texts["main"] = pMainWidget->isActiveWindow() ? "active" : "";
                QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
                if (!pBox || !pBox->isVisible())
                    return;
                if (pBox->windowHandle() && pBox->windowHandle()->isExposed())
                    look.texts["box"] = "shown";
                look.texts["held"] = CQtScreen::Get()->Held().Empty() ? "none" : "some";
                if (bBoxWanted.exchange(false)) {
                    std::lock_guard<std::mutex> lock(renderingMutex);
                    boxRendering = pBox->grab().toImage();
                }
                if (pBar->activeAction())
                    underBox.insert("the menu bar at " + pBar->activeAction()->text().toStdString());
                for (QWidget* pWidget : QApplication::topLevelWidgets()) {
                    if (pWidget->isVisible() && pWidget != pBox && pWidget != pMainWidget)
                        underBox.insert(pWidget->metaObject()->className());
                }
            });
            CWaitThenRefuse refuse(bStart, bTyped, nAnswer);
            refuse.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
            refuse.SetTimer(1, 20);
            RunLoopWithUser(user, [&](CDeskUser& u) {
                if (!u.WaitFor([](const DeskLook& look) { return look.Text("main") == "active"; }, kSlowMs)) {
                    ADD_FAILURE() << "the main window never had the keyboard";
                    return;
                }
                bStart = true;
                if (!u.Keys({key.xdotool}))
                    ADD_FAILURE() << u.LastError();
                bTyped = true;
                // The box on the screen, and nothing of the user's held any more: the key was
                // given on, or kept from the box.
                const bool bBox = u.WaitFor(
                    [](const DeskLook& look) { return look.Text("box") == "shown" && look.Text("held") == "none"; },
                    kSlowMs);
                EXPECT_TRUE(bBox) << "no box came up; seen: " << u.Look().Describe();
                QPoint boxAt;
                EXPECT_TRUE(bBox && WaitOnScreen(u, renderingMutex, bBoxWanted, boxRendering, &boxAt, kSlowMs))
                    << "the box is nowhere on the screen";
                GrabScreen(QRect(0, 0, 1280, 1024))
                    .save(TestPicture(QStringLiteral("desktop_box_typed_ahead.png")));
                EXPECT_EQ(u.Look().Text("box"), "shown") << "the key typed before the box answered it";
                EXPECT_EQ(taken.Box(), std::vector<std::string>()) << "the box took the key typed before it";
                // The user, who sees the box, answers it by Esc: then the main window has the key.
                if (!bBox || !u.Keys({"Escape"}) ||
                    !u.WaitFor([&](const DeskLook&) { return nAnswer.load() != 0; }, kSlowMs)) {
                    ADD_FAILURE() << "Esc did not answer the box; seen: " << u.Look().Describe();
                    return;
                }
                const bool bMainTook = u.WaitFor(
                    [&](const DeskLook&) {
                        const std::vector<std::string> main = taken.Main();
                        return std::find(main.begin(), main.end(), key.qt) != main.end();
                    },
                    kSlowMs);
                EXPECT_TRUE(bMainTook) << "the main window never took " << key.qt << ", typed before the box; it took: "
                                       << ::testing::PrintToString(taken.Main()) << "; the box: "
                                       << ::testing::PrintToString(taken.Box());
            });
            refuse.DestroyWindow();
            EXPECT_EQ(nAnswer, IDOK);
            EXPECT_EQ(taken.Box(), std::vector<std::string>{"Esc"});
            EXPECT_EQ(underBox, std::set<std::string>()) << "opened or ran under the box";
            Settle();
            EXPECT_EQ(pBar->activeAction(), nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    }
    SetClock(pPrevious);
    qApp->removeEventFilter(&taken);
}

// Raises a box over the window the user works in once asked to, from a tick.
class CBoxWhenAsked : public CWnd {
public:
    CBoxWhenAsked(std::atomic<bool>& bAsk, std::atomic<int>& nAnswer) : m_bAsk(bAsk), m_nAnswer(nAnswer) {}

protected:
    void OnTimer(UINT nIDEvent) override
    {
        if (!m_bAsk)
            return;
        KillTimer(nIDEvent);
        m_nAnswer = AfxMessageBox(G("连接成功！"), MB_OK | MB_ICONINFORMATION);
    }

private:
    std::atomic<bool>& m_bAsk;
    std::atomic<int>& m_nAnswer;
};

// Alt+F4 closes the window that has the keyboard, once: a box over the About box, then the About
// box, and the main window stays. Where the window manager takes the key (openbox), it closes the
// window; where none does (weston), the program does as the close box does.
void AltF4ClosesTheActiveWindowOnce(CFrameWnd* pMain)
{
    const bool bWayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    QWidget* pMainWidget = W(pMain)->window();
    CAboutDlg about;
    std::atomic<bool> bAskBox{false}, bEnded{false}, bUserDone{false};
    std::atomic<int> nBoxAnswer{0};
    CBoxWhenAsked box(bAskBox, nBoxAnswer);
    box.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
    box.SetTimer(1, 20);
    // A window the keys reach: an X window manager gives the keyboard to the window it maps; a
    // compositor gives the keys to the window it gave the keyboard, and those given a window that
    // a box blocks go to the box.
    auto ready = [bWayland](const QWidget* pWindow) {
        return pWindow && pWindow->isVisible() && pWindow->windowHandle() && pWindow->windowHandle()->isExposed() &&
               (bWayland || pWindow->isActiveWindow());
    };
    CDeskUser* pUser = nullptr;
    CDeskUser user([&](DeskLook& look) {
        if (pUser && pUser->GaveUp() && !bEnded) {
            if (CModalFrame* pFrame = GetInnermostModalFrame())
                pFrame->End(-1);
            return;
        }
        QWidget* pAbout = about.GetSafeHwnd() ? W(&about) : nullptr;
        if (ready(pAbout ? pAbout->window() : nullptr))
            look.texts["about"] = "ready";
        else if (pAbout && pAbout->isVisible())
            look.texts["about"] = "up";
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (ready(pBox))
            look.texts["box"] = "ready";
        else if (pBox && pBox->isVisible())
            look.texts["box"] = "up";
        look.texts["main"] = pMainWidget->isVisible() ? "up" : "";
        look.texts["held"] = CQtScreen::Get()->Held().Empty() ? "none" : "some";
        look.texts["box answer"] = std::to_string(nBoxAnswer.load());
    });
    pUser = &user;
    const int nAboutAnswer = [&] {
        int nAnswer = 0;
        user.Act([&](CDeskUser& u) {
            const struct Done {
                std::atomic<bool>& bDone;
                ~Done() { bDone = true; }
            } done{bUserDone};
            auto keysTo = [&](const char* pszWindow) {
                const bool bReady = u.WaitFor([&](const DeskLook& look) { return look.Text(pszWindow) == "ready"; }, kSlowMs);
                EXPECT_TRUE(bReady) << pszWindow << " never took the keyboard; seen: " << u.Look().Describe();
                // Nothing the program holds is left from before.
                if (!bReady || !u.WaitFor([](const DeskLook& look) { return look.Text("held") == "none"; }, kSlowMs))
                    return false;
                const bool bSent = u.Keys({"alt+F4"});
                EXPECT_TRUE(bSent) << u.LastError();
                return bSent;
            };
            bAskBox = true;
            if (!keysTo("box")) {
                u.GiveUp();
                return;
            }
            const bool bBoxEnded = u.WaitFor([](const DeskLook& look) { return look.Text("box answer") != "0"; }, kSlowMs);
            EXPECT_TRUE(bBoxEnded) << "Alt+F4 did not end the box; seen: " << u.Look().Describe();
            // One close: the About box under it stays, and takes the next Alt+F4.
            EXPECT_FALSE(u.WaitFor([](const DeskLook& look) { return look.Text("about").empty(); }, kEffectMs))
                << "the About box closed with the box over it";
            GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("alt_f4_box_ended.png")));
            if (!bBoxEnded || !keysTo("about")) {
                u.GiveUp();
                return;
            }
            EXPECT_TRUE(u.WaitFor([&](const DeskLook&) { return bEnded.load(); }, kSlowMs))
                << "Alt+F4 did not end the About box; seen: " << u.Look().Describe();
            EXPECT_FALSE(u.WaitFor([](const DeskLook& look) { return look.Text("main").empty(); }, kEffectMs))
                << "the main window closed with the About box";
        });
        nAnswer = about.DoModal();
        bEnded = true;
        // The loop runs on while the user looks: what else the key closed would close now.
        CUntilDone until(bUserDone);
        until.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
        until.SetTimer(1, 20);
        RunMessageLoop();
        until.DestroyWindow();
        user.Join();
        return nAnswer;
    }();
    box.DestroyWindow();
    EXPECT_EQ(nBoxAnswer, IDOK);
    EXPECT_EQ(nAboutAnswer, IDCANCEL);
    EXPECT_TRUE(pMainWidget->isVisible());
}

class DesktopBoxKeysTest : public DesktopProgramTest {
protected:
    void SetUp() override
    {
        DesktopProgramTest::SetUp();
        SkipWithout({"xdotool"});
        if (IsSkipped())
            return;
        m_pMain = StartRestored();
        ASSERT_NE(m_pMain, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(W(m_pMain)->windowHandle(), kSlowMs));
    }
    CFrameWnd* m_pMain = nullptr;
};

TEST_F(DesktopBoxKeysTest, AKeyTypedBeforeABoxShowedLeavesItToTheUserAndReachesItsWindowOnceTheBoxIsAnswered)
{
    KeysTypedBeforeABox(m_pMain);
}

TEST_F(DesktopBoxKeysTest, AltF4ClosesTheWindowThatHasTheKeyboardOnceWhereTheWindowManagerTakesIt)
{
    AltF4ClosesTheActiveWindowOnce(m_pMain);
}
}  // namespace

namespace {
// Runs the box once the user has acted: the program is busy (it takes no input) until then, so
// that what the user gave is still with the window system when the box comes up.
class CBoxAfterUser : public CWnd {
public:
    CBoxAfterUser(std::atomic<bool>& bStart, std::atomic<bool>& bBusy, std::atomic<bool>& bGiven)
        : m_bStart(bStart), m_bBusy(bBusy), m_bGiven(bGiven)
    {
    }

protected:
    void OnTimer(UINT nIDEvent) override
    {
        if (!m_bStart)
            return;
        KillTimer(nIDEvent);
        m_bBusy = true;
        for (int i = 0; i < 3000 && !m_bGiven; ++i) {
            const timespec pause{0, 10 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        AfxMessageBox(G("机种不同！无法写入！"), MB_OK | MB_ICONWARNING);
        PostQuitMessage(0);
    }

private:
    std::atomic<bool>& m_bStart;
    std::atomic<bool>& m_bBusy;
    std::atomic<bool>& m_bGiven;
};

// Waits until the program's work began (CBoxAfterUser); false, with the failure said, when it
// did not in time.
bool WaitUntilBusy(CDeskUser& user, const std::atomic<bool>& bBusy)
{
    const bool bBegan = user.WaitFor([&](const DeskLook&) { return bBusy.load(); }, kSlowMs);
    EXPECT_TRUE(bBegan) << "the program's work did not begin";
    return bBegan;
}

using DesktopBoxEndingTest = DesktopProgramTest;

// The Cancel of a walk's window clicked, or Alt+F4 on it, while the program is busy, and a box
// comes up before the program takes the input: the user gave it before he could see the box, and
// the window takes it once the box has gone.
TEST_F(DesktopBoxEndingTest, AWindowsCancelGivenBeforeABoxShowsIsTakenOnceTheBoxHasGone)
{
    SkipWithout({"xdotool"});
    ASSERT_NE(StartRestored(), nullptr);
    for (const bool bAltF4 : {false, true}) {
        SCOPED_TRACE(bAltF4 ? "Alt+F4" : "Cancel");
        CCancelWatchDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_WRITE_ALL));
        dlg.ShowWindow(SW_SHOW);
        std::atomic<bool> bStart{false}, bBusy{false}, bGiven{false};
        CDeskUser user([&](DeskLook& look) {
            if (QWidget* pCancel = IsWindow(dlg.GetSafeHwnd()) ? W(dlg.GetDlgItem(IDCANCEL)) : nullptr) {
                look.places["cancel"] = QRect(pCancel->mapToGlobal(QPoint(0, 0)), pCancel->size());
                if (pCancel->window()->isActiveWindow())
                    look.texts["active"] = "yes";
            }
            // The box on the screen with the keyboard: an Enter typed before it was there is not its.
            if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox(); pBox && pBox->isActiveWindow())
                look.texts["box"] = "up";
        });
        CBoxAfterUser box(bStart, bBusy, bGiven);
        box.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
        box.SetTimer(1, 20);
        user.Act([&](CDeskUser& u) {
            bool bReady = u.WaitForStill("cancel", 20000) &&
                          u.WaitFor([](const DeskLook& look) { return look.Text("active") == "yes"; }, 20000);
            EXPECT_TRUE(bReady) << u.Look().Describe();
            const QRect cancel = u.Look().places["cancel"];
            bStart = true;  // the program's work (a poll, a step) begins
            bReady = WaitUntilBusy(u, bBusy) && bReady;
            if (bReady) {
                EXPECT_TRUE(bAltF4 ? u.Keys({"alt+F4"}) : u.Click(cancel)) << u.LastError();
            }
            bGiven = true;
            EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box") == "up"; }, 20000));
            EXPECT_EQ(dlg.m_nCancels, 0) << "taken under the box";
            EXPECT_TRUE(u.Keys({"Return"})) << u.LastError();
        });
        RunMessageLoop();
        user.Join();
        Settle();
        EXPECT_EQ(dlg.m_nCancels, 1);
        EXPECT_FALSE(dlg.m_bUnderBox);
        EXPECT_FALSE(dlg.IsWindowVisible());
        box.DestroyWindow();
        dlg.DestroyWindow();
    }
}
}  // namespace

namespace {
using DesktopWaylandBoxTest = DesktopProgramTest;

// Where the window's own rendering of part of it (place: where the window's sampled rendering
// was found on the screen) shows on the screen pixel for pixel, a few pixels about place; *pAt is
// where the window is then. A window of much one colour matches its samples a few pixels off too.
bool FindExactly(const QImage& part, const QRect& place, QPoint* pAt)
{
    constexpr int kAbout = 12;
    const QImage p = part.convertToFormat(QImage::Format_RGB32);
    const QImage s = GrabScreen(place.adjusted(-kAbout, -kAbout, kAbout, kAbout)).convertToFormat(QImage::Format_RGB32);
    if (p.isNull() || s.isNull())
        return false;
    for (int oy = 0; oy + p.height() <= s.height(); ++oy) {
        for (int ox = 0; ox + p.width() <= s.width(); ++ox) {
            bool bSame = true;
            for (int y = 0; y < p.height() && bSame; ++y)
                bSame = std::memcmp(s.constScanLine(oy + y) + 4 * ox, p.constScanLine(y), 4 * p.width()) == 0;
            if (bSame) {
                *pAt += QPoint(ox - kAbout, oy - kAbout);
                return true;
            }
        }
    }
    return false;
}

// As a Wayland client the program takes Qt's window system events, of which Qt gives one handler
// alone: where that place is another's, the program says so as it starts, and what took it keeps
// it.
TEST_F(DesktopWaylandBoxTest, TheProgramTakesQtsWindowSystemEventsOrSaysItCannot)
{
    if (!InWaylandChild()) {
        RunTestOnWeston();
        return;
    }
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    EXPECT_TRUE(CQtScreen::Get()->WaylandInput().Taking()) << "the program's own did not take them";
    ::testing::internal::CaptureStderr();
    {
        CQtWaylandInput second(*CQtScreen::Get());
        EXPECT_FALSE(second.Taking());
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Qt's window system events cannot be taken (another handler holds"), std::string::npos)
        << "said: " << said;
    EXPECT_TRUE(CQtScreen::Get()->WaylandInput().Taking()) << "lost to the one that could not take them";
}

// The same with the program a native Wayland client: the key reaches the program after the box
// came up, and a compositor gives it the window it blocks (weston: the main window, which keeps the
// keyboard), or it was held during the wait.
TEST_F(DesktopWaylandBoxTest, AKeyTypedBeforeABoxShowedLeavesItToTheUserAndReachesItsWindowOnceTheBoxIsAnswered)
{
    SkipWithout({"xdotool"});
    if (IsSkipped())
        return;
    if (!InWaylandChild()) {
        RunTestOnWeston();
        return;
    }
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W(pMain)->window()->windowHandle(), kSlowMs));
    KeysTypedBeforeABox(pMain);
}

// Runs the current test again as a client of weston on an X screen of its own, where no window
// manager takes keys given to the compositor's window (the test desktop's openbox takes Alt+F4).
void RunTestOnWestonAlone()
{
    if (FindInPath("weston").empty())
        GTEST_SKIP() << "weston is not installed (scripts/deps.sh installs it)";
    if (!HaveQtWayland())
        GTEST_SKIP() << "Qt's wayland platform is not installed (scripts/deps.sh installs it: Debian package qt6-wayland)";
    CChildProcess xvfb(SIGTERM);
    ASSERT_TRUE(xvfb.Start({FindInPath("Xvfb"), "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}));
    ASSERT_TRUE(xvfb.WaitFor("\n", 20000)) << "Xvfb did not start";
    const std::string display = ":" + xvfb.Output().substr(0, xvfb.Output().find('\n'));
    const std::string dir = CompositorParentDir();
    {
        CWestonCompositor weston;
        WestonOptions options;
        options.bOwnScreen = true;
        ASSERT_TRUE(weston.Start(display, dir, options)) << weston.Why();
        // The keyboard to the compositor's window, as a session with no window manager gives it.
        std::vector<std::string> env = {"DISPLAY=" + display, "PATH=" + std::string(std::getenv("PATH"))};
        CChildProcess focus;
        ASSERT_TRUE(focus.Start({FindInPath("xdotool"), "search", "--sync", "--limit", "1", "--class", "^Weston Compositor$",
                                 "windowfocus", "--sync"},
                                true, &env));
        ASSERT_EQ(focus.Wait(20000), 0) << focus.Output();
        const std::string previous = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        setenv("DISPLAY", display.c_str(), 1);
        RunTestAsWaylandClient(weston.WaylandDisplay(), weston.RuntimeDir(), [&] { return weston.Log(); }, "");
        setenv("DISPLAY", previous.c_str(), 1);
    }
    std::filesystem::remove_all(dir);
}

// Weston binds no Alt+F4: the key reaches the program, which closes the window as its close box does.
TEST_F(DesktopWaylandBoxTest, AltF4ClosesTheWindowThatHasTheKeyboardOnceWhereNoWindowManagerTakesIt)
{
    SkipWithout({"xdotool"});
    if (IsSkipped())
        return;
    if (!InWaylandChild()) {
        RunTestOnWestonAlone();
        return;
    }
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W(pMain)->window()->windowHandle(), kSlowMs));
    AltF4ClosesTheActiveWindowOnce(pMain);
}

// The same with the program a native Wayland client (OnWeston.h): Qt drops a button given to a
// window that a box blocks, also before the box was on the screen. The user clicks the walk
// window's Cancel while the program is busy, a box comes up before the program takes the click,
// and the window takes it once the box has gone.
TEST_F(DesktopWaylandBoxTest, AWindowsCancelGivenBeforeABoxShowsIsTakenOnceTheBoxHasGone)
{
    SkipWithout({"xdotool"});
    if (IsSkipped())
        return;
    if (!InWaylandChild()) {
        RunTestOnWeston();
        return;
    }
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    // The main window as the program shows it (the compositor places and sizes it).
    ASSERT_NE(Start(), nullptr);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round #" + std::to_string(round + 1));
        CCancelWatchDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_WRITE_ALL));
        dlg.ShowWindow(SW_SHOW);
        // Each round's window in a colour of its own: the window a round finds on the screen is
        // never the last round's, which the compositor may still show as it fades out (placed
        // elsewhere, and its box over the main window).
        QWidget* pTop = W(&dlg)->window();
        QPalette palette = pTop->palette();
        palette.setColor(QPalette::Window, QColor::fromHsv(120 * round, 48, 236));
        pTop->setPalette(palette);
        std::atomic<bool> bStart{false}, bBusy{false}, bGiven{false}, bRenderingWanted{false}, bSeen{false};
        std::mutex renderingMutex;
        QImage rendering;  // the window, drawn when the user asks for it
        CDeskUser user([&](DeskLook& look) {
            QWidget* pCancel = IsWindow(dlg.GetSafeHwnd()) ? W(dlg.GetDlgItem(IDCANCEL)) : nullptr;
            if (pCancel && pCancel->isVisible()) {
                look.places["cancel"] = QRect(pCancel->mapToGlobal(QPoint(0, 0)), pCancel->size());
                look.places["window"] = QRect(pCancel->window()->mapToGlobal(QPoint(0, 0)), pCancel->window()->size());
                if (pCancel->window()->isActiveWindow())
                    look.texts["active"] = "yes";
                if (bRenderingWanted.exchange(false)) {
                    std::lock_guard<std::mutex> lock(renderingMutex);
                    rendering = pCancel->window()->grab().toImage();
                }
            }
            if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox(); pBox && pBox->isVisible()) {
                look.texts["box"] = "up";
                if (bSeen)
                    pBox->accept();
            }
        });
        CBoxAfterUser box(bStart, bBusy, bGiven);
        box.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
        box.SetTimer(1, 20);
        user.Act([&](CDeskUser& u) {
            bool bReady = u.WaitForStill("cancel", kSlowMs) &&
                          u.WaitFor([](const DeskLook& look) { return look.Text("active") == "yes"; }, kSlowMs);
            // Where the compositor shows the window: its screen coordinates are the program's plus
            // the difference. Found once its Cancel shows there as the window draws it, with
            // nothing over it (a window of the last round still fading out).
            QPoint offset;
            bReady = bReady && u.WaitFor(
                                   [&](const DeskLook& look) {
                                       QImage seen;
                                       {
                                           std::lock_guard<std::mutex> lock(renderingMutex);
                                           seen = std::exchange(rendering, QImage());
                                       }
                                       if (!look.Has("cancel") || !look.Has("window"))
                                           return false;
                                       const QRect cancel =
                                           look.places.at("cancel").translated(-look.places.at("window").topLeft());
                                       QPoint at;
                                       if (seen.isNull() || !FindOnScreen(seen, GrabScreen(QRect(0, 0, 1280, 1024)), &at) ||
                                           !FindExactly(seen.copy(cancel), cancel.translated(at), &at)) {
                                           bRenderingWanted = true;
                                           return false;
                                       }
                                       offset = at - look.places.at("window").topLeft();
                                       return true;
                                   },
                                   kSlowMs);
            EXPECT_TRUE(bReady) << "the window was not found on the screen: " << u.Look().Describe();
            EXPECT_TRUE(AlignPointers(u)) << u.LastError();
            const QRect cancel = u.Look().places["cancel"].translated(offset);
            bStart = true;  // the program's work (a poll, a step) begins
            bReady = WaitUntilBusy(u, bBusy) && bReady;
            if (bReady) {
                EXPECT_TRUE(u.Click(cancel)) << u.LastError();
            }
            bGiven = true;
            EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box") == "up"; }, kSlowMs))
                << "no box came up";
            EXPECT_EQ(dlg.m_nCancels, 0) << "taken under the box";
            // The box is answered for the user: a compositor that lets no program activate its
            // windows (weston 10) need not give it the keyboard.
            bSeen = true;
        });
        RunMessageLoop();
        user.Join();
        Settle();
        EXPECT_EQ(dlg.m_nCancels, 1);
        EXPECT_FALSE(dlg.m_bUnderBox);
        EXPECT_FALSE(dlg.IsWindowVisible());
        box.DestroyWindow();
        dlg.DestroyWindow();
    }
}
}  // namespace
