// The display going under the program connected to station 1 (a pseudo-terminal of the drive
// simulator program): the X server ends under the program on X, or weston under the program as
// its native Wayland client. The program, built as the tests are (with the sanitizers), ends as a
// session's end ends it: with status 1 (a program whose display went), no crash and no sanitizer
// report, and the port as it was found, its exclusive flag cleared, so that an ordinary user's
// next program opens it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DesktopTest.h"
#include "OnXWayland.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DriveSimProcess.h"
#include "tests/support/OrdinaryOpen.h"
#include "tests/support/WestonCompositor.h"

namespace {
constexpr int kSlowMs = 30000;

// The port's exclusive flag (-1: it could not be read).
int ExclusiveFlag(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int exclusive = -1;
    if (ioctl(fd, TIOCGEXCL, &exclusive) != 0)
        exclusive = -1;
    close(fd);
    return exclusive;
}

class DesktopDisplayLossTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!g_strNoDesktop.empty())
            GTEST_SKIP() << "no desktop for screen tests: " << g_strNoDesktop;
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "weston"}) {
            if (FindInPath(tool).empty())
                GTEST_SKIP() << tool << " is not installed (scripts/deps.sh installs it)";
        }
        if (geteuid() == 0 && !getpwnam("nobody"))
            GTEST_SKIP() << "running as root with no user nobody: no ordinary user to open the port";
        m_dir = ::testing::TempDir() + "parvitune_displaylossXXXXXX";
        ASSERT_NE(mkdtemp(m_dir.data()), nullptr);
        for (const char* sub : {"/home", "/config", "/run"})
            std::filesystem::create_directories(m_dir + sub);
        std::filesystem::permissions(m_dir + "/run", std::filesystem::perms::owner_all);
        ASSERT_TRUE(m_sim.Launch({"--station", "1:4600KR:QXWKLPZC0050YR", "--quiet"}));
        char real[PATH_MAX];
        ASSERT_NE(realpath(m_sim.Link().c_str(), real), nullptr);
        m_port = real;
        // The line is the ordinary user's own.
        if (const passwd* pNobody = geteuid() == 0 ? getpwnam("nobody") : nullptr) {
            ASSERT_EQ(chown(m_port.c_str(), pNobody->pw_uid, pNobody->pw_gid), 0);
        }
    }
    void TearDown() override
    {
        m_program.End();
        m_sim.End();
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir);
    }

    // The program's environment: its session folders and the line, with the display's names.
    std::vector<std::string> Environment(const std::vector<std::string>& display) const
    {
        std::vector<std::string> env;
        for (char** p = environ; *p; ++p) {
            const std::string e = *p;
            const std::string name = e.substr(0, e.find('='));
            if (name != "HOME" && name != "XDG_CONFIG_HOME" && name != "XDG_RUNTIME_DIR" && name != "DISPLAY" &&
                name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" && name.rfind("PARVITUNE_", 0) != 0)
                env.push_back(e);
        }
        env.insert(env.end(), {"HOME=" + m_dir + "/home", "XDG_CONFIG_HOME=" + m_dir + "/config",
                               "PARVITUNE_COM1=" + m_sim.Link()});
        env.insert(env.end(), display.begin(), display.end());
        return env;
    }

    // As a user: the connect dialog from the main window's menu (Alt+O, L) on the X display where
    // the user's input goes to window, then Enter on its 连接 (the station it offers is 1). A round
    // that did not connect (a key that came before the window took the keyboard, a dialog slow to
    // come) is given again from Esc, with a longer look for the dialog, until the program holds
    // the line.
    void ConnectStation1(const std::string& display, const std::string& window)
    {
        ASSERT_FALSE(ToolOn(display, {"xdotool", "windowactivate", "--sync", window}, true).find("fail") !=
                     std::string::npos);
        const long long deadline = MonotonicMs() + kSlowMs;
        for (int round = 0; ExclusiveFlag(m_port) != 1; ++round) {
            ASSERT_LT(MonotonicMs(), deadline) << "the program never held the line:\n" << m_program.Output();
            ToolOn(display, {"xdotool", "key", "--delay", "100", "Escape", "alt+o", "l"});
            // A Wayland client's dialog is not to be seen from X: it is given its time.
            m_program.WaitFor("\x01", 500 << std::min(round, 4));
            ToolOn(display, {"xdotool", "key", "Return"});
            for (long long until = MonotonicMs() + 2000; MonotonicMs() < until && ExclusiveFlag(m_port) != 1;)
                m_program.WaitFor("\x01", 20);
        }
    }

    // The program ended by itself, whole, and left the line as it found it.
    void ExpectEndedAsASessionsEnd()
    {
        const int status = m_program.Wait(kSlowMs);
        EXPECT_EQ(status, 1) << m_program.Output();
        EXPECT_EQ(m_program.Output().find("Sanitizer"), std::string::npos) << m_program.Output();
        EXPECT_EQ(m_program.Output().find("runtime error"), std::string::npos) << m_program.Output();
        EXPECT_EQ(ExclusiveFlag(m_port), 0);
        EXPECT_EQ(OrdinaryOpen(m_port, geteuid() == 0 ? getpwnam("nobody") : nullptr), 0);
    }

    // Waits until the program is up and waiting for the user.
    void WaitSettled()
    {
        const long long deadline = MonotonicMs() + kSlowMs;
        while (!WaitsLong(m_program.Pid())) {
            ASSERT_LT(MonotonicMs(), deadline) << "the program never waited:\n" << m_program.Output();
            m_program.WaitFor("\x01", 20);
        }
    }

    std::string m_dir;
    std::string m_port;
    CDriveSimProcess m_sim{SIGTERM};
    CChildProcess m_program{SIGKILL};
};

