// The monitors on a desktop, watching drives of the drive simulator program on a pseudo-terminal
// with the real clock: they wait on the line nearly all the time, and what a user gives them
// meanwhile is taken right after the exchange under way, with no further input. The user clicks
// or presses keys through the X server and then keeps still (tests/support/DeskUser.h).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <time.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include "app/AboutDlg.h"
#include "comm/ModbusLink.h"
#include "DesktopTest.h"
#include "KeyboardMover.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "monitor/single/SingleMonitorDlg.h"
#include "platform/core/Clock.h"
#include "platform/core/FileDialog.h"
#include "platform/core/MessageBox.h"
#include "platform/gdi/PrintDlg.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/x11/QtX11Server.h"
#include "res/Resource.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "tests/comm/ModbusLinkFixture.h"
#include "tests/support/DeskUser.h"
#include "tests/support/DriveSimProcess.h"
#include "tests/support/LaggingWaylandProxy.h"
#include "OnWeston.h"
#include "PointerWatch.h"
#include "ScreenGrab.h"

namespace {
// How long an effect may take after the user's input: the exchange under way ends first (at most
// about a second of fixed waits), then the input is taken. Where the monitor keeps a record of
// what it handled (CRecorded), counted from the end of the exchange under way, which a loaded
// machine draws out.
constexpr int kEffectMs = 2000;
// How long the program may take to show a window, a first poll and the like on a loaded machine.
constexpr int kSlowMs = 20000;
constexpr int kTries = 5;
const std::string kEnterFrequencyFirst = "请先输入频率值！";

// A widget's place on the screen, when it is shown.
void PlaceOf(DeskLook& look, const std::string& name, const QWidget* pWidget)
{
    if (pWidget && pWidget->isVisible())
        look.places[name] = QRect(pWidget->mapToGlobal(QPoint(0, 0)), pWidget->size());
}

// The monitor window, its places, and the box in front of it with its 确定 button.
void LookAtMonitor(DeskLook& look, CDialog& dlg, const std::map<std::string, UINT>& controls)
{
    QWidget* pWindow = W(&dlg);
    if (pWindow && pWindow->isVisible() && pWindow->isActiveWindow())
        look.texts["monitor"] = "active";
    for (const auto& [name, id] : controls) {
        if (CWnd* pControl = dlg.GetSafeHwnd() ? dlg.GetDlgItem(id) : nullptr)
            PlaceOf(look, name, W(pControl));
    }
    // A box or modal dialog in front of the monitor (its inside; the frame is the window manager's).
    QWidget* pModal = QApplication::activeModalWidget();
    if (pModal && pModal != pWindow && pModal->isVisible()) {
        look.places["modal"] = pModal->geometry();
        look.texts["modal.window"] = std::to_string(pModal->winId());
        look.texts["modal.closable"] = (pModal->windowFlags() & Qt::WindowCloseButtonHint) ? "yes" : "no";
        if (pModal->isActiveWindow())
            look.texts["modal.active"] = "yes";
    }
    QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
    if (pBox && pBox->isVisible()) {
        look.texts["box"] = pBox->text().toStdString();
        // On the screen, whether or not the window manager gave it the keyboard yet.
        if (CQtWindowSystem::Presented(pBox->windowHandle()))
            look.texts["box.shown"] = "yes";
        look.texts["held"] = CQtScreen::Get()->Held().Empty() ? "none" : "some";
        for (QAbstractButton* pButton : pBox->buttons()) {
            if (pBox->isActiveWindow() && pButton->text() == QString::fromUtf8("确定"))
                PlaceOf(look, "box.ok", pButton);
        }
    }
}

// Where the scroll bar's arrows are drawn, by its style.
void ArrowsOf(DeskLook& look, CMultiMonitorDlg& dlg)
{
    auto* pBar = qobject_cast<QScrollBar*>(W(&dlg.m_scrollStations));
    if (!pBar)
        return;
    QStyleOptionSlider option;
    option.initFrom(pBar);
    option.orientation = pBar->orientation();
    option.minimum = pBar->minimum();
    option.maximum = pBar->maximum();
    option.sliderPosition = option.sliderValue = pBar->value();
    for (auto [name, control] : {std::pair{"down", QStyle::SC_ScrollBarAddLine}, {"up", QStyle::SC_ScrollBarSubLine}}) {
        const QRect r = pBar->style()->subControlRect(QStyle::CC_ScrollBar, &option, control, pBar);
        look.places[name] = QRect(pBar->mapToGlobal(r.topLeft()), r.size());
    }
}

// The text a control's widget draws.
std::string DrawnText(CWnd& control)
{
    if (auto* pLine = qobject_cast<QLineEdit*>(W(&control)))
        return pLine->text().toStdString();
    return control.GetWindowText();
}

// The multi-station monitor: panel 1's set-point button, station and state, the window's
// position and the scroll bar's arrows.
void LookAtMulti(DeskLook& look, CMultiMonitorDlg& dlg)
{
    LookAtMonitor(look, dlg, {{"apply", kMultiMonitorPanelIds[0].nSetFrequencyButton}, {"scroll", IDC_MULTI_SCROLL}});
    if (!dlg.GetSafeHwnd())
        return;
    look.texts["caption1"] = dlg.Panel(1).m_editCaption.GetWindowText();
    look.texts["position"] = std::to_string(dlg.m_scrollStations.GetScrollPos());
    if (dlg.Panel(1).m_btnSetFrequency.IsWindowEnabled())
        look.texts["panel1"] = "on";
    // Panel 1's run state is drawn from its first poll of the station it took up on.
    auto* pRunState = qobject_cast<QLabel*>(W(&dlg.Panel(1).m_wndRunState));
    if (pRunState && pRunState->isVisible() && !pRunState->text().isEmpty())
        look.texts["state1"] = "read";
    ArrowsOf(look, dlg);
}

// The line of the run script: 4600KR stations 1 to 3 (and more), station 1 running at 30 Hz, the
// monitor's start condition (Cn-27) at 0.0 s.
bool LaunchLine(CDriveSimProcess& sim, const std::vector<int>& stations, std::vector<std::string> more = {"--quiet"})
{
    const char* models[] = {"QXWKLPZC0050YR", "QXWKLPZC0010UW", "QXWKLPZC0002UW"};
    std::vector<std::string> args;
    for (size_t i = 0; i < stations.size(); ++i) {
        const std::string n = std::to_string(stations[i]);
        args.insert(args.end(), {"--station", n + ":4600KR:" + models[i % 3], "--reg", n + ":Cn-27=0000"});
    }
    args.insert(args.end(), {"--run", "1:30"});
    args.insert(args.end(), more.begin(), more.end());
    return sim.Launch(args);
}

// Waits until the user's look shows what is wanted, reading the simulator's log as it comes, so
// that the pipe never holds it up.
bool WaitReadingLog(CDeskUser& u, CDriveSimProcess& sim, const std::function<bool(const DeskLook&)>& seen,
                    int timeoutMs)
{
    const long long start = CDeskUser::NowMs();
    while (!seen(u.Look())) {
        if (CDeskUser::NowMs() - start > timeoutMs)
            return false;
        sim.WaitFor(std::string(1, '\a'), 5);
    }
    return true;
}

// What a monitor handled, as its record keeps it on the program's thread: a tick or a scroll
// message, its span on the clock (microseconds), and for a scroll message when the program
// received the input that made it.
struct Handled {
    enum Kind { TICK, STEP, OTHER_SCROLL } kind = TICK;  // a step: a line up or down
    std::uint64_t received = 0;
    std::uint64_t begin = 0, end = 0;
};

// A monitor that keeps that record.
template <class Monitor>
class CRecorded : public Monitor {
public:
    std::vector<Handled> m_handled;

protected:
    void OnTimer(UINT nIDEvent) override
    {
        const size_t at = Begin(Handled::TICK, 0);
        Monitor::OnTimer(nIDEvent);
        m_handled[at].end = GetClock().NowMicros();
    }
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override
    {
        const bool bStep = nSBCode == SB_LINEUP || nSBCode == SB_LINEDOWN;
        const size_t at = Begin(bStep ? Handled::STEP : Handled::OTHER_SCROLL, GetMessageTime());
        Monitor::OnVScroll(nSBCode, nPos, pScrollBar);
        m_handled[at].end = GetClock().NowMicros();
    }

private:
    // A handling begins now (a handler may run others inside its boxes: kept by index).
    size_t Begin(Handled::Kind kind, std::uint64_t received)
    {
        m_handled.push_back({kind, received, GetClock().NowMicros(), 0});
        return m_handled.size() - 1;
    }
};

// When the handling under way at t (on the clock) ended; t when none was under way.
std::uint64_t HandlingUnderWayEnd(const std::vector<Handled>& handled, std::uint64_t t)
{
    std::uint64_t end = t;
    for (const Handled& h : handled)
        if (h.begin <= t && t < h.end)
            end = std::max(end, h.end);
    return end;
}

// Something the user gave, and when he saw its effect (ms on the clock). It counts as given once
// the X server has taken it (the tool that gives it has returned): a handling that began between
// the program's receipt and that moment only makes the judgement kinder.
struct SeenEffect {
    std::string what;
    long long givenMs = 0, seenMs = 0;
};

// The monitor takes what the user gives right after the exchange under way, whose length depends
// on the machine: each effect came within kEffectMs of the end of the handling under way when its
// input was given.
void ExpectEffectsRightAfterTheExchangeUnderWay(const std::vector<SeenEffect>& seen, const std::vector<Handled>& handled)
{
    for (const SeenEffect& effect : seen) {
        const long long underWayEndMs = (long long)(HandlingUnderWayEnd(handled, effect.givenMs * 1000) / 1000);
        EXPECT_LE(effect.seenMs - underWayEndMs, kEffectMs)
            << effect.what << " came " << effect.seenMs - underWayEndMs << " ms after the exchange under way";
    }
}

// Each step of the window was taken right after the handling under way when its input came: no
// tick began in between, and the step began within kEffectMs of that handling's end.
void ExpectStepsTakenRightAfterTheExchangeUnderWay(const std::vector<Handled>& handled)
{
    for (const Handled& step : handled) {
        if (step.kind != Handled::STEP)
            continue;
        const std::uint64_t underWayEnd = HandlingUnderWayEnd(handled, step.received);
        for (const Handled& h : handled) {
            EXPECT_FALSE(h.kind == Handled::TICK && h.begin > step.received && h.begin < step.begin)
                << "a tick was handled " << (h.begin - step.received) / 1000 << " ms after the step's click came, before "
                << "the step";
        }
        EXPECT_LE(step.begin - underWayEnd, std::uint64_t(kEffectMs) * 1000)
            << "the step began " << (step.begin - underWayEnd) / 1000 << " ms after the exchange under way at its click";
    }
}

class DesktopMonitorTest : public DesktopProgramTest {
protected:
    void SetUp() override
    {
        DesktopProgramTest::SetUp();
        SkipWithout({"xdotool"});
    }

    // The user's set-point cases on a monitor that shows: a still click on the set-point's 设置
    // with the entry empty brings the box once the exchange under way ends; one still click on
    // the box's 确定, or Enter, ends it likewise (each effect in *pSeen, to be judged by the
    // monitor's record).
    static void SetPointBoxes(CDeskUser& user, std::vector<SeenEffect>* pSeen)
    {
        auto boxUp = [](const DeskLook& look) { return look.Text("box") == kEnterFrequencyFirst; };
        auto boxGone = [](const DeskLook& look) { return look.Text("box").empty(); };
        for (int i = 0; i < 2 * kTries; ++i) {
            const bool byEnter = i >= kTries;
            SCOPED_TRACE(std::string(byEnter ? "Enter" : "确定") + " #" + std::to_string(i % kTries + 1));
            ASSERT_TRUE(user.WaitFor([](const DeskLook& look) { return look.Text("monitor") == "active"; }, kSlowMs));
            ASSERT_TRUE(user.Click(user.Look().places["apply"])) << user.LastError();
            const long long clickedMs = CDeskUser::NowMs();
            ASSERT_TRUE(user.WaitFor(boxUp, kSlowMs)) << "no box within " << kSlowMs << " ms of a still click";
            pSeen->push_back({"the box of a click on 设置", clickedMs, CDeskUser::NowMs()});
            QRect ok;
            ASSERT_TRUE(user.WaitForStill("box.ok", kSlowMs, &ok));
            ASSERT_TRUE(byEnter ? user.Keys({"Return"}) : user.Click(ok)) << user.LastError();
            const long long answeredMs = CDeskUser::NowMs();
            EXPECT_TRUE(user.WaitFor(boxGone, kSlowMs)) << "the box stayed " << kSlowMs << " ms";
            pSeen->push_back({byEnter ? "the end of the box by Enter" : "the end of the box by 确定", answeredMs,
                              CDeskUser::NowMs()});
        }
    }
    // Alt+F4 on the monitor: it ends once the exchange under way ends (within kEffectMs, or, for
    // a monitor that keeps a record, as that judges it from the effect kept in *pSeen).
    static void CloseByAltF4(CDeskUser& user, const std::atomic<bool>& bEnded, std::vector<SeenEffect>* pSeen = nullptr)
    {
        ASSERT_TRUE(user.WaitFor([](const DeskLook& look) { return look.Text("monitor") == "active"; }, kSlowMs));
        ASSERT_TRUE(user.Keys({"alt+F4"})) << user.LastError();
        const long long givenMs = CDeskUser::NowMs();
        const int timeoutMs = pSeen ? kSlowMs : kEffectMs;
        EXPECT_TRUE(user.WaitFor([&](const DeskLook&) { return bEnded.load(); }, timeoutMs))
            << "the monitor was still open " << timeoutMs << " ms after Alt+F4";
        if (pSeen)
            pSeen->push_back({"the end by Alt+F4", givenMs, CDeskUser::NowMs()});
    }
    // The multi-station monitor polls again after a move of its window: panel 1 shows what its
    // first poll read of the station it took up last, so that the move's reads (two seconds and
    // more for a window of four stations) are over and only a panel's poll may be under way.
    static void WaitUntilPolling(CDeskUser& user)
    {
        ASSERT_TRUE(user.WaitFor([](const DeskLook& look) { return look.Text("state1") == "read"; }, kSlowMs));
    }
    // What ends a monitor whose user gave up: the box answered, the window closed.
    static void EndForUser(CDialog& dlg, const CDeskUser& user)
    {
        if (!user.GaveUp())
            return;
        // The look may run inside a wait: a box's or dialog's loop is only told to end, the close
        // is posted.
        if (CModalFrame* frame = GetInnermostModalFrame(); frame && frame->m_hDialog != dlg.GetSafeHwnd())
            frame->End(-1);
        else if (dlg.GetSafeHwnd())
            ::PostMessage(dlg.GetSafeHwnd(), WM_CLOSE);
    }
};

TEST_F(DesktopMonitorTest, TheSingleMonitorTakesAStillClickOrKeyRightAfterTheExchangeUnderWay)
{
    CDriveSimProcess sim(SIGTERM);
    ASSERT_TRUE(LaunchLine(sim, {1, 2, 3}));
    StartOn(sim, "01 02 03 ");
    for (int i = 0; i < kTries; ++i) {
        SCOPED_TRACE("opening #" + std::to_string(i + 1));
        g_strActivity = ACTIVITY_SINGLE_MONITOR;
        MainFrameState().m_strMonitorStation = "02";  // a stopped drive: nothing on the window changes
        CRecorded<CSingleMonitorDlg> dlg;
        std::atomic<bool> bEnded{false};
        CDeskUser user([&](DeskLook& look) {
            EndForUser(dlg, user);
            LookAtMonitor(look, dlg, {{"apply", IDC_MONITOR_APPLY_FREQ}});
        });
        std::vector<SeenEffect> seen;
        RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
            if (i == 0)
                SetPointBoxes(u, &seen);
            CloseByAltF4(u, bEnded, &seen);
        });
        EXPECT_FALSE(user.GaveUp());
        ExpectEffectsRightAfterTheExchangeUnderWay(seen, dlg.m_handled);
    }
}

