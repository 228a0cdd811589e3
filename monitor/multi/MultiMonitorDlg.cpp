/*
 * Runs the window side of the multi-station monitor: it binds the controls of the panels, shapes
 * them for the document's series and hands button clicks to the command handlers. The constructor
 * loads the pictures; OnInitDialog then binds the controls, gives each panel its station, takes it
 * up or leaves it idle, and starts polling last. Clicks and keys pass PreTranslateMessage first,
 * which drops those given before a panel's station changed, and then OnCmdMsg, which finds the
 * panel and its handler by control id. Pictures are shared by the panels; connection, stop and
 * fault state belong to each panel.
 */
#include "monitor/multi/MultiMonitorDlg.h"

#include <cstdio>
#include <vector>

#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "monitor/MonitorStartCheck.h"
#include "platform/core/DataExchange.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "transfer/StationList.h"

namespace {
// S1 to S8, lit and unlit, the same in every series.
const UINT kInputBitmaps[8][2] = {
    {IDB_PANEL_S1_ON, IDB_PANEL_S1_OFF}, {IDB_PANEL_S2_ON, IDB_PANEL_S2_OFF}, {IDB_PANEL_S3_ON, IDB_PANEL_S3_OFF},
    {IDB_PANEL_S4_ON, IDB_PANEL_S4_OFF}, {IDB_PANEL_S5_ON, IDB_PANEL_S5_OFF}, {IDB_PANEL_S6_ON, IDB_PANEL_S6_OFF},
    {IDB_PANEL_S7_ON, IDB_PANEL_S7_OFF}, {IDB_PANEL_S8_ON, IDB_PANEL_S8_OFF},
};

// The relay, DO1 and DO2 pictures of each series, lit and unlit (0: none).
struct OutputBitmaps {
    DriveSeries nSeries;
    // The first index follows pOn and pOff in the constructor: relay, DO1, DO2. A new order here
    // needs the same order there.
    UINT nIds[3][2];
};
// A series without an entry loads no pictures at all, not even those of S1 to S8, because the
// constructor loads the inputs only on a match here.
const OutputBitmaps kOutputBitmaps[] = {
    {SERIES_4600KR,
     {{IDB_PANEL_KR_RA_ON, IDB_PANEL_KR_RA_OFF}, {IDB_PANEL_KR_DO1_ON, IDB_PANEL_KR_DO1_OFF},
      {IDB_PANEL_KR_DO2_ON, IDB_PANEL_KR_DO2_OFF}}},
    {SERIES_4600DN,
     {{IDB_PANEL_DN_RA_ON, IDB_PANEL_DN_RA_OFF}, {IDB_PANEL_DN_DO1_ON, IDB_PANEL_DN_DO1_OFF},
      {IDB_PANEL_DN_DO2_ON, IDB_PANEL_DN_DO2_OFF}}},
    {SERIES_4700HL,
     {{IDB_PANEL_HL_RA_ON, IDB_PANEL_HL_RA_OFF}, {IDB_PANEL_HL_DO1_ON, IDB_PANEL_HL_DO1_OFF},
      {IDB_PANEL_HL_DO2_ON, IDB_PANEL_HL_DO2_OFF}}},
    {SERIES_4600VT, {{IDB_PANEL_VT_RA_ON, IDB_PANEL_VT_RA_OFF}, {IDB_PANEL_VT_DO1_ON, IDB_PANEL_VT_DO1_OFF}, {0, 0}}},
};

// Rows 3 to 6 of 4600DN and 4700HL: label string and unit.
struct RowText {
    UINT nLabel;
    const char* pszUnit;
};
// Entry i is set on row index 2 + i, so the first lands on the third row and the last on index 5,
// the sixth row. SetUpSeries leaves the other rows with the template's texts.
const RowText kDNHLRows[4] = {
    {IDS_ROW_OUTPUT_VOLTAGE, "V"}, {IDS_ROW_OUTPUT_POWER, "W"}, {IDS_ROW_VIN_AIN_AD, "V"}, {IDS_ROW_AUX_AD, "V"},
};

// A handler of one command of every panel.
using PanelHandler = void (CMultiMonitorDlg::*)(MonitorPanel&);
// The id is a pointer to a member of the id block, not a number, so one entry serves the same
// button in every panel: OnCmdMsg applies it to each panel's own block.
struct PanelCommand {
    UINT MultiMonitorPanelIds::*pId;
    PanelHandler pfn;
};
// The inputs have their own type because their ids are elements of the array nInput, which a
// pointer to a single UINT member cannot name.
struct PanelInputCommand {
    int nInput;  // 0 for S1
    PanelHandler pfn;
};

const PanelCommand kPanelCommands[] = {
    {&MultiMonitorPanelIds::nConnect, &CMultiMonitorDlg::OnConnect},
    {&MultiMonitorPanelIds::nDisconnect, &CMultiMonitorDlg::OnDisconnect},
    {&MultiMonitorPanelIds::nSetFrequencyButton, &CMultiMonitorDlg::OnSetFrequency},
    {&MultiMonitorPanelIds::nSetParam, &CMultiMonitorDlg::OnSetParam},
    {&MultiMonitorPanelIds::nRun, &CMultiMonitorDlg::OnRun},
    {&MultiMonitorPanelIds::nStop, &CMultiMonitorDlg::OnStop},
    {&MultiMonitorPanelIds::nForward, &CMultiMonitorDlg::OnForward},
    {&MultiMonitorPanelIds::nReverse, &CMultiMonitorDlg::OnReverse},
    {&MultiMonitorPanelIds::nDrv, &CMultiMonitorDlg::OnDrv},
    {&MultiMonitorPanelIds::nPrg, &CMultiMonitorDlg::OnPrg},
    {&MultiMonitorPanelIds::nRelayRA, &CMultiMonitorDlg::OnRelayRA},
    {&MultiMonitorPanelIds::nOutputDO1, &CMultiMonitorDlg::OnOutputDO1},
    {&MultiMonitorPanelIds::nOutputDO2, &CMultiMonitorDlg::OnOutputDO2},
    {&MultiMonitorPanelIds::nFaultReset, &CMultiMonitorDlg::OnFaultReset},
};
// S1 and S2 share a handler that sends nothing. Their entries still matter: OnCmdMsg finds a
// handler and ends the routing of the click there.
const PanelInputCommand kInputCommands[] = {
    {0, &CMultiMonitorDlg::OnInputS1S2}, {1, &CMultiMonitorDlg::OnInputS1S2}, {2, &CMultiMonitorDlg::OnInputS3},
    {3, &CMultiMonitorDlg::OnInputS4},   {4, &CMultiMonitorDlg::OnInputS5},   {5, &CMultiMonitorDlg::OnInputS6},
    {6, &CMultiMonitorDlg::OnInputS7},   {7, &CMultiMonitorDlg::OnInputS8},
};

// At least two digits, zero-filled: 5 gives "05", 12 gives "12", and 123 would stay "123".
std::string StationNumber(int nStation)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%02d", nStation);
    return sz;
}
}  // namespace

