// The multi-station monitor's opening: the reads of the connected panels and their boxes, the
// panels' controls in each state, the lists, the descriptor blocks, the captions and the first
// tick; the keys it keeps to itself and its close box.
#include "MultiMonitorFixture.h"

#include <map>

#include "platform/core/Dialog.h"
#include "platform/core/DialogTemplate.h"
#include "platform/core/Resources.h"
#include "state/ParameterStore.h"
#include "transfer/StationList.h"

namespace {
using MultiMonitorDlgTest = MultiMonitorFixture;

// The panel's controls by name: 'e'/'d' enabled or not, 'v'/'h' shown or hidden.
using ControlStates = std::map<std::string, std::string>;

ControlStates PanelControls(MonitorPanel& p)
{
    std::vector<std::pair<std::string, CWnd*>> controls = {
        {"caption", &p.m_editCaption},     {"runState", &p.m_wndRunState},   {"direction", &p.m_wndDirection},
        {"mode", &p.m_wndMode},            {"setFreq", &p.m_editSetFrequency}, {"freqEntry", &p.m_editFrequencyEntry},
        {"setFreqBtn", &p.m_btnSetFrequency}, {"relay", &p.m_btnRelayRA},   {"do1", &p.m_btnOutputDO1},
        {"do2", &p.m_btnOutputDO2},        {"fault", &p.m_editFault},        {"reset", &p.m_btnFaultReset},
        {"run", &p.m_btnRun},              {"stop", &p.m_btnStop},           {"forward", &p.m_btnForward},
        {"reverse", &p.m_btnReverse},      {"drv", &p.m_btnDrv},             {"prg", &p.m_btnPrg},
        {"combo", &p.m_comboParam},        {"paramValue", &p.m_editParamValue}, {"setValue", &p.m_editSetValue},
        {"setParam", &p.m_btnSetParam},    {"connect", &p.m_btnConnect},     {"disconnect", &p.m_btnDisconnect},
    };
    for (int r = 0; r < 7; ++r) {
        const std::string n = std::to_string(r + 1);
        controls.push_back({"value" + n, &p.m_editValue[r]});
        controls.push_back({"label" + n, &p.m_wndValueLabel[r]});
        controls.push_back({"unit" + n, &p.m_wndUnitLabel[r]});
    }
    for (int i = 0; i < 8; ++i)
        controls.push_back({"S" + std::to_string(i + 1), &p.m_btnInput[i]});
    ControlStates states;
    for (const auto& [name, pWnd] : controls)
        states[name] = std::string(pWnd->IsWindowEnabled() ? "e" : "d") + (pWnd->IsShown() ? "v" : "h");
    return states;
}

enum PanelState { IDLE, TAKEN_UP, TAKEN_UP_STOPPED };

// What the opening leaves: every control of the template enabled and shown, the series' hiding,
// then the state's changes.
ControlStates ExpectedControls(DriveSeries nSeries, PanelState nState)
{
    ControlStates states = PanelControls(*std::make_unique<MonitorPanel>());  // just the names
    for (auto& [name, state] : states)
        state = "ev";
    if (nSeries == SERIES_4600DN || nSeries == SERIES_4700HL)
        for (const char* name : {"mode", "drv", "prg"})
            states[name] = "eh";
    if (nSeries == SERIES_4600VT) {
        states["do2"] = "eh";
        for (int r = 4; r <= 7; ++r)
            for (const char* kind : {"value", "label", "unit"})
                states[kind + std::to_string(r)] = "eh";
    }
    if (nState != IDLE) {
        states["connect"] = "dv";
        return states;
    }
    for (const char* name : {"freqEntry", "setFreqBtn", "run", "stop", "forward", "reverse", "setValue", "setParam",
                             "disconnect", "combo", "reset", "relay", "do1", "S1", "S2", "S3", "S4", "S5", "S6", "S7",
                             "S8"})
        states[name][0] = 'd';
    states["do2"][0] = 'd';
    states["runState"] = "eh";
    states["direction"] = "eh";
    if (nSeries == SERIES_4600KR) {
        states["mode"] = "eh";
        states["drv"] = "dv";
        states["prg"] = "dv";
    }
    return states;
}

std::vector<std::string> RowTexts(MonitorPanel& p)
{
    std::vector<std::string> rows;
    for (int r = 0; r < 7; ++r)
        rows.push_back(p.m_wndValueLabel[r].GetWindowText() + "/" + p.m_wndUnitLabel[r].GetWindowText());
    return rows;
}

struct OpeningCase {
    MonitorSeriesCase series;
    DriveSeries nSeries;
    // Stations 1 to 3 connected: 1 starts, 2's start condition reads 1.0, 3 is silent.
    std::vector<SentRequest> frames;
    std::vector<std::string> boxes;
    std::vector<UINT> icons;
    PanelState states[4];
    const char* pszMaxFreq1;
    std::vector<std::string> rows;
    const char* pszTerminals;
    size_t nItems;
    const char* pszFirst;
    const char* pszLast;
};

const std::string kCn27Box = "站别 02 时间检出参数Cn-27值不等于0.0 s\n请调整其参数并重新开始监控！";
const std::string kCn31Box = "站别 02 时间检出参数Cn-31值不等于0.0 s\n请调整其参数并重新开始监控！";
const std::vector<std::string> kKRRows = {"输出频率/Hz",  "输出电流/A",  "PG速度回授/Hz", "外类比VIN/%",
                                          "外类比AIN/%", "外类比AUX/%", "主回路电压/V"};
const std::vector<std::string> kDNHLRows = {"输出频率/Hz",     "输出电流/A", "输出电压/V",  "输出功率/W",
                                            "VIN+AIN A/D/V", "AUX A/D/V",  "主回路电压/V"};
const std::vector<std::string> kVTRows = {"输出频率/Hz",   "输出电流/A",  "主回路电压/V", "外类比VIN/%",
                                          "外类比AIN/%", "外类比AUX/%", "主回路电压/V"};

const OpeningCase kOpeningCases[] = {
    {kMonitorSeries[0], SERIES_4600KR,
     {{0, ReadFrame(1, 0x021A, 1)}, {250, ReadFrame(1, 0x0201, 1)}, {500, ReadFrame(2, 0x021A, 1)},
      {750, ReadFrame(3, 0x021A, 1)}},
     {kCn27Box, "发送命令错误！"}, {MB_ICONWARNING, MB_ICONERROR},
     {TAKEN_UP, TAKEN_UP_STOPPED, TAKEN_UP_STOPPED, IDLE}, "60.0", kKRRows, "00000000000", 184, "Sn-01", "Bn-39"},
    {kMonitorSeries[1], SERIES_4600DN, {}, {}, {},
     {TAKEN_UP, TAKEN_UP, TAKEN_UP, IDLE}, "", kDNHLRows, "00000000000", 91, "Sn-01", "Bn-12"},
    {kMonitorSeries[2], SERIES_4700HL,
     {{0, ReadFrame(1, 0x021E, 1)}, {250, ReadFrame(2, 0x021E, 1)}, {500, ReadFrame(3, 0x021E, 1)}},
     {kCn31Box, "发送命令错误！"}, {MB_ICONWARNING, MB_ICONERROR},
     {TAKEN_UP, TAKEN_UP_STOPPED, TAKEN_UP_STOPPED, IDLE}, "", kDNHLRows, "00000000000", 160, "Sn-01", "On-24"},
    {kMonitorSeries[3], SERIES_4600VT,
     {{0, ReadFrame(1, 0x0103, 1)}, {250, ReadFrame(2, 0x0103, 1)}, {500, ReadFrame(3, 0x0103, 1)}},
     {"发送命令错误！"}, {MB_ICONERROR},
     {TAKEN_UP, TAKEN_UP, TAKEN_UP_STOPPED, IDLE}, "60.0", kVTRows, "0000000000-", 79, "Pn-00", "Pn-78"},
};

class MultiMonitorOpeningTest : public MultiMonitorFixture, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(MultiMonitorOpeningTest, ReadsBoxesControlsListsAndBlocksOfTheSeries)
{
    const OpeningCase& c = GetParam();
    Connect(c.series.series, "01 02 03 ");
    AddDrive(1, c.series.sim);
    CSimDrive& drive2 = AddDrive(2, c.series.sim);
    drive2.SetParameter("Cn", 27, 10);
    drive2.SetParameter("Cn", 31, 10);
    g_strStationTitles.SetAt(0, "Pump");
    g_strStationTitles.SetAt(3, "Fan");
    for (size_t i = 0; i < c.boxes.size(); ++i)
        m_driver.AnswerBox(IDOK);
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        EXPECT_EQ(m_requests, c.frames);
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(BoxIcons(), c.icons);
        EXPECT_EQ(dlg.GetWindowText(), "监控所有站别");
        int nMin = -1, nMax = -1;
        dlg.m_scrollStations.GetScrollRange(&nMin, &nMax);
        EXPECT_EQ(nMin, 0);
        EXPECT_EQ(nMax, 7);
        const char* kCaptions[4] = {"Station :01-Pump", "Station :02-", "Station :03-", "Station :04-Fan"};
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE(k);
            MonitorPanel& panel = dlg.Panel(k);
            const PanelState nState = c.states[k - 1];
            EXPECT_EQ(panel.m_strStation, StationAddress(unsigned(k)));
            EXPECT_EQ(panel.m_bConnected, nState != IDLE);
            EXPECT_EQ(panel.m_bStopped, nState == TAKEN_UP_STOPPED);
            EXPECT_EQ(panel.m_nFaultCount, 0);
            EXPECT_EQ(dlg.GetDlgItemText(panel.Ids().nCaption), kCaptions[k - 1]);
            EXPECT_EQ(PanelControls(panel), ExpectedControls(c.nSeries, nState));
            EXPECT_EQ(RowTexts(panel), c.rows);
            // No drive state before the panel's first poll.
            EXPECT_EQ(panel.m_wndRunState.GetWindowText(), "");
            EXPECT_EQ(panel.m_wndDirection.GetWindowText(), "");
            EXPECT_EQ(panel.m_wndMode.GetWindowText(), "");
            EXPECT_EQ(Terminals(dlg, panel), c.pszTerminals);
            // The list of a panel taken up, item 0 chosen; an idle panel's stays empty.
            if (nState == IDLE) {
                EXPECT_EQ(panel.m_comboParam.GetCount(), 0);
            } else {
                ASSERT_EQ(size_t(panel.m_comboParam.GetCount()), c.nItems);
                EXPECT_EQ(panel.m_comboParam.GetLBText(0), c.pszFirst);
                EXPECT_EQ(panel.m_comboParam.GetLBText(int(c.nItems) - 1), c.pszLast);
                EXPECT_EQ(panel.m_comboParam.GetCurSel(), 0);
            }
            EXPECT_EQ(panel.m_strMaxFreq, k == 1 ? c.pszMaxFreq1 : k == 2 && nState == TAKEN_UP ? c.pszMaxFreq1 : "");
        }
        // Nothing more goes out before the first tick, 100 ms after the opening.
        const size_t nOpening = m_requests.size();
        EXPECT_EQ(GetTimerCount(), 1);
        m_driver.Advance(99);
        EXPECT_EQ(m_requests.size(), nOpening);
        CloseMonitor(dlg);
    });
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
}

