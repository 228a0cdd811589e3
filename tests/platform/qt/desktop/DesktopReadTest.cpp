// A read on a desktop: a 4600KR drive of the drive simulator program on a pseudo-terminal, read
// with the real clock. While the read waits on the link, the window system is served: the
// progress window is mapped and painted, and the screen shows its bar moving; keys pressed
// meanwhile are held and reach the program after the read, in order, through its own loop with no
// further input.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QtTest/QTest>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <atomic>
#include <functional>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "app/MainFrame.h"
#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "DesktopTest.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"
#include "state/MainFrameState.h"
#include "tests/support/DriveSimProcess.h"
#include "PointerWatch.h"
#include "tests/support/DeskUser.h"
#include "res/Resource.h"
#include "state/ConnectionState.h"
#include "transfer/ReadParamDlg.h"
#include "transfer/TransferProgressDlg.h"

namespace {
// The real clock, with a look at the screen after each of its waits.
class CWatchedClock : public CRealClock {
public:
    void Sleep(DWORD ms) override
    {
        CRealClock::Sleep(ms);
        if (m_afterWait)
            m_afterWait();
    }
    std::function<void()> m_afterWait;
};

// Notes the keys Qt hands to any widget, and whether the read was running then.
class CKeyWatch : public QObject {
public:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched->isWidgetType() && pEvent->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(pEvent)->key();
            if (key >= Qt::Key_F7 && key <= Qt::Key_F9)
                (m_bReading ? m_duringRead : m_afterRead).push_back(key);
        }
        return false;
    }
    bool m_bReading = false;
    std::vector<int> m_duringRead;
    std::vector<int> m_afterRead;
};

// Runs the program's loop until the keys came or a while passed, the user keeping still.
class CKeysCame : public CWnd {
public:
    CKeysCame(const CKeyWatch& keys, size_t count) : m_keys(keys), m_count(count) {}

protected:
    void OnTimer(UINT) override
    {
        if (m_keys.m_afterRead.size() >= m_count || ++m_nTicks * 20 >= 5000)
            PostQuitMessage(0);
    }

private:
    const CKeyWatch& m_keys;
    size_t m_count;
    int m_nTicks = 0;
};

CTransferProgressDlg* ProgressWindow()
{
    for (CWnd* pWnd : GetTopLevelWindows()) {
        if (auto* pDlg = dynamic_cast<CTransferProgressDlg*>(pWnd))
            return pDlg;
    }
    return nullptr;
}

// Whether the colour is the bar's filling: near the hue of the style's highlight, and strong.
bool IsFilling(QColor c, QColor highlight)
{
    const int hueGap = std::abs(c.hslHue() - highlight.hslHue());
    return c.hslSaturation() > 80 && std::min(hueGap, 360 - hueGap) < 25;
}

class DesktopReadTest : public DesktopProgramTest {
protected:
    void SetUp() override
    {
        DesktopProgramTest::SetUp();
        SkipWithout({"xdotool"});
    }
    // The program on the desktop, connected to station 1 of a 4600KR drive of the simulator, a
    // read of its Sn parameters set up (nullptr when it could not start).
    CMainFrame* StartReadOfStation1(CDriveSimProcess& sim)
    {
        if (!sim.Launch({"--station", "1:4600KR:QXWKLPZC0050YR", "--quiet"}))
            return nullptr;
        setenv("PARVITUNE_COM1", sim.Link().c_str(), 1);
        auto* pMain = dynamic_cast<CMainFrame*>(Start());
        if (!pMain)
            return nullptr;
        pMain->ShowWindow(SW_RESTORE);
        pMain->MoveWindow(40, 40, 1000, 700);
        Settle();
        if (!QTest::qWaitForWindowActive(W(pMain)->windowHandle(), 10000))
            return nullptr;
        g_strSeries = "4600KR";
        g_nBaudIndex = 3;
        g_nDataBitsIndex = 1;
        g_nParityIndex = 2;
        if (g_modbusLink.Open("COM1:") != 0)
            return nullptr;
        g_strDocStation = "01";
        // This file's literals are UTF-8: the layer's GBK texts come from G().
        g_strActivity = G("读参数...");
        MainFrameState().m_bGroupSn = 1;
        return pMain;
    }
};

