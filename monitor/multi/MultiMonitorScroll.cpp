// Scrolling the station window, and each panel's connect and disconnect.
#include "monitor/multi/MultiMonitorDlg.h"

void CMultiMonitorDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CMultiMonitorDlg::OnConnect(MonitorPanel& panel)
{
    (void)panel;
}

void CMultiMonitorDlg::OnDisconnect(MonitorPanel& panel)
{
    (void)panel;
}
