// The panels' drive commands against simulated drives: per series the exact frames of run, stop,
// direction, mode requests, input terminals and outputs, what the drive does with them and what
// the panel and its next poll show; the guards that send nothing; one box with the link's text for
// each failure and nothing sent after it; and the polling ring's ticks around a command's waits.
#include "MultiMonitorFixture.h"

#include <functional>

#include "monitor/DriveCommandWord.h"
#include "platform/core/Resources.h"

namespace {
enum PanelButton { RUN, STOP, FORWARD, REVERSE, DRV, PRG, S1, S2, S3, S4, S5, S6, S7, S8, RA, DO1, DO2 };

UINT ButtonId(const MonitorPanel& panel, PanelButton nButton)
{
    const MultiMonitorPanelIds& ids = panel.Ids();
    switch (nButton) {
    case RUN: return ids.nRun;
    case STOP: return ids.nStop;
    case FORWARD: return ids.nForward;
    case REVERSE: return ids.nReverse;
    case DRV: return ids.nDrv;
    case PRG: return ids.nPrg;
    case RA: return ids.nRelayRA;
    case DO1: return ids.nOutputDO1;
    case DO2: return ids.nOutputDO2;
    default: return ids.nInput[nButton - S1];
    }
}

// The handler behind a button as its click runs it, with no tick between one and the next (the
// clicks through the message map, with the ring around them, are the timing test's).
void Handle(CMultiMonitorDlg& dlg, MonitorPanel& panel, PanelButton nButton)
{
    switch (nButton) {
    case RUN: dlg.OnRun(panel); break;
    case STOP: dlg.OnStop(panel); break;
    case FORWARD: dlg.OnForward(panel); break;
    case REVERSE: dlg.OnReverse(panel); break;
    case DRV: dlg.OnDrv(panel); break;
    case PRG: dlg.OnPrg(panel); break;
    case S1:
    case S2: dlg.OnInputS1S2(panel); break;
    case S3: dlg.OnInputS3(panel); break;
    case S4: dlg.OnInputS4(panel); break;
    case S5: dlg.OnInputS5(panel); break;
    case S6: dlg.OnInputS6(panel); break;
    case S7: dlg.OnInputS7(panel); break;
    case S8: dlg.OnInputS8(panel); break;
    case RA: dlg.OnRelayRA(panel); break;
    case DO1: dlg.OnOutputDO1(panel); break;
    case DO2: dlg.OnOutputDO2(panel); break;
    }
}

bool IsWrite(const std::string& strFrame)
{
    return strFrame.compare(3, 2, "10") == 0;
}

// One click and what it must do: the register it reads (-1: nothing is sent) and the words it
// writes back, the labels after it ("" : not looked at) and the drive's state.
struct Step {
    PanelButton nButton;
    int nRegister;
    std::vector<WORD> writes;
    const char* pszRun = "";
    const char* pszDir = "";
    const char* pszMode = "";
    std::function<bool(CSimDrive&)> driveState = nullptr;
};

struct SeriesCase {
    MonitorSeriesCase series;
    const char* model;
    std::vector<Step> steps;
    std::string lampsAfter;  // S1 to S8, RA, DO1, DO2 at the next poll after the steps
};

bool Running(CSimDrive& d)
{
    return d.Control().IsRunning();
}
bool Stopped(CSimDrive& d)
{
    return !d.Control().IsRunning();
}
bool Reverse(CSimDrive& d)
{
    return d.Control().IsReverse();
}
bool Forward(CSimDrive& d)
{
    return !d.Control().IsReverse();
}
bool DriveMode(CSimDrive& d)
{
    return d.Control().IsDriveMode();
}
bool ProgramMode(CSimDrive& d)
{
    return !d.Control().IsDriveMode();
}

// From a drive at rest in program mode, command word and output word 0.
const SeriesCase kSeriesCases[] = {
    {kMonitorSeries[0], "QXWKLPZC0010UW",
     {
         {RUN, 0x0000, {0x0001}, "运转", "", "", Running},
         {REVERSE, 0x0000, {0x0003}, "", "反转>>", "", Reverse},
         {FORWARD, 0x0000, {0x0001}, "", "正转>>", "", Forward},
         {DRV, 0x0000, {0x0101}, "", "", "DRV", DriveMode},
         // The drive request stays set: only the program request's own bit is added.
         {PRG, 0x0000, {0x0301}, "", "", "PRG", ProgramMode},
         {S1, -1, {}},
         {S3, -1, {}},
         {S8, -1, {}},
         {RA, 0x0007, {0x0001}},
         {DO2, 0x0007, {0x0005}},
         {DO1, 0x0007, {0x0007}},
         {RA, 0x0007, {0x0006}},
         // Shown running: read, nothing written, shown running again.
         {RUN, 0x0000, {}, "运转", "", "", Running},
         {STOP, 0x0000, {0x0300}, "运转", "", "", Stopped},
     },
     "00000000011"},
    {kMonitorSeries[1], "",
     {
         {RUN, 0x0001, {0x0001}, "运转", "", "", Running},
         {REVERSE, 0x0001, {0x0003}, "", "反转>>", "", Reverse},
         {DRV, -1, {}},
         {PRG, -1, {}},
         {S2, -1, {}},
         {S3, 0x0001, {0x0007}},
         {S8, 0x0001, {0x0087}},
         {S5, 0x0001, {0x0097}},
         {S5, 0x0001, {0x0087}},
         {RA, 0x0009, {0x0001}},
         {DO1, 0x0009, {0x0003}},
         {DO2, 0x0009, {0x0007}},
         {DO1, 0x0009, {0x0005}},
         {FORWARD, 0x0001, {0x0085}, "", "正转>>", "", Forward},
         {STOP, 0x0001, {0x0084}, "运转", "", "", Stopped},
     },
     "00100001101"},
    {kMonitorSeries[2], "QXWHLPZE0010UW",
     {
         {REVERSE, 0x0001, {0x0002}, "", "反转>>", "", Reverse},
         {RUN, 0x0001, {0x0003}, "运转", "", "", Running},
         {DRV, -1, {}},
         {S7, 0x0001, {0x0043}},
         {S4, 0x0001, {0x004B}},
         {S4, 0x0001, {0x0043}},
         {DO2, 0x0009, {0x0004}},
         {RA, 0x0009, {0x0005}},
         {STOP, 0x0001, {0x0042}, "运转", "", "", Stopped},
     },
     "00000010101"},
    {kMonitorSeries[3], "QXWVLRZE0001UW",
     {
         {RUN, 0x0001, {0x0001}, "运转", "", "", Running},
         // The mode requests are bits 3 and 2 of the output word, with the relay and DO1.
         {DRV, 0x0003, {0x0008}, "", "", "DRV", DriveMode},
         {PRG, 0x0003, {0x000C}, "", "", "PRG", ProgramMode},
         {RA, 0x0003, {0x000D}},
         {DO1, 0x0003, {0x000F}},
         {DO2, -1, {}},
         {S6, 0x0001, {0x0021}},
         {S3, 0x0001, {0x0025}},
         {REVERSE, 0x0001, {0x0027}, "", "反转>>", "", Reverse},
         {STOP, 0x0001, {0x0026}, "运转", "", "", Stopped},
     },
     // S1 to S8 are not polled on 4600VT; RA and DO1 from the status word.
     "0000000011-"},
};

class PanelCommandsTest : public MultiMonitorFixture, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(PanelCommandsTest, EachCommandReadsEditsAndWritesItsRegister)
{
    const SeriesCase& c = GetParam();
    Connect(c.series.series, "02 ");
    CSimDrive& drive = AddDrive(2, c.series.sim, c.model);
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        MonitorPanel& panel = dlg.Panel(2);
        m_driver.Advance(1000);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE(i);
            const size_t nFrom = m_requests.size();
            Handle(dlg, panel, step.nButton);
            Frames expected;
            if (step.nRegister >= 0)
                expected.push_back(ReadFrame(2, step.nRegister, 1));
            for (WORD w : step.writes)
                expected.push_back(WriteFrame(2, step.nRegister, w));
            EXPECT_EQ(SentFrames(nFrom), expected);
            if (*step.pszRun) {
                EXPECT_EQ(panel.m_wndRunState.GetWindowText(), step.pszRun);
            }
            if (*step.pszDir) {
                EXPECT_EQ(panel.m_wndDirection.GetWindowText(), step.pszDir);
            }
            if (*step.pszMode) {
                EXPECT_EQ(panel.m_wndMode.GetWindowText(), step.pszMode);
            }
            if (step.driveState) {
                EXPECT_TRUE(step.driveState(drive));
            }
        }
        // The next poll of the panel lights what the commands set.
        m_driver.Advance(1500);
        EXPECT_EQ(Terminals(dlg, panel), c.lampsAfter);
        EXPECT_EQ(panel.m_wndRunState.GetWindowText(), "停止");
        CloseMonitor(dlg);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EverySeries, PanelCommandsTest, ::testing::ValuesIn(kSeriesCases),
                         [](const auto& info) { return std::string("S") + info.param.series.series; });
}  // namespace

