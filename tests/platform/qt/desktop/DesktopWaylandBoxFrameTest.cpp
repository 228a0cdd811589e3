// A box over the main window, with the program a native Wayland client (OnWeston.h): the user can
// answer it, never lose it. Its title bar has no minimise or maximise button, and once the user
// clicked the window it blocks, the box keeps the keyboard and Enter still answers it. A modal dialog's title bar has neither.
// A box the compositor minimised without a word to the program comes back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <mutex>
#include <string>
#include <utility>

#include "DesktopTest.h"
#include "OnWeston.h"
#include "ScreenGrab.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/wayland/QtWaylandShown.h"
#include "tests/platform/qt/CancelWatchDlg.h"
#include "tests/support/ChildProcess.h"

namespace {
// How long the program may take to show a window or a box on a loaded machine.
constexpr int kSlowMs = 30000;
// Longer than the program lets a box go unpresented before it maps it again.
constexpr int kCoveredMs = 3000;
// Where a title bar drawn in a common way has its buttons: the middle of the bar's height below the
// frame's top, and the minimise and maximise buttons' middles left of the frame's right end (Qt's
// own decoration on Wayland: close, maximise, minimise from the right).
constexpr int kTitleMiddle = 14;
constexpr int kMaximiseFromRight = 35;
constexpr int kMinimiseFromRight = 59;

class DesktopWaylandBoxFrameTest : public DesktopProgramTest {
protected:
    // The test in the child, a client of the compositor.
    void BoxStaysAndTakesEnter();
    // minimiseKey: the compositor's own key for minimising the active window, as xdotool names it;
    // bHidesCovered: whether it stops presenting a window that another covers whole (mutter; kwin
    // goes on presenting it).
    void MinimisedBoxComesBack(const std::string& minimiseKey, bool bHidesCovered);
};

void DesktopWaylandBoxFrameTest::BoxStaysAndTakesEnter()
{
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        << "the program runs on " << QGuiApplication::platformName().toStdString();
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    QWidget* pMainWidget = W(pMain)->window();
    // Renderings of the main window and of the box, drawn when the user asks for them.
    std::mutex renderingMutex;
    QImage mainRendering, boxRendering, dialogRendering;
    std::atomic<bool> bMainWanted{false}, bBoxWanted{false}, bDialogWanted{false};
    CCancelWatchDlg dlg;
    std::atomic<int> nEnded{0};
    std::atomic<bool> bDone{false}, bMainSeen{false};
    // Whether a box was ever minimised or maximised, if only for a moment.
    std::atomic<bool> bBoxOff{false}, bDialogOff{false};
    QPointer<QWindow> pWatchedBox, pWatchedDialog;
    auto watch = [](QPointer<QWindow>& pWatched, QWindow* pWindow, std::atomic<bool>& bOff) {
        if (pWatched == pWindow)
            return;
        pWatched = pWindow;
        QObject::connect(pWindow, &QWindow::windowStateChanged, [&bOff](Qt::WindowState state) {
            if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
                bOff = true;
        });
    };
    // Whether Qt ever named a window that a box blocks the one with the keyboard: Qt would then ask
    // the compositor to activate it, over the box that asked for the keyboard.
    std::atomic<bool> bBlockedActive{false};
    QObject focusWatch;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &focusWatch, [&bBlockedActive](QWindow* pWindow) {
        if (CQtHeldInput::IsBlocked(pWindow))
            bBlockedActive = true;
    });
    CDeskUser user([&](DeskLook& look) {
        if (bDone) {
            if (CModalFrame* pFrame = GetInnermostModalFrame())
                pFrame->End(-1);
            return;
        }
        look.texts["done"] = std::to_string(nEnded.load());
        if (!pMainWidget->isVisible())
            return;
        look.places["main"] = PlaceOf(pMainWidget);
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (pBox && pBox->isVisible() && pBox->windowHandle()) {
            watch(pWatchedBox, pBox->windowHandle(), bBoxOff);
            look.places["box"] = PlaceOf(pBox);
            // The frame Qt draws around it, where it draws one.
            const QMargins frame = pBox->windowHandle()->frameMargins();
            look.places["box.frame"] = PlaceOf(pBox).marginsAdded(frame);
        }
        QWidget* pDialog = dlg.GetSafeHwnd() ? W(&dlg) : nullptr;
        if (pDialog && pDialog->isVisible() && pDialog->windowHandle()) {
            look.places["dialog"] = PlaceOf(pDialog);
            watch(pWatchedDialog, pDialog->windowHandle(), bDialogOff);
            look.places["dialog.frame"] = PlaceOf(pDialog).marginsAdded(pDialog->windowHandle()->frameMargins());
            if (CWnd* pCancel = dlg.GetDlgItem(IDCANCEL))
                look.places["dialog.cancel"] = PlaceOf(W(pCancel));
        }
        std::lock_guard<std::mutex> lock(renderingMutex);
        if (bDialogWanted.exchange(false) && pDialog && pDialog->isVisible())
            dialogRendering = pDialog->grab().toImage();
        if (bMainWanted.exchange(false))
            mainRendering = pMainWidget->grab().toImage();
        if (bBoxWanted.exchange(false) && pBox && pBox->isVisible())
            boxRendering = pBox->grab().toImage();
    });
    auto findOnScreen = [&](CDeskUser& u, std::atomic<bool>& bWanted, QImage& rendering, QPoint* pAt) {
        return WaitOnScreen(u, renderingMutex, bWanted, rendering, pAt, kSlowMs);
    };
    // A window shown on the screen (the box, the dialog), as the user sees it: its frame there.
    auto frameOnScreen = [&](CDeskUser& u, const std::string& name, std::atomic<bool>& bWanted, QImage& rendering,
                             QRect* pFrame) {
        QPoint at;
        if (!u.WaitFor([&](const DeskLook& look) { return look.Has(name); }, kSlowMs) || !u.WaitForStill(name, kSlowMs) ||
            !findOnScreen(u, bWanted, rendering, &at))
            return false;
        const DeskLook look = u.Look();
        *pFrame = look.places.at(name + ".frame").translated(at - look.places.at(name).topLeft());
        return true;
    };
    auto boxOnScreen = [&](CDeskUser& u, QRect* pFrame) { return frameOnScreen(u, "box", bBoxWanted, boxRendering, pFrame); };
    auto answered = [&](CDeskUser& u, int nEnded) {
        return u.WaitFor([nEnded](const DeskLook& look) { return look.Text("done") == std::to_string(nEnded); }, kSlowMs);
    };
    auto script = [&](CDeskUser& u) {
        ASSERT_TRUE(AlignPointers(u)) << u.LastError();
        // Where the main window shows, before any box covers part of it.
        QPoint mainAt;
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Has("main"); }, kSlowMs) && u.WaitForStill("main", kSlowMs))
            << "the main window did not come up";
        ASSERT_TRUE(findOnScreen(u, bMainWanted, mainRendering, &mainAt)) << "the main window is nowhere on the screen";
        const QRect main(mainAt, u.Look().places.at("main").size());
        bMainSeen = true;
        // The user clicks where a title bar has its minimise and maximise buttons (left of the
        // close box at its right end), rests the pointer there, and answers the box by Enter.
        QRect frame;
        ASSERT_TRUE(boxOnScreen(u, &frame)) << "the box is nowhere on the screen";
        GrabScreen(frame.adjusted(-20, -20, 20, 20)).save(TestPicture(QStringLiteral("wayland_box_title.png")));
        for (const int fromRight : {kMaximiseFromRight, kMinimiseFromRight}) {
            ASSERT_TRUE(u.Click(QPoint(frame.right() - fromRight, frame.top() + kTitleMiddle))) << u.LastError();
            QRect after;
            ASSERT_TRUE(boxOnScreen(u, &after)) << "the box went from the screen after a click " << fromRight
                                                << " px left of its title bar's right end";
            ASSERT_EQ(after.size(), frame.size()) << "the click " << fromRight << " px from the right changed the box's size";
            ASSERT_FALSE(bBoxOff) << "the click " << fromRight << " px left of the title bar's right end minimised or "
                                  << "maximised the box";
            frame = after;
        }
        ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
        ASSERT_TRUE(answered(u, 1)) << "Enter did not answer the box";
        // The next box: the user clicks the main window it blocks, clear of the box, then Enter.
        ASSERT_TRUE(boxOnScreen(u, &frame)) << "the second box is nowhere on the screen";
        const QRect clear = frame.adjusted(-40, -40, 40, 40);
        QPoint onMain;
        for (const QPoint& p : {QPoint(main.left() + 60, main.bottom() - 60), QPoint(main.right() - 60, main.bottom() - 60),
                                QPoint(main.center().x(), main.bottom() - 30)}) {
            if (onMain.isNull() && !clear.contains(p))
                onMain = p;
        }
        ASSERT_FALSE(onMain.isNull()) << "the box covers the main window";
        ASSERT_TRUE(u.Click(onMain)) << u.LastError();
        ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
        const bool bTaken = answered(u, 2);
        if (!bTaken)
            GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_box_keys_lost.png")));
        ASSERT_TRUE(bTaken) << "Enter after a click on the main window did not answer the box";
        // A compositor that activates the window clicked (mutter) did so before it gave the Enter:
        // the box kept the keyboard.
        EXPECT_FALSE(bBlockedActive) << "the click on the main window made it the active window under the box";
        // Nor does a modal dialog's; the user ends it by its 取消.
        ASSERT_TRUE(frameOnScreen(u, "dialog", bDialogWanted, dialogRendering, &frame)) << "the dialog is nowhere on the screen";
        QRect after = frame;
        for (const int fromRight : {kMaximiseFromRight, kMinimiseFromRight}) {
            ASSERT_TRUE(u.Click(QPoint(frame.right() - fromRight, frame.top() + kTitleMiddle))) << u.LastError();
            const bool bBack = frameOnScreen(u, "dialog", bDialogWanted, dialogRendering, &after);
            if (!bBack)
                GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_dialog_gone.png")));
            ASSERT_TRUE(bBack) << "the dialog went from the screen after a click " << fromRight
                               << " px left of its title bar's right end";
            ASSERT_EQ(after.size(), frame.size()) << "the click " << fromRight << " px from the right changed the dialog's size";
            ASSERT_FALSE(bDialogOff) << "the click " << fromRight << " px left of the title bar's right end minimised or "
                                     << "maximised the dialog";
            frame = after;
        }
        GrabScreen(frame.adjusted(-20, -20, 20, 20)).save(TestPicture(QStringLiteral("wayland_dialog_title.png")));
        const DeskLook look = u.Look();
        const QPoint dialogAt = after.topLeft() - look.places.at("dialog.frame").topLeft();
        ASSERT_TRUE(u.Click(look.places.at("dialog.cancel").translated(dialogAt))) << u.LastError();
        const bool bEnded = answered(u, 3);
        if (!bEnded)
            GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_dialog_not_ended.png")));
        EXPECT_TRUE(bEnded) << "a click on the dialog's 取消 did not end it: it is not on the screen";
    };
    user.Act([&](CDeskUser& u) {
        script(u);
        bDone = true;
    });
    while (!bMainSeen && !bDone)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (int i = 0; i < 2 && !bDone; ++i) {
        EXPECT_EQ(AfxMessageBox(G("连接成功！"), MB_OK | MB_ICONINFORMATION), IDOK);
        ++nEnded;
    }
    if (!bDone) {
        dlg.DoModal();
        ++nEnded;
    }
    // The user sees the last box gone.
    while (!bDone)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    bDone = true;
    user.Join();
}

