// The panels' fault reset against simulated drives: per series the start condition read again
// (4600KR, 4700HL), for a stopped panel the maximum frequency read again (4600KR, 4600VT), the reset
// bit set in the command word as read, the drive's fault cleared and the panel taken up again by the
// next poll; the refusal when the condition does not hold; one box and nothing written for each
// failure; the fault count kept. Last, a panel scrolled to a station it could not take up, reset:
// it scales by that station's own maximum frequency, never by the one of the station before.
#include "MultiMonitorFixture.h"

#include "platform/core/Resources.h"

namespace {
using PanelFaultResetTest = MultiMonitorFixture;

struct ResetCase {
    MonitorSeriesCase series;
    int nCondition;  // the start condition's register (0: none)
    int nMaxFreq;    // the maximum frequency's register, read again for a stopped panel (0: none)
    int nCommand;
    WORD nWordBefore;
    WORD nWordWritten;
};

const ResetCase kResetCases[] = {
    {kMonitorSeries[0], 0x021A, 0x0201, 0x0000, 0x0002, 0x000A},
    {kMonitorSeries[1], 0, 0, 0x0001, 0x0001, 0x0009},
    {kMonitorSeries[2], 0x021E, 0, 0x0001, 0x0000, 0x0008},
    // Bit 5; a word that holds it already goes back unchanged.
    {kMonitorSeries[3], 0, 0x0103, 0x0001, 0x0021, 0x0021},
};

// A tripped drive stops its panel; the reset clears the drive's fault, the stop and the fault text,
// keeps the fault count, and the next poll shows the drive again. Taking the stopped panel up, it
// reads the maximum frequency again (4600KR, 4600VT); a running panel's reset does not.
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
            if (c.nMaxFreq)
                expected.push_back(ReadFrame(2, c.nMaxFreq, 1));
            expected.push_back(ReadFrame(2, c.nCommand, 1));
            expected.push_back(WriteFrame(2, c.nCommand, c.nWordWritten));
            EXPECT_EQ(SentFrames(nFrom), expected);
            EXPECT_EQ(panel.m_strMaxFreq, c.nMaxFreq ? "60.0" : "");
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
            // A running panel can be reset as well: the whole sequence again, but for the maximum
            // frequency, which its taking up read.
            const size_t nAgain = m_requests.size();
            StopRing(dlg);
            dlg.OnFaultReset(panel);
            EXPECT_EQ(SentFrames(nAgain).size(), expected.size() - (c.nMaxFreq ? 1 : 0));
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
        {"KR maximum frequency read", kMonitorSeries[0], 1, false,
         {ReadFrame(1, 0x021A, 1), ReadFrame(1, 0x0201, 1)}, "发送命令错误！"},
        {"KR command read", kMonitorSeries[0], 2, false,
         {ReadFrame(1, 0x021A, 1), ReadFrame(1, 0x0201, 1), ReadFrame(1, 0x0000, 1)}, "发送命令错误！"},
        {"DN command read", kMonitorSeries[1], 0, false, {ReadFrame(1, 0x0001, 1)}, "发送命令错误！"},
        {"VT maximum frequency read", kMonitorSeries[3], 0, false, {ReadFrame(1, 0x0103, 1)}, "发送命令错误！"},
        {"VT write", kMonitorSeries[3], -1, true,
         {ReadFrame(1, 0x0103, 1), ReadFrame(1, 0x0001, 1), WriteFrame(1, 0x0001, 0x0020)},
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
// The reset clicked while the poll that finds a fault is on the line meets that poll's box, which
// keeps the window from input as the user answers it: the click does nothing. The reset after the
// box takes the panel up; no command touches the ring, which stays one chain (one timer armed at
// most) while the panel is polled; when the drive later falls silent, its poll says what the link
// says, not that the drive has a fault.
TEST_F(PanelFaultResetTest, AResetClickedDuringTheFaultPollKeepsOneChain)
{
    for (const MonitorSeriesCase& series : kMonitorSeries) {
        SCOPED_TRACE(series.series);
        g_modbusLink.Close();
        m_bus.RemoveStation(1);
        m_driver.ClearBoxes();
        ResetMonitorValuesStartState();
        Connect(series.series, "01 ");
        CSimDrive& drive = AddDrive(1, series.sim);
        const std::uint16_t nStatus = series.sim == ESimSeries::VT4600 ? 0x0010 : 0x0020;
        int nMost = 0;
        int nStatusReads = 0;
        bool bTrip = false;
        CMultiMonitorDlg* pDlg = nullptr;
        drive.SetBehaviour(std::make_shared<CWatchedDrive>([&](CSimDrive& d, std::uint16_t first, std::uint16_t, bool bRead) {
            nMost = std::max(nMost, GetTimerCount());
            if (!bRead || first != nStatus)
                return;
            ++nStatusReads;
            if (bTrip) {
                bTrip = false;
                d.Control().Trip(0x0002);
                PostHeldClick(&pDlg->Panel(1).m_btnFaultReset);
            }
        }));
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            pDlg = &dlg;
            MonitorPanel& panel = dlg.Panel(1);
            AdvanceTo(1000);
            bTrip = true;
            m_driver.AnswerBox(IDOK);
            size_t nFrom = m_requests.size();
            nMost = std::max(nMost, MostTimersArmed(m_driver, 2000));
            ASSERT_FALSE(bTrip);
            EXPECT_EQ(panel.m_bStopped, 1);
            EXPECT_TRUE(drive.Control().IsTripped());
            EXPECT_EQ(SentFrames(nFrom), Frames{ReadFrame(1, nStatus, series.sim == ESimSeries::VT4600 ? 8 : 16)});

            EXPECT_TRUE(m_driver.Click(dlg, panel.Ids().nFaultReset));
            EXPECT_FALSE(drive.Control().IsTripped());
            EXPECT_EQ(panel.m_bStopped, 0);
            nStatusReads = 0;
            nMost = std::max(nMost, MostTimersArmed(m_driver, 40000));
            EXPECT_GE(nStatusReads, 20);
            EXPECT_LE(nMost, 1);
            EXPECT_EQ(panel.m_bStopped, 0);

            drive.SetSilent(true);
            m_driver.AnswerBox(IDOK);
            m_driver.Advance(3000);
            EXPECT_EQ(panel.m_bStopped, 1);
            CloseMonitor(dlg);
        });
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{LoadStringResource(IDS_DRIVE_FAULT_BEFORE) + "01" +
                                                             LoadStringResource(IDS_DRIVE_FAULT_AFTER),
                                                         "发送命令错误！"}));
        EXPECT_EQ(BoxIcons(), (std::vector<UINT>{MB_ICONWARNING, MB_ICONERROR}));
    }
}
}  // namespace

