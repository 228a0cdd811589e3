// A box that the multi-station monitor raises, with the program a native Wayland client
// (OnWeston.h): a compositor keeps a window above its own parent only, so the box must be the
// monitor's to come up over it. The user sees it, answers it by a click, and the monitor takes his
// clicks again.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>
#include <atomic>
#include <mutex>
#include <string>
#include <utility>

#include "DesktopTest.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "OnWeston.h"
#include "ScreenGrab.h"
#include "platform/core/MessageBox.h"
#include "state/MainFrameState.h"
#include "tests/support/DriveSimProcess.h"

namespace {
// How long the program may take to show a window or a box, or the line to give up on a silent
// station, on a loaded machine.
constexpr int kSlowMs = 30000;

class DesktopWaylandMonitorBoxTest : public DesktopProgramTest {
protected:
    // The test in the child, a client of the compositor.
    void BoxOverTheMonitor();
};

void DesktopWaylandMonitorBoxTest::BoxOverTheMonitor()
{
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        << "the program runs on " << QGuiApplication::platformName().toStdString();
    CDriveSimProcess sim(SIGKILL);
    ASSERT_TRUE(sim.Launch({"--station", "1:4600KR:QXWKLPZC0050YR", "--reg", "1:Cn-27=0000", "--run", "1:30", "--quiet"}));
    // The main window as the program shows it (the compositor places and sizes it).
    ASSERT_NO_FATAL_FAILURE(StartConnected(sim.Link(), "01 "));
    g_strActivity = ACTIVITY_MULTI_MONITOR;
    CMultiMonitorDlg dlg;
    // Renderings of the monitor and of the box, drawn when the user asks for them.
    std::mutex renderingMutex;
    QImage monitorRendering, boxRendering;
    std::atomic<bool> bMonitorWanted{false}, bBoxWanted{false};
    std::atomic<bool> bDone{false};
    CDeskUser user([&](DeskLook& look) {
        // Once the user is done, however his script ended: the box's loop, then the monitor's.
        if (bDone) {
            if (CModalFrame* pFrame = GetInnermostModalFrame())
                pFrame->End(-1);
            return;
        }
        QWidget* pMonitor = dlg.GetSafeHwnd() ? W(&dlg) : nullptr;
        if (!pMonitor || !pMonitor->isVisible())
            return;
        look.places["monitor"] = PlaceOf(pMonitor);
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
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (pBox && pBox->isVisible()) {
            look.texts["box"] = pBox->text().toStdString();
            look.places["box"] = PlaceOf(pBox);
            if (!pBox->buttons().isEmpty())
                look.places["box.button"] = PlaceOf(pBox->buttons().front());
        }
        std::lock_guard<std::mutex> lock(renderingMutex);
        if (bMonitorWanted.exchange(false))
            monitorRendering = pMonitor->grab().toImage();
        if (bBoxWanted.exchange(false) && pBox && pBox->isVisible())
            boxRendering = pBox->grab().toImage();
    });
    auto findOnScreen = [&](CDeskUser& u, std::atomic<bool>& bWanted, QImage& rendering, QPoint* pAt) {
        return WaitOnScreen(u, renderingMutex, bWanted, rendering, pAt, kSlowMs);
    };
    bool bStopped = false;
    auto script = [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("panel1") == "on" && !look.Has("box"); },
                              kSlowMs))
            << "the monitor did not take station 01 up; seen: " << u.Look().Describe();
        ASSERT_TRUE(u.WaitForStill("monitor", kSlowMs));
        QPoint monitorAt;
        ASSERT_TRUE(findOnScreen(u, bMonitorWanted, monitorRendering, &monitorAt)) << "the monitor is nowhere on the screen";
        const QPoint offset = monitorAt - u.Look().places.at("monitor").topLeft();
        const QRect monitor = u.Look().places.at("monitor").translated(offset);
        ASSERT_TRUE(AlignPointers(u)) << u.LastError();
        // The drive falls silent: a poll finds no answer and the monitor says so with a box,
        // raised from its timer with no input of the user's.
        ASSERT_EQ(kill(sim.Pid(), SIGSTOP), 0);
        bStopped = true;
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Has("box.button"); }, kSlowMs))
            << "no box came; seen: " << u.Look().Describe();
        QPoint boxAt;
        const bool bSeen = findOnScreen(u, bBoxWanted, boxRendering, &boxAt);
        GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_monitor_box.png")));
        ASSERT_TRUE(bSeen) << "the box is nowhere on the screen: it lies under a window";
        const QRect box(boxAt, u.Look().places.at("box").size());
        ASSERT_TRUE(box.intersects(monitor)) << "the box came up clear of the monitor: nothing shows it over the monitor";
        // The user, busy with the monitor, clicks it clear of the box (the box came as he did): a
        // compositor raises the window clicked, and what it keeps above that window then is its own.
        const QRect clear = box.adjusted(-40, -40, 40, 40);
        QPoint onMonitor;
        for (const QPoint& p : {QPoint(monitor.right() - 40, monitor.center().y()),
                                QPoint(monitor.center().x(), monitor.bottom() - 40),
                                QPoint(monitor.left() + 40, monitor.bottom() - 40)}) {
            if (onMonitor.isNull() && !clear.contains(p))
                onMonitor = p;
        }
        ASSERT_FALSE(onMonitor.isNull()) << "the box covers the monitor";
        ASSERT_TRUE(u.Click(onMonitor)) << u.LastError();
        // The box is answered by a click on its button, which the compositor gives the window it
        // shows there once it took the click before.
        const QRect button = u.Look().places.at("box.button").translated(boxAt - u.Look().places.at("box").topLeft());
        ASSERT_TRUE(u.Click(button)) << u.LastError();
        const bool bAnswered = u.WaitFor([](const DeskLook& look) { return !look.Has("box"); }, kSlowMs);
        if (!bAnswered)
            GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_monitor_box_lost.png")));
        ASSERT_TRUE(bAnswered) << "the click on the box's button did not end it: the box lies under the monitor";
        kill(sim.Pid(), SIGCONT);
        bStopped = false;
        // The monitor takes a click again: its scroll bar's arrow moves it to stations 5 to 8.
        // Where it shows now, by what it draws now.
        ASSERT_TRUE(findOnScreen(u, bMonitorWanted, monitorRendering, &monitorAt)) << "the monitor is nowhere on the screen";
        const QPoint now = monitorAt - u.Look().places.at("monitor").topLeft();
        ASSERT_TRUE(u.Click(u.Look().places.at("down").translated(now))) << u.LastError();
        const bool bTaken =
            u.WaitFor([](const DeskLook& look) { return look.Text("position") == "1"; }, kSlowMs);
        if (!bTaken)
            GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("wayland_monitor_after_box.png")));
        EXPECT_TRUE(bTaken) << "the monitor did not take the click; seen: " << u.Look().Describe();
    };
    // Until the user is done, however his script ends.
    user.Act([&](CDeskUser& u) {
        script(u);
        bDone = true;
    });
    dlg.DoModal();
    bDone = true;
    user.Join();
    if (bStopped)
        kill(sim.Pid(), SIGCONT);
}

TEST_F(DesktopWaylandMonitorBoxTest, ABoxOfTheMonitorComesUpOverItOnMutterAndIsAnsweredByAClick)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnMutter(); }))
        return;
    BoxOverTheMonitor();
}

TEST_F(DesktopWaylandMonitorBoxTest, ABoxOfTheMonitorComesUpOverItOnWestonAndIsAnsweredByAClick)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnWeston(); }))
        return;
    BoxOverTheMonitor();
}
}  // namespace
