// A box over the main window, with the program a native Wayland client (OnWeston.h): the user can
// answer it, never lose it. Its title bar has no minimise or maximise button, and once the user
// clicked the window it blocks, the box keeps the keyboard and Enter still answers it. A modal dialog's title bar has neither.
// A box the user cannot see comes back once he acts on the program (DesktopWaylandBringBackTest).
#include <gtest/gtest.h>

#include <QCoreApplication>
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
#include "platform/core/Dialog.h"
#include "res/Resource.h"
#include "OnWeston.h"
#include "ScreenGrab.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/wayland/QtWaylandBringBack.h"
#include "tests/platform/qt/CancelWatchDlg.h"
#include "tests/support/ChildProcess.h"

namespace {
// How long the program may take to show a window or a box on a loaded machine.
constexpr int kSlowMs = 30000;
// How long a box brought back may take to show again after the user's action: about a second,
// with room for a loaded machine (and for the looks at the screen), less than a timer of seconds.
constexpr int kBackMs = 6000;

class DesktopWaylandBoxFrameTest : public DesktopProgramTest {
protected:
    // The test in the child, a client of the compositor.
    void BoxStaysAndTakesEnter();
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
        look.texts["presses"] = std::to_string(CQtWaylandBringBack::Presses());
        look.texts["away"] = CQtWaylandBringBack::Away() ? "1" : "0";
        look.texts["activation"] = CQtWaylandBringBack::CanActivate() ? "1" : "0";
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
        // The user waits to see the box in front after his click (keys typed while it was being
        // brought back are not the box's).
        const std::string presses = u.Look().Text("presses");
        ASSERT_TRUE(u.Click(onMain)) << u.LastError();
        // (Where the program cannot ask for activation, it reads no presses.)
        ASSERT_TRUE(u.WaitFor(
            [&](const DeskLook& look) {
                return (look.Text("presses") != presses || look.Text("activation") == "0") && look.Text("away") == "0";
            },
            kSlowMs))
            << "the box was not brought back after a click on the main window";
        ASSERT_TRUE(boxOnScreen(u, &frame)) << "the box went from the screen after a click on the main window";
        ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
        const bool bTaken = answered(u, 2);
        if (!bTaken)
            GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_box_keys_lost.png")));
        ASSERT_TRUE(bTaken) << "Enter after a click on the main window did not answer the box";
        // A compositor that activates the window clicked (mutter) did so before it gave the Enter:
        // the box kept the keyboard.
        EXPECT_FALSE(bBlockedActive) << "the click on the main window made it the active window under the box";
        // Nor does a modal dialog's; the user ends it by its 取消.
        const bool bDialogShown = frameOnScreen(u, "dialog", bDialogWanted, dialogRendering, &frame);
        if (!bDialogShown)
            GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_dialog_nowhere.png")));
        ASSERT_TRUE(bDialogShown) << "the dialog is nowhere on the screen";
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

// A box over a modal dialog and over a job window, on each compositor: the user does what hides the
// box there (the compositor's own minimise, untold to the program; a click on the window it
// blocks, which a compositor may raise over it; weston's maximise of the window it blocks) and the
// box is on the screen again within about a second, and answers Enter; so is a job window the
// compositor minimised. Where the compositor keeps the box in front (cage), nothing is mapped anew.
struct SBringBack {
    const char* pszName;
    void (*runOn)();
    bool bClick;                    // the user clicks the window the box blocks, clear of the box
    std::vector<std::string> keys;  // then gives the compositor these keys
    bool bNoRemap;                  // nothing may be mapped anew
};

// A window that raises a box over itself when the user's thread asks: modal (its timer runs in its
// own loop) or a job window (modeless, the program's thread raises the box).
class CBoxOverDlg : public CDialog {
public:
    CBoxOverDlg(std::atomic<bool>& bRaise, std::atomic<int>& nEnded)
        : CDialog(IDD_CONNECT), m_bRaise(bRaise), m_nEnded(nEnded)
    {
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (IsModal())
            SetTimer(1, 50);
        return TRUE;
    }
    void OnTimer(UINT nIDEvent) override
    {
        if (nIDEvent != 1 || !m_bRaise)
            return;
        KillTimer(1);
        EXPECT_EQ(AfxMessageBox(G("连接成功！"), MB_OK | MB_ICONINFORMATION), IDOK);
        ++m_nEnded;
    }

private:
    std::atomic<bool>& m_bRaise;
    std::atomic<int>& m_nEnded;
};

void PrintTo(const SBringBack& c, std::ostream* pOut)
{
    *pOut << c.pszName;
}

class DesktopWaylandBringBackTest : public DesktopProgramTest, public ::testing::WithParamInterface<SBringBack> {};

TEST_P(DesktopWaylandBringBackTest, ABoxTheUserCannotSeeComesBackWhenHeActs)
{
    const SBringBack& c = GetParam();
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient(c.runOn))
        return;
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    std::mutex renderingMutex;
    QImage blockedRendering, boxRendering;
    std::atomic<bool> bBlockedWanted{false}, bBoxWanted{false}, bRaise{false}, bDone{false}, bSaveRendering{false},
        bJobDone{false};
    std::atomic<int> nEnded{0};
    CBoxOverDlg* pBlocked = nullptr;  // the window the box blocks, once up
    int nPhase = 0;                   // 0: over the dialog, 1: over the job window
    CDeskUser user([&](DeskLook& look) {
        if (bDone) {
            if (CModalFrame* pFrame = GetInnermostModalFrame())
                pFrame->End(-1);
            return;
        }
        look.texts["done"] = std::to_string(nEnded.load());
        look.texts["away"] = CQtWaylandBringBack::Away() ? "1" : "0";
        look.texts["broughtBack"] = std::to_string(CQtWaylandBringBack::BringBacks());
        look.texts["canActivate"] = CQtWaylandBringBack::CanActivate() ? "1" : "0";
        look.texts["phase"] = std::to_string(nPhase);
        QWidget* pBlockedWidget = pBlocked && pBlocked->GetSafeHwnd() ? W(pBlocked) : nullptr;
        if (pBlockedWidget && pBlockedWidget->isVisible() && pBlockedWidget->windowHandle()) {
            look.places["blocked"] = PlaceOf(pBlockedWidget);
            if (CWnd* pCancel = pBlocked->GetDlgItem(IDCANCEL))
                look.places["blocked.cancel"] = PlaceOf(W(pCancel));
        }
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (pBox && pBox->isVisible() && pBox->windowHandle()) {
            look.places["box"] = PlaceOf(pBox);
            look.texts["box.presented"] = CQtWindowSystem::Presented(pBox->windowHandle()) ? "1" : "0";
            // Where the program follows the compositor's keyboard: whether the box has it.
            look.texts["box.keys"] =
                !CQtWaylandBringBack::CanActivate() || CQtWaylandBringBack::KeyboardWindow() == pBox->windowHandle() ? "1" : "0";
        }
        if (bSaveRendering.exchange(false) && pBlockedWidget)
            pBlockedWidget->grab().save(TestPicture(QStringLiteral("wayland_blocked_rendering.png")));
        std::lock_guard<std::mutex> lock(renderingMutex);
        if (bBlockedWanted.exchange(false) && pBlockedWidget && pBlockedWidget->isVisible())
            blockedRendering = pBlockedWidget->grab().toImage();
        if (bBoxWanted.exchange(false) && pBox && pBox->isVisible())
            boxRendering = pBox->grab().toImage();
    });
    auto onScreen = [&](CDeskUser& u, const std::string& name, std::atomic<bool>& bWanted, QImage& rendering,
                        QRect* pRect, int nMs) {
        QPoint at;
        if (!u.WaitFor([&](const DeskLook& look) { return look.Has(name); }, nMs) ||
            !WaitOnScreen(u, renderingMutex, bWanted, rendering, &at, nMs))
            return false;
        *pRect = QRect(at, u.Look().places.at(name).size());
        return true;
    };
    // A window on the screen again, within about a second: where it was or anywhere, as it is drawn
    // now. Its caption is left out (a compositor may show it drawn inactive a moment longer).
    auto back = [&](CDeskUser& u, const QRect& was, std::atomic<bool>& bWanted, QImage& wanted) {
        return u.WaitFor(
            [&](const DeskLook&) {
                QImage rendering;
                {
                    std::lock_guard<std::mutex> lock(renderingMutex);
                    rendering = std::exchange(wanted, QImage());
                }
                bWanted = true;
                if (rendering.isNull())
                    return false;
                rendering = rendering.copy(0, kTitleMiddle * 2, rendering.width(), rendering.height() - kTitleMiddle * 2);
                QPoint at;
                return FindOnScreen(rendering, GrabScreen(was.adjusted(-2, kTitleMiddle * 2 - 2, 2, 2)), &at) ||
                       FindOnScreen(rendering, GrabScreen(QRect(0, 0, 1280, 1024)), &at);
            },
            kBackMs);
    };
    // Where the program can ask the compositor for a window, the user's action is taken once the
    // program began to bring the window back (since nBefore).
    auto taken = [&](CDeskUser& u, int nBefore) {
        return u.WaitFor(
            [nBefore](const DeskLook& look) {
                return look.Text("canActivate") != "1" || std::stoi(look.Text("broughtBack")) > nBefore;
            },
            kSlowMs);
    };
    auto script = [&](CDeskUser& u) {
        ASSERT_TRUE(AlignPointers(u)) << u.LastError();
        for (const char* pszOver : {"dialog", "job window"}) {
            const int nEnd = nEnded + 1;
            QRect blocked, box;
            const std::string phase = std::string(pszOver) == "dialog" ? "0" : "1";
            ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("phase") == phase && look.Has("blocked"); },
                                  kSlowMs));
            const bool bShown = onScreen(u, "blocked", bBlockedWanted, blockedRendering, &blocked, kSlowMs);
            if (!bShown) {
                GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_blocked_nowhere.png")));
                bSaveRendering = true;
                u.Look();
            }
            ASSERT_TRUE(bShown) << "the " << pszOver << " is nowhere on the screen";
            bRaise = true;
            ASSERT_TRUE(onScreen(u, "box", bBoxWanted, boxRendering, &box, kSlowMs))
                << "the box over the " << pszOver << " is nowhere on the screen";
            // The user's action is taken once the program begins to bring the box back, where it
            // can: till then the box may still show from before the compositor took it away.
            const int nBroughtBack = std::stoi(u.Look().Text("broughtBack"));
            if (c.bClick) {
                // Clear of the box and of the window's buttons.
                const QRect clear = box.adjusted(-20, -20, 20, 20);
                QPoint on;
                for (const QPoint& p : {blocked.topLeft() + QPoint(40, 50), blocked.topRight() + QPoint(-40, 50),
                                        blocked.bottomLeft() + QPoint(20, -60)}) {
                    if (on.isNull() && !clear.contains(p) && blocked.contains(p))
                        on = p;
                }
                ASSERT_FALSE(on.isNull()) << "the box covers the " << pszOver;
                ASSERT_TRUE(u.Click(on)) << u.LastError();
            }
            if (!c.keys.empty()) {
                ASSERT_TRUE(u.Keys(c.keys)) << u.LastError();
            }
            ASSERT_TRUE(taken(u, nBroughtBack)) << "the program never began to bring back the box over the " << pszOver;
            const bool bBack = back(u, box, bBoxWanted, boxRendering);
            if (!bBack)
                GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_box_not_back.png")));
            ASSERT_TRUE(bBack) << "the box over the " << pszOver << " is not on the screen " << kBackMs
                               << " ms after the user's action";
            // What the user types once he sees it is the box's: a box presented stays so under a
            // minimise, so he waits for it to have the keyboard again, as a user sees by its title bar.
            ASSERT_TRUE(u.WaitFor(
                [](const DeskLook& look) {
                    return look.Text("away") == "0" && look.Text("box.presented") == "1" && look.Text("box.keys") == "1";
                },
                kSlowMs))
                << "the box that came back is not presented with the keyboard; seen: " << u.Look().Describe();
            ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([nEnd](const DeskLook& look) { return look.Text("done") == std::to_string(nEnd); },
                                  kSlowMs))
                << "Enter did not answer the box over the " << pszOver;
            bRaise = false;
            if (std::string(pszOver) == "dialog") {
                // The dialog ends by its 取消, where it shows now.
                QRect now;
                ASSERT_TRUE(onScreen(u, "blocked", bBlockedWanted, blockedRendering, &now, kSlowMs));
                const DeskLook look = u.Look();
                ASSERT_TRUE(u.Click(look.places.at("blocked.cancel").translated(now.topLeft() - look.places.at("blocked").topLeft())))
                    << u.LastError();
                ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return l.Text("phase") == "1"; }, kSlowMs))
                    << "a click on the dialog's 取消 did not end it";
            } else if (!c.bClick) {
                // The job window alone, the user in it, minimised by the compositor: back as its box.
                QRect job;
                ASSERT_TRUE(onScreen(u, "blocked", bBlockedWanted, blockedRendering, &job, kSlowMs));
                const int nJobBroughtBack = std::stoi(u.Look().Text("broughtBack"));
                ASSERT_TRUE(u.Click(job.topLeft() + QPoint(40, 50))) << u.LastError();
                ASSERT_TRUE(u.Keys(c.keys)) << u.LastError();
                ASSERT_TRUE(taken(u, nJobBroughtBack)) << "the program never began to bring back the job window";
                const bool bJobBack = back(u, job, bBlockedWanted, blockedRendering);
                if (!bJobBack)
                    GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_job_not_back.png")));
                ASSERT_TRUE(bJobBack) << "the job window is not on the screen " << kBackMs << " ms after the compositor minimised it";
            }
        }
        bJobDone = true;
        if (c.bNoRemap) {
            EXPECT_EQ(CQtWaylandBringBack::Remaps(), 0) << "a box the compositor kept in front was mapped anew";
        }
    };
    user.Act([&](CDeskUser& u) {
        script(u);
        bDone = true;
    });
    {
        CBoxOverDlg dlg(bRaise, nEnded);
        pBlocked = &dlg;
        dlg.DoModal();
        pBlocked = nullptr;
    }
    nPhase = 1;
    if (!bDone) {
        CBoxOverDlg job(bRaise, nEnded);
        job.Create(IDD_CONNECT, pMain);
        job.ShowWindow(SW_SHOW);
        pBlocked = &job;
        while (!bRaise && !bDone)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!bDone)
            job.OnTimer(1);
        while (!bJobDone && !bDone)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        pBlocked = nullptr;
        job.DestroyWindow();
    }
    while (!bDone)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    user.Join();
}

const SBringBack kBringBackCases[] = {
    {"Mutter", [] { RunTestOnMutter(); }, false, {"super+h"}, false},
    {"Kwin", [] { RunTestOnKwin(); }, false, {"super+Next"}, false},
    {"Sway", [] { RunTestOnSway(); }, true, {}, false},
    // Weston's maximise of the window clicked.
    {"Weston", [] { RunTestOnWeston(); }, true, {"super+shift+m"}, false},
    {"Cage", [] { RunTestOnCage(); }, true, {}, true},
};
INSTANTIATE_TEST_SUITE_P(, DesktopWaylandBringBackTest, ::testing::ValuesIn(kBringBackCases),
                         [](const ::testing::TestParamInfo<SBringBack>& info) { return std::string(info.param.pszName); });
}  // namespace