// Esc typed a moment after the box of a click on 设置 with the entry empty came on the screen, while
// the monitor polls: before the window manager gave the box the keyboard, or after that; the box
// takes it each time, and the monitor never does. (A key typed before the box was on the screen is
// not the box's: the next test and DesktopBoxTest.)
TEST_F(DesktopMonitorTest, EscTypedRightAfterAClickThatRaisesABoxEndsTheBox)
{
    CDriveSimProcess sim(SIGTERM);
    ASSERT_TRUE(LaunchLine(sim, {1, 2, 3}));
    StartOn(sim, "01 02 03 ");
    g_strActivity = ACTIVITY_SINGLE_MONITOR;
    MainFrameState().m_strMonitorStation = "01";
    std::atomic<int> nBoxes{0};
    std::atomic<int> nEnded{0};
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        ++nBoxes;
        const int answer = CQtScreen::Get()->ShowMessageBox(r);
        ++nEnded;
        return answer;
    });
    CSingleMonitorDlg dlg;
    std::atomic<bool> bEnded{false};
    CDeskUser user([&](DeskLook& look) {
        EndForUser(dlg, user);
        LookAtMonitor(look, dlg, {{"apply", IDC_MONITOR_APPLY_FREQ}});
    });
    std::map<int, int> stayed;  // by the delay, how often the box stayed after the Esc
    // The click waits for the exchange under way (about a second at most), then the box comes; an
    // Esc given once it is on the screen ends it at once.
    constexpr int kStayedMs = 5000;
    RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("monitor") == "active"; }, kSlowMs));
        ASSERT_TRUE(u.WaitForStill("apply", kSlowMs));
        for (int delayMs : {0, 20, 50, 100, 300}) {
            for (int i = 0; i < 10; ++i) {
                SCOPED_TRACE("Esc " + std::to_string(delayMs) + " ms after the box showed, #" + std::to_string(i + 1));
                // The monitor polls again: the click comes while an exchange may be under way.
                ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("monitor") == "active"; }, kSlowMs));
                const long long idle = CDeskUser::NowMs();
                u.WaitFor([&](const DeskLook&) { return CDeskUser::NowMs() - idle >= 300 + 37 * i; }, kSlowMs);
                const int before = nEnded;
                const QPoint apply = u.Look().places["apply"].center();
                ASSERT_TRUE(u.Click(apply)) << u.LastError();
                ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box.shown") == "yes"; }, kSlowMs));
                const timespec pause{0, delayMs * 1000L * 1000L};
                nanosleep(&pause, nullptr);
                ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
                if (!u.WaitFor([&](const DeskLook&) { return nEnded > before; }, kStayedMs)) {
                    ++stayed[delayMs];
                    ADD_FAILURE() << "the box stayed " << kStayedMs << " ms after the Esc; seen: " << u.Look().Describe();
                    // Ended as a user would, to go on.
                    ASSERT_TRUE(u.WaitForStill("box.ok", kSlowMs));
                    ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
                    ASSERT_TRUE(u.WaitFor([&](const DeskLook&) { return nEnded > before; }, kSlowMs));
                }
                EXPECT_EQ(nBoxes, before + 1) << "not one box for the click";
                ASSERT_FALSE(bEnded) << "the Esc reached the monitor";
            }
        }
        CloseByAltF4(u, bEnded);
    });
    EXPECT_FALSE(user.GaveUp());
    for (const auto& [delayMs, n] : stayed)
        std::printf("Esc %d ms after the box showed: the box stayed %d of 10 times\n", delayMs, n);
    SetMessageBoxHandler(std::move(previous));
}

TEST_F(DesktopMonitorTest, TheMultiStationMonitorTakesAStillClickOrKeyRightAfterTheExchangeUnderWay)
{
    // Three stations polled in the first window; station 5 for the window after it.
    CDriveSimProcess sim(SIGTERM);
    ASSERT_TRUE(LaunchLine(sim, {1, 2, 3, 5}));
    StartOn(sim, "01 02 03 05 ");
    for (int i = 0; i < kTries; ++i) {
        SCOPED_TRACE("opening #" + std::to_string(i + 1));
        g_strActivity = ACTIVITY_MULTI_MONITOR;
        CRecorded<CMultiMonitorDlg> dlg;
        std::atomic<bool> bEnded{false};
        CDeskUser user([&](DeskLook& look) {
            EndForUser(dlg, user);
            LookAtMulti(look, dlg);
        });
        std::vector<SeenEffect> seen;
        RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
            if (i == 0) {
                SetPointBoxes(u, &seen);
                // The arrows: the window moves to stations 5 to 8 and back, each move reading
                // the stations it takes up (the panel is taken up only by answered reads). A
                // click comes while the move before still reads: how long it then waits depends
                // on the machine, and is judged from the program's record below.
                for (int k = 0; k < kTries; ++k) {
                    SCOPED_TRACE("scroll #" + std::to_string(k + 1));
                    for (auto [arrow, position, station] : {std::tuple{"down", "1", "05"}, {"up", "0", "01"}}) {
                        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("panel1") == "on"; }, kSlowMs));
                        ASSERT_TRUE(u.Click(u.Look().places[arrow])) << u.LastError();
                        EXPECT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("position") == position; }, kSlowMs))
                            << "the window did not move within " << kSlowMs << " ms of a still click on the " << arrow
                            << " arrow";
                        EXPECT_TRUE(u.WaitFor(
                            [&](const DeskLook& look) {
                                return look.Text("caption1").find(station) != std::string::npos && look.Text("panel1") == "on";
                            },
                            kSlowMs))
                            << "station " << station << " was not taken up";
                    }
                }
                WaitUntilPolling(u);
            }
            CloseByAltF4(u, bEnded, &seen);
        });
        EXPECT_FALSE(user.GaveUp());
        ExpectEffectsRightAfterTheExchangeUnderWay(seen, dlg.m_handled);
        // One step a click, each judged.
        ExpectStepsTakenRightAfterTheExchangeUnderWay(dlg.m_handled);
        const auto nSteps = std::count_if(dlg.m_handled.begin(), dlg.m_handled.end(),
                                          [](const Handled& h) { return h.kind == Handled::STEP; });
        EXPECT_EQ(nSteps, i == 0 ? 2 * kTries : 0);
    }
}

// The stations of the command register's frames (read and write of register 0000H, which only a
// command touches) in the simulator's log from offset on, and whether a write was among them.
struct CommandFrames {
    std::set<int> stations;
    bool bWritten = false;
};
CommandFrames CommandFramesIn(const std::string& log, size_t offset)
{
    CommandFrames frames;
    std::istringstream lines(log.substr(offset));
    for (std::string line; std::getline(lines, line);) {
        // "<time> <link> <request bytes> -> <reply bytes>"
        const size_t arrow = line.find(" -> ");
        if (arrow == std::string::npos)
            continue;
        std::istringstream words(line.substr(0, arrow));
        std::vector<std::string> bytes;
        for (std::string w; words >> w;)
            bytes.push_back(w);
        if (bytes.size() < 8)
            continue;
        const size_t at = bytes.size() - 8;  // a read is 8 bytes; a write of one register 11
        auto isCommand = [&](size_t i, const char* function) {
            return bytes[i + 1] == function && bytes[i + 2] == "00" && bytes[i + 3] == "00" && bytes[i + 4] == "00" &&
                   bytes[i + 5] == "01";
        };
        if (bytes.size() >= 11 && isCommand(bytes.size() - 11, "10")) {
            frames.stations.insert(std::stoi(bytes[bytes.size() - 11], nullptr, 16));
            frames.bWritten = true;
        } else if (isCommand(at, "03")) {
            frames.stations.insert(std::stoi(bytes[at], nullptr, 16));
        }
    }
    return frames;
}

// The station number of a panel caption ("Station :05-..."), or 0.
int CaptionStation(const std::string& caption)
{
    const std::string prefix = "Station :";
    return caption.rfind(prefix, 0) == 0 && caption.size() >= prefix.size() + 2 ? std::atoi(caption.c_str() + prefix.size())
                                                                               : 0;
}

// 31 running drives, all polled; station k turns at (10 + k) Hz, so that a panel's set frequency
// tells which drive it came from. A click on the scroll bar's arrow, and 0.1 s or 1.0 s later a
// click on panel 1's 停止: the stop reaches the station that panel 1 showed at the click, or a box
// says which station the panel shows now and nothing reaches any drive. After each scroll the
// captions are drawn with the window's move (within 100 ms of it), and no panel ever shows a set
// frequency of another drive than the one its caption names.
TEST_F(DesktopMonitorTest, AStopAfterAScrollReachesOnlyTheStationPanelOneShowed)
{
    std::vector<std::string> args = {"--station", "1-31:4600KR:QXWKLPZC0050YR"};
    std::string connected;
    for (int k = 1; k <= 31; ++k) {
        args.insert(args.end(), {"--run", std::to_string(k) + ":" + std::to_string(10 + k)});
        char token[8];
        std::snprintf(token, sizeof token, "%02d ", k);
        connected += token;
    }
    CDriveSimProcess sim(SIGTERM);
    ASSERT_TRUE(sim.Launch(args));
    StartOn(sim, connected);
    g_strActivity = ACTIVITY_MULTI_MONITOR;
    CMultiMonitorDlg dlg;
    std::atomic<bool> bEnded{false};
    const std::string kNowShows = "此面板已改为显示站别 ";
    // Kept by the looks, on the program's thread.
    std::vector<std::string> wrongValues;
    long long nPositionMs = 0;
    long long nSlowestCaptionMs = 0;
    std::string lastPosition;
    std::string lastCaption;
    CDeskUser user([&](DeskLook& look) {
        EndForUser(dlg, user);
        LookAtMonitor(look, dlg, {{"stop1", kMultiMonitorPanelIds[0].nStop}, {"scroll", IDC_MULTI_SCROLL}});
        if (!dlg.GetSafeHwnd())
            return;
        const long long now = CDeskUser::NowMs();
        ArrowsOf(look, dlg);
        const std::string position = std::to_string(dlg.m_scrollStations.GetScrollPos());
        look.texts["position"] = position;
        if (dlg.Panel(1).m_btnStop.IsWindowEnabled())
            look.texts["panel1"] = "on";
        for (int k = 1; k <= 4; ++k) {
            MonitorPanel& panel = dlg.Panel(k);
            const std::string caption = DrawnText(panel.m_editCaption);
            const std::string setFrequency = DrawnText(panel.m_editSetFrequency);
            look.texts["caption" + std::to_string(k)] = caption;
            look.texts["set" + std::to_string(k)] = setFrequency;
            const int station = CaptionStation(caption);
            if (station && !setFrequency.empty() && std::fabs(std::atof(setFrequency.c_str()) - (10 + station)) > 0.005)
                wrongValues.push_back(caption + " over " + setFrequency);
        }
        // The window moves when the thumb does; its captions may follow by 100 ms at most.
        if (position != lastPosition) {
            lastPosition = position;
            nPositionMs = look.Text("caption1").empty() ? 0 : now;  // the opening has none yet
        }
        const std::string caption = look.Text("caption1");
        if (caption != lastCaption) {
            lastCaption = caption;
            if (nPositionMs)
                nSlowestCaptionMs = std::max(nSlowestCaptionMs, now - nPositionMs);
        }
    });
    int nBoxes = 0;
    RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
        auto waitFor = [&](const std::function<bool(const DeskLook&)>& seen, int timeoutMs) {
            return WaitReadingLog(u, sim, seen, timeoutMs);
        };
        for (int delayMs : {100, 1000}) {
            for (int i = 0; i < 10; ++i) {
                SCOPED_TRACE("stop " + std::to_string(delayMs) + " ms after the scroll, #" + std::to_string(i + 1));
                // The ring has gone round: the scroll comes while any panel's poll may be under way.
                ASSERT_TRUE(waitFor(
                    [](const DeskLook& look) {
                        for (const char* set : {"set1", "set2", "set3", "set4"})
                            if (look.Text(set).empty())
                                return false;
                        return look.Text("panel1") == "on" && look.Text("box").empty();
                    },
                    kSlowMs));
                const bool bDown = u.Look().Text("position") == "0";
                ASSERT_TRUE(u.Click(u.Look().places[bDown ? "down" : "up"])) << u.LastError();
                const long long scrolled = CDeskUser::NowMs();
                waitFor([&](const DeskLook&) { return CDeskUser::NowMs() - scrolled >= delayMs; }, kSlowMs);
                const size_t logFrom = sim.Output().size();
                DeskLook before, after;
                ASSERT_TRUE(u.FreshLook(before, kSlowMs)) << "no look within " << kSlowMs << " ms";
                ASSERT_TRUE(u.Click(before.places.at("stop1"))) << u.LastError();
                ASSERT_TRUE(u.FreshLook(after, kSlowMs)) << "no look within " << kSlowMs << " ms";
                // The station panel 1 showed at the click; when its caption changed during the
                // click, the user may have seen either.
                std::set<int> shown = {CaptionStation(before.Text("caption1")), CaptionStation(after.Text("caption1"))};
                bool bBox = false;
                ASSERT_TRUE(waitFor(
                    [&](const DeskLook& look) {
                        bBox = look.Text("box").rfind(kNowShows, 0) == 0;
                        return bBox || CommandFramesIn(sim.Output(), logFrom).bWritten;
                    },
                    kSlowMs))
                    << "the stop neither reached a drive nor brought a box";
                if (bBox) {
                    ++nBoxes;
                    QRect ok;
                    ASSERT_TRUE(u.WaitForStill("box.ok", kSlowMs, &ok));
                    ASSERT_TRUE(u.Click(ok)) << u.LastError();
                    ASSERT_TRUE(waitFor([](const DeskLook& look) { return look.Text("box").empty(); }, kSlowMs));
                }
                const CommandFrames frames = CommandFramesIn(sim.Output(), logFrom);
                if (bBox) {
                    EXPECT_TRUE(frames.stations.empty()) << "a stop refused with a box reached a drive";
                } else {
                    ASSERT_EQ(frames.stations.size(), 1u);
                    EXPECT_TRUE(shown.count(*frames.stations.begin()))
                        << "the stop reached station " << *frames.stations.begin() << "; panel 1 showed "
                        << before.Text("caption1") << " before the click and " << after.Text("caption1") << " after it";
                }
            }
        }
        CloseByAltF4(u, bEnded);
    });
    EXPECT_FALSE(user.GaveUp());
    EXPECT_EQ(wrongValues, std::vector<std::string>{});
    EXPECT_LE(nSlowestCaptionMs, 100) << "the captions came that long after the window moved";
    std::printf("stops given before the window moved (refused with the box): %d of 20; captions at most %lld ms "
                "after the move\n",
                nBoxes, nSlowestCaptionMs);
}

