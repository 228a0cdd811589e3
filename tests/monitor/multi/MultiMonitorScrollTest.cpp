// Scrolling the station window and the panels' connect and disconnect on the virtual clock: the
// frames each sends, the captions, each panel's state and list, the boxes, the connected list and
// the port.
#include "MultiMonitorFixture.h"

#include <algorithm>
#include <set>

#include "platform/core/ComboBox.h"
#include "transfer/ReadParamDlg.h"

namespace {
using MultiMonitorScrollTest = MultiMonitorFixture;

// The probe of a station as it goes on the wire: an echo, or for 4600DN one register's read.
std::string ProbeFrame(ESimSeries series, int nStation)
{
    if (series == ESimSeries::DN4600)
        return ReadFrame(nStation, 0x0001, 1);
    return Bytes(WithCrc({BYTE(nStation), 0x08, 0x00, 0x00, 0xAA, 0x55}));
}

// The reads of a station taken up after the opening, up to the first that fails or does not hold.
Frames TakeUpFrames(ESimSeries series, int nStation, bool bHolds = true)
{
    switch (series) {
    case ESimSeries::KR4600:
        return bHolds ? Frames{ReadFrame(nStation, 0x021A, 1), ReadFrame(nStation, 0x0201, 1)}
                      : Frames{ReadFrame(nStation, 0x021A, 1)};
    case ESimSeries::HL4700: return {ReadFrame(nStation, 0x021E, 1)};
    case ESimSeries::VT4600: return {ReadFrame(nStation, 0x0103, 1)};
    default: return {};
    }
}

// A panel's state: 'C' connected, 'B' blank, 'X' blank with both its buttons disabled; '?' a mix.
char PanelState(MonitorPanel& p)
{
    const bool bConnectOn = p.m_btnConnect.IsWindowEnabled();
    const bool bDisconnectOn = p.m_btnDisconnect.IsWindowEnabled();
    const bool bControlsOn = p.m_btnRun.IsWindowEnabled() && p.m_comboParam.IsWindowEnabled() &&
                             p.m_btnFaultReset.IsWindowEnabled() && p.m_wndRunState.IsShown();
    const bool bControlsOff = !p.m_btnRun.IsWindowEnabled() && !p.m_comboParam.IsWindowEnabled() &&
                              !p.m_btnFaultReset.IsWindowEnabled() && !p.m_wndRunState.IsShown() &&
                              p.m_comboParam.GetCount() == 0;
    if (p.m_bConnected && bControlsOn && !bConnectOn && bDisconnectOn && p.m_comboParam.GetCount() > 0)
        return 'C';
    if (!p.m_bConnected && bControlsOff && !bDisconnectOn)
        return bConnectOn ? 'B' : 'X';
    return '?';
}

std::string PanelStates(CMultiMonitorDlg& dlg)
{
    std::string s;
    for (int k = 1; k <= 4; ++k)
        s += PanelState(dlg.Panel(k));
    return s;
}

// The stop flags of the connected panels ('-' for the others, whose flag a scroll leaves as it was).
std::string StoppedFlags(CMultiMonitorDlg& dlg)
{
    std::string s;
    for (int k = 1; k <= 4; ++k)
        s += dlg.Panel(k).m_bConnected ? char('0' + dlg.Panel(k).m_bStopped) : '-';
    return s;
}

// The item each panel's list shows selected, "" for none.
std::vector<std::string> ChosenItems(CMultiMonitorDlg& dlg)
{
    std::vector<std::string> items;
    for (int k = 1; k <= 4; ++k) {
        CComboBox& combo = dlg.Panel(k).m_comboParam;
        items.push_back(combo.GetCurSel() < 0 ? std::string() : combo.GetLBText(combo.GetCurSel()));
    }
    return items;
}

// Stations spread over the positions: 1 answering, 5 answering but (4600KR, 4700HL) with its start
// condition at 5.0, 6 silent, 29 answering; 2 answers but is not connected.
struct ScrollStep {
    const char* name;
    UINT nCode;
    int nThumb;
    int nPos;                // the position after it
    bool bMoves;             // the panels re-initialised
    const char* captions[4]; // the panels' captions after it
};

const ScrollStep kScrollSteps[] = {
    {"line up at 0", SB_LINEUP, 0, 0, true, {"Station :01-Press", "Station :02-", "Station :03-", "Station :04-"}},
    {"line down", SB_LINEDOWN, 0, 1, true, {"Station :05-", "Station :06-", "Station :07-", "Station :08-"}},
    {"thumb released", SB_THUMBPOSITION, 5, 1, false, {"Station :05-", "Station :06-", "Station :07-", "Station :08-"}},
    {"end of scroll", SB_ENDSCROLL, 0, 1, false, {"Station :05-", "Station :06-", "Station :07-", "Station :08-"}},
    {"top", SB_TOP, 0, 1, false, {"Station :05-", "Station :06-", "Station :07-", "Station :08-"}},
    {"page up", SB_PAGEUP, 0, 0, true, {"Station :01-Press", "Station :02-", "Station :03-", "Station :04-"}},
    {"thumb beyond the end", SB_THUMBTRACK, 9, 7, true, {"Station :29-Tank", "Station :30-", "Station :31-", ""}},
    {"line down at 7", SB_LINEDOWN, 0, 7, true, {"Station :29-Tank", "Station :30-", "Station :31-", ""}},
    {"page down at 7", SB_PAGEDOWN, 0, 7, true, {"Station :29-Tank", "Station :30-", "Station :31-", ""}},
    {"thumb to 1", SB_THUMBTRACK, 1, 1, true, {"Station :05-", "Station :06-", "Station :07-", "Station :08-"}},
    {"thumb before the start", SB_THUMBTRACK, -1, 0, true,
     {"Station :01-Press", "Station :02-", "Station :03-", "Station :04-"}},
};

class MultiMonitorScrollSeriesTest : public MultiMonitorFixture,
                                     public ::testing::WithParamInterface<MonitorSeriesCase> {};

TEST_P(MultiMonitorScrollSeriesTest, CodesFromChosenPositions)
{
    const MonitorSeriesCase& series = GetParam();
    const ESimSeries sim = series.sim;
    const bool bHasCondition = sim == ESimSeries::KR4600 || sim == ESimSeries::HL4700;
    Connect(series.series, "01 05 06 29 ");
    for (int nStation : {1, 2, 5, 29})
        AddDrive(nStation, sim);
    if (sim == ESimSeries::KR4600)
        m_bus.Station(5)->SetParameter("Cn", 27, 50);
    if (sim == ESimSeries::HL4700)
        m_bus.Station(5)->SetParameter("Cn", 31, 50);
    g_strStationTitles.SetAt(0, "Press");
    g_strStationTitles.SetAt(28, "Tank");
    const std::string strCondition =
        sim == ESimSeries::KR4600 ? "时间检出参数Cn-27值不等于0.0 s\n请调整其参数并重新开始监控！"
                                  : "时间检出参数Cn-31值不等于0.0 s\n请调整其参数并重新开始监控！";

    // What a moving step at each position sends, shows and says.
    struct AtPosition {
        Frames frames;
        const char* states;
        const char* stopped;
        std::vector<std::string> boxes;
    };
    auto At = [&](int nPos) {
        AtPosition at;
        if (nPos == 0) {
            at.frames = TakeUpFrames(sim, 1);
            at.states = "CBBB";
            at.stopped = "0---";
        } else if (nPos == 1) {
            // Station 5's reads, then station 6's first, unanswered.
            at.frames = TakeUpFrames(sim, 5, !bHasCondition);
            const Frames silent = TakeUpFrames(sim, 6);
            if (!silent.empty())
                at.frames.push_back(silent.front());
            at.states = "CCBB";
            if (bHasCondition)
                at.boxes.push_back("站别 05 " + strCondition);
            // A silent station fails its first read; 4600DN reads nothing.
            if (sim != ESimSeries::DN4600)
                at.boxes.push_back("站别 06 发送命令错误！");
            at.stopped = bHasCondition ? "11--" : sim == ESimSeries::DN4600 ? "00--" : "01--";
        } else {
            at.frames = TakeUpFrames(sim, 29);
            at.states = "CBBX";
            at.stopped = "0---";
        }
        return at;
    };

    RunMonitor([&](CMultiMonitorDlg& dlg) {
        int nPos = 0;
        for (const ScrollStep& step : kScrollSteps) {
            SCOPED_TRACE(step.name);
            const AtPosition at = step.bMoves ? At(step.nPos) : AtPosition{};
            for (size_t i = 0; i < at.boxes.size(); ++i)
                m_driver.AnswerBox(IDOK);
            m_driver.ClearBoxes();
            const std::string strStatesBefore = PanelStates(dlg);
            const std::string strStoppedBefore = StoppedFlags(dlg);
            const size_t nFrom = m_requests.size();
            ASSERT_TRUE(m_driver.Scroll(dlg, IDC_MULTI_SCROLL, step.nCode, step.nThumb));
            EXPECT_EQ(SentFrames(nFrom), at.frames);
            EXPECT_EQ(BoxTexts(), at.boxes);
            EXPECT_EQ(dlg.m_nScrollPos, step.nPos);
            EXPECT_EQ(dlg.m_scrollStations.GetScrollPos(), step.bMoves ? step.nPos : nPos);
            EXPECT_EQ(PanelStates(dlg), step.bMoves ? at.states : strStatesBefore);
            EXPECT_EQ(StoppedFlags(dlg), step.bMoves ? at.stopped : strStoppedBefore);
            // Timer 1 armed again, alone here: the ring was at timer 1 (a second chain is shown below).
            EXPECT_EQ(GetTimerCount(), 1);
            // The first tick shows the captions.
            const size_t nBeforeTick = m_requests.size();
            m_driver.Advance(50);
            for (int k = 1; k <= 4; ++k)
                EXPECT_EQ(dlg.GetDlgItemText(dlg.Panel(k).Ids().nCaption), step.captions[k - 1]) << k;
            // The station of panel 1 polled there, if connected and not stopped.
            const std::string strAddress = dlg.Panel(1).m_strStation;
            for (size_t i = nBeforeTick; i < m_requests.size(); ++i)
                EXPECT_EQ(m_requests[i].frame.substr(0, 2), strAddress) << m_requests[i];
            // The entries are emptied by every move.
            if (step.bMoves) {
                for (int k = 1; k <= 4; ++k) {
                    EXPECT_EQ(dlg.Panel(k).m_editFrequencyEntry.GetWindowText(), "");
                    EXPECT_EQ(dlg.Panel(k).m_editSetValue.GetWindowText(), "");
                }
            }
            for (int k = 1; k <= 4; ++k) {
                dlg.Panel(k).m_editFrequencyEntry.SetWindowText("12");
                dlg.Panel(k).m_editSetValue.SetWindowText("3");
            }
            nPos = step.nPos;
            // Let the rings settle into one chain before the next step.
            for (UINT nID = 2; nID <= 4; ++nID)
                dlg.KillTimer(nID);
            dlg.SetTimer(1, 50);
        }
        // Back at 0 panel 4 is blank with its connect button enabled again.
        EXPECT_TRUE(dlg.Panel(4).m_btnConnect.IsWindowEnabled());
        // A panel that stays connected keeps its 4600KR or 4600VT list and choice; a 4600DN or
        // 4700HL list is built again from its first item.
        MonitorPanel& panel1 = dlg.Panel(1);
        const int nCount = panel1.m_comboParam.GetCount();
        const std::string strFirst = ChosenItems(dlg)[0];
        EXPECT_TRUE(m_driver.Select(dlg, panel1.Ids().nParamCombo, 5));
        const std::string strChosen = ChosenItems(dlg)[0];
        ASSERT_TRUE(m_driver.Scroll(dlg, IDC_MULTI_SCROLL, SB_LINEUP));
        const bool bKept = sim == ESimSeries::KR4600 || sim == ESimSeries::VT4600;
        EXPECT_EQ(ChosenItems(dlg), (std::vector<std::string>{bKept ? strChosen : strFirst, "", "", ""}));
        EXPECT_EQ(panel1.m_comboParam.GetCount(), nCount);
        CloseMonitor(dlg);
    });
}

INSTANTIATE_TEST_SUITE_P(EverySeries, MultiMonitorScrollSeriesTest, ::testing::ValuesIn(kMonitorSeries),
                         [](const auto& info) { return std::string("S") + info.param.series; });
}  // namespace