INSTANTIATE_TEST_SUITE_P(EverySeries, MultiMonitorOpeningTest, ::testing::ValuesIn(kOpeningCases),
                         [](const auto& info) { return std::string("S") + info.param.series.series; });

// Every panel's blocks are built at the opening, connected or not: Sn, An and Bn (4700HL also On)
// for the open document's context; Cn waits for the model refresh, 4600VT builds nothing yet.
TEST_F(MultiMonitorDlgTest, DescriptorBlocksOfEveryPanel)
{
    struct Case {
        MonitorSeriesCase series;
        std::vector<std::pair<ParameterGroup, int>> built;  // group and its last index
        std::vector<ParameterGroup> empty;
    };
    const Case kCases[] = {
        {kMonitorSeries[0], {{GROUP_SN, 66}, {GROUP_AN, 16}, {GROUP_BN, 38}}, {GROUP_CN, GROUP_ON, GROUP_PN}},
        {kMonitorSeries[1], {{GROUP_SN, 28}, {GROUP_AN, 8}, {GROUP_BN, 16}}, {GROUP_CN, GROUP_ON, GROUP_PN}},
        {kMonitorSeries[2], {{GROUP_SN, 37}, {GROUP_AN, 8}, {GROUP_BN, 25}, {GROUP_ON, 23}}, {GROUP_CN, GROUP_PN}},
        {kMonitorSeries[3], {}, {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON, GROUP_PN}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.series.series);
        g_modbusLink.Close();
        Connect(c.series.series, "02 ");
        m_bus.RemoveStation(2);
        AddDrive(2, c.series.sim);
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            for (MonitorPanel& panel : dlg.m_panels) {
                for (const auto& [nGroup, nLast] : c.built) {
                    EXPECT_EQ(panel.m_descriptors.Code(nGroup, 0), ParameterId::FromIndex(nGroup, 0).Code());
                    EXPECT_EQ(panel.m_descriptors.Code(nGroup, nLast), ParameterId::FromIndex(nGroup, nLast).Code());
                    EXPECT_EQ(panel.m_descriptors.Code(nGroup, nLast + 1), "");
                }
                for (ParameterGroup nGroup : c.empty)
                    EXPECT_EQ(panel.m_descriptors.Code(nGroup, 0), "") << GroupKey(nGroup);
            }
            CloseMonitor(dlg);
        });
    }
}