TEST_F(DesktopReadTest, TheProgressWindowShowsItsBarDuringTheReadAndKeysComeAfterItInOrder)
{
    CDriveSimProcess sim(SIGTERM);
    CMainFrame* pMain = StartReadOfStation1(sim);
    ASSERT_NE(pMain, nullptr);

    CKeyWatch keys;
    qApp->installEventFilter(&keys);
    const std::vector<int> typed = {Qt::Key_F7, Qt::Key_F8, Qt::Key_F9};
    for (int nRead = 0; nRead < 5; ++nRead) {
        SCOPED_TRACE("read #" + std::to_string(nRead + 1));
        keys.m_duringRead.clear();
        keys.m_afterRead.clear();
        const std::uint64_t nInputsBefore = CQtScreen::Get()->InputMessageCount();
        std::uint64_t nInputsDuringRead = 0;
        bool bGrabbed = false;
        bool bPressed = false;
        int nWaitsShown = 0;
        CTransferProgressDlg* pShown = nullptr;
        CWatchedClock clock;
        clock.m_afterWait = [&] {
            nInputsDuringRead = std::max(nInputsDuringRead, CQtScreen::Get()->InputMessageCount() - nInputsBefore);
            CTransferProgressDlg* pDlg = ProgressWindow();
            nWaitsShown = pDlg && pDlg == pShown ? nWaitsShown + 1 : 1;
            pShown = pDlg;
            if (bGrabbed || !pDlg || pDlg->m_progress.GetPos() <= 0 || nWaitsShown < 3)
                return;
            // What the X server shows now: the window as the window manager framed it.
            bGrabbed = true;
            QWidget* pWindow = W(pDlg);
            auto* pBar = qobject_cast<QProgressBar*>(W(&pDlg->m_progress));
            ASSERT_TRUE(pWindow && pBar);
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            const QRect frameRect = pWindow->frameGeometry();
            EXPECT_TRUE(screen.copy(frameRect).save(TestPicture(QStringLiteral("desktop_read_progress.png"))));
            int lower = 0, upper = 0;
            pDlg->m_progress.GetRange(lower, upper);
            ASSERT_GT(upper, lower);
            const double filled = double(pDlg->m_progress.GetPos() - lower) / double(upper - lower);
            const QRect bar(pBar->mapToGlobal(QPoint(0, 0)), pBar->size());
            const QColor highlight = pBar->palette().color(QPalette::Highlight);
            const int y = bar.center().y();
            EXPECT_TRUE(IsFilling(screen.pixelColor(bar.left() + 3, y), highlight))
                << "the bar's filled start shows " << screen.pixelColor(bar.left() + 3, y).name().toStdString();
            if (filled < 0.8) {
                EXPECT_FALSE(IsFilling(screen.pixelColor(bar.right() - 3, y), highlight)) << "the bar is full on the screen";
            }
            // Keys, pressed as a user would (through the X server) while the read goes on.
            CChildProcess xdotool;
            ASSERT_TRUE(xdotool.Start({FindInPath("xdotool"), "key", "F7", "F8", "F9"}));
            EXPECT_EQ(xdotool.Wait(), 0);
            bPressed = true;
        };
        keys.m_bReading = true;
        CClock* pPrevious = SetClock(&clock);
        pMain->ReadDriveParams();
        SetClock(pPrevious);
        keys.m_bReading = false;

        EXPECT_EQ(g_strActivity, G("变频器读出数据"));
        EXPECT_TRUE(bGrabbed);
        ASSERT_TRUE(bPressed);
        EXPECT_TRUE(keys.m_duringRead.empty());
        EXPECT_EQ(nInputsDuringRead, 0u);
        // After the read, the program's own loop takes the keys, in order; the user keeps still.
        CKeysCame came(keys, typed.size());
        came.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
        came.SetTimer(1, 20);
        RunMessageLoop();
        came.DestroyWindow();
        EXPECT_EQ(keys.m_afterRead, typed);
        EXPECT_GT(CQtScreen::Get()->InputMessageCount(), nInputsBefore);
        g_strActivity = G("读参数...");
    }
    qApp->removeEventFilter(&keys);
    g_modbusLink.Close();
    unsetenv("PARVITUNE_COM1");
}