namespace {
// Connect of an answering station: its probe, then the reads a scroll makes, the item appended
// behind the others, the panel connected with its list; a silent station and an already connected
// panel change nothing. Every series.
TEST_P(MultiMonitorScrollSeriesTest, ConnectAnsweringSilentAndConnected)
{
    const MonitorSeriesCase& series = GetParam();
    const ESimSeries sim = series.sim;
    Connect(series.series, "05 01 ");
    AddDrive(1, sim);
    AddDrive(2, sim);
    if (sim == ESimSeries::KR4600)
        m_bus.Station(2)->SetParameter("Cn", 2, 500);
    if (sim == ESimSeries::VT4600)
        m_bus.Station(2)->SetParameter("Pn", 2, 500);
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        MonitorPanel& panel2 = dlg.Panel(2);
        // Left from the station it showed before: the fault count and the stop flag stay.
        panel2.m_strMaxFreq = "99.0";
        panel2.m_nFaultCount = 2;
        size_t nFrom = m_requests.size();
        ASSERT_TRUE(m_driver.Click(dlg, panel2.Ids().nConnect));
        Frames expected{ProbeFrame(sim, 2)};
        for (const std::string& f : TakeUpFrames(sim, 2))
            expected.push_back(f);
        // Panel 1's tick, due meanwhile, runs after the handler.
        Frames toStation2;
        for (const std::string& f : SentFrames(nFrom))
            if (f.rfind("02 ", 0) == 0)
                toStation2.push_back(f);
        EXPECT_EQ(toStation2, expected);
        EXPECT_EQ(g_strConnectedStations, "05 01 02 ");
        EXPECT_EQ(g_bConnected, 1);
        EXPECT_EQ(PanelStates(dlg), "CCBB");
        EXPECT_EQ(ChosenItems(dlg)[1], sim == ESimSeries::VT4600 ? "Pn-00" : "Sn-01");
        const bool bScaled = sim == ESimSeries::KR4600 || sim == ESimSeries::VT4600;
        EXPECT_EQ(panel2.m_strMaxFreq, bScaled ? "50.0" : "99.0");
        EXPECT_EQ(panel2.m_nFaultCount, 2);
        EXPECT_EQ(panel2.m_bStopped, 0);
        // 4600DN and 4700HL keep their mode controls hidden.
        const bool bModes = bScaled;
        EXPECT_EQ(panel2.m_wndMode.IsShown(), bModes);
        EXPECT_EQ(panel2.m_btnDrv.IsShown(), bModes);
        EXPECT_TRUE(m_driver.Boxes().empty());
        // Polled in its turn.
        const size_t nBeforeTurns = m_requests.size();
        m_driver.Advance(3000);
        bool bPolled = false;
        for (size_t i = nBeforeTurns; i < m_requests.size(); ++i)
            bPolled = bPolled || m_requests[i].frame.rfind("02 ", 0) == 0;
        EXPECT_TRUE(bPolled);

        // Silent station 3: one box, nothing changed.
        m_driver.AnswerBox(IDOK);
        nFrom = m_requests.size();
        ASSERT_TRUE(m_driver.Click(dlg, dlg.Panel(3).Ids().nConnect));
        Frames toStation3;
        for (const std::string& f : SentFrames(nFrom))
            if (f.rfind("03 ", 0) == 0)
                toStation3.push_back(f);
        EXPECT_EQ(toStation3, Frames{ProbeFrame(sim, 3)});
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"03 无法连接！"});
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{0});
        EXPECT_EQ(g_strConnectedStations, "05 01 02 ");
        EXPECT_EQ(PanelStates(dlg), "CCBB");

        // Panel 1 is connected already: a box, nothing sent.
        m_driver.ClearBoxes();
        m_driver.AnswerBox(IDOK);
        nFrom = m_requests.size();
        // Its button is disabled; the handler is called as a click would.
        dlg.OnConnect(dlg.Panel(1));
        for (const std::string& f : SentFrames(nFrom))
            EXPECT_NE(f, ProbeFrame(sim, 1));
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"此站别已连接！"});
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONINFORMATION});
        EXPECT_EQ(g_strConnectedStations, "05 01 02 ");
        CloseMonitor(dlg);
    });
}
}  // namespace

