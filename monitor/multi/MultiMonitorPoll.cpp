// The polling ring, the panels' status polls and the end of the monitor.
//
// One poll serves the four series: what the panels show of a drive is the table both monitors
// read (monitor/MonitorStatusRows.h). The panels' own rules are named here: which slot a
// read passes, the fault tests, the lock-out after five faults, the 4700HL read of 0031H once a
// turn, the 4600VT ends without a box, and one closing box a turn.
#include <cstdio>

#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "monitor/DriveFaultTexts.h"
#include "monitor/MonitorParamLists.h"
#include "monitor/MonitorStatusRows.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/ParameterStore.h"
#include "transfer/GroupReadPlans.h"
#include "transfer/StationList.h"

namespace {
using namespace monitor_labels;

// A panel that met this many faults is not polled again while the monitor is open.
constexpr unsigned kFaultLockOut = 5;

// Character nAt of a bit text other than '0' (a missing one included): the panels' fault tests
// compare characters, so a short word counts as set.
bool IsCharacterSet(const std::string& strBits, size_t nAt)
{
    return nAt >= strBits.size() || strBits[nAt] != '0';
}

// The slot a status read passes: 4600KR and 4600VT scale their frequencies by the panel's own
// maximum frequency; the 4600DN and 4700HL values need none, and take slot 0's layout.
int StatusSlot(DriveSeries nSeries, const MonitorPanel& panel)
{
    return nSeries == SERIES_4600KR || nSeries == SERIES_4600VT ? panel.m_nPanel : 0;
}

// What the fault test of a status word says.
enum PanelStatus { STATUS_NORMAL, STATUS_FAULT, STATUS_SILENT_END };
}  // namespace

void CMultiMonitorDlg::OnTimer(UINT nIDEvent)
{
    if (nIDEvent < IDT_POLL_PANEL1 || nIDEvent > IDT_POLL_PANEL4) {
        UpdateData(FALSE);
        return;
    }
    KillTimer(nIDEvent);
    UpdateData(TRUE);
    RenewCaptionsAndStations();
    MonitorPanel& panel = Panel(int(nIDEvent));
    const int nStation = 4 * m_nScrollPos + panel.m_nPanel;
    const bool bBlank = panel.m_nPanel == MULTI_PANEL_COUNT && m_nScrollPos == LAST_SCROLL_POS;
    if (!bBlank && IsStationListed(g_strConnectedStations, unsigned(nStation)))
        PollPanel(panel);
    if (GetSafeHwnd())
        SetTimer(nIDEvent == IDT_POLL_PANEL4 ? IDT_POLL_PANEL1 : nIDEvent + 1, 50);
    UpdateData(FALSE);
}

void CMultiMonitorDlg::RenewCaptionsAndStations()
{
    for (MonitorPanel& panel : m_panels) {
        const int nStation = 4 * m_nScrollPos + panel.m_nPanel;
        char szNumber[16];
        std::snprintf(szNumber, sizeof szNumber, "%02d", nStation);
        panel.m_strCaption = nStation <= STATION_TITLE_COUNT
                                 ? std::string("Station :") + szNumber + "-" + g_strStationTitles.GetAt(nStation - 1)
                                 : std::string();
        panel.m_strStation = StationAddress(unsigned(nStation));
    }
    // Station 32 does not exist: panel 4 stays blank at the last position.
    if (m_nScrollPos == LAST_SCROLL_POS) {
        MonitorPanel& panel4 = Panel(MULTI_PANEL_COUNT);
        panel4.m_btnConnect.EnableWindow(FALSE);
        panel4.m_btnDisconnect.EnableWindow(FALSE);
    }
}

void CMultiMonitorDlg::PollPanel(MonitorPanel& panel)
{
    switch (SeriesFromText(g_strSeries)) {
    case SERIES_4600KR: PollKRStatus(panel); break;
    case SERIES_4600DN: PollDNStatus(panel); break;
    case SERIES_4700HL: PollHLStatus(panel); break;
    case SERIES_4600VT: PollVTStatus(panel); break;
    default: break;
    }
}

void CMultiMonitorDlg::PollKRStatus(MonitorPanel& panel)
{
    PollStatus(panel, SERIES_4600KR);
}

void CMultiMonitorDlg::PollDNStatus(MonitorPanel& panel)
{
    PollStatus(panel, SERIES_4600DN);
}

void CMultiMonitorDlg::PollHLStatus(MonitorPanel& panel)
{
    PollStatus(panel, SERIES_4700HL);
}