namespace {
using PanelCommandGuardTest = MultiMonitorFixture;

// A panel not connected, or stopped by a fault or a failed read, takes no command: nothing is
// sent and nothing shown, on every button of every series; S1 and S2 never do anything.
TEST_F(PanelCommandGuardTest, NotConnectedOrStoppedPanelsSendNothing)
{
    for (const MonitorSeriesCase& series : kMonitorSeries) {
        SCOPED_TRACE(series.series);
        g_modbusLink.Close();
        m_bus.RemoveStation(1);
        Connect(series.series, "01 ");
        AddDrive(1, series.sim);
        AddDrive(2, series.sim);
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& stopped = dlg.Panel(1);
            stopped.m_bStopped = 1;
            MonitorPanel& blank = dlg.Panel(2);
            stopped.m_wndRunState.SetWindowText("停止");
            stopped.m_wndDirection.SetWindowText("正转>>");
            const size_t nFrom = m_requests.size();
            for (int b = RUN; b <= DO2; ++b) {
                Handle(dlg, stopped, PanelButton(b));
                Handle(dlg, blank, PanelButton(b));
            }
            for (MonitorPanel* pPanel : {&stopped, &blank}) {
                pPanel->m_editFrequencyEntry.SetWindowText("30");
                dlg.OnSetFrequency(*pPanel);
            }
            // The fault reset serves a stopped panel, but not one without its station.
            dlg.OnFaultReset(blank);
            // Clicked, the blank panel's buttons are disabled, but 4600VT's DRV and PRG, which stay.
            for (int b = RUN; b <= DO2; ++b)
                m_driver.Click(dlg, ButtonId(blank, PanelButton(b)));
            EXPECT_EQ(SentFrames(nFrom), Frames{});
            EXPECT_EQ(stopped.m_wndRunState.GetWindowText(), "停止");
            EXPECT_EQ(stopped.m_wndDirection.GetWindowText(), "正转>>");
            CloseMonitor(dlg);
        });
        m_bus.RemoveStation(2);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    }
}