CMultiMonitorDlg::CMultiMonitorDlg(CWnd* pParent) : CMonitorDialog(IDD_MULTI_MONITOR, pParent)
{
    // Panels are numbered from 1. The number is part of each station's address and selects the
    // panel's slot, so it has to be set before anything is read for the panel.
    for (int k = 1; k <= MULTI_PANEL_COUNT; ++k)
        Panel(k).m_nPanel = k;
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    for (const OutputBitmaps& outputs : kOutputBitmaps) {
        if (outputs.nSeries != nSeries)
            continue;
        for (int i = 0; i < 8; ++i) {
            m_bmpInputOn[i].LoadBitmap(kInputBitmaps[i][0]);
            m_bmpInputOff[i].LoadBitmap(kInputBitmaps[i][1]);
        }
        CBitmap* pOn[3] = {&m_bmpRelayOn, &m_bmpDO1On, &m_bmpDO2On};
        CBitmap* pOff[3] = {&m_bmpRelayOff, &m_bmpDO1Off, &m_bmpDO2Off};
        for (int i = 0; i < 3; ++i) {
            // Id 0 leaves both bitmaps of that output empty, as for DO2 of 4600VT. ShowTerminal
            // must not be asked for such an output; ShowTerminalsUnlit skips it.
            if (outputs.nIds[i][0]) {
                pOn[i]->LoadBitmap(outputs.nIds[i][0]);
                pOff[i]->LoadBitmap(outputs.nIds[i][1]);
            }
        }
    }
}

