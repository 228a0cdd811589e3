// The monitor's drive commands and fault reset on drives of each series: the exact frames of each
// read-modify-write, what the drive does with the word, the state texts, and the rules of the busy
// monitor, failures and restarts.
#include "MonitorFixture.h"

namespace {
const char kNoReply[] = "发送命令错误！";

struct CommandCase {
    MonitorSeriesCase series;
    int nCommand;  // the command word's register
    int nOutput;   // the output word's
    int nReset;    // the fault-reset bit, which is also the bit of ...
    UINT nSharedInput;  // ... this terminal button (0: none)
    WORD nFaultWord1;   // a fault the drive reports
    const char* pszLedsAfterOutputs;  // after DO1 and DO2 closed, S8 commanded
};

const CommandCase kCommandCases[] = {
    {kMonitorSeries[0], 0x0000, 0x0007, 3, 0, 1u << 14, "00000000011"},
    {kMonitorSeries[1], 0x0001, 0x0009, 3, IDC_MONITOR_S4, 1u << 7, "00000001011"},
    {kMonitorSeries[2], 0x0001, 0x0009, 3, IDC_MONITOR_S4, 1u << 12, "00000001011"},
    // 4600VT shows only its relay and DO1, from its status word.
    {kMonitorSeries[3], 0x0001, 0x0003, 5, IDC_MONITOR_S6, 1u << 13, "0000000001-"},
};

class DriveCommandTest : public MonitorFixture, public ::testing::WithParamInterface<CommandCase> {
protected:
    CSimDrive& Start() { return FreshDrive(GetParam().series); }
    std::string Write(int nRegister, WORD nWord) const { return WriteFrame(5, nRegister, nWord); }
};

// Run, direction and stop: each reads the command word and writes it with its bit edited; the
// drive acts on it, and the next status poll shows what it does.
TEST_P(DriveCommandTest, RunDirectionAndStop)
{
    const CommandCase& c = GetParam();
    CSimDrive& drive = Start();
    // Left with its run and reverse bits set while it stands: the run writes the bit low first.
    drive.SetRegister(WORD(c.nCommand), 0x0003);
    const std::string read = ReadFrame(5, c.nCommand, 1);
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_RUN), (Frames{read, Write(c.nCommand, 2), Write(c.nCommand, 3)}));
        EXPECT_TRUE(drive.Control().IsRunning());
        EXPECT_TRUE(drive.Control().IsReverse());
        EXPECT_EQ(Text(dlg, IDC_MONITOR_RUN_TEXT), "运转");
        // Shown running: the word is read, nothing written.
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_RUN), Frames{read});
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_FORWARD), (Frames{read, Write(c.nCommand, 1)}));
        EXPECT_FALSE(drive.Control().IsReverse());
        EXPECT_EQ(Text(dlg, IDC_MONITOR_DIR_TEXT), "正转>>");
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_REVERSE), (Frames{read, Write(c.nCommand, 3)}));
        EXPECT_TRUE(drive.Control().IsReverse());
        EXPECT_EQ(Text(dlg, IDC_MONITOR_DIR_TEXT), "反转>>");
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_STOP), (Frames{read, Write(c.nCommand, 2)}));
        EXPECT_FALSE(drive.Control().IsRunning());
        // The stop has no text of its own: the status poll 50 ms on shows the drive stopped.
        EXPECT_EQ(Text(dlg, IDC_MONITOR_RUN_TEXT), "运转");
        EXPECT_EQ(dlg.m_bBusy, 0);
        EXPECT_EQ(GetTimerCount(), 1);
        const size_t nSent = m_requests.size();
        m_driver.Advance(50);
        EXPECT_GT(m_requests.size(), nSent);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_RUN_TEXT), "停止");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_DIR_TEXT), "反转>>");
        // A run given after a stop, before the poll shows it: the word lacks the run bit again.
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_RUN), (Frames{read, Write(c.nCommand, 3)}));
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_STOP), (Frames{read, Write(c.nCommand, 2)}));
        EXPECT_EQ(Text(dlg, IDC_MONITOR_RUN_TEXT), "运转");
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_RUN), (Frames{read, Write(c.nCommand, 3)}));
        EXPECT_TRUE(drive.Control().IsRunning());
        Leave(dlg);
    });
    EXPECT_TRUE(m_driver.Boxes().empty());
}

