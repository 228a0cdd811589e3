// A panel's parameter setting in the running program against the drive simulator program on a
// pseudo-terminal, with the real clock: the main window connects station 1, opens the
// multi-station monitor, and panel 1 sets Cn-16; once the program has let the port go, a standard
// Modbus master reads the register back.
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "comm/ModbusLink.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "platform/core/Clock.h"
#include "state/ConnectionState.h"
#include "tests/app/StartedApp.h"
#include "tests/support/DriveSimProcess.h"

namespace {
double WallSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

class MultiMonitorSetParamPty : public StartedAppTest {
protected:
    void SetUp() override
    {
        // Cn-27 (021AH) 0.0: the panel may watch the drive.
        ASSERT_TRUE(m_sim.Launch({"--station", "1:4600KR:QXWKLPZC0002UW", "--reg", "1:021A=0", "--delay-ms", "1"}));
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

TEST_F(MultiMonitorSetParamPty, APanelSetsAParameterThatAStandardMasterReadsBack)
{
    const std::string mbpoll = FindInPath("mbpoll");
    if (mbpoll.empty())
        GTEST_SKIP() << "mbpoll is not installed";
    ASSERT_TRUE(Start());
    g_strSeries = "4600KR";
    CRealClock realClock;
    CClock* pVirtual = SetClock(&realClock);
    m_driver
        .OnDialog(IDD_CONNECT,
                  [&](CDialog& dlg) {
                      EXPECT_TRUE(m_driver.Click(dlg, IDC_DEFAULTS));
                      EXPECT_TRUE(m_driver.Type(dlg, IDC_STATION_LIST, "1"));
                      EXPECT_TRUE(m_driver.Click(dlg, IDOK));
                  })
        .AnswerBox(IDOK);
    Main()->SendMessage(WM_COMMAND, ID_CONNECT);
    ASSERT_EQ(g_strConnectedStations, "01 ") << m_driver.Dump();
    m_driver.ClearBoxes();

    bool bSet = false;
    m_driver.OnDialog(IDD_MULTI_MONITOR, [&](CDialog& dlg) {
        auto& monitor = static_cast<CMultiMonitorDlg&>(dlg);
        MonitorPanel& panel = monitor.Panel(1);
        // The panel's first turn shows its chosen parameter.
        const double dEnd = WallSeconds() + 20;
        while (WallSeconds() < dEnd && panel.m_editParamValue.GetWindowText().empty()) {
            m_driver.Pump();
            usleep(2000);
        }
        ASSERT_EQ(panel.m_editParamValue.GetWindowText(), "002");
        EXPECT_TRUE(m_driver.Select(dlg, panel.Ids().nParamCombo, panel.m_comboParam.FindStringExact(-1, "Cn-16")));
        EXPECT_TRUE(m_driver.Type(dlg, panel.Ids().nSetValue, "2.5"));
        EXPECT_TRUE(m_driver.Click(dlg, panel.Ids().nSetParam));
        EXPECT_EQ(panel.m_editParamValue.GetWindowText(), "2.5");
        EXPECT_EQ(panel.m_strModel, "QXWKLPZC0002UW");
        bSet = true;
        EXPECT_TRUE(m_driver.Close(dlg));
    });
    Main()->SendMessage(WM_COMMAND, ID_MULTI_MONITOR);
    SetClock(pVirtual);
    EXPECT_TRUE(bSet);
    EXPECT_TRUE(m_driver.Boxes().empty()) << m_driver.Dump();

    // The set's frames in order: status, V/F curve, the model's two capacity reads, write, enter.
    ASSERT_TRUE(m_sim.WaitFor(" 01 10 09 00 00 01 02 00 00 ")) << m_sim.Output();
    const std::string log = m_sim.Output();
    const size_t atStatus = log.find(" 01 03 00 20 00 01 ");
    const size_t atCurve = log.find(" 01 03 01 02 00 01 ", atStatus);
    const size_t atCapacity = log.find(" 01 03 01 01 00 01 ", atCurve);
    const size_t atLoadDuty = log.find(" 01 03 01 3D 00 01 ", atCapacity);
    const size_t atWrite = log.find(" 01 10 02 0F 00 01 02 00 19 ", atLoadDuty);
    const size_t atEnter = log.find(" 01 10 09 00 00 01 02 00 00 ", atWrite);
    EXPECT_NE(atEnter, std::string::npos) << log;

    // The monitor leaves the station connected and the port open; once the program has let it
    // go, the line is the master's: 2.5 s is 25 tenths.
    EXPECT_EQ(g_strConnectedStations, "01 ");
    g_modbusLink.Close();
    CChildProcess master;
    ASSERT_TRUE(master.Start({mbpoll, "-m", "rtu", "-b", "9600", "-P", "none", "-d", "8", "-s", "1", "-t", "4:hex",
                              "-0", "-1", "-o", "2", "-a", "1", "-r", "527", "-c", "1", m_sim.Link()}));
    master.Wait();
    EXPECT_NE(master.Output().find("[527]: \t0x0019"), std::string::npos) << master.Output();
}
}  // namespace