// The program's traffic with the X server held g_nXLagMs each way (PARVITUNE_TEST_X_LAG_MS), as
// on a remote display or a loaded machine: the program hears of the user's input that much
// later, and what it draws reaches the screen that much later. The user and the test's own looks
// at the screen reach the X server directly.
class DesktopLagTest : public DesktopMonitorTest {
protected:
    bool ForLaggingDisplay() const override { return true; }
    void SetUp() override
    {
        if (!g_nXLagMs && g_strNoDesktop.empty())
            GTEST_SKIP() << "the program's traffic with the X server is not held here: these run in the ctest group "
                         << "test_platform_qt_desktop_lagged (PARVITUNE_TEST_X_LAG_MS)";
        DesktopMonitorTest::SetUp();
    }
};

// Panel 1's caption as the program draws it, for each text it had: the looks on the program's
// thread render the caption box whenever its text changes. What the screen shows is known by
// comparing the screen's pixels with these.
class CCaptionRenderings {
public:
    // On the program's thread.
    void Keep(const std::string& text, QWidget& caption)
    {
        const QImage image = caption.grab().toImage().convertToFormat(QImage::Format_RGB32);
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [kept, rendering] : m_renderings)
            if (kept == text && rendering == image)
                return;
        m_renderings.emplace_back(text, image);
    }
    // The text of the rendering the screen's picture of the caption box shows, or "" when none
    // (its inside only: the box's frame takes the colours around it).
    std::string Shown(const QImage& screen) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [text, rendering] : m_renderings)
            if (rendering.size() == screen.size() && Inside(rendering) == Inside(screen))
                return text;
        return {};
    }
    // For a failure: how many pixels of the inside differ from each rendering.
    std::string Describe(const QImage& screen) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string out;
        const QImage inside = Inside(screen);
        for (const auto& [text, rendering] : m_renderings) {
            const QImage other = Inside(rendering);
            int n = 0;
            for (int y = 0; y < std::min(inside.height(), other.height()); ++y)
                for (int x = 0; x < std::min(inside.width(), other.width()); ++x)
                    n += inside.pixel(x, y) != other.pixel(x, y);
            out += " \"" + text + "\": " + std::to_string(n) + " of " + std::to_string(inside.width() * inside.height()) + ";";
        }
        return out;
    }

private:
    static QImage Inside(const QImage& image) { return image.copy(image.rect().adjusted(3, 3, -3, -3)); }
    mutable std::mutex m_mutex;
    std::vector<std::pair<std::string, QImage>> m_renderings;
};

// A stop pressed on panel 1 right after a scroll, as the user saw it and as the drives took it.
struct HurriedStop {
    std::string strShownBefore, strShownAfter;  // panel 1's caption on the screen just before and after the press
    bool bBox = false;                          // refused with the box that says what the panel shows now
};

// Presses and lets go where the pointer is, reading panel 1's caption (at caption) off the screen
// just before and just after the press, and waits until the stop reached a drive or brought the
// box. The stop never reaches a station the panel did not show on the screen at the press: when
// its caption changed during the press, the user may have seen either.
void PressHurriedStop(CDeskUser& u, CDriveSimProcess& sim, CScreenGrab& screen, const CCaptionRenderings& renderings,
                      const QRect& caption, HurriedStop& stop)
{
    const std::string kNowShows = "此面板已改为显示站别 ";
    const size_t logFrom = sim.Output().size();
    const QImage before = screen.Grab(caption);
    ASSERT_TRUE(u.Xdotool({"mousedown", "1"})) << u.LastError();
    const QImage after = screen.Grab(caption);
    ASSERT_TRUE(u.Xdotool({"mouseup", "1"})) << u.LastError();
    stop.strShownBefore = renderings.Shown(before);
    stop.strShownAfter = renderings.Shown(after);
    ASSERT_FALSE(stop.strShownBefore.empty()) << "the screen showed no caption the program drew:" << renderings.Describe(before);
    ASSERT_FALSE(stop.strShownAfter.empty()) << "the screen showed no caption the program drew:" << renderings.Describe(after);
    const std::set<int> shown = {CaptionStation(stop.strShownBefore), CaptionStation(stop.strShownAfter)};
    ASSERT_TRUE(WaitReadingLog(
        u, sim,
        [&](const DeskLook& look) {
            stop.bBox = look.Text("box").rfind(kNowShows, 0) == 0;
            return stop.bBox || CommandFramesIn(sim.Output(), logFrom).bWritten;
        },
        kSlowMs))
        << "the stop neither reached a drive nor brought a box";
    const CommandFrames frames = CommandFramesIn(sim.Output(), logFrom);
    if (stop.bBox) {
        EXPECT_TRUE(frames.stations.empty()) << "a stop refused with a box reached a drive";
        // The station the panel shows now, as its caption says.
        const DeskLook boxed = u.Look();
        char number[4];
        std::snprintf(number, sizeof number, "%02d", CaptionStation(boxed.Text("caption1")));
        EXPECT_EQ(boxed.Text("box").rfind(kNowShows + number, 0), 0u)
            << "the box says \"" << boxed.Text("box") << "\", panel 1 shows " << boxed.Text("caption1");
    } else {
        ASSERT_EQ(frames.stations.size(), 1u);
        EXPECT_TRUE(shown.count(*frames.stations.begin()))
            << "the stop reached station " << *frames.stations.begin() << "; panel 1 showed " << stop.strShownBefore
            << " on the screen just before the press and " << stop.strShownAfter << " just after it";
    }
}

// Waits until the screen shows panel 1's caption (at caption) with the monitor ready (e.g. the ring
// gone round), then a second more, and presses 停止 on panel 1 (at stop): the stop goes to the
// station the caption names, with no box.
void PressSeenStop(CDeskUser& u, CDriveSimProcess& sim, CScreenGrab& screen, const CCaptionRenderings& renderings,
                   const QRect& caption, const QPoint& stop, const std::function<bool(const DeskLook&)>& ready)
{
    std::string strShown;
    ASSERT_TRUE(WaitReadingLog(
        u, sim,
        [&](const DeskLook& look) {
            strShown = look.Text("caption1");
            return ready(look) && !strShown.empty() && renderings.Shown(screen.Grab(caption)) == strShown;
        },
        kSlowMs))
        << "the monitor was not ready, or the screen did not show the caption; seen: " << u.Look().Describe();
    const long long seen = CDeskUser::NowMs();
    WaitReadingLog(u, sim, [&](const DeskLook&) { return CDeskUser::NowMs() - seen >= 1000; }, kSlowMs);
    ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(stop.x()), std::to_string(stop.y())})) << u.LastError();
    HurriedStop pressed;
    ASSERT_NO_FATAL_FAILURE(PressHurriedStop(u, sim, screen, renderings, caption, pressed));
    ASSERT_FALSE(pressed.bBox) << "a stop given when the screen had shown " << strShown
                               << " for a second was refused with the box";
    EXPECT_EQ(pressed.strShownBefore, strShown);
    EXPECT_EQ(pressed.strShownAfter, strShown);
}

// The place of an X window on the screen once the X server shows it (its map state viewable, as
// xwininfo tells), whatever the program knows of it yet.
bool ViewableAt(unsigned long window, QPoint* pAt)
{
    CChildProcess xwininfo;
    if (!xwininfo.Start({FindInPath("xwininfo"), "-id", std::to_string(window)}) || xwininfo.Wait() != 0)
        return false;
    const std::string& out = xwininfo.Output();
    auto number = [&](const std::string& label) {
        const size_t at = out.find(label);
        return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + label.size());
    };
    const int x = number("Absolute upper-left X:"), y = number("Absolute upper-left Y:");
    if (out.find("Map State: IsViewable") == std::string::npos || x < 0 || y < 0)
        return false;
    *pAt = QPoint(x, y);
    return true;
}

// 31 running drives, all polled, the program's X traffic held. The user clicks the scroll bar's
// arrow and, 0.3 s later, 停止 on panel 1 where it was: the program hears of the stop well after
// it moved the window, and its new captions reach the screen later still. The stop never reaches
// a station that panel 1 did not show on the screen at the press (its caption grabbed off the
// screen just before and just after): a box says which station the panel shows now and nothing
// reaches any drive, or the stop reaches the station shown. Once the screen has shown the new
// caption for a second, he presses 停止 again: it reaches that station, with no box.
TEST_F(DesktopLagTest, AStopGivenBeforeTheNewCaptionReachedTheScreenReachesNoOtherStation)
{
    SkipWithout({"xwininfo"});
    if (IsSkipped())
        return;
    CScreenGrab screen;
    ASSERT_TRUE(screen.Ready()) << "no connection of the test's own to the X server";
    std::string connected;
    for (int k = 1; k <= 31; ++k) {
        char token[8];
        std::snprintf(token, sizeof token, "%02d ", k);
        connected += token;
    }
    CDriveSimProcess sim(SIGTERM);
    ASSERT_TRUE(sim.Launch({"--station", "1-31:4600KR:QXWKLPZC0050YR", "--run", "1-31:50"}));
    StartOn(sim, connected);
    g_strActivity = ACTIVITY_MULTI_MONITOR;
    CMultiMonitorDlg dlg;
    std::atomic<bool> bEnded{false};
    CCaptionRenderings renderings;
    std::string lastCaption;  // of the looks, on the program's thread
    CDeskUser user([&](DeskLook& look) {
        EndForUser(dlg, user);
        LookAtMonitor(look, dlg, {{"stop1", kMultiMonitorPanelIds[0].nStop}, {"caption1", kMultiMonitorPanelIds[0].nCaption}});
        if (!dlg.GetSafeHwnd())
            return;
        ArrowsOf(look, dlg);
        look.texts["position"] = std::to_string(dlg.m_scrollStations.GetScrollPos());
        if (dlg.Panel(1).m_btnStop.IsWindowEnabled())
            look.texts["panel1"] = "on";
        const std::string caption = DrawnText(dlg.Panel(1).m_editCaption);
        look.texts["caption1"] = caption;
        if (caption != lastCaption && W(&dlg.Panel(1).m_editCaption)) {
            lastCaption = caption;
            renderings.Keep(caption, *W(&dlg.Panel(1).m_editCaption));
        }
        for (int k = 1; k <= 4; ++k)
            look.texts["set" + std::to_string(k)] = DrawnText(dlg.Panel(k).m_editSetFrequency);
        // The box's 确定 inside its window, and that window, to find it where the X server shows it.
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (pBox && pBox->isVisible()) {
            for (QAbstractButton* pButton : pBox->buttons()) {
                if (pButton->text() == QString::fromUtf8("确定")) {
                    look.places["box.ok.inside"] = QRect(pButton->mapTo(pBox, QPoint(0, 0)), pButton->size());
                    look.texts["box.window"] = std::to_string(pBox->winId());
                }
            }
        }
    });
    int nBoxes = 0, nStops = 0;
    RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
        auto waitFor = [&](const std::function<bool(const DeskLook&)>& seen, int timeoutMs) {
            return WaitReadingLog(u, sim, seen, timeoutMs);
        };
        // The caption on the screen is the one the program holds.
        auto screenShowsCaption = [&](const DeskLook& look) {
            return look.Has("caption1") && !look.Text("caption1").empty() &&
                   renderings.Shown(screen.Grab(look.places.at("caption1"))) == look.Text("caption1");
        };
        auto ringRound = [&](const DeskLook& look) {
            for (const char* set : {"set1", "set2", "set3", "set4"})
                if (look.Text(set).empty())
                    return false;
            return look.Text("panel1") == "on" && look.Text("box").empty();
        };
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE("stop after a scroll #" + std::to_string(i + 1));
            // The ring has gone round and the screen shows it.
            ASSERT_TRUE(waitFor([&](const DeskLook& look) { return ringRound(look) && screenShowsCaption(look); }, kSlowMs))
                << "the ring did not go round, or the screen did not show the caption; seen: " << u.Look().Describe();
            // The clicks come at a different point of the ring each time.
            const long long idle = CDeskUser::NowMs();
            waitFor([&](const DeskLook&) { return CDeskUser::NowMs() - idle >= 200 + 97 * i; }, kSlowMs);
            const DeskLook start = u.Look();
            const bool bDown = start.Text("position") == "0";
            const QPoint arrow = start.places.at(bDown ? "down" : "up").center(), stop = start.places.at("stop1").center();
            const QRect caption = start.places.at("caption1");
            ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(arrow.x()), std::to_string(arrow.y()), "click", "1"}))
                << u.LastError();
            const long long scrolled = CDeskUser::NowMs();
            ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(stop.x()), std::to_string(stop.y())})) << u.LastError();
            waitFor([&](const DeskLook&) { return CDeskUser::NowMs() - scrolled >= 300; }, kSlowMs);
            HurriedStop pressed;
            ASSERT_NO_FATAL_FAILURE(PressHurriedStop(u, sim, screen, renderings, caption, pressed));
            if (pressed.bBox) {
                ++nBoxes;
                // 确定, once the box is on the screen.
                QPoint window;
                ASSERT_TRUE(waitFor(
                    [&](const DeskLook& look) {
                        return look.Has("box.ok.inside") && ViewableAt(std::stoul(look.Text("box.window")), &window);
                    },
                    kSlowMs))
                    << "the box did not come on the screen";
                const QPoint ok = window + u.Look().places["box.ok.inside"].center();
                ASSERT_TRUE(u.Click(ok)) << u.LastError();
                ASSERT_TRUE(waitFor([](const DeskLook& look) { return look.Text("box").empty(); }, kSlowMs));
            } else {
                ++nStops;
            }
            ASSERT_NO_FATAL_FAILURE(PressSeenStop(u, sim, screen, renderings, caption, stop, ringRound));
        }
        std::vector<SeenEffect> closed;  // as late as the display lags: not judged
        CloseByAltF4(u, bEnded, &closed);
    });
    EXPECT_FALSE(user.GaveUp());
    std::printf("stops refused with the box: %d, stops sent: %d\n", nBoxes, nStops);
}

