// Alt+F4 where no window manager takes it: weston binds none, natively (OnWeston.h) or on its
// XWayland (OnXWayland.h), so the key reaches the program. It closes the window it was typed to as
// the window's close box does: the about box ends, and so does the multi-station monitor while it
// polls its station.
#include <gtest/gtest.h>
#include <signal.h>

#include <QGuiApplication>
#include <QWidget>
#include <atomic>
#include <string>

#include "DesktopTest.h"
#include "KeyPastManager.h"
#include "OnWeston.h"
#include "OnXWayland.h"
#include "ScreenGrab.h"
#include "app/AboutDlg.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "state/MainFrameState.h"
#include "tests/support/DriveSimProcess.h"

namespace {
// How long the program may take to show a window, or to end one, on a loaded machine.
constexpr int kSlowMs = 30000;

// Alt+F4 as the user types it to the compositor: Alt goes down on the X server as typed, and F4
// goes to the compositor's window past the binding of the test desktop's window manager.
bool TypeAltF4ToTheCompositor(CDeskUser& u)
{
    const bool bAltDown = u.Xdotool({"keydown", "Alt_L"});
    const bool bSent = bAltDown && SendKeyPastManager("F4");
    return u.Xdotool({"keyup", "Alt_L"}) && bSent;
}

class DesktopCloseKeyTest : public DesktopProgramTest {
protected:
    // The pointer comes to rest over the window, where the program has it: a native Wayland
    // client knows not where its window is, and the pointer rests at the screen's middle there,
    // over the program's windows.
    static bool RestPointerOn(CDeskUser& u, const QRect& window)
    {
        if (!XWaylandChildDisplay().empty())
            return MoveXWaylandPointer(XWaylandChildDisplay(), window.center(), kSlowMs);
        return AlignPointers(u) && u.Xdotool({"mousemove", "640", "512"});
    }
    // The test in the child, the program a client of the compositor or of its XWayland.
    void AltF4EndsTheAboutBoxAndTheMonitor();
};

void DesktopCloseKeyTest::AltF4EndsTheAboutBoxAndTheMonitor()
{
    CDriveSimProcess sim(SIGKILL);
    ASSERT_TRUE(sim.Launch({"--station", "1:4600KR:QXWKLPZC0050YR", "--reg", "1:Cn-27=0000", "--run", "1:30", "--quiet"}));
    // The main window as the program shows it (the compositor places and sizes it).
    ASSERT_NO_FATAL_FAILURE(StartConnected(sim.Link(), "01 "));

    // The user rests the pointer over the windows and types Alt+F4 once the window has the
    // keyboard; a user who gave up has the look close it, for the test to go on.
    auto endByAltF4 = [&](CDialog& dlg, const char* name, const char* ready) {
        SCOPED_TRACE(name);
        std::atomic<bool> bEnded{false};
        CDeskUser user([&](DeskLook& look) {
            if (user.GaveUp() && dlg.GetSafeHwnd())
                ::PostMessage(dlg.GetSafeHwnd(), WM_CLOSE);
            QWidget* pWindow = dlg.GetSafeHwnd() ? W(&dlg) : nullptr;
            if (!pWindow || !pWindow->isVisible() || !pWindow->isActiveWindow())
                return;
            look.texts["active"] = "yes";
            look.places["window"] = PlaceOf(pWindow);
            // The monitor has taken its station up: it polls it.
            if (auto* pMonitor = dynamic_cast<CMultiMonitorDlg*>(&dlg); pMonitor && pMonitor->Panel(1).m_btnStop.IsWindowEnabled())
                look.texts["polling"] = "yes";
        });
        RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
            ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text(ready) == "yes"; }, kSlowMs))
                << "the " << name << " never had the keyboard; seen: " << u.Look().Describe();
            ASSERT_TRUE(RestPointerOn(u, u.Look().places.at("window"))) << u.LastError();
            ASSERT_TRUE(TypeAltF4ToTheCompositor(u)) << u.LastError();
            const bool bGone = u.WaitFor([&](const DeskLook&) { return bEnded.load(); }, kSlowMs);
            if (!bGone)
                GrabScreen(QRect(0, 0, 1280, 1024)).save(TestPicture(QStringLiteral("close_key_left.png")));
            EXPECT_TRUE(bGone) << "the " << name << " was still open " << kSlowMs << " ms after Alt+F4";
        });
        EXPECT_FALSE(user.GaveUp());
    };
    {
        CAboutDlg about;
        endByAltF4(about, "about box", "active");
    }
    {
        g_strActivity = ACTIVITY_MULTI_MONITOR;
        CMultiMonitorDlg monitor;
        endByAltF4(monitor, "multi-station monitor", "polling");
    }
    g_modbusLink.Close();
    g_bConnected = 0;
    g_strConnectedStations.clear();
}

class DesktopWaylandCloseKeyTest : public DesktopCloseKeyTest {};

TEST_F(DesktopWaylandCloseKeyTest, AltF4EndsTheAboutBoxAndTheMultiStationMonitorOnWeston)
{
    SkipWithout({"xdotool"});
    if (RanAsWaylandClient([] { RunTestOnWeston(); }))
        return;
    ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        << "the program runs on " << QGuiApplication::platformName().toStdString();
    AltF4EndsTheAboutBoxAndTheMonitor();
}

class DesktopXWaylandCloseKeyTest : public DesktopCloseKeyTest {};

TEST_F(DesktopXWaylandCloseKeyTest, AltF4EndsTheAboutBoxAndTheMultiStationMonitorOnWestonsXWayland)
{
    SkipWithout({"xdotool", "xwininfo"});
    if (IsSkipped())
        return;
    if (XWaylandChildDisplay().empty()) {
        RunTestOnXWayland();
        return;
    }
    AltF4EndsTheAboutBoxAndTheMonitor();
}
}  // namespace
