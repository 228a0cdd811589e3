#pragma once
// The program as an X client of XWayland in weston, whose output is a window of the test's desktop:
// the user's input reaches the program through the compositor, which places the program's windows
// by its own window manager. The tools that tell where things are on XWayland's screen and move
// the compositor's pointer there, and a test run again in a child of its own (DesktopTestMain.cpp)
// whose program is such a client.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/DeskUser.h"
#include "tests/support/KwinCompositor.h"
#include "tests/support/WestonCompositor.h"

// XWayland's display, in the child that runs a test as its client; "" elsewhere.
inline std::string XWaylandChildDisplay()
{
    const char* pszDisplay = std::getenv("PARVITUNE_TEST_XWAYLAND_CHILD");
    return pszDisplay ? pszDisplay : "";
}

// What a tool prints on a display ("" for the test's own), or "" when it fails; with bErrors what
// it says on its standard error too (it then says it there only).
inline std::string ToolOn(const std::string& display, const std::vector<std::string>& args, bool bErrors = false)
{
    std::vector<std::string> env;
    for (char** p = environ; *p; ++p) {
        if (display.empty() || std::string(*p).rfind("DISPLAY=", 0) != 0)
            env.push_back(*p);
    }
    if (!display.empty())
        env.push_back("DISPLAY=" + display);
    CChildProcess tool;
    std::vector<std::string> all = {FindInPath(args.front())};
    all.insert(all.end(), args.begin() + 1, args.end());
    if (all.front().empty() || !tool.Start(all, bErrors, &env) || tool.Wait() != 0)
        return {};
    return tool.Output();
}

