#include "monitor/single/SingleMonitorDlg.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "state/DocumentState.h"
#include "state/FrameMessages.h"
#include "state/MainFrameState.h"
#include "state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "comm/TextHelpers.h"
#include "monitor/DriveCommandExchange.h"
#include "monitor/DriveFaultTexts.h"
#include "monitor/FrequencyCommand.h"
#include "monitor/MonitorInputCheck.h"
#include "monitor/MonitorParamLists.h"
#include "monitor/MonitorStartCheck.h"
#include "monitor/MonitorStatusRows.h"
#include "pages/ParameterRegisters.h"
#include "platform/core/DataExchange.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"
#include "transfer/DetectDriveModel.h"
#include "transfer/GroupReadPlans.h"
#include "transfer/StationList.h"

namespace {
using namespace monitor_labels;

using Step = void (CSingleMonitorDlg::*)();

// What the single-station monitor does differently per series; what it shows of the status is
// the table both monitors read (MonitorStatusRows.h).
struct SeriesLayout {
    DriveSeries nSeries;
    // The cycle: the step of each timer from IDT_MONITOR_STATUS on, and the pause between them.
    Step steps[3];
    UINT nInterval;
    // RA, DO1, DO2: lit and unlit pictures (0: none).
    UINT nOutputBitmaps[3][2];
};

const SeriesLayout kLayouts[] = {
    {SERIES_4600KR, {&CSingleMonitorDlg::PollKRStatus, &CSingleMonitorDlg::ReadKRSelectedParam, nullptr}, 250,
     {{IDB_LED_KR_RA_ON, IDB_LED_KR_RA_OFF}, {IDB_LED_KR_DO1_ON, IDB_LED_KR_DO1_OFF},
      {IDB_LED_KR_DO2_ON, IDB_LED_KR_DO2_OFF}}},
    {SERIES_4600DN, {&CSingleMonitorDlg::PollDNStatus, &CSingleMonitorDlg::ReadDNSelectedParam, nullptr}, 250,
     {{IDB_LED_DN_RA_ON, IDB_LED_DN_RA_OFF}, {IDB_LED_DN_DO1_ON, IDB_LED_DN_DO1_OFF},
      {IDB_LED_DN_DO2_ON, IDB_LED_DN_DO2_OFF}}},
    {SERIES_4700HL,
     {&CSingleMonitorDlg::PollHLStatus, &CSingleMonitorDlg::PollHLBusVoltage, &CSingleMonitorDlg::ReadHLSelectedParam},
     170,
     {{IDB_LED_HL_RA_ON, IDB_LED_HL_RA_OFF}, {IDB_LED_HL_DO1_ON, IDB_LED_HL_DO1_OFF},
      {IDB_LED_HL_DO2_ON, IDB_LED_HL_DO2_OFF}}},
    {SERIES_4600VT, {&CSingleMonitorDlg::PollVTStatus, &CSingleMonitorDlg::ReadVTSelectedParam, nullptr}, 250,
     {{IDB_LED_VT_RA_ON, IDB_LED_VT_RA_OFF}, {IDB_LED_VT_DO1_ON, IDB_LED_VT_DO1_OFF}, {0, 0}}},
};

const SeriesLayout* LayoutOf(DriveSeries nSeries)
{
    for (const SeriesLayout& layout : kLayouts)
        if (layout.nSeries == nSeries)
            return &layout;
    return nullptr;
}

// The timer of the cycle's last step.
UINT LastTimer(const SeriesLayout& layout)
{
    return layout.steps[2] ? CSingleMonitorDlg::IDT_MONITOR_STEP3 : CSingleMonitorDlg::IDT_MONITOR_STEP2;
}

// S1 to S8, lit and unlit, the same in every series.
const UINT kInputBitmaps[8][2] = {
    {IDB_LED_S1_ON, IDB_LED_S1_OFF}, {IDB_LED_S2_ON, IDB_LED_S2_OFF}, {IDB_LED_S3_ON, IDB_LED_S3_OFF},
    {IDB_LED_S4_ON, IDB_LED_S4_OFF}, {IDB_LED_S5_ON, IDB_LED_S5_OFF}, {IDB_LED_S6_ON, IDB_LED_S6_OFF},
    {IDB_LED_S7_ON, IDB_LED_S7_OFF}, {IDB_LED_S8_ON, IDB_LED_S8_OFF},
};

// m_btnLed's controls, in its order.
const UINT kLedButtonIds[9] = {
    IDC_MONITOR_DO1, IDC_MONITOR_RA, IDC_MONITOR_S8, IDC_MONITOR_S7, IDC_MONITOR_S6,
    IDC_MONITOR_S5,  IDC_MONITOR_S4, IDC_MONITOR_S3, IDC_MONITOR_S2,
};

void ShowCommError()
{
    AfxMessageBox(g_strCommError, MB_OK | MB_ICONERROR);
}

// What a parameter write changes in the monitor itself.
enum WriteFollowUp {
    FOLLOW_MAX_FREQUENCY,     // read again: the set-point and the speeds scale with it
    FOLLOW_CAPACITY,          // read again, the model derived from it and its rows set
    FOLLOW_DN_CAPACITY,       // the rows set for the model as it stands (a 4600DN drive tells none)
    FOLLOW_DN_CONTROL_MODE,   // the monitor stays in control mode "00": its rows and list again
};

struct FollowUpRow {
    DriveSeries nSeries;
    ParameterId id;
    WriteFollowUp nFollow;
};

const FollowUpRow kFollowUps[] = {
    {SERIES_4600KR, {GROUP_CN, 2}, FOLLOW_MAX_FREQUENCY},
    {SERIES_4600VT, {GROUP_PN, 2}, FOLLOW_MAX_FREQUENCY},
    {SERIES_4600KR, {GROUP_SN, 1}, FOLLOW_CAPACITY},
    {SERIES_4600KR, {GROUP_SN, 61}, FOLLOW_CAPACITY},
    {SERIES_4700HL, {GROUP_SN, 1}, FOLLOW_CAPACITY},
    {SERIES_4600VT, {GROUP_PN, 27}, FOLLOW_CAPACITY},
    {SERIES_4600DN, {GROUP_SN, 1}, FOLLOW_DN_CAPACITY},
    {SERIES_4600DN, {GROUP_SN, 13}, FOLLOW_DN_CONTROL_MODE},
};

// The text a command button leaves in the state fields after its write, or null.
struct CommandStateText {
    std::string CSingleMonitorDlg::*pMember;
    const char* pszText;
};

CommandStateText StateTextOf(DriveCommand nCommand)
{
    switch (nCommand) {
    case DRIVE_RUN: return {&CSingleMonitorDlg::m_strRunText, kRunning};
    case DRIVE_FORWARD: return {&CSingleMonitorDlg::m_strDirText, kForward};
    case DRIVE_REVERSE: return {&CSingleMonitorDlg::m_strDirText, kReverse};
    case DRIVE_DRV: return {&CSingleMonitorDlg::m_strModeText, kDrv};
    case DRIVE_PRG: return {&CSingleMonitorDlg::m_strModeText, kPrg};
    default: return {nullptr, nullptr};
    }
}
}  // namespace