void CMultiMonitorDlg::PollVTStatus(MonitorPanel& panel)
{
    PollStatus(panel, SERIES_4600VT);
}

void CMultiMonitorDlg::ResetPanelDisplay(MonitorPanel& panel, DriveSeries nSeries)
{
    // Whatever the drive does, the panel has not read it: a stopped label would show a running
    // drive stopped.
    panel.ShowNoDriveState();
    panel.m_editSetFrequency.SetWindowText("");
    const int nRows = nSeries == SERIES_4600VT ? 3 : 7;
    for (int r = 0; r < nRows; ++r)
        panel.m_editValue[r].SetWindowText("");
    panel.m_editParamValue.SetWindowText("");
    ShowTerminalsUnlit(panel);
}

void CMultiMonitorDlg::PollStatus(MonitorPanel& panel, DriveSeries nSeries)
{
    const MonitorStatusRows* pRows = MonitorStatusRowsOf(nSeries);
    if (!pRows)
        return;
    panel.m_bFaultShown = 0;
    if (panel.m_bStopped || unsigned(panel.m_nFaultCount) >= kFaultLockOut) {
        ResetPanelDisplay(panel, nSeries);
        return;
    }
    // The status words of a failed read are some earlier read's, perhaps another station's:
    // nothing is decoded from them, no fault is counted and nothing more is sent this turn.
    if (!g_modbusLink.ReadRegisters(panel.m_strStation, pRows->pszStatusRequest, StatusSlot(nSeries, panel),
                                    pRows->pszStatusKey, pRows->nStatusCount)) {
        panel.m_bStopped = 1;
        EndPoll(panel);
        return;
    }
    const std::string strW0 = g_szStatusWord;
    panel.KeepStatusWord(strW0);
    const std::string strW1 = g_szFaultWord1;
    const std::string strW2 = g_szFaultWord2;

    PanelStatus nStatus = STATUS_NORMAL;
    bool bCopyModel = false;
    switch (nSeries) {
    case SERIES_4600KR:
        // A code in the top four bits, or bit 7.
        nStatus = strW0.compare(0, 4, "0000") != 0 || IsCharacterSet(strW0, 8) ? STATUS_FAULT : STATUS_NORMAL;
        break;
    case SERIES_4600DN:
        // Bit 3 alone, as the single-station monitor tests it, for all four panels.
        nStatus = IsCharacterSet(strW0, 12) ? STATUS_FAULT : STATUS_NORMAL;
        break;
    case SERIES_4700HL:
        // Bit 3 or 4 says there may be a fault; it is one when the fault word names it. Otherwise
        // the drive is shown as working, decoded with the panel's own model.
        if (IsCharacterSet(strW0, 12) || IsCharacterSet(strW0, 11)) {
            std::string strNamed;
            if (DriveFaultTexts::Select(nSeries, strW0, strW1, strW2, strNamed))
                nStatus = STATUS_FAULT;
            else
                bCopyModel = true;
        }
        break;
    case SERIES_4600VT:
        // A status without its words ends the turn without a box.
        if (strW0.empty())
            nStatus = STATUS_SILENT_END;
        else if (IsCharacterSet(strW0, 12))
            nStatus = strW1.empty() || strW2.empty() ? STATUS_SILENT_END : STATUS_FAULT;
        break;
    default:
        break;
    }
    if (nStatus == STATUS_SILENT_END) {
        if (!strW0.empty()) {
            panel.m_bStopped = 1;
            panel.m_bFaultShown = 1;
        }
        return;
    }
    if (nStatus == STATUS_FAULT) {
        panel.m_bStopped = 1;
        panel.m_bFaultShown = 1;
        // A fault without a text keeps the text shown before.
        std::string strText = panel.m_editFault.GetWindowText();
        if (DriveFaultTexts::Select(nSeries, strW0, strW1, strW2, strText))
            panel.m_editFault.SetWindowText(strText);
        ++panel.m_nFaultCount;
        EndPoll(panel);
        return;
    }

    panel.m_wndMode.SetWindowText(pRows->nModeBit < 0 ? "" : IsStatusBitSet(strW0, pRows->nModeBit) ? kDrv : kPrg);
    panel.m_wndDirection.SetWindowText(IsStatusBitSet(strW0, pRows->nDirectionBit) ? kReverse : kForward);
    panel.m_wndRunState.SetWindowText(IsStatusBitSet(strW0, 0) ? kRunning : kStopped);
    // Values 6 and 7 come from the second read; when it fails they are some earlier read's,
    // perhaps another station's, and their rows show nothing.
    bool bSecondRead = true;
    if (pRows->pszSecondRequest &&
        !g_modbusLink.ReadRegisters(panel.m_strStation, pRows->pszSecondRequest, 0, "0031H", pRows->nSecondCount)) {
        panel.m_bStopped = 1;
        bSecondRead = false;
    }
    panel.m_editSetFrequency.SetWindowText(g_strMonitorValues.GetAt(pRows->nValues[0]));
    for (int r = 0; r < 7; ++r) {
        const int nValue = pRows->nValues[r + 1];
        if (nValue == VALUE_OUTPUT_POWER)
            panel.m_editValue[r].SetWindowText(OutputPowerText());
        else if (nValue >= 0)
            panel.m_editValue[r].SetWindowText(bSecondRead || nValue < 6 ? g_strMonitorValues.GetAt(nValue)
                                                                         : std::string());
    }
    if (bCopyModel)
        g_strModel = panel.m_strModel;
    ReadChosenParameter(panel, nSeries);
    ShowPolledTerminals(panel, *pRows, strW0);
    EndPoll(panel);
}

