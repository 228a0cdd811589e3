// The monitor window itself: its caption, its rows, hidden controls and LED pictures per series,
// the function list and the read of the chosen parameter, the keys it keeps to itself, and what
// leaving it clears.
#include "MonitorFixture.h"

#include <algorithm>
#include <set>

#include "platform/core/Resources.h"
#include "transfer/StationList.h"

namespace {
using MonitorDlgTest = MonitorFixture;

std::vector<std::string> Labels(CDialog& dlg)
{
    std::vector<std::string> labels;
    for (UINT i = 0; i < 7; ++i)
        labels.push_back(dlg.GetDlgItemText(IDC_MONITOR_LABEL1 + i) + "/" + dlg.GetDlgItemText(IDC_MONITOR_UNIT1 + i));
    return labels;
}

std::set<UINT> HiddenControls(CDialog& dlg)
{
    std::set<UINT> hidden;
    for (CWnd* p : dlg.GetChildren())
        if (!p->IsShown() && p->GetDlgCtrlID() != IDC_MONITOR_BITMAP)
            hidden.insert(p->GetDlgCtrlID());
    return hidden;
}

std::vector<std::string> Items(CComboBox& combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < combo.GetCount(); ++i)
        items.push_back(combo.GetLBText(i));
    return items;
}

TEST_F(MonitorDlgTest, CaptionNamesTheStationAndItsDescription)
{
    Connect("4600DN", "05 12 45 ");
    AddDrive(5, ESimSeries::DN4600);
    AddDrive(12, ESimSeries::DN4600);
    AddDrive(45, ESimSeries::DN4600);
    g_strStationTitles.SetAt(4, "Pump");
    g_strStationTitles.SetAt(11, "");
    struct Case {
        const char* pszStation;
        const char* pszCaption;
        int nAddress;
    };
    // Descriptions exist for stations 1 to 31 only.
    for (const Case& c : {Case{"05", "Station: 05-Pump", 5}, Case{"12", "Station: 12-", 12},
                          Case{"45", "Station: 45-", 45}}) {
        RunMonitor(c.pszStation, [&](CSingleMonitorDlg& dlg) {
            EXPECT_EQ(dlg.GetWindowText(), c.pszCaption);
            EXPECT_EQ(dlg.m_strStationHex, StationAddress(unsigned(c.nAddress)));
            AdvanceTo(500);
            Leave(dlg);
        });
        ASSERT_FALSE(m_requests.empty());
        EXPECT_EQ(m_requests.front().frame, ReadFrame(c.nAddress, 0x0020, 16));
    }
}

struct LayoutCase {
    MonitorSeriesCase series;
    std::vector<std::string> labels;
    std::set<UINT> hidden;
    size_t nItems;
    const char* pszFirst;
    const char* pszLast;
    const char* pszLeds;
};

const LayoutCase kLayoutCases[] = {
    {kMonitorSeries[0],
     {"输出频率/Hz", "输出电流/A", "PG速度回授/Hz", "外类比VIN/%", "外类比AIN/%", "外类比AUX/%", "主回路电压/V"},
     {},
     184, "Sn-01", "Bn-39", "00000000000"},
    {kMonitorSeries[1],
     {"输出频率/Hz", "输出电流/A", "输出电压/V", "输出功率/W", "VIN+AIN A/D/V", "AUX A/D/V", "主回路电压/V"},
     {IDC_MONITOR_DRV, IDC_MONITOR_PRG},
     91, "Sn-01", "Bn-12", "00000000000"},
    {kMonitorSeries[2],
     {"输出频率/Hz", "输出电流/A", "输出电压/V", "输出功率/W", "VIN+AIN A/D/V", "AUX A/D/V", "主回路电压/V"},
     {IDC_MONITOR_DRV, IDC_MONITOR_PRG},
     160, "Sn-01", "On-24", "00000000000"},
    {kMonitorSeries[3],
     {"输出频率/Hz", "输出电流/A", "主回路电压/V", "/", "/", "/", "/"},
     {IDC_MONITOR_VALUE4, IDC_MONITOR_VALUE5, IDC_MONITOR_VALUE6, IDC_MONITOR_VALUE7, IDC_MONITOR_DO2},
     78, "Pn-01", "Pn-78", "0000000000-"},
};

