// What a compositor does to the program's windows, with the program a native Wayland client of
// weston (OnWeston.h): it maximises a box, a modal dialog and a job window, each of a fixed size,
// by its key and gives them back; its kiosk shell makes a box without an owner full screen, and
// offers a dialog with an owner the whole output. The program lives with it all: a window is drawn
// at the size configured (weston ends a program that draws another), its controls where they were,
// a window of fixed size, or a sizable one with an owner (a file dialog), that the compositor merely
// offers its whole output keeps its own size, wholly on the screen, and nothing fights the
// compositor. A title bar shows its window active only while the compositor gives it the keyboard,
// which the kiosk gives no window once a dialog ends, until the user clicks one.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>

#include "DesktopTest.h"
#include "OnWeston.h"
#include "ScreenGrab.h"
#include "platform/core/MessageBox.h"
#include "platform/sys/ShellOpen.h"
#include "res/Resource.h"
#include "tests/platform/qt/CancelWatchDlg.h"

namespace {
constexpr int kSlowMs = 30000;
// The processor time the program's own thread (the process's first) has used so far, in ticks.
long long ProgramThreadTicks()
{
    std::ifstream stat("/proc/self/task/" + std::to_string(getpid()) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::stoll(field);
        if (i == 15) {
            stime = std::stoll(field);
            break;
        }
    }
    return utime + stime;
}

// The processor time the whole program has used so far, in ticks.
long long ProgramTicks()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long long ticks = 0;
    for (int i = 3; fields >> field && i <= 15; ++i) {
        if (i >= 14)
            ticks += std::stoll(field);
    }
    return ticks;
}

// Runs the test as a client of weston's kiosk shell.
void RunTestOnKioskWeston(const std::string& report = "")
{
    WestonOptions kiosk;
    kiosk.shell = "kiosk-shell.so";
    RunTestOnWeston(report, kiosk);
}

class DesktopWaylandStateTest : public DesktopProgramTest {
protected:
    void WindowsOfFixedSizeLiveWithTheCompositorsState();
    void BoxLivesWithAKiosk();
    void OwnedDialogsShowWholeUnderAKiosk();
    void MaximisedMainWindowMinimisedAndRestored();
    void KeyboardShownTrulyAfterADialogUnderAKiosk();
};

