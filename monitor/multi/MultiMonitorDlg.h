#pragma once
// The multi-station monitor: the modal window in which the user watches and commands up to four
// drives at once. Four panels show the stations 4p+1 to 4p+4 of scroll position p (0 to 7; at
// position 7 panel 4 stays blank); each panel holds its station's live state and the buttons that
// command it.
//
// Its life is one ring of four one-shot timers, one a panel: timer k polls panel k when its
// station is connected and arms timer k+1 (timer 4 arms timer 1) 50 ms on, so that the line
// carries one panel's poll at a time. While the monitor is open the link shows no boxes of its
// own (the activity is "多机监控..."): the panels' handlers report g_strCommError themselves.
//
// Every command exists once and takes its panel; the message map gives each of the four buttons
// of a command its panel (OnCmdMsg).
#include <string>

#include "monitor/multi/PanelDescriptors.h"
#include "monitor/MonitorDialog.h"
#include "platform/core/Bitmap.h"
#include "platform/core/Button.h"
#include "platform/core/ComboBox.h"
#include "platform/core/Edit.h"
#include "platform/core/ScrollBar.h"
#include "platform/core/Static.h"
#include "res/MultiMonitorIds.h"
#include "state/DriveContext.h"

struct MonitorStatusRows;

// The state and the controls of one panel.
struct MonitorPanel {
    int m_nPanel = 0;              // 1 to 4
    std::string m_strStation;      // "%02X" of the station shown, the address of every request
    int m_bConnected = 0;          // the station counts as connected
    int m_bStopped = 0;            // polls and commands (but the fault reset) suspended
    int m_bFaultShown = 0;         // a drive fault of the station is on display
    int m_nFaultCount = 0;         // faults the polls met; from 5 on they send nothing
    std::string m_strMaxFreq;      // the drive's maximum frequency, base of the set-point
    std::string m_strModel;        // the drive's model code, as the model refresh found it
    std::string m_strCaption;      // shown in the caption edit at the top
    // When the caption of the station shown was put on the screen (the clock's microseconds):
    // input on the panel given before it was meant for the station shown before.
    std::uint64_t m_nShownSince = 0;
    std::uint64_t m_nToldSince = 0;  // the change that the user was told of
    PanelDescriptorBlock m_descriptors;  // range, default and code of each parameter

    CEdit m_editCaption;
    // The drive's state as its station's own status gives it (or a command just set it), and
    // empty until the panel's first status poll of that station: never a state the panel
    // assumed for a drive it has not read.
    CStatic m_wndRunState;         // "运转" or "停止"
    CStatic m_wndDirection;        // "正转>>" or "反转>>"
    CStatic m_wndMode;             // "DRV" or "PRG"
    CEdit m_editSetFrequency;      // the drive's set-point as polled
    CEdit m_editFrequencyEntry;    // the set-point the user types
    CButton m_btnSetFrequency;
    CEdit m_editValue[7];
    CStatic m_wndValueLabel[7];
    CStatic m_wndUnitLabel[7];
    CButton m_btnInput[8];         // S1 to S8
    CButton m_btnRelayRA;
    CButton m_btnOutputDO1;
    CButton m_btnOutputDO2;
    CEdit m_editFault;
    CButton m_btnFaultReset;
    CButton m_btnRun;
    CButton m_btnStop;
    CButton m_btnForward;
    CButton m_btnReverse;
    CButton m_btnDrv;
    CButton m_btnPrg;
    CComboBox m_comboParam;        // the parameter read and set
    CEdit m_editParamValue;        // its polled value
    CEdit m_editSetValue;          // its new value
    CButton m_btnSetParam;
    CButton m_btnConnect;
    CButton m_btnDisconnect;

    // The status word of the panel's last good status read, and the station it came from: a
    // 4600KR An or Bn value is confirmed by the panel's own drive mode, never another drive's.
    std::string m_strStatusWord;
    std::string m_strStatusStation;
    void KeepStatusWord(const std::string& strWord)
    {
        m_strStatusWord = strWord;
        m_strStatusStation = m_strStation;
    }

    // No run state, direction or mode on display: the panel knows none of its station's.
    void ShowNoDriveState()
    {
        m_wndRunState.SetWindowText("");
        m_wndDirection.SetWindowText("");
        m_wndMode.SetWindowText("");
    }

    const MultiMonitorPanelIds& Ids() const { return kMultiMonitorPanelIds[m_nPanel - 1]; }
};

// The terminal pictures of a panel, in the order of the buttons: S1 to S8, relay, DO1, DO2.
enum PanelTerminal {
    TERMINAL_S1, TERMINAL_S8 = TERMINAL_S1 + 7, TERMINAL_RA, TERMINAL_DO1, TERMINAL_DO2, TERMINAL_COUNT
};

