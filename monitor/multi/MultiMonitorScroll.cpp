// Scrolling the station window, and each panel's connect and disconnect.
//
// Both bring a panel into one of its two states: connected (enabled, polled in its turn) or blank
// (emptied and disabled). A moving scroll re-initialises every panel for its new station; a connect
// takes up the one station its panel shows, and reads it as the scroll does, so that a panel never
// scales by the maximum frequency of the station it showed before.
#include <algorithm>
#include <cstdint>

#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "monitor/MonitorStartCheck.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "transfer/StationList.h"

namespace {
const char kStopped[] = "停止";
const char kRunning[] = "运转";
const char kForward[] = "正转>>";
const char kDrv[] = "DRV";

bool HasModeControls(DriveSeries nSeries)
{
    return nSeries == SERIES_4600KR || nSeries == SERIES_4600VT;
}

// The panel's box about its station: "站别 " and the address before the text.
void ShowStationBox(const MonitorPanel& panel, const std::string& strText, UINT nStyle)
{
    AfxMessageBox(LoadStringResource(IDS_STATION_BEFORE_NUMBER) + panel.m_strStation + " " + strText, nStyle);
}
}  // namespace

// ---- The two panel states

void CMultiMonitorDlg::ApplyConnectedState(MonitorPanel& panel, DriveSeries nSeries, bool bButtons)
{
    // The labels come on the screen here, before the station's first status poll: empty, not
    // the texts the blank state or an earlier station left.
    panel.ShowNoDriveState();
    panel.m_editFrequencyEntry.EnableWindow(TRUE);
    panel.m_btnSetFrequency.EnableWindow(TRUE);
    panel.m_wndDirection.ShowWindow(SW_SHOW);
    panel.m_wndRunState.ShowWindow(SW_SHOW);
    panel.m_btnRun.EnableWindow(TRUE);
    panel.m_btnStop.EnableWindow(TRUE);
    panel.m_btnForward.EnableWindow(TRUE);
    panel.m_btnReverse.EnableWindow(TRUE);
    panel.m_editSetValue.EnableWindow(TRUE);
    panel.m_btnSetParam.EnableWindow(TRUE);
    if (bButtons) {
        panel.m_btnConnect.EnableWindow(FALSE);
        panel.m_btnDisconnect.EnableWindow(TRUE);
    }
    panel.m_comboParam.EnableWindow(TRUE);
    panel.m_btnFaultReset.EnableWindow(TRUE);
    for (CButton& btn : panel.m_btnInput)
        btn.EnableWindow(TRUE);
    panel.m_btnRelayRA.EnableWindow(TRUE);
    panel.m_btnOutputDO1.EnableWindow(TRUE);
    panel.m_btnOutputDO2.EnableWindow(TRUE);
    if (HasModeControls(nSeries)) {
        panel.m_wndMode.ShowWindow(SW_SHOW);
        panel.m_btnDrv.EnableWindow(TRUE);
        panel.m_btnPrg.EnableWindow(TRUE);
    }
}

void CMultiMonitorDlg::ApplyBlankState(MonitorPanel& panel, DriveSeries nSeries, BlankVariant nVariant,
                                       bool bButtons)
{
    panel.m_wndDirection.SetWindowText(kForward);
    panel.m_wndRunState.SetWindowText(kStopped);
    for (CEdit* pEdit : {&panel.m_editFrequencyEntry, &panel.m_editSetValue, &panel.m_editFault,
                         &panel.m_editSetFrequency, &panel.m_editParamValue})
        pEdit->SetWindowText("");
    for (CEdit& edit : panel.m_editValue)
        edit.SetWindowText("");
    ShowTerminalsUnlit(panel);

    panel.m_editFrequencyEntry.EnableWindow(FALSE);
    panel.m_btnSetFrequency.EnableWindow(FALSE);
    panel.m_wndDirection.ShowWindow(SW_HIDE);
    panel.m_wndRunState.ShowWindow(SW_HIDE);
    panel.m_btnRun.EnableWindow(FALSE);
    panel.m_btnStop.EnableWindow(FALSE);
    panel.m_btnForward.EnableWindow(FALSE);
    panel.m_btnReverse.EnableWindow(FALSE);
    panel.m_editSetValue.EnableWindow(FALSE);
    panel.m_btnSetParam.EnableWindow(FALSE);
    if (bButtons) {
        panel.m_btnConnect.EnableWindow(TRUE);
        panel.m_btnDisconnect.EnableWindow(FALSE);
    }
    panel.m_comboParam.ResetContent();
    panel.m_comboParam.EnableWindow(FALSE);
    panel.m_btnFaultReset.EnableWindow(FALSE);
    for (CButton& btn : panel.m_btnInput)
        btn.EnableWindow(FALSE);
    panel.m_btnRelayRA.EnableWindow(FALSE);
    panel.m_btnOutputDO1.EnableWindow(FALSE);
    panel.m_btnOutputDO2.EnableWindow(FALSE);
    // An idle 4600VT panel keeps its mode controls after a disconnect, as the opening leaves them;
    // they do nothing there.
    if (nSeries == SERIES_4600KR || (nSeries == SERIES_4600VT && nVariant == BLANK_ON_SCROLL)) {
        panel.m_wndMode.SetWindowText(kDrv);
        panel.m_wndMode.ShowWindow(SW_HIDE);
        panel.m_btnDrv.EnableWindow(FALSE);
        panel.m_btnPrg.EnableWindow(FALSE);
    }
}

