// The line of simulated drives the run script puts behind "COM1:" (scripts/line.sh), as a new user
// meets it: Connect with the dialog's defaults finds stations 1 to 3, and the single-station
// monitor starts on each of them with no edit first, station 1 running at its set frequency. The
// drives answer on the real clock; the monitor's timers run on the test's virtual clock.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "monitor/single/SingleMonitorDlg.h"
#include "platform/core/Clock.h"
#include "platform/test/TestDriver.h"
#include "res/Resource.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "tests/support/ChildProcess.h"
#include "transfer/ConnectDlg.h"

namespace {
// The test driver's virtual clock, except that a wait on it also takes its time for real: the
// drives of the simulator program answer on the real clock.
class CPacedClock : public CClock {
public:
    explicit CPacedClock(CVirtualClock& clock) : m_clock(clock) {}
    std::uint64_t NowMicros() const override { return m_clock.NowMicros(); }
    void Sleep(DWORD ms) override
    {
        m_real.Sleep(ms);
        m_clock.AdvanceMs(ms);
    }

private:
    CVirtualClock& m_clock;
    CRealClock m_real;
};

struct MonitorShown {
    std::string run, setFreq;
    int bBusy;
};

class RunLineTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ResetProcessState();
        m_dir = ::testing::TempDir() + "run_lineXXXXXX";
        ASSERT_NE(mkdtemp(m_dir.data()), nullptr);
        m_link = m_dir + "/com1";
        std::vector<std::string> env;
        for (char** p = environ; *p; ++p)
            env.push_back(*p);
        env.push_back("PARVITUNE_BIN=" + ProgramDir());
        ASSERT_TRUE(m_line.Start({"/bin/bash", std::string(PARVITUNE_SOURCE_DIR) + "/scripts/line.sh", GetParam(), m_link, "--quiet"},
                                 true, &env));
        ASSERT_TRUE(m_line.WaitForPath(m_link)) << m_line.Output();
        setenv("PARVITUNE_COM1", m_link.c_str(), 1);
        m_pPrevious = SetClock(&m_paced);
    }
    void TearDown() override
    {
        SetClock(m_pPrevious);
        g_modbusLink.Close();
        ResetProcessState();
        unsetenv("PARVITUNE_COM1");
        m_line.Stop(SIGTERM);
        rmdir(m_dir.c_str());
    }

    // The monitor of a station ("%02d") as the monitor command starts it, looked at after its
    // first poll, then left.
    MonitorShown Monitor(const std::string& strStation)
    {
        g_strActivity = ACTIVITY_SINGLE_MONITOR;
        MainFrameState().m_strMonitorStation = strStation;
        CSingleMonitorDlg dlg;
        MonitorShown shown{};
        m_driver.OnDialog(IDD_SINGLE_MONITOR, [&](CDialog&) {
            m_driver.Advance(1500);
            shown = {dlg.GetDlgItemText(IDC_MONITOR_RUN_TEXT), dlg.GetDlgItemText(IDC_MONITOR_SET_FREQ), dlg.m_bBusy};
            EXPECT_TRUE(m_driver.Click(dlg, IDC_MONITOR_EXIT));
        });
        dlg.DoModal();
        return shown;
    }

    CTestDriver m_driver;
    CPacedClock m_paced{m_driver.Clock()};
    CClock* m_pPrevious = nullptr;
    CChildProcess m_line{SIGTERM};
    std::string m_dir;
    std::string m_link;
};

TEST_P(RunLineTest, ConnectFindsThreeStationsAndTheMonitorStartsWithNoEdit)
{
    g_strSeries = GetParam();
    CConnectDlg connect;
    m_driver.OnDialog(IDD_CONNECT, [&](CDialog& dlg) {
        EXPECT_TRUE(m_driver.Click(dlg, IDC_DEFAULTS));
        EXPECT_TRUE(m_driver.Type(dlg, IDC_STATION_LIST, "1-3"));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    m_driver.AnswerBox(IDOK);
    EXPECT_EQ(connect.DoModal(), IDOK);
    ASSERT_EQ(g_bConnected, 1) << m_driver.Dump() << m_line.Output();
    EXPECT_EQ(g_strConnectedStations, "01 02 03 ");
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].text, "连接成功！");
    m_driver.ClearBoxes();

    const MonitorShown running = Monitor("01");
    EXPECT_EQ(running.run, "运转");
    EXPECT_EQ(running.setFreq, "30.00");
    EXPECT_EQ(running.bBusy, 0);
    EXPECT_TRUE(m_driver.Boxes().empty()) << m_driver.Dump();
    // The stations that stand: the monitor's start check is the same on each, once is enough
    // for the other series.
    if (std::string(GetParam()) != "4600KR")
        return;
    for (const char* pszStation : {"02", "03"}) {
        const MonitorShown standing = Monitor(pszStation);
        EXPECT_EQ(standing.run, "停止") << pszStation;
        EXPECT_EQ(standing.bBusy, 0) << pszStation;
        EXPECT_TRUE(m_driver.Boxes().empty()) << m_driver.Dump();
    }
}

INSTANTIATE_TEST_SUITE_P(EverySeries, RunLineTest, ::testing::Values("4600KR", "4600VT", "4600DN", "4700HL"),
                         [](const auto& info) { return std::string("S") + info.param; });
}  // namespace