void DesktopWaylandStateTest::WindowsOfFixedSizeLiveWithTheCompositorsState()
{
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    ASSERT_NE(Start(), nullptr);
    CCancelWatchDlg dlg, job;
    std::mutex renderingMutex;
    QImage rendering;
    std::atomic<bool> bWanted{false}, bDone{false}, bOff{false};
    std::atomic<int> nEnded{0};
    QPointer<QWindow> pWatched;
    CDeskUser user([&](DeskLook& look) {
        if (bDone) {
            if (CModalFrame* pFrame = GetInnermostModalFrame())
                pFrame->End(-1);
            return;
        }
        look.texts["ended"] = std::to_string(nEnded + job.m_nCancels);
        // The window of the case under way, and a control of its client area.
        QWidget* pWindow = nullptr;
        QWidget* pControl = nullptr;
        std::string kind;
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (pBox && pBox->isVisible()) {
            kind = "box";
            pWindow = pBox;
            pControl = pBox->defaultButton();
        } else {
            for (auto [pDlg, name] : {std::pair<CDialog*, const char*>{&dlg, "dialog"}, {&job, "job window"}}) {
                if (pDlg->GetSafeHwnd() && W(pDlg)->isVisible() && pDlg->GetDlgItem(IDCANCEL)) {
                    kind = name;
                    pWindow = W(pDlg)->window();
                    pControl = W(pDlg->GetDlgItem(IDCANCEL));
                }
            }
        }
        if (!pWindow || !pControl || !pWindow->windowHandle())
            return;
        if (pWatched != pWindow->windowHandle()) {
            pWatched = pWindow->windowHandle();
            QObject::connect(pWatched, &QWindow::windowStateChanged, [&bOff](Qt::WindowState state) {
                if (state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
                    bOff = true;
            });
        }
        look.texts["kind"] = kind;
        look.texts["state"] = StateName(pWindow->windowHandle()->windowStates());
        look.places["window"] = PlaceOf(pWindow);
        look.places["window.frame"] = PlaceOf(pWindow).marginsAdded(pWindow->windowHandle()->frameMargins());
        look.places["control"] = QRect(pControl->mapTo(pWindow, QPoint(0, 0)), pControl->size());
        std::lock_guard<std::mutex> lock(renderingMutex);
        if (bWanted.exchange(false))
            rendering = pWindow->grab().toImage();
    });
    // The window on the screen as the user sees it: its frame there.
    auto frameOnScreen = [&](CDeskUser& u, QRect* pFrame) {
        QPoint at;
        if (!u.WaitForStill("window", kSlowMs) || !WaitOnScreen(u, renderingMutex, bWanted, rendering, &at, kSlowMs))
            return false;
        const DeskLook look = u.Look();
        *pFrame = look.places.at("window.frame").translated(at - look.places.at("window").topLeft());
        return true;
    };
    auto windowCase = [&](CDeskUser& u, const std::string& kind, const char* pszEndKey) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("kind") == kind; }, kSlowMs))
            << "the " << kind << " did not come up";
        QRect frame;
        ASSERT_TRUE(frameOnScreen(u, &frame)) << "the " << kind << " is nowhere on the screen";
        const DeskLook own = u.Look();
        if (kind == "job window")
            GrabScreen(frame.adjusted(-20, -20, 20, 20)).save(TestPicture(QStringLiteral("wayland_job_title.png")));
        // A click where a title bar has its maximise and minimise buttons changes nothing.
        bOff = false;
        for (const int fromRight : {kMaximiseFromRight, kMinimiseFromRight}) {
            ASSERT_TRUE(u.Click(QPoint(frame.right() - fromRight, frame.top() + kTitleMiddle))) << u.LastError();
            QRect after;
            ASSERT_TRUE(frameOnScreen(u, &after)) << "the " << kind << " went after a click " << fromRight
                                                  << " px left of its title bar's right end";
            ASSERT_EQ(after.size(), frame.size()) << "the click " << fromRight << " px from the right resized the " << kind;
            ASSERT_FALSE(bOff) << "the click " << fromRight << " px from the right minimised or maximised the " << kind;
            frame = after;
        }
        // The compositor's key maximises the window (it has the keyboard since the click): drawn at
        // the size configured, its controls where they were; the key again gives it back.
        const QSize ownSize = own.places.at("window").size();
        ASSERT_TRUE(u.Keys({"super+shift+m"})) << u.LastError();
        const bool bMaximised = u.WaitFor(
            [&](const DeskLook& look) {
                return look.Text("state") == "maximised" && look.Has("window") && look.places.at("window").size() != ownSize;
            },
            kSlowMs);
        ASSERT_TRUE(bMaximised) << "the " << kind << " was not drawn maximised: " << u.Look().Text("state");
        QRect maximised;
        const bool bSeen = frameOnScreen(u, &maximised);
        GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QString::fromStdString("wayland_maximised_" + kind + ".png")));
        ASSERT_TRUE(bSeen) << "the maximised " << kind << " is nowhere on the screen";
        EXPECT_EQ(u.Look().places.at("control"), own.places.at("control"))
            << "the " << kind << "'s controls moved in it when it was maximised";
        ASSERT_TRUE(u.Keys({"super+shift+m"})) << u.LastError();
        ASSERT_TRUE(u.WaitFor(
            [&](const DeskLook& look) {
                return look.Text("state") == "normal" && look.Has("window") && look.places.at("window").size() == ownSize;
            },
            kSlowMs))
            << "the " << kind << " did not come back to its size: " << u.Look().Text("state");
        EXPECT_EQ(u.Look().places.at("control"), own.places.at("control"));
        const int nBefore = std::stoi(u.Look().Text("ended"));
        ASSERT_TRUE(u.Keys({pszEndKey})) << u.LastError();
        ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("ended") == std::to_string(nBefore + 1); },
                              kSlowMs))
            << pszEndKey << " did not end the " << kind;
    };
    user.Act([&](CDeskUser& u) {
        [&] {
            ASSERT_TRUE(AlignPointers(u)) << u.LastError();
            windowCase(u, "box", "Return");
            windowCase(u, "dialog", "Escape");
            windowCase(u, "job window", "Escape");
        }();
        bDone = true;
    });
    if (!bDone)
        AfxMessageBox(G("连接成功！"), MB_OK | MB_ICONINFORMATION);
    ++nEnded;
    if (!bDone)
        dlg.DoModal();
    ++nEnded;
    // A job window runs beside the main window, in the program's own loop; Esc cancels it.
    if (!bDone) {
        job.Create(IDD_WRITE_ALL);
        // A caption that carries its job's progress, wider than the window (wayland_job_title.png).
        job.SetWindowText(G("写入参数到站别 01，写完站别 01 后取下一站别"));
        job.ShowWindow(SW_SHOW);
        CUntilDone until(bDone);
        until.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
        until.SetTimer(1, 20);
        RunMessageLoop();
        until.DestroyWindow();
    }
    bDone = true;
    user.Join();
    if (job.GetSafeHwnd())
        job.DestroyWindow();
}