class CMultiMonitorDlg : public CMonitorDialog {
public:
    // The polling ring: timer k serves panel k.
    enum : UINT { IDT_POLL_PANEL1 = 1, IDT_POLL_PANEL2 = 2, IDT_POLL_PANEL3 = 3, IDT_POLL_PANEL4 = 4 };
    // The last scroll position: stations 29 to 31, panel 4 blank.
    enum : int { LAST_SCROLL_POS = 7 };

    // Every member at its start value; the terminal pictures of the current series.
    explicit CMultiMonitorDlg(CWnd* pParent = nullptr);
    ~CMultiMonitorDlg() override;

    // The opening: the series' set-up, stations 1 to 4, the connected panels taken up and the
    // others idle, the descriptor blocks, the captions and the first tick armed 100 ms on.
    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
    // A click or key on a panel's control given while the panel showed another station than it
    // shows now: nothing of it happens, and the user is told which station the panel shows.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The panel whose control hWnd is, or null.
    MonitorPanel* PanelOfControl(HWND hWnd);

    // Panel k (1 to 4).
    MonitorPanel& Panel(int k) { return m_panels[k - 1]; }
    // The context the panel's descriptor builders take: the open document's, with the panel's
    // own 4600DN control mode.
    DriveContext PanelDriveContext(const MonitorPanel& panel) const;

    // The panel's list of the current series (7.106); the 4600DN filler empties the list first and
    // sets the panel's control mode to "00".
    void FillKRParamCombo(MonitorPanel& panel);
    void FillDNParamCombo(MonitorPanel& panel);
    void FillHLParamCombo(MonitorPanel& panel);
    void FillVTParamCombo(MonitorPanel& panel);
    // The filler of the current series; nothing for another series text.
    void FillParamCombo(MonitorPanel& panel);

    // The status polls, one per series, of a connected panel.
    void PollKRStatus(MonitorPanel& panel);
    void PollDNStatus(MonitorPanel& panel);
    void PollHLStatus(MonitorPanel& panel);
    void PollVTStatus(MonitorPanel& panel);

    // Panel connect and disconnect.
    void OnConnect(MonitorPanel& panel);
    void OnDisconnect(MonitorPanel& panel);
    // The panel's station number at the current scroll position (32 for panel 4 at the last).
    int PanelStation(const MonitorPanel& panel) const { return 4 * m_nScrollPos + panel.m_nPanel; }
    // Panel 4 at the last position stands for no station: never connected, never polled.
    bool IsPanelBeyondStations(const MonitorPanel& panel) const
    {
        return panel.m_nPanel == MULTI_PANEL_COUNT && m_nScrollPos == LAST_SCROLL_POS;
    }
    // The two panel states. The connected state enables the panel (and shows 4600KR and 4600VT
    // modes), with no drive state on display until its first poll; the blank state empties its
    // displays and disables it. The scroll's blank state also hides the 4600VT mode, the
    // disconnect's leaves it. bButtons: whether the connect and disconnect buttons are switched
    // too.
    enum BlankVariant { BLANK_ON_DISCONNECT, BLANK_ON_SCROLL };
    void ApplyConnectedState(MonitorPanel& panel, DriveSeries nSeries, bool bButtons);
    void ApplyBlankState(MonitorPanel& panel, DriveSeries nSeries, BlankVariant nVariant, bool bButtons);
    // The reads of a station taken up after the opening: the start condition (4600KR, 4700HL),
    // then the maximum frequency (4600KR, 4600VT), each failure stopping the panel with a box
    // that names the station. The panel's maximum frequency and its slot's text are emptied
    // before them, so that without a good read the panel keeps none of the station before.
    void ReadTakenUpStation(MonitorPanel& panel, DriveSeries nSeries);
    // The panel's maximum frequency and its slot's text emptied (4600KR, 4600VT; nothing for the
    // others, which do not scale with one).
    void ForgetMaxFrequency(MonitorPanel& panel, DriveSeries nSeries);
    // The station's maximum frequency read into the panel's slot and m_strMaxFreq, both emptied
    // first. 1 read, or nothing to read for the series; 0 failed (the link's text in
    // g_strCommError), and the panel then has none.
    int ReadPanelMaxFrequency(MonitorPanel& panel, DriveSeries nSeries);
    // A moving scroll: the panels re-initialised for the stations of position nPos.
    void MoveStationWindow(int nPos);
    // The drive commands, the set-point and the fault reset.
    void OnSetFrequency(MonitorPanel& panel);
    void OnRun(MonitorPanel& panel);
    void OnStop(MonitorPanel& panel);
    void OnForward(MonitorPanel& panel);
    void OnReverse(MonitorPanel& panel);
    void OnDrv(MonitorPanel& panel);
    void OnPrg(MonitorPanel& panel);
    // S1 and S2 take no command, on any panel.
    void OnInputS1S2(MonitorPanel& panel);
    void OnInputS3(MonitorPanel& panel);
    void OnInputS4(MonitorPanel& panel);
    void OnInputS5(MonitorPanel& panel);
    void OnInputS6(MonitorPanel& panel);
    void OnInputS7(MonitorPanel& panel);
    void OnInputS8(MonitorPanel& panel);
    void OnRelayRA(MonitorPanel& panel);
    void OnOutputDO1(MonitorPanel& panel);
    void OnOutputDO2(MonitorPanel& panel);
    void OnFaultReset(MonitorPanel& panel);
    // The parameter setting, and the model refresh it runs before a Cn, On or Pn parameter: the
    // panel's model from its drive's capacity parameters (4600DN: the document's), kept when they
    // name none, and the group's texts rebuilt for it. 1 done; 0 after a failed read's box, the
    // model and texts as they were.
    void OnSetParam(MonitorPanel& panel);
    int RefreshKRModel(MonitorPanel& panel);
    int RefreshDNModel(MonitorPanel& panel);
    int RefreshHLModel(MonitorPanel& panel);
    int RefreshHLModelOn(MonitorPanel& panel);
    int RefreshVTModel(MonitorPanel& panel);
    // The check of an entry for parameter nNumber of strGroup on panel k against the panel's texts,
    // its refusal shown: 1 accepted, 0 refused.
    int ValidateParameterInput(int nNumber, const std::string& strGroup, const std::string& strEntry, int k);
    // The number of a text, as the check reads it: always 1.
    int TextToFloat(float* pValue, const std::string& strText);
    // The word of a value (strKey a group, nIndex its position) or of a register's bit text (strKey
    // a register key); "" when there is none, and nothing may be written. A value on panel k (1 to
    // 4) is encoded for that panel's drive, as its check allowed it.
    std::string EncodeParameterValue(const std::string& strText, int nIndex, const std::string& strKey, int k = 0);