CMultiMonitorDlg::~CMultiMonitorDlg() = default;

void CMultiMonitorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Each panel brings its own id block, so the same lines bind the same member to a different
    // control in each pass. A control added to the panels needs an id in every block.
    for (MonitorPanel& panel : m_panels) {
        const MultiMonitorPanelIds& ids = panel.Ids();
        DDX_Control(pDX, ids.nCaption, panel.m_editCaption);
        DDX_Control(pDX, ids.nRunState, panel.m_wndRunState);
        DDX_Control(pDX, ids.nDirection, panel.m_wndDirection);
        DDX_Control(pDX, ids.nMode, panel.m_wndMode);
        DDX_Control(pDX, ids.nSetFrequency, panel.m_editSetFrequency);
        DDX_Control(pDX, ids.nFrequencyEntry, panel.m_editFrequencyEntry);
        DDX_Control(pDX, ids.nSetFrequencyButton, panel.m_btnSetFrequency);
        for (int r = 0; r < 7; ++r) {
            DDX_Control(pDX, ids.nValue[r], panel.m_editValue[r]);
            DDX_Control(pDX, ids.nValueLabel[r], panel.m_wndValueLabel[r]);
            DDX_Control(pDX, ids.nUnitLabel[r], panel.m_wndUnitLabel[r]);
        }
        for (int i = 0; i < 8; ++i)
            DDX_Control(pDX, ids.nInput[i], panel.m_btnInput[i]);
        DDX_Control(pDX, ids.nRelayRA, panel.m_btnRelayRA);
        DDX_Control(pDX, ids.nOutputDO1, panel.m_btnOutputDO1);
        DDX_Control(pDX, ids.nOutputDO2, panel.m_btnOutputDO2);
        DDX_Control(pDX, ids.nFault, panel.m_editFault);
        DDX_Control(pDX, ids.nFaultReset, panel.m_btnFaultReset);
        DDX_Control(pDX, ids.nRun, panel.m_btnRun);
        DDX_Control(pDX, ids.nStop, panel.m_btnStop);
        DDX_Control(pDX, ids.nForward, panel.m_btnForward);
        DDX_Control(pDX, ids.nReverse, panel.m_btnReverse);
        DDX_Control(pDX, ids.nDrv, panel.m_btnDrv);
        DDX_Control(pDX, ids.nPrg, panel.m_btnPrg);
        DDX_Control(pDX, ids.nParamCombo, panel.m_comboParam);
        DDX_Control(pDX, ids.nParamValue, panel.m_editParamValue);
        DDX_Control(pDX, ids.nSetValue, panel.m_editSetValue);
        DDX_Control(pDX, ids.nSetParam, panel.m_btnSetParam);
        DDX_Control(pDX, ids.nConnect, panel.m_btnConnect);
        DDX_Control(pDX, ids.nDisconnect, panel.m_btnDisconnect);
        // The caption is bound as text as well as a control: a change of m_strCaption reaches the
        // screen only with the next UpdateData(FALSE).
        DDX_Text(pDX, ids.nCaption, panel.m_strCaption);
    }
    // The id list mixes two kinds of control, so they are picked by position: 0, 3 and 4 go to the
    // groups, 1, 2, 5, 6, 7 and 8 to the labels. Each of these nine positions is used once;
    // reordering the list means changing the indexes here.
    const UINT* pDecorations = kMultiMonitorPanel4Decorations;
    DDX_Control(pDX, pDecorations[0], m_wndPanel4Groups[0]);
    DDX_Control(pDX, pDecorations[3], m_wndPanel4Groups[1]);
    DDX_Control(pDX, pDecorations[4], m_wndPanel4Groups[2]);
    const int kLabels[6] = {1, 2, 5, 6, 7, 8};
    for (int i = 0; i < 6; ++i)
        DDX_Control(pDX, pDecorations[kLabels[i]], m_wndPanel4Labels[i]);
    DDX_Control(pDX, IDC_MULTI_SCROLL, m_scrollStations);
    DDX_Control(pDX, IDC_MULTI_BITMAP, m_wndBitmapCarrier);
}