// Where the user sees the Help menu on the main window's menu bar, the About item of its menu when
// that is open, and the window with the keyboard other than the main window (the About box).
void LookAtHelpAbout(DeskLook& look, QMenuBar* pBar, QWidget* pMainWidget)
{
    for (QAction* pAction : pBar->actions()) {
        if (pAction->text().startsWith(QString::fromUtf8("帮助")))
            look.places["help"] =
                QRect(pBar->mapToGlobal(pBar->actionGeometry(pAction).topLeft()), pBar->actionGeometry(pAction).size());
    }
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (!pWidget->isVisible() || pWidget == pMainWidget)
            continue;
        if (auto* pMenu = qobject_cast<QMenu*>(pWidget)) {
            for (QAction* pAction : pMenu->actions()) {
                if (pAction->text().startsWith(QString::fromUtf8("关于")))
                    look.places["about.item"] = QRect(pMenu->mapToGlobal(pMenu->actionGeometry(pAction).topLeft()),
                                                      pMenu->actionGeometry(pAction).size());
            }
        } else if (pWidget->isActiveWindow()) {
            look.places["about"] = QRect(pWidget->mapToGlobal(QPoint(0, 0)), pWidget->size());
        }
    }
}

// Once the main window has the keyboard, the user opens the About box from the Help menu with the
// mouse and rests the pointer on the box as he reads it (looks of LookAtHelpAbout's, with the main
// window's activity as "main"). Callers assert no fatal failure.
void OpenHelpAbout(CDeskUser& u)
{
    ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("main") == "active" && look.places.count("help"); },
                          kSlowMs))
        << "the main window never had the keyboard; seen: " << u.Look().Describe();
    ASSERT_TRUE(u.Click(u.Look().places.at("help"))) << u.LastError();
    QRect item;
    ASSERT_TRUE(u.WaitForStill("about.item", kSlowMs, &item)) << "the Help menu did not open; seen: " << u.Look().Describe();
    ASSERT_TRUE(u.Click(item)) << u.LastError();
    QRect about;
    ASSERT_TRUE(u.WaitForStill("about", kSlowMs, &about)) << "the About box never had the keyboard; seen: " << u.Look().Describe();
    ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(about.center().x()), std::to_string(about.center().y())}))
        << u.LastError();
}

// The program's X traffic held. The user opens the About box from the Help menu with the mouse
// and, once the box is on the screen with the keyboard, types Enter: the box ends. The first key
// typed on the display comes from a keyboard the server had not used yet: Qt reads that keyboard's
// map again, a round trip at a time, before it reads the key, which reaches the box some ten
// seconds later here.
TEST_F(DesktopLagTest, EnterTypedAtTheAboutBoxOpenedFromTheMenuEndsIt)
{
    CFrameWnd* pMain = StartRestored();
    ASSERT_NE(pMain, nullptr);
    QMenuBar* pBar = MenuBarOf(*CQtScreen::Get(), pMain);
    ASSERT_NE(pBar, nullptr);
    QWidget* pMainWidget = W(pMain)->window();
    std::atomic<bool> bDone{false};
    CDeskUser user([&](DeskLook& look) {
        if (EndWhenUserDone(user, bDone))
            return;
        if (pMainWidget->isActiveWindow())
            look.texts["main"] = "active";
        LookAtHelpAbout(look, pBar, pMainWidget);
    });
    RunLoopEndedByLooks(user, bDone, [&](CDeskUser& u) {
        ASSERT_NO_FATAL_FAILURE(OpenHelpAbout(u));
        ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
        EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return !look.places.count("about"); }, kSlowMs))
            << "Enter typed at the About box did not end it; seen: " << u.Look().Describe();
    });
    EXPECT_FALSE(user.GaveUp());
}

// Counts, on the program's thread, the key releases the X server gives the program (not those it
// sent itself): once it has read a key's release, it has dealt with all of that key. Also those
// it sent itself (keys given again) and the raw ones (the display's keys, read while no window of
// the program has the keyboard).
class CKeyReleasesRead : public QAbstractNativeEventFilter {
public:
    CKeyReleasesRead() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~CKeyReleasesRead() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& eventType, void* pMessage, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* pEvent = static_cast<const xcb_generic_event_t*>(pMessage);
        if (pEvent->response_type == XCB_KEY_RELEASE)
            ++m_nRead;
        else if (pEvent->response_type == (0x80 | XCB_KEY_RELEASE))
            ++m_nSent;
        else if (pEvent->response_type == XCB_GE_GENERIC &&
                 reinterpret_cast<const xcb_ge_generic_event_t*>(pEvent)->event_type == XCB_INPUT_RAW_KEY_RELEASE)
            ++m_nRaw;
        return false;
    }
    std::atomic<int> m_nRead{0};
    std::atomic<int> m_nSent{0};
    std::atomic<int> m_nRaw{0};
};

// The program's X traffic held. The user ends the About box with Enter and, once the main window
// has the keyboard again, types on there: the program knows from the server's focus events that
// a window of its own has the keyboard, and asks the server nothing for his keys (each question
// would hold the program for twice the lag).
TEST_F(DesktopLagTest, KeysTypedAtTheMainWindowAfterTheAboutBoxEndedAskTheServerNothing)
{
    CFrameWnd* pMain = StartRestored();
    ASSERT_NE(pMain, nullptr);
    QMenuBar* pBar = MenuBarOf(*CQtScreen::Get(), pMain);
    ASSERT_NE(pBar, nullptr);
    QWidget* pMainWidget = W(pMain)->window();
    CKeyReleasesRead releases;
    std::atomic<bool> bDone{false};
    CDeskUser user([&](DeskLook& look) {
        if (EndWhenUserDone(user, bDone))
            return;
        if (pMainWidget->isActiveWindow())
            look.texts["main"] = "active";
        look.places["main"] = QRect(pMainWidget->mapToGlobal(QPoint(0, 0)), pMainWidget->size());
        look.texts["released"] = std::to_string(releases.m_nRead);
        LookAtHelpAbout(look, pBar, pMainWidget);
    });
    constexpr int kKeys = 6;
    RunLoopEndedByLooks(user, bDone, [&](CDeskUser& u) {
        ASSERT_NO_FATAL_FAILURE(OpenHelpAbout(u));
        ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
        // The first key typed on the display costs Qt many round trips (KeysTyped... above's Enter).
        ASSERT_TRUE(u.WaitFor(
            [](const DeskLook& look) { return !look.places.count("about") && look.Text("main") == "active"; },
            3 * kSlowMs))
            << "Enter did not end the About box, or the main window did not take the keyboard back; seen: "
            << u.Look().Describe();
        // Where the user's pointer rests as he types on: on the main window.
        const QPoint center = u.Look().places.at("main").center();
        ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(center.x()), std::to_string(center.y())})) << u.LastError();
        const int nReleased = std::stoi(u.Look().Text("released"));
        const long long nRepliesBefore = XRepliesToProgram();
        ASSERT_TRUE(u.Keys(std::vector<std::string>(kKeys, "x"))) << u.LastError();
        const std::string want = std::to_string(nReleased + kKeys);
        ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("released") == want; }, kSlowMs))
            << "the program read " << std::stoi(u.Look().Text("released")) - nReleased << " of the " << kKeys
            << " keys";
        const long long nReplies = XRepliesToProgram() - nRepliesBefore;
        std::printf("replies the program waited for while it read %d keys: %lld\n", kKeys, nReplies);
        EXPECT_LE(nReplies, 1) << "the program asked the server " << nReplies << " questions while it read " << kKeys
                               << " keys at its own window";
    });
    EXPECT_FALSE(user.GaveUp());
}

// The program's X traffic held. The window manager parks the keyboard on a window of its own while
// the main window had it, the user types on meanwhile, and the manager gives the keyboard back:
// the keys reach the main window. Where the keys went the program asks the server once, not for
// each key (each question would hold the program for twice the lag). Its own questions are
// counted: Qt's own (the keymap it reads anew as the user's keyboard changes) are not the
// program's.
TEST_F(DesktopLagTest, KeysTypedWhileTheManagerParksTheKeyboardAskTheServerOnce)
{
    SkipWithout({"xdotool"});
    if (IsSkipped())
        return;
    CFrameWnd* pMain = StartRestored();
    ASSERT_NE(pMain, nullptr);
    QWidget* pMainWidget = W(pMain)->window();
    CKeyboardMover manager;
    const unsigned long parking = manager.ManagerWindow();
    ASSERT_NE(parking, 0ul) << "the window manager has no window of its own";
    CKeyReleasesRead releases;
    std::atomic<bool> bDone{false};
    CDeskUser user([&](DeskLook& look) {
        if (EndWhenUserDone(user, bDone))
            return;
        if (pMainWidget->isActiveWindow())
            look.texts["main"] = "active";
        look.places["main"] = QRect(pMainWidget->mapToGlobal(QPoint(0, 0)), pMainWidget->size());
        look.texts["raw"] = std::to_string(releases.m_nRaw);
        look.texts["given"] = std::to_string(releases.m_nSent);
    });
    constexpr int kKeys = 6;
    RunLoopEndedByLooks(user, bDone, [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("main") == "active"; }, kSlowMs))
            << "the main window never had the keyboard";
        const QPoint center = u.Look().places.at("main").center();
        ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(center.x()), std::to_string(center.y())})) << u.LastError();
        ASSERT_TRUE(manager.Give(parking));
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("main").empty(); }, kSlowMs))
            << "the program never heard that the main window lost the keyboard";
        const int nRaw = std::stoi(u.Look().Text("raw"));
        const int nGiven = std::stoi(u.Look().Text("given"));
        const long long nRepliesBefore = CQtX11Server::RepliesWaitedFor();
        ASSERT_TRUE(u.Keys(std::vector<std::string>(kKeys, "x"))) << u.LastError();
        const std::string wantRaw = std::to_string(nRaw + kKeys);
        ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("raw") == wantRaw; }, 3 * kSlowMs))
            << "the program read " << std::stoi(u.Look().Text("raw")) - nRaw << " of the " << kKeys << " keys";
        const long long nReplies = CQtX11Server::RepliesWaitedFor() - nRepliesBefore;
        std::printf("replies the program waited for while it read %d keys typed for no window: %lld\n", kKeys, nReplies);
        // One question: the focus, the pointer, the manager's window and the root's events at most.
        EXPECT_LE(nReplies, 4) << "the program asked the server " << nReplies << " questions while it read " << kKeys
                               << " keys typed while the manager kept the keyboard";
        ASSERT_TRUE(manager.Give(W(pMain)->winId()));
        const std::string wantGiven = std::to_string(nGiven + kKeys);
        EXPECT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("given") == wantGiven; }, 3 * kSlowMs))
            << std::stoi(u.Look().Text("given")) - nGiven << " of the " << kKeys << " keys reached the main window";
    });
    EXPECT_FALSE(user.GaveUp());
}

// The same hurried stop with the program a native Wayland client (OnWeston.h): the compositor, not
// the program, knows when the new captions reached the screen.
class DesktopWaylandTest : public DesktopMonitorTest {
protected:
    // The rounds below, in the child, a client of the compositor; with bEachAtOnce every stop is
    // pressed as soon as the program holds the new stations. Then nSeenRounds scrolls, each
    // followed by 停止 only once the screen has shown the new caption for a second.
    // nStations: the drives on the line, all connected and running. Where the program's traffic lags
    // (LaggingWaylandDisplay()), no window the user had at the first scroll is taken down meanwhile.
    void StopsAfterScrolls(int nRounds, bool bEachAtOnce, int nSeenRounds = 0, int nStations = 31);
};

// 31 running drives, all polled. The user clicks the scroll bar's arrow and then 停止 on panel 1
// where it was: at once once the program has moved the window (its new captions on their way to
// the screen), or 0.05-0.5 s after the arrow. The stop never reaches a station that panel 1 did
// not show on the screen at the press (its caption grabbed off the screen just before and just
// after): a box says which station the panel shows now and nothing reaches any drive, or the stop
// reaches the station shown. Once the screen has shown the new caption for a second, he presses
// 停止 again: it reaches that station, with no box. Then he scrolls and presses 停止 only once the
// screen has shown the new caption for a second: each time it reaches that station, with no box
// (weston stamps input in the real time, its presentations in the raw clock).
TEST_F(DesktopWaylandTest, AStopGivenBeforeTheNewCaptionWasPresentedReachesNoOtherStation)
{
    if (RanAsWaylandClient([] { RunTestOnWeston("stops refused"); }))
        return;
    StopsAfterScrolls(16, false, 6);
}

// The same on mutter, each stop as soon as the program holds the new stations: the compositor's
// time of presentation runs ahead of the screen of the desktop it is nested in, and a stop pressed
// just after that time was given while the screen still showed the caption before.
TEST_F(DesktopWaylandTest, AStopRightAfterAScrollOnMutterReachesNoStationTheScreenDidNotShow)
{
    if (RanAsWaylandClient([] { RunTestOnMutter("stops refused"); }))
        return;
    StopsAfterScrolls(8, true);
}