namespace {
// Station 1 at 60.0 Hz and station 5 at its own maximum frequency, both connected; panel 1 shows
// station 1 and is polled there, then a line down makes it show station 5. 4600KR: station 5
// at 120.0 Hz with its Cn-27 at 5.0 when the scroll reads it (or 0.0: the control case); 4600VT:
// station 5 at 50.0 Hz with its Pn-02 read unanswered at the scroll (or answered).
struct MaxFreqCase {
    MonitorSeriesCase series;
    int nMaxFreq;           // station 5's, tenths of a hertz
    const char* pszMaxFreq; // as the panel holds it
    int nMaxFreqRegister;   // Cn-02 0201H, Pn-02 0103H
    int nCommand;           // the command register the reset writes
    WORD nResetWord;        // the reset bit in a word read as 0
    int nSetPointRegister;
    WORD nWord30;           // 30 Hz of station 5's maximum frequency
};

const MaxFreqCase kMaxFreqCases[] = {
    {kMonitorSeries[0], 1200, "120.0", 0x0201, 0x0000, 0x0008, 0x0001, 7500},
    {kMonitorSeries[3], 500, "50.0", 0x0103, 0x0001, 0x0020, 0x0002, 18000},
};

class MaxFreqFixture : public MultiMonitorFixture {
protected:
    // A fresh line of the case's drives, and panel 1 polled at station 1 for a second: its maximum
    // frequency is 60.0.
    CSimDrive& SetUpStations(const MaxFreqCase& c)
    {
        CSimDrive& drive5 = FreshLineOf1And5(c.series);
        if (c.series.sim == ESimSeries::KR4600)
            drive5.SetParameter("Cn", 2, c.nMaxFreq);
        else
            drive5.SetParameter("Pn", 2, c.nMaxFreq);
        return drive5;
    }
    // What keeps the scroll from reading station 5's maximum frequency: the start condition not
    // met (4600KR Cn-27 at 5.0 s), or no reply (4600VT).
    static void KeepMaxFrequencyFromTheScroll(CSimDrive& drive5, bool bKR)
    {
        if (bKR)
            drive5.SetParameter("Cn", 27, 50);
        else
            drive5.InjectFault(CSimFault::MakeSilence());
    }
    // The line down with the boxes it shows; the ring at rest after it.
    void ScrollToStation5(CMultiMonitorDlg& dlg, size_t nBoxes)
    {
        MonitorPanel& panel = dlg.Panel(1);
        m_driver.Advance(1000);
        ASSERT_EQ(panel.m_strMaxFreq, "60.0");
        ASSERT_EQ(g_strMaxFreq1, "60.0");
        for (size_t i = 0; i < nBoxes; ++i)
            m_driver.AnswerBox(IDOK);
        ASSERT_TRUE(m_driver.Scroll(dlg, IDC_MULTI_SCROLL, SB_LINEDOWN));
        ASSERT_EQ(panel.m_strStation, "05");
        StopRing(dlg);
    }
    // The set-point 30 Hz on panel 1: the frames it sent.
    Frames SetPoint30(CMultiMonitorDlg& dlg)
    {
        MonitorPanel& panel = dlg.Panel(1);
        panel.m_editFrequencyEntry.SetWindowText("30");
        const size_t nFrom = m_requests.size();
        dlg.OnSetFrequency(panel);
        return SentFrames(nFrom);
    }
    // The ring running again for a while: the poll shows the drive's set-point, scaled by the
    // panel's slot.
    std::string PolledSetPoint(CMultiMonitorDlg& dlg)
    {
        dlg.SetTimer(CMultiMonitorDlg::IDT_POLL_PANEL1, 50);
        m_driver.Advance(1500);
        StopRing(dlg);
        return dlg.Panel(1).m_editSetFrequency.GetWindowText();
    }
};

using PanelMaxFrequencyReset = MaxFreqFixture;

// The scroll took station 5 up without its maximum frequency (its start condition failed, or the
// read found no reply), and the condition is put right: the fault reset reads the station's own
// maximum frequency again before it writes, so that the set-point of 30 Hz writes 30 Hz of this
// drive (not of the drive shown before) and the poll shows it as 30.00.
TEST_F(PanelMaxFrequencyReset, TheResetReadsTheStationsOwnMaximumFrequency)
{
    for (const MaxFreqCase& c : kMaxFreqCases) {
        SCOPED_TRACE(c.series.series);
        CSimDrive& drive5 = SetUpStations(c);
        const bool bKR = c.series.sim == ESimSeries::KR4600;
        KeepMaxFrequencyFromTheScroll(drive5, bKR);
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& panel = dlg.Panel(1);
            ScrollToStation5(dlg, 1);
            // Nothing of station 1's left to scale with.
            EXPECT_EQ(panel.m_bStopped, 1);
            EXPECT_EQ(panel.m_strMaxFreq, "");
            EXPECT_EQ(g_strMaxFreq1, "");

            if (bKR)
                drive5.SetParameter("Cn", 27, 0);
            const size_t nFrom = m_requests.size();
            dlg.OnFaultReset(panel);
            Frames expected;
            if (bKR)
                expected.push_back(ReadFrame(5, 0x021A, 1));
            expected.push_back(ReadFrame(5, c.nMaxFreqRegister, 1));
            expected.push_back(ReadFrame(5, c.nCommand, 1));
            expected.push_back(WriteFrame(5, c.nCommand, c.nResetWord));
            EXPECT_EQ(SentFrames(nFrom), expected);
            EXPECT_EQ(panel.m_bStopped, 0);
            EXPECT_EQ(panel.m_strMaxFreq, c.pszMaxFreq);
            EXPECT_EQ(g_strMaxFreq1, c.pszMaxFreq);

            EXPECT_EQ(SetPoint30(dlg), Frames{WriteFrame(5, c.nSetPointRegister, c.nWord30)});
            EXPECT_EQ(drive5.Control().SetPoint(), 3000);
            EXPECT_EQ(PolledSetPoint(dlg), "30.00");
            CloseMonitor(dlg);
        });
        const std::string strFirstBox =
            bKR ? "站别 05 时间检出参数Cn-27值不等于0.0 s\n请调整其参数并重新开始监控！" : "站别 05 发送命令错误！";
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{strFirstBox});
    }
}

