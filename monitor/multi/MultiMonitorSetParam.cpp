// The panels' parameter setting, and the model refresh it runs before a Cn, On or Pn parameter.
#include "monitor/multi/MultiMonitorDlg.h"

void CMultiMonitorDlg::OnSetParam(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::RefreshKRModel(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::RefreshDNModel(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::RefreshHLModel(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::RefreshHLModelOn(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::RefreshVTModel(MonitorPanel& panel) { (void)panel; }
