#pragma once
// The single-station monitor: the modal window in which the user watches and commands one
// connected drive (the station CMainFrame::m_strMonitorStation names).
//
// Its life is one chain of one-shot timers: the status poll, then the selected parameter's read
// (4700HL: the bus voltage, then the selected parameter), each step killing its own timer and
// arming the next, so that at most one of them is armed at a time. A step never stops the monitor
// itself: a failed read sets m_bBusy (a drive fault also m_bFaultSeen), and the next timer runs
// the stop step instead, which resets the display, says why, and arms nothing. Leaving while that
// step is due runs it first: the user learns why before the window goes. While the monitor
// runs the link shows no boxes of its own (the activity is "单机监控..."): the stop step reports
// g_strCommError. Every command button runs in the frame BeginCommand/EndCommand give it.
#include <string>
#include <vector>

#include "monitor/DriveCommandWord.h"
#include "monitor/MonitorDialog.h"
#include "monitor/MonitorParameterTables.h"
#include "platform/core/Bitmap.h"
#include "platform/core/Button.h"
#include "platform/core/ComboBox.h"
#include "platform/core/Dialog.h"
#include "platform/core/Edit.h"
#include "platform/core/Static.h"

// The LEDs of the terminal area, in the order of their pictures.
enum MonitorLed { LED_S1, LED_S2, LED_S3, LED_S4, LED_S5, LED_S6, LED_S7, LED_S8, LED_RA, LED_DO1, LED_DO2, LED_COUNT };

class CSingleMonitorDlg : public CMonitorDialog {
public:
    // The timers of the polling cycle (one-shot in use).
    enum : UINT { IDT_MONITOR_STATUS = 1, IDT_MONITOR_STEP2 = 2, IDT_MONITOR_STEP3 = 3 };

    // The LED pictures of the current series; every text empty.
    CSingleMonitorDlg();
    ~CSingleMonitorDlg() override;

    // The start: station, caption, the series' rows and function list, the start check and the
    // maximum frequency, the parameter tables, and the first status poll armed 500 ms on.
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

    // 4600KR Cn-27 and 4700HL Cn-31 must read "0.0" before a station is monitored; the other
    // series pass without a read. 1 passes; 0 fails with the reason in g_strCommError: the link's
    // for a failed read, message 32979 (4600KR) or 32980 (4700HL) for another value.
    int CheckMonitorPrecondition();
    // Reads this station's maximum frequency (4600KR Cn-02, 4600VT Pn-02) into g_strMaxFreq0,
    // which scales the frequencies of the status block and the set-point. The text is emptied
    // first, so that a failed read leaves no other station's or run's value to scale with.
    // 1 read; 0 failed (the reason in g_strCommError), and m_bMaxFreqRead says which.
    int ReadMaxFrequency();

    // Steps of the polling cycle; each does nothing unless the series is its own.
    void PollKRStatus();
    void PollDNStatus();
    void PollHLStatus();
    void PollVTStatus();
    void PollHLBusVoltage();
    void ReadKRSelectedParam();
    void ReadDNSelectedParam();
    void ReadHLSelectedParam();
    void ReadVTSelectedParam();

    // The function list: 4600KR after reading Sn-61 (the tables take it), 4600DN in control mode
    // "00" (the store's Sn-13 text is set to it first).
    void FillKRParamCombo();
    void FillDNParamCombo();

    void OnExit();
    void OnChangeSetValue();
    void OnChangeFrequency();
    // S1 and S2 take no command.
    void OnInputS1S2();

    // The drive commands: each reads its register afresh, edits its bit (DriveCommandWord) and
    // writes the word back; a button without a register in the series only restarts the polling.
    void OnRun();
    void OnStop();
    void OnForward();
    void OnReverse();
    void OnDrv();
    void OnPrg();
    void OnInputS3();
    void OnInputS4();
    void OnInputS5();
    void OnInputS6();
    void OnInputS7();
    void OnInputS8();
    void OnRelayRA();
    void OnOutputDO1();
    void OnOutputDO2();
    // Sets the fault-reset bit. It also runs while the monitor is stopped or due to stop, and is
    // the only way to restart it: the start check is made again first, and so is the maximum
    // frequency's read when the start did not complete it. Whatever moment it is taken at, the
    // cycle's timers go before its exchange and one is armed at its end.
    void OnFaultReset();
    // Sends the entered frequency as the drive's set-point word.
    void OnSetFrequency();
    // Writes the entered value to the parameter chosen in the function list, with the enter
    // command, and what the monitor itself depends on read back afterwards.
    void OnSetParam();

