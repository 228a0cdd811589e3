#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/DocumentState.h"
#include "app/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "comm/SerialSettings.h"
#include "platform/core/MessageBox.h"
#include "tests/support/PseudoTerminal.h"

// The one link of the program against the drive simulator program on a pseudo-terminal, with
// the real clock: the fixed waits are really waited, so this stays a handful of transactions.
namespace {
std::string ProgramDir()
{
    char path[PATH_MAX] = {};
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string self(path, n > 0 ? size_t(n) : 0);
    return self.substr(0, self.rfind('/'));
}

class CSimulatorProcess {
public:
    bool Start(const std::vector<std::string>& args)
    {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return false;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], 1);
            std::vector<char*> argv;
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        m_out = out[0];
        return m_pid > 0;
    }
    ~CSimulatorProcess()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            close(m_out);
    }
    bool WaitFor(const std::string& text, int timeoutMs = 10000)
    {
        const long long deadline = MonotonicMs() + timeoutMs;
        while (m_output.find(text) == std::string::npos) {
            const long long left = deadline - MonotonicMs();
            pollfd pfd{m_out, POLLIN, 0};
            if (left <= 0 || poll(&pfd, 1, int(left)) <= 0)
                return false;
            char buffer[512];
            const ssize_t n = read(m_out, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            m_output.append(buffer, size_t(n));
        }
        return true;
    }
    const std::string& Output() const { return m_output; }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_output;
};

class ModbusLinkPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        char dir[] = "/tmp/linkptyXXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        m_link = m_dir + "/com1";
        const std::string program = ProgramDir() + "/parvitune-drivesim";
        ASSERT_EQ(access(program.c_str(), X_OK), 0) << program;
        // Station 1: Sn-01 = 20H, Cn-01 to Cn-03 = 600, 50, 25; status word 0011H.
        ASSERT_TRUE(m_sim.Start({program, "--link", m_link, "--station", "1:4600KR", "--reg", "1:0101=0020",
                                 "--reg", "1:0200=0258,0032,0019", "--reg", "1:0020=0011", "--delay-ms", "1"}));
        ASSERT_TRUE(m_sim.WaitFor(" ready\n")) << m_sim.Output();

        setenv("PARVITUNE_COM1", m_link.c_str(), 1);
        g_strSeries = "4600KR";
        g_strActivity.clear();
        g_strCommError.clear();
        g_paramStore.EmptyAll();
        g_nPortIndex = 0;
        g_nBaudIndex = 3;
        g_nDataBitsIndex = 1;
        g_nParityIndex = 2;
        g_nStopBitsIndex = 0;
        m_previousHandler = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_boxes.push_back(request.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        g_modbusLink.Close();
        SetMessageBoxHandler(m_previousHandler);
        unsetenv("PARVITUNE_COM1");
        g_paramStore.EmptyAll();
        g_nBaudIndex = g_nDataBitsIndex = g_nParityIndex = 0;
        unlink(m_link.c_str());
        rmdir(m_dir.c_str());
    }

    std::string m_dir;
    std::string m_link;
    CSimulatorProcess m_sim;
    std::vector<std::string> m_boxes;
    MessageBoxHandler m_previousHandler;
};
}  // namespace

TEST_F(ModbusLinkPty, ReadsAndWritesTheSimulatedDrive)
{
    ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);

    EXPECT_EQ(g_modbusLink.ProbeStation("01"), 1) << g_modbusLink.m_strLastError;
    EXPECT_EQ(g_modbusLink.ProbeStation("05"), 0);
    EXPECT_EQ(g_modbusLink.m_strLastError, "发送命令错误！");

    EXPECT_EQ(g_modbusLink.ReadRegisters("01", "01010001", 0, "Sn", 1), 1) << g_modbusLink.m_strLastError;
    EXPECT_EQ(g_strSnValues[0], "032");
    EXPECT_EQ(g_modbusLink.ReadRegisters("01", "02000003", 0, "Cn", 3), 1) << g_modbusLink.m_strLastError;
    EXPECT_EQ(g_strCnValues[0], "60.0");
    EXPECT_EQ(g_strCnValues[1], "5.0");
    EXPECT_EQ(g_strCnValues[2], "2.5");

    EXPECT_EQ(g_modbusLink.WriteRegisters("01", "0200000102" "0259", ""), 1) << g_modbusLink.m_strLastError;
    EXPECT_EQ(g_modbusLink.ReadRegisters("01", "02000001", 0, "Cn", 1), 1);
    EXPECT_EQ(g_strCnValues[0], "60.1");

    EXPECT_EQ(g_modbusLink.ReadRegisters("01", "00200001", 0, "0020H", 1), 1);
    EXPECT_STREQ(g_szStatusWord, "0000000000010001");

    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(g_strCommError, "");
    EXPECT_TRUE(m_sim.WaitFor(" 01 10 02 00 00 01 02 02 59 ")) << m_sim.Output();
}
