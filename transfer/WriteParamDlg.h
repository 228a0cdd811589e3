#pragma once
// The write options of series 4600KR, 4600DN and 4700HL: the target, a list of stations or every
// connected station, and the parameter groups to write. OK refuses a choice that would write
// nothing and leaves the dialog open with the user's input. A list is stored in the main window
// for the write job (MainFrameState().m_strWriteStations and the group flags); every station
// starts the write-to-all window at once. Either way OK sets m_bWriteAll to the target chosen,
// also when it then refuses.
#include <string>

#include "state/DriveIdentity.h"
#include "platform/core/Button.h"
#include "platform/core/Dialog.h"

class CWriteParamDlg : public CDialog {
public:
    explicit CWriteParamDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSingle();
    void OnAll();
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

    CButton m_btnOn;  // the On group (4700HL only), read from the box itself
    int m_bSn = 1;
    int m_bCn = 1;
    int m_bAn = 1;
    int m_bBn = 1;
    int m_nMode = 0;  // 0: the station list, 1: every station
    std::string m_strStationList = "1";

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// ---- What both write dialogs share

// Whether the document holds nothing to write in the group: every text of the group's fixed range
// of the store is empty ("----" and blanks are values). The range leaves out the texts that name
// the drive's model (Sn-01; 4600KR Sn-61; Pn-27), which the write takes from each drive, and does
// not follow the series' parameter count: Sn-02 to Sn-67, all 63 Cn, 17 An, 39 Bn and 24 On texts,
// Pn-00 to Pn-76. Pn is tested only for a 4600VT document.
int IsWriteGroupEmpty(ParameterGroup nGroup);
// The refusal of an empty group: "Sn 参数值全部为空！" ... "Pn参数值全部为空！".
UINT EmptyWriteGroupString(ParameterGroup nGroup);

// A station list the write job can take: not empty, and no station above the list's range.
// Otherwise the box "请先指定站别！" (0).
int CheckWriteStationList(const std::string& strList);

// Starts the write to every connected station: the write-to-all window of the series' kind
// (g_pWriteAllDlg, for 4600VT g_pWriteAllVTDlg) in place of the one held, made without a parent,
// centred over the active frame and shown, with the groups chosen (bGroups by ParameterGroup;
// none for 4600VT), keeping the activity text it replaces. The activity says so until it ends.
void StartWriteAll(BOOL bVT, const int (&bGroups)[GROUP_COUNT]);