// The relay and outputs invert their bit of the output word; the input terminals S3 to S8 theirs
// of the command word, except on 4600KR, where they only restart the polling.
TEST_P(DriveCommandTest, TerminalsRelayAndOutputs)
{
    const CommandCase& c = GetParam();
    const bool bKR = c.nCommand == 0x0000;
    const bool bVT = c.nOutput == 0x0003;
    CSimDrive& drive = Start();
    const std::string readOutput = ReadFrame(5, c.nOutput, 1);
    const std::string readCommand = ReadFrame(5, c.nCommand, 1);
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        // Twice: the bit inverted, then the word as it was.
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_RA), (Frames{readOutput, Write(c.nOutput, 1)}));
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_RA), (Frames{readOutput, Write(c.nOutput, 0)}));
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_DO1), (Frames{readOutput, Write(c.nOutput, 2)}));
        if (bVT) {
            EXPECT_FALSE(m_driver.Click(dlg, IDC_MONITOR_DO2));  // hidden
        } else {
            EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_DO2), (Frames{readOutput, Write(c.nOutput, 6)}));
        }
        EXPECT_EQ(drive.Register(WORD(c.nOutput)), bVT ? 2 : 6);
        if (bKR) {
            EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_S8), Frames{});
            EXPECT_EQ(GetTimerCount(), 1);
        } else {
            EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_S3), (Frames{readCommand, Write(c.nCommand, 0x04)}));
            EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_S3), (Frames{readCommand, Write(c.nCommand, 0x00)}));
            EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_S8), (Frames{readCommand, Write(c.nCommand, 0x80)}));
        }
        // The LEDs show the terminals as the next status poll reads them.
        m_driver.Advance(600);
        EXPECT_EQ(Leds(dlg), c.pszLedsAfterOutputs);
        Leave(dlg);
    });
    EXPECT_TRUE(m_driver.Boxes().empty());
}

// A fault reset sets the reset bit of the command word; the bit that it shares with an input
// terminal stays set until that terminal's button inverts it.
TEST_P(DriveCommandTest, FaultResetWhileRunning)
{
    const CommandCase& c = GetParam();
    CSimDrive& drive = Start();
    drive.SetRegister(WORD(c.nCommand), 0x0001);
    const WORD nReset = WORD(1u << c.nReset);
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        dlg.m_strFaultText = "earlier";
        // Running: no start check again.
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_FAULT_RESET),
                  (Frames{ReadFrame(5, c.nCommand, 1), Write(c.nCommand, WORD(nReset | 1))}));
        EXPECT_EQ(Text(dlg, IDC_MONITOR_FAULT_TEXT), "");
        EXPECT_EQ(dlg.m_bBusy, 0);
        EXPECT_EQ(GetTimerCount(), 1);
        if (c.nSharedInput) {
            EXPECT_EQ(ClickFrames(dlg, c.nSharedInput), (Frames{ReadFrame(5, c.nCommand, 1), Write(c.nCommand, 1)}));
        }
        Leave(dlg);
    });
    EXPECT_TRUE(m_driver.Boxes().empty());
}