namespace {
// Every control of a panel: enabled or not, shown or hidden.
std::string ControlStates(MonitorPanel& p)
{
    std::vector<CWnd*> controls = {
        &p.m_wndRunState,  &p.m_wndDirection,   &p.m_wndMode,     &p.m_editSetFrequency, &p.m_editFrequencyEntry,
        &p.m_btnSetFrequency, &p.m_btnRelayRA, &p.m_btnOutputDO1, &p.m_btnOutputDO2, &p.m_editFault,
        &p.m_btnFaultReset, &p.m_btnRun,        &p.m_btnStop,      &p.m_btnForward,  &p.m_btnReverse,
        &p.m_btnDrv,       &p.m_btnPrg,         &p.m_comboParam,   &p.m_editParamValue, &p.m_editSetValue,
        &p.m_btnSetParam,  &p.m_btnConnect,     &p.m_btnDisconnect};
    for (int i = 0; i < 7; ++i)
        controls.push_back(&p.m_editValue[i]);
    for (int i = 0; i < 8; ++i)
        controls.push_back(&p.m_btnInput[i]);
    std::string s;
    for (CWnd* pWnd : controls)
        s += std::string(pWnd->IsWindowEnabled() ? "e" : "d") + (pWnd->IsShown() ? "v " : "h ");
    return s;
}

// Disconnect: refused while the panel shows the drive running, then the station leaves the list
// (the others keep their order) and the panel is as an idle one of the opening, its displays
// empty; nothing is sent. The last station leaving clears g_bConnected and the closing closes the
// port. 4600KR hides its mode, 4600VT keeps it.
TEST_F(MultiMonitorScrollTest, DisconnectRunningStoppedAndTheLastStation)
{
    for (const MonitorSeriesCase& series : {kMonitorSeries[0], kMonitorSeries[3]}) {
        SCOPED_TRACE(series.series);
        g_modbusLink.Close();
        for (int nStation : {1, 2, 12})
            m_bus.RemoveStation(nStation);
        m_driver.ClearBoxes();
        Connect(series.series, "12 01 02 ");
        CSimDrive& drive2 = AddDrive(2, series.sim);
        AddDrive(1, series.sim);
        AddDrive(12, series.sim);
        drive2.Control().Run(false);
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& panel2 = dlg.Panel(2);
            const std::string strIdle = ControlStates(dlg.Panel(3));
            m_driver.Advance(3000);
            ASSERT_EQ(panel2.m_wndRunState.GetWindowText(), "运转");
            m_driver.AnswerBox(IDOK);
            size_t nFrom = m_requests.size();
            ASSERT_TRUE(m_driver.Click(dlg, panel2.Ids().nDisconnect));
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{"请先停止运转该变频器！"});
            EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONWARNING});
            EXPECT_EQ(g_strConnectedStations, "12 01 02 ");
            EXPECT_EQ(PanelState(panel2), 'C');

            drive2.Control().Stop();
            m_driver.Advance(6000);
            ASSERT_EQ(panel2.m_wndRunState.GetWindowText(), "停止");
            panel2.m_editFault.SetWindowText("OV Error");
            panel2.m_wndMode.SetWindowText("PRG");
            nFrom = m_requests.size();
            ASSERT_TRUE(m_driver.Click(dlg, panel2.Ids().nDisconnect));
            EXPECT_EQ(SentFrames(nFrom), Frames{});
            EXPECT_EQ(g_strConnectedStations, "12 01 ");
            EXPECT_EQ(g_bConnected, 1);
            EXPECT_EQ(PanelState(panel2), 'B');
            EXPECT_EQ(ControlStates(panel2), strIdle);
            EXPECT_EQ(panel2.m_editFault.GetWindowText(), "");
            EXPECT_EQ(panel2.m_editValue[0].GetWindowText(), "");
            EXPECT_EQ(panel2.m_editSetFrequency.GetWindowText(), "");
            EXPECT_EQ(Terminals(dlg, panel2), series.sim == ESimSeries::VT4600 ? "0000000000-" : "00000000000");
            EXPECT_EQ(panel2.m_wndMode.GetWindowText(), series.sim == ESimSeries::VT4600 ? "PRG" : "DRV");
            EXPECT_EQ(panel2.m_wndMode.IsShown(), series.sim == ESimSeries::VT4600);
            EXPECT_EQ(panel2.m_btnDrv.IsWindowEnabled(), series.sim == ESimSeries::VT4600);
            // Not polled any more.
            nFrom = m_requests.size();
            m_driver.Advance(3000);
            for (const std::string& f : SentFrames(nFrom))
                EXPECT_NE(f.rfind("02 ", 0), 0u) << f;

            // Not connected: a box.
            m_driver.ClearBoxes();
            m_driver.AnswerBox(IDOK);
            dlg.OnDisconnect(panel2);
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{"此站别连接失败！"});
            EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONINFORMATION});

            // Station 1, then station 12 at position 2 (panel 4): the last one.
            ASSERT_TRUE(m_driver.Click(dlg, dlg.Panel(1).Ids().nDisconnect));
            EXPECT_EQ(g_strConnectedStations, "12 ");
            EXPECT_EQ(g_bConnected, 1);
            ASSERT_TRUE(m_driver.Scroll(dlg, IDC_MULTI_SCROLL, SB_THUMBTRACK, 2));
            ASSERT_EQ(PanelStates(dlg), "BBBC");
            ASSERT_TRUE(m_driver.Click(dlg, dlg.Panel(4).Ids().nDisconnect));
            EXPECT_EQ(g_strConnectedStations, "");
            EXPECT_EQ(g_bConnected, 0);
            EXPECT_EQ(PanelStates(dlg), "BBBB");
            // The port stays open until the monitor ends.
            EXPECT_TRUE(m_line.IsOpen());
            CloseMonitor(dlg);
        });
        EXPECT_FALSE(m_line.IsOpen());
    }
}

