#pragma once
// Desktop tests of the program as a native Wayland client. Such a test runs again in a child of
// its own (DesktopTestMain.cpp) as a client of weston, started on the test's desktop with its X11
// back end, or of mutter, kwin, sway or cage nested there: the compositor's output is what the X
// server shows, and the user's X input reaches the compositor, which passes it on. A client does
// not know its window's place on the screen: the child finds the window by its rendering.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QLibraryInfo>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ScreenGrab.h"
#include "tests/support/CageCompositor.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DeskUser.h"
#include "tests/support/KwinCompositor.h"
#include "tests/support/MutterCompositor.h"
#include "tests/support/SwayCompositor.h"
#include "tests/support/WestonCompositor.h"

// A window's place on the screen as the program holds it (a Wayland client knows only its size).
inline QRect PlaceOf(const QWidget* pWidget)
{
    return QRect(pWidget->mapToGlobal(QPoint(0, 0)), pWidget->size());
}

// Where a title bar drawn in a common way has its buttons: the middle of the bar's height below the
// frame's top, and the buttons' middles left of the frame's right end (close, maximise, minimise
// from the right, as Qt's own decoration and the program's have them).
constexpr int kTitleMiddle = 14;
constexpr int kCloseFromRight = 12;
constexpr int kMaximiseFromRight = 35;
constexpr int kMinimiseFromRight = 59;

// A window's state, as a failure's message names it.
inline std::string StateName(Qt::WindowStates states)
{
    return states & Qt::WindowMinimized    ? "minimised"
           : states & Qt::WindowFullScreen ? "full screen"
           : states & Qt::WindowMaximized  ? "maximised"
                                           : "normal";
}

// Whether this is the child, the program a client of the compositor.
inline bool InWaylandChild()
{
    return std::getenv("PARVITUNE_TEST_WAYLAND_CHILD") != nullptr;
}

// Runs the current test again in a child, a client of the compositor on waylandDisplay in
// runtimeDir, and judges it by its outcome. Lines of the child's output that begin with report are
// printed here too; log gives what the compositor said, for a failure's message. extraEnv: more of
// the child's environment.
inline void RunTestAsWaylandClient(const std::string& waylandDisplay, const std::string& runtimeDir,
                                   const std::function<std::string()>& log, const std::string& report,
                                   const std::vector<std::string>& extraEnv = {})
{
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(pInfo->test_suite_name()) + "." + pInfo->name();
    std::vector<std::string> env;
    for (char** p = environ; *p; ++p) {
        const std::string e = *p;
        const std::string var = e.substr(0, e.find('='));
        if (var != "WAYLAND_DISPLAY" && var != "XDG_RUNTIME_DIR" && var != "QT_QPA_PLATFORM" && var != "ASAN_OPTIONS")
            env.push_back(e);
    }
    env.insert(env.end(), {"WAYLAND_DISPLAY=" + waylandDisplay, "XDG_RUNTIME_DIR=" + runtimeDir,
                           "PARVITUNE_TEST_WAYLAND_CHILD=1"});
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // Leaks are told with their whole stack: Qt's wayland platform leaves its objects to the
    // process's end (scripts/lsan.supp names it), the program's own are found.
    const char* pszAsan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (pszAsan ? std::string(pszAsan) + ":" : "") + "fast_unwind_on_malloc=0");
    // A program the child runs under, by hand (scripts/valgrind-wayland.sh: valgrind and its options).
    std::vector<std::string> command;
    if (const char* pszWrapper = std::getenv("PARVITUNE_TEST_WAYLAND_WRAPPER")) {
        const std::string wrapper = pszWrapper;
        for (size_t at = 0; at < wrapper.size();) {
            const size_t end = std::min(wrapper.find(' ', at), wrapper.size());
            if (end > at)
                command.push_back(wrapper.substr(at, end - at));
            at = end + 1;
        }
    }
    command.insert(command.end(), {ProgramDir() + "/test_platform_qt_desktop", "--gtest_filter=" + name});
    CChildProcess child(SIGKILL);
    ASSERT_TRUE(child.Start(command, true, &env));
    const int status = child.Wait(30 * 60 * 1000);
    const std::string& out = child.Output();
    EXPECT_EQ(status, 0) << "the test as a client of the compositor:\n" << out << "\ncompositor:\n" << log();
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
    for (size_t at = report.empty() ? std::string::npos : out.find(report); at != std::string::npos;
         at = out.find(report, at + 1))
        std::printf("%s\n", out.substr(at, out.find('\n', at) - at).c_str());
}

