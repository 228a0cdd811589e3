// The program as a native Wayland client (on a headless weston) loads no OpenGL driver, since it
// draws nothing with OpenGL, and says nothing about doing without.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace {
class QtWaylandDrivers : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = ::testing::TempDir() + "waylanddriversXXXXXX";
        ASSERT_NE(mkdtemp(m_dir.data()), nullptr);
        for (const char* sub : {"/home", "/config", "/run"})
            mkdir((m_dir + sub).c_str(), 0700);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string m_dir;
};

TEST_F(QtWaylandDrivers, TheProgramMapsNoOpenGlDriverAndSaysNothingOfIt)
{
    const std::string weston = FindInPath("weston");
    if (weston.empty())
        GTEST_SKIP() << "weston is not installed (scripts/deps.sh installs it)";
    const std::string program = ProgramDir() + "/parvitune";
    ASSERT_EQ(access(program.c_str(), X_OK), 0) << "not found: " << program;

    std::vector<std::string> env;
    for (char** p = environ; *p; ++p) {
        const std::string e = *p;
        const std::string name = e.substr(0, e.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" && name != "HOME" &&
            name != "XDG_CONFIG_HOME" && name != "XDG_RUNTIME_DIR" && name.rfind("QT_WAYLAND_", 0) != 0)
            env.push_back(e);
    }
    env.insert(env.end(), {"HOME=" + m_dir + "/home", "XDG_CONFIG_HOME=" + m_dir + "/config",
                           "XDG_RUNTIME_DIR=" + m_dir + "/run", "WAYLAND_DISPLAY=wayland-drivers"});
    CChildProcess compositor(SIGTERM);
    ASSERT_TRUE(compositor.Start({weston, "--backend=headless-backend.so", "--use-pixman", "--idle-time=0",
                                  "--socket=wayland-drivers"},
                                 true, &env));
    ASSERT_TRUE(compositor.WaitForPath(m_dir + "/run/wayland-drivers.lock", 30000)) << compositor.Output();
    ASSERT_TRUE(compositor.WaitForPath(m_dir + "/run/wayland-drivers", 30000)) << compositor.Output();

    CChildProcess child(SIGTERM);
    ASSERT_TRUE(child.Start({program}, true, &env));
    const long long deadline = MonotonicMs() + 60000;
    while (!WaitsLong(child.Pid())) {
        ASSERT_LT(MonotonicMs(), deadline) << "the program never waited:\n" << child.Output();
        child.WaitFor("\x01", 20);
    }
    std::ifstream maps("/proc/" + std::to_string(child.Pid()) + "/maps");
    std::string line, drivers;
    bool bWayland = false;
    while (std::getline(maps, line)) {
        bWayland = bWayland || line.find("libqwayland") != std::string::npos;
        for (const char* driver : {"_dri.so", "libLLVM", "libEGL_mesa"}) {
            if (line.find(driver) != std::string::npos && drivers.find(line.substr(line.rfind('/'))) == std::string::npos)
                drivers += line.substr(line.rfind('/')) + " ";
        }
    }
    EXPECT_TRUE(bWayland) << "not a native Wayland client";
    EXPECT_EQ(drivers, "");
    child.Stop(SIGTERM);
    // Qt's complaint about the integration it did not find would be the only thing said.
    EXPECT_EQ(child.Output().find("integration"), std::string::npos) << child.Output();
}
}  // namespace
