// The main window's multi-station monitor command: enabled only with a station connected, the
// document window closed first (a document the user keeps open ends the command), the activity,
// and the monitor modal over the main window.
#include "tests/app/StartedApp.h"

#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "state/ConnectionState.h"
#include "state/ParameterStore.h"
#include "tests/comm/ModbusLinkFixture.h"
#include "tests/support/SimLine.h"

namespace {
class MultiMonitorCommandTest : public StartedAppTest {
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
        CSimDrive& drive = m_bus.AddStation(2, ESimSeries::KR4600, "QXWKLPZC0010UW");
        drive.SetParameter("Cn", 27, 0);
        ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
        g_bConnected = 1;
        g_strConnectedStations = "02 ";
    }
    void TearDown() override
    {
        g_modbusLink.Close();
        StartedAppTest::TearDown();
    }
    void Monitor() { Main()->SendMessage(WM_COMMAND, ID_MULTI_MONITOR); }

    CSimBus m_bus;
    CVirtualSerialDevice m_line{"COM1:"};
    int m_nRequests = 0;
};

TEST_F(MultiMonitorCommandTest, OpensTheMonitorOverTheMainWindow)
{
    bool bOpened = false;
    m_driver.OnDialog(IDD_MULTI_MONITOR, [&](CDialog& dlg) {
        bOpened = true;
        EXPECT_EQ(g_strActivity, "多机监控...");
        // Modal, owned by the main window.
        EXPECT_EQ(dlg.GetOwner(), Main());
        EXPECT_EQ(CTestDriver::ModalDialog(), &dlg);
        auto& monitor = static_cast<CMultiMonitorDlg&>(dlg);
        EXPECT_EQ(monitor.Panel(2).m_bConnected, 1);
        EXPECT_EQ(monitor.Panel(2).m_strMaxFreq, "60.0");
        EXPECT_EQ(monitor.Panel(1).m_bConnected, 0);
        EXPECT_TRUE(m_driver.Close(dlg));
    });
    Monitor();
    EXPECT_TRUE(bOpened);
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
    EXPECT_TRUE(m_driver.Boxes().empty());
    EXPECT_EQ(g_strActivity, "");
    EXPECT_GE(m_nRequests, 2);

    // Without a station connected the command is not offered.
    g_bConnected = 0;
    EXPECT_FALSE(Main()->IsCommandEnabled(ID_MULTI_MONITOR));
    g_bConnected = 1;
    EXPECT_TRUE(Main()->IsCommandEnabled(ID_MULTI_MONITOR));
}

// The monitor reads into the parameter store and empties it when it ends: a document the user
// keeps open at its save prompt ends the command before anything is read.
TEST_F(MultiMonitorCommandTest, ADocumentKeptOpenEndsTheCommand)
{
    ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
    g_strActivity = "创建新文档...";
    g_nDocKind = DOC_PARAMETERS;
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
    EXPECT_EQ(g_strActivity, "创建新文档...");

    // Given up at the prompt, the document goes and the monitor comes.
    m_driver.ClearBoxes();
    m_driver.AnswerBox(IDNO);
    m_driver.OnDialog(IDD_MULTI_MONITOR, [&](CDialog& dlg) {
        EXPECT_EQ(Main()->MDIGetActive(), nullptr);
        EXPECT_TRUE(m_driver.Close(dlg));
    });
    Monitor();
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
    EXPECT_GT(m_nRequests, 0);
}
}  // namespace
