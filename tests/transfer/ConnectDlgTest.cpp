// The connect dialog on the virtual line: probing a list from its last station to its first,
// the boxes, the connected list and the panes, disconnecting, the refusals, and the settings
// kept per series.
#include "ConnectFixture.h"

namespace {
// Drives the connect dialog and checks each attempt from several sides: the probes written to the
// line, the boxes shown, and the globals and status panes left behind. Dialog handlers and box
// answers are queued on the test driver before the command is sent, because the modal dialog
// returns only after they have run. The first test runs once per series case; the others start
// from the first case, and one of them switches the series itself.
class ConnectDlgTest : public ConnectFixture, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(ConnectDlgTest, ConnectsTheAnsweringStationsOfAListAndDisconnects)
{
    StartWith(GetParam());
    g_strModel = "QXWTESTMODEL01";
    CStatusBar& bar = Main()->m_wndStatusBar;
    // Marks both panes, so that the later checks show the connect rewrote them; an empty pane 0
    // would otherwise prove nothing.
    bar.SetPaneText(0, "x");
    bar.SetPaneText(4, "x");
    Connect(
        [&](CDialog& dlg) {
            EXPECT_TRUE(CTestDriver::Find(dlg, IDOK)->IsWindowEnabled());
            EXPECT_FALSE(CTestDriver::Find(dlg, IDC_DISCONNECT)->IsWindowEnabled());
            ConnectList(dlg, "1,3,5-12");
        },
        2);

    // 5-12 expands to eight stations, ten with 1 and 3. They are probed from the end of the list,
    // so 12 goes first.
    EXPECT_EQ(Writes(), Probes({12, 11, 10, 9, 8, 7, 6, 5, 3, 1}));
    // The silent stations read in list order although they were probed backwards.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"05 06 08 09 10 11 12  无法连接！", "连接成功！"}));
    EXPECT_EQ(BoxIcons(), (std::vector<UINT>{MB_ICONWARNING, MB_ICONINFORMATION}));
    EXPECT_EQ(g_bConnected, 1);
    EXPECT_EQ(g_strConnectedStations, "01 03 07 ");
    // Empty after the attempt, even though the first box has just named seven silent stations.
    EXPECT_EQ(g_strFailedStations, "");
    // Station 1 heads the list and so is probed last; its number is the one that remains.
    EXPECT_EQ(g_strProbeStation, "01");
    EXPECT_TRUE(m_line.IsOpen());
    EXPECT_EQ(bar.GetPaneText(3), "机种: QXWTESTMODEL01");
    EXPECT_EQ(bar.GetPaneText(0), "");
    EXPECT_EQ(bar.GetPaneText(4), "  离线编辑   ");
    // Pane 1 is read only after an idle pass, unlike the panes above.
    Idle();
    EXPECT_EQ(bar.GetPaneText(1), "连接站别: 01 03 07 ");

    // While connected the dialog offers only "断开"; it leaves nothing connected and the port closed.
    m_driver.ClearBoxes();
    Connect([&](CDialog& dlg) {
        EXPECT_FALSE(m_driver.Click(dlg, IDOK));
        EXPECT_TRUE(m_driver.Click(dlg, IDC_DISCONNECT));
    });
    EXPECT_TRUE(m_driver.Boxes().empty());
    EXPECT_EQ(g_bConnected, 0);
    EXPECT_EQ(g_strConnectedStations, "");
    EXPECT_FALSE(m_line.IsOpen());
    // Still the ten probes of the connect: disconnecting writes nothing to the line.
    EXPECT_EQ(m_line.Writes().size(), 10u);
    Idle();
    EXPECT_EQ(bar.GetPaneText(1), LoadStringResource(ID_INDICATOR_STATIONS));
}

INSTANTIATE_TEST_SUITE_P(EverySeries, ConnectDlgTest, ::testing::ValuesIn(kSeriesCases),
                         [](const auto& info) { return std::string("S") + info.param.series; });

using ConnectDlgKRTest = ConnectFixture;

TEST_F(ConnectDlgKRTest, TheListIsKeptInListOrderAndEachStationOnce)
{
    StartWith(kSeriesCases[0]);
    m_bus.AddStation(12, ESimSeries::KR4600);
    Connect([&](CDialog& dlg) { ConnectList(dlg, "12,3,3"); }, 1);
    // The repeated 3 is probed twice, but its second answer adds no second entry to the connected
    // list.
    EXPECT_EQ(Writes(), Probes({3, 3, 12}));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"连接成功！"});
    EXPECT_EQ(g_strConnectedStations, "12 03 ");
}