// A drive fault stops the monitor; only the fault reset starts it again, after the start check
// of its series, and the drive no longer reports the fault.
TEST_P(DriveCommandTest, FaultResetRestartsAStoppedMonitor)
{
    const CommandCase& c = GetParam();
    CSimDrive& drive = Start();
    drive.Control().Trip(c.nFaultWord1);
    Frames reset;
    if (c.series.sim == ESimSeries::KR4600)
        reset.push_back(ReadFrame(5, 0x021A, 1));
    if (c.series.sim == ESimSeries::HL4700)
        reset.push_back(ReadFrame(5, 0x021E, 1));
    reset.push_back(ReadFrame(5, c.nCommand, 1));
    reset.push_back(Write(c.nCommand, WORD(1u << c.nReset)));
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        m_driver.AnswerBox(IDOK);
        m_driver.Advance(2500);
        ASSERT_EQ(BoxTexts(), std::vector<std::string>{"变频器没有准备好或发生错误,请检查......"});
        ASSERT_EQ(GetTimerCount(), 0);
        EXPECT_NE(Text(dlg, IDC_MONITOR_FAULT_TEXT), "");
        // Stopped: every other command does nothing.
        for (UINT nID : {IDC_MONITOR_RUN, IDC_MONITOR_STOP, IDC_MONITOR_FORWARD, IDC_MONITOR_REVERSE,
                         IDC_MONITOR_S3, IDC_MONITOR_RA, IDC_MONITOR_DO1, IDC_MONITOR_APPLY_FREQ,
                         IDC_MONITOR_SET_PARAM}) {
            EXPECT_EQ(ClickFrames(dlg, nID), Frames{});
            EXPECT_EQ(GetTimerCount(), 0);
        }
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_FAULT_RESET), reset);
        EXPECT_FALSE(drive.Control().IsTripped());
        EXPECT_EQ(Text(dlg, IDC_MONITOR_FAULT_TEXT), "");
        EXPECT_EQ(dlg.m_bBusy, 0);
        m_driver.Advance(1000);
        EXPECT_EQ(dlg.m_bBusy, 0);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_VALUE1), "0.00");
        Leave(dlg);
    });
    EXPECT_EQ(m_driver.Boxes().size(), 1u);
}

// The reset clicked while the poll that finds a fault is on the line is taken right after that
// poll, before the stop step its timer leads to: it clears the fault and the stop due, and the
// monitor goes on with one polling chain. The fault it cleared is forgotten: when the drive later
// falls silent, the stop says what the link says.
TEST_P(DriveCommandTest, AResetTakenRightAfterTheFaultPollKeepsOneChain)
{
    const CommandCase& c = GetParam();
    CSimDrive& drive = Start();
    const bool bVT = c.series.sim == ESimSeries::VT4600;
    const std::uint16_t nStatus = bVT ? 0x0010 : 0x0020;
    int nMost = 0;
    int nStatusReads = 0;
    bool bTrip = false;
    CSingleMonitorDlg* pDlg = nullptr;
    drive.SetBehaviour(std::make_shared<CWatchedDrive>([&](CSimDrive& d, std::uint16_t first, std::uint16_t, bool bRead) {
        nMost = std::max(nMost, GetTimerCount());
        if (!bRead || first != nStatus)
            return;
        ++nStatusReads;
        if (bTrip) {
            bTrip = false;
            d.Control().Trip(c.nFaultWord1);
            PostHeldClick(pDlg->GetDlgItem(IDC_MONITOR_FAULT_RESET));
        }
    }));
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        pDlg = &dlg;
        AdvanceTo(1000);
        bTrip = true;
        nStatusReads = 0;
        nMost = std::max(nMost, MostTimersArmed(m_driver, 40000));
        EXPECT_FALSE(bTrip);
        EXPECT_FALSE(drive.Control().IsTripped());
        EXPECT_EQ(dlg.m_bBusy, 0);
        EXPECT_EQ(dlg.m_bFaultSeen, 0);
        EXPECT_GE(nStatusReads, 20);
        EXPECT_LE(nMost, 1);
        EXPECT_TRUE(m_driver.Boxes().empty());
        drive.SetSilent(true);
        m_driver.AnswerBox(IDOK);
        m_driver.Advance(3000);
        EXPECT_EQ(GetTimerCount(), 0);
        Leave(dlg);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kNoReply});
    EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONERROR});
}

INSTANTIATE_TEST_SUITE_P(EverySeries, DriveCommandTest, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string("S") + info.param.series.series; });

using DriveModeCommandTest = MonitorFixture;