CSingleMonitorDlg::CSingleMonitorDlg() : CMonitorDialog(IDD_SINGLE_MONITOR)
{
    const SeriesLayout* pLayout = LayoutOf(SeriesFromText(g_strSeries));
    if (!pLayout)
        return;
    for (int i = 0; i < 8; ++i) {
        m_bmpLedOn[i].LoadBitmap(kInputBitmaps[i][0]);
        m_bmpLedOff[i].LoadBitmap(kInputBitmaps[i][1]);
    }
    for (int i = 0; i < 3; ++i) {
        if (pLayout->nOutputBitmaps[i][0]) {
            m_bmpLedOn[LED_RA + i].LoadBitmap(pLayout->nOutputBitmaps[i][0]);
            m_bmpLedOff[LED_RA + i].LoadBitmap(pLayout->nOutputBitmaps[i][1]);
        }
    }
}

CSingleMonitorDlg::~CSingleMonitorDlg() = default;

void CSingleMonitorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MONITOR_VALUE1, m_editOutFreq);
    for (int i = 0; i < 6; ++i)
        DDX_Control(pDX, IDC_MONITOR_VALUE2 + UINT(i), m_editValue[i]);
    DDX_Control(pDX, IDC_MONITOR_PRG, m_btnPrg);
    DDX_Control(pDX, IDC_MONITOR_DRV, m_btnDrv);
    DDX_Control(pDX, IDC_MONITOR_DO2, m_btnDO2);
    for (int i = 0; i < 9; ++i)
        DDX_Control(pDX, kLedButtonIds[i], m_btnLed[i]);
    DDX_Control(pDX, IDC_MONITOR_BITMAP, m_staticBitmap);
    DDX_Control(pDX, IDC_MONITOR_S1, m_btnS1);
    DDX_Control(pDX, IDC_MONITOR_FUNCTION, m_comboFunction);
    DDX_Text(pDX, IDC_MONITOR_FAULT_TEXT, m_strFaultText);
    DDX_Text(pDX, IDC_MONITOR_MODE_TEXT, m_strModeText);
    DDX_Text(pDX, IDC_MONITOR_DIR_TEXT, m_strDirText);
    DDX_Text(pDX, IDC_MONITOR_RUN_TEXT, m_strRunText);
    DDX_Text(pDX, IDC_MONITOR_SET_FREQ, m_strSetFreq);
    DDX_Text(pDX, IDC_MONITOR_PARAM_VALUE, m_strParamValue);
    DDX_Text(pDX, IDC_MONITOR_SET_VALUE, m_strSetValue);
    DDX_Text(pDX, IDC_MONITOR_FREQ_ENTRY, m_strFreqEntry);
    for (int i = 0; i < 7; ++i) {
        DDX_Text(pDX, IDC_MONITOR_LABEL1 + UINT(i), m_strLabel[i]);
        DDX_Text(pDX, IDC_MONITOR_UNIT1 + UINT(i), m_strLabel[7 + i]);
    }
}

