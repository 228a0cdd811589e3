// The panels' parameter lists: the single-station monitor's lists (monitor/single/
// MonitorParamLists.h), with the panels' own 4600VT list from Pn-00.
#include "comm/MonitorValues.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "monitor/MonitorParamLists.h"
#include "state/DocumentState.h"

void CMultiMonitorDlg::FillKRParamCombo(MonitorPanel& panel)
{
    FillMonitorParamList(panel.m_comboParam, SERIES_4600KR, LIST_MONITOR_PANEL);
}

void CMultiMonitorDlg::FillDNParamCombo(MonitorPanel& panel)
{
    // The panels work in control mode "00", whatever the drive's; its descriptors follow it.
    if (std::string* pMode = MonitorSlotText(MSF_DN_CONTROL_MODE, panel.m_nPanel))
        *pMode = "00";
    panel.m_comboParam.ResetContent();
    FillMonitorParamList(panel.m_comboParam, SERIES_4600DN, LIST_MONITOR_PANEL);
}

void CMultiMonitorDlg::FillHLParamCombo(MonitorPanel& panel)
{
    FillMonitorParamList(panel.m_comboParam, SERIES_4700HL, LIST_MONITOR_PANEL);
}

void CMultiMonitorDlg::FillVTParamCombo(MonitorPanel& panel)
{
    FillMonitorParamList(panel.m_comboParam, SERIES_4600VT, LIST_MONITOR_PANEL);
}

void CMultiMonitorDlg::FillParamCombo(MonitorPanel& panel)
{
    switch (SeriesFromText(g_strSeries)) {
    case SERIES_4600KR: FillKRParamCombo(panel); break;
    case SERIES_4600DN: FillDNParamCombo(panel); break;
    case SERIES_4700HL: FillHLParamCombo(panel); break;
    case SERIES_4600VT: FillVTParamCombo(panel); break;
    default: break;
    }
}
