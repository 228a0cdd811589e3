#pragma once
// The read option of series 4600VT, whose drives have the one group Pn: the connected station to
// read. OK stores it in g_strDocStation.
#include "platform/core/ComboBox.h"
#include "platform/core/Dialog.h"

class CReadParamVTDlg : public CDialog {
public:
    explicit CReadParamVTDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CComboBox m_cbStation;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
