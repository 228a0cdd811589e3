// The main window's single-station monitor command: the document window closed first (a document
// the user keeps open ends the command), the station choice, and the monitor of that station.
#include "tests/app/StartedApp.h"

#include "state/ConnectionState.h"
#include "state/MainFrameState.h"
#include "state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "monitor/single/SelectStationDlg.h"
#include "monitor/single/SingleMonitorDlg.h"
#include "tests/comm/ModbusLinkFixture.h"
#include "tests/support/SimLine.h"

namespace {
class MonitorCommandTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        m_line.SetRemote([this](const std::vector<BYTE>& request, std::uint64_t atMicros) {
            ++m_nRequests;
            return SimBusRemote(m_bus)(request, atMicros);
        });
        ASSERT_TRUE(Start());
        g_strSeries = "4600KR";
        UseTestLineSettings(0);
        CSimDrive& drive = m_bus.AddStation(5, ESimSeries::KR4600, "QXWKLPZC0010UW");
        drive.SetParameter("Cn", 27, 0);
        ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
        g_bConnected = 1;
        g_strConnectedStations = "05 ";
    }
    void TearDown() override
    {
        g_modbusLink.Close();
        StartedAppTest::TearDown();
    }
    void Monitor() { Main()->SendMessage(WM_COMMAND, ID_SINGLE_MONITOR); }

    CSimBus m_bus;
    CVirtualSerialDevice m_line{"COM1:"};
    int m_nRequests = 0;
};

TEST_F(MonitorCommandTest, ChoosesTheStationThenMonitorsIt)
{
    m_driver.OnDialog(IDD_SELECT_STATION, [&](CDialog& dlg) { EXPECT_TRUE(m_driver.Click(dlg, IDOK)); });
    m_driver.OnDialog(IDD_SINGLE_MONITOR, [&](CDialog& dlg) {
        EXPECT_EQ(g_strActivity, "单机监控...");
        EXPECT_EQ(Main()->m_strMonitorStation, "05");
        EXPECT_EQ(g_strModel, "QXWKLPZC0010UW");
        EXPECT_EQ(Main()->m_wndStatusBar.GetPaneText(3), "机种: QXWKLPZC0010UW");
        EXPECT_EQ(dlg.GetWindowText(), "Station: 05-");
        m_driver.Advance(1000);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_MONITOR_RUN_TEXT), "停止");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_MONITOR_VALUE1), "0.00");
        EXPECT_TRUE(m_driver.Click(dlg, IDC_MONITOR_EXIT));
    });
    Monitor();
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
    EXPECT_TRUE(m_driver.Boxes().empty());
    // Identification (3 reads), the start (3), one status poll.
    EXPECT_EQ(m_nRequests, 7);
    EXPECT_EQ(g_strActivity, "");
    EXPECT_EQ(g_strModel, "");
}

// A capacity write from the monitor gives another model; the main window, told of it, takes no
// notice: its model pane keeps the model the station choice found.
TEST_F(MonitorCommandTest, TheMainWindowTakesNoNoticeOfAModelWrittenByTheMonitor)
{
    m_driver.OnDialog(IDD_SELECT_STATION, [&](CDialog& dlg) { EXPECT_TRUE(m_driver.Click(dlg, IDOK)); });
    m_driver.OnDialog(IDD_SINGLE_MONITOR, [&](CDialog& dlg) {
        auto& monitor = static_cast<CSingleMonitorDlg&>(dlg);
        EXPECT_TRUE(m_driver.Select(dlg, IDC_MONITOR_FUNCTION, monitor.m_comboFunction.FindStringExact(-1, "Sn-01")));
        EXPECT_TRUE(m_driver.Type(dlg, IDC_MONITOR_SET_VALUE, "005"));
        EXPECT_TRUE(m_driver.Click(dlg, IDC_MONITOR_SET_PARAM));
        EXPECT_EQ(g_strModel, "QXWKLPZC7R50UW");
        EXPECT_EQ(Main()->m_wndStatusBar.GetPaneText(3), "机种: QXWKLPZC0010UW");
        EXPECT_TRUE(m_driver.Click(dlg, IDC_MONITOR_EXIT));
    });
    Monitor();
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
    EXPECT_TRUE(m_driver.Boxes().empty());
}

TEST_F(MonitorCommandTest, NoMonitorWithoutAStation)
{
    // Cancelled.
    m_driver.OnDialog(IDD_SELECT_STATION, [&](CDialog& dlg) { EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL)); });
    Monitor();
    // The drive does not answer: the link says why, and no monitor opens.
    m_bus.Station(5)->InjectFault(CSimFault::MakeSilence());
    m_driver.OnDialog(IDD_SELECT_STATION, [&](CDialog& dlg) {
        m_driver.AnswerBox(IDOK);
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    Monitor();
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].text, "发送命令错误！");
    EXPECT_EQ(m_nRequests, 1);
    EXPECT_EQ(g_strActivity, "");
}

// The monitor reads into the parameter store and empties it when it ends: a document the user
// keeps open at its save prompt ends the command before anything is asked or read.
TEST_F(MonitorCommandTest, ADocumentKeptOpenEndsTheCommand)
{
    ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
    g_strActivity = "创建新文档...";
    g_nDocKind = DOC_PARAMETERS;
    g_strModel = "QXWKLPZC0040UW";
    g_strSnValues.SetAt(4, "12");
    g_bModified = 1;
    m_driver.AnswerBox(IDCANCEL);
    Monitor();
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].text, "文档未保存，是否保存？");
    EXPECT_NE(Main()->MDIGetActive(), nullptr);
    EXPECT_EQ(m_nRequests, 0);
    EXPECT_EQ(g_strSnValues.GetAt(4), "12");
    EXPECT_EQ(g_strModel, "QXWKLPZC0040UW");
    EXPECT_EQ(g_strActivity, "创建新文档...");
    EXPECT_EQ(g_bModified, 1);

    // Given up at the prompt, the document goes and the monitor comes.
    m_driver.ClearBoxes();
    m_driver.AnswerBox(IDNO);
    m_driver.OnDialog(IDD_SELECT_STATION, [&](CDialog& dlg) {
        EXPECT_EQ(Main()->MDIGetActive(), nullptr);
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    m_driver.OnDialog(IDD_SINGLE_MONITOR, [&](CDialog& dlg) { EXPECT_TRUE(m_driver.Click(dlg, IDC_MONITOR_EXIT)); });
    Monitor();
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
    EXPECT_GT(m_nRequests, 0);
}
}  // namespace