// The reset's read of the maximum frequency fails as well: its box, nothing written, the panel
// still stopped and its set-point ignored; and a panel up without a maximum frequency of its
// station (as the reset left it before) has its set-point refused by 32947, nothing sent.
TEST_F(PanelMaxFrequencyReset, AFailedReadLeavesThePanelStoppedAndSendsNoSetPoint)
{
    for (const MaxFreqCase& c : kMaxFreqCases) {
        SCOPED_TRACE(c.series.series);
        CSimDrive& drive5 = SetUpStations(c);
        const bool bKR = c.series.sim == ESimSeries::KR4600;
        KeepMaxFrequencyFromTheScroll(drive5, bKR);
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& panel = dlg.Panel(1);
            ScrollToStation5(dlg, 1);
            panel.m_editFault.SetWindowText("OV Error");
            if (bKR) {
                drive5.SetParameter("Cn", 27, 0);
                drive5.InjectFault(CSimFault::MakeShortReply(1000));  // Cn-27 answered in full
            }
            drive5.InjectFault(CSimFault::MakeSilence());
            const size_t nFrom = m_requests.size();
            m_driver.AnswerBox(IDOK);
            dlg.OnFaultReset(panel);
            Frames expected;
            if (bKR)
                expected.push_back(ReadFrame(5, 0x021A, 1));
            expected.push_back(ReadFrame(5, c.nMaxFreqRegister, 1));
            EXPECT_EQ(SentFrames(nFrom), expected);
            EXPECT_EQ(panel.m_bStopped, 1);
            EXPECT_EQ(panel.m_editFault.GetWindowText(), "OV Error");
            EXPECT_EQ(panel.m_strMaxFreq, "");
            EXPECT_EQ(g_strMaxFreq1, "");
            EXPECT_EQ(drive5.Register(std::uint16_t(c.nCommand)), 0);

            // Stopped: the set-point is ignored without a word.
            EXPECT_EQ(SetPoint30(dlg), Frames{});
            // Up without a maximum frequency: refused, nothing sent.
            panel.m_bStopped = 0;
            m_driver.AnswerBox(IDOK);
            EXPECT_EQ(SetPoint30(dlg), Frames{});
            EXPECT_EQ(drive5.Control().SetPoint(), 0);
            CloseMonitor(dlg);
        });
        const std::string strFirstBox =
            bKR ? "站别 05 时间检出参数Cn-27值不等于0.0 s\n请调整其参数并重新开始监控！" : "站别 05 发送命令错误！";
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{strFirstBox, "发送命令错误！", "输入值格式错误！"}));
        EXPECT_EQ(BoxIcons(), (std::vector<UINT>{UINT(bKR ? MB_ICONWARNING : MB_ICONERROR), MB_ICONERROR,
                                                 MB_ICONWARNING}));
    }
}