// Finds the handler by looking the id up in each panel's block, and passes that panel along. The
// ids must differ between panels: the first panel with a match gets the command. Ids in neither
// table, and notifications other than a click, go on to the base class.
BOOL CMultiMonitorDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    if (nCode == BN_CLICKED) {
        for (MonitorPanel& panel : m_panels) {
            const MultiMonitorPanelIds& ids = panel.Ids();
            PanelHandler pfn = nullptr;
            for (const PanelCommand& command : kPanelCommands)
                if (ids.*command.pId == nID)
                    pfn = command.pfn;
            for (const PanelInputCommand& command : kInputCommands)
                if (ids.nInput[command.nInput] == nID)
                    pfn = command.pfn;
            if (pfn) {
                // During a probe the handler is not run, yet the answer is still TRUE: the asker
                // learns that the command has a handler without a drive being commanded.
                if (!g_bCommandProbe)
                    (this->*pfn)(panel);
                return TRUE;
            }
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra);
}

// Looks only through the controls a user can act with. Labels and the fields that merely show
// values give null, and PreTranslateMessage then lets their messages pass.
MonitorPanel* CMultiMonitorDlg::PanelOfControl(HWND hWnd)
{
    // Turned away first, since a control not yet bound also has a null m_hWnd and would match.
    if (!hWnd)
        return nullptr;
    for (MonitorPanel& panel : m_panels) {
        const CWnd* controls[] = {&panel.m_editFrequencyEntry, &panel.m_btnSetFrequency, &panel.m_btnRelayRA,
                                  &panel.m_btnOutputDO1,       &panel.m_btnOutputDO2,    &panel.m_btnFaultReset,
                                  &panel.m_btnRun,             &panel.m_btnStop,         &panel.m_btnForward,
                                  &panel.m_btnReverse,         &panel.m_btnDrv,          &panel.m_btnPrg,
                                  &panel.m_comboParam,         &panel.m_editSetValue,    &panel.m_btnSetParam,
                                  &panel.m_btnConnect,         &panel.m_btnDisconnect};
        for (const CWnd* pControl : controls)
            if (pControl->m_hWnd == hWnd)
                return &panel;
        for (const CButton& btn : panel.m_btnInput)
            if (btn.m_hWnd == hWnd)
                return &panel;
    }
    return nullptr;
}

BOOL CMultiMonitorDlg::PreTranslateMessage(MSG* pMsg)
{
    // Only input is examined: mouse, keys, and changes to an entry's text or selection. Everything
    // else, such as painting and timers, must go through whatever the panel shows. A new way of
    // input has to be added to this list, or it escapes the check.
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_INPUT_SELECT:
    // An entry's text changed by its menu or by a drop.
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case WM_INPUT_TEXT:
        break;
    default:
        return CMonitorDialog::PreTranslateMessage(pMsg);
    }
    // Input passes when it is meant for no panel's control, or was given after the panel began to
    // show its present station. What remains is stale input.
    MonitorPanel* pPanel = PanelOfControl(pMsg->hwnd);
    if (!pPanel || GivenAfterShown(*pMsg, pPanel->m_nShownSince))
        return CMonitorDialog::PreTranslateMessage(pMsg);
    // The user acted on the station the panel showed before its window moved: a command meant for
    // that drive must not reach the one shown now. Once a change the user is told which one that is.
    if (pPanel->m_nToldSince != pPanel->m_nShownSince) {
        // Noted before the box opens, so that further stale input arriving while it is open does
        // not bring a second box.
        pPanel->m_nToldSince = pPanel->m_nShownSince;
        // The station by its number, and its title when it has one ("05", "05-泵站").
        const int nStation = PanelStation(*pPanel);
        // Stays empty for a panel beyond the last station, which has no title to look up. Titles
        // count from 0 and stations from 1, so station 5 takes title 4.
        std::string strShown;
        if (!IsPanelBeyondStations(*pPanel)) {
            const std::string strTitle = g_strStationTitles.GetAt(nStation - 1);
            strShown = StationNumber(nStation) + (strTitle.empty() ? std::string() : "-" + strTitle);
        }
        AfxMessageBox(LoadStringResource(IDS_PANEL_NOW_SHOWS_BEFORE) + strShown +
                          LoadStringResource(IDS_PANEL_NOW_SHOWS_AFTER),
                      MB_OK | MB_ICONWARNING);
    }
    // Stale input is dropped whether or not the box was shown: of three stale clicks after one
    // change, the first brings the box and all three are lost.
    return TRUE;
}