class MonitorLayoutTest : public MonitorFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MonitorLayoutTest, RowsControlsListAndLedsOfTheSeries)
{
    const LayoutCase& c = GetParam();
    Connect(c.series.series, "05 ");
    AddDrive(5, c.series.sim);
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        EXPECT_EQ(Labels(dlg), c.labels);
        EXPECT_EQ(HiddenControls(dlg), c.hidden);
        for (CWnd* p : dlg.GetChildren())
            EXPECT_TRUE(p->IsWindowEnabled()) << p->GetDlgCtrlID();
        // No drive state before the first poll.
        EXPECT_EQ(Text(dlg, IDC_MONITOR_MODE_TEXT), "");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_RUN_TEXT), "");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_DIR_TEXT), "");
        EXPECT_EQ(Leds(dlg), c.pszLeds);
        const std::vector<std::string> items = Items(dlg.m_comboFunction);
        ASSERT_EQ(items.size(), c.nItems);
        EXPECT_EQ(items.front(), c.pszFirst);
        EXPECT_EQ(items.back(), c.pszLast);
        EXPECT_EQ(dlg.m_comboFunction.GetCurSel(), 0);
        EXPECT_EQ(GetTimerCount(), 1);
        Leave(dlg);
    });
}

INSTANTIATE_TEST_SUITE_P(EverySeries, MonitorLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string("S") + info.param.series.series; });

TEST_F(MonitorDlgTest, LedPicturesOfEachSeries)
{
    struct Case {
        const char* pszSeries;
        UINT nRaOn, nDo1Off, nDo2On;
    };
    for (const Case& c : {Case{"4600KR", IDB_LED_KR_RA_ON, IDB_LED_KR_DO1_OFF, IDB_LED_KR_DO2_ON},
                          Case{"4600DN", IDB_LED_DN_RA_ON, IDB_LED_DN_DO1_OFF, IDB_LED_DN_DO2_ON},
                          Case{"4700HL", IDB_LED_HL_RA_ON, IDB_LED_HL_DO1_OFF, IDB_LED_HL_DO2_ON},
                          Case{"4600VT", IDB_LED_VT_RA_ON, IDB_LED_VT_DO1_OFF, 0}}) {
        g_strSeries = c.pszSeries;
        CSingleMonitorDlg dlg;
        EXPECT_EQ(BitmapResourceId(dlg.m_bmpLedOn[LED_S3]), UINT(IDB_LED_S3_ON));
        EXPECT_EQ(BitmapResourceId(dlg.m_bmpLedOff[LED_S8]), UINT(IDB_LED_S8_OFF));
        EXPECT_EQ(BitmapResourceId(dlg.m_bmpLedOn[LED_RA]), c.nRaOn);
        EXPECT_EQ(BitmapResourceId(dlg.m_bmpLedOff[LED_DO1]), c.nDo1Off);
        EXPECT_EQ(BitmapResourceId(dlg.m_bmpLedOn[LED_DO2]), c.nDo2On);
        // Every picture has its artwork.
        for (int i = 0; i < LED_COUNT; ++i) {
            for (const CBitmap* p : {&dlg.m_bmpLedOn[i], &dlg.m_bmpLedOff[i]}) {
                if (p->GetSafeHandle()) {
                    EXPECT_NE(FindImageTemplate(BitmapResourceId(*p)), nullptr) << c.pszSeries << " " << i;
                }
            }
        }
    }
    g_strSeries = "4600XX";
    CSingleMonitorDlg none;
    for (int i = 0; i < LED_COUNT; ++i)
        EXPECT_EQ(none.m_bmpLedOn[i].GetSafeHandle(), nullptr);
}