// weston ends a program whose maximised window commits a size it did not configure.
TEST_F(DesktopWaylandStateTest, ABoxADialogAndAJobWindowLiveThroughTheCompositorsMaximiseOnWeston)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnWeston(); }))
        return;
    WindowsOfFixedSizeLiveWithTheCompositorsState();
}

void DesktopWaylandStateTest::BoxLivesWithAKiosk()
{
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    // No window of the program's shows: the box has no owner, which the kiosk makes full screen.
    pMain->ShowWindow(SW_HIDE);
    std::atomic<bool> bDone{false}, bEnded{false};
    std::atomic<bool> bQuiet{false};
    std::atomic<long long> nLooks{0};
    CDeskUser user([&](DeskLook& look) {
        ++nLooks;
        if (bDone) {
            if (CModalFrame* pFrame = GetInnermostModalFrame())
                pFrame->End(-1);
            return;
        }
        if (bQuiet)
            return;  // the user only reads: the looks cost the program next to nothing
        look.texts["ended"] = bEnded ? "yes" : "no";
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (pBox && pBox->isVisible() && pBox->windowHandle()) {
            look.places["box"] = PlaceOf(pBox);
            look.texts["state"] = StateName(pBox->windowHandle()->windowStates());
            // What the box draws of its own (its title bar and client area), in the window.
            QRect drawn = pBox->contentsRect();
            for (QWidget* pChild : pBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (pChild->isVisible())
                    drawn |= pChild->geometry();
            }
            look.places["drawn"] = drawn;
        }
    });
    user.Act([&](CDeskUser& u) {
        [&] {
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Has("box"); }, kSlowMs)) << "no box came up";
            // While the user reads the box (some hundred looks), the program rests.
            bQuiet = true;
            const long long ticks = ProgramThreadTicks(), allTicks = ProgramTicks();
            const long long nFirst = nLooks, startMs = CDeskUser::NowMs();
            ASSERT_TRUE(u.WaitFor([&](const DeskLook&) { return nLooks >= nFirst + 200; }, kSlowMs));
            const double busy = double(ProgramThreadTicks() - ticks) / double(sysconf(_SC_CLK_TCK));
            const double allBusy = double(ProgramTicks() - allTicks) / double(sysconf(_SC_CLK_TCK));
            const double spanS = double(CDeskUser::NowMs() - startMs) / 1000.0;
            bQuiet = false;
            EXPECT_LT(busy, 0.5 * spanS) << "the program's thread was busy " << busy << " s of " << spanS << " s";
            EXPECT_LT(allBusy, 0.4 * spanS) << "the program was busy " << allBusy << " s of " << spanS << " s";
            std::printf("kiosk box: the program busy %.2f s of %.2f s\n", allBusy, spanS);
            EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Has("box") && look.Text("state") != "normal"; },
                                  kSlowMs) &&
                        u.WaitForStill("box", kSlowMs))
                << "the box did not stay at the size the kiosk gives it: " << u.Look().Text("state");
            // Drawn in the middle of the screen the kiosk's box fills.
            const DeskLook look = u.Look();
            const QPoint off = look.places.at("drawn").center() - QRect(QPoint(0, 0), look.places.at("box").size()).center();
            EXPECT_LE(std::abs(off.x()), 2) << "the box is drawn off the middle by " << off.x() << " px across";
            EXPECT_LE(std::abs(off.y()), 2) << "the box is drawn off the middle by " << off.y() << " px down";
            GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_kiosk_box.png")));
            ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("ended") == "yes"; }, kSlowMs))
                << "Enter did not answer the box";
        }();
        bDone = true;
    });
    if (!bDone) {
        EXPECT_EQ(AfxMessageBox(G("连接成功！"), MB_OK | MB_ICONINFORMATION), IDOK);
    }
    bEnded = true;
    while (!bDone)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    user.Join();
}

