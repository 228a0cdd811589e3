// The connect-all scan on the virtual line: stations 1 to 31 one per step on the dialog's two
// timers, the result at the end, Cancel, and the connect dialog while a scan runs.
#include "ConnectFixture.h"
#include "SessionEndChild.h"

namespace {
class ConnectAllDlgTest : public ConnectFixture, public ::testing::WithParamInterface<SeriesCase> {
protected:
    // Runs the connect command in mode "所有变频器" and leaves the scan running.
    void StartScan()
    {
        Connect([&](CDialog& dlg) {
            EXPECT_TRUE(m_driver.Click(dlg, IDC_DEFAULTS));
            EXPECT_TRUE(m_driver.Click(dlg, IDC_ALL_STATIONS));
            EXPECT_TRUE(m_driver.Click(dlg, IDOK));
        });
        ASSERT_TRUE(CConnectAllDlg::IsScanRunning());
    }
    // Runs the clock until n stations have been probed.
    void RunUntilProbed(size_t n)
    {
        while (m_line.Writes().size() < n && CConnectAllDlg::IsScanRunning())
            m_driver.Advance(10);
    }
    std::vector<std::string> AllProbes() const
    {
        std::vector<std::string> frames;
        for (BYTE s = 1; s <= 31; ++s)
            frames.push_back(Probe(s));
        return frames;
    }
};

TEST_P(ConnectAllDlgTest, ScansStationsOneToThirtyOneAndConnectsAtTheEnd)
{
    StartWith(GetParam());
    StartScan();
    CConnectAllDlg* pScan = g_pConnectAllDlg;
    EXPECT_TRUE(pScan->IsWindowVisible());
    EXPECT_EQ(m_driver.ModalDialog(), nullptr);
    // Centred over the main window, halves truncated.
    CRect frame, wnd;
    Main()->GetWindowRect(&frame);
    pScan->GetWindowRect(&wnd);
    EXPECT_EQ(wnd.left, frame.left + frame.Width() / 2 - wnd.Width() / 2);
    EXPECT_EQ(wnd.top, frame.top + frame.Height() / 2 - wnd.Height() / 2);

    // The first probe comes 300 ms after the window opened.
    m_driver.Advance(299);
    EXPECT_TRUE(m_line.Writes().empty());
    m_driver.Advance(1);
    EXPECT_EQ(m_line.Writes().size(), 1u);
    // Found stations are listed at once; the connection counts only at the end.
    RunUntilProbed(8);
    EXPECT_EQ(g_strConnectedStations, "01 03 07 ");
    EXPECT_EQ(g_bConnected, 0);
    // The port is the scan's: neither opened again nor disturbed.
    EXPECT_EQ(g_modbusLink.Open("COM1:"), -1);

    m_driver.AnswerBox(IDOK).AnswerBox(IDOK);
    RunUntilProbed(32);
    m_driver.Advance(1000);
    EXPECT_EQ(Writes(), AllProbes());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "02 04 05 06 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 "
                              " 无法连接！",
                              "连接成功！"}));
    EXPECT_EQ(BoxIcons(), (std::vector<UINT>{MB_ICONWARNING, MB_ICONINFORMATION}));
    EXPECT_EQ(g_bConnected, 1);
    EXPECT_EQ(g_strConnectedStations, "01 03 07 ");
    EXPECT_EQ(g_strFailedStations, "");
    EXPECT_TRUE(m_line.IsOpen());
    // The window is gone, the object stays held; the bar stood at 0 for station 1 and 30 for 31.
    EXPECT_FALSE(CConnectAllDlg::IsScanRunning());
    EXPECT_EQ(g_pConnectAllDlg, pScan);
    ASSERT_EQ(m_scanPositions.size(), 31u);
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(m_scanPositions[size_t(i)], i);
    EXPECT_TRUE(Main()->IsCommandEnabled(ID_CONNECT));
}