// Stations connected in the monitor stay connected after it, in the order of connection: the port
// stays open and the read dialog offers them.
TEST_F(MultiMonitorScrollTest, StationsConnectedInTheMonitorStayForTheReadDialog)
{
    Connect("4600KR", "05 ");
    for (int nStation : {1, 3, 5})
        AddDrive(nStation, ESimSeries::KR4600);
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        ASSERT_TRUE(m_driver.Click(dlg, dlg.Panel(3).Ids().nConnect));
        ASSERT_TRUE(m_driver.Click(dlg, dlg.Panel(1).Ids().nConnect));
        CloseMonitor(dlg);
    });
    EXPECT_TRUE(m_driver.Boxes().empty());
    EXPECT_EQ(g_strConnectedStations, "05 03 01 ");
    EXPECT_EQ(g_bConnected, 1);
    EXPECT_TRUE(m_line.IsOpen());

    std::vector<std::string> offered;
    CReadParamDlg read;
    m_driver.OnDialog(IDD_READ_PARAMS, [&](CDialog& d) {
        auto* pCombo = static_cast<CComboBox*>(d.GetDlgItem(IDC_READ_STATION));
        for (int i = 0; pCombo && i < pCombo->GetCount(); ++i)
            offered.push_back(pCombo->GetLBText(i));
        EXPECT_TRUE(m_driver.Close(d));
    });
    read.DoModal();
    // The dialog sorts its choices.
    EXPECT_EQ(offered, (std::vector<std::string>{"01", "03", "05"}));
}