// weston's kiosk shell makes every window without a parent full screen, again whenever it is
// asked otherwise.
TEST_F(DesktopWaylandStateTest, ABoxLivesFullScreenUnderAKioskAndTakesEnterOnWeston)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnKioskWeston("kiosk box:"); }))
        return;
    BoxLivesWithAKiosk();
}

// cage makes every window without a parent fill its output.
TEST_F(DesktopWaylandStateTest, ABoxWithoutAnOwnerIsCentredAndTakesEnterOnCage)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnCage("kiosk box:"); }))
        return;
    BoxLivesWithAKiosk();
}

void DesktopWaylandStateTest::OwnedDialogsShowWholeUnderAKiosk()
{
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    // Connected, so that the read and write dialogs open.
    CDriveSimProcess sim(SIGKILL);
    ASSERT_TRUE(sim.Launch({"--station", "1:4600KR:QXWKLPZC0050YR", "--quiet"}));
    ASSERT_NO_FATAL_FAILURE(StartConnected(sim.Link(), "01 "));
    CFrameWnd* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    ASSERT_NE(pMain, nullptr);
    QWidget* pMainWidget = W(pMain)->window();
    QMenuBar* pBar = MenuBarOf(*CQtScreen::Get(), pMain);
    ASSERT_NE(pBar, nullptr);
    // Each opened from the main window's menu with the mouse: the menu's title, then its item; and
    // closed by its close box, or a key where it says (the model's choice makes the document the
    // later ones need). A dialog of the program's is named by its template, a file dialog by its
    // caption; the file dialogs are sizable.
    const struct {
        const char* pszName;
        std::string id;
        const char* pszMenu;
        const char* pszItem;
        const char* pszEndKey;
    } dialogs[] = {{"about", std::to_string(IDD_ABOUTBOX), u8"帮助", u8"关于", nullptr},
                   {"connect", std::to_string(IDD_CONNECT), u8"操作", u8"连接", nullptr},
                   {"read", std::to_string(IDD_READ_PARAMS), u8"操作", u8"读参数", nullptr},
                   {"open", u8"打开", u8"文件", u8"打开", nullptr},
                   {"model", std::to_string(IDD_MODEL_SELECT), u8"文件", u8"新建", "Return"},
                   {"saveas", u8"另存为", u8"文件", u8"另存为", nullptr},
                   {"write", std::to_string(IDD_WRITE_PARAMS), u8"操作", u8"写参数", nullptr}};
    std::atomic<int> nDialog{0};
    std::mutex renderingMutex;
    QImage rendering;
    std::atomic<bool> bWanted{false}, bDone{false};
    CDeskUser user([&](DeskLook& look) {
        CModalFrame* pFrame = GetInnermostModalFrame();
        if (bDone) {
            if (pFrame)
                pFrame->End(-1);
            return;
        }
        look.places["output"] = QGuiApplication::primaryScreen()->geometry();
        look.places["main"] = PlaceOf(pMainWidget);
        // The dialog's menu on the menu bar, and its item once the menu is open.
        const auto& wanted = dialogs[nDialog];
        for (QAction* pAction : pBar->actions()) {
            if (pAction->text().startsWith(QString::fromUtf8(wanted.pszMenu)))
                look.places["title"] =
                    QRect(pBar->mapToGlobal(pBar->actionGeometry(pAction).topLeft()), pBar->actionGeometry(pAction).size());
        }
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            auto* pMenu = qobject_cast<QMenu*>(pWidget);
            for (QAction* pAction : pMenu && pMenu->isVisible() ? pMenu->actions() : QList<QAction*>()) {
                if (pAction->text().startsWith(QString::fromUtf8(wanted.pszItem)))
                    look.places["item"] = QRect(pMenu->mapToGlobal(pMenu->actionGeometry(pAction).topLeft()),
                                                pMenu->actionGeometry(pAction).size());
            }
        }
        CWnd* pDialog = pFrame && pFrame->m_kind == CModalFrame::Dialog ? CWnd::FromHandle(pFrame->m_hDialog) : nullptr;
        QWidget* pWindow = pDialog ? W(pDialog)->window() : nullptr;
        if (pFrame && pFrame->m_kind == CModalFrame::FileDialog)
            pWindow = CQtScreen::Get()->CurrentFileDialog();
        if (!pWindow || !pWindow->isVisible() || !pWindow->windowHandle())
            return;
        look.texts["dialog"] = pDialog ? std::to_string(pFrame->m_nTemplateId) : pWindow->windowTitle().toStdString();
        look.places["window"] = PlaceOf(pWindow);
        // Its title bar: what the window draws across its top.
        if (QWidget* pTitleBar = pWindow->childAt(pWindow->width() / 2, 2))
            look.places["bar"] = pTitleBar->geometry();
        std::lock_guard<std::mutex> lock(renderingMutex);
        if (bWanted.exchange(false))
            rendering = pWindow->grab().toImage();
    });
    // Where the title bar of the dialog's rendering shows whole on the compositor's output, once
    // it does.
    auto barOnOutput = [&](CDeskUser& u, QRect* pBar) {
        return u.WaitFor(
            [&](const DeskLook& look) {
                QImage seen;
                {
                    std::lock_guard<std::mutex> lock(renderingMutex);
                    seen = std::exchange(rendering, QImage());
                }
                QPoint at;
                if (seen.isNull() || !look.Has("bar") || seen.size() != look.places.at("window").size() ||
                    !FindOnScreen(seen.copy(look.places.at("bar")), GrabScreen(look.places.at("output")), &at)) {
                    bWanted = true;
                    return false;
                }
                *pBar = QRect(at + look.places.at("output").topLeft(), look.places.at("bar").size());
                return true;
            },
            kSlowMs);
    };
    RunLoopWithUser(user, [&](CDeskUser& u) {
        [&] {
            ASSERT_TRUE(AlignPointers(u)) << u.LastError();
            // The kiosk gives the main window the whole output: where the program places its menu
            // is where it shows.
            ASSERT_TRUE(u.WaitFor(
                [](const DeskLook& look) { return look.Has("main") && look.places.at("main") == look.places.at("output"); },
                kSlowMs))
                << "the main window does not fill the output";
            for (const auto& dialog : dialogs) {
                SCOPED_TRACE(dialog.pszName);
                nDialog = int(&dialog - dialogs);
                QRect title, item;
                ASSERT_TRUE(u.WaitForStill("title", kSlowMs, &title)) << "no menu on the menu bar";
                ASSERT_TRUE(u.Click(title)) << u.LastError();
                ASSERT_TRUE(u.WaitForStill("item", kSlowMs, &item)) << "the menu did not open";
                ASSERT_TRUE(u.Click(item)) << u.LastError();
                const std::string& id = dialog.id;
                ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("dialog") == id; }, kSlowMs))
                    << "the dialog did not come up";
                QRect bar;
                const bool bSeen = u.WaitForStill("window", kSlowMs) && barOnOutput(u, &bar);
                GrabScreen(QRect(0, 0, 1280, 1024))
                    .save(TestPicture(QStringLiteral("wayland_kiosk_%1.png").arg(QLatin1String(dialog.pszName))));
                const DeskLook look = u.Look();
                ASSERT_TRUE(bSeen) << "the dialog's title bar is not wholly on the screen; the dialog is "
                                   << look.places.at("window").width() << "x" << look.places.at("window").height();
                // The whole window where its title bar shows: its buttons and fields too.
                const QRect window(bar.topLeft() - look.places.at("bar").topLeft(), look.places.at("window").size());
                EXPECT_TRUE(look.places.at("output").contains(window))
                    << "the dialog runs off the screen: " << window.x() << "," << window.y() << " " << window.width()
                    << "x" << window.height();
                if (dialog.pszEndKey)
                    ASSERT_TRUE(u.Keys({dialog.pszEndKey})) << u.LastError();
                else
                    ASSERT_TRUE(u.Click(QPoint(bar.right() - kCloseFromRight, bar.top() + kTitleMiddle))) << u.LastError();
                ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("dialog") != id; }, kSlowMs))
                    << "the dialog did not close";
            }
        }();
        bDone = true;
    });
}

