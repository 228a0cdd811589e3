// The busy pointer on weston, the program a native Wayland client (OnWeston.h): the user connects
// to all stations and scrolls the multi-station monitor with the pointer resting over the
// program's windows, which show the busy pointer through the waits. Qt 6.4's Wayland client
// animates a themed pointer by a frame callback that the next frame frees while it still runs;
// the child's freed memory is filled here (AddressSanitizer's free fill), so that such a read
// ends it at once (Qt then follows what the fill put in the freed object) instead of passing
// unseen. scripts/valgrind-wayland.sh runs the same child under valgrind.
#include <gtest/gtest.h>
#include <signal.h>

#include <QGuiApplication>
#include <QImage>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVersionNumber>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "DesktopTest.h"
#include "OnWeston.h"
#include "ScreenGrab.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "res/Resource.h"
#include "state/MainFrameState.h"
#include "tests/support/DriveSimProcess.h"
#include "transfer/ConnectAllDlg.h"

namespace {
// How long the program may take to show a window or end a scan on a loaded machine (or under
// valgrind).
constexpr int kSlowMs = 180000;
constexpr int kStations = 31;

class DesktopWaylandBusyPointerTest : public DesktopProgramTest {
protected:
    void ConnectAllAndScroll();
};

void DesktopWaylandBusyPointerTest::ConnectAllAndScroll()
{
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        << "the program runs on " << QGuiApplication::platformName().toStdString();
    // 31 running drives, their monitor's start condition (Cn-27) met.
    std::vector<std::string> simArgs = {"--station", "1-31:4600KR:QXWKLPZC0050YR", "--run", "1-31:30", "--quiet"};
    for (int nStation = 1; nStation <= kStations; ++nStation)
        simArgs.insert(simArgs.end(), {"--reg", std::to_string(nStation) + ":Cn-27=0000"});
    CDriveSimProcess sim(SIGKILL);
    ASSERT_TRUE(sim.Launch(simArgs));
    setenv("PARVITUNE_COM1", sim.Link().c_str(), 1);
    // The main window as the program shows it (the compositor places and sizes it).
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    g_strSeries = "4600KR";
    // The connect dialog offers COM1, 9600 baud, 8 data bits, no parity, 1 stop bit and every
    // station, as the user chose them last time.
    const int choices[6] = {0, 3, 1, 2, 0, 1};
    std::copy(std::begin(choices), std::end(choices), MainFrameState().m_nConnectKR);

    std::atomic<int> nBusyShown{0};
    std::atomic<bool> bBusyAnimated{false};
    // The busy pointer as Qt has it (looks run between the waits' serving), in look.texts["busy"].
    auto lookAtPointer = [&](DeskLook& look) {
        const QCursor* pCursor = QGuiApplication::overrideCursor();
        if (!pCursor)
            return;
        look.texts["busy"] = "shown";
        ++nBusyShown;
        if (pCursor->shape() != Qt::BitmapCursor)
            bBusyAnimated = true;
    };

    // 操作 > 连接, then Enter: 连接 for every station.
    {
        std::atomic<bool> bDone{false};
        CDeskUser user([&](DeskLook& look) {
            if (EndWhenUserDone(user, bDone))
                return;
            lookAtPointer(look);
            if (W(pMain)->isActiveWindow())
                look.texts["main"] = "active";
            if (ModalControl(IDD_CONNECT, IDOK))
                look.texts["connect"] = "shown";
            if (CConnectAllDlg::IsScanRunning())
                look.texts["scan"] = "running";
            if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox(); pBox && pBox->isVisible())
                look.texts["box"] = pBox->text().toStdString();
            look.texts["connected"] = std::to_string(g_strConnectedStations.size() / 3);
        });
        RunLoopEndedByLooks(user, bDone, [&](CDeskUser& u) {
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("main") == "active"; }, kSlowMs));
            // The pointer rests at the middle of the screen, over the main window, which the
            // program shows maximised.
            ASSERT_TRUE(AlignPointers(u)) << u.LastError();
            ASSERT_TRUE(u.Xdotool({"mousemove", "640", "512"})) << u.LastError();
            ASSERT_TRUE(u.Keys({"alt+o", "l"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("connect") == "shown"; }, kSlowMs))
                << u.Look().Describe();
            ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("scan") == "running"; }, kSlowMs))
                << u.Look().Describe();
            // What the user sees meanwhile: the busy pointer over the window.
            if (u.WaitFor([](const DeskLook& look) { return look.Text("busy") == "shown"; }, kSlowMs))
                GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_busy_pointer.png")));
            ASSERT_TRUE(u.WaitFor(
                [](const DeskLook& look) { return look.Text("scan").empty() || !look.Text("box").empty(); }, kSlowMs))
                << u.Look().Describe();
            // The scan's box answered, the connect dialog closed.
            while (u.WaitFor(
                [](const DeskLook& look) { return !look.Text("box").empty() || look.Text("connect") == "shown"; }, 3000)) {
                ASSERT_TRUE(u.Keys({u.Look().Text("box").empty() ? "Escape" : "Return"})) << u.LastError();
                u.WaitFor([](const DeskLook& look) { return look.Text("box").empty() && look.Text("main") == "active"; },
                          kSlowMs);
            }
            ASSERT_EQ(u.Look().Text("connected"), std::to_string(kStations)) << u.Look().Describe();
        });
        ASSERT_FALSE(user.GaveUp());
    }

    // The multi-station monitor, scrolled down three times by its scroll bar's arrow, the pointer
    // resting on it through each scroll's reads.
    g_strActivity = ACTIVITY_MULTI_MONITOR;
    CMultiMonitorDlg dlg;
    std::mutex renderingMutex;
    QImage monitorRendering;
    std::atomic<bool> bMonitorWanted{false};
    std::atomic<bool> bDone{false};
    CDeskUser user([&](DeskLook& look) {
        if (EndWhenUserDone(user, bDone))
            return;
        lookAtPointer(look);
        QWidget* pWindow = dlg.GetSafeHwnd() ? W(&dlg) : nullptr;
        if (!pWindow || !pWindow->isVisible())
            return;
        look.places["monitor"] = PlaceOf(pWindow);
        look.texts["position"] = std::to_string(dlg.m_scrollStations.GetScrollPos());
        if (dlg.Panel(1).m_btnStop.IsWindowEnabled())
            look.texts["panel1"] = "on";
        if (auto* pBar = qobject_cast<QScrollBar*>(W(&dlg.m_scrollStations))) {
            QStyleOptionSlider option;
            option.initFrom(pBar);
            option.orientation = pBar->orientation();
            option.minimum = pBar->minimum();
            option.maximum = pBar->maximum();
            option.sliderPosition = option.sliderValue = pBar->value();
            const QRect r = pBar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, pBar);
            look.places["down"] = QRect(pBar->mapToGlobal(r.topLeft()), r.size());
        }
        std::lock_guard<std::mutex> lock(renderingMutex);
        if (bMonitorWanted.exchange(false))
            monitorRendering = pWindow->grab().toImage();
    });
    user.Act([&](CDeskUser& u) {
        [&] {
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("panel1") == "on"; }, kSlowMs))
                << "the monitor did not take station 01 up; seen: " << u.Look().Describe();
            ASSERT_TRUE(u.WaitForStill("monitor", kSlowMs));
            QPoint monitorAt;
            ASSERT_TRUE(WaitOnScreen(u, renderingMutex, bMonitorWanted, monitorRendering, &monitorAt, kSlowMs))
                << "the monitor is nowhere on the screen";
            const QPoint offset = monitorAt - u.Look().places.at("monitor").topLeft();
            for (int nTo = 1; nTo <= 3; ++nTo) {
                ASSERT_TRUE(u.Click(u.Look().places.at("down").translated(offset))) << u.LastError();
                const std::string strTo = std::to_string(nTo);
                ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("position") == strTo; }, kSlowMs))
                    << "the monitor did not scroll; seen: " << u.Look().Describe();
                // The scroll's reads end before the next click.
                u.WaitFor([](const DeskLook& look) { return look.Text("busy").empty(); }, kSlowMs);
            }
        }();
        bDone = true;
    });
    dlg.DoModal();
    bDone = true;
    user.Join();
    EXPECT_FALSE(user.GaveUp());
    EXPECT_GT(nBusyShown, 0) << "the busy pointer never showed: nothing here was tried";
    // The program is a Wayland client (asserted above): before Qt 6.5 the animated pointer is the
    // one whose frame callback is freed while it runs, so the still watch must stand in for it.
    if (QLibraryInfo::version() < QVersionNumber(6, 5)) {
        EXPECT_FALSE(bBusyAnimated) << "the busy pointer was Qt's animated one";
    }
    g_modbusLink.Close();
    g_bConnected = 0;
    g_strConnectedStations.clear();
}

TEST_F(DesktopWaylandBusyPointerTest, ConnectAllAndMonitorScrollsWithThePointerOverTheWindowReadNoFreedMemory)
{
    SkipWithout({"xdotool"});
    if (IsSkipped())
        return;
    if (!InWaylandChild()) {
        // Freed memory reads as the fill in the child: Qt's read of its freed frame callback then
        // goes astray, which AddressSanitizer reports.
        const char* pszAsan = std::getenv("ASAN_OPTIONS");
        const bool bHadOptions = pszAsan != nullptr;
        const std::string strBefore = pszAsan ? pszAsan : "";
        setenv("ASAN_OPTIONS", (strBefore.empty() ? "" : strBefore + ":").append("max_free_fill_size=4096").c_str(), 1);
        RunTestOnWeston();
        if (bHadOptions)
            setenv("ASAN_OPTIONS", strBefore.c_str(), 1);
        else
            unsetenv("ASAN_OPTIONS");
        return;
    }
    ConnectAllAndScroll();
}
}  // namespace