// A run given after a stop, before the panel's next poll has shown the drive stopped: the panel
// still reads 运转, but the drive's command word no longer holds the run bit, which the run raises.
TEST_F(PanelCommandGuardTest, ARunGivenBeforeThePollShowsAStopStartsTheDriveAgain)
{
    for (const MonitorSeriesCase& series : kMonitorSeries) {
        SCOPED_TRACE(series.series);
        g_modbusLink.Close();
        m_bus.RemoveStation(2);
        m_driver.ClearBoxes();
        Connect(series.series, "02 ");
        CSimDrive& drive = AddDrive(2, series.sim);
        drive.Control().Run(false);
        const int nCommand = series.sim == ESimSeries::KR4600 ? 0x0000 : 0x0001;
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& panel = dlg.Panel(2);
            m_driver.Advance(1000);
            ASSERT_EQ(panel.m_wndRunState.GetWindowText(), "运转");
            StopRing(dlg);
            EXPECT_TRUE(m_driver.Click(dlg, panel.Ids().nStop));
            EXPECT_FALSE(drive.Control().IsRunning());
            ASSERT_EQ(panel.m_wndRunState.GetWindowText(), "运转");
            const size_t nFrom = m_requests.size();
            EXPECT_TRUE(m_driver.Click(dlg, panel.Ids().nRun));
            EXPECT_EQ(SentFrames(nFrom), (Frames{ReadFrame(2, nCommand, 1), WriteFrame(2, nCommand, 0x0001)}));
            EXPECT_TRUE(drive.Control().IsRunning());
            EXPECT_EQ(panel.m_wndRunState.GetWindowText(), "运转");
            CloseMonitor(dlg);
        });
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    }
}
}  // namespace