// A window's place on XWayland's screen as the server has it (empty when it is not shown).
inline QRect XWaylandPlace(const std::string& xwayland, const std::string& window)
{
    const std::string info = ToolOn(xwayland, {"xwininfo", "-id", window}, true);  // (it says so when gone)
    auto field = [&](const char* name) {
        const size_t p = info.find(name);
        return p == std::string::npos ? 0 : std::atoi(info.c_str() + p + std::strlen(name));
    };
    if (info.find("IsViewable") == std::string::npos)
        return {};
    return QRect(field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"), field("Height:"));
}

// The pointer where the compositor has it: XWayland's pointer over the program's windows.
inline QPoint XWaylandPointer(const std::string& xwayland)
{
    int x = -1, y = -1;
    std::sscanf(ToolOn(xwayland, {"xdotool", "getmouselocation"}).c_str(), "x:%d y:%d", &x, &y);
    return QPoint(x, y);
}

// Moves the pointer to a place on XWayland's screen, over a window of the program. The
// compositor's output is a window at the corner of the test's screen; its X11 back end moves its
// pointer by how far the test's pointer moved inside that window since it came in, and stops it at
// the output's edges. The test's pointer goes out of the window (past the screen's far corner),
// comes in at the output's far corner and goes to its near one, which takes the compositor's
// pointer there from wherever it was, then to the place; and once more by what is left until the
// compositor has its pointer there.
inline bool MoveXWaylandPointer(const std::string& xwayland, const QPoint& to, int timeoutMs)
{
    int width = 0, height = 0;
    std::sscanf(ToolOn(xwayland, {"xdotool", "getdisplaygeometry"}).c_str(), "%d %d", &width, &height);
    ToolOn({}, {"xdotool", "mousemove", "4000", "4000", "mousemove", std::to_string(std::max(0, width - 1)),
                std::to_string(std::max(0, height - 1)), "mousemove", "0", "0", "mousemove", std::to_string(to.x()),
                std::to_string(to.y())});
    const long long start = CDeskUser::NowMs();
    QPoint seen = XWaylandPointer(xwayland);
    while (seen != to && CDeskUser::NowMs() - start < timeoutMs) {
        int x = 0, y = 0;
        std::sscanf(ToolOn({}, {"xdotool", "getmouselocation"}).c_str(), "x:%d y:%d", &x, &y);
        ToolOn({}, {"xdotool", "mousemove", "--", std::to_string(x + to.x() - seen.x()), std::to_string(y + to.y() - seen.y())});
        const QPoint before = seen;
        while ((seen = XWaylandPointer(xwayland)) == before && CDeskUser::NowMs() - start < timeoutMs) {
        }
    }
    return seen == to;
}

// Runs the current test again in a child whose program is an X client of xwayland's display, and
// judges it by its outcome; log: what the compositor said, for a failure. The child's user acts on
// the test's desktop, which the compositor takes the input from.
inline void RunTestAsClientOf(const std::string& xwayland, const std::string& dir, const std::function<std::string()>& log)
{
    const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(pInfo->test_suite_name()) + "." + pInfo->name();
    std::vector<std::string> env;
    for (char** p = environ; *p; ++p) {
        const std::string e = *p;
        const std::string var = e.substr(0, e.find('='));
        if (var != "WAYLAND_DISPLAY" && var != "XDG_RUNTIME_DIR" && var != "QT_QPA_PLATFORM" &&
            var != "PARVITUNE_TEST_X_LAG_MS")
            env.push_back(e);
    }
    env.insert(env.end(), {"XDG_RUNTIME_DIR=" + dir + "/run", "PARVITUNE_TEST_XWAYLAND_CHILD=" + xwayland});
    CChildProcess child(SIGKILL);
    ASSERT_TRUE(child.Start({ProgramDir() + "/test_platform_qt_desktop", "--gtest_filter=" + name}, true, &env));
    const int status = child.Wait(30 * 60 * 1000);
    const std::string& out = child.Output();
    EXPECT_EQ(status, 0) << "the test as a client of XWayland:\n" << out << "\ncompositor:\n" << log();
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
}

// The folder of a test run as a client of XWayland, made anew.
inline std::string XWaylandChildFolder()
{
    const std::string dir = ::testing::TempDir() + "parvitune_xwayland_child_" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    for (const char* sub : {"", "/run"})
        mkdir((dir + sub).c_str(), 0700);
    return dir;
}

// Runs the current test again in a child whose program is an X client of XWayland in weston, and
// judges it by its outcome (skips where weston or XWayland is missing).
inline void RunTestOnXWayland()
{
    for (const char* tool : {"xdotool", "xwininfo"}) {
        if (FindInPath(tool).empty())
            GTEST_SKIP() << tool << " is not installed (scripts/deps.sh installs it)";
    }
    const std::string dir = XWaylandChildFolder();
    WestonOptions options;
    options.bXWayland = true;
    {
        CWestonCompositor weston;
        if (!weston.Start(std::getenv("DISPLAY"), dir, options)) {
            std::filesystem::remove_all(dir);
            GTEST_SKIP() << "no Wayland compositor with XWayland: " << weston.Why();
        }
        RunTestAsClientOf(weston.XWaylandDisplay(), dir, [&] { return weston.Log(); });
    }
    std::filesystem::remove_all(dir);
}

// The same with kwin's XWayland: kwin is XWayland's window manager, which weighs the user times
// of the windows it activates.
inline void RunTestOnKwinXWayland()
{
    for (const char* tool : {"xdotool", "xwininfo"}) {
        if (FindInPath(tool).empty())
            GTEST_SKIP() << tool << " is not installed (scripts/deps.sh installs it)";
    }
    const std::string dir = XWaylandChildFolder();
    {
        CKwinCompositor kwin;
        if (!kwin.Start(std::getenv("DISPLAY"), dir, true)) {
            std::filesystem::remove_all(dir);
            GTEST_SKIP() << "no kwin with XWayland: " << kwin.Why();
        }
        RunTestAsClientOf(kwin.XWaylandDisplay(), dir, [&] { return kwin.Log(); });
    }
    std::filesystem::remove_all(dir);
}