// DRV and PRG each set their own request bit and leave the other as it reads: 4600KR in the
// command word, 4600VT in the output word; the drive changes mode on the bit that turns on.
TEST_F(DriveModeCommandTest, DrvAndPrgRequestTheDrivesMode)
{
    struct Case {
        MonitorSeriesCase series;
        int nRegister;
        WORD nBefore, nDrv, nPrg;
    };
    const Case kCases[] = {
        {kMonitorSeries[0], 0x0000, 0x0001, 0x0101, 0x0301},
        {kMonitorSeries[3], 0x0003, 0x0000, 0x0008, 0x000C},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.series.series);
        CSimDrive& drive = FreshDrive(c.series);
        drive.SetRegister(WORD(c.nRegister), c.nBefore);
        RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
            const std::string read = ReadFrame(5, c.nRegister, 1);
            dlg.SetDlgItemText(IDC_MONITOR_MODE_TEXT, "");
            EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_DRV), (Frames{read, WriteFrame(5, c.nRegister, c.nDrv)}));
            EXPECT_TRUE(drive.Control().IsDriveMode());
            EXPECT_EQ(Text(dlg, IDC_MONITOR_MODE_TEXT), "DRV");
            EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_PRG), (Frames{read, WriteFrame(5, c.nRegister, c.nPrg)}));
            EXPECT_FALSE(drive.Control().IsDriveMode());
            EXPECT_EQ(Text(dlg, IDC_MONITOR_MODE_TEXT), "PRG");
            Leave(dlg);
        });
    }
    EXPECT_TRUE(m_driver.Boxes().empty());
}

// A failed read writes nothing, a failed write ends the sequence: one box with the link's reason,
// no state text, and the polling resumes 50 ms on. Neither edits a word read before.
TEST_F(DriveModeCommandTest, FailedReadsAndWrites)
{
    Connect("4600DN", "05 ");
    CSimDrive& drive = AddDrive(5, ESimSeries::DN4600);
    // Another drive's word from before.
    SetBitText(g_szCommandWord, "0000000000000011");
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        drive.InjectFault(CSimFault::MakeSilence());
        m_driver.AnswerBox(IDOK);
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_RUN), Frames{ReadFrame(5, 0x0001, 1)});
        EXPECT_EQ(std::string(g_szCommandWord), "");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_RUN_TEXT), "");
        EXPECT_EQ(dlg.m_bBusy, 0);
        EXPECT_EQ(GetTimerCount(), 1);

        // The second write of the run fails: the drive keeps its run bit low.
        drive.SetRegister(0x0001, 0x0001);
        drive.SetBehaviour(std::make_shared<CRefuseWrite>(0x0001, 2));
        m_driver.AnswerBox(IDOK);
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_RUN),
                  (Frames{ReadFrame(5, 0x0001, 1), WriteFrame(5, 0x0001, 0), WriteFrame(5, 0x0001, 1)}));
        EXPECT_EQ(drive.Register(0x0001), 0);
        EXPECT_FALSE(drive.Control().IsRunning());
        EXPECT_EQ(Text(dlg, IDC_MONITOR_RUN_TEXT), "");
        EXPECT_EQ(GetTimerCount(), 1);
        Leave(dlg);
    });
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(BoxTexts()[0], kNoReply);
    EXPECT_EQ(BoxIcons(), (std::vector<UINT>{MB_ICONERROR, MB_ICONERROR}));
}