// Panel 4 at the last position stands for no station: a listed station 32 is neither read nor
// taken up, both buttons stay disabled and a connect there does nothing.
TEST_F(MultiMonitorScrollTest, LastPositionNeverTakesUpStation32)
{
    Connect("4600KR", "29 32 ");
    AddDrive(29, ESimSeries::KR4600);
    AddDrive(32, ESimSeries::KR4600);
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        MonitorPanel& panel4 = dlg.Panel(4);
        ASSERT_TRUE(m_driver.Scroll(dlg, IDC_MULTI_SCROLL, SB_THUMBTRACK, 7));
        EXPECT_EQ(PanelStates(dlg), "CBBX");
        EXPECT_EQ(panel4.m_bConnected, 0);
        EXPECT_EQ(panel4.m_strStation, "20");
        dlg.OnConnect(panel4);
        m_driver.Advance(3000);
        EXPECT_EQ(PanelStates(dlg), "CBBX");
        // Back one position panel 4 shows station 28, blank and free to connect.
        ASSERT_TRUE(m_driver.Scroll(dlg, IDC_MULTI_SCROLL, SB_LINEUP));
        EXPECT_EQ(PanelStates(dlg), "BBBB");
        CloseMonitor(dlg);
    });
    EXPECT_TRUE(m_driver.Boxes().empty());
    EXPECT_EQ(g_strConnectedStations, "29 32 ");
    for (const SentRequest& r : m_requests)
        EXPECT_NE(r.frame.rfind("20 ", 0), 0u) << r;
}

