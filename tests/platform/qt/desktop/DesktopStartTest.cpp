// The program started on a desktop, time after time, as a user starts it: its main window comes
// up framed by the window manager, maximised, with its status bar at the bottom, and stays so.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "DesktopTest.h"
#include "OnXWayland.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DeskUser.h"
#include "tests/support/WestonCompositor.h"

namespace {
// How long the window may take to appear at all on a loaded machine, and then to be whole.
constexpr int kAppearMs = 30000;
constexpr int kWholeMs = 2000;
constexpr int kStarts = 20;

// What a tool prints, or "" when it fails.
std::string ToolOutput(const std::vector<std::string>& args)
{
    CChildProcess tool;
    std::vector<std::string> all = {FindInPath(args.front())};
    all.insert(all.end(), args.begin() + 1, args.end());
    if (all.front().empty() || !tool.Start(all) || tool.Wait() != 0)
        return {};
    return tool.Output();
}

// The program's shown top-level window, or "".
std::string ShownWindow(pid_t pid)
{
    std::string out = ToolOutput({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)});
    return out.substr(0, out.find('\n'));
}

// The program's shown top-level window once it appears on the X display, or "" when none did in
// the time a loaded machine may take.
std::string WindowOnceShown(pid_t pid)
{
    std::string window;
    const long long start = CDeskUser::NowMs();
    while (window.empty() && CDeskUser::NowMs() - start < kAppearMs)
        window = ShownWindow(pid);
    return window;
}

// How the main window looks: framed, maximised, and with its status bar where the user sees it.
struct MainLook {
    bool bFramed = false;
    bool bMaximised = false;
    bool bStatusBar = false;
    std::string strWhy;
    bool Whole() const { return bFramed && bMaximised && bStatusBar; }
};

MainLook LookAtMain(const std::string& window)
{
    MainLook look;
    const std::string props = ToolOutput({"xprop", "-id", window, "_NET_FRAME_EXTENTS", "_NET_WM_STATE"});
    // The frame's extents: left, right, top, bottom; a title bar makes the top one nonzero.
    const size_t at = props.find("_NET_FRAME_EXTENTS(CARDINAL) = ");
    if (at != std::string::npos) {
        int left = 0, right = 0, top = 0;
        look.bFramed = std::sscanf(props.c_str() + at, "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d", &left, &right, &top) == 3 &&
                       top > 0;
    }
    look.bMaximised = props.find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos &&
                      props.find("_NET_WM_STATE_MAXIMIZED_HORZ") != std::string::npos;
    // The client area on the screen: the status bar's panes (the window's face) along its bottom,
    // not the document area's dark ground that lies above them.
    const std::string info = ToolOutput({"xwininfo", "-id", window});
    int x = 0, y = 0, cx = 0, cy = 0;
    auto field = [&](const char* name, int& value) {
        const size_t p = info.find(name);
        if (p != std::string::npos)
            value = std::atoi(info.c_str() + p + std::strlen(name));
    };
    field("Absolute upper-left X:", x);
    field("Absolute upper-left Y:", y);
    field("Width:", cx);
    field("Height:", cy);
    if (cx > 200 && cy > 200) {
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QColor face = QGuiApplication::palette().color(QPalette::Window);
        const QColor bottom = screen.pixelColor(x + cx / 2, y + cy - 8);
        const QColor middle = screen.pixelColor(x + cx / 2, y + cy / 2);
        look.bStatusBar = bottom == face && middle != face;
        look.strWhy = "bottom " + bottom.name().toStdString() + ", middle " + middle.name().toStdString() + ", face " +
                      face.name().toStdString() + ", window " + std::to_string(cx) + "x" + std::to_string(cy);
    } else {
        look.strWhy = "window " + std::to_string(cx) + "x" + std::to_string(cy);
    }
    look.strWhy += look.bFramed ? ", framed" : ", no frame";
    look.strWhy += look.bMaximised ? ", maximised" : ", not maximised";
    return look;
}

// A session folder of the test's own for the program: home, settings and runtime folder.
std::string SessionFolder(const std::string& name)
{
    const std::string dir = ::testing::TempDir() + name + "_" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    for (const char* sub : {"", "/home", "/config", "/run"})
        mkdir((dir + sub).c_str(), 0700);
    return dir;
}