// weston's kiosk shell offers a window with an owner the whole output, with no state.
TEST_F(DesktopWaylandStateTest, DialogsWithAnOwnerShowWholeUnderAKioskAndCloseByTheirCloseBoxOnWeston)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnKioskWeston(); }))
        return;
    OwnedDialogsShowWholeUnderAKiosk();
}

// Counts the keys the compositor gives a window.
class CKeyCounter : public QObject {
public:
    explicit CKeyCounter(QWindow* pWindow) : m_pWindow(pWindow) { qApp->installEventFilter(this); }
    int Count() const { return m_nKeys; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched == m_pWindow && pEvent->type() == QEvent::KeyPress)
            ++m_nKeys;
        return false;
    }

private:
    QPointer<QWindow> m_pWindow;
    std::atomic<int> m_nKeys{0};
};

// The commonest colour of a picture (a title bar's ground, under its caption and buttons).
QRgb GroundOf(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    auto it = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return it == counts.end() ? 0 : it->first;
}

void DesktopWaylandStateTest::KeyboardShownTrulyAfterADialogUnderAKiosk()
{
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    QWidget* pMainWidget = W(pMain)->window();
    QMenuBar* pMenuBar = MenuBarOf(*CQtScreen::Get(), pMain);
    ASSERT_NE(pMenuBar, nullptr);
    // F1's help file is missing: the program says so in a box.
    const ShellOpener previousOpener = SetShellOpener([](const std::string&) { return 0L; });
    std::unique_ptr<CKeyCounter> pKeys;
    std::atomic<bool> bDone{false};
    CDeskUser user([&](DeskLook& look) {
        CModalFrame* pFrame = GetInnermostModalFrame();
        if (bDone) {
            if (pFrame)
                pFrame->End(-1);
            return;
        }
        if (!pMainWidget->isVisible() || !pMainWidget->windowHandle())
            return;
        if (!pKeys)
            pKeys = std::make_unique<CKeyCounter>(pMainWidget->windowHandle());
        look.texts["keys"] = std::to_string(pKeys->Count());
        look.places["output"] = QGuiApplication::primaryScreen()->geometry();
        look.places["main"] = PlaceOf(pMainWidget);
        look.texts["dialog"] = pFrame ? "up" : "none";
        // The title bar the program draws across the window's top, and its two grounds.
        QWidget* pBar = pMainWidget->childAt(pMainWidget->width() / 2, kTitleMiddle);
        if (pBar && pBar != pMenuBar && !pMenuBar->isAncestorOf(pBar)) {
            look.places["bar"] = PlaceOf(pBar);
            const QPalette palette = pBar->palette();
            look.texts["active"] = std::to_string(palette.color(QPalette::Active, QPalette::Highlight).rgb());
            look.texts["inactive"] =
                std::to_string(palette.color(QPalette::Inactive, QPalette::Window).darker(115).rgb());
        }
        for (QAction* pAction : pMenuBar->actions()) {
            if (pAction->text().startsWith(QString::fromUtf8(u8"帮助")))
                look.places["title"] = QRect(pMenuBar->mapToGlobal(pMenuBar->actionGeometry(pAction).topLeft()),
                                             pMenuBar->actionGeometry(pAction).size());
        }
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            auto* pMenu = qobject_cast<QMenu*>(pWidget);
            for (QAction* pAction : pMenu && pMenu->isVisible() ? pMenu->actions() : QList<QAction*>()) {
                if (pAction->text().startsWith(QString::fromUtf8(u8"关于")))
                    look.places["item"] = QRect(pMenu->mapToGlobal(pMenu->actionGeometry(pAction).topLeft()),
                                                pMenu->actionGeometry(pAction).size());
            }
        }
    });
    // What the title bar shows on the output: "active", "inactive" or its colour.
    auto shown = [](const DeskLook& look) {
        if (!look.Has("bar"))
            return std::string("no bar");
        const QRgb ground = GroundOf(GrabScreen(look.places.at("bar")));
        for (const char* pszName : {"active", "inactive"}) {
            if (std::to_string(ground) == look.Text(pszName))
                return std::string(pszName);
        }
        return QColor(ground).name().toStdString();
    };
    auto shows = [&](CDeskUser& u, const std::string& wanted) {
        return u.WaitFor([&](const DeskLook& look) { return shown(look) == wanted; }, kSlowMs);
    };
    RunLoopWithUser(user, [&](CDeskUser& u) {
        [&] {
            ASSERT_TRUE(AlignPointers(u)) << u.LastError();
            ASSERT_TRUE(u.WaitFor(
                [](const DeskLook& look) {
                    return look.Has("main") && look.places.at("main") == look.places.at("output") && look.Has("bar");
                },
                kSlowMs))
                << "the main window does not fill the output with its title bar";
            // A click in the window gives it the keyboard: its keys reach it, and its bar says so.
            const QRect main = u.Look().places.at("main");
            const QPoint inside(main.center().x(), main.bottom() - 40);
            ASSERT_TRUE(u.Click(inside)) << u.LastError();
            ASSERT_TRUE(shows(u, "active")) << "the window the user clicked shows " << shown(u.Look());
            int nKeys = std::stoi(u.Look().Text("keys"));
            ASSERT_TRUE(u.Keys({"shift"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return std::stoi(look.Text("keys")) == nKeys + 1; }, kSlowMs))
                << "the window that shows active took no key";
            // Each box or dialog, opened from the menu or by its key and ended by a key: the kiosk
            // gives the keyboard to no window after it, and the bar says so until the user clicks
            // the window.
            const struct {
                const char* pszName;
                const char* pszOpenKey;  // nullptr: the about box's menu item
                const char* pszEndKey;
            } cases[] = {{"about box", nullptr, "Return"}, {"help's box", "F1", "Return"}, {"model's choice", "ctrl+n", "Escape"}};
            for (const auto& c : cases) {
                SCOPED_TRACE(c.pszName);
                if (c.pszOpenKey) {
                    ASSERT_TRUE(u.Keys({c.pszOpenKey})) << u.LastError();
                } else {
                    QRect title, item;
                    ASSERT_TRUE(u.WaitForStill("title", kSlowMs, &title));
                    ASSERT_TRUE(u.Click(title)) << u.LastError();
                    ASSERT_TRUE(u.WaitForStill("item", kSlowMs, &item)) << "the menu did not open";
                    EXPECT_TRUE(shows(u, "active")) << "the window whose menu is open shows " << shown(u.Look());
                    ASSERT_TRUE(u.Click(item)) << u.LastError();
                }
                ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("dialog") == "up"; }, kSlowMs))
                    << "it did not come up";
                ASSERT_TRUE(shows(u, "inactive")) << "the window under it shows " << shown(u.Look());
                ASSERT_TRUE(u.Keys({c.pszEndKey})) << u.LastError();
                ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("dialog") == "none"; }, kSlowMs))
                    << c.pszEndKey << " did not end it";
                const bool bInactive = shows(u, "inactive");
                if (!bInactive)
                    GrabScreen(u.Look().places.at("output")).save(TestPicture(QStringLiteral("wayland_kiosk_after_box.png")));
                EXPECT_TRUE(bInactive) << "the window the kiosk gave no keyboard shows " << shown(u.Look());
                // A key now reaches no window; once the user clicks the window, the next one does.
                nKeys = std::stoi(u.Look().Text("keys"));
                ASSERT_TRUE(u.Keys({"shift"})) << u.LastError();
                ASSERT_TRUE(u.Click(inside)) << u.LastError();
                ASSERT_TRUE(shows(u, "active")) << "the window clicked after it shows " << shown(u.Look());
                ASSERT_TRUE(u.Keys({"shift"})) << u.LastError();
                ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return std::stoi(look.Text("keys")) > nKeys; }, kSlowMs))
                    << "the window clicked took no key";
                EXPECT_EQ(std::stoi(u.Look().Text("keys")), nKeys + 1)
                    << "a key typed while the window showed inactive reached it";
            }
        }();
        bDone = true;
    });
    pKeys.reset();
    SetShellOpener(previousOpener);
}

