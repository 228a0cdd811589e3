// The polling ring and the end of the monitor.
#include "comm/ModbusLink.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/ParameterStore.h"
#include "transfer/StationList.h"

#include <cstdio>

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

void CMultiMonitorDlg::PollKRStatus(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::PollDNStatus(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::PollHLStatus(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::PollVTStatus(MonitorPanel& panel) { (void)panel; }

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
