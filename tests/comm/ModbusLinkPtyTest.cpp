#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "state/DocumentState.h"
#include "state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "comm/SerialSettings.h"
#include "platform/core/MessageBox.h"
#include "tests/support/DriveSimProcess.h"

// The one link of the program against the drive simulator program on a pseudo-terminal, with
// the real clock: the fixed waits are really waited, so this stays a handful of transactions.
namespace {
class ModbusLinkPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Station 1: Sn-01 = 20H, Cn-01 to Cn-03 = 600, 50, 25; status word 0004H (stopped, reverse, program mode).
        ASSERT_TRUE(m_sim.Launch({"--station", "1:4600KR", "--reg", "1:0101=0020", "--reg", "1:0200=0258,0032,0019",
                                  "--reg", "1:0020=0004", "--delay-ms", "1"}));

        setenv("PARVITUNE_COM1", m_sim.Link().c_str(), 1);
        ResetProcessState();
        // 9600 baud, 8 data bits, no parity, one stop bit.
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
        SetMessageBoxHandler(m_previousHandler);
        unsetenv("PARVITUNE_COM1");
        ResetProcessState();
    }

    CDriveSimProcess m_sim{SIGTERM};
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
    EXPECT_STREQ(g_szStatusWord, "0000000000000100");

    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(g_strCommError, "");
    EXPECT_TRUE(m_sim.WaitFor(" 01 10 02 00 00 01 02 02 59 ")) << m_sim.Output();
}