TEST_F(DesktopDisplayLossTest, TheXServerEndingEndsTheProgramAsASessionsEnd)
{
    // A server of the test's own, with a window manager; it writes the display it took first.
    CChildProcess server(SIGKILL);
    ASSERT_TRUE(server.Start({FindInPath("Xvfb"), "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}));
    ASSERT_TRUE(server.WaitFor("\n", 20000)) << "Xvfb did not start";
    const std::string display = ":" + server.Output().substr(0, server.Output().find('\n'));
    const std::string runtime = "XDG_RUNTIME_DIR=" + m_dir + "/run";
    std::vector<std::string> wmEnv = Environment({"DISPLAY=" + display, runtime});
    CChildProcess wm(SIGKILL);
    ASSERT_TRUE(wm.Start({FindInPath("openbox")}, true, &wmEnv));
    const std::vector<std::string> env = Environment({"DISPLAY=" + display, runtime, "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(m_program.Start({ProgramDir() + "/parvitune"}, true, &env));
    WaitSettled();
    std::string window;
    for (const long long deadline = MonotonicMs() + kSlowMs; window.empty() && MonotonicMs() < deadline;) {
        const std::string out =
            ToolOn(display, {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(m_program.Pid())});
        window = out.substr(0, out.find('\n'));
    }
    ASSERT_FALSE(window.empty()) << m_program.Output();
    ConnectStation1(display, window);

    server.Stop(SIGTERM);
    ExpectEndedAsASessionsEnd();
}

TEST_F(DesktopDisplayLossTest, WestonEndingEndsItsWaylandClientAsASessionsEnd)
{
    // weston on the test's desktop, whose window takes the user's input for its clients.
    const std::string desktop = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    auto pWeston = std::make_unique<CWestonCompositor>();
    if (!pWeston->Start(desktop, m_dir))
        GTEST_SKIP() << pWeston->Why();
    const std::vector<std::string> env =
        Environment({"WAYLAND_DISPLAY=" + pWeston->WaylandDisplay(), "XDG_RUNTIME_DIR=" + pWeston->RuntimeDir(),
                     "QT_QPA_PLATFORM=wayland"});
    ASSERT_TRUE(m_program.Start({ProgramDir() + "/parvitune"}, true, &env));
    WaitSettled();
    // Its output's window, as it names it.
    const std::string named = "window id ";
    const size_t at = pWeston->Log().find(named);
    ASSERT_NE(at, std::string::npos) << pWeston->Log();
    const std::string window = std::to_string(std::atoll(pWeston->Log().c_str() + at + named.size()));
    ConnectStation1(desktop, window);

    pWeston->Stop();
    ExpectEndedAsASessionsEnd();
}
}  // namespace
