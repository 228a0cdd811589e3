// The program waiting for the user on its screen when the session ends (SIGTERM) or its terminal
// closes (SIGHUP): the signal wakes the display's wait and the program ends by it at once, rather
// than at whatever would have woken it next.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace {
class QtSessionEnd : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        m_dir = ::testing::TempDir() + "sessionendXXXXXX";
        ASSERT_NE(mkdtemp(m_dir.data()), nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string m_dir;
};

TEST_P(QtSessionEnd, EndsTheWaitingProgramByTheSignal)
{
    const int signal = GetParam();
    const std::string program = ProgramDir() + "/parvitune";
    ASSERT_EQ(access(program.c_str(), X_OK), 0) << "not found: " << program;
    for (const char* sub : {"/home", "/config", "/run"})
        mkdir((m_dir + sub).c_str(), 0700);
    std::vector<std::string> env;
    for (char** p = environ; *p; ++p) {
        const std::string e = *p;
        const std::string name = e.substr(0, e.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" && name != "HOME" &&
            name != "XDG_CONFIG_HOME" && name != "XDG_RUNTIME_DIR")
            env.push_back(e);
    }
    env.insert(env.end(), {"QT_QPA_PLATFORM=offscreen", "HOME=" + m_dir + "/home",
                           "XDG_CONFIG_HOME=" + m_dir + "/config", "XDG_RUNTIME_DIR=" + m_dir + "/run"});
    CChildProcess child;
    ASSERT_TRUE(child.Start({program}, true, &env));
    const pid_t pid = child.Pid();

    const long long startDeadline = MonotonicMs() + 60000;
    while (!WaitsLong(pid)) {
        ASSERT_LT(MonotonicMs(), startDeadline) << "the program never waited:\n" << child.Output();
        // The output pipe's wait is the bounded pause.
        child.WaitFor("\x01", 20);
    }
    kill(pid, signal);

    // Its next wake-up of its own is many seconds away.
    const long long endDeadline = MonotonicMs() + 10000;
    // Looked at, not reaped: the child object reaps it.
    siginfo_t info{};
    while (waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != pid) {
        ASSERT_LT(MonotonicMs(), endDeadline) << "the program did not end:\n" << child.Output();
        child.WaitFor("\x01", 20);
    }
    EXPECT_EQ(info.si_code, CLD_KILLED) << child.Output();
    EXPECT_EQ(info.si_status, signal);
    child.Wait();
}

INSTANTIATE_TEST_SUITE_P(Signals, QtSessionEnd, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SessionEnd" : "TerminalClosed");
                         });
}  // namespace