// The control: the start condition holds and the read is answered at the scroll. The panel runs
// on station 5's maximum frequency at once; its reset (it is not stopped) reads nothing more than
// before and keeps it.
TEST_F(PanelMaxFrequencyReset, WhenTheScrollReadsItThePanelScalesAtOnce)
{
    for (const MaxFreqCase& c : kMaxFreqCases) {
        SCOPED_TRACE(c.series.series);
        CSimDrive& drive5 = SetUpStations(c);
        const bool bKR = c.series.sim == ESimSeries::KR4600;
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& panel = dlg.Panel(1);
            ScrollToStation5(dlg, 0);
            EXPECT_EQ(panel.m_bStopped, 0);
            EXPECT_EQ(panel.m_strMaxFreq, c.pszMaxFreq);
            EXPECT_EQ(g_strMaxFreq1, c.pszMaxFreq);
            EXPECT_EQ(SetPoint30(dlg), Frames{WriteFrame(5, c.nSetPointRegister, c.nWord30)});
            EXPECT_EQ(drive5.Control().SetPoint(), 3000);
            EXPECT_EQ(PolledSetPoint(dlg), "30.00");

            const size_t nFrom = m_requests.size();
            dlg.OnFaultReset(panel);
            Frames expected;
            if (bKR)
                expected.push_back(ReadFrame(5, 0x021A, 1));
            expected.push_back(ReadFrame(5, c.nCommand, 1));
            expected.push_back(WriteFrame(5, c.nCommand, c.nResetWord));
            EXPECT_EQ(SentFrames(nFrom), expected);
            EXPECT_EQ(panel.m_strMaxFreq, c.pszMaxFreq);
            EXPECT_EQ(SetPoint30(dlg), Frames{WriteFrame(5, c.nSetPointRegister, c.nWord30)});
            CloseMonitor(dlg);
        });
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    }
}
}  // namespace