// The 4600DN lists work in control mode "00": every panel taken up says so, and its blocks were
// built for it.
TEST_F(MultiMonitorDlgTest, DNPanelsTakeControlMode00)
{
    Connect("4600DN", "01 04 ");
    AddDrive(1, ESimSeries::DN4600);
    AddDrive(4, ESimSeries::DN4600);
    g_strDNControlMode1 = "11";
    g_strDNControlMode2 = "11";
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        EXPECT_EQ(g_strDNControlMode1, "00");
        EXPECT_EQ(g_strDNControlMode4, "00");
        EXPECT_EQ(g_strDNControlMode2, "11");  // an idle panel fills no list
        EXPECT_EQ(dlg.Panel(1).m_comboParam.GetLBText(12), "Sn-13");
        EXPECT_EQ(dlg.PanelDriveContext(dlg.Panel(1)).strSn13, "00");
        CloseMonitor(dlg);
    });
}

// Enter and Escape in the entries leave the monitor open; the close box ends it, and what it
// read is emptied (Pn kept) with the activity, the port left open for the stations still
// connected.
TEST_F(MultiMonitorDlgTest, KeysStayCloseBoxEnds)
{
    Connect("4600KR", "01 ");
    AddDrive(1, ESimSeries::KR4600);
    g_strPnValues.SetAt(0, "1");
    const int nResult = RunMonitor([&](CMultiMonitorDlg& dlg) {
        MonitorPanel& panel = dlg.Panel(1);
        EXPECT_TRUE(m_driver.Type(dlg, panel.Ids().nFrequencyEntry, "50.5"));
        EXPECT_TRUE(m_driver.PressKey(VK_RETURN));
        EXPECT_TRUE(m_driver.Type(dlg, panel.Ids().nSetValue, "12"));
        EXPECT_TRUE(m_driver.PressKey(VK_RETURN));
        EXPECT_TRUE(m_driver.PressKey(VK_ESCAPE));
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_EQ(panel.m_editFrequencyEntry.GetWindowText(), "50.5");
        EXPECT_EQ(panel.m_editSetValue.GetWindowText(), "12");
        EXPECT_EQ(g_strCnValues.GetAt(26), "");
        g_strCnValues.SetAt(26, "0.0");
        CloseMonitor(dlg);
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(GetTimerCount(), 0);
    EXPECT_EQ(g_strCnValues.GetAt(26), "");
    EXPECT_EQ(g_strPnValues.GetAt(0), "1");
    EXPECT_EQ(g_strActivity, "");
    EXPECT_NE(g_modbusLink.m_hPort, INVALID_HANDLE_VALUE);
}

// The close box given while a panel's turn waits for a drive that does not answer: the box that
// says so comes first, and then the monitor ends; it polls no more (panel 2 would be next).
TEST_F(MultiMonitorDlgTest, TheCloseBoxGivenDuringAPollThatEndsInABoxClosesTheMonitorAfterTheBox)
{
    Connect("4600KR", "01 02 ");
    CSimDrive& drive = AddDrive(1, ESimSeries::KR4600);
    AddDrive(2, ESimSeries::KR4600);
    size_t nFailing = 0;
    const int nResult = RunMonitor([&](CMultiMonitorDlg& dlg) {
        m_driver.Advance(1000);
        drive.InjectFault(CSimFault::MakeSilence());
        m_onRequest = [&] {
            if (nFailing || m_requests.back().frame.rfind("01 ", 0) != 0)
                return;
            nFailing = m_requests.size();
            EXPECT_TRUE(m_driver.CloseDuringWait(dlg));
        };
        m_driver.AnswerBox(IDOK);
        for (int i = 0; i < 600 && !GetInnermostModalFrame()->m_bEnded; ++i)
            m_driver.Advance(10);
        if (!GetInnermostModalFrame()->m_bEnded)
            CloseMonitor(dlg);
    });
    m_onRequest = nullptr;
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"发送命令错误！"});
    EXPECT_EQ(m_requests.size(), nFailing) << m_requests.back();
}