TEST_F(ConnectDlgKRTest, RefusalsKeepTheDialogOpenAndAListWithoutAnswerClosesThePort)
{
    StartWith(kSeriesCases[0]);
    // A station left from before shows which failures touch the list: it survives the refusals
    // made before the port is opened and is gone once opening has failed.
    g_strConnectedStations = "05 ";
    // One command runs this whole chain: after each box the same dialog is handled again. The
    // checks at the top of a handler therefore judge the attempt made by the handler before it.
    m_driver.OnDialog(IDD_CONNECT, [&](CDialog& dlg) { ConnectList(dlg, ""); })
        .AnswerBox(IDOK)
        .OnDialog(IDD_CONNECT, [&](CDialog& dlg) {
            EXPECT_EQ(m_driver.Boxes().back().text, "请先指定站别！");
            EXPECT_EQ(m_driver.Boxes().back().icon, UINT(MB_ICONINFORMATION));
            // A station above 99: refused before the port is opened.
            ConnectList(dlg, "5-200");
        })
        .AnswerBox(IDOK)
        .OnDialog(IDD_CONNECT, [&](CDialog& dlg) {
            EXPECT_EQ(m_driver.Boxes().back().text, "请先指定站别！");
            EXPECT_FALSE(m_line.IsOpen());
            EXPECT_TRUE(m_line.Writes().empty());
            ConnectList(dlg, "100");
        })
        .AnswerBox(IDOK)
        .OnDialog(IDD_CONNECT, [&](CDialog& dlg) {
            EXPECT_EQ(m_driver.Boxes().back().text, "请先指定站别！");
            EXPECT_EQ(g_strConnectedStations, "05 ");
            // The port is held elsewhere: it does not open, and the connected list is emptied.
            m_busyPort = m_line.OpenPort();
            ConnectList(dlg, "1");
        })
        .AnswerBox(IDOK)
        .OnDialog(IDD_CONNECT, [&](CDialog& dlg) {
            EXPECT_EQ(m_driver.Boxes().back().text, "请检查另一端口！");
            // Zero means that this box carries no icon, unlike the station refusals.
            EXPECT_EQ(m_driver.Boxes().back().icon, 0u);
            EXPECT_EQ(g_strConnectedStations, "");
            EXPECT_EQ(dlg.GetDlgItemText(IDC_STATION_LIST), "1");
            // Releases the port so that the next attempt can open it; otherwise it would end in
            // the busy-port box again.
            m_busyPort.reset();
            // No station at all: the port opens, nothing is probed, and it is closed again.
            ConnectList(dlg, "8-5");
        })
        .AnswerBox(IDOK);
    Main()->SendMessage(WM_COMMAND, ID_CONNECT);
    // Three station refusals, one busy port and one attempt without an answer.
    EXPECT_EQ(BoxTexts().size(), 5u);
    EXPECT_EQ(m_driver.Boxes().back().text, "连接不成功！");
    EXPECT_EQ(m_driver.Boxes().back().icon, UINT(MB_ICONINFORMATION));
    EXPECT_TRUE(m_line.Writes().empty());
    EXPECT_FALSE(m_line.IsOpen());
    EXPECT_EQ(g_bConnected, 0);
}

TEST_F(ConnectDlgKRTest, NoAnswerShowsNoListOfSilentStations)
{
    StartWith(kSeriesCases[0]);
    Connect([&](CDialog& dlg) { ConnectList(dlg, "2,4"); }, 1);
    EXPECT_EQ(Writes(), Probes({4, 2}));
    // With no station connected, the failure box stands alone; the box naming silent stations
    // appears only beside a success.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"连接不成功！"});
    EXPECT_EQ(g_strFailedStations, "");
    EXPECT_FALSE(m_line.IsOpen());
    EXPECT_EQ(g_bConnected, 0);
}