// Skips the test where Qt's wayland platform is missing; true when it is there.
inline bool HaveQtWayland()
{
    const std::string plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms/libqwayland-generic.so";
    return access(plugin.c_str(), R_OK) == 0;
}

// A folder of the test's own for a compositor's runtime folder, empty at the start.
inline std::string CompositorParentDir()
{
    const std::string dir = ::testing::TempDir() + "parvitune_wayland_" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    mkdir(dir.c_str(), 0700);
    return dir;
}

// Runs the current test again as a client of the compositor program, started on the desktop by
// start (given the compositor and a folder of the test's own), and judges it by its outcome (skips
// where the compositor or Qt's wayland platform is missing).
template <class Compositor>
inline void RunTestOnCompositor(const std::string& program, const std::string& report,
                                const std::function<bool(Compositor&, const std::string&)>& start,
                                const std::vector<std::string>& extraEnv = {})
{
    if (FindInPath(program).empty())
        GTEST_SKIP() << program << " is not installed (scripts/deps.sh installs it)";
    if (!HaveQtWayland())
        GTEST_SKIP() << "Qt's wayland platform is not installed (scripts/deps.sh installs it: Debian package qt6-wayland)";
    const std::string dir = CompositorParentDir();
    {
        Compositor compositor;
        if (!start(compositor, dir)) {
            std::filesystem::remove_all(dir);
            GTEST_SKIP() << "no Wayland compositor: " << compositor.Why();
        }
        std::string runtime = compositor.RuntimeDir();
        // A wlroots compositor runs as another user: the program keeps a runtime folder of its own
        // user's, and reaches the compositor's socket by its path.
        if constexpr (std::is_base_of_v<CWlrootsCompositor, Compositor>) {
            runtime = dir + "/client";
            mkdir(runtime.c_str(), 0700);
        }
        RunTestAsWaylandClient(compositor.WaylandDisplay(), runtime, [&] { return compositor.Log(); }, report, extraEnv);
    }
    std::filesystem::remove_all(dir);
}

// The same with weston (with options: its shell).
inline void RunTestOnWeston(const std::string& report = "", const WestonOptions& options = {})
{
    RunTestOnCompositor<CWestonCompositor>("weston", report, [&](CWestonCompositor& weston, const std::string& dir) {
        return weston.Start(std::getenv("DISPLAY"), dir, options);
    });
}

// The same with weston, the program's traffic with it held lagMs each way, as on a remote display
// or a loaded panel PC (the child's CLaggingWaylandProxy, DesktopTestMain.cpp).
inline void RunTestOnLaggingWeston(int lagMs, const std::string& report = "")
{
    RunTestOnCompositor<CWestonCompositor>(
        "weston", report,
        [](CWestonCompositor& weston, const std::string& dir) { return weston.Start(std::getenv("DISPLAY"), dir); },
        {"PARVITUNE_TEST_WAYLAND_LAG_MS=" + std::to_string(lagMs)});
}

// The same with GNOME's compositor, mutter, nested in the desktop.
inline void RunTestOnMutter(const std::string& report = "")
{
    RunTestOnCompositor<CMutterCompositor>("mutter", report, [](CMutterCompositor& mutter, const std::string& dir) {
        return mutter.Start(std::getenv("DISPLAY"), dir);
    });
}

