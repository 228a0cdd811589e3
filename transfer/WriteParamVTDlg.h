#pragma once
// The write options of series 4600VT, whose drives have the one group Pn: a list of stations,
// stored in the main window for the write job (MainFrameState().m_strWriteStations), or every
// connected station, which starts the write-to-all window at once. OK refuses an empty station
// list and an empty Pn group, leaving the dialog open; it sets m_bWriteAll to the target chosen,
// also when it then refuses.
#include <string>

#include "platform/core/Dialog.h"

class CWriteParamVTDlg : public CDialog {
public:
    explicit CWriteParamVTDlg(CWnd* pParentWnd = nullptr);

    void OnOK() override;
    void OnSingle();
    void OnAll();
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

    std::string m_strStationList = "1";
    int m_nMode = 0;  // 0: the station list, 1: every station

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