DriveContext CMultiMonitorDlg::PanelDriveContext(const MonitorPanel& panel) const
{
    // Starts from the document's context. For 4600DN the control mode is replaced by the one held
    // in this panel's slot, because the panel's drive may be set differently from the document.
    // Without a slot text the document's value stands.
    DriveContext ctx = CurrentDriveContext();
    if (ctx.nSeries == SERIES_4600DN)
        if (const std::string* pMode = MonitorSlotText(MSF_DN_CONTROL_MODE, panel.m_nPanel))
            ctx.strSn13 = *pMode;
    return ctx;
}

// ---- The opening

BOOL CMultiMonitorDlg::OnInitDialog()
{
    // Binds the controls through DoDataExchange, so no line before it may touch a panel's window.
    CDialog::OnInitDialog();
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    if (nSeries != SERIES_NONE)
        SetUpSeries(nSeries);
    // A loop of its own, ahead of the taking up: that one reads from drives and may stop at a
    // message box, and by then every panel must have its address and show no template text.
    for (MonitorPanel& panel : m_panels) {
        // Each scroll position covers four stations: position 0 gives panels 1 to 4 the stations 1
        // to 4, position 2 gives them 9 to 12.
        panel.m_strStation = StationAddress(unsigned(4 * m_nScrollPos + panel.m_nPanel));
        // Not the template's texts: no drive is read yet.
        panel.ShowNoDriveState();
    }
    for (MonitorPanel& panel : m_panels) {
        if (IsStationListed(g_strConnectedStations, unsigned(4 * m_nScrollPos + panel.m_nPanel)))
            TakePanelUp(panel, nSeries);
        else
            SetPanelIdle(panel, nSeries);
    }
    BuildDescriptorBlocks(nSeries);
    // Station number and title are taken from the panel number alone, which fits scroll position
    // 0: panel 3 shows "Station :03-" followed by title 2, counted from 0.
    for (MonitorPanel& panel : m_panels)
        panel.m_strCaption = "Station :" + StationNumber(panel.m_nPanel) + "-" +
                             g_strStationTitles.GetAt(panel.m_nPanel - 1);
    // Started after the panels are set up: a message box above handles messages while it is open,
    // and a poll running inside it would meet panels not yet taken up.
    SetTimer(IDT_POLL_PANEL1, 100);
    UpdateData(FALSE);
    return TRUE;
}

// Hides what the series lacks and renames the rows that differ. 4600KR matches no case and keeps
// the template's layout. It touches only looks, so it can run before any drive is read.
void CMultiMonitorDlg::SetUpSeries(DriveSeries nSeries)
{
    m_scrollStations.SetScrollRange(0, LAST_SCROLL_POS, TRUE);
    for (MonitorPanel& panel : m_panels)
        ShowTerminalsUnlit(panel);
    for (MonitorPanel& panel : m_panels) {
        switch (nSeries) {
        case SERIES_4600DN:
        case SERIES_4700HL:
            panel.m_wndMode.ShowWindow(SW_HIDE);
            panel.m_btnDrv.ShowWindow(SW_HIDE);
            panel.m_btnPrg.ShowWindow(SW_HIDE);
            for (int i = 0; i < 4; ++i) {
                panel.m_wndValueLabel[2 + i].SetWindowText(LoadStringResource(kDNHLRows[i].nLabel));
                panel.m_wndUnitLabel[2 + i].SetWindowText(kDNHLRows[i].pszUnit);
            }
            break;
        case SERIES_4600VT:
            panel.m_btnOutputDO2.ShowWindow(SW_HIDE);
            panel.m_wndValueLabel[2].SetWindowText(LoadStringResource(IDS_ROW_BUS_VOLTAGE));
            panel.m_wndUnitLabel[2].SetWindowText("V");
            // Row indexes 3 to 6 go, label, unit and field together, which leaves 4600VT three
            // value rows.
            for (int r = 3; r < 7; ++r) {
                panel.m_wndValueLabel[r].ShowWindow(SW_HIDE);
                panel.m_wndUnitLabel[r].ShowWindow(SW_HIDE);
                panel.m_editValue[r].ShowWindow(SW_HIDE);
            }
            break;
        default:
            break;
        }
    }
}