// This program's environment for the program started in dir, less the names in without.
std::vector<std::string> SessionEnvironment(const std::string& dir, std::initializer_list<const char*> without = {})
{
    std::vector<std::string> env;
    for (char** p = environ; *p; ++p) {
        const std::string e = *p;
        const std::string name = e.substr(0, e.find('='));
        bool bDropped = name == "HOME" || name == "XDG_CONFIG_HOME" || name == "XDG_RUNTIME_DIR";
        for (const char* w : without)
            bDropped = bDropped || name == w;
        if (!bDropped)
            env.push_back(e);
    }
    env.insert(env.end(), {"HOME=" + dir + "/home", "XDG_CONFIG_HOME=" + dir + "/config", "XDG_RUNTIME_DIR=" + dir + "/run"});
    return env;
}

TEST(DesktopStart, EveryStartShowsTheMainWindowWholeWithItsStatusBarAndFrame)
{
    if (!g_strNoDesktop.empty())
        GTEST_SKIP() << "no desktop for screen tests: " << g_strNoDesktop;
    for (const char* tool : {"xdotool", "xprop", "xwininfo"}) {
        if (FindInPath(tool).empty())
            GTEST_SKIP() << tool << " is not installed (scripts/deps.sh installs it)";
    }
    const std::string program = ProgramDir() + "/parvitune";
    ASSERT_EQ(access(program.c_str(), X_OK), 0) << "not found: " << program;
    const std::string dir = SessionFolder("parvitune_desktop_start");
    const std::vector<std::string> env = SessionEnvironment(dir);

    for (int i = 0; i < kStarts; ++i) {
        SCOPED_TRACE("start #" + std::to_string(i + 1));
        CChildProcess child(SIGKILL);
        ASSERT_TRUE(child.Start({program}, true, &env));
        const std::string window = WindowOnceShown(child.Pid());
        ASSERT_FALSE(window.empty()) << "no window within " << kAppearMs << " ms: " << child.Output();
        const long long shown = CDeskUser::NowMs();
        MainLook look;
        do
            look = LookAtMain(window);
        while (!look.Whole() && CDeskUser::NowMs() - shown < kWholeMs);
        EXPECT_TRUE(look.Whole()) << "not whole " << kWholeMs << " ms after it appeared: " << look.strWhy;
        if (i == 0)
            QGuiApplication::primaryScreen()->grabWindow(0).save(TestPicture(QStringLiteral("desktop_start.png")));
        // A while later it is still whole: nothing that came late took it apart.
        const long long whole = CDeskUser::NowMs();
        while (CDeskUser::NowMs() - whole < 500)
            look = LookAtMain(window);
        EXPECT_TRUE(look.Whole()) << "no longer whole: " << look.strWhy;
        child.End();
    }
    std::filesystem::remove_all(dir);
}

