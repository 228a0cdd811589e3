// The panels' drive commands: run, stop, direction, drive and program mode, input terminals,
// relay and outputs, the fault reset, and the frequency set-point.
#include "monitor/multi/MultiMonitorDlg.h"

void CMultiMonitorDlg::OnSetFrequency(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnRun(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnStop(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnForward(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnReverse(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnDrv(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnPrg(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnInputS1S2(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnInputS3(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnInputS4(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnInputS5(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnInputS6(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnInputS7(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnInputS8(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnRelayRA(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnOutputDO1(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnOutputDO2(MonitorPanel& panel) { (void)panel; }
void CMultiMonitorDlg::OnFaultReset(MonitorPanel& panel) { (void)panel; }