// With nothing connected every panel is idle and nothing is read; the blocks are built and the
// ring starts all the same; closing then closes the port.
TEST_F(MultiMonitorDlgTest, NothingConnected)
{
    Connect("4600KR", "");
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        for (MonitorPanel& panel : dlg.m_panels) {
            EXPECT_EQ(panel.m_bConnected, 0);
            EXPECT_EQ(PanelControls(panel), ExpectedControls(SERIES_4600KR, IDLE));
            EXPECT_EQ(panel.m_descriptors.Code(GROUP_SN, 0), "Sn-01");
        }
        EXPECT_EQ(GetTimerCount(), 1);
        AdvanceTo(1000);
        CloseMonitor(dlg);
    });
    EXPECT_TRUE(m_requests.empty());
    EXPECT_TRUE(m_driver.Boxes().empty());
    EXPECT_EQ(g_modbusLink.m_hPort, INVALID_HANDLE_VALUE);
    // Closed once: a later close (the connect dialog's disconnect) finds nothing to close.
    g_modbusLink.Close();
    EXPECT_EQ(g_modbusLink.m_hPort, INVALID_HANDLE_VALUE);
}

// The terminal pictures of each series: the panels' own, 22 (4600VT 20), each label drawn at
// the panels' sizes.
TEST_F(MultiMonitorDlgTest, TerminalPicturesOfEachSeries)
{
    struct Case {
        const char* series;
        UINT nRelayOn, nDO1On, nDO2On;
    };
    const Case kCases[] = {
        {"4600KR", IDB_PANEL_KR_RA_ON, IDB_PANEL_KR_DO1_ON, IDB_PANEL_KR_DO2_ON},
        {"4600DN", IDB_PANEL_DN_RA_ON, IDB_PANEL_DN_DO1_ON, IDB_PANEL_DN_DO2_ON},
        {"4700HL", IDB_PANEL_HL_RA_ON, IDB_PANEL_HL_DO1_ON, IDB_PANEL_HL_DO2_ON},
        {"4600VT", IDB_PANEL_VT_RA_ON, IDB_PANEL_VT_DO1_ON, 0},
        {"none", 0, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.series);
        g_strSeries = c.series;
        CMultiMonitorDlg dlg;
        EXPECT_EQ(BitmapResourceId(dlg.m_bmpRelayOn.GetSafeHandle()), c.nRelayOn);
        EXPECT_EQ(BitmapResourceId(dlg.m_bmpDO1On.GetSafeHandle()), c.nDO1On);
        EXPECT_EQ(BitmapResourceId(dlg.m_bmpDO2On.GetSafeHandle()), c.nDO2On);
        EXPECT_EQ(BitmapResourceId(dlg.m_bmpInputOn[0].GetSafeHandle()), std::string(c.series) == "none" ? 0u : 204u);
        EXPECT_EQ(BitmapResourceId(dlg.m_bmpInputOff[7].GetSafeHandle()), std::string(c.series) == "none" ? 0u : 215u);
    }
}