BOOL CSingleMonitorDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    static const CCommandEntry<CSingleMonitorDlg> kCommands[] = {
        {BN_CLICKED, IDC_MONITOR_APPLY_FREQ, &CSingleMonitorDlg::OnSetFrequency},
        {BN_CLICKED, IDC_MONITOR_SET_PARAM, &CSingleMonitorDlg::OnSetParam},
        {BN_CLICKED, IDC_MONITOR_RUN, &CSingleMonitorDlg::OnRun},
        {BN_CLICKED, IDC_MONITOR_STOP, &CSingleMonitorDlg::OnStop},
        {BN_CLICKED, IDC_MONITOR_FORWARD, &CSingleMonitorDlg::OnForward},
        {BN_CLICKED, IDC_MONITOR_REVERSE, &CSingleMonitorDlg::OnReverse},
        {BN_CLICKED, IDC_MONITOR_DRV, &CSingleMonitorDlg::OnDrv},
        {BN_CLICKED, IDC_MONITOR_PRG, &CSingleMonitorDlg::OnPrg},
        {BN_CLICKED, IDC_MONITOR_S1, &CSingleMonitorDlg::OnInputS1S2},
        {BN_CLICKED, IDC_MONITOR_S2, &CSingleMonitorDlg::OnInputS1S2},
        {BN_CLICKED, IDC_MONITOR_S3, &CSingleMonitorDlg::OnInputS3},
        {BN_CLICKED, IDC_MONITOR_S4, &CSingleMonitorDlg::OnInputS4},
        {BN_CLICKED, IDC_MONITOR_S5, &CSingleMonitorDlg::OnInputS5},
        {BN_CLICKED, IDC_MONITOR_S6, &CSingleMonitorDlg::OnInputS6},
        {BN_CLICKED, IDC_MONITOR_S7, &CSingleMonitorDlg::OnInputS7},
        {BN_CLICKED, IDC_MONITOR_S8, &CSingleMonitorDlg::OnInputS8},
        {BN_CLICKED, IDC_MONITOR_RA, &CSingleMonitorDlg::OnRelayRA},
        {BN_CLICKED, IDC_MONITOR_DO1, &CSingleMonitorDlg::OnOutputDO1},
        {BN_CLICKED, IDC_MONITOR_DO2, &CSingleMonitorDlg::OnOutputDO2},
        {BN_CLICKED, IDC_MONITOR_EXIT, &CSingleMonitorDlg::OnExit},
        {BN_CLICKED, IDC_MONITOR_FAULT_RESET, &CSingleMonitorDlg::OnFaultReset},
        {EN_CHANGE, IDC_MONITOR_SET_VALUE, &CSingleMonitorDlg::OnChangeSetValue},
        {EN_CHANGE, IDC_MONITOR_FREQ_ENTRY, &CSingleMonitorDlg::OnChangeFrequency},
    };
    return RouteCommand(this, kCommands, nID, nCode) || CDialog::OnCmdMsg(nID, nCode, pExtra);
}

// ---- Start

BOOL CSingleMonitorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bBusy = 0;
    const int nStation = TextToInt(MainFrameState().m_strMonitorStation);
    m_strStationHex = StationAddress(unsigned(nStation));
    // Descriptions exist for stations 1 to 31 only.
    const std::string strTitle =
        nStation >= 1 && nStation <= STATION_TITLE_COUNT ? g_strStationTitles.GetAt(nStation - 1) : std::string();
    char szNumber[16];
    std::snprintf(szNumber, sizeof szNumber, "%02d", nStation);
    SetWindowText(std::string("Station: ") + szNumber + "-" + strTitle);

    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    switch (nSeries) {
    case SERIES_4600VT:
        FillParamCombo(nSeries);
        SetRowLabels(nSeries);
        for (int nRow = 4; nRow <= 7; ++nRow)
            RowEdit(nRow).ShowWindow(SW_HIDE);
        m_btnDO2.ShowWindow(SW_HIDE);
        if (!ReadMaxFrequency()) {
            m_bBusy = 1;
            AfxMessageBox(g_strCommError, MB_OK | MB_ICONERROR);
        }
        break;
    case SERIES_4600KR:
        FillKRParamCombo();
        SetRowLabels(nSeries);
        // Even when no read follows, no other station's maximum frequency may scale this one's.
        g_strMaxFreq0.clear();
        if (!CheckMonitorPrecondition() || !ReadMaxFrequency())
            m_bBusy = 1;
        break;
    case SERIES_4600DN:
        FillDNParamCombo();
        SetRowLabels(nSeries);
        m_btnDrv.ShowWindow(SW_HIDE);
        m_btnPrg.ShowWindow(SW_HIDE);
        break;
    case SERIES_4700HL:
        if (!CheckMonitorPrecondition())
            m_bBusy = 1;
        FillParamCombo(nSeries);
        SetRowLabels(nSeries);
        m_btnDrv.ShowWindow(SW_HIDE);
        m_btnPrg.ShowWindow(SW_HIDE);
        break;
    default:
        break;
    }
    m_paramTables.Build(CurrentDriveContext());
    m_comboFunction.SetCurSel(0);
    SetTimer(IDT_MONITOR_STATUS, 500);
    m_bStopDue = m_bBusy;
    // The drive's state shows from its first status poll on: until then it is not known.
    m_strRunText.clear();
    m_strDirText.clear();
    m_strModeText.clear();
    ShowAllLedsUnlit();
    UpdateData(FALSE);
    return TRUE;
}

void CSingleMonitorDlg::SetRowLabels(DriveSeries nSeries)
{
    const MonitorStatusRows* pRows = MonitorStatusRowsOf(nSeries);
    if (!pRows)
        return;
    for (int i = 0; i < 7; ++i) {
        m_strLabel[i] = pRows->nLabels[i] ? LoadStringResource(pRows->nLabels[i]) : std::string();
        m_strLabel[7 + i] = pRows->pszUnits[i];
    }
}