// The session ends while station 3 is probed: the probe's exchange finishes, no station after it
// is probed, nothing counts as connected, and stderr names the stations not scanned. The program
// ends by the signal.
TEST_P(ConnectAllDlgTest, ASessionEndEndsTheScanAfterTheProbeUnderWay)
{
    StartWith(GetParam());
    const EndedChild ended = CSessionEndChild::Run(m_dir, [&] {
        m_line.SetRemote([&, serve = SimBusRemote(m_bus)](const std::vector<BYTE>& request,
                                                           std::uint64_t atMicros) mutable {
            CSessionEndChild::Note(Bytes(request));
            if (request[0] == 3)
                CSessionEndChild::EndSession();
            return serve(request, atMicros);
        });
        StartScan();
        RunUntilProbed(32);
        m_driver.Advance(1000);
    });
    EXPECT_TRUE(EndedBySessionEnd(ended)) << ended.nStatus << "\n" << ended.strErr;
    EXPECT_EQ(ended.notes, Probes({1, 2, 3}));
    EXPECT_NE(ended.strErr.find("parvitune: the session has ended; not scanned: stations 4-31, nothing connected\n"),
              std::string::npos)
        << ended.strErr;
}

TEST_P(ConnectAllDlgTest, CancelEndsTheScanAtTheNextStepAndLeavesNothingConnected)
{
    StartWith(GetParam());
    StartScan();
    RunUntilProbed(4);
    EXPECT_EQ(g_strConnectedStations, "01 03 ");
    EXPECT_TRUE(m_driver.Click(*g_pConnectAllDlg, IDCANCEL));
    // At once: the port closed and the stations found so far gone with it.
    EXPECT_FALSE(m_line.IsOpen());
    EXPECT_EQ(g_strConnectedStations, "");
    EXPECT_EQ(g_strFailedStations, "");
    EXPECT_TRUE(CConnectAllDlg::IsScanRunning());
    m_driver.Advance(200);
    EXPECT_FALSE(CConnectAllDlg::IsScanRunning());
    m_driver.Advance(5000);
    EXPECT_EQ(Writes(), Probes({1, 2, 3, 4}));
    EXPECT_TRUE(m_driver.Boxes().empty());
    EXPECT_EQ(g_bConnected, 0);
    EXPECT_EQ(g_strConnectedStations, "");

    // A new scan replaces the held object and finds the stations again.
    StartScan();
    m_driver.AnswerBox(IDOK).AnswerBox(IDOK);
    m_driver.Advance(15000);
    EXPECT_EQ(g_bConnected, 1);
    EXPECT_EQ(g_strConnectedStations, "01 03 07 ");
}

INSTANTIATE_TEST_SUITE_P(EverySeries, ConnectAllDlgTest, ::testing::ValuesIn(kSeriesCases),
                         [](const auto& info) { return std::string("S") + info.param.series; });

using ConnectAllDlgKRTest = ConnectAllDlgTest;

TEST_F(ConnectAllDlgKRTest, ASecondConnectDuringTheScanIsRefusedAndTheScanGoesOn)
{
    StartWith(kSeriesCases[0]);
    StartScan();
    RunUntilProbed(2);
    // The command is off, and a connect dialog opened all the same offers only "关闭".
    EXPECT_FALSE(Main()->IsCommandEnabled(ID_CONNECT));
    m_driver.OnDialog(IDD_CONNECT, [&](CDialog& dlg) {
        EXPECT_FALSE(CTestDriver::Find(dlg, IDOK)->IsWindowEnabled());
        EXPECT_FALSE(CTestDriver::Find(dlg, IDC_DISCONNECT)->IsWindowEnabled());
        EXPECT_FALSE(m_driver.Click(dlg, IDOK));
        EXPECT_FALSE(m_driver.Click(dlg, IDC_DISCONNECT));
        EXPECT_TRUE(m_driver.PressKey(VK_RETURN));
        EXPECT_EQ(m_driver.ModalDialog(), &dlg);
        EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL));
    });
    CConnectDlg dlg(Main());
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(g_strConnectedStations, "01 ");

    m_driver.AnswerBox(IDOK).AnswerBox(IDOK);
    m_driver.Advance(15000);
    EXPECT_EQ(Writes(), AllProbes());
    EXPECT_EQ(g_bConnected, 1);
    EXPECT_EQ(g_strConnectedStations, "01 03 07 ");
    EXPECT_TRUE(m_line.IsOpen());
}