// The flag is set before the box, so that whatever runs while the box is open already finds the
// panel stopped. The panel stays connected: OnFaultReset demands that, and is able to clear the
// stop.
void CMultiMonitorDlg::StopPanelOnCommError(MonitorPanel& panel)
{
    panel.m_bStopped = 1;
    AfxMessageBox(g_strCommError, MB_OK | MB_ICONERROR);
}

// The panel counts as connected even when the start condition or a read fails; failure only stops
// it. Commands and set-points are then ignored, while the fault reset can still bring it back
// without a new connection.
void CMultiMonitorDlg::TakePanelUp(MonitorPanel& panel, DriveSeries nSeries)
{
    panel.m_bConnected = 1;
    panel.m_bStopped = 0;
    FillParamCombo(panel);
    // The start condition first (4600KR, 4700HL), then the maximum frequency (4600KR, 4600VT);
    // a panel that fails either is stopped and reads nothing more, and keeps no maximum frequency
    // that its slot held from an earlier opening.
    ForgetMaxFrequency(panel, nSeries);
    switch (CheckStartCondition(nSeries, panel.m_strStation, panel.m_nPanel, START_INTO_SLOT)) {
    case START_READ_FAILED:
        StopPanelOnCommError(panel);
        break;
    case START_NOT_ZERO:
        panel.m_bStopped = 1;
        AfxMessageBox(LoadStringResource(IDS_STATION_BEFORE_NUMBER) + panel.m_strStation + " " +
                          LoadStringResource(StartConditionMessage(nSeries)),
                      MB_OK | MB_ICONWARNING);
        break;
    case START_HOLDS:
        if (!ReadPanelMaxFrequency(panel, nSeries))
            StopPanelOnCommError(panel);
        break;
    }
    // Reached on every outcome of the switch: a stopped panel is still connected, so it must offer
    // Disconnect and not Connect.
    panel.m_btnConnect.EnableWindow(FALSE);
    panel.m_btnDisconnect.EnableWindow(TRUE);
    panel.m_comboParam.SetCurSel(0);
    // Taking a panel up starts its count afresh; the fault reset leaves the count as it is.
    panel.m_nFaultCount = 0;
}

// Leaves Connect as the way on and disables the command controls. Only the windows change:
// m_bConnected and m_bStopped are not set here. DRV and PRG of 4600VT stay enabled, but their
// clicks do nothing while the panel is not connected, since IsPanelReady refuses them.
void CMultiMonitorDlg::SetPanelIdle(MonitorPanel& panel, DriveSeries nSeries)
{
    panel.m_editFrequencyEntry.EnableWindow(FALSE);
    panel.m_btnSetFrequency.EnableWindow(FALSE);
    panel.m_wndDirection.ShowWindow(SW_HIDE);
    panel.m_wndRunState.ShowWindow(SW_HIDE);
    // The casts give the braced list one element type; buttons and edits together would leave it
    // without one, and the loop would not compile.
    for (CWnd* pWnd : {static_cast<CWnd*>(&panel.m_btnRun), static_cast<CWnd*>(&panel.m_btnStop),
                       static_cast<CWnd*>(&panel.m_btnForward), static_cast<CWnd*>(&panel.m_btnReverse),
                       static_cast<CWnd*>(&panel.m_editSetValue), static_cast<CWnd*>(&panel.m_btnSetParam)})
        pWnd->EnableWindow(FALSE);
    panel.m_btnConnect.EnableWindow(TRUE);
    panel.m_btnDisconnect.EnableWindow(FALSE);
    panel.m_comboParam.EnableWindow(FALSE);
    panel.m_btnFaultReset.EnableWindow(FALSE);
    for (CButton& btn : panel.m_btnInput)
        btn.EnableWindow(FALSE);
    panel.m_btnRelayRA.EnableWindow(FALSE);
    panel.m_btnOutputDO1.EnableWindow(FALSE);
    panel.m_btnOutputDO2.EnableWindow(FALSE);
    // 4600DN and 4700HL have them hidden already; 4600VT keeps them as they are.
    if (nSeries == SERIES_4600KR) {
        panel.m_wndMode.ShowWindow(SW_HIDE);
        panel.m_btnDrv.EnableWindow(FALSE);
        panel.m_btnPrg.EnableWindow(FALSE);
    }
}