int CSingleMonitorDlg::CheckMonitorPrecondition()
{
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    switch (CheckStartCondition(nSeries, m_strStationHex, 0, START_INTO_STORE)) {
    case START_HOLDS: return 1;
    case START_NOT_ZERO: g_strCommError = LoadStringResource(StartConditionMessage(nSeries)); return 0;
    default: return 0;
    }
}

int CSingleMonitorDlg::ReadMaxFrequency()
{
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    if (!HasMaxFrequency(nSeries))
        return 1;  // nothing of the other series scales with it
    m_bMaxFreqRead = ::ReadMaxFrequency(nSeries, m_strStationHex, 0);
    return m_bMaxFreqRead;
}

// ---- The function list

void CSingleMonitorDlg::FillParamCombo(DriveSeries nSeries)
{
    FillMonitorParamList(m_comboFunction, nSeries, LIST_SINGLE_MONITOR);
}

void CSingleMonitorDlg::FillKRParamCombo()
{
    // Sn-61 selects rows of the parameter tables built after it.
    if (!g_modbusLink.ReadRegisters(m_strStationHex, "013D0001", 60, "Sn", 1))
        m_bBusy = 1;
    FillParamCombo(SERIES_4600KR);
}

void CSingleMonitorDlg::FillDNParamCombo()
{
    // The monitor works in control mode "00", whatever the drive's.
    g_strSnValues.SetAt(12, "00");
    m_comboFunction.ResetContent();
    FillParamCombo(SERIES_4600DN);
}

// ---- The polling cycle

void CSingleMonitorDlg::OnTimer(UINT nIDEvent)
{
    const SeriesLayout* pLayout = LayoutOf(SeriesFromText(g_strSeries));
    if (!pLayout || nIDEvent < IDT_MONITOR_STATUS || nIDEvent > LastTimer(*pLayout)) {
        UpdateData(FALSE);
        return;
    }
    KillTimer(nIDEvent);
    // What the user typed meanwhile survives the step.
    UpdateData(TRUE);
    if (m_bBusy) {
        StopMonitor();
        return;
    }
    const Step pStep = pLayout->steps[nIDEvent - 1];
    (this->*pStep)();
    m_bStopDue = m_bBusy;
    SetTimer(nIDEvent == LastTimer(*pLayout) ? IDT_MONITOR_STATUS : nIDEvent + 1, pLayout->nInterval);
    UpdateData(FALSE);
}

void CSingleMonitorDlg::KillMonitorTimers()
{
    KillTimer(IDT_MONITOR_STATUS);
    KillTimer(IDT_MONITOR_STEP2);
    if (SeriesFromText(g_strSeries) == SERIES_4700HL)
        KillTimer(IDT_MONITOR_STEP3);
}

void CSingleMonitorDlg::StopMonitor()
{
    KillMonitorTimers();
    m_bStopped = 1;
    m_bStopDue = 0;
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    // Nothing more is read of the drive: its state is no longer known, whatever it does.
    m_strModeText.clear();
    m_strDirText.clear();
    m_strRunText.clear();
    m_strSetFreq.clear();
    m_strParamValue.clear();
    const int nRows = nSeries == SERIES_4600VT ? 3 : 7;
    for (int nRow = 1; nRow <= nRows; ++nRow)
        RowEdit(nRow).SetWindowText("");
    ShowAllLedsUnlit();
    if (m_bFaultSeen) {
        AfxMessageBox(IDS_DRIVE_NOT_READY, MB_OK | MB_ICONWARNING);
        m_bFaultSeen = 0;
    } else {
        AfxMessageBox(g_strCommError, MB_OK | MB_ICONERROR);
    }
    UpdateData(FALSE);
}

BOOL CSingleMonitorDlg::BeginCommand()
{
    if (m_bBusy)
        return FALSE;
    KillMonitorTimers();
    m_bBusy = 1;
    return TRUE;
}

void CSingleMonitorDlg::EndCommand(UINT nElapse)
{
    m_bBusy = 0;
    SetTimer(IDT_MONITOR_STATUS, nElapse);
}

// ---- Status polling

void CSingleMonitorDlg::PollKRStatus()
{
    PollStatus(SERIES_4600KR);
}

void CSingleMonitorDlg::PollDNStatus()
{
    PollStatus(SERIES_4600DN);
}

void CSingleMonitorDlg::PollHLStatus()
{
    PollStatus(SERIES_4700HL);
}

void CSingleMonitorDlg::PollVTStatus()
{
    PollStatus(SERIES_4600VT);
}