// Cancel taken at each kind of step boundary: before the first probe, between two probes (the
// pause timer armed, or the step timer), and after the probe of station 31, before the step that
// ends the scan. Each ends as a cancel: no box, the port closed, nothing connected, and the
// connect dialog offers 连接 again.
struct CancelPoint {
    const char* pszName;
    size_t nProbed;  // probes on the line when Cancel is taken
    DWORD nLaterMs;  // and how long after the last of them
};

const CancelPoint kCancelPoints[] = {
    {"BeforeTheFirstProbe", 0, 100},    {"AfterTheFirstProbe", 1, 0},  {"BeforeTheSecondProbe", 1, 60},
    {"AfterTheThirtiethProbe", 30, 0}, {"AfterTheLastProbe", 31, 0}, {"BeforeTheScanCompletes", 31, 60},
};

TEST_F(ConnectAllDlgKRTest, ACancelAtAnyStepBoundaryEndsTheScanAsACancel)
{
    StartWith(kSeriesCases[0]);
    for (const CancelPoint& point : kCancelPoints) {
        SCOPED_TRACE(point.pszName);
        m_driver.ClearBoxes();
        const size_t nBefore = m_line.Writes().size();
        StartScan();
        RunUntilProbed(nBefore + point.nProbed);
        m_driver.Advance(point.nLaterMs);
        ASSERT_EQ(m_line.Writes().size(), nBefore + point.nProbed);
        ASSERT_TRUE(m_driver.Click(*g_pConnectAllDlg, IDCANCEL));
        m_driver.Advance(5000);

        EXPECT_FALSE(CConnectAllDlg::IsScanRunning());
        EXPECT_EQ(m_line.Writes().size(), nBefore + point.nProbed);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
        EXPECT_EQ(g_bConnected, 0);
        EXPECT_EQ(g_strConnectedStations, "");
        EXPECT_EQ(g_strFailedStations, "");
        EXPECT_FALSE(m_line.IsOpen());
        Idle();
        EXPECT_EQ(Main()->m_wndStatusBar.GetPaneText(1), LoadStringResource(ID_INDICATOR_STATIONS));
        EXPECT_TRUE(Main()->IsCommandEnabled(ID_CONNECT));
        m_driver.OnDialog(IDD_CONNECT, [&](CDialog& dlg) {
            EXPECT_TRUE(CTestDriver::Find(dlg, IDOK)->IsWindowEnabled());
            EXPECT_FALSE(CTestDriver::Find(dlg, IDC_DISCONNECT)->IsWindowEnabled());
            EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL));
        });
        Main()->SendMessage(WM_COMMAND, ID_CONNECT);
    }
}

TEST_F(ConnectAllDlgKRTest, NoAnswerClosesThePortWithOneBox)
{
    m_series = kSeriesCases[0];
    ASSERT_TRUE(Start());
    StartScan();
    m_driver.AnswerBox(IDOK);
    m_driver.Advance(15000);
    EXPECT_EQ(Writes(), AllProbes());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"连接不成功！"});
    EXPECT_EQ(g_strFailedStations, "");
    EXPECT_EQ(g_bConnected, 0);
    EXPECT_FALSE(m_line.IsOpen());
    EXPECT_FALSE(CConnectAllDlg::IsScanRunning());
}
}  // namespace