// The same with cage, a kiosk's compositor.
inline void RunTestOnCage(const std::string& report = "")
{
    RunTestOnCompositor<CCageCompositor>("cage", report, [](CCageCompositor& cage, const std::string& dir) {
        return cage.Start(std::getenv("DISPLAY"), dir);
    });
}

// The same with KDE's compositor, kwin, nested in the desktop.
inline void RunTestOnKwin(const std::string& report = "")
{
    RunTestOnCompositor<CKwinCompositor>("kwin_wayland", report, [](CKwinCompositor& kwin, const std::string& dir) {
        return kwin.Start(std::getenv("DISPLAY"), dir);
    });
}

// The same with sway.
inline void RunTestOnSway(const std::string& report = "")
{
    RunTestOnCompositor<CSwayCompositor>("sway", report, [](CSwayCompositor& sway, const std::string& dir) {
        return sway.Start(std::getenv("DISPLAY"), dir);
    });
}

// The frame of a test of the program as a Wayland client, after the fixture's skips: in the
// test's own process it runs the test again as a client (runOn, e.g. RunTestOnWeston) and the
// test is done there; in that client false, and the test goes on. Done too once skipped.
inline bool RanAsWaylandClient(const std::function<void()>& runOn)
{
    if (::testing::Test::IsSkipped())
        return true;
    if (InWaylandChild())
        return false;
    runOn();
    return true;
}

// Where the window whose rendering is window shows on the screen (most of its pixels, sampled,
// the same: what it shows may go on changing); false when nowhere.
inline bool FindOnScreen(const QImage& window, const QImage& screen, QPoint* pAt)
{
    const QImage w = window.convertToFormat(QImage::Format_RGB32), s = screen.convertToFormat(QImage::Format_RGB32);
    if (w.isNull() || s.isNull() || w.width() > s.width() || w.height() > s.height())
        return false;
    std::vector<QPoint> samples;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            samples.emplace_back((2 * x + 1) * w.width() / 48, (2 * y + 1) * w.height() / 48);
    const size_t allowed = samples.size() / 20;
    for (int oy = 0; oy + w.height() <= s.height(); ++oy) {
        for (int ox = 0; ox + w.width() <= s.width(); ++ox) {
            size_t differ = 0;
            for (const QPoint& p : samples) {
                const auto* sRow = reinterpret_cast<const QRgb*>(s.constScanLine(oy + p.y()));
                const auto* wRow = reinterpret_cast<const QRgb*>(w.constScanLine(p.y()));
                if (sRow[ox + p.x()] != wRow[p.x()] && ++differ > allowed)
                    break;
            }
            if (differ <= allowed) {
                *pAt = QPoint(ox, oy);
                return true;
            }
        }
    }
    return false;
}

// Where a window shows on the screen, once it does (within nMs): the program's thread makes its
// rendering under renderingMutex each time bWanted asks for it.
inline bool WaitOnScreen(CDeskUser& user, std::mutex& renderingMutex, std::atomic<bool>& bWanted, QImage& rendering,
                         QPoint* pAt, int nMs)
{
    return user.WaitFor(
        [&](const DeskLook&) {
            QImage seen;
            {
                std::lock_guard<std::mutex> lock(renderingMutex);
                seen = std::exchange(rendering, QImage());
            }
            if (seen.isNull() || !FindOnScreen(seen, GrabScreen(QRect(0, 0, 1280, 1024)), pAt)) {
                bWanted = true;
                return false;
            }
            return true;
        },
        nMs);
}

// The compositor's back end moves its pointer by the X pointer's moves, from where it stood when
// the X pointer came into its window: past the output's far corner and back to the screen's
// origin, both stand at the origin.
inline bool AlignPointers(CDeskUser& user)
{
    return user.Xdotool({"mousemove", "4000", "4000", "mousemove", "0", "0"});
}
