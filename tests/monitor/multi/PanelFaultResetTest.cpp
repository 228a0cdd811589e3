// The panels' fault reset against simulated drives: per series the start condition read again
// (4600KR, 4700HL), the reset bit set in the command word as read, the drive's fault cleared and the
// panel taken up again by the next poll; the refusal when the condition does not hold; one box and
// nothing written for each failure; the fault count kept.
#include "MultiMonitorFixture.h"

#include "platform/core/Resources.h"

namespace {
using PanelFaultResetTest = MultiMonitorFixture;

struct ResetCase {
    MonitorSeriesCase series;
    int nCondition;  // the start condition's register (0: none)
    int nCommand;
    WORD nWordBefore;
    WORD nWordWritten;
};

const ResetCase kResetCases[] = {
    {kMonitorSeries[0], 0x021A, 0x0000, 0x0002, 0x000A},
    {kMonitorSeries[1], 0, 0x0001, 0x0001, 0x0009},
    {kMonitorSeries[2], 0x021E, 0x0001, 0x0000, 0x0008},
    // Bit 5; a word that holds it already goes back unchanged.
    {kMonitorSeries[3], 0, 0x0001, 0x0021, 0x0021},
};

// A tripped drive stops its panel; the reset clears the drive's fault, the stop and the fault text,
// keeps the fault count, and the next poll shows the drive again.
TEST_F(PanelFaultResetTest, ResetsTheDriveAndTakesTheStoppedPanelUp)
{
    for (const ResetCase& c : kResetCases) {
        SCOPED_TRACE(c.series.series);
        g_modbusLink.Close();
        m_bus.RemoveStation(2);
        m_driver.ClearBoxes();
        Connect(c.series.series, "02 ");
        CSimDrive& drive = AddDrive(2, c.series.sim);
        drive.Control().Trip(0x0002);
        drive.SetRegister(std::uint16_t(c.nCommand), c.nWordBefore);
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& panel = dlg.Panel(2);
            m_driver.AnswerBox(IDOK);
            m_driver.Advance(1500);
            ASSERT_EQ(panel.m_bStopped, 1);
            ASSERT_EQ(panel.m_nFaultCount, 1);
            EXPECT_NE(panel.m_editFault.GetWindowText(), "");
            const size_t nFrom = m_requests.size();
            dlg.OnFaultReset(panel);
            Frames expected;
            if (c.nCondition)
                expected.push_back(ReadFrame(2, c.nCondition, 1));
            expected.push_back(ReadFrame(2, c.nCommand, 1));
            expected.push_back(WriteFrame(2, c.nCommand, c.nWordWritten));
            EXPECT_EQ(SentFrames(nFrom), expected);
            EXPECT_FALSE(drive.Control().IsTripped());
            EXPECT_EQ(panel.m_bStopped, 0);
            EXPECT_EQ(panel.m_editFault.GetWindowText(), "");
            EXPECT_EQ(panel.m_nFaultCount, 1);
            // Polled again, with no fault.
            const size_t nAfter = m_requests.size();
            m_driver.Advance(1500);
            EXPECT_NE(SentFrames(nAfter), Frames{});
            EXPECT_EQ(panel.m_bStopped, 0);
            EXPECT_EQ(panel.m_editFault.GetWindowText(), "");
            // A running panel can be reset as well: the whole sequence again.
            const size_t nAgain = m_requests.size();
            StopRing(dlg);
            dlg.OnFaultReset(panel);
            EXPECT_EQ(SentFrames(nAgain).size(), expected.size());
            CloseMonitor(dlg);
        });
        EXPECT_EQ(BoxTexts().size(), 1u);
    }
}

// The start condition is read into the panel's own slot and must read 0.0: otherwise a warning
// names the station in hexadecimal and nothing is written; the stopped panel keeps its fault text.
TEST_F(PanelFaultResetTest, StartConditionRefusesWithTheStation)
{
    struct Case {
        MonitorSeriesCase series;
        int nPanel;
        int nScrollPos;
        MonitorSlotFamily nFamily;
        const char* parameter;
        int nNumber;
        std::string box;
    };
    const Case kCases[] = {
        {kMonitorSeries[0], 3, 0, MSF_KR_COMM_FAULT_TIME, "Cn", 27,
         "站别 03 时间检出参数Cn-27值不等于0.0 s\n请调整其参数并重新开始监控！"},
        {kMonitorSeries[2], 2, 2, MSF_HL_COMM_FAULT_TIME, "Cn", 31,
         "站别 0A 时间检出参数Cn-31值不等于0.0 s\n请调整其参数并重新开始监控！"},
        {kMonitorSeries[2], 3, 7, MSF_HL_COMM_FAULT_TIME, "Cn", 31,
         "站别 1F 时间检出参数Cn-31值不等于0.0 s\n请调整其参数并重新开始监控！"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.box);
        const int nStation = 4 * c.nScrollPos + c.nPanel;
        g_modbusLink.Close();
        m_bus.RemoveStation(nStation);
        m_driver.ClearBoxes();
        ResetMonitorValuesStartState();
        Connect(c.series.series, "");
        CSimDrive& drive = AddDrive(nStation, c.series.sim);
        drive.SetParameter(c.parameter, c.nNumber, 1);
        drive.SetLive(false);
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            // The panel as the scroll and the panel's connect leave it, stopped by a fault.
            StopRing(dlg);
            dlg.m_nScrollPos = c.nScrollPos;
            MonitorPanel& panel = dlg.Panel(c.nPanel);
            char szStation[4];
            std::snprintf(szStation, sizeof szStation, "%02X", nStation);
            panel.m_strStation = szStation;
            panel.m_bConnected = 1;
            panel.m_bStopped = 1;
            panel.m_editFault.SetWindowText("OV Error");
            const size_t nFrom = m_requests.size();
            m_driver.AnswerBox(IDOK);
            dlg.OnFaultReset(panel);
            EXPECT_EQ(SentFrames(nFrom),
                      Frames{ReadFrame(nStation, c.series.sim == ESimSeries::KR4600 ? 0x021A : 0x021E, 1)});
            EXPECT_EQ(panel.m_bStopped, 1);
            EXPECT_EQ(panel.m_editFault.GetWindowText(), "OV Error");
            for (int k = 1; k <= 4; ++k)
                EXPECT_EQ(*MonitorSlotText(c.nFamily, k), k == c.nPanel ? "0.1" : "") << k;
            CloseMonitor(dlg);
        });
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONWARNING});
    }
}

