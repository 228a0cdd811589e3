// An online cell edit in the running program against the drive simulator program on a
// pseudo-terminal, with the real clock; a standard Modbus master then reads the register back.
#include <csignal>
#include <cstdlib>

#include "state/MainFrameState.h"
#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "platform/core/Clock.h"
#include "tests/support/DriveSimProcess.h"
#include "StartedApp.h"

namespace {
class CellEditPty : public StartedAppTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.Launch({"--station", "1:4600KR:QXWKLPZC0002UW", "--delay-ms", "1"}));
        setenv("PARVITUNE_COM1", m_sim.Link().c_str(), 1);
        StartedAppTest::SetUp();
    }
    void TearDown() override
    {
        g_modbusLink.Close();
        StartedAppTest::TearDown();
        unsetenv("PARVITUNE_COM1");
    }

    CDriveSimProcess m_sim{SIGTERM};
};

TEST_F(CellEditPty, ATypedValueReachesTheDriveAndReadsBackWithAStandardMaster)
{
    const std::string mbpoll = FindInPath("mbpoll");
    if (mbpoll.empty())
        GTEST_SKIP() << "mbpoll is not installed";
    ASSERT_TRUE(Start());
    // 9600 baud, 8 data bits, no parity, one stop bit.
    g_nBaudIndex = 3;
    g_nDataBitsIndex = 1;
    g_nParityIndex = 2;
    g_nStopBitsIndex = 0;
    g_strSeries = "4600KR";
    g_strModel = "QXWKLPZC0002UW";
    ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);

    // The document as a read of station 1 leaves it, Cn-16 (DC braking time at stop, register
    // 020FH) as the drive holds it.
    CRealClock realClock;
    CClock* pVirtual = SetClock(&realClock);
    const int bRead = g_modbusLink.ReadRegisters("01", "020F0001", 15, "Cn", 1);
    SetClock(pVirtual);
    ASSERT_EQ(bRead, 1) << g_modbusLink.m_strLastError;
    g_nDocKind = DOC_PARAMETERS;
    g_strDocStation = "01";
    ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
    g_strActivity = ACTIVITY_READ_FROM_DRIVE;
    Main()->m_bOnlineEditEnabled = 1;
    Main()->m_bOnlineEdit = 1;

    ClickTab(1);
    CParameterPage& page = *Page(1);
    ASSERT_EQ(page.GetGroup(), GROUP_CN);
    EXPECT_EQ(page.m_grid.GetItemText(16, 4), g_strCnValues[15]);
    ClickCell(page, 16, 4);
    ASSERT_TRUE(m_driver.Type(page.m_grid, IDC_INPLACE_CONTROL, "2.5"));
    // The status read, the write and the enter command wait on the real clock.
    SetClock(&realClock);
    m_driver.PressKey(VK_RETURN);
    SetClock(pVirtual);

    EXPECT_TRUE(m_driver.Boxes().empty()) << m_driver.Dump();
    EXPECT_EQ(page.m_grid.GetItemText(16, 4), "2.5");
    EXPECT_EQ(g_strCnValues[15], "2.5");
    EXPECT_EQ(g_bModified, 1);
    ASSERT_TRUE(m_sim.WaitFor(" 01 10 09 00 00 01 02 00 00 ")) << m_sim.Output();
    const std::string log = m_sim.Output();
    const size_t atStatus = log.find(" 01 03 00 20 00 01 ");
    const size_t atWrite = log.find(" 01 10 02 0F 00 01 02 00 19 ");
    const size_t atEnter = log.find(" 01 10 09 00 00 01 02 00 00 ");
    EXPECT_TRUE(atStatus < atWrite && atWrite < atEnter) << log;

    // The line is the master's now: 2.5 s is 25 tenths.
    g_modbusLink.Close();
    CChildProcess master;
    ASSERT_TRUE(master.Start({mbpoll, "-m", "rtu", "-b", "9600", "-P", "none", "-d", "8", "-s", "1", "-t", "4:hex",
                              "-0", "-1", "-o", "2", "-a", "1", "-r", "527", "-c", "1", m_sim.Link()}));
    master.Wait();
    EXPECT_NE(master.Output().find("[527]: \t0x0019"), std::string::npos) << master.Output();
}
}  // namespace