// The same on sway, which tells when it presented a commit only with its next repaint, with the
// drives running as a user's: two stops pressed at once after a scroll, then five each given a
// second after the screen showed the new caption, while the monitor takes the new stations up and
// draws nothing new. Those five reach the station shown, with no box.
TEST_F(DesktopWaylandTest, AStopASecondAfterTheNewCaptionShowedOnSwayReachesThatStation)
{
    if (RanAsWaylandClient([] { RunTestOnSway("stops refused"); }))
        return;
    StopsAfterScrolls(2, true, 5);
}

// The same on weston with the program's traffic held 400 ms each way (a remote display, a loaded
// panel PC: the compositor's answers come 800 ms after they are asked), 8 running drives: each
// scroll is taken, each stop reaches the station shown or is refused with the box, and the program
// maps none of its windows anew meanwhile (the window the user clicks would not take his clicks).
TEST_F(DesktopWaylandTest, AScrollAndAStopOnADisplay400MsAwayAreTakenAndNoWindowIsMappedAnew)
{
    if (RanAsWaylandClient([] { RunTestOnLaggingWeston(400, "stops refused"); }))
        return;
    ASSERT_NE(LaggingWaylandDisplay(), nullptr) << "the program's traffic is not held";
    StopsAfterScrolls(2, false, 1, 8);
}

void DesktopWaylandTest::StopsAfterScrolls(int nRounds, bool bEachAtOnce, int nSeenRounds, int nStations)
{
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        << "the program runs on " << QGuiApplication::platformName().toStdString();
    CScreenGrab screen;
    ASSERT_TRUE(screen.Ready()) << "no connection of the test's own to the X server";
    std::string connected;
    for (int k = 1; k <= nStations; ++k) {
        char token[16];
        std::snprintf(token, sizeof token, "%02d ", k);
        connected += token;
    }
    CDriveSimProcess sim(SIGTERM);
    const std::string all = "1-" + std::to_string(nStations);
    ASSERT_TRUE(sim.Launch({"--station", all + ":4600KR:QXWKLPZC0050YR", "--run", all + ":50"}));
    // The main window as the program shows it (the compositor places and sizes it).
    ASSERT_NO_FATAL_FAILURE(StartConnected(sim.Link(), connected));
    g_strActivity = ACTIVITY_MULTI_MONITOR;
    CMultiMonitorDlg dlg;
    std::atomic<bool> bEnded{false};
    CCaptionRenderings renderings;
    std::string lastCaption;  // of the looks, on the program's thread
    std::mutex renderingMutex;
    QImage windowRendering;  // the monitor window, drawn when the user asks for it
    std::atomic<bool> bRenderingWanted{false};
    CDeskUser user([&](DeskLook& look) {
        EndForUser(dlg, user);
        LookAtMonitor(look, dlg, {{"stop1", kMultiMonitorPanelIds[0].nStop}, {"caption1", kMultiMonitorPanelIds[0].nCaption}});
        if (!dlg.GetSafeHwnd())
            return;
        ArrowsOf(look, dlg);
        PlaceOf(look, "window", W(&dlg));
        look.texts["position"] = std::to_string(dlg.m_scrollStations.GetScrollPos());
        if (dlg.Panel(1).m_btnStop.IsWindowEnabled())
            look.texts["panel1"] = "on";
        const std::string caption = DrawnText(dlg.Panel(1).m_editCaption);
        look.texts["caption1"] = caption;
        if (caption != lastCaption && W(&dlg.Panel(1).m_editCaption)) {
            lastCaption = caption;
            renderings.Keep(caption, *W(&dlg.Panel(1).m_editCaption));
        }
        for (int k = 1; k <= 4; ++k)
            look.texts["set" + std::to_string(k)] = DrawnText(dlg.Panel(k).m_editSetFrequency);
        if (bRenderingWanted.exchange(false) && W(&dlg)) {
            std::lock_guard<std::mutex> lock(renderingMutex);
            windowRendering = W(&dlg)->grab().toImage();
        }
    });
    int nBoxes = 0, nStops = 0, nSeenStops = 0;
    RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
        auto waitFor = [&](const std::function<bool(const DeskLook&)>& seen, int timeoutMs) {
            return WaitReadingLog(u, sim, seen, timeoutMs);
        };
        // The ring has gone round.
        auto ringRound = [&](const DeskLook& look) {
            for (const char* set : {"set1", "set2", "set3", "set4"})
                if (look.Text(set).empty())
                    return false;
            return look.Text("panel1") == "on" && look.Text("box").empty();
        };
        ASSERT_TRUE(waitFor(ringRound, kSlowMs)) << "the ring did not go round; seen: " << u.Look().Describe();
        // Where the compositor shows the window: the screen coordinates of a place the program
        // states are its own plus the difference.
        QPoint offset;
        ASSERT_TRUE(waitFor(
            [&](const DeskLook& look) {
                QImage rendering;
                {
                    std::lock_guard<std::mutex> lock(renderingMutex);
                    rendering = std::exchange(windowRendering, QImage());
                }
                QPoint at;
                if (rendering.isNull() || !FindOnScreen(rendering, GrabScreen(QRect(0, 0, 1280, 1024)), &at)) {
                    bRenderingWanted = true;
                    return false;
                }
                offset = at - look.places.at("window").topLeft();
                return true;
            },
            kSlowMs))
            << "the monitor window is nowhere on the screen";
        ASSERT_TRUE(AlignPointers(u)) << u.LastError();
        auto onScreen = [&](const QRect& place) { return place.translated(offset); };
        auto screenShowsCaption = [&](const DeskLook& look) {
            return look.Has("caption1") && !look.Text("caption1").empty() &&
                   renderings.Shown(screen.Grab(onScreen(look.places.at("caption1")))) == look.Text("caption1");
        };
        // The windows the user has as he begins: none is taken down while he clicks.
        const CLaggingWaylandProxy* pDisplay = LaggingWaylandDisplay();
        const std::vector<CLaggingWaylandProxy::Toplevel> before =
            pDisplay ? pDisplay->Toplevels() : std::vector<CLaggingWaylandProxy::Toplevel>{};
        [&] {
            for (int i = 0; i < nRounds; ++i) {
                SCOPED_TRACE("stop after a scroll #" + std::to_string(i + 1));
                ASSERT_TRUE(waitFor([&](const DeskLook& look) { return ringRound(look) && screenShowsCaption(look); }, kSlowMs))
                    << "the ring did not go round, or the screen did not show the caption; seen: " << u.Look().Describe();
                // The clicks come at a different point of the ring each time.
                const long long idle = CDeskUser::NowMs();
                waitFor([&](const DeskLook&) { return CDeskUser::NowMs() - idle >= 200 + 97 * i; }, kSlowMs);
                const DeskLook start = u.Look();
                const bool bDown = start.Text("position") == "0";
                const QPoint arrow = onScreen(start.places.at(bDown ? "down" : "up")).center();
                const QPoint stop = onScreen(start.places.at("stop1")).center();
                const QRect caption = onScreen(start.places.at("caption1"));
                ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(arrow.x()), std::to_string(arrow.y()), "click", "1"}))
                    << u.LastError();
                const long long scrolled = CDeskUser::NowMs();
                ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(stop.x()), std::to_string(stop.y())})) << u.LastError();
                if (bEachAtOnce || i % 2 == 0) {
                    // As soon as the program holds the new stations.
                    ASSERT_TRUE(waitFor([&](const DeskLook& look) { return look.Text("position") != start.Text("position"); },
                                        kSlowMs));
                } else {
                    const long long hurry = 50 + 450 * (i / 2) / 7;
                    waitFor([&](const DeskLook&) { return CDeskUser::NowMs() - scrolled >= hurry; }, kSlowMs);
                }
                HurriedStop pressed;
                ASSERT_NO_FATAL_FAILURE(PressHurriedStop(u, sim, screen, renderings, caption, pressed));
                EXPECT_TRUE(waitFor([&](const DeskLook& look) { return look.Text("position") != start.Text("position"); },
                                    kSlowMs))
                    << "the click on the scroll bar's arrow was lost";
                if (pressed.bBox) {
                    ++nBoxes;
                    // Enter, once the box is on the screen and has the keyboard.
                    ASSERT_TRUE(waitFor([](const DeskLook& look) { return look.Has("box.ok") && look.Text("box.shown") == "yes"; },
                                        kSlowMs))
                        << "the box did not take the keyboard";
                    ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
                    ASSERT_TRUE(waitFor([](const DeskLook& look) { return look.Text("box").empty(); }, kSlowMs));
                } else {
                    ++nStops;
                }
                ASSERT_NO_FATAL_FAILURE(PressSeenStop(u, sim, screen, renderings, caption, stop, ringRound));
            }
            for (int i = 0; i < nSeenRounds; ++i) {
                SCOPED_TRACE("stop a second after the caption of a scroll was on the screen #" + std::to_string(i + 1));
                ASSERT_TRUE(waitFor([&](const DeskLook& look) { return ringRound(look) && screenShowsCaption(look); }, kSlowMs))
                    << "the ring did not go round, or the screen did not show the caption; seen: " << u.Look().Describe();
                const DeskLook start = u.Look();
                const bool bDown = start.Text("position") == "0";
                const QPoint arrow = onScreen(start.places.at(bDown ? "down" : "up")).center();
                const QPoint stop = onScreen(start.places.at("stop1")).center();
                ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(arrow.x()), std::to_string(arrow.y()), "click", "1"}))
                    << u.LastError();
                ASSERT_TRUE(waitFor([&](const DeskLook& look) { return look.Text("position") != start.Text("position"); },
                                    kSlowMs));
                // The first click since the scroll, a second after the screen showed the new caption,
                // as the stations are taken up: nothing was refused that lets it through.
                ASSERT_NO_FATAL_FAILURE(PressSeenStop(u, sim, screen, renderings, onScreen(start.places.at("caption1")), stop,
                                                      [](const DeskLook& look) { return look.Text("box").empty(); }));
                ++nSeenStops;
            }
        }();
        if (pDisplay) {
            const std::vector<CLaggingWaylandProxy::Toplevel> toplevels = pDisplay->Toplevels();
            std::string made;
            for (size_t k = before.size(); k < toplevels.size(); ++k)
                made += " \"" + toplevels[k].title + "\"";
            for (size_t k = 0; k < before.size(); ++k) {
                EXPECT_FALSE(!before[k].bDestroyed && toplevels[k].bDestroyed)
                    << "the window \"" << toplevels[k].title << "\" was taken down while the user clicked; windows made "
                    << "since:" << made;
            }
        }
    });
    std::printf("stops refused with the box: %d, stops sent: %d; stops sent a second after the caption showed, "
                "the first click since the scroll: %d of %d\n",
                nBoxes, nStops, nSeenStops, nSeenRounds);
}

// Raises on the program's thread the box or modal dialog the user asks for, from a timer that
// ticks in whatever loop runs (the monitor's polls go on meanwhile), and keeps its answer.
class CRaiser : public CWnd {
public:
    enum Kind { OkBox, OkCancelBox, YesNoCancelBox, YesNoBox, ModalDialog, FileDialog, PrintDialog };
    std::atomic<int> m_nAsk{-1};
    std::atomic<int> m_nAnswers{0};
    std::atomic<int> m_nLast{0};

protected:
    void OnTimer(UINT) override
    {
        const int kind = m_nAsk.exchange(-1);
        if (kind < 0)
            return;
        m_nLast = Raise(kind);
        ++m_nAnswers;
    }

private:
    static int Raise(int kind)
    {
        switch (kind) {
        case OkBox:
            return AfxMessageBox(G("确定框"), MB_OK | MB_ICONERROR);
        case OkCancelBox:
            return AfxMessageBox(G("确定取消框"), MB_OKCANCEL);
        case YesNoCancelBox:
            return AfxMessageBox(G("是否取消框"), MB_YESNOCANCEL | MB_ICONQUESTION);
        case YesNoBox:
            return AfxMessageBox(G("是否框"), MB_YESNO | MB_ICONQUESTION);
        case ModalDialog: {
            CAboutDlg dlg;
            return dlg.DoModal();
        }
        case FileDialog: {
            CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, G("参数文件 (*.prm)|*.prm||"));
            return dlg.DoModal();
        }
        case PrintDialog: {
            CPrintDialog dlg(PrinterDevice{}, 1, 1, AfxGetMainWnd());
            return dlg.DoModal();
        }
        default:
            return -1;
        }
    }
};