namespace {
using PanelRunBeforeFirstPollTest = MultiMonitorFixture;

// Until the panel's first poll of its station it shows no run state: a run given then raises the
// run bit of the stopped drive, as one given while the panel shows it stopped.
TEST_F(PanelRunBeforeFirstPollTest, ARunGivenBeforeThePanelsFirstPollStartsTheDrive)
{
    for (const MonitorSeriesCase& series : kMonitorSeries) {
        SCOPED_TRACE(series.series);
        g_modbusLink.Close();
        m_bus.RemoveStation(2);
        m_driver.ClearBoxes();
        Connect(series.series, "02 ");
        CSimDrive& drive = AddDrive(2, series.sim);
        const int nCommand = series.sim == ESimSeries::KR4600 ? 0x0000 : 0x0001;
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& panel = dlg.Panel(2);
            ASSERT_EQ(panel.m_wndRunState.GetWindowText(), "");
            const size_t nFrom = m_requests.size();
            Handle(dlg, panel, RUN);
            EXPECT_EQ(SentFrames(nFrom), (Frames{ReadFrame(2, nCommand, 1), WriteFrame(2, nCommand, 0x0001)}));
            EXPECT_TRUE(drive.Control().IsRunning());
            EXPECT_EQ(panel.m_wndRunState.GetWindowText(), "运转");
            CloseMonitor(dlg);
        });
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
    }
}
}  // namespace

namespace {
using PanelCommandFailureTest = MultiMonitorFixture;

// Each failure shows one box with the link's text and ends the command: a failed read sends no
// write, a failed write no second write (run) and no label.
TEST_F(PanelCommandFailureTest, OneBoxWithTheLinksTextAndNothingMoreSent)
{
    struct Case {
        const char* name;
        MonitorSeriesCase series;
        PanelButton nButton;
        int nRegister;
        WORD nWordBefore;
        bool bReadFails;
        Frames sent;
        const char* pszBox;
    };
    const std::string strRefusedDN = LoadStringResource(IDS_DN_WRITE_MODE_ERROR);
    const std::string strRefusedVT = LoadStringResource(IDS_VT_ADDRESS_ERROR);
    const Case kCases[] = {
        {"run, read", kMonitorSeries[1], RUN, 0x0001, 0x0000, true, {ReadFrame(2, 0x0001, 1)}, "发送命令错误！"},
        {"reverse, read", kMonitorSeries[1], REVERSE, 0x0001, 0x0000, true, {ReadFrame(2, 0x0001, 1)},
         "发送命令错误！"},
        {"S3, read", kMonitorSeries[1], S3, 0x0001, 0x0000, true, {ReadFrame(2, 0x0001, 1)}, "发送命令错误！"},
        {"DO2, read", kMonitorSeries[1], DO2, 0x0009, 0x0000, true, {ReadFrame(2, 0x0009, 1)}, "发送命令错误！"},
        {"PRG, read", kMonitorSeries[3], PRG, 0x0003, 0x0000, true, {ReadFrame(2, 0x0003, 1)}, "发送命令错误！"},
        // The run bit still set: the first of the two writes fails, the second is not sent.
        {"run, first write", kMonitorSeries[1], RUN, 0x0001, 0x0001, false,
         {ReadFrame(2, 0x0001, 1), WriteFrame(2, 0x0001, 0x0000)}, strRefusedDN.c_str()},
        {"forward, write", kMonitorSeries[1], FORWARD, 0x0001, 0x0002, false,
         {ReadFrame(2, 0x0001, 1), WriteFrame(2, 0x0001, 0x0000)}, strRefusedDN.c_str()},
        {"DRV, write", kMonitorSeries[3], DRV, 0x0003, 0x0001, false,
         {ReadFrame(2, 0x0003, 1), WriteFrame(2, 0x0003, 0x0009)}, strRefusedVT.c_str()},
        {"relay, write", kMonitorSeries[3], RA, 0x0003, 0x0000, false,
         {ReadFrame(2, 0x0003, 1), WriteFrame(2, 0x0003, 0x0001)}, strRefusedVT.c_str()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        g_modbusLink.Close();
        m_bus.RemoveStation(2);
        m_driver.ClearBoxes();
        Connect(c.series.series, "02 ");
        CSimDrive& drive = AddDrive(2, c.series.sim);
        drive.SetLive(false);
        drive.SetRegister(std::uint16_t(c.nRegister), c.nWordBefore);
        if (!c.bReadFails)
            drive.SetBehaviour(std::make_shared<CRefuseWrite>(WORD(c.nRegister), 1));
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& panel = dlg.Panel(2);
            m_driver.Advance(1000);
            StopRing(dlg);
            panel.m_wndMode.SetWindowText("before");
            panel.m_wndRunState.SetWindowText("停止");
            panel.m_wndDirection.SetWindowText("before");
            if (c.bReadFails)
                drive.InjectFault(CSimFault::MakeSilence());
            const size_t nFrom = m_requests.size();
            m_driver.AnswerBox(IDOK);
            Handle(dlg, panel, c.nButton);
            EXPECT_EQ(SentFrames(nFrom), c.sent);
            EXPECT_EQ(panel.m_wndRunState.GetWindowText(), "停止");
            EXPECT_EQ(panel.m_wndDirection.GetWindowText(), "before");
            EXPECT_EQ(panel.m_wndMode.GetWindowText(), "before");
            EXPECT_EQ(panel.m_bStopped, 0);
            CloseMonitor(dlg);
        });
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.pszBox});
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONERROR});
        EXPECT_EQ(drive.Register(std::uint16_t(c.nRegister)), c.nWordBefore);
    }
}
}  // namespace