void CSingleMonitorDlg::PollStatus(DriveSeries nSeries)
{
    if (SeriesFromText(g_strSeries) != nSeries)
        return;
    const MonitorStatusRows& layout = *MonitorStatusRowsOf(nSeries);
    if (nSeries == SERIES_4600KR || nSeries == SERIES_4600VT)
        m_bFaultSeen = 0;
    // The status words of a failed read are the last good read's, perhaps another station's or
    // from before the monitor opened: nothing is decoded from them, the stop reports the link's text.
    if (!g_modbusLink.ReadRegisters(m_strStationHex, layout.pszStatusRequest, 0, layout.pszStatusKey,
                                    layout.nStatusCount)) {
        m_bBusy = 1;
        return;
    }
    const std::string strW0 = g_szStatusWord;
    const std::string strW1 = g_szFaultWord1;
    const std::string strW2 = g_szFaultWord2;
    if (strW0.empty())
        return;

    bool bFault = false;
    switch (nSeries) {
    case SERIES_4600KR:
        bFault = IsStatusBitSet(strW0, 15) || IsStatusBitSet(strW0, 14) || IsStatusBitSet(strW0, 13) || IsStatusBitSet(strW0, 12) ||
                 IsStatusBitSet(strW0, 7);
        break;
    case SERIES_4600DN:
    case SERIES_4600VT:
        bFault = IsStatusBitSet(strW0, 3);
        break;
    case SERIES_4700HL:
        // A fault only when the fault word names one; without it the drive is shown as usual.
        if (IsStatusBitSet(strW0, 3)) {
            if (strW1.empty())
                return;
            std::string strNamed;
            bFault = DriveFaultTexts::Select(nSeries, strW0, strW1, strW2, strNamed) != 0;
        }
        break;
    default:
        break;
    }
    if (bFault) {
        m_bBusy = 1;
        m_bFaultSeen = 1;
        DriveFaultTexts::Select(nSeries, strW0, strW1, strW2, m_strFaultText);
        return;
    }

    if (layout.nModeBit >= 0)
        m_strModeText = IsStatusBitSet(strW0, layout.nModeBit) ? kDrv : kPrg;
    else if (nSeries == SERIES_4700HL)
        m_strModeText.clear();
    m_strDirText = IsStatusBitSet(strW0, layout.nDirectionBit) ? kReverse : kForward;
    m_strRunText = IsStatusBitSet(strW0, 0) ? kRunning : kStopped;
    // The second read stores values 6 and 7. When it fails they are some earlier read's, perhaps
    // another station's: their rows show nothing until the stop.
    bool bSecondRead = true;
    if (layout.pszSecondRequest &&
        !g_modbusLink.ReadRegisters(m_strStationHex, layout.pszSecondRequest, 0, "0031H", layout.nSecondCount)) {
        m_bBusy = 1;
        bSecondRead = false;
    }

    m_strSetFreq = g_strMonitorValues.GetAt(layout.nValues[0]);
    for (int nRow = 1; nRow <= 7; ++nRow) {
        // The 4700HL bus voltage is the next step's.
        if (nSeries == SERIES_4700HL && nRow == 7)
            continue;
        const int nValue = layout.nValues[nRow];
        if (nValue >= 0) {
            const bool bFresh = bSecondRead || nValue < 6;
            RowEdit(nRow).SetWindowText(bFresh ? g_strMonitorValues.GetAt(nValue) : std::string());
        } else if (nValue == VALUE_OUTPUT_POWER) {
            RowEdit(nRow).SetWindowText(OutputPowerText());
        }
    }

    if (layout.bLampsFromStatusWord) {
        ShowLed(LED_DO1, IsStatusBitSet(strW0, 7));
        ShowLed(LED_RA, IsStatusBitSet(strW0, 6));
        return;
    }
    const std::string& strInputs = g_strMonitorIO.GetAt(0);
    if (!strInputs.empty())
        for (int nBit = 7; nBit >= 0; --nBit)
            ShowLed(MonitorLed(LED_S1 + nBit), IsStatusBitSet(strInputs, nBit));
    const std::string& strOutputs = g_strMonitorIO.GetAt(3);
    if (!strOutputs.empty()) {
        ShowLed(LED_DO2, IsStatusBitSet(strOutputs, 2));
        ShowLed(LED_DO1, IsStatusBitSet(strOutputs, 1));
        ShowLed(LED_RA, IsStatusBitSet(strOutputs, 0));
    }
}

void CSingleMonitorDlg::PollHLBusVoltage()
{
    if (SeriesFromText(g_strSeries) != SERIES_4700HL)
        return;
    // A failed read leaves an earlier read's value, which is not shown.
    if (!g_modbusLink.ReadRegisters(m_strStationHex, "00310001", 0, "0031H", 1)) {
        m_bBusy = 1;
        RowEdit(7).SetWindowText("");
        return;
    }
    RowEdit(7).SetWindowText(g_strMonitorValues.GetAt(6));
}

// ---- The selected parameter

void CSingleMonitorDlg::ReadKRSelectedParam()
{
    ReadSelectedParam(SERIES_4600KR);
}

void CSingleMonitorDlg::ReadDNSelectedParam()
{
    ReadSelectedParam(SERIES_4600DN);
}

void CSingleMonitorDlg::ReadHLSelectedParam()
{
    ReadSelectedParam(SERIES_4700HL);
}

void CSingleMonitorDlg::ReadVTSelectedParam()
{
    ReadSelectedParam(SERIES_4600VT);
}