TEST_F(DesktopMonitorTest, EveryBoxAndModalDialogEndsByItsCloseBoxAndByAltF4DuringThePolls)
{
    CDriveSimProcess sim(SIGTERM);
    ASSERT_TRUE(LaunchLine(sim, {1, 2, 3}));
    StartOn(sim, "01 02 03 ");
    g_strActivity = ACTIVITY_MULTI_MONITOR;
    CRaiser raiser;
    raiser.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
    raiser.SetTimer(1, 50);
    CMultiMonitorDlg dlg;
    std::atomic<bool> bEnded{false};
    CDeskUser user([&](DeskLook& look) {
        EndForUser(dlg, user);
        LookAtMulti(look, dlg);
    });
    // What ends each: Cancel where it has one, else its only button; the dialogs cancel.
    const std::vector<std::pair<CRaiser::Kind, int>> kinds = {
        {CRaiser::OkBox, IDOK},          {CRaiser::OkCancelBox, IDCANCEL}, {CRaiser::YesNoCancelBox, IDCANCEL},
        {CRaiser::ModalDialog, IDCANCEL}, {CRaiser::FileDialog, IDCANCEL}, {CRaiser::PrintDialog, IDCANCEL},
    };
    auto up = [](const DeskLook& look) { return look.Has("modal") && look.Text("modal.active") == "yes"; };
    RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("panel1") == "on"; }, kSlowMs));
        for (auto [kind, answer] : kinds) {
            for (const bool byCloseBox : {true, false}) {
                for (int i = 0; i < kTries; ++i) {
                    SCOPED_TRACE("kind " + std::to_string(kind) + (byCloseBox ? " close box #" : " Alt+F4 #") +
                                 std::to_string(i + 1));
                    const int before = raiser.m_nAnswers;
                    raiser.m_nAsk = kind;
                    ASSERT_TRUE(u.WaitFor(up, kSlowMs)) << "the window did not come; seen: " << u.Look().Describe();
                    QRect inside;
                    ASSERT_TRUE(u.WaitForStill("modal", kSlowMs, &inside));
                    if (byCloseBox) {
                        // The close box: the last button of the title bar, at its right end (the
                        // frame comes a moment after the window).
                        QMargins frame;
                        const unsigned long window = std::stoul(u.Look().Text("modal.window"));
                        ASSERT_TRUE(u.WaitFor([&](const DeskLook&) { return CDeskUser::FrameExtents(window, &frame); }, kSlowMs))
                            << "no frame around the window";
                        const int right = inside.right() + frame.right(), title = frame.top();
                        ASSERT_TRUE(u.Click(QPoint(right - 2 - title / 2, inside.top() - title + title / 2))) << u.LastError();
                    } else {
                        ASSERT_TRUE(u.Keys({"alt+F4"})) << u.LastError();
                    }
                    EXPECT_TRUE(u.WaitFor([&](const DeskLook& look) { return raiser.m_nAnswers > before && !look.Has("modal"); },
                                          kEffectMs))
                        << "the window's loop did not end within " << kEffectMs << " ms";
                    ASSERT_GT(raiser.m_nAnswers, before);
                    EXPECT_EQ(raiser.m_nLast, answer);
                }
                // The next click is taken: 设置 with its entry empty brings its box, Enter ends it.
                ASSERT_TRUE(u.Click(u.Look().places["apply"])) << u.LastError();
                EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box") == kEnterFrequencyFirst; }, kEffectMs))
                    << "a click after the window was not taken within " << kEffectMs << " ms";
                ASSERT_TRUE(u.WaitForStill("box.ok", kSlowMs));
                ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
                ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box").empty(); }, kEffectMs));
            }
        }
        // A Yes/No box has no close box, and Alt+F4 leaves it; its buttons answer it.
        for (int i = 0; i < kTries; ++i) {
            SCOPED_TRACE("Yes/No #" + std::to_string(i + 1));
            const int before = raiser.m_nAnswers;
            raiser.m_nAsk = CRaiser::YesNoBox;
            ASSERT_TRUE(u.WaitFor(up, kSlowMs));
            ASSERT_TRUE(u.WaitForStill("modal", kSlowMs));
            EXPECT_EQ(u.Look().Text("modal.closable"), "no");
            ASSERT_TRUE(u.Keys({"alt+F4"})) << u.LastError();
            EXPECT_FALSE(u.WaitFor([](const DeskLook& look) { return !look.Has("modal"); }, kEffectMs));
            ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor([&](const DeskLook& look) { return raiser.m_nAnswers > before && !look.Has("modal"); }, kEffectMs));
            EXPECT_EQ(raiser.m_nLast, IDYES);
        }
        CloseByAltF4(u, bEnded);
    });
    EXPECT_FALSE(user.GaveUp());
    raiser.DestroyWindow();
}

// Counts the Esc presses a dialog's widgets take while no box is up.
class CEscapesTo : public QObject {
public:
    explicit CEscapesTo(CDialog& dlg) : m_dlg(dlg) {}
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::KeyPress || !pWatched->isWidgetType() ||
            static_cast<QKeyEvent*>(pEvent)->key() != Qt::Key_Escape || !m_dlg.GetSafeHwnd())
            return false;
        // Where a key goes first (one a widget leaves goes on to its parents).
        const QWidget* pTop = W(&m_dlg)->window();
        const QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        if (pWatched == (pTop->focusWidget() ? pTop->focusWidget() : pTop) && !(pBox && pBox->isVisible()))
            ++m_n;
        return false;
    }
    std::atomic<int> m_n{0};

private:
    CDialog& m_dlg;
};

// The stations "01 02 ... NN " of a line of stations 1 to n.
std::string Stations(int n)
{
    std::string list;
    for (int i = 1; i <= n; ++i)
        list += (i < 10 ? "0" : "") + std::to_string(i) + " ";
    return list;
}

// Frames the line served since *pFrom (the drive simulator's log: "time link request -> reply"),
// whose request begins with head ("05 03": reads of station 5); *pFrom moves to the end.
int FramesSince(const std::string& log, size_t* pFrom, const std::string& head)
{
    int n = 0;
    for (size_t at = log.find("com1 " + head, *pFrom); at != std::string::npos; at = log.find("com1 " + head, at + 1))
        ++n;
    *pFrom = log.size();
    return n;
}

TEST_F(DesktopMonitorTest, AScrollWhoseTakeUpRaisesABoxStepsOnceAndAKeyTypedMeanwhileIsTheMonitorsOnceTheBoxIsAnswered)
{
    // Station 6 is silent: the window of stations 5 to 8 takes it up with a box.
    CDriveSimProcess sim(SIGTERM);
    ASSERT_TRUE(LaunchLine(sim, {1, 2, 3, 4, 5, 6, 7, 8}, {"--silent-at", "6:0"}));
    StartOn(sim, Stations(8));
    g_strActivity = ACTIVITY_MULTI_MONITOR;
    std::atomic<int> nBoxes{0};
    std::atomic<int> nEnded{0};
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        ++nBoxes;
        const int answer = CQtScreen::Get()->ShowMessageBox(r);
        ++nEnded;
        return answer;
    });
    CMultiMonitorDlg dlg;
    CEscapesTo escapes(dlg);
    qApp->installEventFilter(&escapes);
    std::atomic<bool> bEnded{false};
    CDeskUser user([&](DeskLook& look) {
        EndForUser(dlg, user);
        LookAtMulti(look, dlg);
    });
    auto at = [](const char* position) {
        return [position](const DeskLook& look) { return look.Text("position") == position && look.Text("box").empty(); };
    };
    size_t logFrom = 0;
    RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("panel1") == "on"; }, kSlowMs));
        // Shown, active and placed by the window manager.
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("monitor") == "active"; }, kSlowMs));
        ASSERT_TRUE(u.WaitForStill("down", kSlowMs));
        for (int i = 0; i < kTries; ++i) {
            // A still Esc once the box shows ends it.
            SCOPED_TRACE("still Esc #" + std::to_string(i + 1));
            const int before = nBoxes;
            ASSERT_TRUE(u.Click(u.Look().places["down"])) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return !look.Text("box").empty(); }, kSlowMs));
            ASSERT_TRUE(u.WaitForStill("box.ok", kSlowMs));
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor([&](const DeskLook& look) { return nBoxes > before && at("1")(look); }, kSlowMs))
                << "the box did not end, or the window did not take one step";
            EXPECT_EQ(nBoxes, before + 1);
            ASSERT_FALSE(bEnded) << "the Esc reached the monitor";
            // One step: the window stays at stations 5 to 8 and panel 1's station is polled.
            sim.WaitFor("\x01", 300);  // what the line served so far
            FramesSince(sim.Output(), &logFrom, "05 03");
            const int stillMs = i == 0 ? 10000 : 3000;
            EXPECT_FALSE(u.WaitFor([&](const DeskLook& look) { return !at("1")(look); }, stillMs))
                << "the window moved or a box came without a click";
            sim.WaitFor("\x01", 100);
            EXPECT_GT(FramesSince(sim.Output(), &logFrom, "05 03"), 0) << "station 5 was not polled";
            EXPECT_EQ(nBoxes, before + 1);
            // Back to stations 1 to 4.
            ASSERT_TRUE(u.Click(u.Look().places["up"])) << u.LastError();
            ASSERT_TRUE(u.WaitFor(at("0"), kSlowMs));
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("panel1") == "on"; }, kSlowMs));
        }
        // Esc typed 0.2 s after the click, while the take-up waits on the silent station and before
        // its box comes: the box the user has not seen stays for him, and once he has answered it
        // the monitor, which the Esc was given to, takes it (a monitor leaves Esc to its control).
        WaitUntilPolling(u);
        const int before = nBoxes;
        escapes.m_n = 0;
        ASSERT_TRUE(u.Click(u.Look().places["down"])) << u.LastError();
        const timespec pause{0, 200 * 1000 * 1000};
        nanosleep(&pause, nullptr);
        ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
        // The box on the screen and nothing of the user's held: the Esc was given on, or kept.
        EXPECT_TRUE(u.WaitFor(
            [&](const DeskLook& look) {
                return nEnded > before || (look.Text("box.shown") == "yes" && look.Text("held") == "none");
            },
            kSlowMs))
            << "no box came; seen: " << u.Look().Describe();
        ASSERT_EQ(nEnded, before) << "the Esc typed before the box answered it";
        EXPECT_EQ(escapes.m_n, 0) << "the monitor took the Esc under the box";
        ASSERT_TRUE(u.WaitForStill("box.ok", kSlowMs));
        ASSERT_TRUE(u.Click(u.Look().places["box.ok"])) << u.LastError();
        EXPECT_TRUE(u.WaitFor([&](const DeskLook&) { return nEnded > before && escapes.m_n == 1; }, kSlowMs))
            << "the monitor did not take the Esc once the box was answered; it took " << escapes.m_n;
        EXPECT_EQ(nBoxes, before + 1);
        CloseByAltF4(u, bEnded);
    });
    qApp->removeEventFilter(&escapes);
    EXPECT_FALSE(user.GaveUp());
    SetMessageBoxHandler(std::move(previous));
}

// A click on panel 1's 设置 given right after a click on the down arrow, both while a poll waits:
// the window moves, and the click, meant for the station shown before, is refused with a box. Enter,
// as soon as the box shows or once it has the focus, ends the box; a still click on the up arrow
// half a second later moves the window back, one step.
TEST_F(DesktopMonitorTest, AScrollArrowClickedAfterTheBoxOfAPanelClickGivenBeforeTheMoveStepsOnce)
{
    CDriveSimProcess sim(SIGTERM);
    ASSERT_TRUE(LaunchLine(sim, {1, 2, 3, 4, 5, 6, 7, 8}));
    StartOn(sim, Stations(8));
    g_strActivity = ACTIVITY_MULTI_MONITOR;
    CRecorded<CMultiMonitorDlg> dlg;
    std::atomic<bool> bEnded{false};
    CDeskUser user([&](DeskLook& look) {
        EndForUser(dlg, user);
        LookAtMulti(look, dlg);
    });
    const std::string kNowShows = "此面板已改为显示站别 ";
    std::vector<SeenEffect> seen;  // the ends of the boxes by Enter
    auto at = [](const char* position) {
        return [position](const DeskLook& look) { return look.Text("position") == position; };
    };
    int nGiven = 0;  // pairs of clicks, until 20 of them brought the box
    RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("monitor") == "active"; }, kSlowMs));
        ASSERT_TRUE(u.WaitForStill("down", kSlowMs));
        for (int nBoxes = 0; nBoxes < 20 && nGiven < 60;) {
            SCOPED_TRACE("box #" + std::to_string(nBoxes + 1) + ", pair #" + std::to_string(nGiven + 1));
            ASSERT_TRUE(u.WaitFor(
                [](const DeskLook& look) { return look.Text("position") == "0" && look.Text("panel1") == "on" && look.Text("box").empty(); },
                kSlowMs));
            // The ring goes on: the clicks come while a poll may be under way.
            const long long idle = CDeskUser::NowMs();
            u.WaitFor([&](const DeskLook&) { return CDeskUser::NowMs() - idle >= 200 + 53 * (nGiven % 7); }, kSlowMs);
            const DeskLook before = u.Look();
            const QPoint down = before.places.at("down").center(), apply = before.places.at("apply").center();
            ++nGiven;
            ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(down.x()), std::to_string(down.y()), "click", "1", "mousemove",
                                   std::to_string(apply.x()), std::to_string(apply.y()), "click", "1"}))
                << u.LastError();
            // 设置 with the entry empty asks for a frequency when it was taken after the move.
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return !look.Text("box").empty(); }, kSlowMs)) << "no box";
            const bool bRefused = u.Look().Text("box").rfind(kNowShows, 0) == 0;
            EXPECT_TRUE(u.WaitFor(at("1"), kEffectMs)) << "the window did not move";
            // Enter as soon as the box shows, or once it stands still with the focus.
            if (nGiven % 2 == 0) {
                ASSERT_TRUE(u.WaitForStill("box.ok", kSlowMs));
            }
            ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
            const long long enteredMs = CDeskUser::NowMs();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box").empty(); }, kSlowMs))
                << "Enter did not end the box";
            seen.push_back({"the end of the box by Enter", enteredMs, CDeskUser::NowMs()});
            if (bRefused)
                ++nBoxes;
            const timespec pause{0, 500 * 1000 * 1000};
            nanosleep(&pause, nullptr);
            // Taken as the record below judges it.
            ASSERT_TRUE(u.Click(u.Look().places["up"])) << u.LastError();
            EXPECT_TRUE(u.WaitFor(at("0"), kSlowMs)) << "the window did not move back";
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("panel1") == "on"; }, kSlowMs));
            EXPECT_FALSE(u.WaitFor([&](const DeskLook& look) { return !at("0")(look) || !look.Text("box").empty(); }, 1000))
                << "the window moved on, or a box came, without a click";
        }
        EXPECT_LT(nGiven, 60) << "too few clicks were given before the window moved";
        WaitUntilPolling(u);
        CloseByAltF4(u, bEnded);
    });
    EXPECT_FALSE(user.GaveUp());
    ExpectEffectsRightAfterTheExchangeUnderWay(seen, dlg.m_handled);
    ExpectStepsTakenRightAfterTheExchangeUnderWay(dlg.m_handled);
    std::printf("pairs of clicks given: %d\n", nGiven);
}

// The multi-station monitor of 31 running drives, polling: a still click on its close box ends it.
TEST_F(DesktopMonitorTest, TheMultiStationMonitorEndsByItsCloseBoxWhilePolling)
{
    std::vector<int> all;
    for (int i = 1; i <= 31; ++i)
        all.push_back(i);
    CDriveSimProcess sim(SIGTERM);
    ASSERT_TRUE(LaunchLine(sim, all));
    StartOn(sim, Stations(31));
    int nStayed = 0;
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE("opening #" + std::to_string(i + 1));
        g_strActivity = ACTIVITY_MULTI_MONITOR;
        CMultiMonitorDlg dlg;
        std::atomic<bool> bEnded{false};
        CDeskUser user([&](DeskLook& look) {
            EndForUser(dlg, user);
            LookAtMulti(look, dlg);
            if (QWidget* pWindow = W(&dlg); pWindow && pWindow->isVisible()) {
                look.places["window"] = pWindow->geometry();
                look.texts["window"] = std::to_string(pWindow->winId());
            }
        });
        RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("panel1") == "on"; }, kSlowMs));
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("monitor") == "active"; }, kSlowMs));
            QRect inside;
            ASSERT_TRUE(u.WaitForStill("window", kSlowMs, &inside));
            QMargins frame;
            const unsigned long window = std::stoul(u.Look().Text("window"));
            ASSERT_TRUE(u.WaitFor([&](const DeskLook&) { return CDeskUser::FrameExtents(window, &frame); }, kSlowMs));
            // A moment into the ring, at a different point of it each time.
            const long long idle = CDeskUser::NowMs();
            u.WaitFor([&](const DeskLook&) { return CDeskUser::NowMs() - idle >= 500 + 97 * i; }, kSlowMs);
            const int right = inside.right() + frame.right(), title = frame.top();
            ASSERT_TRUE(u.Click(QPoint(right - 2 - title / 2, inside.top() - title + title / 2))) << u.LastError();
            if (!u.WaitFor([&](const DeskLook&) { return bEnded.load(); }, kEffectMs)) {
                ++nStayed;
                ADD_FAILURE() << "the monitor was still open " << kEffectMs << " ms after a click on its close box";
                CloseByAltF4(u, bEnded);
            }
        });
        EXPECT_FALSE(user.GaveUp());
    }
    std::printf("the close box left the monitor open %d of 25 times\n", nStayed);
}

