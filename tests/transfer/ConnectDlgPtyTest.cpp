// The program's connect command against the drive simulator program on a pseudo-terminal, with
// the real clock: the probes' fixed waits are really waited, so this stays a handful of stations.
#include <csignal>
#include <cstdlib>

#include "platform/core/Clock.h"
#include "tests/support/DriveSimProcess.h"
#include "ConnectFixture.h"

namespace {
class ConnectDlgPty : public StartedAppTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.Launch({"--station", "1:4600KR", "--station", "3:4600KR", "--station", "7:4600KR",
                                  "--delay-ms", "1"}));
        setenv("PARVITUNE_COM1", m_sim.Link().c_str(), 1);
        StartedAppTest::SetUp();
    }
    void TearDown() override
    {
        StartedAppTest::TearDown();
        unsetenv("PARVITUNE_COM1");
    }

    CDriveSimProcess m_sim{SIGTERM};
};

TEST_F(ConnectDlgPty, ConnectsTheListedDrivesAndDisconnects)
{
    ASSERT_TRUE(Start());
    g_strSeries = "4600KR";
    m_driver.OnDialog(IDD_CONNECT, [&](CDialog& dlg) {
                EXPECT_TRUE(m_driver.Click(dlg, IDC_DEFAULTS));
                EXPECT_TRUE(m_driver.Type(dlg, IDC_STATION_LIST, "1,3,5,7"));
                EXPECT_TRUE(m_driver.Click(dlg, IDOK));
            })
        .AnswerBox(IDOK)
        .AnswerBox(IDOK);
    // The dialog's probes wait on the real clock while the simulator answers.
    CRealClock realClock;
    CClock* pVirtual = SetClock(&realClock);
    Main()->SendMessage(WM_COMMAND, ID_CONNECT);
    SetClock(pVirtual);

    ASSERT_EQ(m_driver.Boxes().size(), 2u);
    EXPECT_EQ(m_driver.Boxes()[0].text, "05  无法连接！");
    EXPECT_EQ(m_driver.Boxes()[1].text, "连接成功！");
    EXPECT_EQ(g_bConnected, 1);
    EXPECT_EQ(g_strConnectedStations, "01 03 07 ");
    // The simulator answered the probes from the last station to the first.
    ASSERT_TRUE(m_sim.WaitFor(" 01 08 00 00 AA 55 ")) << m_sim.Output();
    const std::string out = m_sim.Output();
    const size_t at7 = out.find(" 07 08 00 00 AA 55 ");
    const size_t at3 = out.find(" 03 08 00 00 AA 55 ");
    const size_t at1 = out.find(" 01 08 00 00 AA 55 ");
    EXPECT_TRUE(at7 < at3 && at3 < at1) << out;

    m_driver.OnDialog(IDD_CONNECT, [&](CDialog& dlg) { EXPECT_TRUE(m_driver.Click(dlg, IDC_DISCONNECT)); });
    Main()->SendMessage(WM_COMMAND, ID_CONNECT);
    EXPECT_EQ(g_bConnected, 0);
    EXPECT_EQ(g_strConnectedStations, "");
    // The pseudo-terminal is free again.
    EXPECT_EQ(g_modbusLink.Open("COM1:"), 0);
    g_modbusLink.Close();
}
}  // namespace
