// The read command and its dialogs: the station choice, the group ticks and their refusal, the
// activity, the toolbar and the timer of the series; which groups the job then reads; and a job
// that finds the old document window still open.
#include "ReadFixture.h"

#include "transfer/ReadJob.h"

namespace {
using ReadCommandTest = ReadFixture;

CComboBox& Combo(CDialog& dlg, UINT id)
{
    return *dynamic_cast<CComboBox*>(CTestDriver::Find(dlg, id));
}

std::vector<std::string> Items(CComboBox& combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < combo.GetCount(); ++i)
        items.push_back(combo.GetLBText(i));
    return items;
}

TEST_F(ReadCommandTest, TheDialogOffersTheConnectedStationsAndStoresTheChoice)
{
    StartConnected("4600KR", {5, 2, 12});
    m_bus.AddStation(12, ESimSeries::KR4600, "QXWKLPZC0005UW");
    Read([&](CDialog& dlg) {
        EXPECT_EQ(dlg.GetWindowText(), "读参数");
        CComboBox& combo = Combo(dlg, IDC_READ_STATION);
        EXPECT_EQ(Items(combo), (std::vector<std::string>{"02", "05", "12"}));
        EXPECT_EQ(combo.GetWindowText(), "02");
        for (UINT id : {IDC_GROUP_SN, IDC_GROUP_CN, IDC_GROUP_AN, IDC_GROUP_BN})
            EXPECT_EQ(dlg.IsDlgButtonChecked(id), 1u) << id;
        // 4600KR has no On group: its box is never shown.
        EXPECT_FALSE(CTestDriver::Find(dlg, IDC_GROUP_ON)->IsWindowVisible());
        EXPECT_TRUE(m_driver.Select(dlg, IDC_READ_STATION, 2));
        EXPECT_TRUE(m_driver.Click(dlg, IDC_GROUP_SN));
        EXPECT_TRUE(m_driver.Click(dlg, IDC_GROUP_BN));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    EXPECT_EQ(g_strDocStation, "0C");
    const CMainFrameState& frame = MainFrameState();
    EXPECT_EQ(std::vector<int>({frame.m_bGroupSn, frame.m_bGroupCn, frame.m_bGroupAn, frame.m_bGroupBn, frame.m_bGroupOn}),
              std::vector<int>({0, 1, 1, 0, 0}));
    EXPECT_EQ(Requests().front(), "0101 1");
    EXPECT_EQ(m_line.Writes().front()[0], 12);
    EXPECT_EQ(g_strActivity, "变频器读出数据");
}

TEST_F(ReadCommandTest, NoGroupTickedIsRefusedAndTheDialogStays)
{
    StartConnected("4600KR", {4});
    m_bus.AddStation(4, ESimSeries::KR4600, "QXWKLPZC0005UW");
    m_driver.OnDialog(IDD_READ_PARAMS, [&](CDialog& dlg) {
        for (UINT id : {IDC_GROUP_SN, IDC_GROUP_CN, IDC_GROUP_AN, IDC_GROUP_BN})
            EXPECT_TRUE(m_driver.Click(dlg, id));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    })
        .AnswerBox(IDOK)
        .OnDialog(IDD_READ_PARAMS, [&](CDialog& dlg) {
            EXPECT_EQ(m_driver.Boxes().back().text, "请先选择一参数！");
            EXPECT_EQ(m_driver.Boxes().back().icon, UINT(MB_ICONINFORMATION));
            // The station and the groups were stored before the check.
            EXPECT_EQ(g_strDocStation, "04");
            EXPECT_EQ(MainFrameState().m_bGroupSn, 0);
            EXPECT_TRUE(m_driver.Click(dlg, IDC_GROUP_AN));
            EXPECT_TRUE(m_driver.Click(dlg, IDOK));
        });
    Main()->SendMessage(WM_COMMAND, ID_READ_PARAMS);
    EXPECT_TRUE(Main()->m_wndToolBar.GetToolBarCtrl().IsButtonIndeterminate(ID_CONNECT));
    EXPECT_TRUE(m_line.Writes().empty());
    m_driver.Advance(CMainFrame::JOB_TIMER_MS);
    // Only An besides the capacity: Sn-01 and Sn-61 hold the drive's texts, the other Sn texts none.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"0101 1", "013D 1", "0400 8", "0408 8", "0410 1"}));
    EXPECT_EQ(g_strSnValues[0], "004");
    EXPECT_EQ(g_strSnValues[60], "0");
    EXPECT_EQ(g_strSnValues[1], "");
    EXPECT_EQ(g_strCnValues[0], "");
    EXPECT_EQ(g_strModel, "QXWKLPZC0005UW");
    EXPECT_EQ(g_strActivity, "变频器读出数据");
}

TEST_F(ReadCommandTest, The4700HLOnBoxIsShownTickedAndAloneItIsEnough)
{
    StartConnected("4700HL", {1});
    m_bus.AddStation(1, ESimSeries::HL4700, "QXWHLPZE0010UW");
    m_driver.OnDialog(IDD_READ_PARAMS, [&](CDialog& dlg) {
        EXPECT_TRUE(CTestDriver::Find(dlg, IDC_GROUP_ON)->IsWindowVisible());
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_GROUP_ON), 1u);
        for (UINT id : {IDC_GROUP_SN, IDC_GROUP_CN, IDC_GROUP_AN, IDC_GROUP_BN, IDC_GROUP_ON})
            EXPECT_TRUE(m_driver.Click(dlg, id));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    })
        .AnswerBox(IDOK)
        .OnDialog(IDD_READ_PARAMS, [&](CDialog& dlg) {
            EXPECT_EQ(m_driver.Boxes().back().text, "请先选择一参数！");
            EXPECT_TRUE(m_driver.Click(dlg, IDC_GROUP_ON));
            EXPECT_TRUE(m_driver.Click(dlg, IDOK));
        });
    Main()->SendMessage(WM_COMMAND, ID_READ_PARAMS);
    m_driver.Advance(CMainFrame::JOB_TIMER_MS);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"0101 1", "0300 8", "0308 8", "0310 8"}));
    EXPECT_EQ(g_strOnValues[3], "----");
    EXPECT_EQ(g_strOnValues[13], "----");
    EXPECT_NE(g_strOnValues[2], "----");
}