void CMultiMonitorDlg::BuildDescriptorBlocks(DriveSeries nSeries)
{
    using Builder = void (*)(PanelDescriptorBlock&, const DriveContext&);
    // The two members must name the same group: nGroup selects the context handed over, build the
    // table that is filled with it.
    struct GroupBuilder {
        ParameterGroup nGroup;
        Builder build;
    };
    // Stays empty for 4600VT and for no series, and the loops below then build nothing.
    std::vector<GroupBuilder> builders;
    switch (nSeries) {
    case SERIES_4600KR:
        builders = {{GROUP_SN, BuildKRSnTable}, {GROUP_AN, BuildKRAnTable}, {GROUP_BN, BuildKRBnTable}};
        break;
    case SERIES_4600DN:
        builders = {{GROUP_SN, BuildDNSnTable}, {GROUP_AN, BuildDNAnTable}, {GROUP_BN, BuildDNBnTable}};
        break;
    case SERIES_4700HL:
        builders = {{GROUP_SN, BuildHLSnTable}, {GROUP_AN, BuildHLAnTable}, {GROUP_BN, BuildHLBnTable},
                    {GROUP_ON, BuildHLOnTable}};
        break;
    default: break;  // 4600VT: its Pn texts are built before a parameter is written
    }
    // Group by group, each for panels 1 to 4. The 4700HL On rows follow the panel's own drive,
    // whose model is not known yet, not the document's.
    for (const GroupBuilder& builder : builders)
        for (MonitorPanel& panel : m_panels)
            builder.build(panel.m_descriptors,
                          PanelDescriptorContext(builder.nGroup, panel.m_nPanel, panel.m_strModel));
}

// ---- Terminal pictures

CButton& CMultiMonitorDlg::TerminalButton(MonitorPanel& panel, PanelTerminal nTerminal)
{
    switch (nTerminal) {
    case TERMINAL_RA: return panel.m_btnRelayRA;
    case TERMINAL_DO1: return panel.m_btnOutputDO1;
    case TERMINAL_DO2: return panel.m_btnOutputDO2;
    // Whatever is not the relay or an output is taken for an input, so nTerminal must be one of S1
    // to S8 here; TERMINAL_COUNT would index past the buttons.
    default: return panel.m_btnInput[nTerminal - TERMINAL_S1];
    }
}

void CMultiMonitorDlg::ShowTerminal(MonitorPanel& panel, PanelTerminal nTerminal, bool bLit)
{
    const CBitmap* pBitmap = nullptr;
    switch (nTerminal) {
    case TERMINAL_RA: pBitmap = bLit ? &m_bmpRelayOn : &m_bmpRelayOff; break;
    case TERMINAL_DO1: pBitmap = bLit ? &m_bmpDO1On : &m_bmpDO1Off; break;
    case TERMINAL_DO2: pBitmap = bLit ? &m_bmpDO2On : &m_bmpDO2Off; break;
    // The terminal value itself is the index, without subtracting TERMINAL_S1 as TerminalButton
    // does. This holds as long as S1 to S8 are the values 0 to 7.
    default: pBitmap = bLit ? &m_bmpInputOn[nTerminal] : &m_bmpInputOff[nTerminal]; break;
    }
    // The picture takes a detour through the carrier control: it is set there, and the button
    // receives what the carrier returns. Each call overwrites the carrier, so the two lines belong
    // together.
    m_wndBitmapCarrier.SetBitmap(pBitmap->GetSafeHandle());
    TerminalButton(panel, nTerminal).SetBitmap(m_wndBitmapCarrier.GetBitmap());
}

void CMultiMonitorDlg::ShowTerminalsUnlit(MonitorPanel& panel)
{
    // 4600VT has no DO2 picture, and SetUpSeries hides that button, so the loop passes over it.
    // All other terminals are drawn unlit, whatever they showed before.
    const bool bHasDO2 = SeriesFromText(g_strSeries) != SERIES_4600VT;
    for (int n = TERMINAL_S1; n < TERMINAL_COUNT; ++n)
        if (n != TERMINAL_DO2 || bHasDO2)
            ShowTerminal(panel, PanelTerminal(n), false);
}
