// A session's end (SIGTERM) or a closed terminal (SIGHUP) while the program talks to a drive over a
// pseudo-terminal: the exchange under way finishes, the program ends by the signal, and the port is
// left as found, so that an ordinary user's next program opens it.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/SessionEnd.h"
#include "platform/core/Wnd.h"
#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "tests/support/OrdinaryOpen.h"
#include "tests/support/PseudoTerminal.h"

namespace {
// Long enough for the test to answer and signal while the program still waits for the reply.
constexpr DWORD kReplyWaitMs = 4000;

// Station 1's echo probe, as the link frames it.
std::vector<BYTE> ProbeFrame()
{
    std::vector<BYTE> frame = {0x01, 0x08, 0x00, 0x00, 0xAA, 0x55};
    const WORD crc = CModbusLink::CalcCrc16(int(frame.size()), frame.data());
    frame.push_back(BYTE(crc & 0xFF));
    frame.push_back(BYTE(crc >> 8));
    return frame;
}

// A job on a timer, one exchange a tick, as the monitors poll.
class CPollWnd : public CWnd {
public:
    void OnTimer(UINT) override
    {
        const std::vector<BYTE> frame = ProbeFrame();
        g_modbusLink.Transact(frame.data(), kReplyWaitMs, int(frame.size()));
    }
};

// The program's part in the child: connected on COM1: and polling, until something ends it.
[[noreturn]] void RunConnectedProgram()
{
    CatchSessionEnd();
    static CRealClock realClock;
    SetClock(&realClock);
    g_strSeries = "4600KR";
    g_nBaudIndex = 3;
    g_nDataBitsIndex = 1;
    g_nParityIndex = 2;
    g_nStopBitsIndex = 0;
    if (g_modbusLink.Open("COM1:") != 0)
        _exit(20);
    static CPollWnd wnd;
    wnd.CreateEx(nullptr, 0, "poll", WS_POPUP, CRect(0, 0, 10, 10));
    wnd.SetTimer(1, 10);
    RunMessageLoop();
    _exit(21);
}

// The status of child once it ended, waiting at most timeoutMs; -1 if it did not end.
int WaitEnded(pid_t child, int timeoutMs)
{
    const long long deadline = MonotonicMs() + timeoutMs;
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return status;
        if (MonotonicMs() >= deadline)
            return -1;
        pollfd none{-1, 0, 0};
        poll(&none, 0, 10);
    }
}

class SessionEndPty : public ::testing::TestWithParam<int> {};

TEST_P(SessionEndPty, TheExchangeFinishesAndAnOrdinaryUserOpensThePortAgain)
{
    const int signal = GetParam();
    CPseudoTerminal pty;
    ASSERT_TRUE(pty.IsOpen());
    passwd* pNobody = nullptr;
    if (geteuid() == 0) {
        pNobody = getpwnam("nobody");
        if (!pNobody)
            GTEST_SKIP() << "running as root with no user nobody: no ordinary user to open the port";
        // Such a user's own virtual line.
        ASSERT_EQ(fchown(pty.Slave(), pNobody->pw_uid, pNobody->pw_gid), 0) << std::strerror(errno);
    }
    const char* previous = std::getenv("PARVITUNE_COM1");
    const std::string previousValue = previous ? previous : "";
    setenv("PARVITUNE_COM1", pty.SlavePath().c_str(), 1);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        // It polls until something ends it: a test that crashes or is killed ends it too.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
            _exit(22);
        RunConnectedProgram();
    }
    if (previous)
        setenv("PARVITUNE_COM1", previousValue.c_str(), 1);
    else
        unsetenv("PARVITUNE_COM1");
    ASSERT_GT(child, 0);

    const std::vector<BYTE> frame = ProbeFrame();
    const std::vector<unsigned char> request = pty.ReadMaster(frame.size(), 20000);
    if (request != std::vector<unsigned char>(frame.begin(), frame.end())) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        FAIL() << "no probe came; " << request.size() << " bytes";
    }
    // Held by the program, the port is refused to everyone else: the open below can tell.
    EXPECT_EQ(OrdinaryOpen(pty.SlavePath(), pNobody), EBUSY);
    // The drive answers and the session ends while the program waits for the reply.
    ASSERT_EQ(write(pty.Master(), frame.data(), frame.size()), ssize_t(frame.size()));
    ASSERT_TRUE(pty.WaitSlaveQueued(int(frame.size())));
    kill(child, signal);

    const int status = WaitEnded(child, 30000);
    if (status == -1) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        FAIL() << "the program did not end";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    // The exchange finished: its reply was taken, and no frame went out after it.
    EXPECT_EQ(pty.SlaveQueued(), 0);
    EXPECT_TRUE(pty.ReadMaster(1, 1).empty());
    int exclusive = -1;
    ASSERT_EQ(ioctl(pty.Slave(), TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    EXPECT_EQ(OrdinaryOpen(pty.SlavePath(), pNobody), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndPty, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SessionEnd" : "TerminalClosed");
                         });
}  // namespace