// Ends the program's loop once the user kept still a while.
class CQuitAfter : public CWnd {
public:
    explicit CQuitAfter(long long ms) : m_end(CDeskUser::NowMs() + ms) {}

protected:
    void OnTimer(UINT) override
    {
        if (CDeskUser::NowMs() >= m_end)
            PostQuitMessage(0);
    }

private:
    long long m_end;
};

TEST_F(DesktopReadTest, ThePointerShowsBusyDuringAReadAndNormalRightAfterIt)
{
    CDriveSimProcess sim(SIGTERM);
    CMainFrame* pMain = StartReadOfStation1(sim);
    ASSERT_NE(pMain, nullptr);

    // The busy pointers each read showed, and whether one of them was named.
    struct BusyLooks {
        std::set<unsigned long> serials;
        bool bNamedWatch = false;
    };
    std::vector<BusyLooks> reads;
    for (int nRead = 0; nRead < 5; ++nRead) {
        SCOPED_TRACE("read #" + std::to_string(nRead + 1));
        // The user rests the pointer on the main window and watches it from the X server.
        const QRect place(W(pMain)->mapToGlobal(QPoint(0, 0)), W(pMain)->size());
        std::atomic<long long> readStart{0}, readEnd{0};
        std::atomic<bool> bStop{false};
        std::vector<std::tuple<long long, unsigned long, std::string>> seen;
        std::string why;
        std::thread user([&] {
            CPointerWatch pointer;
            if (!pointer.Ready()) {
                why = "no XFIXES on the X server";
                return;
            }
            CChildProcess xdotool;
            if (!xdotool.Start({FindInPath("xdotool"), "mousemove", std::to_string(place.center().x()),
                                std::to_string(place.center().y())}) ||
                xdotool.Wait() != 0) {
                why = "xdotool failed";
                return;
            }
            while (!bStop) {
                const CPointerWatch::Shape shape = pointer.Now();
                seen.emplace_back(CDeskUser::NowMs(), shape.serial, shape.name);
                const timespec pause{0, 10 * 1000 * 1000};
                nanosleep(&pause, nullptr);
            }
        });
        // The pointer comes to rest before the read: the normal one.
        {
            CQuitAfter still(1000);
            still.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
            still.SetTimer(1, 20);
            RunMessageLoop();
            still.DestroyWindow();
        }
        readStart = CDeskUser::NowMs();
        pMain->ReadDriveParams();
        readEnd = CDeskUser::NowMs();
        // The program's loop takes input again; the user keeps still a while.
        CQuitAfter still(2000);
        still.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
        still.SetTimer(1, 20);
        RunMessageLoop();
        still.DestroyWindow();
        bStop = true;
        user.join();
        ASSERT_TRUE(why.empty()) << why;
        EXPECT_EQ(g_strActivity, G("变频器读出数据"));
        g_strActivity = G("读参数...");

        ASSERT_FALSE(seen.empty());
        unsigned long normal = 0;
        for (const auto& [at, serial, name] : seen) {
            if (at < readStart)
                normal = serial;
        }
        ASSERT_NE(normal, 0u) << "no look at the pointer before the read";
        // From half a second into the read to its end the pointer is the busy one, and within half
        // a second after the read the normal one again.
        int busyLooks = 0, normalLooksInRead = 0;
        BusyLooks& busy = reads.emplace_back();
        long long backAt = -1;
        for (const auto& [at, serial, name] : seen) {
            if (at > readStart && at < readEnd && serial != normal) {
                busy.bNamedWatch = busy.bNamedWatch || name == "watch" || name == "wait";
                // The frames, from a second into the read, when nothing but the read is shown.
                if (at > readStart + 1000 && serial != 0 && (name.empty() || name == "watch" || name == "wait"))
                    busy.serials.insert(serial);
            }
            if (at > readStart + 1000 && at < readEnd - 100) {
                if (serial == normal)
                    ++normalLooksInRead;
                else
                    ++busyLooks;
            }
            if (at > readEnd && serial == normal && backAt < 0)
                backAt = at - readEnd;
        }
        EXPECT_GT(readEnd - readStart, 2000) << "the read was too short to see the pointer";
        EXPECT_GT(busyLooks, 0);
        EXPECT_EQ(normalLooksInRead, 0);
        EXPECT_GE(backAt, 0) << "the normal pointer did not come back";
        EXPECT_LE(backAt, 500);
    }
    // The busy one is the watch. It is animated: the server names only the cursor as it is set,
    // its frames have no name, and a loaded machine's look may come after the first frame; a
    // window that comes up under the pointer shows the window manager's frame pointer for a
    // moment. So a read shows the watch where a look named it, or where it showed the unnamed
    // frames a read that named the watch showed (the screen makes the watch's frames once).
    std::set<unsigned long> watchFrames;
    for (const BusyLooks& busy : reads) {
        if (busy.bNamedWatch)
            watchFrames.insert(busy.serials.begin(), busy.serials.end());
    }
    ASSERT_FALSE(watchFrames.empty()) << "no read showed a pointer named the watch";
    for (size_t i = 0; i < reads.size(); ++i) {
        const BusyLooks& busy = reads[i];
        EXPECT_TRUE(busy.bNamedWatch || std::any_of(busy.serials.begin(), busy.serials.end(),
                                                     [&](unsigned long n) { return watchFrames.count(n) > 0; }))
            << "read #" << i + 1 << " showed no frame of the watch";
    }
    g_modbusLink.Close();
    unsetenv("PARVITUNE_COM1");
}