void CSingleMonitorDlg::ReadSelectedParam(DriveSeries nSeries)
{
    if (SeriesFromText(g_strSeries) != nSeries)
        return;
    const int nSel = m_comboFunction.GetCurSel();
    const ParameterId id = ChosenParameter(nSeries, nSel >= 0 ? m_comboFunction.GetLBText(nSel) : std::string());
    if (id.nGroup == GROUP_NONE)
        return;
    // 4600DN capacity and control mode are the monitor's own; 4600VT Pn-76 is no register to read.
    if (nSeries == SERIES_4600DN && id.nGroup == GROUP_SN && (id.nNumber == 1 || id.nNumber == 13))
        return;
    if (nSeries == SERIES_4600VT && id.nNumber == 76) {
        m_strParamValue = "----";
        return;
    }
    if (!ReadParameter(nSeries, id)) {
        m_bBusy = 1;
        return;
    }
    m_strParamValue = g_paramStore.Values(id.nGroup).GetAt(id.Index());
}

int CSingleMonitorDlg::ReadParameter(DriveSeries nSeries, ParameterId id)
{
    const std::string strRequest = ReadRequestBody(nSeries, id.nGroup, {id.Index(), 1});
    return g_modbusLink.ReadRegisters(m_strStationHex, strRequest, id.Index(), GroupKey(id.nGroup), 1);
}

// ---- Drive commands

void CSingleMonitorDlg::OnRun()
{
    SendDriveCommand(DRIVE_RUN);
}

void CSingleMonitorDlg::OnStop()
{
    SendDriveCommand(DRIVE_STOP);
}

void CSingleMonitorDlg::OnForward()
{
    SendDriveCommand(DRIVE_FORWARD);
}

void CSingleMonitorDlg::OnReverse()
{
    SendDriveCommand(DRIVE_REVERSE);
}

void CSingleMonitorDlg::OnDrv()
{
    SendDriveCommand(DRIVE_DRV);
}

void CSingleMonitorDlg::OnPrg()
{
    SendDriveCommand(DRIVE_PRG);
}

void CSingleMonitorDlg::OnInputS3()
{
    SendDriveCommand(DRIVE_INPUT_S3);
}

void CSingleMonitorDlg::OnInputS4()
{
    SendDriveCommand(DRIVE_INPUT_S4);
}

void CSingleMonitorDlg::OnInputS5()
{
    SendDriveCommand(DRIVE_INPUT_S5);
}

void CSingleMonitorDlg::OnInputS6()
{
    SendDriveCommand(DRIVE_INPUT_S6);
}

void CSingleMonitorDlg::OnInputS7()
{
    SendDriveCommand(DRIVE_INPUT_S7);
}

void CSingleMonitorDlg::OnInputS8()
{
    SendDriveCommand(DRIVE_INPUT_S8);
}

void CSingleMonitorDlg::OnRelayRA()
{
    SendDriveCommand(DRIVE_RELAY_RA);
}

void CSingleMonitorDlg::OnOutputDO1()
{
    SendDriveCommand(DRIVE_OUTPUT_DO1);
}

void CSingleMonitorDlg::OnOutputDO2()
{
    SendDriveCommand(DRIVE_OUTPUT_DO2);
}

void CSingleMonitorDlg::SendDriveCommand(DriveCommand nCommand)
{
    if (!BeginCommand())
        return;
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    const DriveCommandBit command = DriveCommandWord::GetCommand(nSeries, nCommand);
    std::string strBits;
    if (command.HasRegister() && ReadCommandRegister(nSeries, command.nRegister, strBits)) {
        // Run raises the run bit so that the drive sees it rise: cleared first while the drive
        // is not shown running (stopped, or not read yet); shown running with the bit set, nothing.
        const std::vector<std::string> texts =
            nCommand == DRIVE_RUN
                ? DriveCommandWord::RunSequenceTexts(strBits, m_strRunText != kRunning)
                : std::vector<std::string>{DriveCommandWord::EditBit(strBits, command.nBit, command.nEdit)};
        const CommandStateText state = StateTextOf(nCommand);
        if (WriteCommandRegister(command.nRegister, texts) && state.pMember) {
            this->*state.pMember = state.pszText;
            UpdateData(FALSE);
        }
    }
    EndCommand();
}

int CSingleMonitorDlg::ReadCommandRegister(DriveSeries nSeries, int nRegister, std::string& strBits)
{
    if (ReadDriveCommandRegister(m_strStationHex, nSeries, nRegister, strBits))
        return 1;
    ShowCommError();
    return 0;
}

int CSingleMonitorDlg::WriteCommandRegister(int nRegister, const std::vector<std::string>& texts)
{
    if (WriteDriveCommandRegister(m_strStationHex, nRegister, texts))
        return 1;
    ShowCommError();
    return 0;
}

// ---- Fault reset

void CSingleMonitorDlg::OnFaultReset()
{
    // The monitor stopped (no timer armed), due to stop (a step failed or found a fault and armed
    // the next timer, which runs the stop step), or running. Either of the first two is a restart.
    const int bWasStopped = m_bStopped;
    const int bRestart = m_bBusy;
    KillMonitorTimers();
    m_bBusy = 1;
    // A restart: the start's check again, and this station's maximum frequency when the start did
    // not read it, so that nothing is scaled by another's.
    bool bDone = false;
    if (bRestart && (!CheckMonitorPrecondition() || (!m_bMaxFreqRead && !ReadMaxFrequency()))) {
        ShowCommError();
    } else {
        const DriveSeries nSeries = SeriesFromText(g_strSeries);
        const DriveCommandBit reset = DriveCommandWord::GetCommand(nSeries, DRIVE_FAULT_RESET);
        std::string strBits;
        bDone = reset.HasRegister() && ReadCommandRegister(nSeries, reset.nRegister, strBits) &&
                WriteCommandRegister(reset.nRegister, {DriveCommandWord::EditBit(strBits, reset.nBit, reset.nEdit)});
    }
    if (bDone) {
        // The fault is gone: a later failure is the link's, whatever the series.
        m_bFaultSeen = 0;
        m_bStopped = 0;
        m_bStopDue = 0;
        EndCommand();
        m_strFaultText.clear();
        UpdateData(FALSE);
        return;
    }
    // A failure leaves the monitor as it was: running again, still stopped, or due to stop (its
    // stop step armed again, the one timer).
    if (bWasStopped)
        return;
    if (!bRestart) {
        EndCommand();
        return;
    }
    SetTimer(IDT_MONITOR_STATUS, 50);
}