namespace {
using PanelCommandTimingTest = MultiMonitorFixture;

// No command touches the ring: a tick that falls due during a command's read and write runs after
// it, never between them, and one due while its box is up runs inside the box.
TEST_F(PanelCommandTimingTest, TicksRunAfterTheCommandOrInsideItsBox)
{
    Connect("4600DN", "01 ");
    CSimDrive& drive = AddDrive(1, ESimSeries::DN4600);
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        MonitorPanel& panel = dlg.Panel(1);
        // 4600DN reads nothing at the opening: panel 1's first turn is due at 100 ms.
        AdvanceTo(60);
        ASSERT_EQ(m_requests.size(), 0u);
        EXPECT_TRUE(m_driver.Click(dlg, panel.Ids().nReverse));
        // Read at 60, write at 310, the turn's reads from 670 on.
        ASSERT_GE(m_requests.size(), 3u);
        EXPECT_EQ(m_requests[0], (SentRequest{60, ReadFrame(1, 0x0001, 1)}));
        EXPECT_EQ(m_requests[1], (SentRequest{310, WriteFrame(1, 0x0001, 0x0002)}));
        EXPECT_EQ(m_requests[2], (SentRequest{670, ReadFrame(1, 0x0020, 16)}));

        // The drive refuses the next write: the tick due meanwhile polls inside the command's box.
        AdvanceTo(2000);
        drive.SetBehaviour(std::make_shared<CRefuseWrite>(WORD(0x0001), 1));
        const std::uint64_t nClick = NowMs();
        const size_t nFrom = m_requests.size();
        size_t nUnderBox = 0;
        m_driver.Then([&] {
            ASSERT_EQ(m_driver.Boxes().size(), 1u);
            EXPECT_EQ(m_driver.Boxes()[0].answer, -1);
            const size_t nBefore = m_requests.size();
            m_driver.Advance(600);
            nUnderBox = m_requests.size() - nBefore;
            for (size_t i = nBefore; i < m_requests.size(); ++i)
                EXPECT_FALSE(IsWrite(m_requests[i].frame));
        });
        m_driver.AnswerBox(IDOK);
        EXPECT_TRUE(m_driver.Click(dlg, panel.Ids().nForward));
        EXPECT_GT(nUnderBox, 0u);
        ASSERT_GE(m_requests.size(), nFrom + 2);
        EXPECT_EQ(m_requests[nFrom], (SentRequest{nClick, ReadFrame(1, 0x0001, 1)}));
        EXPECT_EQ(m_requests[nFrom + 1], (SentRequest{nClick + 250, WriteFrame(1, 0x0001, 0x0000)}));
        CloseMonitor(dlg);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{LoadStringResource(IDS_DN_WRITE_MODE_ERROR)});
}
}  // namespace