TEST_F(ReadCommandTest, Without4700HLOnTheJobShowsNoFifthWindow)
{
    StartConnected("4700HL", {1});
    m_bus.AddStation(1, ESimSeries::HL4700, "QXWHLPZE0010UW");
    CProgressWindowCounter counter;
    Read([&](CDialog& dlg) {
        EXPECT_TRUE(m_driver.Click(dlg, IDC_GROUP_ON));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    EXPECT_EQ(counter.m_nCreated, 4);
    EXPECT_EQ(Requests().back(), "0518 2");
    EXPECT_EQ(g_strOnValues[0], "");
}

TEST_F(ReadCommandTest, A4600DNReadWithoutSnFollowsModeZeroAndKeepsItsSn13)
{
    StartConnected("4600DN", {1});
    CSimDrive& drive = m_bus.AddStation(1, ESimSeries::DN4600);
    // The drive is in mode "10", whose Cn list differs; its Sn is not read.
    drive.SetParameter("Sn", 13, 2);
    m_driver.OnDialog(IDD_READ_PARAMS, [&](CDialog& dlg) {
        EXPECT_FALSE(CTestDriver::Find(dlg, IDC_GROUP_ON)->IsWindowVisible());
        EXPECT_TRUE(m_driver.Click(dlg, IDC_GROUP_SN));
        EXPECT_TRUE(m_driver.Click(dlg, IDC_GROUP_AN));
        EXPECT_TRUE(m_driver.Click(dlg, IDC_GROUP_BN));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    // The mode "10" drive refuses the registers it leaves out: the first Cn block of mode "00"
    // reaches them, so the job ends there after the link's box.
    m_driver.AnswerBox(IDOK);
    Main()->SendMessage(WM_COMMAND, ID_READ_PARAMS);
    m_driver.Advance(CMainFrame::JOB_TIMER_MS);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"0200 8"}));

    // A drive in mode "01": the mode "00" lists, and the document's Sn-13 is "00".
    drive.SetParameter("Sn", 13, 1);
    m_line.SetRemote(SimBusRemote(m_bus));
    m_driver.ClearBoxes();
    Read([&](CDialog& dlg) {
        EXPECT_TRUE(m_driver.Click(dlg, IDC_GROUP_SN));
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    EXPECT_TRUE(m_driver.Boxes().empty());
    const std::vector<std::string> all = Requests();
    EXPECT_EQ(std::vector<std::string>(all.begin() + 1, all.end()),
              (std::vector<std::string>{"0200 8", "0208 8", "0210 8", "0218 8", "0220 8", "0228 2", "0400 8", "0408 1",
                                        "0500 8", "0508 4"}));
    EXPECT_EQ(g_strSnValues[12], "00");
    EXPECT_EQ(g_strSnValues[0], "");
    EXPECT_EQ(g_strActivity, "变频器读出数据");
}

TEST_F(ReadCommandTest, The4600VTDialogChoosesTheStationAndArmsItsOwnTimer)
{
    StartConnected("4600VT", {9, 3});
    m_bus.AddStation(3, ESimSeries::VT4600, "QXWVLRZE0001UW");
    Read([&](CDialog& dlg) {
        EXPECT_EQ(dlg.GetWindowText(), "选择");
        EXPECT_EQ(CTestDriver::Find(dlg, IDOK)->GetWindowText(), "读取");
        CComboBox& combo = Combo(dlg, IDC_STATION_CHOICE);
        EXPECT_EQ(Items(combo), (std::vector<std::string>{"03", "09"}));
        EXPECT_EQ(combo.GetCurSel(), 0);
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    EXPECT_EQ(g_strDocStation, "03");
    EXPECT_EQ(Requests().front(), "011C 1");
    EXPECT_EQ(g_strPnValues[76], "----");
    EXPECT_EQ(g_strModel, "QXWVLRZE0001UW");
}

TEST_F(ReadCommandTest, WithNoStationConnectedTheChoiceIsStationZero)
{
    StartConnected("4600VT", {});
    Read([&](CDialog& dlg) {
        EXPECT_EQ(Combo(dlg, IDC_STATION_CHOICE).GetCount(), 0);
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    }, 1);
    EXPECT_EQ(g_strDocStation, "00");
    EXPECT_EQ(Requests(), (std::vector<std::string>{"011C 1"}));
    EXPECT_EQ(m_line.Writes().front()[0], 0);
}

TEST_F(ReadCommandTest, CancelSetsTheActivityAndStartsNothing)
{
    StartConnected("4600KR", {1});
    g_strModel = "QXWKLPZC0005UW";
    CStatusBar& bar = Main()->m_wndStatusBar;
    bar.SetPaneText(0, "x");
    bar.SetPaneText(4, "x");
    ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
    Read([&](CDialog& dlg) {
        // The document window went first; the model pane shows what the window's end left.
        EXPECT_EQ(Main()->MDIGetActive(), nullptr);
        EXPECT_EQ(bar.GetPaneText(3), "机种: ");
        EXPECT_EQ(bar.GetPaneText(0), "");
        EXPECT_EQ(bar.GetPaneText(4), "  离线编辑   ");
        EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL));
    });
    m_driver.Advance(1000);
    EXPECT_EQ(g_strActivity, "读参数...");
    EXPECT_TRUE(m_line.Writes().empty());
    EXPECT_FALSE(Main()->m_wndToolBar.GetToolBarCtrl().IsButtonIndeterminate(ID_READ_PARAMS));
}

TEST_F(ReadCommandTest, OnlyTheReadTimersRunAJob)
{
    StartConnected("4600KR", {1});
    m_bus.AddStation(1, ESimSeries::KR4600);
    g_strDocStation = "01";
    MainFrameState().m_bGroupAn = 1;
    // Timer 2 runs the drive comparison's read, timer 3 the write job (each tested with it).
    for (UINT id : {5u, 6u}) {
        Main()->SetTimer(id, CMainFrame::JOB_TIMER_MS);
        m_driver.Advance(CMainFrame::JOB_TIMER_MS);
    }
    EXPECT_TRUE(m_line.Writes().empty());
    Main()->SetTimer(CMainFrame::IDT_READ_PARAMS, CMainFrame::JOB_TIMER_MS);
    m_driver.Advance(CMainFrame::JOB_TIMER_MS);
    const size_t nRequests = m_line.Writes().size();
    EXPECT_EQ(nRequests, 5u);
    // The timer went with its job: it does not come again.
    m_driver.Advance(1000);
    EXPECT_EQ(m_line.Writes().size(), nRequests);
}

// When the old document window stayed open, the job renews that document instead of making a
// second one; the read of the three series renames it, the 4600VT read leaves its title.
TEST_F(ReadCommandTest, AnOpenDocumentIsRenewed)
{
    for (const char* pszSeries : {"4600KR", "4600VT"}) {
        SCOPED_TRACE(pszSeries);
        const bool bVT = std::string(pszSeries) == "4600VT";
        if (!bVT)
            StartConnected(pszSeries, {1});
        g_strSeries = pszSeries;
        m_bus.AddStation(1, bVT ? ESimSeries::VT4600 : ESimSeries::KR4600);
        CDocument* pDoc = g_pDocTemplate->OpenDocumentFile(nullptr);
        ASSERT_NE(pDoc, nullptr);
        pDoc->SetTitle("泵站");
        g_strDocStation = "01";
        MainFrameState().m_bGroupAn = 1;
        if (bVT)
            Main()->ReadDriveParamsVT();
        else
            Main()->ReadDriveParams();
        EXPECT_EQ(Main()->GetActiveDocument(), pDoc);
        EXPECT_EQ(g_pDocTemplate->GetDocuments().size(), 1u);
        EXPECT_EQ(pDoc->GetTitle(), bVT ? "泵站" : "Untitled");
        EXPECT_EQ(g_strActivity, "变频器读出数据");
        pDoc->OnCloseDocument();
    }
}
}  // namespace
