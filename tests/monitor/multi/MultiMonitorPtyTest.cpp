// The program's multi-station monitor against the drive simulator program on a pseudo-terminal,
// with the real clock: the main window's connect dialog connects stations 1 to 3 (4 does not
// answer), the menu command opens the monitor, and its ring polls a running drive, a drive in a
// fault and one that falls silent while watched.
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

class MultiMonitorPty : public StartedAppTest {
protected:
    void SetUp() override
    {
        // Station 3 falls silent 8 s after the start: well after the connect and the opening.
        ASSERT_TRUE(m_sim.Launch({"--station", "1-3:4600KR:QXWKLPZC0010UW", "--reg", "1:021A=0", "--reg", "2:021A=0",
                                  "--reg", "3:021A=0", "--run", "1:30", "--fault", "2:0004", "--silent-at", "3:8",
                                  "--delay-ms", "1"}));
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

TEST_F(MultiMonitorPty, ConnectsThenWatchesARunningAFaultedAndASilentDrive)
{
    ASSERT_TRUE(Start());
    g_strSeries = "4600KR";
    CRealClock realClock;
    CClock* pVirtual = SetClock(&realClock);
    m_driver
        .OnDialog(IDD_CONNECT,
                  [&](CDialog& dlg) {
                      EXPECT_TRUE(m_driver.Click(dlg, IDC_DEFAULTS));
                      EXPECT_TRUE(m_driver.Type(dlg, IDC_STATION_LIST, "1,2,3,4"));
                      EXPECT_TRUE(m_driver.Click(dlg, IDOK));
                  })
        .AnswerBox(IDOK)
        .AnswerBox(IDOK);
    Main()->SendMessage(WM_COMMAND, ID_CONNECT);
    ASSERT_EQ(g_strConnectedStations, "01 02 03 ") << m_driver.Dump();
    ASSERT_TRUE(Main()->IsCommandEnabled(ID_MULTI_MONITOR));
    m_driver.ClearBoxes();

    bool bWatched = false;
    m_driver.OnDialog(IDD_MULTI_MONITOR, [&](CDialog& dlg) {
        auto& monitor = static_cast<CMultiMonitorDlg&>(dlg);
        // The fault box of station 2 and the error box of station 3 once it is silent.
        m_driver.AnswerBox(IDOK).AnswerBox(IDOK);
        const double dEnd = WallSeconds() + 30;
        while (WallSeconds() < dEnd && (m_driver.Boxes().size() < 2 || monitor.Panel(1).m_editValue[0].GetWindowText() != "30.00")) {
            m_driver.Pump();
            usleep(2000);
        }
        MonitorPanel& running = monitor.Panel(1);
        EXPECT_EQ(running.m_wndRunState.GetWindowText(), "运转");
        EXPECT_EQ(running.m_wndDirection.GetWindowText(), "正转>>");
        EXPECT_EQ(running.m_editSetFrequency.GetWindowText(), "30.00");
        EXPECT_EQ(running.m_editValue[0].GetWindowText(), "30.00");
        EXPECT_EQ(running.m_editParamValue.GetWindowText(), "006");
        EXPECT_EQ(running.m_bStopped, 0);
        EXPECT_EQ(monitor.Panel(2).m_editFault.GetWindowText(), "OV Error");
        EXPECT_EQ(monitor.Panel(2).m_bStopped, 1);
        EXPECT_EQ(monitor.Panel(3).m_bStopped, 1);
        EXPECT_EQ(monitor.Panel(4).m_bConnected, 0);
        EXPECT_EQ(dlg.GetDlgItemText(monitor.Panel(4).Ids().nCaption), "Station :04-");
        bWatched = true;
        EXPECT_TRUE(m_driver.Close(dlg));
    });
    Main()->SendMessage(WM_COMMAND, ID_MULTI_MONITOR);
    SetClock(pVirtual);
    EXPECT_TRUE(bWatched);
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
    ASSERT_EQ(m_driver.Boxes().size(), 2u) << m_driver.Dump();
    EXPECT_EQ(m_driver.Boxes()[0].text, "变频器 02 没有准备好或发生错误,请检查...");
    EXPECT_EQ(m_driver.Boxes()[0].icon, UINT(MB_ICONWARNING));
    EXPECT_EQ(m_driver.Boxes()[1].text, "发送命令错误！");
    EXPECT_EQ(m_driver.Boxes()[1].icon, UINT(MB_ICONERROR));
    // The stations stay connected and the port open.
    EXPECT_EQ(g_strConnectedStations, "01 02 03 ");
    EXPECT_NE(g_modbusLink.m_hPort, INVALID_HANDLE_VALUE);
    EXPECT_EQ(g_strActivity, "");
}
}  // namespace
