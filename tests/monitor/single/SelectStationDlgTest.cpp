// The station choice before the monitor: the connected stations offered, the identification
// reads of the chosen one, the model they give, and the main window told of it.
#include "MonitorFixture.h"

#include "monitor/single/SelectStationDlg.h"

namespace {
class SelectStationTest : public MonitorFixture {
protected:
    void SetUp() override
    {
        MonitorFixture::SetUp();
        ListenAsMainWindow();
    }
    // Runs the dialog; actions choose and press a button.
    int Choose(CSelectStationDlg& dlg, const std::function<void(CDialog&)>& actions)
    {
        m_requests.clear();
        m_startMs = m_driver.Clock().NowMs();
        m_driver.OnDialog(IDD_SELECT_STATION, actions);
        return dlg.DoModal();
    }
};

TEST_F(SelectStationTest, OffersTheConnectedStationsInOrder)
{
    Connect("4600DN", "12 03 05 ");
    CSelectStationDlg dlg;
    Choose(dlg, [&](CDialog&) {
        EXPECT_EQ(dlg.m_bStationOK, 1);
        ASSERT_EQ(dlg.m_comboStation.GetCount(), 3);
        EXPECT_EQ(dlg.m_comboStation.GetLBText(0), "03");
        EXPECT_EQ(dlg.m_comboStation.GetLBText(1), "05");
        EXPECT_EQ(dlg.m_comboStation.GetLBText(2), "12");
        EXPECT_EQ(dlg.m_comboStation.GetCurSel(), 0);
        EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL));
    });
    EXPECT_TRUE(m_requests.empty());
}

TEST_F(SelectStationTest, KRReadsCapacityLoadFlagAndCn34OfTheChosenStation)
{
    Connect("4600KR", "03 05 12 ");
    CSimDrive& drive = AddDrive(12, ESimSeries::KR4600);
    drive.SetParameter("Sn", 1, 5);   // "005"
    drive.SetParameter("Sn", 61, 1);  // with the load flag: the 7.5 kW drive run as 10 kW
    g_strModel = "QXWKLPZC0001UW";
    CSelectStationDlg dlg;
    const int nResult = Choose(dlg, [&](CDialog& d) {
        EXPECT_TRUE(m_driver.Select(d, IDC_STATION_CHOICE, 2));
        EXPECT_TRUE(m_driver.Click(d, IDOK));
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(dlg.m_bStationOK, 1);
    EXPECT_EQ(dlg.m_strStation, "12");
    EXPECT_EQ(SentFrames(), (std::vector<std::string>{ReadFrame(12, 0x0101, 1), ReadFrame(12, 0x013D, 1),
                                                  ReadFrame(12, 0x0221, 1)}));
    EXPECT_EQ(g_strSnValues.GetAt(0), "005");
    EXPECT_EQ(g_strSnValues.GetAt(60), "1");
    EXPECT_NE(g_strCnValues.GetAt(33), "");
    EXPECT_EQ(g_strModel, "QXWKLPZC0010UW");
    EXPECT_EQ(m_main.m_nModelChanged, 1);
}

TEST_F(SelectStationTest, ModelsOfTheOtherSeries)
{
    struct Case {
        MonitorSeriesCase series;
        const char* pszDriveModel;  // the simulated drive's
        std::vector<std::string> frames;
        const char* pszModel;       // g_strModel afterwards
    };
    const Case kCases[] = {
        {kMonitorSeries[2], "QXWHLPZE0150YR", {ReadFrame(5, 0x0101, 1)}, "QXWHLPZE0150YR"},
        {kMonitorSeries[3], "QXWVLRZE0002YR", {ReadFrame(5, 0x011C, 1)}, "QXWVLRZE0002YR"},
        // 4600DN does not tell its model: nothing is read, the model stays.
        {kMonitorSeries[1], "QXWDLPZE0010UW", {}, "kept"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.series.series);
        m_bus.RemoveStation(5);
        g_modbusLink.Close();
        Connect(c.series.series, "05 ");
        AddDrive(5, c.series.sim, c.pszDriveModel);
        g_strModel = "kept";
        m_main.m_nModelChanged = 0;
        CSelectStationDlg dlg;
        EXPECT_EQ(Choose(dlg, [&](CDialog& d) { EXPECT_TRUE(m_driver.Click(d, IDOK)); }), IDOK);
        EXPECT_EQ(dlg.m_bStationOK, 1);
        EXPECT_EQ(SentFrames(), c.frames);
        EXPECT_EQ(g_strModel, c.pszModel);
        EXPECT_EQ(m_main.m_nModelChanged, 1);
    }
}

// A capacity code no model has leaves the model as it was; the monitor still opens.
TEST_F(SelectStationTest, AnUnknownCapacityKeepsTheModel)
{
    Connect("4700HL", "05 ");
    AddDrive(5, ESimSeries::HL4700).SetParameter("Sn", 1, 0x11);
    g_strModel = "kept";
    CSelectStationDlg dlg;
    EXPECT_EQ(Choose(dlg, [&](CDialog& d) { EXPECT_TRUE(m_driver.Click(d, IDOK)); }), IDOK);
    EXPECT_EQ(g_strSnValues.GetAt(0), "11");
    EXPECT_EQ(g_strModel, "kept");
    EXPECT_EQ(m_main.m_nModelChanged, 1);
}

// The first failed read ends the choice as by Cancel after the link's own box: nothing more is
// read, the model stays and nobody is told.
TEST_F(SelectStationTest, AFailedReadEndsTheChoice)
{
    Connect("4600KR", "05 ");
    CSimDrive& drive = AddDrive(5, ESimSeries::KR4600);
    drive.RemoveRegisters(0x013D, 1);  // Sn-61
    g_strModel = "kept";
    CSelectStationDlg dlg;
    const int nResult = Choose(dlg, [&](CDialog& d) {
        m_driver.AnswerBox(IDOK);
        EXPECT_TRUE(m_driver.Click(d, IDOK));
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(dlg.m_bStationOK, 0);
    EXPECT_EQ(SentFrames(), (std::vector<std::string>{ReadFrame(5, 0x0101, 1), ReadFrame(5, 0x013D, 1)}));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"资料位址错误！"});
    EXPECT_EQ(BoxIcons(), std::vector<UINT>{MB_ICONERROR});
    EXPECT_EQ(g_strModel, "kept");
    EXPECT_EQ(m_main.m_nModelChanged, 0);
}
}  // namespace
