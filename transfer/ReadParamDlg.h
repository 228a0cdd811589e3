#pragma once
// The read options of series 4600KR, 4600DN and 4700HL: one connected station and the parameter
// groups to read from it. OK stores the station in g_strDocStation and the groups in the main
// window's m_bGroupSn ... m_bGroupOn, where the read job takes them.
#include "platform/core/Button.h"
#include "platform/core/ComboBox.h"
#include "platform/core/Dialog.h"

class CReadParamDlg : public CDialog {
public:
    explicit CReadParamDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CButton m_chkOn;  // the On group (4700HL only), read from the box itself
    CComboBox m_cbStation;
    int m_bReadSn = 1;
    int m_bReadCn = 1;
    int m_bReadAn = 1;
    int m_bReadBn = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// Fills a station choice with the connected stations (ConnectedStationItems; the combo sorts
// them) and selects the first.
void FillConnectedStations(CComboBox& cbStation);