void CMultiMonitorDlg::ForgetMaxFrequency(MonitorPanel& panel, DriveSeries nSeries)
{
    if (!HasMaxFrequency(nSeries))
        return;
    panel.m_strMaxFreq.clear();
    if (std::string* pSlot = MonitorSlotText(MSF_MAX_FREQ, panel.m_nPanel))
        pSlot->clear();
}

int CMultiMonitorDlg::ReadPanelMaxFrequency(MonitorPanel& panel, DriveSeries nSeries)
{
    ForgetMaxFrequency(panel, nSeries);
    if (!HasMaxFrequency(nSeries))
        return 1;
    if (!ReadMaxFrequency(nSeries, panel.m_strStation, panel.m_nPanel))
        return 0;
    panel.m_strMaxFreq = *MonitorSlotText(MSF_MAX_FREQ, panel.m_nPanel);
    return 1;
}

void CMultiMonitorDlg::ReadTakenUpStation(MonitorPanel& panel, DriveSeries nSeries)
{
    // Whatever the reads below give, nothing of the station shown before is left to scale with:
    // a condition that fails reads no maximum frequency, and a read that fails gives none.
    ForgetMaxFrequency(panel, nSeries);
    switch (CheckStartCondition(nSeries, panel.m_strStation, panel.m_nPanel, START_INTO_SLOT)) {
    case START_READ_FAILED:
        panel.m_bStopped = 1;
        ShowStationBox(panel, g_strCommError, MB_OK | MB_ICONERROR);
        return;
    case START_NOT_ZERO:
        panel.m_bStopped = 1;
        ShowStationBox(panel, LoadStringResource(StartConditionMessage(nSeries)), MB_OK | MB_ICONWARNING);
        return;
    case START_HOLDS:
        break;
    }
    if (!ReadPanelMaxFrequency(panel, nSeries)) {
        panel.m_bStopped = 1;
        ShowStationBox(panel, g_strCommError, MB_OK | MB_ICONERROR);
    }
}

// ---- Scrolling

void CMultiMonitorDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar && pScrollBar->GetDlgCtrlID() == IDC_MULTI_SCROLL) {
        int nNewPos = -1;
        switch (nSBCode) {
        case SB_LINEUP:
        case SB_PAGEUP: nNewPos = std::max(m_nScrollPos - 1, 0); break;
        case SB_LINEDOWN:
        case SB_PAGEDOWN: nNewPos = std::min(m_nScrollPos + 1, int(LAST_SCROLL_POS)); break;
        case SB_THUMBTRACK:
            // The thumb's position comes as 16 bits; one outside the bar's range is taken to its end.
            nNewPos = std::clamp(int(std::int16_t(nPos & 0xFFFF)), 0, int(LAST_SCROLL_POS));
            break;
        default: break;  // the thumb's release and the end of a gesture move nothing
        }
        if (nNewPos >= 0)
            MoveStationWindow(nNewPos);
    }
    // Also when nothing moved: a chain may then run beside the one already travelling.
    SetTimer(IDT_POLL_PANEL1, 50);
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CMultiMonitorDlg::ForgetShownStations(DriveSeries nSeries)
{
    for (MonitorPanel& panel : m_panels) {
        ResetPanelDisplay(panel, nSeries);
        panel.m_editFault.SetWindowText("");
    }
}