// The shared memory the program holds with the X server (a window's drawing, as Qt's backing
// store shares it): its mappings of the server's memory files.
int SharedMappings()
{
    std::ifstream maps("/proc/self/maps");
    int nMappings = 0;
    for (std::string line; std::getline(maps, line);)
        nMappings += line.find("/memfd:") != std::string::npos;
    return nMappings;
}

// The user opens the multi-station monitor 20 times from the menu (操作 > 监控 > 多机监控) and
// closes it: the windows of each opening go with their drawings, the menus' popups included.
TEST_F(DesktopMonitorTest, TheMultiStationMonitorOpenedTwentyTimesFromTheMenuLeavesNoSharedMemoryBehind)
{
    std::vector<int> all;
    for (int i = 1; i <= 31; ++i)
        all.push_back(i);
    CDriveSimProcess sim(SIGTERM);
    ASSERT_TRUE(LaunchLine(sim, all));
    StartOn(sim, Stations(31));
    CWnd* pMain = AfxGetMainWnd();
    std::atomic<bool> bDone{false};
    std::atomic<bool> bOpen{false};
    CDeskUser user([&](DeskLook& look) {
        if (EndWhenUserDone(user, bDone))
            return;
        if (W(pMain)->isActiveWindow())
            look.texts["main"] = "active";
        CModalFrame* pFrame = GetInnermostModalFrame();
        auto* pMonitor = pFrame && pFrame->m_nTemplateId == IDD_MULTI_MONITOR
                             ? dynamic_cast<CMultiMonitorDlg*>(CWnd::FromHandle(pFrame->m_hDialog))
                             : nullptr;
        bOpen = pMonitor != nullptr;
        if (pMonitor)
            LookAtMulti(look, *pMonitor);
    });
    // The mappings while the monitor is open, its panels taken up, at each opening.
    std::vector<int> mappings;
    RunLoopEndedByLooks(user, bDone, [&](CDeskUser& u) {
        for (int i = 0; i < 20; ++i) {
            SCOPED_TRACE("opening #" + std::to_string(i + 1));
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("main") == "active"; }, kSlowMs));
            ASSERT_TRUE(u.Keys({"alt+o", "m", "m"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("panel1") == "on"; }, kSlowMs))
                << u.Look().Describe();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("monitor") == "active"; }, kSlowMs));
            mappings.push_back(SharedMappings());
            ASSERT_TRUE(u.Keys({"alt+F4"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([&](const DeskLook&) { return !bOpen; }, kSlowMs));
        }
    });
    EXPECT_FALSE(user.GaveUp());
    ASSERT_EQ(mappings.size(), 20u);
    std::string strSeen;
    for (int n : mappings)
        strSeen += std::to_string(n) + " ";
    // The first openings may set up what the program keeps for its run, and a drawing of the
    // moment (a menu fading out) may still be mapped at any opening: what is left behind grows
    // with each opening, so the last openings hold no more than the early ones did at most.
    const int nEarly = *std::max_element(mappings.begin() + 2, mappings.begin() + 7);
    const int nLate = *std::max_element(mappings.end() - 5, mappings.end());
    EXPECT_LE(nLate, nEarly) << "shared mappings at each opening: " << strSeen;
}

TEST_F(DesktopMonitorTest, ADoubleClickOnAScrollArrowIsTwoStepsAndAHeldArrowRepeatsOnlyWhileDown)
{
    CDriveSimProcess sim(SIGTERM);
    std::vector<int> all;
    for (int i = 1; i <= 31; ++i)
        all.push_back(i);
    ASSERT_TRUE(LaunchLine(sim, all));
    StartOn(sim, Stations(31));
    g_strActivity = ACTIVITY_MULTI_MONITOR;
    CMultiMonitorDlg dlg;
    std::atomic<bool> bEnded{false};
    CDeskUser user([&](DeskLook& look) {
        EndForUser(dlg, user);
        LookAtMulti(look, dlg);
    });
    auto at = [](int position) {
        return [position](const DeskLook& look) { return look.Text("position") == std::to_string(position); };
    };
    RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("panel1") == "on"; }, kSlowMs));
        // Shown, active and placed by the window manager.
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("monitor") == "active"; }, kSlowMs));
        ASSERT_TRUE(u.WaitForStill("down", kSlowMs));
        for (int i = 0; i < 4 * kTries; ++i) {
            SCOPED_TRACE("double click #" + std::to_string(i + 1));
            const bool down = i % 2 == 0;
            const QPoint arrow = u.Look().places[down ? "down" : "up"].center();
            ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(arrow.x()), std::to_string(arrow.y()), "click", "--repeat", "2",
                               "--delay", "100", "1"}))
                << u.LastError();
            const int expected = down ? 2 : 0;
            EXPECT_TRUE(u.WaitFor(at(expected), kSlowMs)) << "not two steps: at " << u.Look().Text("position");
            EXPECT_FALSE(u.WaitFor([&](const DeskLook& look) { return !at(expected)(look); }, i + 1 == 4 * kTries ? 10000 : 1500))
                << "the window moved on by itself";
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("panel1") == "on"; }, kSlowMs));
        }
        // The down arrow held down: it repeats, and stops when let go. (Each step takes its
        // stations up before anything else is taken, a second or more on this line: the user holds
        // on until the window moved twice, then lets go.)
        for (int i = 0; i < kTries; ++i) {
            SCOPED_TRACE("held #" + std::to_string(i + 1));
            const QPoint arrow = u.Look().places["down"].center();
            ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(arrow.x()), std::to_string(arrow.y()), "mousedown", "1"}));
            EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return std::atoi(look.Text("position").c_str()) >= 2; }, kSlowMs))
                << "it did not repeat";
            ASSERT_TRUE(u.Xdotool({"mouseup", "1"}));
            // The step under way when the button went up ends; then the window keeps still.
            std::string settled;
            int same = 0;
            ASSERT_TRUE(u.WaitFor(
                [&](const DeskLook& look) {
                    same = look.Text("position") == settled ? same + 1 : 0;
                    settled = look.Text("position");
                    return same >= 400;  // about two seconds
                },
                kSlowMs));
            const int position = std::atoi(settled.c_str());
            EXPECT_GE(position, 2);
            EXPECT_LE(position, 4) << "it went on after the button was let go";
            EXPECT_FALSE(u.WaitFor([&](const DeskLook& look) { return look.Text("position") != settled; }, 5000))
                << "it went on after the button was let go";
            // Back to stations 1 to 4, a click at a time.
            ASSERT_TRUE(u.Click(u.Look().places["up"]));
            for (int k = position - 1; k > 0; --k) {
                ASSERT_TRUE(u.WaitFor(at(k), kSlowMs));
                ASSERT_TRUE(u.Click(u.Look().places["up"]));
            }
            ASSERT_TRUE(u.WaitFor(at(0), kSlowMs));
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("panel1") == "on"; }, kSlowMs));
        }
        WaitUntilPolling(u);
        CloseByAltF4(u, bEnded);
    });
    EXPECT_FALSE(user.GaveUp());
}

TEST_F(DesktopMonitorTest, ADoubleClickOnAMonitorsButtonSendsItsCommandTwice)
{
    CDriveSimProcess sim(SIGTERM);
    ASSERT_TRUE(LaunchLine(sim, {1, 2, 3}, {}));  // the line's log counts the commands
    StartOn(sim, "01 02 03 ");
    g_strActivity = ACTIVITY_SINGLE_MONITOR;
    MainFrameState().m_strMonitorStation = "02";
    CSingleMonitorDlg dlg;
    std::atomic<bool> bEnded{false};
    CDeskUser user([&](DeskLook& look) {
        EndForUser(dlg, user);
        LookAtMonitor(look, dlg, {{"forward", IDC_MONITOR_FORWARD}});
    });
    size_t logFrom = 0;
    RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("monitor") == "active"; }, kSlowMs));
        // What one still click sends.
        sim.WaitFor("\x01", 500);
        FramesSince(sim.Output(), &logFrom, "02 10");
        ASSERT_TRUE(u.Click(u.Look().places["forward"])) << u.LastError();
        sim.WaitFor("\x01", kEffectMs);
        const int perClick = FramesSince(sim.Output(), &logFrom, "02 10");
        ASSERT_GT(perClick, 0) << "a click sent no command";
        for (int i = 0; i < kTries; ++i) {
            SCOPED_TRACE("double click #" + std::to_string(i + 1));
            const QPoint button = u.Look().places["forward"].center();
            ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(button.x()), std::to_string(button.y()), "click", "--repeat", "2",
                               "--delay", "100", "1"}))
                << u.LastError();
            sim.WaitFor("\x01", 2 * kEffectMs);
            EXPECT_EQ(FramesSince(sim.Output(), &logFrom, "02 10"), 2 * perClick);
        }
        CloseByAltF4(u, bEnded);
    });
    EXPECT_FALSE(user.GaveUp());
}

// The pointer's shapes as the X server shows them, looked at every 20 ms from a thread of their own
// between Start and Stop.
class CPointerLooks {
public:
    struct Look {
        long long at;
        CPointerWatch::Shape shape;
    };
    ~CPointerLooks() { Stop(); }
    void Start()
    {
        m_thread = std::thread([this] {
            CPointerWatch pointer;
            if (!pointer.Ready()) {
                m_why = "no XFIXES on the X server";
                return;
            }
            while (!m_bStop) {
                m_looks.push_back({CDeskUser::NowMs(), pointer.Now()});
                const timespec pause{0, 20 * 1000 * 1000};
                nanosleep(&pause, nullptr);
            }
        });
    }
    // The looks taken, once stopped; why none could be taken.
    const std::vector<Look>& Stop()
    {
        m_bStop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_looks;
    }
    const std::string& Why() const { return m_why; }

private:
    std::thread m_thread;
    std::atomic<bool> m_bStop{false};
    std::vector<Look> m_looks;
    std::string m_why;
};

// The real clock, counting its waits (the exchanges of the polls).
class CCountingClock : public CRealClock {
public:
    void Sleep(DWORD ms) override
    {
        ++m_nWaits;
        CRealClock::Sleep(ms);
    }
    std::atomic<int> m_nWaits{0};
};

// The pointer shows busy only while the user waits: not while a monitor polls with nobody
// waiting for it, where the pointer rests on the window or moves over it.
TEST_F(DesktopMonitorTest, ThePointerIsNeverBusyWhileAMonitorOnlyPolls)
{
    CDriveSimProcess sim(SIGTERM);
    std::vector<int> all;
    for (int i = 1; i <= 31; ++i)
        all.push_back(i);
    ASSERT_TRUE(LaunchLine(sim, all, {"--run", "1-31:50", "--quiet"}));
    StartOn(sim, Stations(31));
    // A monitor that only polls while the user rests the pointer on its window and keeps still
    // for stillMs: the pointer keeps the shape it came to rest with, never the busy one. Then,
    // for movingMs, the user moves the pointer about the window and clicks nothing: the pointer
    // shows what it passes over, never the busy one.
    auto expectNoBusyPointer = [](CDialog& dlg, CDeskUser& user, std::atomic<bool>& bEnded,
                                  const std::function<bool(const DeskLook&)>& polling, int stillMs, int movingMs) {
        CCountingClock clock;
        CClock* pPrevious = SetClock(&clock);
        int nWaits = 0;
        std::vector<CPointerLooks::Look> looks, movingLooks;
        std::string why;
        RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("monitor") == "active"; }, kSlowMs));
            ASSERT_TRUE(u.WaitFor(polling, kSlowMs));
            QRect window;
            ASSERT_TRUE(u.WaitForStill("window", kSlowMs, &window));
            ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(window.center().x()), std::to_string(window.center().y())}))
                << u.LastError();
            // The moves are taken after the exchange under way; then nothing comes from the user.
            u.WaitFor([](const DeskLook&) { return false; }, 2000);
            CPointerLooks pointer;
            const int nWaitsBefore = clock.m_nWaits;
            pointer.Start();
            u.WaitFor([](const DeskLook&) { return false; }, stillMs);
            looks = pointer.Stop();
            why = pointer.Why();
            nWaits = clock.m_nWaits - nWaitsBefore;
            CPointerLooks moving;
            moving.Start();
            const long long movingFrom = CDeskUser::NowMs();
            for (int i = 0; CDeskUser::NowMs() - movingFrom < movingMs; ++i) {
                const QPoint at = window.center() + QPoint((i % 7 - 3) * window.width() / 8, (i % 5 - 2) * window.height() / 6);
                ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(at.x()), std::to_string(at.y())})) << u.LastError();
                u.WaitFor([](const DeskLook&) { return false; }, 40);
            }
            movingLooks = moving.Stop();
            CloseByAltF4(u, bEnded);
        });
        SetClock(pPrevious);
        EXPECT_FALSE(user.GaveUp());
        ASSERT_TRUE(why.empty()) << why;
        ASSERT_FALSE(looks.empty());
        EXPECT_GE(nWaits, stillMs / 1000) << "the monitor hardly polled";
        EXPECT_FALSE(looks.front().shape.IsBusy()) << looks.front().shape.name;
        int nChanged = 0;
        std::string changes;
        for (const CPointerLooks::Look& look : looks) {
            if (look.shape.serial != looks.front().shape.serial && ++nChanged <= 10)
                changes += " " + std::to_string(look.at - looks.front().at) + " ms: \"" + look.shape.name + "\";";
        }
        EXPECT_EQ(nChanged, 0) << "of " << looks.size() << " looks the pointer was another than \"" << looks.front().shape.name
                               << "\" at" << changes;
        int nBusy = 0;
        for (const CPointerLooks::Look& look : movingLooks)
            nBusy += look.shape.IsBusy();
        EXPECT_EQ(nBusy, 0) << "of " << movingLooks.size() << " looks while the pointer moved";
    };
    {
        SCOPED_TRACE("the multi-station monitor, 31 running drives");
        g_strActivity = ACTIVITY_MULTI_MONITOR;
        CMultiMonitorDlg dlg;
        std::atomic<bool> bEnded{false};
        CDeskUser user([&](DeskLook& look) {
            EndForUser(dlg, user);
            LookAtMulti(look, dlg);
            PlaceOf(look, "window", W(&dlg));
        });
        expectNoBusyPointer(
            dlg, user, bEnded, [](const DeskLook& look) { return look.Text("panel1") == "on"; }, 20000, 5000);
    }
    {
        SCOPED_TRACE("the single-station monitor, a running drive");
        g_strActivity = ACTIVITY_SINGLE_MONITOR;
        MainFrameState().m_strMonitorStation = "01";
        CSingleMonitorDlg dlg;
        std::atomic<bool> bEnded{false};
        CDeskUser user([&](DeskLook& look) {
            EndForUser(dlg, user);
            LookAtMonitor(look, dlg, {});
            PlaceOf(look, "window", W(&dlg));
        });
        expectNoBusyPointer(dlg, user, bEnded, [](const DeskLook&) { return true; }, 10000, 0);
    }
}
}  // namespace