// weston 10's kiosk shell gives the keyboard to no window once a dialog with an owner ends, and
// lets no program ask for it.
TEST_F(DesktopWaylandStateTest, TheMainWindowShowsWhetherItHasTheKeyboardAfterABoxUnderAKioskOnWeston)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnKioskWeston(); }))
        return;
    KeyboardShownTrulyAfterADialogUnderAKiosk();
}

void DesktopWaylandStateTest::MaximisedMainWindowMinimisedAndRestored()
{
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")));
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    QWidget* pMainWidget = W(pMain)->window();
    std::mutex renderingMutex;
    QImage rendering;
    std::atomic<bool> bWanted{false}, bDone{false}, bRestore{false}, bPlace{false};
    CDeskUser user([&](DeskLook& look) {
        if (bDone)
            return;
        // The program restores the window it started maximised (the output is small), to a size
        // that shows whole there.
        if (bPlace.exchange(false)) {
            pMain->ShowWindow(SW_RESTORE);
            pMain->MoveWindow(20, 20, 640, 400);
        }
        // Brought back as a desktop's task bar would (weston has none): by the program.
        if (bRestore.exchange(false))
            pMain->ShowWindow(SW_SHOWMAXIMIZED);
        look.texts["layer"] = pMain->IsIconic() ? "minimised" : pMain->IsZoomed() ? "maximised" : "normal";
        if (!pMainWidget->isVisible() || !pMainWidget->windowHandle())
            return;
        look.texts["state"] = StateName(pMainWidget->windowHandle()->windowStates());
        look.places["window"] = PlaceOf(pMainWidget);
        look.places["window.frame"] = PlaceOf(pMainWidget).marginsAdded(pMainWidget->windowHandle()->frameMargins());
        std::lock_guard<std::mutex> lock(renderingMutex);
        if (bWanted.exchange(false))
            rendering = pMainWidget->grab().toImage();
    });
    auto frameOnScreen = [&](CDeskUser& u, QRect* pFrame) {
        QPoint at;
        if (!u.WaitForStill("window", kSlowMs) || !WaitOnScreen(u, renderingMutex, bWanted, rendering, &at, kSlowMs))
            return false;
        const DeskLook look = u.Look();
        *pFrame = look.places.at("window.frame").translated(at - look.places.at("window").topLeft());
        return true;
    };
    RunLoopWithUser(user, [&](CDeskUser& u) {
        [&] {
            ASSERT_TRUE(AlignPointers(u)) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("state") == "maximised"; }, kSlowMs))
                << "the program did not start maximised: " << u.Look().Text("state");
            bPlace = true;
            ASSERT_TRUE(u.WaitFor(
                [](const DeskLook& look) {
                    return look.Text("state") == "normal" && look.Has("window") && look.places.at("window").width() < 700;
                },
                kSlowMs))
                << "the main window was not restored: " << u.Look().Text("state");
            QRect frame;
            const bool bSeen = frameOnScreen(u, &frame);
            if (!bSeen)
                GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_main_not_seen.png")));
            ASSERT_TRUE(bSeen) << "the main window is nowhere on the screen: " << u.Look().Text("state") << " "
                               << u.Look().places["window"].width() << "x" << u.Look().places["window"].height();
            const QSize ownSize = u.Look().places.at("window").size();
            // The compositor maximises it by its key (the window has the keyboard after a click).
            ASSERT_TRUE(u.Click(QPoint(frame.center().x(), frame.bottom() - 80))) << u.LastError();
            ASSERT_TRUE(u.Keys({"super+shift+m"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor(
                [&](const DeskLook& look) {
                    return look.Text("layer") == "maximised" && look.Has("window") && look.places.at("window").size() != ownSize;
                },
                kSlowMs))
                << "the main window was not maximised: " << u.Look().Text("state");
            ASSERT_TRUE(frameOnScreen(u, &frame)) << "the maximised main window is nowhere on the screen";
            const QSize maximised = u.Look().places.at("window").size();
            // Its title bar's minimise: the compositor takes the window off the screen, maximised
            // still (a client hears nothing of it); the program holds it maximised.
            const QImage seen = GrabScreen(frame);
            ASSERT_TRUE(u.Click(QPoint(frame.right() - kMinimiseFromRight, frame.top() + kTitleMiddle))) << u.LastError();
            ASSERT_TRUE(u.WaitFor([&](const DeskLook&) { return GrabScreen(frame) != seen; }, kSlowMs))
                << "the title bar's minimise left the window on the screen";
            bRestore = true;
            ASSERT_TRUE(u.WaitFor(
                [&](const DeskLook& look) {
                    return look.Text("layer") == "maximised" && look.Text("state") == "maximised" &&
                           look.places.at("window").size() == maximised;
                },
                kSlowMs))
                << "the main window did not come back maximised: " << u.Look().Text("layer") << ", " << u.Look().Text("state");
        }();
        bDone = true;
    });
}

// weston ends a program whose maximised window commits a size it did not configure.
TEST_F(DesktopWaylandStateTest, TheMaximisedMainWindowMinimisedAndRestoredLivesOnWeston)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnWeston(); }))
        return;
    MaximisedMainWindowMinimisedAndRestored();
}
}  // namespace