// GNOME's window manager (mutter) on an X display whose screen has no panel: the main window comes
// up maximised in its frame, with its title bar. A window asked for at the size of a screen
// without panels is an old program's wish for the whole screen to mutter, which then takes its
// frame away. The display is the test's own (its window manager is mutter, not openbox), with a
// session bus and home of its own.
TEST(DesktopStart, UnderMutterOnXTheMainWindowIsMaximisedInItsFrame)
{
    if (!g_strNoDesktop.empty())
        GTEST_SKIP() << "no desktop for screen tests: " << g_strNoDesktop;
    for (const char* tool : {"Xvfb", "mutter", "dbus-daemon", "xdotool", "xprop"}) {
        if (FindInPath(tool).empty())
            GTEST_SKIP() << tool << " is not installed (scripts/deps.sh installs it)";
    }
    const std::string program = ProgramDir() + "/parvitune";
    ASSERT_EQ(access(program.c_str(), X_OK), 0) << "not found: " << program;
    const std::string dir = SessionFolder("parvitune_mutter_x11");
    {
        // The server writes the display number it took as its first line.
        CChildProcess server(SIGTERM);
        ASSERT_TRUE(server.Start({FindInPath("Xvfb"), "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"}));
        ASSERT_TRUE(server.WaitFor("\n", 20000)) << "Xvfb did not start";
        const std::string display = ":" + server.Output().substr(0, server.Output().find('\n'));
        std::vector<std::string> env = SessionEnvironment(dir, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                                                 "DBUS_SESSION_BUS_ADDRESS", "GSETTINGS_BACKEND"});
        env.insert(env.end(), {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "GSETTINGS_BACKEND=memory",
                               "MESA_SHADER_CACHE_DISABLE=true", "XDG_CACHE_HOME=" + dir + "/home/.cache",
                               "XDG_DATA_HOME=" + dir + "/home/.local/share",
                               "DBUS_SESSION_BUS_ADDRESS=unix:path=" + dir + "/run/bus"});
        CChildProcess bus(SIGTERM);
        ASSERT_TRUE(bus.Start({FindInPath("dbus-daemon"), "--session", "--nofork", "--print-address",
                               "--address=unix:path=" + dir + "/run/bus"},
                              true, &env) &&
                    bus.WaitFor("unix:", 20000))
            << "no session bus: " << bus.Output();
        CChildProcess mutter(SIGTERM);
        ASSERT_TRUE(mutter.Start({FindInPath("mutter"), "--x11", "--replace", "--sm-disable"}, true, &env));
        // It manages the screen once it named its own window on the root.
        long long start = CDeskUser::NowMs();
        while (ToolOn(display, {"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") == std::string::npos &&
               CDeskUser::NowMs() - start < kAppearMs) {
        }
        ASSERT_NE(ToolOn(display, {"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id"), std::string::npos)
            << "mutter did not come up on " << display << ": " << mutter.Output();

        CChildProcess child(SIGKILL);
        ASSERT_TRUE(child.Start({program}, true, &env));
        std::string window;
        start = CDeskUser::NowMs();
        while (window.empty() && CDeskUser::NowMs() - start < kAppearMs) {
            const std::string out = ToolOn(display, {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(child.Pid())});
            window = out.substr(0, out.find('\n'));
        }
        ASSERT_FALSE(window.empty()) << "no window within " << kAppearMs << " ms: " << child.Output();
        // Framed (a title bar makes the frame's top nonzero) and maximised, not the whole screen's.
        auto whole = [&](const std::string& props) {
            int left = 0, right = 0, top = 0;
            const size_t at = props.find("_NET_FRAME_EXTENTS(CARDINAL) = ");
            return at != std::string::npos &&
                   std::sscanf(props.c_str() + at, "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d", &left, &right, &top) == 3 &&
                   top > 0 && props.find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos &&
                   props.find("_NET_WM_STATE_MAXIMIZED_HORZ") != std::string::npos &&
                   props.find("_NET_WM_STATE_FULLSCREEN") == std::string::npos;
        };
        std::string props;
        start = CDeskUser::NowMs();
        do
            props = ToolOn(display, {"xprop", "-id", window, "_NET_FRAME_EXTENTS", "_NET_WM_STATE"});
        while (!whole(props) && CDeskUser::NowMs() - start < kAppearMs);
        EXPECT_TRUE(whole(props)) << props;
        child.End();
    }
    std::filesystem::remove_all(dir);
}

// A Wayland session with XWayland beside it, as most desktops run one: the session says wayland,
// both displays are named, and the user chose no platform. The program comes up on the X display,
// whose order of events its input rules rest on, not as a client of the compositor.
TEST(DesktopStart, InAWaylandSessionWithAnXDisplayTheProgramRunsOnTheXDisplay)
{
    if (!g_strNoDesktop.empty())
        GTEST_SKIP() << "no desktop for screen tests: " << g_strNoDesktop;
    if (FindInPath("xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed (scripts/deps.sh installs it)";
    const std::string program = ProgramDir() + "/parvitune";
    ASSERT_EQ(access(program.c_str(), X_OK), 0) << "not found: " << program;
    const std::string dir = SessionFolder("parvitune_wayland_session");
    CWestonCompositor weston;
    if (!weston.Start(std::getenv("DISPLAY"), dir)) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "no Wayland compositor: " << weston.Why();
    }
    std::vector<std::string> env = SessionEnvironment(dir, {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"});
    // The compositor's runtime folder is the session's.
    env.back() = "XDG_RUNTIME_DIR=" + weston.RuntimeDir();
    env.insert(env.end(), {"WAYLAND_DISPLAY=" + weston.WaylandDisplay(), "XDG_SESSION_TYPE=wayland"});
    CChildProcess child(SIGKILL);
    ASSERT_TRUE(child.Start({program}, true, &env));
    EXPECT_FALSE(WindowOnceShown(child.Pid()).empty()) << "no window on the X display within " << kAppearMs << " ms: " << child.Output();
    child.End();
    std::filesystem::remove_all(dir);
}
}  // namespace
