#pragma once
// The station of a drive to compare with its factory defaults: one of the connected stations,
// handed to the main window as listed ("12") and as the address the read uses ("0C").
#include <string>

#include "platform/core/ComboBox.h"
#include "platform/core/Dialog.h"

class CCompareDriveDlg : public CDialog {
public:
    explicit CCompareDriveDlg(CWnd* pParentWnd = nullptr);

    std::string m_strStationHex;  // the chosen station as "%02X", set by OK
    CComboBox m_cbStation;

    BOOL OnInitDialog() override;
    // Stores the choice in the main window and ends with OK; with nothing to choose it ends as
    // Cancel and stores nothing (station 0 would address every drive on the line).
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