// ---- Frequency set-point

void CSingleMonitorDlg::OnSetFrequency()
{
    if (!BeginCommand())
        return;
    UpdateData(FALSE);
    const FrequencyCommand command =
        EncodeFrequencyCommand(SeriesFromText(g_strSeries), m_strFreqEntry, g_strMaxFreq0);
    switch (command.nResult) {
    case FREQUENCY_EMPTY:
        AfxMessageBox(IDS_ENTER_FREQUENCY_FIRST, MB_OK | MB_ICONINFORMATION);
        break;
    case FREQUENCY_NOT_NUMERIC:
    case FREQUENCY_NO_WORD:  // beyond the word, or no maximum frequency to take a share of
        AfxMessageBox(IDS_INPUT_FORMAT_ERROR, MB_OK | MB_ICONWARNING);
        break;
    case FREQUENCY_OK:
        if (!g_modbusLink.WriteRegisters(m_strStationHex, command.strBody, command.strKey)) {
            ShowCommError();
        } else if (m_strModeText == kDrv) {
            // In Drive mode it is shown as typed at once; otherwise the next status poll shows it.
            m_strSetFreq = m_strFreqEntry;
            UpdateData(FALSE);
        }
        break;
    default:
        break;
    }
    EndCommand();
}

// ---- Single-parameter setting

void CSingleMonitorDlg::OnSetParam()
{
    if (!BeginCommand())
        return;
    UpdateData(TRUE);
    const int nSel = m_comboFunction.GetCurSel();
    const std::string strEntry = nSel >= 0 ? m_comboFunction.GetLBText(nSel) : std::string();
    UINT nRestart = 50;
    if (m_strSetValue.empty()) {
        AfxMessageBox(IDS_ENTER_VALUE_FIRST, MB_OK | MB_ICONINFORMATION);
    } else {
        const DriveSeries nSeries = SeriesFromText(g_strSeries);
        const ParameterId id = ChosenParameter(nSeries, strEntry);
        // With nothing chosen nothing is written, and the entry is shown all the same.
        if (id.nGroup == GROUP_NONE || WriteChosenParameter(nSeries, id, nRestart)) {
            m_strParamValue = m_strSetValue;
            UpdateData(FALSE);
        }
    }
    EndCommand(nRestart);
}