// A scroll code that does not move arms timer 1 beside the timer the ring has pending: two chains
// then poll the panels, until the next move kills both. One station connected, so that the chains'
// ticks between its polls take no time.
TEST_F(MultiMonitorScrollTest, ACodeThatDoesNotMoveStartsASecondChain)
{
    Connect("4600DN", "01 ");
    AddDrive(1, ESimSeries::DN4600);
    // The times of station 1's status reads in the 6 s after a scroll message.
    auto PollTimes = [&](CMultiMonitorDlg& dlg, UINT nCode) {
        const size_t nFrom = m_requests.size();
        const std::uint64_t nStart = NowMs();
        EXPECT_TRUE(m_driver.Scroll(dlg, IDC_MULTI_SCROLL, nCode));
        m_driver.Advance(6000);
        std::vector<std::uint64_t> times;
        for (size_t i = nFrom; i < m_requests.size(); ++i)
            if (m_requests[i].frame == ReadFrame(1, 0x0020, 16) && m_requests[i].ms < nStart + 6000)
                times.push_back(m_requests[i].ms - nStart);
        return times;
    };
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        // One chain: panel 1 every 4 ticks, its poll's 900 ms and four times 50 ms apart.
        EXPECT_EQ(PollTimes(dlg, SB_LINEUP), (std::vector<std::uint64_t>{50, 1150, 2250, 3350, 4450, 5550}));
        EXPECT_EQ(GetTimerCount(), 1);
        // The ring is waiting on timer 2, 3 or 4: the end of a gesture adds a chain at timer 1.
        const std::vector<std::uint64_t> twoChains = PollTimes(dlg, SB_ENDSCROLL);
        EXPECT_EQ(GetTimerCount(), 2);
        // Panel 1 polled as soon as either chain reaches it.
        EXPECT_EQ(twoChains, (std::vector<std::uint64_t>{50, 1050, 2000, 3000, 3950, 4950, 5900}));
        // A move kills both; one chain again.
        EXPECT_EQ(PollTimes(dlg, SB_LINEUP), (std::vector<std::uint64_t>{50, 1150, 2250, 3350, 4450, 5550}));
        EXPECT_EQ(GetTimerCount(), 1);
        CloseMonitor(dlg);
    });
}
}  // namespace

namespace {
// A connect reads the station's start condition: one that does not hold stops the panel with the
// station's box and leaves no maximum frequency of another station to scale with; the stop flag
// a panel had stays. A station already in the list is not listed twice.
TEST_F(MultiMonitorScrollTest, ConnectChecksTheStartConditionAndListsOnce)
{
    Connect("4600KR", "01 ");
    AddDrive(1, ESimSeries::KR4600);
    AddDrive(2, ESimSeries::KR4600).SetParameter("Cn", 27, 50);
    AddDrive(3, ESimSeries::KR4600);
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        MonitorPanel& panel2 = dlg.Panel(2);
        panel2.m_strMaxFreq = "60.0";
        m_driver.AnswerBox(IDOK);
        const size_t nFrom = m_requests.size();
        ASSERT_TRUE(m_driver.Click(dlg, panel2.Ids().nConnect));
        Frames toStation2;
        for (const std::string& f : SentFrames(nFrom))
            if (f.rfind("02 ", 0) == 0)
                toStation2.push_back(f);
        EXPECT_EQ(toStation2, (Frames{ProbeFrame(ESimSeries::KR4600, 2), ReadFrame(2, 0x021A, 1)}));
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                                  "站别 02 时间检出参数Cn-27值不等于0.0 s\n请调整其参数并重新开始监控！"});
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONWARNING});
        EXPECT_EQ(PanelState(panel2), 'C');
        EXPECT_EQ(panel2.m_bStopped, 1);
        EXPECT_EQ(panel2.m_strMaxFreq, "");
        EXPECT_EQ(g_strConnectedStations, "01 02 ");

        // Stopped before, connected to a good station: still stopped until a fault reset.
        MonitorPanel& panel3 = dlg.Panel(3);
        panel3.m_bStopped = 1;
        g_strConnectedStations += "03 ";
        ASSERT_TRUE(m_driver.Click(dlg, panel3.Ids().nConnect));
        EXPECT_EQ(g_strConnectedStations, "01 02 03 ");
        EXPECT_EQ(PanelState(panel3), 'C');
        EXPECT_EQ(panel3.m_bStopped, 1);
        EXPECT_EQ(panel3.m_strMaxFreq, "60.0");
        CloseMonitor(dlg);
    });
}
}  // namespace

