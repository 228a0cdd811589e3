// A message box on a desktop: the window manager frames it with its caption whole; a menu key or
// an accelerator held while the program waits on the line goes to the box that came up meanwhile;
// a window's Cancel given before a box showed is the window's once the box has gone; as a Wayland
// client the program takes Qt's window system events for that, or says it cannot.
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

#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "DesktopTest.h"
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

// The keys Qt hands the program while it waits (held) and those the box's widgets take later.
class CBoxKeys : public QObject {
public:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        const QEvent::Type type = pEvent->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::Shortcut)
            return false;
        if (m_bWaiting) {
            m_bGivenDuringWait = true;
            return false;
        }
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (type == QEvent::KeyPress && pBox && pWatched->isWidgetType() && static_cast<QWidget*>(pWatched)->window() == pBox) {
            const auto* pKey = static_cast<const QKeyEvent*>(pEvent);
            m_boxTook.insert(QKeySequence(pKey->keyCombination()).toString().toStdString());
        }
        return false;
    }
    std::atomic<bool> m_bWaiting{false};
    std::atomic<bool> m_bGivenDuringWait{false};
    std::set<std::string> m_boxTook;
};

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

TEST_F(DesktopBoxKeysTest, AMenuKeyOrAnAcceleratorHeldDuringAWaitGoesToTheBoxThatCameUpMeanwhile)
{
    QMenuBar* pBar = MenuBarOf(*CQtScreen::Get(), m_pMain);
    ASSERT_NE(pBar, nullptr);
    QWidget* pMainWidget = W(m_pMain)->window();
    CBoxKeys keys;
    qApp->installEventFilter(&keys);
    CRealClock clock;
    CClock* pPrevious = SetClock(&clock);
    // Alt+F is the File menu's key, Ctrl+O the main window's accelerator for File Open.
    const struct {
        const char* xdotool;
        const char* qt;
    } kKeys[] = {{"alt+f", "Alt+F"}, {"ctrl+o", "Ctrl+O"}};
    for (int round = 0; round < 3; ++round) {
        for (const auto& key : kKeys) {
            SCOPED_TRACE(std::string(key.xdotool) + ", round #" + std::to_string(round + 1));
            keys.m_bGivenDuringWait = false;
            keys.m_boxTook.clear();
            std::atomic<bool> bPressed{false}, bGaveUp{false}, bAnswered{false}, bSeen{false}, bSaved{false};
            // Whatever of the main window's opened or ran while the box was up (a menu, marked or
            // open, or a window such as the file dialog).
            std::set<std::string> underBox;
            CDeskUser user([&](DeskLook& look) {
                QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
                if (!pBox || !pBox->isVisible())
                    return;
                if (bGaveUp) {
                    pBox->reject();
                    return;
                }
                look.texts["box"] = pBox->isActiveWindow() ? "active" : "shown";
                if (pBar->activeAction())
                    underBox.insert("the menu bar at " + pBar->activeAction()->text().toStdString());
                for (QWidget* pWidget : QApplication::topLevelWidgets()) {
                    if (pWidget->isVisible() && pWidget != pBox && pWidget != pMainWidget)
                        underBox.insert(pWidget->metaObject()->className());
                }
                for (const std::string& what : underBox)
                    look.texts["under"] += what + "; ";
                if (bSeen && !bSaved)
                    bSaved = QGuiApplication::primaryScreen()->grabWindow(0).save(
                        TestPicture(QStringLiteral("desktop_box_held_%1.png").arg(QString::fromLatin1(key.xdotool))));
            });
            user.Act([&](CDeskUser& u) {
                // The key, given as the user does while the program waits; then the user keeps
                // still until the box has the keyboard and a while after, and answers the box.
                if (!u.Keys({key.xdotool}))
                    ADD_FAILURE() << u.LastError();
                bPressed = true;
                if (!u.WaitFor([](const DeskLook& look) { return look.Text("box") == "active"; }, kSlowMs)) {
                    bGaveUp = true;
                    return;
                }
                u.WaitFor([](const DeskLook& look) { return !look.Text("under").empty(); }, kEffectMs);
                bSeen = true;
                u.WaitFor([&](const DeskLook&) { return bSaved.load(); }, kEffectMs);
                if (!u.Look().Text("under").empty())
                    u.Keys({"Escape", "Escape"});  // a menu opened over the box: out of it first
                if (!u.Keys({"Return"}) || !u.WaitFor([&](const DeskLook&) { return bAnswered.load(); }, kEffectMs))
                    bGaveUp = true;
            });
            // A wait on the line, as for a drive's answer, that ends in a box.
            keys.m_bWaiting = true;
            const long long start = CDeskUser::NowMs();
            while (!bPressed && CDeskUser::NowMs() - start < kSlowMs)
                GetClock().Sleep(20);
            GetClock().Sleep(500);  // the key reaches the program while it waits
            keys.m_bWaiting = false;
            const int answer = AfxMessageBox(G("机种不同！无法写入！"), MB_OK | MB_ICONWARNING);
            bAnswered = true;
            user.Join();
            EXPECT_TRUE(keys.m_bGivenDuringWait) << "the key did not come while the program waited";
            EXPECT_FALSE(bGaveUp) << "the box did not take the keyboard or did not answer its Enter";
            EXPECT_EQ(answer, IDOK);
            EXPECT_EQ(underBox, std::set<std::string>()) << "opened or ran under the box";
            EXPECT_TRUE(keys.m_boxTook.count(key.qt)) << "the box did not have the key";
            Settle();
            EXPECT_EQ(pBar->activeAction(), nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    }
    SetClock(pPrevious);
    qApp->removeEventFilter(&keys);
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
            if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox(); pBox && pBox->isVisible())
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
