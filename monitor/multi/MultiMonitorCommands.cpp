// The panels' drive commands: run, stop, direction, drive and program mode, input terminals,
// relay and outputs, the fault reset, and the frequency set-point.
//
// A command acts on the station its panel shows at the click. It reads its register afresh with
// the exchange both monitors make (DriveCommandExchange.h), edits its bit (DriveCommandWord) and
// writes the whole word back, so that every other bit goes back as the drive reported it. It runs
// to its end inside its one message and neither stops nor re-arms the polling ring: a tick due
// meanwhile runs after it, or inside its box, which is always its last step.
#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "monitor/DriveCommandExchange.h"
#include "monitor/DriveCommandWord.h"
#include "monitor/FrequencyCommand.h"
#include "monitor/MonitorStartCheck.h"
#include "monitor/MonitorStatusRows.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"
#include "state/DocumentState.h"

namespace {
using namespace monitor_labels;

void ShowCommError()
{
    AfxMessageBox(g_strCommError, MB_OK | MB_ICONERROR);
}

// Commands and set-points go only to a connected panel that is not stopped; any other click is
// ignored without a word.
bool IsPanelReady(const MonitorPanel& panel)
{
    return panel.m_bConnected == 1 && !panel.m_bStopped;
}

// The label a command shows at once after its writes: run, direction and mode; the stop leaves
// the run state to the next poll, and the terminals and outputs show only what the polls read.
struct CommandLabel {
    CStatic MonitorPanel::*pLabel = nullptr;
    const char* pszText = nullptr;
};

CommandLabel LabelOf(DriveCommand nCommand)
{
    switch (nCommand) {
    case DRIVE_RUN: return {&MonitorPanel::m_wndRunState, kRunning};
    case DRIVE_FORWARD: return {&MonitorPanel::m_wndDirection, kForward};
    case DRIVE_REVERSE: return {&MonitorPanel::m_wndDirection, kReverse};
    case DRIVE_DRV: return {&MonitorPanel::m_wndMode, kDrv};
    case DRIVE_PRG: return {&MonitorPanel::m_wndMode, kPrg};
    default: return {};
    }
}

// One command of a panel: read, edit, write, label. A command without a register in the series
// (the mode requests of 4600DN and 4700HL, the terminals of 4600KR, DO2 of 4600VT) sends nothing.
void SendPanelCommand(CMultiMonitorDlg& dlg, MonitorPanel& panel, DriveCommand nCommand)
{
    if (!IsPanelReady(panel))
        return;
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    const DriveCommandBit command = DriveCommandWord::GetCommand(nSeries, nCommand);
    if (!command.HasRegister())
        return;
    std::string strBits;
    if (!ReadDriveCommandRegister(panel.m_strStation, nSeries, command.nRegister, strBits)) {
        ShowCommError();
        return;
    }
    // Run raises the run bit so that the drive sees it rise: cleared first while the panel does
    // not show the drive running (stopped, or not read yet since the panel took the station up).
    // Shown running with the bit already set, it writes nothing and shows it running again; a
    // stop given before the panel's poll showed it leaves the label running and the bit clear.
    const std::vector<std::string> texts =
        nCommand == DRIVE_RUN
            ? DriveCommandWord::RunSequenceTexts(strBits, panel.m_wndRunState.GetWindowText() != kRunning)
            : std::vector<std::string>{DriveCommandWord::EditBit(strBits, command.nBit, command.nEdit)};
    if (!WriteDriveCommandRegister(panel.m_strStation, command.nRegister, texts)) {
        ShowCommError();
        return;
    }
    const CommandLabel label = LabelOf(nCommand);
    if (label.pLabel) {
        (panel.*label.pLabel).SetWindowText(label.pszText);
        dlg.UpdateData(FALSE);
    }
}
}  // namespace

void CMultiMonitorDlg::OnRun(MonitorPanel& panel)
{
    SendPanelCommand(*this, panel, DRIVE_RUN);
}

void CMultiMonitorDlg::OnStop(MonitorPanel& panel)
{
    SendPanelCommand(*this, panel, DRIVE_STOP);
}

void CMultiMonitorDlg::OnForward(MonitorPanel& panel)
{
    SendPanelCommand(*this, panel, DRIVE_FORWARD);
}

void CMultiMonitorDlg::OnReverse(MonitorPanel& panel)
{
    SendPanelCommand(*this, panel, DRIVE_REVERSE);
}

void CMultiMonitorDlg::OnDrv(MonitorPanel& panel)
{
    SendPanelCommand(*this, panel, DRIVE_DRV);
}

void CMultiMonitorDlg::OnPrg(MonitorPanel& panel)
{
    SendPanelCommand(*this, panel, DRIVE_PRG);
}

void CMultiMonitorDlg::OnInputS1S2(MonitorPanel& panel)
{
    (void)panel;
}