int CSingleMonitorDlg::WriteChosenParameter(DriveSeries nSeries, ParameterId id, UINT& nRestart)
{
    if (nSeries == SERIES_4600VT && (id.nNumber == 76 || id.nNumber == 77)) {
        AfxMessageBox(IDS_PN76_PN77_NOT_WRITABLE, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    // The monitor reaches the drive at its address, which therefore stays.
    if (IsStationAddressParameter(nSeries, id)) {
        AfxMessageBox(IDS_MONITOR_STATION_ADDRESS, MB_OK | MB_ICONWARNING);
        return 0;
    }
    // The range check, then the word of the parameter's kind: an entry without one is refused
    // before anything is sent.
    const std::string strGroup = GroupKey(id.nGroup);
    const MonitorParameterEntry entry =
        CheckMonitorParameterEntry(m_paramTables, CurrentDriveContext(), id.nNumber, strGroup, m_strSetValue);
    if (!ShowParameterInputCheck(entry.check))
        return 0;
    if (!entry.encoding.IsEncoded())
        return 1;  // nothing to write

    // A 4600KR drive takes no Sn or Cn parameter in Drive mode: its status is read first.
    if (nSeries == SERIES_4600KR && IsRefusedInDriveMode(nSeries, id.nGroup)) {
        switch (IsDriveModeActive(m_strStationHex, nSeries)) {
        case DRIVE_MODE_UNKNOWN:
            ShowCommError();
            if (id.nGroup == GROUP_CN)
                nRestart = 500;
            return 0;
        case DRIVE_MODE_ON:
            AfxMessageBox(DriveModeRefusalString(nSeries, id.nGroup), MB_OK | MB_ICONWARNING);
            return 0;
        default:
            break;
        }
    }
    // The 4600KR V/F points Cn-02 to Cn-08 are the drive's own unless Sn-02 chooses the free curve.
    if (nSeries == SERIES_4600KR && id.nGroup == GROUP_CN) {
        if (!g_modbusLink.ReadRegisters(m_strStationHex, "01020001", 0, "0102H", 1)) {
            ShowCommError();
            return 0;
        }
        if (g_nVFCurve != 15 && id.nNumber >= 2 && id.nNumber <= 8) {
            AfxMessageBox(IDS_VF_CURVE_NOT_15, MB_OK | MB_ICONWARNING);
            return 0;
        }
    }
    if (!g_modbusLink.WriteRegisters(m_strStationHex, ParameterWriteBody(nSeries, id, entry.encoding.strWord),
                                     strGroup) ||
        (IsEnterCommandDue(nSeries, id.nGroup) && !SendEnterCommand(m_strStationHex, nSeries))) {
        ShowCommError();
        return 0;
    }
    return FollowParameterWrite(nSeries, id);
}

int CSingleMonitorDlg::FollowParameterWrite(DriveSeries nSeries, ParameterId id)
{
    for (const FollowUpRow& row : kFollowUps) {
        if (row.nSeries != nSeries || row.id != id)
            continue;
        switch (row.nFollow) {
        case FOLLOW_MAX_FREQUENCY:
            if (!ReadMaxFrequency()) {
                ShowCommError();
                return 0;
            }
            break;
        case FOLLOW_CAPACITY:
            if (!ReadParameter(nSeries, id)) {
                ShowCommError();
                return 0;
            }
            RefreshModelRows(nSeries);
            break;
        case FOLLOW_DN_CAPACITY:
            RefreshModelRows(nSeries);
            break;
        case FOLLOW_DN_CONTROL_MODE:
            FillDNParamCombo();
            m_paramTables.Refresh(CurrentDriveContext(), REFRESH_DN_CONTROL_MODE);
            m_comboFunction.SetCurSel(id.Index());
            break;
        }
        break;
    }
    return 1;
}

void CSingleMonitorDlg::RefreshModelRows(DriveSeries nSeries)
{
    // Capacity texts that name no model leave the model as it was; its rows are set all the same.
    if (nSeries != SERIES_4600DN)
        MatchDriveModel(g_strModel);
    // The main window is told (it takes no notice); 4600VT tells nothing.
    if (nSeries != SERIES_4600VT)
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SendMessage(WM_MONITOR_MODEL_CHANGED, 0, 0);
    switch (nSeries) {
    case SERIES_4600KR: m_paramTables.Refresh(CurrentDriveContext(), REFRESH_KR_CAPACITY); break;
    case SERIES_4700HL: m_paramTables.Refresh(CurrentDriveContext(), REFRESH_HL_CAPACITY); break;
    case SERIES_4600VT: m_paramTables.Refresh(CurrentDriveContext(), REFRESH_VT_CAPACITY); break;
    case SERIES_4600DN: m_paramTables.Refresh(CurrentDriveContext(), REFRESH_DN_CAPACITY); break;
    default: break;
    }
}

// ---- LEDs and rows

CButton& CSingleMonitorDlg::LedButton(MonitorLed nLed)
{
    switch (nLed) {
    case LED_S1: return m_btnS1;
    case LED_RA: return m_btnLed[1];
    case LED_DO1: return m_btnLed[0];
    case LED_DO2: return m_btnDO2;
    default: return m_btnLed[10 - (nLed - LED_S1 + 1)];  // S2 at 8 up to S8 at 2
    }
}

void CSingleMonitorDlg::ShowLed(MonitorLed nLed, bool bLit)
{
    m_staticBitmap.SetBitmap(bLit ? m_bmpLedOn[nLed] : m_bmpLedOff[nLed]);
    LedButton(nLed).SetBitmap(m_staticBitmap.GetBitmap());
}

void CSingleMonitorDlg::ShowAllLedsUnlit()
{
    const bool bHasDO2 = SeriesFromText(g_strSeries) != SERIES_4600VT;
    for (int nLed = LED_S1; nLed < LED_COUNT; ++nLed)
        if (nLed != LED_DO2 || bHasDO2)
            ShowLed(MonitorLed(nLed), false);
}

CEdit& CSingleMonitorDlg::RowEdit(int nRow)
{
    return nRow <= 1 ? m_editOutFreq : m_editValue[std::min(nRow, 7) - 2];
}

// ---- Input and the end

void CSingleMonitorDlg::OnChangeSetValue()
{
    m_strSetValue = GetDlgItemText(IDC_MONITOR_SET_VALUE);
}

void CSingleMonitorDlg::OnChangeFrequency()
{
    m_strFreqEntry = GetDlgItemText(IDC_MONITOR_FREQ_ENTRY);
}

void CSingleMonitorDlg::OnInputS1S2() {}

void CSingleMonitorDlg::OnExit()
{
    // The ending may have been given during the very read that failed: the stop says why first.
    if (m_bStopDue)
        StopMonitor();
    m_bBusy = 1;
    EndDialog(IDCANCEL);
}

void CSingleMonitorDlg::OnCancel()
{
    if (m_bStopDue)
        StopMonitor();
    CMonitorDialog::OnCancel();
}

BOOL CSingleMonitorDlg::IsEndingControl(UINT nID) const
{
    return nID == IDC_MONITOR_EXIT || CMonitorDialog::IsEndingControl(nID);
}

void CSingleMonitorDlg::OnDestroy()
{
    CDialog::OnDestroy();
    KillMonitorTimers();
    // What the monitor read belongs to no document; the Pn texts stay as read.
    for (ParameterGroup nGroup : {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON})
        g_paramStore.Values(nGroup).EmptyAll();
    g_strActivity.clear();
    g_strModel.clear();
}