// The parameter chosen in the list is read in every cycle, at the register of its series.
TEST_F(MonitorDlgTest, TheChosenParameterIsReadAtItsRegister)
{
    struct Case {
        MonitorSeriesCase series;
        const char* pszEntry;
        int nRegister;
        ParameterGroup nGroup;
        int nIndex;
        bool bRead;
    };
    const Case kCases[] = {
        {kMonitorSeries[0], "Sn-05", 0x0105, GROUP_SN, 4, true},
        {kMonitorSeries[0], "Cn-27", 0x021A, GROUP_CN, 26, true},
        {kMonitorSeries[0], "Bn-39", 0x0526, GROUP_BN, 38, true},
        {kMonitorSeries[1], "Sn-05", 0x0104, GROUP_SN, 4, true},
        {kMonitorSeries[1], "An-09", 0x0408, GROUP_AN, 8, true},
        // The monitor's own control mode, and the capacity code: never read.
        {kMonitorSeries[1], "Sn-13", 0x010C, GROUP_SN, 12, false},
        {kMonitorSeries[2], "On-01", 0x0300, GROUP_ON, 0, true},
        {kMonitorSeries[2], "Sn-38", 0x0126, GROUP_SN, 37, true},
        {kMonitorSeries[3], "Pn-27", 0x011C, GROUP_PN, 27, true},
        {kMonitorSeries[3], "Pn-76", 0x014D, GROUP_PN, 76, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.series.series) + " " + c.pszEntry);
        m_bus.RemoveStation(5);
        g_modbusLink.Close();
        Connect(c.series.series, "05 ");
        AddDrive(5, c.series.sim).SetLive(false);
        RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
            // The value of an earlier choice.
            dlg.SetDlgItemText(IDC_MONITOR_PARAM_VALUE, "earlier");
            const int nItem = dlg.m_comboFunction.FindStringExact(-1, c.pszEntry);
            ASSERT_GE(nItem, 0);
            EXPECT_TRUE(m_driver.Select(dlg, IDC_MONITOR_FUNCTION, nItem));
            m_driver.Advance(2500);
            const bool bSent = std::any_of(m_requests.begin(), m_requests.end(), [&](const SentRequest& r) {
                return r.frame == ReadFrame(5, c.nRegister, 1);
            });
            EXPECT_EQ(bSent, c.bRead);
            if (c.bRead) {
                EXPECT_NE(g_paramStore.Values(c.nGroup).GetAt(c.nIndex), "");
                EXPECT_EQ(Text(dlg, IDC_MONITOR_PARAM_VALUE), g_paramStore.Values(c.nGroup).GetAt(c.nIndex));
            } else {
                EXPECT_EQ(Text(dlg, IDC_MONITOR_PARAM_VALUE), c.nGroup == GROUP_PN ? "----" : "earlier");
            }
            Leave(dlg);
        });
    }
}

// Whatever control mode the store held, the 4600DN monitor works in mode "00": its list is that
// mode's, and Sn-13 is never read.
TEST_F(MonitorDlgTest, DNWorksInControlModeZero)
{
    Connect("4600DN", "05 ");
    AddDrive(5, ESimSeries::DN4600);
    g_strSnValues.SetAt(12, "01");
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        EXPECT_EQ(g_strSnValues.GetAt(12), "00");
        const std::vector<std::string> items = Items(dlg.m_comboFunction);
        ASSERT_EQ(items.size(), 91u);
        EXPECT_EQ(items[27], "Sn-28");
        EXPECT_EQ(items[28], "Cn-01");
        EXPECT_EQ(items[69], "Cn-42");
        EXPECT_EQ(items[78], "An-09");
        Leave(dlg);
    });
}

// The maximum frequency that scales the speeds is the one this station's drive holds.
TEST_F(MonitorDlgTest, SpeedsScaleWithThisStationsMaximumFrequency)
{
    Connect("4600KR", "05 ");
    CSimDrive& drive = AddDrive(5, ESimSeries::KR4600);
    drive.SetParameter("Cn", 2, 500);  // 50.0 Hz
    drive.SetLive(false);
    drive.SetRegisters(0x0020, {0, 0, 0, 0, 30000, 15000, 1000});
    g_strMaxFreq0 = "400.0";
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        EXPECT_EQ(g_strMaxFreq0, "50.0");
        EXPECT_EQ(dlg.m_bMaxFreqRead, 1);
        AdvanceTo(1250);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_SET_FREQ), "50.00");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_VALUE1), "25.00");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_VALUE3), "50.0");
        Leave(dlg);
    });
}

// Enter and Escape neither press a button nor close the window; what is typed reaches the
// members at once and survives the steps.
TEST_F(MonitorDlgTest, KeysAndEntries)
{
    Connect("4600KR", "05 ");
    AddDrive(5, ESimSeries::KR4600);
    // Ended by nothing but its own button.
    const int nResult = RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        EXPECT_TRUE(m_driver.Type(dlg, IDC_MONITOR_FREQ_ENTRY, "50.5"));
        EXPECT_EQ(dlg.m_strFreqEntry, "50.5");
        EXPECT_TRUE(m_driver.PressKey(VK_RETURN));
        EXPECT_TRUE(m_driver.Type(dlg, IDC_MONITOR_SET_VALUE, "12"));
        EXPECT_EQ(dlg.m_strSetValue, "12");
        EXPECT_TRUE(m_driver.PressKey(VK_RETURN));
        EXPECT_TRUE(m_driver.PressKey(VK_ESCAPE));
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_EQ(Text(dlg, IDC_MONITOR_FREQ_ENTRY), "50.5");
        // S1 and S2 command nothing.
        EXPECT_TRUE(m_driver.Click(dlg, IDC_MONITOR_S1));
        EXPECT_TRUE(m_driver.Click(dlg, IDC_MONITOR_S2));
        AdvanceTo(2600);
        EXPECT_EQ(Text(dlg, IDC_MONITOR_FREQ_ENTRY), "50.5");
        EXPECT_EQ(Text(dlg, IDC_MONITOR_SET_VALUE), "12");
        EXPECT_EQ(dlg.m_bBusy, 0);
        Leave(dlg);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_TRUE(m_driver.Boxes().empty());
    // The start's three reads, then the cycle alone.
    ASSERT_EQ(m_requests.size(), 6u);
    EXPECT_EQ(m_requests[5], (SentRequest{2530, ReadFrame(5, 0x0020, 16)}));
}