// 离开 or the close box given while a command waits for a drive that does not answer: the box
// that says so comes first, and then the monitor ends; it polls no more.
TEST_F(DriveModeCommandTest, AnEndingGivenDuringAWaitThatEndsInABoxClosesTheMonitorAfterTheBox)
{
    Connect("4600DN", "05 ");
    CSimDrive& drive = AddDrive(5, ESimSeries::DN4600);
    for (bool bCloseBox : {false, true}) {
        SCOPED_TRACE(bCloseBox ? "close box" : "exit button");
        m_driver.ClearBoxes();
        size_t nFailing = 0;
        const int nResult = RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
            m_driver.Advance(1000);
            drive.InjectFault(CSimFault::MakeSilence());
            m_onRequest = [&] {
                if (nFailing)
                    return;
                nFailing = m_requests.size();
                EXPECT_TRUE(bCloseBox ? m_driver.CloseDuringWait(dlg) : m_driver.ClickDuringWait(dlg, IDC_MONITOR_EXIT));
            };
            m_driver.AnswerBox(IDOK);
            EXPECT_TRUE(m_driver.Click(dlg, IDC_MONITOR_RUN));
            for (int i = 0; i < 100 && !GetInnermostModalFrame()->m_bEnded; ++i)
                m_driver.Advance(10);
            if (!GetInnermostModalFrame()->m_bEnded)
                Leave(dlg);
        });
        m_onRequest = nullptr;
        EXPECT_EQ(nResult, IDCANCEL);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{kNoReply});
        EXPECT_EQ(m_requests.size(), nFailing) << m_requests.back();
    }
}

using FaultResetTest = MonitorFixture;

// A 4600KR monitor stopped by its start check: the reset checks Cn-27 again and writes nothing
// while it is not 0.0; once it is, the reset also reads the maximum frequency the start did not
// read, and the monitor runs on this station's.
TEST_F(FaultResetTest, KRChecksTheStartAgain)
{
    Connect("4600KR", "05 ");
    CSimDrive& drive = AddDrive(5, ESimSeries::KR4600);
    drive.SetParameter("Cn", 27, 10);  // 1.0 s
    g_strMaxFreq0 = "400.0";
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        m_driver.AnswerBox(IDOK);
        AdvanceTo(1250);
        ASSERT_EQ(GetTimerCount(), 0);
        m_driver.AnswerBox(IDOK);
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_FAULT_RESET), Frames{ReadFrame(5, 0x021A, 1)});
        EXPECT_EQ(dlg.m_bBusy, 1);
        EXPECT_EQ(GetTimerCount(), 0);

        drive.SetParameter("Cn", 27, 0);
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_FAULT_RESET),
                  (Frames{ReadFrame(5, 0x021A, 1), ReadFrame(5, 0x0201, 1), ReadFrame(5, 0x0000, 1),
                          WriteFrame(5, 0x0000, 0x0008)}));
        EXPECT_EQ(g_strMaxFreq0, "60.0");
        EXPECT_EQ(dlg.m_bMaxFreqRead, 1);
        EXPECT_EQ(dlg.m_bBusy, 0);
        EXPECT_EQ(GetTimerCount(), 1);
        Leave(dlg);
    });
    const std::string strCn27 = "时间检出参数Cn-27值不等于0.0 s\n请调整其参数并重新开始监控！";
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{strCn27, strCn27}));
    EXPECT_EQ(BoxIcons(), (std::vector<UINT>{MB_ICONERROR, MB_ICONERROR}));
}

// A 4600VT monitor whose start got no reply to its Pn-02 read keeps no other maximum frequency
// (the slot is emptied). While the read still fails the reset says so, writes nothing and leaves
// the monitor stopped; once it is answered the reset reads it before its write, and 30 Hz of this
// drive's 50.0 Hz writes 18000. The single monitor's rule, as the panels'.
TEST_F(FaultResetTest, VTReadsTheMaximumFrequencyTheStartMissed)
{
    Connect("4600VT", "05 ");
    CSimDrive& drive = AddDrive(5, ESimSeries::VT4600);
    drive.SetParameter("Pn", 2, 500);
    drive.InjectFault(CSimFault::MakeSilence());
    g_strMaxFreq0 = "60.0";
    m_driver.AnswerBox(IDOK);
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        EXPECT_EQ(g_strMaxFreq0, "");
        EXPECT_EQ(dlg.m_bMaxFreqRead, 0);
        m_driver.AnswerBox(IDOK);
        AdvanceTo(750);
        ASSERT_EQ(GetTimerCount(), 0);
        EXPECT_TRUE(m_driver.Type(dlg, IDC_MONITOR_FREQ_ENTRY, "30"));
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_APPLY_FREQ), Frames{});

        drive.InjectFault(CSimFault::MakeSilence());
        m_driver.AnswerBox(IDOK);
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_FAULT_RESET), Frames{ReadFrame(5, 0x0103, 1)});
        EXPECT_EQ(dlg.m_bBusy, 1);
        EXPECT_EQ(g_strMaxFreq0, "");
        EXPECT_EQ(drive.Register(0x0001), 0);
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_APPLY_FREQ), Frames{});

        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_FAULT_RESET),
                  (Frames{ReadFrame(5, 0x0103, 1), ReadFrame(5, 0x0001, 1), WriteFrame(5, 0x0001, 0x0020)}));
        EXPECT_EQ(g_strMaxFreq0, "50.0");
        EXPECT_EQ(dlg.m_bMaxFreqRead, 1);
        EXPECT_EQ(dlg.m_bBusy, 0);
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_APPLY_FREQ), Frames{WriteFrame(5, 0x0002, 18000)});
        EXPECT_EQ(drive.Control().SetPoint(), 3000);
        Leave(dlg);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>(3, kNoReply));
    EXPECT_EQ(BoxIcons(), std::vector<UINT>(3, MB_ICONERROR));
}