TEST_F(ConnectDlgKRTest, SettingsAreKeptPerSeriesFromAFailedAttemptOn)
{
    StartWith(kSeriesCases[0]);
    // Holding the port makes the first attempt fail after the settings have been read, which shows
    // that they are stored without a connection.
    m_busyPort = m_line.OpenPort();
    m_driver.OnDialog(IDD_CONNECT, [&](CDialog& dlg) {
        // Everything at its start value, and the 4600KR baud rates.
        for (UINT id : {IDC_PORT_COM1, IDC_BAUD_1, IDC_DATA_BITS_7, IDC_PARITY_EVEN, IDC_STOP_BITS_1, IDC_SINGLE})
            EXPECT_EQ(dlg.IsDlgButtonChecked(id), 1u) << id;
        EXPECT_EQ(dlg.GetDlgItemText(IDC_STATION_LIST), "1");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_BAUD_1), "1200");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_BAUD_4), "9600");
        for (UINT id : {IDC_BAUD_3, IDC_DATA_BITS_8, IDC_PARITY_ODD, IDC_STOP_BITS_2})
            EXPECT_TRUE(m_driver.Click(dlg, id));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    })
        .AnswerBox(IDOK)
        .OnDialog(IDD_CONNECT, [&](CDialog& dlg) { EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL)); });
    Main()->SendMessage(WM_COMMAND, ID_CONNECT);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"请检查另一端口！"});
    // The record holds zero-based choices: the third baud button gives 2, and the second choice of
    // data bits, parity and stop bits gives 1 each.
    EXPECT_EQ(std::vector<int>(std::begin(MainFrameState().m_nConnectKR), std::end(MainFrameState().m_nConnectKR)),
              (std::vector<int>{0, 2, 1, 1, 1, 0}));
    EXPECT_EQ(g_nBaudIndex, 2);
    EXPECT_EQ(g_nParityIndex, 1);

    // A newly opened dialog has to show the choices of the failed attempt, not the start values.
    Connect([&](CDialog& dlg) {
        for (UINT id : {IDC_PORT_COM1, IDC_BAUD_3, IDC_DATA_BITS_8, IDC_PARITY_ODD, IDC_STOP_BITS_2, IDC_SINGLE})
            EXPECT_EQ(dlg.IsDlgButtonChecked(id), 1u) << id;
        EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL));
    });

    // Another series has its own record, its own baud rates and its own defaults.
    g_strSeries = "4700HL";
    // The 4700HL dialog opens on its own start values; the third baud button and odd parity chosen
    // for 4600KR do not carry over.
    Connect([&](CDialog& dlg) {
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_BAUD_1), 1u);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PARITY_EVEN), 1u);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_BAUD_1), "2400");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_BAUD_4), "19200");
        EXPECT_TRUE(m_driver.Click(dlg, IDC_ALL_STATIONS));
        EXPECT_FALSE(CTestDriver::Find(dlg, IDC_STATION_LIST)->IsWindowEnabled());
        EXPECT_TRUE(m_driver.Click(dlg, IDC_DEFAULTS));
        for (UINT id : {IDC_PORT_COM1, IDC_BAUD_4, IDC_DATA_BITS_8, IDC_PARITY_NONE, IDC_STOP_BITS_2, IDC_SINGLE})
            EXPECT_EQ(dlg.IsDlgButtonChecked(id), 1u) << id;
        // The defaults leave the edit as the mode radio left it.
        EXPECT_FALSE(CTestDriver::Find(dlg, IDC_STATION_LIST)->IsWindowEnabled());
        EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL));
    });
    g_strSeries = "4600KR";
    Connect([&](CDialog& dlg) {
        EXPECT_TRUE(m_driver.Click(dlg, IDC_DEFAULTS));
        // The same button means another rate in another series: the second is 2400 here, while
        // 2400 was the first for 4700HL.
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_BAUD_2), 1u);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_BAUD_2), "2400");
        EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL));
    });
    // Closing stores nothing.
    EXPECT_EQ(MainFrameState().m_nConnectKR[1], 2);
    // The 4600KR dialog was cancelled with the second baud button chosen, so storing on close
    // would have turned the 2 above into 1.
    EXPECT_EQ(MainFrameState().m_nConnectHL[5], 0);
}

TEST_F(ConnectDlgKRTest, ConnectClosesTheDocumentWindowFirst)
{
    StartWith(kSeriesCases[0]);
    // Without an open document the check inside the handler would pass trivially.
    ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
    Connect([&](CDialog& dlg) {
        // Checked while the dialog is open: the document window is already gone by then, so
        // cancelling the dialog does not keep it.
        EXPECT_EQ(Main()->MDIGetActive(), nullptr);
        EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL));
    });
    EXPECT_EQ(g_bConnected, 0);
}
}  // namespace