// Each terminal picture shows whole: it is no larger than its button, in every series.
TEST_F(MultiMonitorDlgTest, EachTerminalPictureFitsItsButton)
{
    for (const MonitorSeriesCase& series : kMonitorSeries) {
        SCOPED_TRACE(series.series);
        Connect(series.series, "");
        RunMonitor([&](CMultiMonitorDlg& dlg) {
            MonitorPanel& panel = dlg.Panel(1);
            for (int n = TERMINAL_S1; n < TERMINAL_COUNT; ++n) {
                SCOPED_TRACE(n);
                CButton& button = dlg.TerminalButton(panel, PanelTerminal(n));
                const UINT nID = BitmapResourceId(button.GetBitmap());
                if (!nID)
                    continue;
                const ImageTemplate* pImage = FindImageTemplate(nID);
                ASSERT_NE(pImage, nullptr);
                CRect rect;
                button.GetClientRect(&rect);
                EXPECT_LE(pImage->cx, rect.Width());
                EXPECT_LE(pImage->cy, rect.Height());
            }
            CloseMonitor(dlg);
        });
        g_modbusLink.Close();
    }
}
}  // namespace

namespace {
// A 4700HL panel's On rows follow its own drive, whose model the opening does not know yet: a
// model the document (or an earlier monitor) left behind does not choose them.
TEST_F(MultiMonitorDlgTest, HLOnRowsAtTheOpeningKnowNoModel)
{
    Connect("4700HL", "");
    g_strModel = "QXWHLPZE0500YR";
    PanelDescriptorBlock noModel;
    BuildHLOnTable(noModel, PanelDescriptorContext(GROUP_ON, 1, ""));
    PanelDescriptorBlock documents;
    BuildHLOnTable(documents, CurrentDriveContext());
    bool bModelMatters = false;
    for (int i = 0; i < 24; ++i)
        bModelMatters = bModelMatters || documents.Range(GROUP_ON, i) != noModel.Range(GROUP_ON, i) ||
                        documents.Default(GROUP_ON, i) != noModel.Default(GROUP_ON, i);
    ASSERT_TRUE(bModelMatters);
    RunMonitor([&](CMultiMonitorDlg& dlg) {
        for (MonitorPanel& panel : dlg.m_panels)
            for (int i = 0; i < 24; ++i) {
                EXPECT_EQ(panel.m_descriptors.Range(GROUP_ON, i), noModel.Range(GROUP_ON, i)) << i;
                EXPECT_EQ(panel.m_descriptors.Default(GROUP_ON, i), noModel.Default(GROUP_ON, i)) << i;
            }
        CloseMonitor(dlg);
    });
}

// The window's template: caption, size, font and frame; panel 1's places as given, the other
// panels shifted by a column; the texts of the controls; panel 4's decorations addressable.
TEST_F(MultiMonitorDlgTest, TemplateOfTheWindow)
{
    const DialogTemplate* pTemplate = FindDialogTemplate(IDD_MULTI_MONITOR);
    ASSERT_NE(pTemplate, nullptr);
    EXPECT_STREQ(pTemplate->caption, "监控所有站别");
    EXPECT_EQ(pTemplate->cx, 387);
    EXPECT_EQ(pTemplate->cy, 305);
    EXPECT_STREQ(pTemplate->fontName, "Times New Roman");
    EXPECT_EQ(pTemplate->fontSize, 8);
    EXPECT_EQ(pTemplate->style, DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME));
    std::map<UINT, const DialogControl*> byId;
    for (const DialogControl& control : pTemplate->controls) {
        if (control.id != UINT(IDC_STATIC)) {
            EXPECT_TRUE(byId.emplace(control.id, &control).second) << control.id;
        }
    }
    EXPECT_EQ(byId.count(IDOK) + byId.count(IDCANCEL), 0u);
    // Control, x, y, width, height, text.
    struct Place {
        UINT nID;
        int x, y, cx, cy;
        const char* pszText;
    };
    const MultiMonitorPanelIds& p1 = kMultiMonitorPanelIds[0];
    const Place kPanel1[] = {
        {p1.nCaption, 3, 2, 93, 13, ""},
        {p1.nSetFrequency, -1, 44, 0, 0, ""},
        {p1.nFrequencyEntry, -1, 56, 0, 0, ""},
        // The rows a little inward, their texts clear of the group's lines.
        {p1.nValue[0], 54, 68, 0, 0, ""},
        {p1.nValue[6], 54, 140, 0, 0, ""},
        {p1.nValueLabel[0], 9, -1, 0, 0, "输出频率"},
        {p1.nValueLabel[6], 9, -1, 0, 0, "主回路电压"},
        {p1.nUnitLabel[0], 81, -1, 0, 0, "Hz"},
        {p1.nUnitLabel[3], 81, -1, 0, 0, "%"},
        {p1.nInput[0], -1, 165, 9, 8, "S1"},
        {p1.nInput[7], -1, 165, 9, 8, "S8"},
        {p1.nRelayRA, -1, 175, 0, 0, "RA-RB-RC"},
        {p1.nOutputDO1, -1, 175, 0, 0, "DO1-DOG"},
        {p1.nOutputDO2, -1, 175, 0, 0, "Button25"},
        {p1.nFaultReset, -1, -1, 0, 0, "复位"},
        {p1.nRun, -1, 210, 0, 0, "运转"},
        {p1.nStop, -1, 210, 0, 0, "停止"},
        {p1.nForward, -1, 223, 0, 0, "正转"},
        {p1.nReverse, -1, 223, 0, 0, "反转"},
        {p1.nDrv, -1, 236, 0, 0, "DRV"},
        {p1.nPrg, -1, 236, 0, 0, "PRG"},
        {p1.nParamCombo, -1, 248, 0, 0, ""},
        {p1.nParamValue, -1, 262, 0, 0, ""},
        {p1.nSetFrequencyButton, -1, -1, 0, 0, "设置"},
        {p1.nSetParam, -1, -1, 0, 0, "设置"},
        {p1.nConnect, -1, 292, 0, 0, "连接"},
        {p1.nDisconnect, -1, 292, 0, 0, "断开"},
        {p1.nRunState, -1, 29, 0, 0, "停止"},
        {p1.nDirection, -1, 29, 0, 0, "正转>>"},
        {p1.nMode, -1, 29, 0, 0, "DRV"},
        {IDC_MULTI_SCROLL, 375, 2, 12, 302, ""},
        {IDC_MULTI_BITMAP, 73, 261, 15, 12, ""},
    };
    for (const Place& place : kPanel1) {
        SCOPED_TRACE(place.nID);
        ASSERT_EQ(byId.count(place.nID), 1u);
        const DialogControl& control = *byId[place.nID];
        if (place.x >= 0) {
            EXPECT_EQ(control.x, place.x);
        }
        if (place.y >= 0) {
            EXPECT_EQ(control.y, place.y);
        }
        if (place.cx > 0) {
            EXPECT_EQ(control.cx, place.cx);
            EXPECT_EQ(control.cy, place.cy);
        }
        EXPECT_STREQ(control.text, place.pszText);
    }
    EXPECT_TRUE(byId[IDC_MULTI_BITMAP]->bHidden);
    // The S buttons 10 units apart; each panel's column lies 92 units right of the one before.
    EXPECT_EQ(byId[p1.nInput[1]]->x - byId[p1.nInput[0]]->x, 10);
    for (int k = 2; k <= 4; ++k) {
        const MultiMonitorPanelIds& ids = kMultiMonitorPanelIds[k - 1];
        for (auto [nID, nFirst] : {std::pair{ids.nCaption, p1.nCaption}, std::pair{ids.nConnect, p1.nConnect},
                                   std::pair{ids.nValue[3], p1.nValue[3]}}) {
            ASSERT_EQ(byId.count(nID), 1u) << nID;
            EXPECT_EQ(byId[nID]->x - byId[nFirst]->x, 92 * (k - 1)) << nID;
            EXPECT_EQ(byId[nID]->y, byId[nFirst]->y) << nID;
        }
    }
    const char* kDecorations[9] = {"当前状态", "设定频率", "Hz",     "TM2 状态", "操作控制",
                                   "函数No",   "函数值",   "设置值", ""};
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(byId.count(kMultiMonitorPanel4Decorations[i]), 1u) << i;
        EXPECT_STREQ(byId[kMultiMonitorPanel4Decorations[i]]->text, kDecorations[i]);
    }
}
}  // namespace