// The entries of the single-station monitor while it polls: "25" typed at a person's pace (0.7 s
// a key) stays "25" and 设置 sends 25 Hz; a selection in a value box outlives three polls and
// Ctrl+C then copies it. On the run script's 4600KR line (maximum frequency 60 Hz: 25 Hz is
// 12500, 30D4H, to register 0001H) and on a 4700HL line (hundredths: 2500, 09C4H, to 0002H).
class DesktopMonitorTestEntries : public DesktopMonitorTest {
protected:
    struct Case {
        const char* series;
        std::vector<std::string> line;
        std::string write;  // the set-point's frame to station 1, as the simulator logs it
    };
    void TypeAndSelectThroughPolls(const Case& c)
    {
        SkipWithout({"xclip"});
        if (IsSkipped())
            return;
        CDriveSimProcess sim(SIGTERM);
        ASSERT_TRUE(sim.Launch(c.line));
        StartOn(sim, "01 ");
        g_strSeries = c.series;
        g_strActivity = ACTIVITY_SINGLE_MONITOR;
        MainFrameState().m_strMonitorStation = "01";
        CSingleMonitorDlg dlg;
        std::atomic<bool> bEnded{false};
        CDeskUser user([&](DeskLook& look) {
            EndForUser(dlg, user);
            LookAtMonitor(look, dlg, {{"apply", IDC_MONITOR_APPLY_FREQ}, {"entry", IDC_MONITOR_FREQ_ENTRY},
                                      {"value", IDC_MONITOR_VALUE1}});
            if (!dlg.GetSafeHwnd())
                return;
            CWnd& entry = *dlg.GetDlgItem(IDC_MONITOR_FREQ_ENTRY);
            CWnd& value = *dlg.GetDlgItem(IDC_MONITOR_VALUE1);
            look.texts["entry"] = DrawnText(entry);
            look.texts["entry.held"] = entry.GetWindowText();
            look.texts["value"] = DrawnText(value);
            if (auto* pLine = qobject_cast<QLineEdit*>(W(&value)))
                look.texts["value.selected"] = pLine->selectedText().toStdString();
        });
        auto writes = [&] {
            sim.WaitFor("\x01", 100);  // what the line served so far
            int n = 0;
            for (size_t at = sim.Output().find(c.write); at != std::string::npos; at = sim.Output().find(c.write, at + 1))
                ++n;
            return n;
        };
        RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("monitor") == "active"; }, kSlowMs));
            ASSERT_TRUE(u.WaitForStill("entry", kSlowMs));
            for (int i = 0; i < kTries; ++i) {
                SCOPED_TRACE("typing #" + std::to_string(i + 1));
                ASSERT_TRUE(u.Click(u.Look().places["entry"])) << u.LastError();
                ASSERT_TRUE(u.Keys({"ctrl+a"})) << u.LastError();
                ASSERT_TRUE(u.Xdotool({"type", "--delay", "700", "--", "25"})) << u.LastError();
                EXPECT_TRUE(u.WaitFor(
                    [](const DeskLook& look) { return look.Text("entry") == "25" && look.Text("entry.held") == "25"; },
                    kEffectMs))
                    << "the entry shows \"" << u.Look().Text("entry") << "\"";
                // Three more polls: the entry stays as typed.
                size_t from = sim.Output().size();
                ASSERT_TRUE(sim.WaitFor("com1 01 03", kSlowMs, from));
                DeskLook polled;
                ASSERT_TRUE(u.FreshLook(polled, kSlowMs)) << "no look within " << kSlowMs << " ms";
                EXPECT_EQ(polled.Text("entry"), "25");
                const int before = writes();
                ASSERT_TRUE(u.Click(u.Look().places["apply"])) << u.LastError();
                EXPECT_TRUE(u.WaitFor([&](const DeskLook&) { return writes() == before + 1; }, kEffectMs))
                    << "25 Hz was not sent to station 1 within " << kEffectMs << " ms";
            }
            for (int i = 0; i < kTries; ++i) {
                SCOPED_TRACE("selection #" + std::to_string(i + 1));
                ASSERT_TRUE(u.Click(u.Look().places["value"])) << u.LastError();
                ASSERT_TRUE(u.Keys({"ctrl+a"})) << u.LastError();
                ASSERT_TRUE(u.WaitFor(
                    [](const DeskLook& look) {
                        return !look.Text("value").empty() && look.Text("value.selected") == look.Text("value");
                    },
                    kEffectMs));
                const std::string value = u.Look().Text("value");
                size_t from = sim.Output().size();
                for (int poll = 0; poll < 3; ++poll) {
                    ASSERT_TRUE(sim.WaitFor("com1 01 03", kSlowMs, from));
                    from = sim.Output().rfind("com1 01 03") + 1;
                }
                EXPECT_FALSE(u.WaitFor([&](const DeskLook& look) { return look.Text("value.selected") != value; }, 200))
                    << "the selection did not outlive the polls";
                ASSERT_TRUE(u.Keys({"ctrl+c"})) << u.LastError();
                std::string copied;
                for (long long start = CDeskUser::NowMs(); CDeskUser::NowMs() - start < kEffectMs;) {
                    CChildProcess xclip;
                    if (xclip.Start({FindInPath("xclip"), "-o", "-selection", "clipboard"}, true) && xclip.Wait() == 0)
                        copied = xclip.Output();
                    if (copied == value)
                        break;
                }
                EXPECT_EQ(copied, value) << "Ctrl+C did not copy the selection";
            }
            CloseByAltF4(u, bEnded);
        });
        EXPECT_FALSE(user.GaveUp());
    }
};

TEST_F(DesktopMonitorTestEntries, OfA4600KR)
{
    TypeAndSelectThroughPolls({"4600KR", {"--station", "1:4600KR:QXWKLPZC0050YR", "--reg", "1:Cn-27=0000", "--run", "1:30"},
                               "com1 01 10 00 01 00 01 02 30 D4 "});
}

TEST_F(DesktopMonitorTestEntries, OfA4700HL)
{
    TypeAndSelectThroughPolls({"4700HL", {"--station", "1:4700HL:QXWHLPZE0025UW", "--reg", "1:Cn-31=0000", "--run", "1:30"},
                               "com1 01 10 00 02 00 01 02 09 C4 "});
}

// 4600VT drives at stations 1 to 4 on the multi-station monitor. The user types 3 into panel 2's
// entry and leaves it; he types 9, out of Pn-00's range, on panel 1 and presses its 设置: a box
// says so. He answers it with Enter and goes straight on, at once or a tenth or a quarter of a
// second later, while the monitor polls: he selects panel 2's entry (a triple click; a click on
// panel 3's entry, one on panel 2's, then Tab and Shift+Tab; a click on panel 1's entry first),
// types 5 over it and presses panel 2's 设置. Station 2 is sent 5 and only 5: what he gave after
// the answer is never the box's, the keys reach the entry his click selected, and 设置 acts on
// what he typed before it.
TEST_F(DesktopMonitorTest, KeysTypedRightAfterABoxWasAnsweredReachTheEntryTheClickSelected)
{
    CDriveSimProcess sim(SIGTERM);
    ASSERT_TRUE(sim.Launch({"--station", "1-4:4600VT:QXWVLRZE0002YR"}));
    StartOn(sim, Stations(4));
    g_strSeries = "4600VT";
    g_strActivity = ACTIVITY_MULTI_MONITOR;
    std::atomic<int> nBoxes{0};
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        ++nBoxes;
        return CQtScreen::Get()->ShowMessageBox(r);
    });
    CMultiMonitorDlg dlg;
    std::atomic<bool> bEnded{false};
    CDeskUser user([&](DeskLook& look) {
        EndForUser(dlg, user);
        std::map<std::string, UINT> controls;
        for (int k = 1; k <= 3; ++k) {
            controls["entry" + std::to_string(k)] = kMultiMonitorPanelIds[k - 1].nSetValue;
            controls["set" + std::to_string(k)] = kMultiMonitorPanelIds[k - 1].nSetParam;
        }
        LookAtMonitor(look, dlg, controls);
        if (!dlg.GetSafeHwnd())
            return;
        for (int k = 1; k <= 3; ++k) {
            CWnd& entry = *dlg.GetDlgItem(kMultiMonitorPanelIds[k - 1].nSetValue);
            look.texts["entry" + std::to_string(k)] = DrawnText(entry);
            if (dlg.Panel(k).m_btnSetParam.IsWindowEnabled())
                look.texts["panel" + std::to_string(k)] = "on";
        }
    });
    // Writes of Pn-00 (holding register 0101H) to station 2 since from, by the value written.
    auto writesOfPn00 = [&](size_t from, int value) {
        sim.WaitFor("\x01", 100);  // what the line served so far
        char head[64];
        std::snprintf(head, sizeof head, "com1 02 10 01 01 00 01 02 00 %02X ", value);
        int n = 0;
        for (size_t at = sim.Output().find(head, from); at != std::string::npos; at = sim.Output().find(head, at + 1))
            ++n;
        return n;
    };
    // How the user goes from the box's answer to panel 2's entry, all in one go.
    struct Way {
        const char* name;
        std::function<std::vector<std::string>(const DeskLook&)> to;
    };
    auto at = [](const DeskLook& look, const char* name) {
        const QPoint p = look.places.at(name).center();
        return std::vector<std::string>{"mousemove", std::to_string(p.x()), std::to_string(p.y())};
    };
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const std::vector<Way> ways = {
        {"a triple click", [&](const DeskLook& l) { return join({at(l, "entry2"), {"click", "--repeat", "3", "1"}}); }},
        {"clicks on panel 3's and panel 2's entries, then Tab and Shift+Tab", [&](const DeskLook& l) {
             return join({at(l, "entry3"), {"click", "1"}, at(l, "entry2"), {"click", "1"}, {"key", "Tab", "shift+Tab"}});
         }},
        {"a click on panel 1's entry first", [&](const DeskLook& l) {
             return join({at(l, "entry1"), {"click", "1"}, at(l, "entry2"), {"click", "--repeat", "3", "1"}});
         }},
    };
    RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("monitor") == "active"; }, kSlowMs));
        ASSERT_TRUE(u.WaitFor(
            [](const DeskLook& look) { return look.Text("panel1") == "on" && look.Text("panel2") == "on"; }, kSlowMs));
        ASSERT_TRUE(u.WaitForStill("entry2", kSlowMs));
        const char* pauses[] = {"0", "0.1", "0.25"};  // seconds from the answer to the selection
        for (int i = 0; i < 9; ++i) {
            const Way& way = ways[i % ways.size()];
            const char* pause = pauses[i / ways.size()];
            SCOPED_TRACE(std::string(way.name) + " " + pause + " s after the answer");
            const DeskLook look = u.Look();
            ASSERT_TRUE(u.Xdotool(join({at(look, "entry2"), {"click", "1", "key", "ctrl+a", "3"}})))
                << u.LastError();
            ASSERT_TRUE(WaitReadingLog(u, sim, [](const DeskLook& l) { return l.Text("entry2") == "3"; }, kSlowMs));
            const int before = nBoxes;
            ASSERT_TRUE(u.Xdotool(join({at(look, "entry1"), {"click", "1", "key", "ctrl+a", "9"},
                                        at(look, "set1"), {"click", "1"}})))
                << u.LastError();
            ASSERT_TRUE(WaitReadingLog(u, sim, [&](const DeskLook& l) { return nBoxes > before && !l.Text("box").empty(); }, kSlowMs))
                << "no box for 9; the line: " << sim.Output().substr(sim.Output().size() > 3000 ? sim.Output().size() - 3000 : 0);
            EXPECT_NE(u.Look().Text("box").find("Pn-00"), std::string::npos) << u.Look().Text("box");
            ASSERT_TRUE(u.WaitForStill("box.ok", kSlowMs));
            const size_t from = sim.Output().size();
            ASSERT_TRUE(u.Xdotool(join({{"key", "Return", "sleep", pause}, way.to(look), {"key", "ctrl+a", "5"}, at(look, "set2"),
                                        {"click", "1"}})))
                << u.LastError();
            EXPECT_TRUE(WaitReadingLog(u, sim, [&](const DeskLook&) { return writesOfPn00(from, 5) == 1; }, kSlowMs))
                << "5 was not sent to station 2; boxes " << nBoxes - before << ", seen: " << u.Look().Describe();
            EXPECT_TRUE(WaitReadingLog(
                u, sim, [](const DeskLook& l) { return l.Text("entry2") == "5" && l.Text("box").empty(); }, kSlowMs))
                << "seen: " << u.Look().Describe();
            EXPECT_EQ(writesOfPn00(from, 3), 0) << "the old text was sent";
            EXPECT_EQ(nBoxes, before + 1);
            if (!u.Look().Text("box").empty()) {
                ASSERT_TRUE(u.Keys({"Return"}));
            }
        }
        CloseByAltF4(u, bEnded);
    });
    EXPECT_FALSE(user.GaveUp());
    SetMessageBoxHandler(std::move(previous));
}