void CMultiMonitorDlg::OnInputS3(MonitorPanel& panel)
{
    SendPanelCommand(*this, panel, DRIVE_INPUT_S3);
}

void CMultiMonitorDlg::OnInputS4(MonitorPanel& panel)
{
    SendPanelCommand(*this, panel, DRIVE_INPUT_S4);
}

void CMultiMonitorDlg::OnInputS5(MonitorPanel& panel)
{
    SendPanelCommand(*this, panel, DRIVE_INPUT_S5);
}

void CMultiMonitorDlg::OnInputS6(MonitorPanel& panel)
{
    SendPanelCommand(*this, panel, DRIVE_INPUT_S6);
}

void CMultiMonitorDlg::OnInputS7(MonitorPanel& panel)
{
    SendPanelCommand(*this, panel, DRIVE_INPUT_S7);
}

void CMultiMonitorDlg::OnInputS8(MonitorPanel& panel)
{
    SendPanelCommand(*this, panel, DRIVE_INPUT_S8);
}

void CMultiMonitorDlg::OnRelayRA(MonitorPanel& panel)
{
    SendPanelCommand(*this, panel, DRIVE_RELAY_RA);
}

void CMultiMonitorDlg::OnOutputDO1(MonitorPanel& panel)
{
    SendPanelCommand(*this, panel, DRIVE_OUTPUT_DO1);
}

void CMultiMonitorDlg::OnOutputDO2(MonitorPanel& panel)
{
    SendPanelCommand(*this, panel, DRIVE_OUTPUT_DO2);
}

// The reset also serves a stopped panel: it is what takes the panel up again. The start condition
// is read again first every time; the fault count stays, so a panel locked out by its faults is
// still not polled. A stopped 4600KR or 4600VT panel is taken up only on its station's maximum
// frequency, read again before anything is written: the scroll or the opening that stopped it may
// have read none (a condition or a read that failed), and the poll and the set-point scale by it.
void CMultiMonitorDlg::OnFaultReset(MonitorPanel& panel)
{
    if (panel.m_bConnected != 1)
        return;
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    const DriveCommandBit reset = DriveCommandWord::GetCommand(nSeries, DRIVE_FAULT_RESET);
    if (!reset.HasRegister())
        return;
    switch (CheckStartCondition(nSeries, panel.m_strStation, panel.m_nPanel, START_INTO_SLOT)) {
    case START_READ_FAILED:
        ShowCommError();
        return;
    case START_NOT_ZERO:
        AfxMessageBox(LoadStringResource(IDS_STATION_BEFORE_NUMBER) + panel.m_strStation + " " +
                          LoadStringResource(StartConditionMessage(nSeries)),
                      MB_OK | MB_ICONWARNING);
        return;
    case START_HOLDS:
        break;
    }
    // A failed read: its box, nothing written, the panel still stopped.
    if (panel.m_bStopped && !ReadPanelMaxFrequency(panel, nSeries)) {
        ShowCommError();
        return;
    }
    std::string strBits;
    if (!ReadDriveCommandRegister(panel.m_strStation, nSeries, reset.nRegister, strBits) ||
        !WriteDriveCommandRegister(panel.m_strStation, reset.nRegister,
                                   {DriveCommandWord::EditBit(strBits, reset.nBit, reset.nEdit)})) {
        ShowCommError();
        return;
    }
    panel.m_bStopped = 0;
    panel.m_editFault.SetWindowText("");
    UpdateData(FALSE);
}

// The set-point is the one encoder's (EncodeFrequencyCommand), scaled for 4600KR and 4600VT by
// the panel's own maximum frequency; without a positive one, or beyond what the word holds,
// nothing is sent.
void CMultiMonitorDlg::OnSetFrequency(MonitorPanel& panel)
{
    if (!IsPanelReady(panel))
        return;
    UpdateData(FALSE);
    const std::string strEntry = panel.m_editFrequencyEntry.GetWindowText();
    const FrequencyCommand command = EncodeFrequencyCommand(SeriesFromText(g_strSeries), strEntry, panel.m_strMaxFreq);
    switch (command.nResult) {
    case FREQUENCY_EMPTY:
        AfxMessageBox(IDS_ENTER_FREQUENCY_FIRST, MB_OK | MB_ICONINFORMATION);
        return;
    case FREQUENCY_NOT_NUMERIC:
    case FREQUENCY_NO_WORD:
        AfxMessageBox(IDS_INPUT_FORMAT_ERROR, MB_OK | MB_ICONWARNING);
        return;
    case FREQUENCY_OK:
        break;
    default:
        return;
    }
    if (!g_modbusLink.WriteRegisters(panel.m_strStation, command.strBody, command.strKey)) {
        ShowCommError();
        return;
    }
    // Shown as typed until the next poll shows the drive's own.
    panel.m_editSetFrequency.SetWindowText(strEntry);
    UpdateData(FALSE);
}