// Ends the program's loop once the user is done; a dialog left open ends first.
class CQuitWhenDone : public CWnd {
public:
    explicit CQuitWhenDone(const std::atomic<bool>& bDone) : m_bDone(bDone) {}

protected:
    void OnTimer(UINT) override
    {
        if (!m_bDone)
            return;
        if (CModalFrame* frame = GetInnermostModalFrame())
            frame->End(-1);
        else
            PostQuitMessage(0);
    }

private:
    const std::atomic<bool>& m_bDone;
};

// The read as the user starts it: its command (the menu's entry posts it), then a click on the
// read dialog's 确定; the read runs on the main window's tick after the dialog. The pointer shows
// busy soon after the click, stays so to the read's end, and is the normal one right after it.
TEST_F(DesktopReadTest, ThePointerShowsBusySoonAfterTheUserStartsAReadAndNormalRightAfterIt)
{
    CDriveSimProcess sim(SIGTERM);
    CMainFrame* pMain = StartReadOfStation1(sim);
    ASSERT_NE(pMain, nullptr);
    g_bConnected = 1;
    g_strConnectedStations = "01 ";  // the read dialog offers the connected stations

    for (int nRead = 0; nRead < 3; ++nRead) {
        SCOPED_TRACE("read #" + std::to_string(nRead + 1));
        std::atomic<long long> doneAt{0};
        std::atomic<bool> bUserDone{false};
        CDeskUser user([&](DeskLook& look) {
            look.places["main"] = QRect(W(pMain)->mapToGlobal(QPoint(0, 0)), W(pMain)->size());
            for (CWnd* pWnd : GetTopLevelWindows()) {
                if (dynamic_cast<CReadParamDlg*>(pWnd) && W(pWnd) && W(pWnd)->isActiveWindow()) {
                    look.texts["dialog"] = "active";
                    if (QWidget* pOk = W(pWnd->GetDlgItem(IDOK)); pOk && pOk->isVisible())
                        look.places["ok"] = QRect(pOk->mapToGlobal(QPoint(0, 0)), pOk->size());
                }
            }
        });
        // The read's end, taken from the job: the first idle step of the program's loop after the
        // job set its activity, its last act (the loop takes only what the job posted in between,
        // and shows the pointer normal after the idle step). A look may come long after: the new
        // document window is painted first.
        IdleHandler previousIdle = SetIdleHandler(nullptr);
        SetIdleHandler([&] {
            if (g_strActivity == G("变频器读出数据") && !doneAt)
                doneAt = CDeskUser::NowMs();
            if (previousIdle)
                previousIdle();
        });
        std::atomic<long long> pressedAt{0};
        std::vector<std::pair<long long, CPointerWatch::Shape>> seen;
        std::string why;
        user.Act([&](CDeskUser& u) {
            CPointerWatch pointer;
            std::atomic<bool> bStop{false};
            std::thread looks([&] {
                while (!bStop) {
                    seen.emplace_back(CDeskUser::NowMs(), pointer.Now());
                    const timespec pause{0, 20 * 1000 * 1000};
                    nanosleep(&pause, nullptr);
                }
            });
            [&] {
                if (!pointer.Ready()) {
                    why = "no XFIXES on the X server";
                    return;
                }
                QRect main;
                if (!u.WaitForStill("main", 20000, &main) ||
                    !u.Xdotool({"mousemove", std::to_string(main.center().x()), std::to_string(main.center().y())})) {
                    why = "the pointer did not come to the main window: " + u.LastError();
                    return;
                }
                if (!u.WaitFor([](const DeskLook& look) { return look.Text("dialog") == "active"; }, 20000)) {
                    why = "no read dialog";
                    return;
                }
                QRect ok;
                if (!u.WaitForStill("ok", 20000, &ok) ||
                    !u.Xdotool({"mousemove", std::to_string(ok.center().x()), std::to_string(ok.center().y())})) {
                    why = "no 确定 on the read dialog: " + u.LastError();
                    return;
                }
                // The pointer rests on the button a while: the normal one.
                u.WaitFor([](const DeskLook&) { return false; }, 1000);
                pressedAt = CDeskUser::NowMs();
                if (!u.Xdotool({"click", "1"})) {
                    why = u.LastError();
                    return;
                }
                if (!u.WaitFor([&](const DeskLook&) { return doneAt != 0; }, 120000)) {
                    why = "the read did not end; the screen shows " + u.Look().Describe();
                    return;
                }
                u.WaitFor([](const DeskLook&) { return false; }, 2000);
            }();
            bStop = true;
            looks.join();
            bUserDone = true;
        });
        CQuitWhenDone quit(bUserDone);
        quit.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
        quit.SetTimer(1, 20);
        ::PostMessage(pMain->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(ID_READ_PARAMS, 0), 0);
        RunMessageLoop();
        SetIdleHandler(std::move(previousIdle));
        quit.DestroyWindow();
        user.Join();
        ASSERT_TRUE(why.empty()) << why;
        EXPECT_EQ(g_strActivity, G("变频器读出数据"));
        g_strActivity = G("读参数...");

        const long long start = pressedAt, end = doneAt;
        EXPECT_GT(end - start, 2000) << "the read was too short to see the pointer";
        std::string timeline;
        std::string lastName = "?";
        for (const auto& [at, shape] : seen) {
            if (shape.name != lastName)
                timeline += " " + std::to_string(at - start) + " ms: \"" + shape.name + "\";";
            lastName = shape.name;
        }
        SCOPED_TRACE("the click at 0 ms, the read ended at " + std::to_string(end - start) + " ms; the pointer's shapes:" + timeline);
        long long firstBusy = -1, lastBusy = -1;
        long long normalSince = -1, longestNormal = 0;
        int after = 0;
        for (const auto& [at, shape] : seen) {
            // The pointer at rest on the dialog.
            if (at > start - 800 && at < start) {
                EXPECT_FALSE(shape.IsBusy()) << "busy " << start - at << " ms before the click";
            }
            if (at >= start && shape.IsBusy()) {
                if (firstBusy < 0)
                    firstBusy = at;
                lastBusy = at;
            }
            // A window that comes up under the pointer shows the window manager's frame
            // pointer for a moment, before its own is there.
            if (at > start + 1000 && at < end - 100 && !shape.IsBusy()) {
                normalSince = normalSince < 0 ? at : normalSince;
                longestNormal = std::max(longestNormal, at - normalSince + 20);
            } else {
                normalSince = -1;
            }
            if (at > end + 500)
                ++after;
        }
        ASSERT_GE(firstBusy, 0) << "the pointer never showed busy";
        EXPECT_LE(firstBusy - start, 1000) << "busy only " << firstBusy - start << " ms after the click";
        EXPECT_LE(longestNormal, 100) << "the pointer was another than the busy one for " << longestNormal
                                      << " ms during the read";
        EXPECT_LE(lastBusy - end, 500) << "still busy " << lastBusy - end << " ms after the read";
        EXPECT_GT(after, 0);
    }
    g_strConnectedStations.clear();
    g_bConnected = 0;
    g_modbusLink.Close();
    unsetenv("PARVITUNE_COM1");
}
}  // namespace