    int m_bFaultSeen = 0;         // a status poll found a drive fault; the stop step reports it
    std::string m_strStationHex;  // the station as "%02X", the address of every exchange
    int m_bBusy = 0;              // 1 while stopped, due to stop, or while a command runs
    int m_bStopped = 0;           // the stop step ran: no timer of the cycle is armed
    int m_bStopDue = 0;           // a failure or fault is known and its stop step not yet run
    int m_bMaxFreqRead = 0;       // g_strMaxFreq0 holds this station's maximum frequency
    // The lit and unlit LED pictures, S1 to S8, RA, DO1, DO2 (4600VT has no DO2 pair).
    CBitmap m_bmpLedOn[LED_COUNT];
    CBitmap m_bmpLedOff[LED_COUNT];
    // Range, default and code of every parameter of the series, for the parameter setting.
    CMonitorParameterTables m_paramTables;
    CEdit m_editOutFreq;        // 1125, row 1
    CEdit m_editValue[6];       // 1071 to 1076, rows 2 to 7
    CButton m_btnPrg;           // 1084
    CButton m_btnDrv;           // 1083
    CButton m_btnDO2;           // 1103
    CButton m_btnLed[9];        // 1099, 1098, 1097 to 1091: DO1, RA, S8 down to S2
    CStatic m_staticBitmap;     // 1130, hidden: the pictures pass through it to the buttons
    CButton m_btnS1;            // 1090
    CComboBox m_comboFunction;  // 1106
    std::string m_strFaultText;   // 1104
    // The drive's state from its status polls (or a command just given), empty while it is not
    // known: before the first poll and once the monitor has stopped.
    std::string m_strModeText;    // 1109: "DRV", "PRG" or empty
    std::string m_strDirText;     // 1108: "正转>>" or "反转>>"
    std::string m_strRunText;     // 1107: "停止" or "运转"
    std::string m_strSetFreq;     // 1067: the drive's frequency set-point
    std::string m_strParamValue;  // 1086: the value of the parameter chosen in the list
    std::string m_strSetValue;    // 1087: the value to write to it
    std::string m_strFreqEntry;   // 1068: the set-point to send
    std::string m_strLabel[14];   // 1110 to 1116 row labels, 1117 to 1123 their units

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT nIDEvent) override;
    void OnDestroy() override;
    // 离开 ends the monitor, as its close box does.
    BOOL IsEndingControl(UINT nID) const override;
    // The close box and Alt+F4: a stop that is due says why first.
    void OnCancel() override;

    // The frame of every command: 0 (and nothing done) while busy; else the cycle's timers are
    // killed, m_bBusy is set and 1 is returned. EndCommand clears m_bBusy and arms the status poll
    // (50 ms unless the command says otherwise), so that the user next sees a fresh status.
    BOOL BeginCommand();
    void EndCommand(UINT nElapse = 50);
    void KillMonitorTimers();
    // Kills the timers, resets the display and says why the monitor stopped; arms nothing.
    void StopMonitor();
    // The picture of a LED, passed to its button through the hidden static.
    void ShowLed(MonitorLed nLed, bool bLit);
    void ShowAllLedsUnlit();
    CButton& LedButton(MonitorLed nLed);
    // The value edits of rows 1 to 7 (row 1 is m_editOutFreq).
    CEdit& RowEdit(int nRow);

private:
    void PollStatus(DriveSeries nSeries);
    void ReadSelectedParam(DriveSeries nSeries);
    // One parameter into the store, at the register of the series.
    int ReadParameter(DriveSeries nSeries, ParameterId id);

    // The body of a drive command, inside the command frame.
    void SendDriveCommand(DriveCommand nCommand);
    // This station's command exchange (DriveCommandExchange.h), with the error box on a failure.
    int ReadCommandRegister(DriveSeries nSeries, int nRegister, std::string& strBits);
    int WriteCommandRegister(int nRegister, const std::vector<std::string>& texts);

    // The parameter setting of the chosen parameter: 1 written through or nothing to write (the
    // common end follows); 0 at an error exit after its box, with nRestart the pause before the
    // next poll.
    int WriteChosenParameter(DriveSeries nSeries, ParameterId id, UINT& nRestart);
    // What a write of the parameter changes in the monitor itself: the maximum frequency read
    // again, the capacity parameter read again with the model rows set for the model it gives,
    // the 4600DN rows and list. 1 done; 0 after the error box of a failed read.
    int FollowParameterWrite(DriveSeries nSeries, ParameterId id);
    void RefreshModelRows(DriveSeries nSeries);
    void FillParamCombo(DriveSeries nSeries);
    void SetRowLabels(DriveSeries nSeries);
};