namespace {
// The taken-up step empties the panel's maximum frequency and its slot's text before its reads, so
// that a panel that gets none for its new station keeps none of the station it showed before:
// 4600KR whose Cn-27 is not 0.0 (no Cn-02 read) or whose Cn-02 read fails, 4600VT whose Pn-02 read
// fails. Panel 1 shows station 1 (60.0 Hz), then station 5.
TEST_F(MultiMonitorScrollTest, TheTakenUpStepKeepsNoMaximumFrequencyOfTheStationBefore)
{
    struct Case {
        const char* name;
        MonitorSeriesCase series;
        bool bConditionFails;
        Frames frames;
        std::string box;
        UINT nIcon;
    };
    const Case kCases[] = {
        {"4600KR Cn-27 5.0", kMonitorSeries[0], true, {ReadFrame(5, 0x021A, 1)},
         "站别 05 时间检出参数Cn-27值不等于0.0 s\n请调整其参数并重新开始监控！", MB_ICONWARNING},
        {"4600KR Cn-02 unanswered", kMonitorSeries[0], false, {ReadFrame(5, 0x021A, 1), ReadFrame(5, 0x0201, 1)},
         "站别 05 发送命令错误！", MB_ICONERROR},
        {"4600VT Pn-02 unanswered", kMonitorSeries[3], false, {ReadFrame(5, 0x0103, 1)}, "站别 05 发送命令错误！",
         MB_ICONERROR},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CSimDrive& drive5 = FreshLineOf1And5(c.series);
        if (c.bConditionFails) {
            drive5.SetParameter("Cn", 27, 50);
        } else {
            if (c.series.sim == ESimSeries::KR4600)
                drive5.InjectFault(CSimFault::MakeShortReply(1000));  // Cn-27 answered in full
            drive5.InjectFault(CSimFault::MakeSilence());
        }
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& panel = dlg.Panel(1);
            m_driver.Advance(1000);
            ASSERT_EQ(panel.m_strMaxFreq, "60.0");
            ASSERT_EQ(g_strMaxFreq1, "60.0");
            m_driver.AnswerBox(IDOK);
            const size_t nFrom = m_requests.size();
            ASSERT_TRUE(m_driver.Scroll(dlg, IDC_MULTI_SCROLL, SB_LINEDOWN));
            EXPECT_EQ(SentFrames(nFrom), c.frames);
            EXPECT_EQ(panel.m_bStopped, 1);
            EXPECT_EQ(panel.m_strMaxFreq, "");
            EXPECT_EQ(g_strMaxFreq1, "");
            CloseMonitor(dlg);
        });
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
        EXPECT_EQ(BoxIcons(), std::vector<UINT>{c.nIcon});
    }
}
}  // namespace

namespace {
// A stop on panel 1 given while the panel showed station 01 and taken after the window moved to
// stations 5 to 8 (both held during a wait, the scroll first): the new captions and station texts
// are on the controls before the first read of the take-up, with nothing of stations 1 to 4 under
// them; the stop sends nothing to any drive and a box says which station the panel shows; once.
// A stop given after that, once the user could have read the new captions, goes to station 5. The
// box names the station by its number and, when it has one, its title.
TEST_F(MultiMonitorScrollTest, AClickGivenBeforeTheWindowMovedSendsNothingAndSaysWhichStationIsShown)
{
    struct TitleCase {
        const char* title;
        const char* shown;  // the station as the box names it
    };
    for (const TitleCase& titled : {TitleCase{"Pump", "05-Pump"}, TitleCase{"", "05"}}) {
        for (const MonitorSeriesCase& series : kMonitorSeries) {
            SCOPED_TRACE(std::string(series.series) + " titled \"" + titled.title + "\"");
            CSimDrive& drive5 = FreshLineOf1And5(series);
            drive5.Control().SetSetPoint(3000);
            drive5.Control().Run(false);
            std::vector<std::string> seenAtFirstRead;
            CMultiMonitorDlg* pDlg = nullptr;
            const auto look = [&](CMultiMonitorDlg& dlg) {
                MonitorPanel& panel = dlg.Panel(1);
                return std::vector<std::string>{panel.m_editCaption.GetWindowText(), panel.m_strStation,
                                                panel.m_editSetFrequency.GetWindowText(),
                                                panel.m_editValue[0].GetWindowText(), panel.m_wndRunState.GetWindowText(),
                                                Terminals(dlg, panel)};
            };
            drive5.SetBehaviour(std::make_shared<CWatchedDrive>([&](CSimDrive&, std::uint16_t, std::uint16_t, bool) {
                if (seenAtFirstRead.empty() && pDlg)
                    seenAtFirstRead = look(*pDlg);
            }));
            g_strStationTitles.SetAt(4, titled.title);
            RunMonitor([&](CMultiMonitorDlg& dlg) {
                MonitorPanel& panel = dlg.Panel(1);
                m_driver.Advance(1500);
                ASSERT_NE(panel.m_editValue[0].GetWindowText(), "");
                // Both given now; the scroll is taken a moment later, after the wait under way.
                PostInputMessage(MSG{dlg.m_scrollStations.GetSafeHwnd(), WM_INPUT_SCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0, 0});
                PostHeldClick(&panel.m_btnStop);
                PostHeldClick(&panel.m_btnStop);
                m_driver.Clock().AdvanceMs(1);
                pDlg = &dlg;
                const size_t nFrom = m_requests.size();
                m_driver.AnswerBox(IDOK);
                m_driver.Pump();
                StopRing(dlg);
                const std::string strCaption = std::string("Station :05-") + titled.title;
                // 4600DN takes a station up without a read: the panel as the scroll left it.
                if (seenAtFirstRead.empty())
                    seenAtFirstRead = look(dlg);
                EXPECT_EQ(seenAtFirstRead,
                          (std::vector<std::string>{strCaption, "05", "", "", "",
                                                    series.sim == ESimSeries::VT4600 ? "0000000000-" : "00000000000"}));
                EXPECT_EQ(SentFrames(nFrom), TakeUpFrames(series.sim, 5));
                EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string("此面板已改为显示站别 ") + titled.shown +
                                                               "，刚才的操作未执行，请确认后重新操作！"});
                EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONWARNING});
                EXPECT_TRUE(drive5.Control().IsRunning());

                // Given once the user has read the box and the new captions: station 5 stops.
                m_driver.Clock().AdvanceMs(250);
                EXPECT_TRUE(m_driver.Click(dlg, panel.Ids().nStop));
                EXPECT_FALSE(drive5.Control().IsRunning());
                CloseMonitor(dlg);
            });
            g_strStationTitles.SetAt(4, "");
        }
    }
}
}  // namespace