void CMultiMonitorDlg::MoveStationWindow(int nPos)
{
    const bool bMoved = nPos != m_nScrollPos;
    m_nScrollPos = nPos;
    // No poll may run while the panels change stations, not even inside one of the boxes below.
    for (UINT nID = IDT_POLL_PANEL1; nID <= IDT_POLL_PANEL4; ++nID)
        KillTimer(nID);
    m_scrollStations.SetScrollPos(nPos, TRUE);
    RenewCaptionsAndStations();
    for (MonitorPanel& panel : m_panels) {
        panel.m_editFrequencyEntry.SetWindowText("");
        panel.m_editSetValue.SetWindowText("");
    }
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    // The new captions go on the screen at once and stay there while the stations are taken up,
    // and nothing of the stations before stays under them: each panel's first poll fills it.
    // Input on a panel given before this moment was meant for the station before.
    if (bMoved)
        ForgetShownStations(nSeries);
    UpdateData(FALSE);
    if (bMoved) {
        const ShownMark nShown = MarkShown(*this);
        for (MonitorPanel& panel : m_panels)
            panel.m_nShownSince = nShown;
    }
    for (MonitorPanel& panel : m_panels) {
        const bool bPanel4 = panel.m_nPanel == MULTI_PANEL_COUNT;
        const bool bBeyond = IsPanelBeyondStations(panel);
        if (!bBeyond && IsStationListed(g_strConnectedStations, unsigned(PanelStation(panel)))) {
            // Connected step.
            if (!panel.m_bConnected)
                ApplyConnectedState(panel, nSeries, !bPanel4);
            panel.m_bStopped = 0;
            if (bPanel4) {
                panel.m_btnConnect.EnableWindow(FALSE);
                panel.m_btnDisconnect.EnableWindow(TRUE);
            }
            switch (nSeries) {
            case SERIES_4600KR:
            case SERIES_4600VT:
                // The reads first; the list, the same for every station, only for a panel that was
                // blank: one that stays connected keeps its list and its choice.
                ReadTakenUpStation(panel, nSeries);
                if (!panel.m_bConnected) {
                    FillParamCombo(panel);
                    panel.m_comboParam.SetCurSel(0);
                }
                break;
            case SERIES_4600DN:
            case SERIES_4700HL:
                panel.m_comboParam.ResetContent();
                FillParamCombo(panel);
                panel.m_comboParam.SetCurSel(0);
                ReadTakenUpStation(panel, nSeries);
                break;
            default:
                break;
            }
            panel.m_bConnected = 1;
        } else {
            // Not-connected step; the stop flag stays as it is.
            if (panel.m_bConnected)
                ApplyBlankState(panel, nSeries, BLANK_ON_SCROLL, !bPanel4);
            // Panel 4 at the last position stands for no station: both its buttons stay disabled.
            if (bPanel4 && !bBeyond) {
                panel.m_btnConnect.EnableWindow(TRUE);
                panel.m_btnDisconnect.EnableWindow(FALSE);
            }
            panel.m_bConnected = 0;
        }
    }
}

// ---- Connect and disconnect

void CMultiMonitorDlg::OnConnect(MonitorPanel& panel)
{
    if (panel.m_bConnected) {
        AfxMessageBox(LoadStringResource(IDS_PANEL_ALREADY_CONNECTED), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Station 32 does not exist; its buttons are disabled.
    if (IsPanelBeyondStations(panel))
        return;
    const unsigned nStation = unsigned(PanelStation(panel));
    panel.m_strStation = StationAddress(nStation);
    if (!g_modbusLink.ProbeStation(panel.m_strStation)) {
        AfxMessageBox(panel.m_strStation + LoadStringResource(IDS_PANEL_CANNOT_CONNECT), MB_OK);
        return;
    }
    // Behind the stations connected before, in the order of connection.
    if (!IsStationListed(g_strConnectedStations, nStation)) {
        g_strConnectedStations += StationItem(nStation);
        g_bConnected = 1;
    }
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    ApplyConnectedState(panel, nSeries, true);
    panel.m_bConnected = 1;
    FillParamCombo(panel);
    panel.m_comboParam.SetCurSel(0);
    // Shown connected while its reads run.
    UpdateData(FALSE);
    // The station's own maximum frequency or none: never the one of the station shown before. The
    // stop flag and the fault count stay; a failed read or condition stops the panel.
    ReadTakenUpStation(panel, nSeries);
}

void CMultiMonitorDlg::OnDisconnect(MonitorPanel& panel)
{
    if (!panel.m_bConnected) {
        AfxMessageBox(LoadStringResource(IDS_PANEL_NOT_CONNECTED), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The drive hears nothing of a disconnect: a running one must be stopped first.
    if (panel.m_wndRunState.GetWindowText() == kRunning) {
        AfxMessageBox(LoadStringResource(IDS_PANEL_STOP_DRIVE_FIRST), MB_OK | MB_ICONWARNING);
        return;
    }
    // The port stays open: the monitor's end closes it when no station is left.
    if (RemoveStationItem(g_strConnectedStations, unsigned(PanelStation(panel))) &&
        g_strConnectedStations.find_first_not_of(' ') == std::string::npos)
        g_bConnected = 0;
    ApplyBlankState(panel, SeriesFromText(g_strSeries), BLANK_ON_DISCONNECT, true);
    panel.m_bConnected = 0;
    UpdateData(FALSE);
}