// Each failing transaction shows the link's text once and ends the reset: nothing (more) is
// written, and the stopped panel keeps its stop and its fault text.
TEST_F(PanelFaultResetTest, FailuresShowOneBoxAndChangeNothing)
{
    struct Case {
        const char* name;
        MonitorSeriesCase series;
        int nFailing;  // the request of the reset that fails: 0 the first
        bool bRefuseWrite;
        Frames sent;
        std::string box;
    };
    const Case kCases[] = {
        {"KR condition read", kMonitorSeries[0], 0, false, {ReadFrame(1, 0x021A, 1)}, "发送命令错误！"},
        {"KR command read", kMonitorSeries[0], 1, false, {ReadFrame(1, 0x021A, 1), ReadFrame(1, 0x0000, 1)},
         "发送命令错误！"},
        {"DN command read", kMonitorSeries[1], 0, false, {ReadFrame(1, 0x0001, 1)}, "发送命令错误！"},
        {"VT write", kMonitorSeries[3], -1, true, {ReadFrame(1, 0x0001, 1), WriteFrame(1, 0x0001, 0x0020)},
         LoadStringResource(IDS_VT_ADDRESS_ERROR)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        g_modbusLink.Close();
        m_bus.RemoveStation(1);
        m_driver.ClearBoxes();
        Connect(c.series.series, "01 ");
        CSimDrive& drive = AddDrive(1, c.series.sim);
        drive.SetLive(false);
        if (c.bRefuseWrite)
            drive.SetBehaviour(std::make_shared<CRefuseWrite>(WORD(0x0001), 1));
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& panel = dlg.Panel(1);
            StopRing(dlg);
            panel.m_bStopped = 1;
            panel.m_editFault.SetWindowText("OV Error");
            for (int i = 0; i < c.nFailing; ++i)
                drive.InjectFault(CSimFault::MakeShortReply(1000));
            if (c.nFailing >= 0)
                drive.InjectFault(CSimFault::MakeSilence());
            const size_t nFrom = m_requests.size();
            m_driver.AnswerBox(IDOK);
            dlg.OnFaultReset(panel);
            EXPECT_EQ(SentFrames(nFrom), c.sent);
            EXPECT_EQ(panel.m_bStopped, 1);
            EXPECT_EQ(panel.m_editFault.GetWindowText(), "OV Error");
            CloseMonitor(dlg);
        });
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONERROR});
        EXPECT_EQ(drive.Register(c.series.sim == ESimSeries::KR4600 ? 0x0000 : 0x0001), 0);
    }
}

// A panel locked out by five faults is reset all the same, but the ring still passes it by.
TEST_F(PanelFaultResetTest, ALockedOutPanelStaysUnpolled)
{
    Connect("4600DN", "01 ");
    CSimDrive& drive = AddDrive(1, ESimSeries::DN4600);
    drive.Control().Trip(0x0001);
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        MonitorPanel& panel = dlg.Panel(1);
        panel.m_nFaultCount = 4;
        m_driver.AnswerBox(IDOK);
        m_driver.Advance(1500);
        ASSERT_EQ(panel.m_nFaultCount, 5);
        ASSERT_EQ(panel.m_bStopped, 1);
        EXPECT_TRUE(m_driver.Click(dlg, panel.Ids().nFaultReset));
        EXPECT_FALSE(drive.Control().IsTripped());
        EXPECT_EQ(panel.m_bStopped, 0);
        EXPECT_EQ(panel.m_editFault.GetWindowText(), "");
        const size_t nFrom = m_requests.size();
        m_driver.Advance(3000);
        EXPECT_EQ(SentFrames(nFrom), Frames{});
        EXPECT_EQ(panel.m_nFaultCount, 5);
        CloseMonitor(dlg);
    });
}
}  // namespace