// The compositor's own key for minimising (mutter's Super+H, kwin's Meta+PgDown) minimises a box
// and tells the program nothing: the box is mapped again and answers Enter. One that stays on the
// screen (the next box, with a click on the main window it blocks) or that another program's
// window covers while the user works there is mapped once.
void DesktopWaylandBoxFrameTest::MinimisedBoxComesBack(const std::string& minimiseKey, bool bHidesCovered)
{
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        << "the program runs on " << QGuiApplication::platformName().toStdString();
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    QWidget* pMainWidget = W(pMain)->window();
    std::mutex renderingMutex;
    QImage mainRendering, boxRendering;
    std::atomic<bool> bMainWanted{false}, bBoxWanted{false};
    std::atomic<int> nEnded{0};
    std::atomic<bool> bDone{false}, bMainSeen{false};
    // How often each box was shown (mapped).
    std::atomic<int> anShown[2] = {0, 0};
    struct CShowCount : QObject {
        std::atomic<int>* pShown;
        std::atomic<int>* pEnded;
        bool eventFilter(QObject* pWatched, QEvent* pEvent) override
        {
            if (pEvent->type() == QEvent::Show && qobject_cast<QMessageBox*>(pWatched) && *pEnded < 2)
                ++pShown[pEnded->load()];
            return false;
        }
    } showCount;
    showCount.pShown = anShown;
    showCount.pEnded = &nEnded;
    qApp->installEventFilter(&showCount);
    // The compositor's word on whether it presents the box, asked while another program's window
    // covers it: how long it has not answered.
    std::atomic<bool> bProbe{false};
    QElapsedTimer probeAsked;
    CQtWaylandPresence probe([&probeAsked] { probeAsked.invalidate(); });
    CDeskUser user([&](DeskLook& look) {
        if (bDone) {
            if (CModalFrame* pFrame = GetInnermostModalFrame())
                pFrame->End(-1);
            return;
        }
        look.texts["done"] = std::to_string(nEnded.load());
        if (nEnded < 2)
            look.texts["shown"] = std::to_string(anShown[nEnded].load());
        if (!pMainWidget->isVisible())
            return;
        look.places["main"] = PlaceOf(pMainWidget);
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (pBox && pBox->isVisible() && pBox->windowHandle()) {
            look.places["box"] = PlaceOf(pBox);
            if (bProbe && !probe.Pending() && probe.Ask(pBox->windowHandle()))
                probeAsked.start();
            if (bProbe && probe.Pending() && probeAsked.hasExpired(kCoveredMs))
                look.texts["box"] = "unpresented";
        }
        std::lock_guard<std::mutex> lock(renderingMutex);
        if (bMainWanted.exchange(false))
            mainRendering = pMainWidget->grab().toImage();
        if (bBoxWanted.exchange(false) && pBox && pBox->isVisible())
            boxRendering = pBox->grab().toImage();
    });
    auto boxOnScreen = [&](CDeskUser& u, QPoint* pAt) {
        return u.WaitFor([](const DeskLook& look) { return look.Has("box"); }, kSlowMs) && u.WaitForStill("box", kSlowMs) &&
               WaitOnScreen(u, renderingMutex, bBoxWanted, boxRendering, pAt, kSlowMs);
    };
    auto answered = [&](CDeskUser& u, int nEnded) {
        return u.WaitFor([nEnded](const DeskLook& look) { return look.Text("done") == std::to_string(nEnded); }, kSlowMs);
    };
    auto script = [&](CDeskUser& u) {
        ASSERT_TRUE(AlignPointers(u)) << u.LastError();
        QPoint mainAt;
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Has("main"); }, kSlowMs) && u.WaitForStill("main", kSlowMs))
            << "the main window did not come up";
        ASSERT_TRUE(WaitOnScreen(u, renderingMutex, bMainWanted, mainRendering, &mainAt, kSlowMs))
            << "the main window is nowhere on the screen";
        const QRect main(mainAt, u.Look().places.at("main").size());
        bMainSeen = true;
        QPoint at;
        ASSERT_TRUE(boxOnScreen(u, &at)) << "the box is nowhere on the screen";
        ASSERT_TRUE(u.Keys({minimiseKey})) << u.LastError();
        // Mapped again, and drawn whole there (its caption active, as the program draws it).
        const bool bBack = u.WaitFor([](const DeskLook& look) { return look.Text("shown") == "2"; }, kSlowMs) &&
                           boxOnScreen(u, &at);
        GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_minimised_box_back.png")));
        ASSERT_TRUE(bBack) << "the box minimised by the compositor did not come back on the screen";
        ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
        ASSERT_TRUE(answered(u, 1)) << "Enter did not answer the box that came back";
        EXPECT_EQ(anShown[0], 2) << "the box was mapped again while the compositor presented it";
        // The next box stays; the user clicks the main window it blocks, looks, and answers it.
        ASSERT_TRUE(boxOnScreen(u, &at)) << "the second box is nowhere on the screen";
        const QRect clear = QRect(at, u.Look().places.at("box").size()).adjusted(-40, -40, 40, 40);
        const QPoint onMain(main.left() + 60, main.bottom() - 60);
        ASSERT_FALSE(clear.contains(onMain)) << "the box covers the main window";
        ASSERT_TRUE(u.Click(onMain)) << u.LastError();
        ASSERT_TRUE(boxOnScreen(u, &at)) << "the second box went from the screen after a click on the main window";
        // The user goes to another program, whose window covers the box and takes the keyboard:
        // the compositor no longer presents the box, which stays where the user left it, and is
        // back when that window goes.
        if (bHidesCovered) {
            CChildProcess other(SIGTERM);
            ASSERT_TRUE(other.Start({FindInPath("weston-terminal"), "--maximized", "--shell=/bin/cat"}, true)) << "weston-terminal did not start";
            bProbe = true;
            const bool bCovered = u.WaitFor([](const DeskLook& look) { return look.Text("box") == "unpresented"; }, kSlowMs);
            bProbe = false;
            GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_box_covered.png")));
            ASSERT_TRUE(bCovered) << "the compositor went on presenting the box under another program's window";
        }
        ASSERT_TRUE(boxOnScreen(u, &at)) << "the second box is not on the screen once the other program's window went";
        ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
        ASSERT_TRUE(answered(u, 2)) << "Enter did not answer the second box";
        EXPECT_EQ(anShown[1], 1) << "a box the compositor presented, or another program's window covered, was mapped again";
    };
    user.Act([&](CDeskUser& u) {
        script(u);
        bDone = true;
    });
    while (!bMainSeen && !bDone)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    for (int i = 0; i < 2 && !bDone; ++i) {
        EXPECT_EQ(AfxMessageBox(G("连接成功！"), MB_OK | MB_ICONINFORMATION), IDOK);
        ++nEnded;
    }
    while (!bDone)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    user.Join();
    qApp->removeEventFilter(&showCount);
}

TEST_F(DesktopWaylandBoxFrameTest, NoBoxOrModalDialogIsMinimisedAwayAndABoxTakesEnterAfterAClickOnItsWindowOnMutter)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnMutter(); }))
        return;
    BoxStaysAndTakesEnter();
}

// Weston gives a program's window the keyboard on no request of the program's: the keys go to the
// box by the program alone.
TEST_F(DesktopWaylandBoxFrameTest, NoBoxOrModalDialogIsMinimisedAwayAndABoxTakesEnterAfterAClickOnItsWindowOnWeston)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnWeston(); }))
        return;
    BoxStaysAndTakesEnter();
}
TEST_F(DesktopWaylandBoxFrameTest, ABoxTheCompositorMinimisedUntoldComesBackOnMutter)
{
    SkipWithout({"xdotool", "weston-terminal"});
    if (RanAsWaylandClient([] { RunTestOnMutter(); }))
        return;
    MinimisedBoxComesBack("super+h", true);
}
TEST_F(DesktopWaylandBoxFrameTest, ABoxTheCompositorMinimisedUntoldComesBackOnKwin)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnKwin(); }))
        return;
    MinimisedBoxComesBack("super+Next", false);
}
}  // namespace