// A timer the series does not use arms nothing and reads nothing.
TEST_F(MonitorDlgTest, ATimerOfAnotherSeriesIsIgnored)
{
    Connect("4600KR", "05 ");
    AddDrive(5, ESimSeries::KR4600);
    RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
        dlg.SendMessage(WM_TIMER, CSingleMonitorDlg::IDT_MONITOR_STEP3);
        dlg.SendMessage(WM_TIMER, 7);
        EXPECT_EQ(GetTimerCount(), 1);
        EXPECT_EQ(m_requests.size(), 3u);
        AdvanceTo(1250);
        EXPECT_EQ(m_requests.size(), 4u);
        Leave(dlg);
    });
}

// Leaving, by its button or by the close box, empties what the monitor read but the Pn texts,
// and the model and the activity.
TEST_F(MonitorDlgTest, LeavingClearsTheMonitorsTraces)
{
    for (bool bCloseBox : {false, true}) {
        SCOPED_TRACE(bCloseBox ? "close box" : "button");
        for (ParameterGroup nGroup : {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON, GROUP_PN})
            g_paramStore.Values(nGroup).SetAt(0, "1");
        g_strModel = "QXWKLPZC0010UW";
        g_modbusLink.Close();
        Connect("4600KR", "05 ");
        if (!m_bus.Station(5))
            AddDrive(5, ESimSeries::KR4600);
        const int nResult = RunMonitor("05", [&](CSingleMonitorDlg& dlg) {
            AdvanceTo(1250);
            if (bCloseBox)
                EXPECT_TRUE(m_driver.Close(dlg));
            else
                Leave(dlg);
        });
        EXPECT_EQ(nResult, IDCANCEL);
        for (ParameterGroup nGroup : {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON})
            for (int i = 0; i < GroupSize(nGroup); ++i)
                EXPECT_EQ(g_paramStore.Values(nGroup).GetAt(i), "") << GroupKey(nGroup) << i;
        EXPECT_EQ(g_strPnValues.GetAt(0), "1");
        EXPECT_EQ(g_strModel, "");
        EXPECT_EQ(g_strActivity, "");
        EXPECT_EQ(GetTimerCount(), 0);
    }
}
// The frame every command button runs in: nothing while the monitor is busy or stopped; else the
// cycle's timers go, the command works, and a status poll follows 50 ms after it.
class CCommandFrameDlg : public CSingleMonitorDlg {
public:
    using CSingleMonitorDlg::BeginCommand;
    using CSingleMonitorDlg::EndCommand;
};

TEST_F(MonitorDlgTest, TheFrameOfACommand)
{
    Connect("4700HL", "05 ");
    AddDrive(5, ESimSeries::HL4700);
    g_strActivity = ACTIVITY_SINGLE_MONITOR;
    MainFrameState().m_strMonitorStation = "05";
    m_startMs = m_driver.Clock().NowMs();
    CCommandFrameDlg dlg;
    m_driver.OnDialog(IDD_SINGLE_MONITOR, [&](CDialog&) {
        // The bus voltage step (1700 to 1950 ms) has armed the chosen parameter's read.
        AdvanceTo(1800);
        EXPECT_EQ(GetTimerCount(), 1);
        ASSERT_TRUE(dlg.BeginCommand());
        EXPECT_EQ(GetTimerCount(), 0);
        EXPECT_EQ(dlg.m_bBusy, 1);
        // A second command meanwhile does nothing.
        EXPECT_FALSE(dlg.BeginCommand());
        const size_t nSent = m_requests.size();
        dlg.EndCommand();
        EXPECT_EQ(dlg.m_bBusy, 0);
        m_driver.Advance(49);
        EXPECT_EQ(m_requests.size(), nSent);
        m_driver.Advance(1);
        // The status poll and its read of 0031H.
        EXPECT_EQ(m_requests.size(), nSent + 2);
        EXPECT_EQ(m_requests.at(nSent), (SentRequest{2000, ReadFrame(5, 0x0020, 16)}));
        EXPECT_TRUE(m_driver.Click(dlg, IDC_MONITOR_EXIT));
    });
    dlg.DoModal();
}
}  // namespace