void CMultiMonitorDlg::ReadChosenParameter(MonitorPanel& panel, DriveSeries nSeries)
{
    const int nSel = panel.m_comboParam.GetCurSel();
    const ParameterId id = ChosenParameter(nSeries, nSel >= 0 ? panel.m_comboParam.GetLBText(nSel) : std::string());
    if (id.nGroup == GROUP_NONE)
        return;
    // 4600DN capacity and control mode are the monitor's own, as in the single-station monitor;
    // 4600VT Pn-76 is no register to read.
    if (nSeries == SERIES_4600DN && id.nGroup == GROUP_SN && (id.nNumber == 1 || id.nNumber == 13))
        return;
    if (nSeries == SERIES_4600VT && id.nNumber == 76) {
        panel.m_editParamValue.SetWindowText("----");
        return;
    }
    const std::string strRequest = ReadRequestBody(nSeries, id.nGroup, {id.Index(), 1});
    if (!g_modbusLink.ReadRegisters(panel.m_strStation, strRequest, id.Index(), GroupKey(id.nGroup), 1)) {
        panel.m_bStopped = 1;
        return;
    }
    panel.m_editParamValue.SetWindowText(g_paramStore.Values(id.nGroup).GetAt(id.Index()));
}

void CMultiMonitorDlg::ShowPolledTerminals(MonitorPanel& panel, const MonitorStatusRows& rows,
                                           const std::string& strW0)
{
    if (rows.bLampsFromStatusWord) {
        ShowTerminal(panel, TERMINAL_DO1, IsStatusBitSet(strW0, 7));
        ShowTerminal(panel, TERMINAL_RA, IsStatusBitSet(strW0, 6));
        return;
    }
    const std::string& strInputs = g_strMonitorIO.GetAt(0);
    if (!strInputs.empty())
        for (int nBit = 7; nBit >= 0; --nBit)
            ShowTerminal(panel, PanelTerminal(TERMINAL_S1 + nBit), IsStatusBitSet(strInputs, nBit));
    const std::string& strOutputs = g_strMonitorIO.GetAt(3);
    if (!strOutputs.empty()) {
        ShowTerminal(panel, TERMINAL_DO2, IsStatusBitSet(strOutputs, 2));
        ShowTerminal(panel, TERMINAL_DO1, IsStatusBitSet(strOutputs, 1));
        ShowTerminal(panel, TERMINAL_RA, IsStatusBitSet(strOutputs, 0));
    }
}

void CMultiMonitorDlg::EndPoll(MonitorPanel& panel)
{
    if (!panel.m_bStopped)
        return;
    if (panel.m_bFaultShown)
        AfxMessageBox(LoadStringResource(IDS_DRIVE_FAULT_BEFORE) + panel.m_strStation +
                          LoadStringResource(IDS_DRIVE_FAULT_AFTER),
                      MB_OK | MB_ICONWARNING);
    else
        AfxMessageBox(g_strCommError, MB_OK | MB_ICONERROR);
}

void CMultiMonitorDlg::OnDestroy()
{
    CDialog::OnDestroy();
    for (UINT nID = IDT_POLL_PANEL1; nID <= IDT_POLL_PANEL4; ++nID)
        KillTimer(nID);
    // What the panels read belongs to no document; the Pn texts stay as read.
    for (ParameterGroup nGroup : {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON})
        g_paramStore.Values(nGroup).EmptyAll();
    g_strActivity.clear();
    // The port stays open for the stations still connected.
    if (!g_bConnected)
        g_modbusLink.Close();
}