    // The picture of a terminal, passed to its button through the hidden carrier static.
    void ShowTerminal(MonitorPanel& panel, PanelTerminal nTerminal, bool bLit);
    // S1 to S8, relay, DO1 and (but for 4600VT) DO2 unlit.
    void ShowTerminalsUnlit(MonitorPanel& panel);
    CButton& TerminalButton(MonitorPanel& panel, PanelTerminal nTerminal);

    MonitorPanel m_panels[MULTI_PANEL_COUNT];
    int m_nScrollPos = 0;
    CBitmap m_bmpInputOn[8];
    CBitmap m_bmpInputOff[8];
    CBitmap m_bmpRelayOn, m_bmpRelayOff;
    CBitmap m_bmpDO1On, m_bmpDO1Off;
    CBitmap m_bmpDO2On, m_bmpDO2Off;  // none for 4600VT
    CScrollBar m_scrollStations;
    CStatic m_wndBitmapCarrier;
    // Panel 4's decorations: its group boxes (1361, 1364, 1365) and its labels and line (1362,
    // 1363, 1366 to 1369).
    CButton m_wndPanel4Groups[3];
    CStatic m_wndPanel4Labels[6];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT nIDEvent) override;
    void OnDestroy() override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

    // The opening's steps.
    void SetUpSeries(DriveSeries nSeries);
    void TakePanelUp(MonitorPanel& panel, DriveSeries nSeries);
    void SetPanelIdle(MonitorPanel& panel, DriveSeries nSeries);
    void BuildDescriptorBlocks(DriveSeries nSeries);
    // A failed read's box and the panel stopped.
    void StopPanelOnCommError(MonitorPanel& panel);

    // The set's steps after the guard and the choice: the series' refusals, the refresh, the
    // check, the write and the enter command, and what follows them. 1 when the value was written.
    int SetPanelParameter(MonitorPanel& panel, DriveSeries nSeries, ParameterId id, const std::string& strEntry);
    // A fresh read of the 4600KR status word: 1 in program mode; 0 after the Drive-mode refusal of
    // the group or the box of a failed read.
    int CheckKRDriveMode(MonitorPanel& panel, ParameterGroup nGroup);

    // The tick's steps.
    void RenewCaptionsAndStations();
    // What the panels showed of their stations before the window moved leaves them.
    void ForgetShownStations(DriveSeries nSeries);
    void PollPanel(MonitorPanel& panel);

    // The status poll of the series on a connected panel. A stopped panel, or one that met five
    // faults, is not read: its display is reset, with no drive state. Otherwise it reads the
    // status block, then shows either the drive's fault (the panel stopped) or its state, values,
    // chosen parameter and lamps; a failed read stops the panel. A poll that stopped its panel
    // ends with one box.
    void PollStatus(MonitorPanel& panel, DriveSeries nSeries);
    void ResetPanelDisplay(MonitorPanel& panel, DriveSeries nSeries);
    void ReadChosenParameter(MonitorPanel& panel, DriveSeries nSeries);
    void ShowPolledTerminals(MonitorPanel& panel, const MonitorStatusRows& rows, const std::string& strW0);
    // The box of a poll that stopped its panel: the drive's fault, or the link's error.
    void EndPoll(MonitorPanel& panel);
};