// A reset that fails says why and leaves the monitor as it was: stopped, or running.
TEST_F(FaultResetTest, AFailedResetLeavesTheMonitorAsItWas)
{
    // Stopped by the start check, and then the check's read gets no reply.
    Connect("4700HL", "05 ");
    CSimDrive& hl = AddDrive(5, ESimSeries::HL4700);
    hl.SetParameter("Cn", 31, 5);
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        m_driver.AnswerBox(IDOK);
        AdvanceTo(750);
        hl.InjectFault(CSimFault::MakeSilence());
        m_driver.AnswerBox(IDOK);
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_FAULT_RESET), Frames{ReadFrame(5, 0x021E, 1)});
        EXPECT_EQ(dlg.m_bBusy, 1);
        EXPECT_EQ(GetTimerCount(), 0);
        Leave(dlg);
    });
    EXPECT_EQ(BoxTexts().back(), kNoReply);

    // Running, and the drive refuses the word.
    CSimDrive& vt = FreshDrive(kMonitorSeries[3]);
    vt.SetBehaviour(std::make_shared<CRefuseWrite>(0x0001, 1));
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        m_driver.AnswerBox(IDOK);
        EXPECT_EQ(ClickFrames(dlg, IDC_MONITOR_FAULT_RESET),
                  (Frames{ReadFrame(5, 0x0001, 1), WriteFrame(5, 0x0001, 0x0020)}));
        EXPECT_EQ(dlg.m_bBusy, 0);
        EXPECT_EQ(GetTimerCount(), 1);
        Leave(dlg);
    });
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], g_strCommError);
    EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONERROR});

    // Due to stop (a poll found the fault), and the reset's check gets no reply: its box, then
    // the stop step that was due, with the one timer that leads to it.
    m_driver.ClearBoxes();
    CSimDrive& due = FreshDrive(kMonitorSeries[2]);
    CSingleMonitorDlg* pDlg = nullptr;
    bool bTrip = false;
    due.SetBehaviour(std::make_shared<CWatchedDrive>([&](CSimDrive& d, std::uint16_t first, std::uint16_t, bool bRead) {
        if (!bRead || first != 0x0020 || !bTrip)
            return;
        bTrip = false;
        d.Control().Trip(1u << 12);
        d.InjectFault(CSimFault::MakeSilence());  // for the request after this one: the reset's check
        PostHeldClick(pDlg->GetDlgItem(IDC_MONITOR_FAULT_RESET));
    }));
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        pDlg = &dlg;
        AdvanceTo(1000);
        bTrip = true;
        m_driver.AnswerBox(IDOK);
        m_driver.AnswerBox(IDOK);
        EXPECT_LE(MostTimersArmed(m_driver, 3000), 1);
        EXPECT_EQ(GetTimerCount(), 0);
        EXPECT_EQ(dlg.m_bBusy, 1);
        Leave(dlg);
    });
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kNoReply, "变频器没有准备好或发生错误,请检查......"}));
}
}  // namespace