namespace {
// The run state, direction and mode a panel shows, "-" for a hidden label.
std::string ShownState(MonitorPanel& p)
{
    std::string s;
    for (CStatic* pLabel : {&p.m_wndRunState, &p.m_wndDirection, &p.m_wndMode})
        s += (pLabel->IsShown() ? pLabel->GetWindowText() : std::string("-")) + "|";
    return s;
}

// Drives running in reverse in program mode: a panel shows their run state, direction and mode
// only from its station's own status. After the opening, a connect and each scroll, the panels are
// looked at on every request and after every message until each has had its station's first
// status read: until then they show none of the three (a station that never answers, none ever);
// afterwards they show what its drive does.
TEST_P(MultiMonitorScrollSeriesTest, APanelShowsNoStateBeforeItsStationsFirstStatus)
{
    const MonitorSeriesCase& series = GetParam();
    const WORD nStatusRegister = series.sim == ESimSeries::VT4600 ? 0x0010 : 0x0020;
    // Station 6 is listed but does not answer; 4 is connected by its panel; 8 stays blank.
    Connect(series.series, "01 02 03 05 06 07 ");
    CMultiMonitorDlg* pDlg = nullptr;
    std::set<int> read;  // the stations whose status was read since the panels took them up
    std::set<std::string> early;
    auto look = [&](const char* pszWhen) {
        if (!pDlg)
            return;
        for (int k = 1; k <= 4; ++k) {
            MonitorPanel& panel = pDlg->Panel(k);
            bool bShowsState = false;
            for (CStatic* pLabel : {&panel.m_wndRunState, &panel.m_wndDirection, &panel.m_wndMode})
                bShowsState = bShowsState || (pLabel->IsShown() && !pLabel->GetWindowText().empty());
            const std::string strShown = ShownState(panel);
            if (bShowsState && !read.count(pDlg->PanelStation(panel)))
                early.insert(std::string(pszWhen) + ": " + panel.m_editCaption.GetWindowText() + " shows " + strShown);
        }
    };
    for (int nStation : {1, 2, 3, 4, 5, 7}) {
        CSimDrive& drive = AddDrive(nStation, series.sim);
        drive.Control().Run(true);
        drive.SetBehaviour(std::make_shared<CWatchedDrive>([&, nStation](CSimDrive&, std::uint16_t first,
                                                                       std::uint16_t, bool bRead) {
            look("at a request");
            if (bRead && first == nStatusRegister)
                read.insert(nStation);
        }));
    }
    // Runs the loop a message at a time, looking after each, until the stations' first status
    // reads have passed and their panels' turns ended.
    auto pumpUntilRead = [&](std::set<int> stations) {
        const std::uint64_t nLimit = m_driver.Clock().NowMicros() + 30'000'000;
        while (m_driver.Clock().NowMicros() < nLimit) {
            const bool bAllRead = std::includes(read.begin(), read.end(), stations.begin(), stations.end());
            if (PumpMessage()) {
                look("after a message");
                continue;
            }
            // Every panel's turn ended: the ring waits for its next tick.
            if (bAllRead)
                return;
            std::uint64_t due = 0;
            ASSERT_TRUE(GetNextTimerDue(due));
            if (due > m_driver.Clock().NowMicros())
                m_driver.Clock().SetMicros(due);
        }
        ADD_FAILURE() << "not every station was read";
    };
    // The 4600VT drive sets the bit that the display names DRV in program mode.
    const std::string strRunning = std::string("运转|反转>>|") +
                                   (series.sim == ESimSeries::KR4600   ? "PRG|"
                                    : series.sim == ESimSeries::VT4600 ? "DRV|"
                                                                       : "-|");

    RunMonitor([&](CMultiMonitorDlg& dlg) {
        pDlg = &dlg;
        look("at the opening");
        pumpUntilRead({1, 2, 3});
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(ShownState(dlg.Panel(k)), strRunning) << k;

        read.erase(4);
        ASSERT_TRUE(m_driver.Click(dlg, dlg.Panel(4).Ids().nConnect));
        pumpUntilRead({1, 2, 3, 4});
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(ShownState(dlg.Panel(k)), strRunning) << k;

        // Station 6 fails its first read (the take-up's, or 4600DN's status read): one box.
        m_driver.AnswerBox(IDOK);
        read.clear();
        ASSERT_TRUE(m_driver.Scroll(dlg, IDC_MULTI_SCROLL, SB_LINEDOWN));
        look("after the scroll down");
        pumpUntilRead({5, 7});
        EXPECT_EQ(ShownState(dlg.Panel(1)), strRunning);
        EXPECT_EQ(ShownState(dlg.Panel(3)), strRunning);
        EXPECT_EQ(BoxTexts().size(), 1u);

        read.clear();
        ASSERT_TRUE(m_driver.Scroll(dlg, IDC_MULTI_SCROLL, SB_LINEUP));
        look("after the scroll up");
        pumpUntilRead({1, 2, 3, 4});
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(ShownState(dlg.Panel(k)), strRunning) << k;
        pDlg = nullptr;
        CloseMonitor(dlg);
    });
    EXPECT_EQ(early, std::set<std::string>{});
}
}  // namespace
